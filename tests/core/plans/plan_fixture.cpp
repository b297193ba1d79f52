// Shared set-up of the plan tests: a small calendar, departments on disk and plan files of every
// version as bytes.
#include "plan_fixture.h"

#include <gtest/gtest.h>

#include "core/dates/dates.h"
#include "support/calendar_builders.h"

namespace plan_fixture {

using namespace zep;

// Builds the program-wide state and the sample data that plan tests run on. A PlanWorld must be
// alive first: it swaps in the small calendar and empties the kinds, open plans and loaded
// departments, on which the other helpers then work. Employees are written to a department file,
// and opening that file gives the department from which a plan file is created.
std::unique_ptr<TCalendar> SmallCalendar() {
  auto calendar = std::make_unique<TCalendar>();
  using testing_support::FixedHoliday;
  // Days are counted as in a year of 365: 1 May is 120 + 1 = 121, 3 October is 273 + 3 = 276.
  calendar->SetHolidays({FixedHoliday("Neujahr", 1), FixedHoliday("Maifeiertag", 121),
                         FixedHoliday("Einheit", 276, false), FixedHoliday("Weihnachten", 359),
                         FixedHoliday("Stephanstag", 360)});
  calendar->SetModified(false);
  return calendar;
}

PlanWorld::PlanWorld() {
  // The old calendar is moved out before the slot is filled again; otherwise the assignment would
  // destroy it and nothing could be put back.
  previousCalendar_ = std::move(CurrentCalendar());
  CurrentCalendar() = SmallCalendar();
  previousKinds_ = UserKinds();
  UserKinds() = TUserKindTable{};
  OpenPlans().clear();
  ForgetLoadedDepartments();
}

PlanWorld::~PlanWorld() {
  OpenPlans().clear();
  ForgetLoadedDepartments();
  UserKinds() = previousKinds_;
  CurrentCalendar() = std::move(previousCalendar_);
}

TEmployee Employee(int number, const std::string& name, int leaveDays) {
  TEmployee e(number);
  e.Name = name;
  e.FirstName = "Vorname";
  e.LeaveDays = static_cast<int16_t>(leaveDays);
  return e;
}

std::string WriteDepartment(const testing_support::ScratchDir& dir, const std::string& name,
                            const std::vector<TEmployee>& employees,
                            const std::vector<TGroup>& groups) {
  TDepartment department(dir.File(name));
  department.Employees = employees;
  department.Groups = groups;
  platform::ByteWriter out;
  department.Write(out);
  return dir.Write(name, out.Data());
}

TPlanRow Row(int year, const TEmployee& employee) {
  TPlanRow row;
  row.Init(year, employee);
  return row;
}

std::string MakePlanFile(const std::string& departmentFile, int year) {
  TDepartment* department = OpenDepartment(departmentFile);
  EXPECT_NE(department, nullptr);
  // EXPECT_NE records the failure but goes on, so a null department has to stop here, before it is
  // dereferenced; the caller gets an empty path.
  if (!department) return {};
  std::string path;
  EXPECT_TRUE(CreatePlanFile(*department, year, NewPlan::Yes, &path));
  return path;
}

int Doy(int day, int month, int year) {
  return DayOfYear(day, month, year);
}

}  // namespace plan_fixture
