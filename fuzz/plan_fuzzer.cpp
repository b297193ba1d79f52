// Feeds the plan reader arbitrary files in every version beside a sound department; a plan it
// accepts is evaluated and written back, and must read back as written.
#include "core/plans/evaluation.h"
#include "core/plans/plan.h"
#include "fuzz_support.h"
#include "plan_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zep_fuzz::PlanDepartment();
  const std::string path = zep_fuzz::WriteInput("VERKAUF.996", data, size);
  if (zep::TPlan* plan = zep::OpenPlan(path)) {
    if (plan->IsValid()) {
      for (int k = 0; k < plan->Rows.Count(); ++k) {
        zep::EvaluationLine(plan->Rows[k], 1, 31);
      }
      platform::ByteWriter out;
      plan->Write(out);
      zep::ClosePlan(plan);
      zep_fuzz::ForgetPlans();
      zep::TPlan* again = zep::OpenPlan(zep_fuzz::WriteInput("VERKAUF.996", out.Data()));
      if (!again || !again->IsValid()) zep_fuzz::Fail("an accepted plan does not read back");
      platform::ByteWriter twice;
      again->Write(twice);
      if (twice.Data() != out.Data()) zep_fuzz::Fail("a plan reads back changed");
      zep::ClosePlan(again);
    } else {
      zep::ClosePlan(plan);
    }
  }
  zep_fuzz::ForgetPlans();
  return 0;
}
