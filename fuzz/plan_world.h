// The world the plan harnesses read into: a calendar, the user kinds and a department of three
// employees in the workspace.
#pragma once

#include <string>

namespace zep_fuzz {

// The department file VERKAUF.ABT in the workspace, made with the calendar and kinds on the
// first call.
const std::string& PlanDepartment();
// Forgets every open plan and loaded department, so that each input starts afresh.
void ForgetPlans();

}  // namespace zep_fuzz
