// Who of a department is away on which days, as much of it as an account may see.
#include "server/team_view.h"

#include "core/departments/department.h"
#include "core/plans/day_kind.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/text.h"
#include "server/request_plan.h"

namespace server {

namespace {

// Builds the list of who is away in a department over a range of days, cut down to what the asking
// account may see. ReadTeam checks the department, the range, the department's file and the group
// in that order and returns with a status and a message at the first failure. It then walks the
// employees and has TeamDayOf reduce each day word of the plan to a TTeamDay. Names and plan rows
// are matched by position, so both must come from the same department object.
TTeamDay TeamDayOf(zep::DayWord f, bool kindShown) {
  TTeamDay day;
  const zep::TUserKind* kind = zep::UserKindOf(f);
  day.Half = (f & zep::dkHalfDay) != 0;
  day.Away = kind ? kind->Present == 0
                  : (f & (zep::dkLeave | zep::dkSpecialLeave | zep::dkAbsence)) != 0 || day.Half;
  day.Free = !day.Away && (f & zep::dkWorkday) == 0 && !kind;
  // The others see only whether he is away or has a free day, nothing of the kind of either.
  day.KindShown = kindShown;
  if (day.KindShown) day.Cell = DayCellOf(f);
  return day;
}

}  // namespace

TTeamView ReadTeam(const TServedFolder& folder, const TAccess& access,
                   const std::string& department, const std::string& group, zep::JulianDay from,
                   zep::JulianDay to) {
  TTeamView view;
  view.From = from;
  view.To = to;
  view.Group = group;
  const std::optional<std::string> file = folder.DepartmentFile(department);
  // An unknown department and one the account may not see get the same answer, so the reply does
  // not tell them apart.
  if (!file || !access.SeesDepartment(*file)) {
    view.Status = 404;
    view.Error = "Die Abteilung " + department + " gibt es in diesem Ordner nicht.";
    return view;
  }
  view.Department = DepartmentBaseName(*file);
  int16_t d1, m1, y1, d2, m2, y2;
  zep::JulianDayToDate(from, d1, m1, y1);
  zep::JulianDayToDate(to, d2, m2, y2);
  // One plan file covers one year, so a range across New Year would need two.
  if (to < from || y1 != y2) {
    view.Status = 422;
    view.Error = "Der Zeitraum muss vorwärts laufen und in einem Jahr liegen.";
    return view;
  }
  zep::TDepartment* read = zep::OpenDepartment(*file);
  if (!read) {
    view.Status = 500;
    view.Error = "Die Abteilung " + view.Department + " kann nicht gelesen werden.";
    return view;
  }
  for (const zep::TGroup& g : read->Groups) view.Groups.push_back(platform::AnsiToUtf8(g.Name));
  // Stays null when no group is asked for, which means no filter.
  const zep::TGroup* only = nullptr;
  if (!group.empty()) {
    only = FindGroup(*read, group);
    if (!only) {
      view.Status = 404;
      view.Error =
          "Die Gruppe " + group + " gibt es in der Abteilung " + view.Department + " nicht.";
      return view;
    }
  }
  const std::string planFile = zep::PlanFileName(*file, y1);
  std::optional<TRequestPlan> plan;
  if (platform::FileExists(planFile)) plan.emplace(planFile);
  zep::TPlan* p = plan ? plan->get() : nullptr;
  // The plan's department is the one its rows belong to; without a plan the department read.
  const zep::TDepartment& staff = p && p->Department ? *p->Department : *read;
  view.HasPlan = p != nullptr;
  const int firstDay = zep::DayOfYear(d1, m1, y1);
  const int lastDay = zep::DayOfYear(d2, m2, y2);
  for (size_t i = 0; i < staff.Employees.size(); ++i) {
    const zep::TEmployee& e = staff.Employees[i];
    // The group comes from the department read here while the employees may be the plan's own;
    // matching by number works across both.
    if (only && !only->IsMember(static_cast<uint16_t>(e.Number))) continue;
    TTeamMember member;
    member.Number = e.Number;
    member.Name = platform::AnsiToUtf8(e.FirstName);
    member.Name += (member.Name.empty() ? "" : " ") + platform::AnsiToUtf8(e.Name);
    member.KindsShown = access.SeesKindsOf(*file, staff, e.Number);
    // Without a plan or a row, each day below becomes a default TTeamDay: not away, not free, kind
    // not shown.
    const zep::TPlanRow* row = p ? p->Rows.At(static_cast<int>(i)) : nullptr;
    for (int d = firstDay; d <= lastDay; ++d)
      member.Days.push_back(row ? TeamDayOf(row->Day(d), member.KindsShown) : TTeamDay());
    view.Members.push_back(std::move(member));
  }
  return view;
}

}  // namespace server
