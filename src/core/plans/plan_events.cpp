// The notice that a plan changed, for the windows that show it.
#include "core/plans/plan_events.h"

#include <algorithm>
#include <vector>

namespace zep {

namespace {
std::vector<TPlanObserver*>& Observers() {
  static std::vector<TPlanObserver*> observers;
  return observers;
}
}  // namespace

void AddPlanObserver(TPlanObserver* observer) {
  if (observer && std::find(Observers().begin(), Observers().end(), observer) == Observers().end())
    Observers().push_back(observer);
}

void RemovePlanObserver(TPlanObserver* observer) {
  auto& list = Observers();
  list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void NotifyPlanChanged(TPlan& plan) {
  // A copy, so that an observer may remove itself while it is told.
  const std::vector<TPlanObserver*> list = Observers();
  for (TPlanObserver* observer : list) observer->PlanChanged(plan);
}

}  // namespace zep
