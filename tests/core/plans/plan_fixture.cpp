// Shared set-up of the plan tests: a small calendar, departments on disk and plan files of every
// version as bytes.
#include "plan_fixture.h"

#include <gtest/gtest.h>

#include "core/dates/dates.h"

namespace plan_fixture {

using namespace zep;

std::unique_ptr<TCalendar> SmallCalendar() {
  auto calendar = std::make_unique<TCalendar>();
  auto fixed = [](const char* name, int dayOfCommonYear, bool active) {
    THoliday h;
    h.Name = name;
    h.Rule.Active = active ? 1 : 0;
    h.Rule.RuleKind = rule_kind::kFixedDate;
    h.Rule.DayValue = static_cast<int16_t>(dayOfCommonYear);
    return h;
  };
  calendar->SetHolidays({fixed("Neujahr", 1, true), fixed("Maifeiertag", 121, true),
                         fixed("Einheit", 276, false), fixed("Weihnachten", 359, true),
                         fixed("Stephanstag", 360, true)});
  calendar->SetModified(false);
  return calendar;
}

PlanWorld::PlanWorld() {
  previousCalendar_ = std::move(CurrentCalendar);
  CurrentCalendar = SmallCalendar();
  previousKinds_ = UserKinds;
  UserKinds = TUserKindTable{};
  OpenPlans().clear();
  ForgetLoadedDepartments();
}

PlanWorld::~PlanWorld() {
  OpenPlans().clear();
  ForgetLoadedDepartments();
  UserKinds = previousKinds_;
  CurrentCalendar = std::move(previousCalendar_);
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

std::string PlanBytes(PlanVersion version, const std::string& departmentPath, int year,
                      const std::vector<TPlanRow>& rows, const std::string& calendarName,
                      uint32_t calendarTime) {
  platform::ByteWriter out;
  switch (version) {
    case PlanVersion::V0:
      out.Bytes(kPlanHeaderV0);
      break;
    case PlanVersion::V1:
      out.Bytes(kPlanHeaderV1);
      break;
    case PlanVersion::V2:
      out.Bytes(kPlanHeader);
      break;
  }
  out.ShortString(departmentPath);
  out.ShortString(calendarName);
  out.U32(calendarTime);
  out.I16(static_cast<int16_t>(year));
  out.I16(static_cast<int16_t>(rows.size()));
  out.I16(static_cast<int16_t>(rows.size() + 3));
  out.I16(5);
  for (const TPlanRow& row : rows) {
    out.U16(kTypePlanRow);
    if (version == PlanVersion::V2) {
      row.Store(out);
      continue;
    }
    for (int d = 1; d <= TPlanRow::kMaxDays; ++d) out.U16(row.Days[static_cast<size_t>(d)]);
    out.I16(row.DaysInYear);
    if (version == PlanVersion::V0) {
      out.I16(static_cast<int16_t>(row.WorkDays));
      out.I16(static_cast<int16_t>(row.LeaveTaken));
      out.I16(row.SpecialLeave);
      out.I16(row.Absences);
      out.I16(row.FreeDays);
      out.I16(static_cast<int16_t>(row.LeaveRemaining));
      out.I16(static_cast<int16_t>(row.CarriedOver));
      out.I16(row.Entitlement);
    } else {
      out.Real(row.WorkDays);
      out.Real(row.LeaveTaken);
      out.I16(row.SpecialLeave);
      out.I16(row.Absences);
      out.I16(row.FreeDays);
      out.Real(row.LeaveRemaining);
      out.Real(row.CarriedOver);
      out.I16(row.Entitlement);
      out.I16(row.HalfDays);
    }
  }
  return out.Take();
}

TPlanRow Row(int year, const TEmployee& employee) {
  TPlanRow row;
  row.Init(year, employee);
  return row;
}

std::string MakePlanFile(const std::string& departmentFile, int year) {
  TDepartment* department = OpenDepartment(departmentFile);
  EXPECT_NE(department, nullptr);
  if (!department) return {};
  std::string path;
  EXPECT_TRUE(CreatePlanFile(*department, year, NewPlan::Yes, &path));
  return path;
}

int Doy(int day, int month, int year) {
  return DayOfYear(day, month, year);
}

}  // namespace plan_fixture
