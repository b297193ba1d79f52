// The plan printout: a chart of names and one column of symbols per day, a month or a whole year.
#include "print/plan_printout.h"

#include <algorithm>

#include "core/calendar/calendar.h"
#include "core/dates/dates.h"
#include "core/departments/display_settings.h"
#include "core/plans/day_kind.h"
#include "core/plans/plan.h"
#include "print/print_geometry.h"

namespace zep::print {

namespace {

// Every month takes this many day columns.
constexpr int kMonthColumns = 31;
// Month name, tens and units of the day numbers above the rows.
constexpr int kHeadingRows = 3;

class TPlanChart {
 public:
  TPlanChart(TFontPrintDevice& device, const TPlan& plan, const TPlanPrintSettings& settings)
      : d_(device), plan_(plan), s_(settings) {}

  bool LayOut();

 private:
  // One run through the chosen months for the rows first..last; false when a text could not be
  // placed.
  bool PrintBlock(int first, int last);
  bool PrintNames(int first, int last);
  bool PrintMonth(int month, int first, int last);
  // Whether the day is a day off, and whether a holiday falls on it.
  bool IsDayOff(int dayOfYear, int day, int month) const;
  bool IsHoliday(int dayOfYear) const;
  bool NewLine(int printedRows, int nextRows);

  TFontPrintDevice& d_;
  const TPlan& plan_;
  const TPlanPrintSettings& s_;
  int cw_ = 0, ch_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int names_ = 0;
  int x_ = 0, y_ = 0;
};

bool TPlanChart::IsDayOff(int dayOfYear, int day, int month) const {
  return CurrentCalendar && CurrentCalendar->IsFreeDay(dayOfYear, day, month, plan_.Year);
}

bool TPlanChart::IsHoliday(int dayOfYear) const {
  if (!CurrentCalendar) return false;
  for (int16_t index : CurrentCalendar->GetDayHolidays(dayOfYear, plan_.Year))
    if (index >= 0 && CurrentCalendar->IsHolidayActive(index)) return true;
  return false;
}

bool TPlanChart::LayOut() {
  d_.SetStyle(s_.SymbolStyle);
  cw_ = d_.CellWidth;
  ch_ = d_.CellHeight;
  if (cw_ <= 0 || ch_ <= 0) return false;
  const TPageFrame frame = PageFrame(d_, s_.Margins);
  left_ = frame.Left;
  top_ = frame.Top;
  right_ = frame.Right - cw_;
  bottom_ = frame.Bottom - ch_;

  d_.SetStyle(s_.NameStyle);
  names_ = WidestName(d_, plan_.Department, s_.NameLength) + cw_;
  if (left_ + names_ + kMonthColumns * cw_ > right_) {
    PageTooSmallMessage();
    return false;
  }
  const int rows = plan_.Rows.Count();
  const int k = (bottom_ - top_) / ch_ - kHeadingRows;
  if (k < 0 || (k == 0 && rows > 1)) {
    PageTooSmallMessage();
    return false;
  }
  // A page holds the rows 0..k below the heading rows; larger plans are
  // printed in blocks of that many rows, each block on a line of its own.
  const int perBlock = k + 1;
  x_ = left_;
  y_ = top_;
  int first = 0;
  do {
    const int last = std::min(first + perBlock, std::max(rows, 1)) - 1;
    if (first > 0 && !NewLine(perBlock, last - first + 1)) return false;
    if (!PrintBlock(first, last)) return false;
    first = last + 1;
  } while (first < rows);
  return true;
}

// Moves to a new line below the one printed (of printedRows rows), or to a
// new page when the next line's rows would end below the bottom.
bool TPlanChart::NewLine(int printedRows, int nextRows) {
  y_ += (printedRows + kHeadingRows + 1) * ch_;
  x_ = left_;
  if (y_ + (nextRows + kHeadingRows) * ch_ > bottom_) {
    if (!d_.NewFrame()) return false;
    y_ = top_;
  }
  return true;
}

bool TPlanChart::PrintBlock(int first, int last) {
  const int fromMonth = s_.WholeYear ? 1 : std::clamp<int>(s_.Month, 1, 12);
  const int toMonth = s_.WholeYear ? 12 : fromMonth;
  const int rows = last - first + 1;
  for (int m = fromMonth; m <= toMonth; ++m) {
    if (!PrintMonth(m, first, last)) return false;
    if (s_.WholeYear && m < 12 && x_ + kMonthColumns * cw_ > right_ && !NewLine(rows, rows))
      return false;
  }
  return true;
}

bool TPlanChart::PrintNames(int first, int last) {
  d_.SetStyle(s_.NameStyle);
  for (int r = first; r <= last && r < plan_.Rows.Count(); ++r) {
    const std::string name = PrintedName(plan_.Department, r, s_.NameLength);
    if (name.empty()) continue;
    if (!d_.TextOutAt(left_, y_ + (kHeadingRows + r - first) * ch_, name)) return false;
  }
  return true;
}

bool TPlanChart::PrintMonth(int month, int first, int last) {
  if (x_ == left_) {
    if (!PrintNames(first, last)) return false;
    x_ = left_ + names_;
  } else {
    x_ += cw_;
  }
  d_.SetStyle(s_.DateStyle);
  const std::string monthName = CurrentCalendar ? CurrentCalendar->MonthName(month) : "";
  if (!monthName.empty() && !d_.TextOutAt(x_, y_, monthName)) return false;

  const int length = DaysInMonth(month, plan_.Year);
  const TSymbolTable& symbols = Symbols;
  for (int day = 1; day <= length; ++day) {
    const int n = DayOfYear(day, month, plan_.Year);
    const bool dayOff = IsDayOff(n, day, month);
    d_.SetStyle(dayOff ? (IsHoliday(n) ? s_.HolidayStyle : s_.WeekendStyle) : s_.DateStyle);
    if (day % 10 == 0) {
      const char tens = static_cast<char>('0' + day / 10);
      if (!d_.TextOutAt(x_, y_ + ch_, std::string_view(&tens, 1))) return false;
    }
    const char units = static_cast<char>('0' + day % 10);
    if (!d_.TextOutAt(x_, y_ + 2 * ch_, std::string_view(&units, 1))) return false;
    // Days off keep their style for the symbols too.
    if (!dayOff) d_.SetStyle(s_.SymbolStyle);
    for (int r = first; r <= last && r < plan_.Rows.Count(); ++r) {
      const char symbol = static_cast<char>(SymbolOf(plan_.Rows[r].Day(n), symbols));
      if (symbol == 0 || symbol == ' ') continue;
      if (!d_.TextOutAt(x_, y_ + (kHeadingRows + r - first) * ch_, std::string_view(&symbol, 1)))
        return false;
    }
    x_ += cw_;
  }
  x_ += (kMonthColumns - length) * cw_;
  return true;
}

}  // namespace

bool LayOutPlan(TFontPrintDevice& device, const TPlan& plan, const TPlanPrintSettings& settings) {
  return TPlanChart(device, plan, settings).LayOut();
}

bool RunPlanPrintout(TFontPrintDevice& device, const TPlan& plan,
                     const TPlanPrintSettings& settings, QWidget* owner) {
  device.Setup = settings.Setup;
  device.SetLogFont(settings.Font);
  if (!device.StartPrint(plan.FileName, owner)) return false;
  const bool complete = LayOutPlan(device, plan, settings);
  device.EndDocument();
  return complete && !device.JobFailed;
}

}  // namespace zep::print
