// The notice that a plan changed, for whoever shows the plan.
#include "core/plans/plan_events.h"

namespace zep {

TNotices<TPlanChanged>& PlanChanges() {
  static TNotices<TPlanChanged> notices;
  return notices;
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
