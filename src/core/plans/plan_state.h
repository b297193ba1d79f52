// What the plans layer keeps for one user of the engine: the open plans and their subscribers.
#pragma once

#include <memory>
#include <vector>

#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "platform/context_slot.h"

namespace zep {

// The plans layer's part of an engine context.
struct TPlanState {
  // Every plan held open in this context, each once.
  std::vector<std::unique_ptr<TPlan>> Open;
  // Whoever shows a plan of this context and wants to know when it changes.
  TNotices<TPlanChanged> Changes;
};

using TPlanSlot = platform::TContextSlot<TPlanState>;

}  // namespace zep
