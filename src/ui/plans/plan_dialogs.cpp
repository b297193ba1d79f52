// The plan grid's dialogs "Bereich markieren" and "Gehe zu ...".
#include "ui/plans/plan_dialogs.h"

#include <algorithm>
#include <memory>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/dates/dates.h"
#include "core/plans/plan.h"

namespace zep {

namespace {

// Converts between what the user picks in the two dialogs and cells of the plan grid. Each Run
// function turns cells into row numbers and date texts in a Fields object, which the dialog's
// constructor ties to its controls. On Ok, Validate parses the dates into day numbers that the
// dialog keeps, and the Run function combines these with the rows in Fields. Days count from 1 and
// columns from 0, so each crossing adds or subtracts one.
constexpr int kMaxDateLength = 40;

// Fills a list with every employee as "Name, FirstName", in department order.
void FillEmployees(platform::THelpDialog& dialog, int id, const TPlan& plan) {
  dialog.ClearItems(id);
  // Without a department the list stays empty; otherwise an employee's position in it serves as
  // the grid row.
  if (!plan.Department) return;
  for (const TEmployee& employee : plan.Department->Employees) {
    dialog.AddItem(id, employee.Name + ", " + employee.FirstName);
  }
}

int ClampRow(const TPlan& plan, int row) {
  // The inner max keeps the upper bound at 0 for a plan without rows, since std::clamp needs a
  // bound not below the lower one.
  return std::clamp(row, 0, std::max(0, plan.Rows.Count() - 1));
}

}  // namespace

int PlanDayOfText(const TPlan& plan, const std::string& text) {
  // Without a calendar the dates are read by a calendar of the built-in names.
  TCalendar fallback;
  TCalendar& calendar = CurrentCalendar() ? *CurrentCalendar() : fallback;
  const JulianDay before = calendar.CurrentDay();
  // A date typed without its year means the plan's year: the parser takes the
  // missing parts from the current day, moved into that year for the parse.
  int16_t currentDay = 0, currentMonth = 0, currentYear = 0;
  calendar.GetDate(currentDay, currentMonth, currentYear);
  // With 29 February 2024 as current day and a plan for 2023, that day does not exist, so the
  // parse starts from 28 February 2023. A plan year that the date check rejects leaves the current
  // day alone.
  if (currentYear != plan.Year && IsDateValid(1, 1, plan.Year)) {
    const int day = IsDateValid(currentDay, currentMonth, plan.Year) ? currentDay : 28;
    calendar.SetCurrentDay(DateToJulianDay(day, currentMonth, plan.Year));
  }
  int dayOfYear = 0;
  // A successful parse leaves its result as the calendar's current day, where GetDate picks it up;
  // a failed one leaves dayOfYear at 0.
  if (calendar.ParseDate(text)) {
    int16_t day = 0, month = 0, year = 0;
    calendar.GetDate(day, month, year);
    if (year == plan.Year) {
      dayOfYear = DayOfYear(day, month, year);
    } else {
      // A date of another year is no date of this plan: the parser's message.
      ShowText(GetText(Text::DateInvalid), GetText(Text::Attention), platform::Icon::Exclamation);
    }
  }
  // Reached on success and failure alike, because the calendar may be the one the whole program
  // shares.
  calendar.SetCurrentDay(before);
  return dayOfYear;
}

std::string PlanDateText(const TPlan& plan, int dayOfYear) {
  const int days = DaysInYear(plan.Year);
  int16_t day = 0, month = 0;
  // Day 0, from a last column of -1, becomes 1 January, and day 400 becomes 31 December.
  DayOfYearToDate(std::clamp(dayOfYear, 1, days), day, month, plan.Year);
  return Format("%d.%d.%d", day, month, static_cast<int>(plan.Year));
}

TMarkRangeDialog::TMarkRangeDialog(QWidget* parent, const TPlan& plan, Fields& fields)
    : THelpDialog(parent, "132", "Bereich markieren", 150), plan_(plan) {
  AddLabelledListBox(0, "Erster Mitarbeiter:", kFirstEmployee);
  AddLabelledEdit(0, "1. Datum:", kFirstDate, kMaxDateLength);
  AddLabelledListBox(0, "Zweiter Mitarbeiter:", kSecondEmployee);
  AddLabelledEdit(0, "2. Datum:", kSecondDate, kMaxDateLength);
  AddButtons(platform::ButtonRow::OkCancelHelp);
  FillEmployees(*this, kFirstEmployee, plan);
  FillEmployees(*this, kSecondEmployee, plan);
  TransferSelection(kFirstEmployee, fields.FirstRow);
  TransferText(kFirstDate, fields.FirstDate);
  TransferSelection(kSecondEmployee, fields.SecondRow);
  TransferText(kSecondDate, fields.SecondDate);
}

platform::Validation TMarkRangeDialog::Validate(int) {
  firstDay_ = PlanDayOfText(plan_, Text(kFirstDate));
  // Day 0 stands for a failed date, and Stay keeps the dialog open. The second date is read only
  // once the first is good.
  if (firstDay_ == 0) return platform::Validation::Stay;
  secondDay_ = PlanDayOfText(plan_, Text(kSecondDate));
  if (secondDay_ == 0) return platform::Validation::Stay;
  return platform::Validation::Ok;
}

TGoToDialog::TGoToDialog(QWidget* parent, const TPlan& plan, Fields& fields)
    : THelpDialog(parent, "133", "Gehe zu ...", 151), plan_(plan) {
  AddLabelledListBox(0, "Mitarbeiter:", kEmployee);
  AddLabelledEdit(0, "Datum:", kDate, kMaxDateLength);
  AddButtons(platform::ButtonRow::OkCancelHelp);
  FillEmployees(*this, kEmployee, plan);
  TransferSelection(kEmployee, fields.Row);
  TransferText(kDate, fields.Date);
}

platform::Validation TGoToDialog::Validate(int) {
  day_ = PlanDayOfText(plan_, Text(kDate));
  return day_ == 0 ? platform::Validation::Stay : platform::Validation::Ok;
}

bool RunMarkRangeDialog(QWidget* parent, const TPlan& plan, TCellRange& range) {
  // Declared before the dialog so that it outlives it: the rows are read from here after Execute.
  TMarkRangeDialog::Fields fields;
  fields.FirstRow = ClampRow(plan, range.FirstRow);
  fields.SecondRow = ClampRow(plan, range.LastRow);
  fields.FirstDate = PlanDateText(plan, range.FirstColumn + 1);
  fields.SecondDate = PlanDateText(plan, range.LastColumn + 1);
  TMarkRangeDialog dialog(parent, plan, fields);
  // Any other ending leaves the caller's range untouched.
  if (dialog.Execute() != platform::kIdOk) return false;
  const int rowA = std::max(0, fields.FirstRow);
  const int rowB = std::max(0, fields.SecondRow);
  // Days and rows are sorted separately, so the corners may be entered in any order: days 10 and 5
  // give columns 4 to 9.
  range.FirstColumn = std::min(dialog.FirstDay(), dialog.SecondDay()) - 1;
  range.LastColumn = std::max(dialog.FirstDay(), dialog.SecondDay()) - 1;
  range.FirstRow = std::min(rowA, rowB);
  range.LastRow = std::max(rowA, rowB);
  return true;
}

bool RunGoToDialog(QWidget* parent, const TPlan& plan, TGoToTarget& target) {
  TGoToDialog::Fields fields;
  // The list starts at the first employee; the date is the target's.
  fields.Row = plan.Rows.Count() > 0 ? 0 : -1;
  fields.Date = PlanDateText(plan, target.Column + 1);
  TGoToDialog dialog(parent, plan, fields);
  if (dialog.Execute() != platform::kIdOk) return false;
  target.Column = dialog.Day() - 1;
  // A list without a selection, as with an empty plan's -1, yields row 0.
  target.Row = std::max(0, fields.Row);
  return true;
}

}  // namespace zep
