// The world the plan harnesses read into: a calendar, the user kinds and a department of three
// employees in the workspace.
#include "plan_world.h"

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "fuzz_support.h"
#include "seed_files.h"

namespace zep_fuzz {

const std::string& PlanDepartment() {
  static const std::string path = [] {
    Workspace();
    zep::CurrentCalendar() = SeedCalendar();
    zep::UserKinds() = SeedUserKinds();
    return WriteInput("VERKAUF.ABT", SeedDepartment(zep::TDepartment::Version::Current));
  }();
  return path;
}

void ForgetPlans() {
  zep::OpenPlans().clear();
  zep::ForgetLoadedDepartments();
}

}  // namespace zep_fuzz
