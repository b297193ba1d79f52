// The plan grid's dialogs "Bereich markieren" and "Gehe zu ...".
#include "ui/plans/plan_dialogs.h"

#include <algorithm>
#include <memory>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/string_table.h"
#include "core/dates/dates.h"
#include "core/plans/plan.h"
#include "ui/plans/plan_ui_texts.h"

namespace zep {

namespace {

constexpr int kMaxDateLength = 40;

// Fills a list with every employee as "Name, FirstName", in department order.
void FillEmployees(platform::THelpDialog& dialog, int id, const TPlan& plan) {
  dialog.ClearItems(id);
  if (!plan.Department) return;
  for (const TEmployee& employee : plan.Department->Employees) {
    dialog.AddItem(id, employee.Name + ", " + employee.FirstName);
  }
}

int ClampRow(const TPlan& plan, int row) {
  return std::clamp(row, 0, std::max(0, plan.Rows.Count() - 1));
}

}  // namespace

int PlanDayOfText(const TPlan& plan, const std::string& text) {
  // Without a calendar the dates are read by a calendar of the built-in names.
  TCalendar fallback;
  TCalendar& calendar = CurrentCalendar ? *CurrentCalendar : fallback;
  const JulianDay before = calendar.CurrentDay();
  int dayOfYear = 0;
  if (calendar.ParseDate(text)) {
    int16_t day = 0, month = 0, year = 0;
    calendar.GetDate(day, month, year);
    if (year == plan.Year) {
      dayOfYear = DayOfYear(day, month, year);
    } else {
      // A date of another year is no date of this plan: the parser's message.
      ShowText(plan_ui_texts::Ansi(plan_ui_texts::kDateInvalid),
               LoadString(plan_ui_texts::kAttention), platform::Icon::Exclamation);
    }
  }
  calendar.SetCurrentDay(before);
  return dayOfYear;
}

std::string PlanDateText(const TPlan& plan, int dayOfYear) {
  const int days = DaysInYear(plan.Year);
  int16_t day = 0, month = 0;
  DayOfYearToDate(std::clamp(dayOfYear, 1, days), day, month, plan.Year);
  return Format("%d.%d.%d", day, month, static_cast<int>(plan.Year));
}

TMarkRangeDialog::TMarkRangeDialog(QWidget* parent, const TPlan& plan, const TCellRange& proposed)
    : THelpDialog(parent, "132", "Bereich markieren", 150), plan_(plan), range_(proposed) {
  AddLabel(0, "Erster Mitarbeiter:");
  AddListBox(kFirstEmployee);
  AddLabelledEdit(0, "1. Datum:", kFirstDate, kMaxDateLength);
  AddLabel(0, "Zweiter Mitarbeiter:");
  AddListBox(kSecondEmployee);
  AddLabelledEdit(0, "2. Datum:", kSecondDate, kMaxDateLength);
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "&Abbruch"}, {platform::kIdHelp, "&Hilfe"}});
  FillEmployees(*this, kFirstEmployee, plan);
  FillEmployees(*this, kSecondEmployee, plan);
  SetSelection(kFirstEmployee, ClampRow(plan, proposed.FirstRow));
  SetSelection(kSecondEmployee, ClampRow(plan, proposed.LastRow));
  SetText(kFirstDate, PlanDateText(plan, proposed.FirstColumn + 1));
  SetText(kSecondDate, PlanDateText(plan, proposed.LastColumn + 1));
}

bool TMarkRangeDialog::CanClose() {
  const int first = PlanDayOfText(plan_, Text(kFirstDate));
  if (first == 0) return false;
  const int second = PlanDayOfText(plan_, Text(kSecondDate));
  if (second == 0) return false;
  const int rowA = std::max(0, Selection(kFirstEmployee));
  const int rowB = std::max(0, Selection(kSecondEmployee));
  TCellRange& r = range_;
  r.FirstColumn = std::min(first, second) - 1;
  r.LastColumn = std::max(first, second) - 1;
  r.FirstRow = std::min(rowA, rowB);
  r.LastRow = std::max(rowA, rowB);
  return true;
}

TGoToDialog::TGoToDialog(QWidget* parent, const TPlan& plan, const TGoToTarget& target)
    : THelpDialog(parent, "133", "Gehe zu ...", 151), plan_(plan) {
  AddLabel(0, "Mitarbeiter:");
  AddListBox(kEmployee);
  AddLabelledEdit(0, "Datum:", kDate, kMaxDateLength);
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "&Abbruch"}, {platform::kIdHelp, "&Hilfe"}});
  FillEmployees(*this, kEmployee, plan);
  SetSelection(kEmployee, plan.Rows.Count() > 0 ? 0 : -1);
  SetText(kDate, PlanDateText(plan, target.Column + 1));
}

bool TGoToDialog::CanClose() {
  const int day = PlanDayOfText(plan_, Text(kDate));
  if (day == 0) return false;
  column_ = day - 1;
  row_ = std::max(0, Selection(kEmployee));
  return true;
}

bool RunMarkRangeDialog(QWidget* parent, const TPlan& plan, TCellRange& range) {
  TMarkRangeDialog dialog(parent, plan, range);
  if (dialog.Execute() != platform::kIdOk) return false;
  range = dialog.Range();
  return true;
}

bool RunGoToDialog(QWidget* parent, const TPlan& plan, TGoToTarget& target) {
  TGoToDialog dialog(parent, plan, target);
  if (dialog.Execute() != platform::kIdOk) return false;
  target.Column = dialog.Column();
  target.Row = dialog.Row();
  return true;
}

}  // namespace zep
