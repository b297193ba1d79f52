// Who of a department is away on which days, as much of it as an account may see.
#pragma once

#include <string>
#include <vector>

#include "core/dates/dates.h"
#include "server/access_rules.h"
#include "server/leave_view.h"
#include "server/served_folder.h"

namespace server {

// One day of one employee in the team view.
struct TTeamDay {
  bool Away = false;       // away for the whole day or half of it
  bool Half = false;       // a half day
  bool Free = false;       // a weekend, holiday or free day: nobody expects him there
  bool KindShown = false;  // Cell tells the kind; otherwise only that he is away
  TDayCell Cell;           // the day as the plan shows it, when KindShown
};

struct TTeamMember {
  int Number = 0;
  std::string Name;            // UTF-8, "Eva Berger"
  bool KindsShown = false;     // the account sees this employee's kinds
  std::vector<TTeamDay> Days;  // From first
};

struct TTeamView {
  int Status = 200;        // 404 for a department or group the account may not see, 422, 500
  std::string Error;       // UTF-8, with Status
  std::string Department;  // the base name as the folder spells it
  std::string Group;       // UTF-8; empty for the whole department
  std::vector<std::string> Groups;  // the department's groups, UTF-8
  zep::JulianDay From = 0;
  zep::JulianDay To = 0;
  bool HasPlan = false;  // false when the department has no plan for the year
  std::vector<TTeamMember> Members;
};

// The most days one view covers: a year.
constexpr int kMaxTeamDays = 366;

// The department's employees (or those of one of its groups) from..to, which lie in one year.
// Whoever may see the department sees who is away; the kinds only of himself and of whom he
// decides for, since the kind of an absence (a Fehltag) is nobody else's business. Run it
// through the engine gate.
TTeamView ReadTeam(const TServedFolder& folder, const TAccess& access,
                   const std::string& department, const std::string& group, zep::JulianDay from,
                   zep::JulianDay to);

}  // namespace server
