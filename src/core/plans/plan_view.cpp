// What the plan window shows as text: its three heading lines with their labels, and a row's
// symbols.
#include "core/plans/plan_view.h"

#include "core/calendar/calendar.h"
#include "core/common/texts.h"
#include "core/dates/dates.h"
#include "core/plans/plan_row.h"

namespace zep {

// Builds the plan window's text by day position, so that character d - 1 of a heading line or
// symbol string belongs to day d. PlanHeadings starts from blank lines and writes single
// characters through put, which drops positions outside 1..366. RowSymbols instead appends one
// character per day of the row's own count.
TPlanHeadings PlanHeadings(int year, const TCalendar* calendar) {
  TPlanHeadings h;
  const Text labelIds[3] = {Text::LabelWeek, Text::LabelMonth, Text::LabelDate};
  for (size_t i = 0; i < 3; ++i) {
    h.Labels[i] = GetText(labelIds[i]);
    if (MaxNameLength() >= 0 && MaxNameLength() <= 100 &&
        h.Labels[i].size() > static_cast<size_t>(MaxNameLength()))
      h.Labels[i].resize(static_cast<size_t>(MaxNameLength()));
    h.Lines[i] = std::string(TPlanRow::kMaxDays, ' ');
  }
  // Position d (1..366) of a line is character d - 1.
  auto put = [&h](size_t line, int position, char c) {
    if (position >= 1 && position <= TPlanRow::kMaxDays)
      h.Lines[line][static_cast<size_t>(position - 1)] = c;
  };
  if (calendar) {
    for (int m = 1; m <= 12; ++m) {
      // Nine characters end on the 9th, just before the tens digit of the 10th on the same line.
      const std::string name = calendar->MonthName(m).substr(0, 9);
      const int first = DayOfYear(1, m, year);
      for (size_t i = 0; i < name.size(); ++i) put(1, first + static_cast<int>(i), name[i]);
    }
  }
  const int days = DaysInYear(year);
  int16_t day = 1, month = 1, y = static_cast<int16_t>(year);
  for (int d = 1; d <= days; ++d) {
    put(2, d, static_cast<char>('0' + day % 10));
    if (day == 10 || day == 20 || day == 30) put(1, d, static_cast<char>('0' + day / 10));
    if (Weekday(day, month, year) == 2) {
      const int week = WeekOfYear(day, month, year);
      // The two digits take days d and d + 1; near the year's end they move back one, so day 366
      // writes at 365 and 366 instead of losing its last digit.
      const int start = d >= 365 ? d - 1 : d;
      put(0, start, week >= 10 ? static_cast<char>('0' + week / 10) : ' ');
      put(0, start + 1, static_cast<char>('0' + week % 10));
    }
    NextDay(day, month, y);
  }
  return h;
}

std::string RowSymbols(const TPlanRow& row, const TSymbolTable& symbols) {
  std::string text;
  // A count outside 0..366 yields an empty text.
  const int days = row.DaysInYear >= 0 && row.DaysInYear <= TPlanRow::kMaxDays ? row.DaysInYear : 0;
  text.reserve(static_cast<size_t>(days));
  for (int d = 1; d <= days; ++d) {
    const uint8_t symbol = SymbolOf(row.Days[static_cast<size_t>(d)], symbols);
    // A blank keeps later days in their columns.
    text += symbol == 0 ? ' ' : static_cast<char>(symbol);
  }
  return text;
}

}  // namespace zep
