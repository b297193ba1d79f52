// What the web shows of an employee's year and what it checks before a request is made: the
// engine's figures, day marks and warnings, read from the served folder.
#include "server/leave_view.h"

#include <cstdio>

#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/plans/day_marks.h"
#include "core/plans/kind_words.h"
#include "core/plans/plan.h"
#include "platform/text.h"
#include "server/engine_gate.h"
#include "server/request_plan.h"
#include "server/staffing_probe.h"

namespace server {

namespace {

// Resolves a web account to its employee, shows that employee's year and tries out a leave request
// on the plan. ReadEmployeeYear and CheckRequest both go through FindAccountEmployee first and
// then open the plan file of the year, so the same row number serves the department and the plan.
// A failure comes back as German text in the result, after which the remaining steps are skipped.
// ReadEmployeeYear turns the day words into cells with DayCellOf; CheckRequest does its simple
// tests before opening the plan and then compares the row before and after marking.
struct TSymbolWord {
  int Index;
  const char* Word;
  const char* Name;
};
// DayCellOf searches this table for days without a user kind. The words are also compared
// elsewhere, such as "arbeitstag" in the team page, so a changed word has to change there too.
constexpr TSymbolWord kSymbolWords[] = {
    {zep::kSymbolLeave, "urlaub", "Urlaub"},
    {zep::kSymbolSpecialLeave, "sonderurlaub", "Sonderurlaub"},
    {zep::kSymbolHoliday, "feiertag", "Feiertag"},
    {zep::kSymbolWeekend, "wochenende", "Wochenende"},
    {zep::kSymbolWeekendWork, "arbeit-wochenende", "Arbeit am Wochenende"},
    {zep::kSymbolHolidayWork, "arbeit-feiertag", "Arbeit am Feiertag"},
    {zep::kSymbolAbsence, "fehltag", "Fehltag"},
    {zep::kSymbolWorkingDay, "arbeitstag", "Arbeitstag"},
    {zep::kSymbolHalfDay, "halbtag", "halber Tag"},
    {zep::kSymbolFree, "frei", "freier Tag"},
};

// The department and employee of an account, opened for one run; Error is set when either
// cannot be found.
struct TAccountEmployee {
  zep::TDepartment* Department = nullptr;
  // Indexes the department's employees and the plan's rows alike, so it has to be checked against
  // the plan's row count before use there.
  int Row = -1;
  std::string File;
  std::string Error;
};

// Stops at the first failure. Callers have to test Error before they use Department or Row.
TAccountEmployee FindAccountEmployee(const TServedFolder& folder, const TWebAccount& account) {
  TAccountEmployee found;
  const std::optional<std::string> file = folder.DepartmentFile(account.Department);
  if (!file) {
    found.Error = "Die Abteilung " + account.Department + " gibt es in diesem Ordner nicht.";
    return found;
  }
  found.File = *file;
  found.Department = zep::OpenDepartment(*file);
  if (!found.Department) {
    found.Error = "Die Abteilung " + account.Department + " kann nicht gelesen werden.";
    return found;
  }
  found.Row = zep::EmployeePosition(*found.Department, account.Employee);
  // Department is already set at this point, so a non-null pointer alone does not mean that the
  // employee was found.
  if (found.Row < 0) {
    found.Error = "In der Abteilung " + account.Department + " gibt es keinen Mitarbeiter " +
                  std::to_string(account.Employee) + ".";
  }
  return found;
}

}  // namespace

// A user kind takes precedence over the built-in symbol words; lock, symbol and colour are worked
// out before that choice and hold for both.
TDayCell DayCellOf(zep::DayWord f) {
  TDayCell cell;
  cell.Word = f;
  cell.Locked = (f & zep::dkLeaveLock) != 0;
  const char symbol = static_cast<char>(zep::SymbolOf(f, zep::Symbols()));
  cell.Symbol = symbol == 0 ? " " : platform::AnsiToUtf8(std::string(1, symbol));
  const int colour = zep::ColourIndexOf(f);
  // The range tests must precede the table access. Colour stays -1 when colours are switched off
  // or the kind has no fill.
  if (zep::ColourDisplay() && colour >= 0 && colour < zep::kColourCount &&
      zep::KindColours()[static_cast<size_t>(colour)] != zep::kNoFill) {
    cell.Colour = colour;
  }
  if (const zep::TUserKind* kind = zep::UserKindOf(f)) {
    // User kinds count from 1 in their word: index 0 becomes "1".
    cell.KindWord = std::to_string(zep::UserKindIndex(f) + 1);
    cell.KindName = platform::AnsiToUtf8(kind->NameText());
    return cell;
  }
  const int index = zep::SymbolIndexOf(f);
  // A symbol index that is not in the table leaves KindWord and KindName empty, and the legends
  // skip such a cell.
  for (const TSymbolWord& s : kSymbolWords) {
    if (s.Index == index) {
      cell.KindWord = s.Word;
      cell.KindName = s.Name;
    }
  }
  return cell;
}

std::string GermanDate(zep::JulianDay day) {
  int16_t d = 0, m = 0, y = 0;
  zep::JulianDayToDate(day, d, m, y);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d, m, y);
  return text;
}

// Fills the result in stages, so an early return leaves the later figures at their defaults. A
// missing plan file is no error: HasPlan just stays false.
TEmployeeYear ReadEmployeeYear(const TServedFolder& folder, const TWebAccount& account, int year,
                               zep::JulianDay today) {
  TEmployeeYear result;
  result.Department = account.Department;
  result.Number = account.Employee;
  result.Year = year;
  const TAccountEmployee found = FindAccountEmployee(folder, account);
  if (!found.Error.empty()) {
    result.Error = found.Error;
    return result;
  }
  const zep::TEmployee& employee = found.Department->Employees[static_cast<size_t>(found.Row)];
  result.Name = platform::AnsiToUtf8(employee.Name);
  result.FirstName = platform::AnsiToUtf8(employee.FirstName);
  // Stands only while there is no readable plan; the plan row's own entitlement replaces it below.
  result.Entitlement = employee.LeaveDays;
  const std::string planFile = zep::PlanFileName(*found.Department, year);
  if (!platform::FileExists(planFile)) return result;
  TRequestPlan plan(planFile);
  zep::TPlan* p = plan.get();
  if (!p || found.Row >= p->Rows.Count()) {
    result.Error = "Der Plan " + platform::FileNamePart(planFile) + " kann nicht gelesen werden.";
    return result;
  }
  if (p->ReadOnly && !p->HeldBy.User.empty())
    result.HeldBy = platform::AnsiToUtf8(p->HeldBy.Describe());
  zep::TPlanRow& row = p->Rows[found.Row];
  result.HasPlan = true;
  result.Entitlement = row.Entitlement;
  result.Taken = row.LeaveTaken;
  result.Remaining = row.LeaveRemaining;
  result.CarriedOver = row.CarriedOver;
  // The leave still planned is the leave taken from today on, counted as the evaluation of a
  // range counts it.
  const zep::JulianDay first = zep::DateToJulianDay(1, 1, year);
  const int days = zep::DaysInYear(year);
  // A year still to come counts wholly as planned, a past one leaves Planned at 0. On 2 January
  // today - first is 1, so the range starts at day 2.
  if (today < first) {
    result.Planned = result.Taken;
  } else if (today - first < days) {
    // Compute puts the figure of the range into row.LeaveTaken, which is why Taken was copied out
    // before.
    row.Compute(today - first + 1, days);
    result.Planned = row.LeaveTaken;
    row.Compute(0, 0);
  }
  result.Days.reserve(static_cast<size_t>(days));
  // Days of a row count from 1, so Days[0] is 1 January.
  for (int d = 1; d <= days; ++d) result.Days.push_back(DayCellOf(row.Day(d)));
  return result;
}

const std::vector<TRequestKind>& RequestKinds() {
  static const std::vector<TRequestKind> kinds = {
      {"urlaub", "Urlaub"}, {"halbtag", "halber Tag"}, {"sonderurlaub", "Sonderurlaub"}};
  return kinds;
}

// Each failed test sets Refusal and returns; warnings alone do not refuse a request.
TRequestCheck CheckRequest(TEngineRun& run, const TServedFolder& folder, const TWebAccount& account,
                           const std::string& kindWord, zep::JulianDay from, zep::JulianDay to,
                           zep::JulianDay today, const std::vector<TLeaveRequest>& requests) {
  TRequestCheck check;
  bool allowed = false;
  // Only the words offered on the web reach KindOfWord; another word is refused without asking the
  // engine.
  for (const TRequestKind& kind : RequestKinds()) allowed = allowed || kindWord == kind.Word;
  std::string error;
  const std::optional<zep::DayWord> value =
      allowed ? zep::KindOfWord(kindWord, error) : std::nullopt;
  if (!value) {
    check.Refusal = "Diese Art kann hier nicht beantragt werden.";
    return check;
  }
  if (to < from) {
    check.Refusal = "Der letzte Tag liegt vor dem ersten.";
    return check;
  }
  // Today itself may still be requested.
  if (from < today) {
    check.Refusal = "Für vergangene Tage kann kein Antrag gestellt werden.";
    return check;
  }
  int16_t d1, m1, y1, d2, m2, y2;
  zep::JulianDayToDate(from, d1, m1, y1);
  zep::JulianDayToDate(to, d2, m2, y2);
  // Each plan file covers one year, and the days below are counted within that one plan.
  if (y1 != y2) {
    check.Refusal =
        "Erster und letzter Tag müssen im selben Jahr liegen; bitte je Jahr einen "
        "Antrag stellen.";
    return check;
  }
  for (const TLeaveRequest& r : requests) {
    // Two ranges overlap when each starts no later than the other ends. An open request for the
    // 10th to 14th blocks the 14th to 16th but not the 15th to 16th. Requests in other states do
    // not block.
    if (r.Employee == account.Employee && r.State == TRequestState::Open && r.From <= to &&
        from <= r.To) {
      check.Refusal =
          "Für diese Tage gibt es schon den offenen Antrag Nr. " + std::to_string(r.Id) + ".";
      return check;
    }
  }
  const TAccountEmployee found = FindAccountEmployee(folder, account);
  if (!found.Error.empty()) {
    check.Refusal = found.Error;
    return check;
  }
  const std::string planFile = zep::PlanFileName(*found.Department, y1);
  if (!platform::FileExists(planFile)) {
    check.Refusal = "Für " + std::to_string(y1) + " gibt es noch keinen Plan der Abteilung " +
                    account.Department + ".";
    return check;
  }
  TRequestPlan plan(planFile);
  zep::TPlan* p = plan.get();
  // Stricter than ReadEmployeeYear, which does not test RowsOutOfStep.
  if (!p || found.Row >= p->Rows.Count() || p->RowsOutOfStep) {
    check.Refusal = "Der Plan " + platform::FileNamePart(planFile) +
                    " kann nicht gelesen werden oder passt nicht zu seiner Abteilung.";
    return check;
  }
  const int firstDay = zep::DayOfYear(d1, m1, y1);
  const int lastDay = zep::DayOfYear(d2, m2, y2);
  // The probe and the copy of the row must both be made before SetDayMark changes the plan; a
  // reference instead of the copy would show no difference afterwards.
  const TStaffingProbe probe(*p, found.Row, firstDay, lastDay);
  const zep::TPlanRow before = p->Rows[found.Row];
  // The planner's marking itself, in memory only: it gives its warnings through the host, which
  // the gate collects. The plan is closed unsaved afterwards. What the engine said before (a
  // recovered change, say) goes back to the run for the log.
  std::vector<TEngineMessage> earlier = run.TakeMessages();
  zep::SetDayMark(*p, zep::TMarkedRange::Between(found.Row, firstDay, found.Row, lastDay), *value);
  // Holds only what the marking raised, because the earlier messages were taken out first. Putting
  // them back before this loop would show them to the employee as warnings.
  for (const TEngineMessage& warning : run.TakeMessages()) check.Warnings.push_back(warning.Text);
  run.PutBack(std::move(earlier));
  const zep::TPlanRow& after = p->Rows[found.Row];
  for (int d = firstDay; d <= lastDay; ++d) {
    // Compares whole day words, so days that the marking left alone are not counted.
    if (before.Day(d) != after.Day(d)) ++check.ChangedDays;
  }
  // Warnings may already be filled here, so a refused check can carry both.
  if (check.ChangedDays == 0) {
    check.Refusal =
        "Der Antrag würde keinen Tag ändern: im Zeitraum liegen nur freie Tage, "
        "Wochenenden und Feiertage, oder die Tage sind schon so eingetragen.";
    return check;
  }
  for (std::string& w : StaffingWarnings(probe.After(before), TStaffingTense::Would))
    check.Warnings.push_back(std::move(w));
  return check;
}

}  // namespace server
