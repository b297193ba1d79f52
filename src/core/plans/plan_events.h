// The notice that a plan changed, for whoever shows the plan.
#pragma once

#include "core/common/notices.h"

namespace zep {

class TPlan;

// What changed in a plan: its rows from FirstRow to LastRow and in them the days of the year
// from FirstDay to LastDay (0-based); a last of -1 means to the end.
struct TPlanChanged {
  TPlan* Plan = nullptr;
  int FirstRow = 0;
  int LastRow = -1;
  int FirstDay = 0;
  int LastDay = -1;
};

// The subscribers to changes of plans in the engine context bound on this thread: the windows
// of the planner, the tests.
TNotices<TPlanChanged>& PlanChanges();

// Tells every subscriber that the plan changed as a whole.
void NotifyPlanChanged(TPlan& plan);
// Tells every subscriber that the plan changed so.
void NotifyPlanChanged(const TPlanChanged& change);

}  // namespace zep
