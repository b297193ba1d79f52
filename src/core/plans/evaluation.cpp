// The figures of the evaluation window as text, and the remaining leave carried over from the
// previous year.
#include "core/plans/evaluation.h"

#include <algorithm>
#include <cmath>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/dates/dates.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "platform/files.h"
#include "platform/host.h"

namespace zep {

// Formats the computed figures of plan rows as fixed-width text and maintains CarriedOver, the
// leave brought in from the year before. That figure changes in three ways: added from the
// previous year's plan, cut to the leave taken before a date, or replaced by edited entries. Each
// way recomputes the rows it changes, since the remaining leave depends on it, and then notifies
// the plan observers. For editing, a figure passes through TCarriedOverEntry, which holds whole
// and half days only.
TDayRange MonthDays(int month, int year) {
  if (month < 1 || month > 12) return {};
  return {DayOfYear(1, month, year), DayOfYear(DaysInMonth(month, year), month, year)};
}

std::string EvaluationTitle(const TPlan& plan, int month) {
  std::string title = GetText(Text::EvaluationTitle) + " - ";
  title += plan.Department ? plan.Department->FileName : std::string();
  title += ' ';
  if (month != 0) title += Format("%d/", month);
  title += Format("%d", plan.Year);
  return title;
}

namespace {

std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Turns a negative zero into zero, so that no figure shows as "-0.0".
double Plain(double value) {
  return value + 0.0;
}

}  // namespace

TEvaluationHeadings EvaluationHeadings() {
  TEvaluationHeadings h;
  h.NameTitle = GetText(Text::NameTitle);
  const size_t maxName = MaxNameLength() < 0 ? 0 : static_cast<size_t>(MaxNameLength());
  if (h.NameTitle.size() > maxName) h.NameTitle.resize(maxName);
  h.Line1 = GetText(Text::EvaluationHeading1);
  h.Line2 = GetText(Text::EvaluationHeading2);
  // Both lines must be equally long before the kinds are appended, or the two halves of a kind's
  // name would not stand above each other.
  if (h.Line2.size() < h.Line1.size()) h.Line2.append(h.Line1.size() - h.Line2.size(), ' ');
  for (const TUserKind& kind : UserKinds()) {
    if (!kind.Active) continue;
    const std::string name = kind.NameText();
    // A name is split over the two lines, seven characters each, and right-aligned in eight:
    // "Fortbildung" gives " Fortbil" above "    dung". Characters beyond the fourteenth are
    // dropped.
    h.Line1 += RightAligned(name.substr(0, 7), 8);
    h.Line2 += RightAligned(name.size() > 7 ? name.substr(7, 7) : std::string(), 8);
  }
  return h;
}

std::string EvaluationLine(const TPlanRow& row) {
  // The widths here have to agree with the heading texts, and the two trailing spaces set off the
  // columns of the user-defined kinds.
  std::string line =
      Format("%5d%7.1f%7.1f%7.1f%7d%7d%7d%6d%7.1f  ", row.Entitlement, Plain(row.LeaveTaken),
             Plain(row.LeaveRemaining), Plain(row.CarriedOver), row.SpecialLeave, row.Absences,
             row.FreeDays, row.HalfDays, Plain(row.WorkDays));
  for (size_t k = 0; k < UserKinds().size(); ++k) {
    // Skips the same inactive kinds as EvaluationHeadings and uses the same width of eight, which
    // keeps each count under its name.
    if (UserKinds()[k].Active) line += Format("%8d", row.UserKindCounts[k]);
  }
  return line;
}

std::string EvaluationLine(TPlanRow& row, int firstDay, int lastDay) {
  if (firstDay == 0 && lastDay == 0) return EvaluationLine(row);
  row.Compute(firstDay, lastDay);
  std::string line = EvaluationLine(static_cast<const TPlanRow&>(row));
  // Compute overwrites the figures in the row itself, so the whole year is restored before anyone
  // else reads them.
  row.Compute(0, 0);
  return line;
}

namespace {

// Rows match by position: every plan of a department has its rows in the
// order of the employee list. Rows beyond either plan are left alone.
int CarryOverRows(const TPlan& plan, const TPlan& previous) {
  // Without a department the count is 0, so nothing is compared or carried over.
  const int employees = plan.Department ? static_cast<int>(plan.Department->Employees.size()) : 0;
  return std::min({employees, plan.Rows.Count(), previous.Rows.Count()});
}

}  // namespace

bool RemainingLeaveTakenOver(const TPlan& plan, const TPlan& previous) {
  const int count = CarryOverRows(plan, previous);
  bool anyFigure = false;
  for (int k = 0; k < count; ++k) {
    // One differing row is enough to answer no. Carried figures 2.5 and 0 against remaining leave
    // 2.5 and 0 count as taken over; if all figures are 0 the answer is no, as adding them again
    // would change nothing.
    const double carried = plan.Rows[k].CarriedOver;
    // The figures are halves of days, so equal figures compare exactly.
    if (carried != previous.Rows[k].LeaveRemaining) return false;
    anyFigure = anyFigure || carried != 0;
  }
  return anyFigure;
}

bool TakeOverRemainingLeave(TPlan& plan) {
  if (TakeOverRemainingLeave(plan, RepeatedTakeOver::Ask) != TakeOverResult::Done) return false;
  ShowRemainingLeaveTakenOver(plan);
  return true;
}

void ShowRemainingLeaveTakenOver(const TPlan& plan) {
  ShowText(Format(GetText(Text::CarriedOverTaken), plan.Year - 1), std::string(),
           platform::Icon::Information);
}

TakeOverResult TakeOverRemainingLeave(TPlan& plan, RepeatedTakeOver repeated) {
  if (!plan.Department) return TakeOverResult::Failed;
  const int previousYear = plan.Year - 1;
  const std::string previousFile = PlanFileName(*plan.Department, previousYear);
  // Checked before opening so that the message can name the missing file.
  if (!platform::FileExists(previousFile)) {
    ShowText(Format(GetText(Text::PreviousYearMissing), previousFile), std::string(),
             platform::Icon::Stop);
    return TakeOverResult::Failed;
  }
  // From here on, every return has to close the previous plan first.
  TPlan* previous = OpenPlan(previousFile);
  if (!previous) return TakeOverResult::Failed;
  if (!previous->IsValid()) {
    ClosePlan(previous);
    return TakeOverResult::Failed;
  }
  // The comparison has to precede the additions below, which change the figures it reads. Refuse
  // ends here without a question, and Allow skips the comparison altogether.
  if (repeated != RepeatedTakeOver::Allow && RemainingLeaveTakenOver(plan, *previous)) {
    const bool again = repeated == RepeatedTakeOver::Ask &&
                       ShowText(Format(GetText(Text::CarriedOverAgainQuestion), previousYear),
                                std::string(), platform::Icon::Question,
                                platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes;
    if (!again) {
      ClosePlan(previous);
      return TakeOverResult::AlreadyTakenOver;
    }
  }
  const int count = CarryOverRows(plan, *previous);
  for (int k = 0; k < count; ++k) {
    TPlanRow& row = plan.Rows[k];
    // Adds to what is already there: 1 day carried and 2.5 remaining give 3.5. A negative
    // remainder lowers the figure, so leave overdrawn last year is charged to this one.
    row.CarriedOver += previous->Rows[k].LeaveRemaining;
    row.Compute(0, 0);
  }
  plan.Modified = true;
  // Closed only after the loop, which still reads the rows of the previous plan.
  ClosePlan(previous);
  NotifyPlanChanged(plan);
  return TakeOverResult::Done;
}

void CutRemainingLeave(TPlan& plan, int cutOffDay) {
  for (TPlanRow& row : plan.Rows) {
    double taken = 0;
    // The cut-off day itself is not counted: with day 91, the days 1 to 90 are examined.
    for (int d = 1; d < cutOffDay && d <= TPlanRow::kMaxDays; ++d) {
      const DayWord f = row.Days[static_cast<size_t>(d)];
      // Leave on a weekend or holiday uses up no entitlement and is left out, as is a day also
      // flagged as special leave or absence.
      if ((f & dkLeave) && !(f & (dkSpecialLeave | dkAbsence | dkWeekend | dkHoliday))) taken += 1;
      if (f & dkHalfDay) taken += 0.5;
    }
    // With 5 days carried and 3.5 taken, 3.5 remain; with 6 taken, the 5 stay. A negative figure
    // is never below the count and so stays as it is.
    if (taken < row.CarriedOver) {
      row.CarriedOver = taken;
      row.Compute(0, 0);
    }
  }
  plan.Modified = true;
  NotifyPlanChanged(plan);
}

bool CutRemainingLeaveCommand(TPlan& plan) {
  if (!CurrentCalendar()) return false;
  TCalendar& calendar = *CurrentCalendar();
  int16_t day = 0, month = 0, year = 0;
  calendar.GetDate(day, month, year);
  const std::optional<std::string> text =
      platform::CurrentHost().InputLine(GetText(Text::CutOffCaption), GetText(Text::CutOffPrompt),
                                        Format("%d.%d.%d", day, month, year), 39);
  // No text means that the input was cancelled, and the plan stays untouched.
  if (!text) return false;
  if (!calendar.ParseDate(*text)) return false;
  // ParseDate leaves the entered date in the calendar, so the same three variables now receive the
  // cut-off date instead of the proposed one.
  calendar.GetDate(day, month, year);
  // The cut works with a bare day number, which would be applied to the wrong year if the date lay
  // outside the plan's.
  if (year != plan.Year) {
    ShowText(GetText(Text::CutOffOtherYear), GetText(Text::ErrorCaption),
             platform::Icon::Exclamation);
    return false;
  }
  CutRemainingLeave(plan, DayOfYear(day, month, year));
  return true;
}

TCarriedOverEntry TCarriedOverEntry::From(double value) {
  TCarriedOverEntry entry;
  entry.Negative = value < 0;
  const double magnitude = std::fabs(value);
  const double whole = std::trunc(magnitude);
  // Limited before the cast, because converting a double outside the range of int32_t is
  // undefined.
  entry.Whole = whole > 2147483647.0 ? 2147483647 : static_cast<int32_t>(whole);
  const double fraction = magnitude - whole;
  // Only a fraction near one half sets the flag: -2.5 becomes negative, 2 and half, while 2.3
  // becomes a plain 2.
  entry.Half = fraction > 0.4 && fraction < 0.6;
  return entry;
}

double TCarriedOverEntry::Value() const {
  // The sign is applied to whole and half together, so -2.5 comes back as -(2 + 0.5) and not as -2
  // + 0.5.
  const double magnitude = Whole + (Half ? 0.5 : 0.0);
  return Negative ? -magnitude : magnitude;
}

std::string TCarriedOverEntry::Text() const {
  // The sign is written separately because a whole part of 0 cannot carry it: minus half a day
  // reads "-0.5".
  return Format("%s%d%s", Negative ? "-" : "", Whole, Half ? ".5" : ".0");
}

namespace {
bool IsSeparator(char c) {
  return c == ',' || c == '.' || c == ';';
}
}  // namespace

EntryCheck CheckCarriedOverText(const std::string& text, TCarriedOverEntry& entry) {
  if (text.empty()) return EntryCheck::Unchanged;
  std::string t = text;
  // Dropping the final separator makes "12," the same as "12". A lone "," becomes empty and is
  // rejected further down.
  if (IsSeparator(t.back())) t.pop_back();
  // A whole number means whole days: the half flag is cleared unless ".5" follows.
  bool half = false;
  // Just one decimal is recognised: "12,5" leaves "12" with the half flag set. In "12,25" the
  // separator is not next to last, so it stays and fails the digit check. The size test also keeps
  // the unsigned subtraction from wrapping.
  if (t.size() >= 2 && IsSeparator(t[t.size() - 2])) {
    const char last = t.back();
    if (last == '5') {
      half = true;
    } else if (last != '0') {
      return EntryCheck::Invalid;
    }
    t.resize(t.size() - 2);
  }
  size_t pos = 0;
  bool negative = false;
  if (pos < t.size() && (t[pos] == '-' || t[pos] == '+')) negative = t[pos++] == '-';
  // Rejects a bare sign and also ",5", which has nothing left once the decimal is removed; half a
  // day has to be entered as "0,5".
  if (pos >= t.size()) return EntryCheck::Invalid;
  int64_t whole = 0;
  for (; pos < t.size(); ++pos) {
    if (t[pos] < '0' || t[pos] > '9') return EntryCheck::Invalid;
    whole = whole * 10 + (t[pos] - '0');
    // Tested after each digit, so a long row of digits is refused before the 64-bit sum can
    // overflow.
    if (whole > 2147483647) return EntryCheck::Invalid;
  }
  // The entry is written only once the whole text has passed, so an invalid one leaves the earlier
  // value intact.
  entry.Whole = static_cast<int32_t>(whole);
  entry.Half = half;
  entry.Negative = negative;
  return EntryCheck::Accepted;
}

void ShowCarriedOverInvalid() {
  ShowText(GetText(Text::CarriedOverInvalid), GetText(Text::Attention),
           platform::Icon::Exclamation);
}

std::vector<TCarriedOverEntry> CarriedOverEntries(const TPlan& plan) {
  std::vector<TCarriedOverEntry> entries;
  for (const TPlanRow& row : plan.Rows) entries.push_back(TCarriedOverEntry::From(row.CarriedOver));
  return entries;
}

bool ApplyCarriedOverEntries(TPlan& plan, const std::vector<TCarriedOverEntry>& entries) {
  bool changed = false;
  // Entries and rows match by position, as CarriedOverEntries lists them; a surplus on either side
  // is ignored.
  const int count = std::min(static_cast<int>(entries.size()), plan.Rows.Count());
  for (int k = 0; k < count; ++k) {
    TPlanRow& row = plan.Rows[k];
    const double value = entries[static_cast<size_t>(k)].Value();
    // An entry of "-0" yields a negative zero, which compares equal to 0 and therefore is no
    // change.
    if (value != row.CarriedOver) {
      row.CarriedOver = value;
      row.Compute(0, 0);
      plan.Modified = true;
      changed = true;
    }
  }
  if (plan.Modified) NotifyPlanChanged(plan);
  return changed;
}

}  // namespace zep
