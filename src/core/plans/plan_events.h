// The notice that a plan changed, for the windows that show it.
#pragma once

namespace zep {

class TPlan;

// Implemented by whoever shows plans: the shell posts the plan-changed
// window message to every child of the main frame.
class TPlanObserver {
 public:
  virtual ~TPlanObserver() = default;
  virtual void PlanChanged(TPlan& plan) = 0;
};

// Observers are not owned; each must be removed before it goes away.
void AddPlanObserver(TPlanObserver* observer);
void RemovePlanObserver(TPlanObserver* observer);
// Tells every observer, in the order they were added.
void NotifyPlanChanged(TPlan& plan);

}  // namespace zep
