// What the web shows of an employee's year and what it checks before a request is made: the
// engine's figures, day marks and warnings, read from the served folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/dates/dates.h"
#include "core/departments/kind_colours.h"
#include "core/plans/day_kind.h"
#include "server/leave_requests.h"
#include "server/served_folder.h"
#include "server/web_accounts.h"

namespace server {

class TEngineRun;

// One day of the year as the plan window shows it.
struct TDayCell {
  zep::DayWord Word = 0;
  std::string Symbol;    // UTF-8, one character; a blank when the kind has none
  int Colour = -1;       // the position of its fill in the colour table; -1 when it has none
  std::string KindWord;  // urlaub, sonderurlaub, halbtag, fehltag, frei, arbeitstag, wochenende,
                         // feiertag, arbeit-wochenende, arbeit-feiertag, or 1 to 8
  std::string KindName;  // its German name, UTF-8
  bool Locked = false;   // a leave lock lies on the day
};

// How the plan window shows a day word.
TDayCell DayCellOf(zep::DayWord word);

// An employee's year: the figures of the year evaluation and the plan's days.
struct TEmployeeYear {
  std::string Error;       // UTF-8; set when the employee cannot be found (nothing else is then)
  std::string Department;  // the base name
  int Number = 0;
  std::string Name;       // UTF-8
  std::string FirstName;  // UTF-8
  int Year = 0;
  bool HasPlan = false;  // false when the department has no plan for the year
  // The year evaluation's figures: Urlaub/Jahr, Urlaub genommen, Resturlaub, Rest Vorjahr; and
  // of the leave taken the part from today to the end of the year, which is still planned.
  int Entitlement = 0;
  double Taken = 0;
  double Planned = 0;
  double Remaining = 0;
  double CarriedOver = 0;
  std::vector<TDayCell> Days;  // day 1 of the year first
  std::string HeldBy;          // UTF-8; who has the plan open in a planner, when someone has
};

// Reads the year of the account's employee. Run it through the engine gate.
TEmployeeYear ReadEmployeeYear(const TServedFolder& folder, const TWebAccount& account, int year,
                               zep::JulianDay today);

// The kinds an employee may ask for on the web, by their words as zep plan mark takes them.
struct TRequestKind {
  const char* Word;
  const char* Title;
};
const std::vector<TRequestKind>& RequestKinds();

// What marking the requested days would do, found by marking them in the plan as the planner
// does, without saving: the planner's warnings (leave beyond the entitlement, leave despite a
// lock) and a warning for each group of the employee that would fall below its minimum staffing.
// Refusal is set when the request cannot be made at all.
struct TRequestCheck {
  std::string Refusal;                // UTF-8; empty when the request may be made
  std::vector<std::string> Warnings;  // UTF-8
  int ChangedDays = 0;                // the days whose mark the request would change
};

// Checks a request of the account's employee for the days from..to of one year. requests are
// the department's requests, for the overlap with the employee's open ones. Run it through the
// engine gate, whose run collects the planner's warnings.
TRequestCheck CheckRequest(TEngineRun& run, const TServedFolder& folder, const TWebAccount& account,
                           const std::string& kindWord, zep::JulianDay from, zep::JulianDay to,
                           zep::JulianDay today, const std::vector<TLeaveRequest>& requests);

// The German date of a day: 05.07.2027.
std::string GermanDate(zep::JulianDay day);

}  // namespace server
