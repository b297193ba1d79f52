// Absences from a spreadsheet: the lines Nummer;Art;Von;Bis of a CSV file checked against a plan
// and applied to it as one change, as the day-kind commands apply them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/plans/day_kind.h"

namespace zep {

class TPlan;

// One line of the file: the plan row of the employee, the command value of
// the kind and the days of the year, both inclusive.
struct TAbsenceLine {
  int Line = 0;  // in the file, from 1
  int Row = 0;
  DayWord Value = 0;
  int FirstDay = 1;
  int LastDay = 1;
};

struct TAbsenceList {
  std::vector<TAbsenceLine> Lines;
  // Empty when the whole file is usable; otherwise the first fault with its
  // line ("Zeile 4: kein Mitarbeiter mit der Nummer 12"), UTF-8, and Lines is empty.
  std::string Error;
};

// Reads the bytes of a CSV file for the plan. Its fields stand apart by
// semicolons or, when its first line holds a tab and no semicolon, by tabs;
// the text is UTF-8 (with or without byte order mark) or Windows-1252. A
// first line whose first field is "Nummer" names the columns and is passed
// over, as are lines without any text. Each other line names an employee of
// the plan's department by his number, the kind by a word of KindOfWord, and
// the first and last day (an empty Bis is the day of Von) in a form of
// ParseDateText, both in the plan's year and not running backwards.
TAbsenceList ReadAbsenceList(const std::string& bytes, const TPlan& plan);

// What applying the lines did: the days whose marks changed and the
// warnings (Windows-1252) of the day-kind commands, once per employee.
struct TAbsenceImport {
  int ChangedDays = 0;
  std::vector<std::string> Warnings;
};

// Applies the lines in their order as the day-kind commands do, a line of a
// single day as a single cell: the plan is marked modified, the staffing
// caches are dropped, each touched row is recomputed and checked (leave beyond
// entitlement, leave despite a lock) and the plan observers are told once.
// The warnings are given back, not shown.
TAbsenceImport ApplyAbsenceList(TPlan& plan, const std::vector<TAbsenceLine>& lines);

}  // namespace zep
