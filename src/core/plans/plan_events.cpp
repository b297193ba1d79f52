// The notice that a plan changed, for whoever shows the plan.
#include "core/plans/plan_events.h"

#include "core/plans/plan_state.h"

namespace zep {

TNotices<TPlanChanged>& PlanChanges() {
  return TPlanSlot::Current().Changes;
}

void NotifyPlanChanged(TPlan& plan) {
  TPlanChanged change;
  change.Plan = &plan;
  PlanChanges().Publish(change);
}

void NotifyPlanChanged(const TPlanChanged& change) {
  PlanChanges().Publish(change);
}

}  // namespace zep
