// A plan held open by the server for the length of one piece of engine work.
#pragma once

#include <string>

#include "core/plans/plan.h"

namespace server {

// A plan opened for one run of the engine gate and closed again when the object goes, unsaved
// changes dropped, so that its lock never outlives the request.
class TRequestPlan {
 public:
  // How the plan is read. A plan only looked at is read as it is. A plan that is to be changed
  // is read steadily: the plan and its department are two files that a change of another process
  // writes one after the other, and when either changed while they were read, or such a change
  // began meanwhile, both are read again, so that the change is never made to a plan of one
  // state and a department of another.
  enum class TRead { AsItIs, Steadily };

  explicit TRequestPlan(const std::string& file, TRead read = TRead::AsItIs);
  ~TRequestPlan() { zep::ClosePlan(plan_); }
  TRequestPlan(const TRequestPlan&) = delete;
  TRequestPlan& operator=(const TRequestPlan&) = delete;

  // The plan; nullptr when it cannot be read (the engine has said why).
  zep::TPlan* get() const { return plan_; }

 private:
  zep::TPlan* plan_ = nullptr;
};

}  // namespace server
