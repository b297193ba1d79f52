// What the plan window shows as text: its three heading lines with their labels, and a row's
// symbols.
#pragma once

#include <array>
#include <string>

#include "core/departments/display_settings.h"

namespace zep {

class TCalendar;
class TPlanRow;

// The labels "Kalenderwoche", "Monat", "Datum" (cut to MaxNameLength() when
// that is at most 100) and the three heading lines of 366 characters, where
// character d-1 belongs to day d: week numbers on Wednesdays, month names
// and the tens of the 10th, 20th and 30th, the last digit of every day.
struct TPlanHeadings {
  std::array<std::string, 3> Labels;
  std::array<std::string, 3> Lines;
};
TPlanHeadings PlanHeadings(int year, const TCalendar* calendar);

// The symbols of days 1..DaysInYear of a row with the given symbols; a
// user-defined kind without a symbol of its own shows as a blank.
std::string RowSymbols(const TPlanRow& row, const TSymbolTable& symbols);

}  // namespace zep
