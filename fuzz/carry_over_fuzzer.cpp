// Feeds the carry-over of remaining leave an arbitrary plan file of the previous year beside a
// sound plan of the current one.
#include "core/plans/evaluation.h"
#include "core/plans/plan.h"
#include "fuzz_support.h"
#include "plan_world.h"
#include "seed_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zep_fuzz::PlanDepartment();
  static const std::string current = zep_fuzz::SeedPlan(zep::PlanVersion::V2, 1997);
  const std::string path = zep_fuzz::WriteInput("VERKAUF.997", current);
  zep_fuzz::WriteInput("VERKAUF.996", data, size);
  if (zep::TPlan* plan = zep::OpenPlan(path)) {
    if (plan->IsValid()) zep::TakeOverRemainingLeave(*plan);
    zep::ClosePlan(plan);
  }
  zep_fuzz::ForgetPlans();
  return 0;
}
