// What the shared services keep for one user of the engine: the journals and what was told.
#pragma once

#include <set>
#include <string>

#include "core/common/journal.h"
#include "platform/context_slot.h"

namespace zep {

// The shared services' part of an engine context.
struct TCommonState {
  // The journals of the changes this context has under way. The journal keeps a count of its
  // own for the whole process, so that no other context takes one of them for the leftover of
  // an ended process: their locks name this process too.
  std::set<std::string> ActiveJournals;
  // What opening a file of a department does while another process changes the department.
  ChangeUnderWayAnswer UnderWayAnswer = ChangeUnderWayAnswer::OpenReadOnly;
  // The files whose failed write the user has been told of, each once.
  std::set<std::string> UnwrittenFilesTold;
};

using TCommonSlot = platform::TContextSlot<TCommonState>;

}  // namespace zep
