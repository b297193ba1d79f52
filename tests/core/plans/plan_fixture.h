// Shared set-up of the plan tests: a small calendar, departments on disk and plan files of every
// version as bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "plan_bytes.h"
#include "platform/byte_stream.h"
#include "support/test_host.h"

namespace plan_fixture {

// A calendar with Saturday and Sunday as weekend and the holidays
// 1 January, 1 May, 25 and 26 December (active) and 3 October (inactive).
std::unique_ptr<zep::TCalendar> SmallCalendar();

// Installs SmallCalendar as CurrentCalendar(), clears the user kinds, the open
// plans and the loaded departments, and puts everything back at the end.
class PlanWorld {
 public:
  PlanWorld();
  ~PlanWorld();
  PlanWorld(const PlanWorld&) = delete;
  PlanWorld& operator=(const PlanWorld&) = delete;

 private:
  std::unique_ptr<zep::TCalendar> previousCalendar_;
  zep::TUserKindTable previousKinds_;
};

// An employee with number, name, leave days; Saturday and Sunday off.
zep::TEmployee Employee(int number, const std::string& name, int leaveDays = 30);

// Writes a department file with these employees and returns its path.
std::string WriteDepartment(const testing_support::ScratchDir& dir, const std::string& name,
                            const std::vector<zep::TEmployee>& employees,
                            const std::vector<zep::TGroup>& groups = {});

// A row made for the employee in the year with CurrentCalendar().
zep::TPlanRow Row(int year, const zep::TEmployee& employee);

// Makes the plan file of the department's file for the year with one row per
// employee (as the command for a new plan does) and returns its path.
std::string MakePlanFile(const std::string& departmentFile, int year);

// The day of the year of a date.
int Doy(int day, int month, int year);

}  // namespace plan_fixture
