// Employees from a spreadsheet: the lines Nummer;Name;Vorname;Urlaubstage;Freie Tage of a CSV file,
// found by the names of their columns and checked against a department before any is added.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/common/csv_text.h"
#include "core/departments/employee.h"

namespace zep {

class TDepartment;

// The weekdays as the field "Freie Tage" names them, Monday first.
extern const char* const kWeekdayAbbreviations[7];
// The field "Freie Tage" of an employee who works on every weekday; an empty
// field gives Saturday and Sunday, as a new employee of the department dialog has.
inline constexpr char kNoDaysOff[] = "-";

// The weekdays off from text such as "Sa, So" or "Sa So": the days stand
// apart by commas or blanks; false for an unknown day or an empty place
// between two commas, which unknown then holds.
bool ParseDaysOff(const std::string& text, uint8_t& daysOff, std::string& unknown);

// What is wrong with an employee file.
enum class EmployeeCsvFault {
  None,
  // The file has no line at all.
  Empty,
  // The first line does not name one of the columns.
  MissingColumn,
  // Anything else: the text, the separators, a line.
  Refused,
};

// The lines of an employee file and where its columns stand.
struct TEmployeeTable {
  // Every line with its fields in Windows-1252; the first names the columns.
  std::vector<TCsvLine> Lines;
  // The fields of Nummer, Name, Vorname, Urlaubstage and Freie Tage.
  std::array<size_t, 5> Columns{};
  EmployeeCsvFault Fault = EmployeeCsvFault::None;
  // The fault (UTF-8) with its line ("Zeile 3: ..."), or empty.
  std::string Error;
  int ErrorLine = 0;
};

// Reads the bytes of an employee file: fields separated by semicolons, UTF-8
// or Windows-1252, the columns named in any order (without regard to case) by
// the first line.
TEmployeeTable ReadEmployeeTable(const std::string& bytes);

// The employees of the table's lines after the first, as they would be added
// to department: an empty Nummer takes the next free number, an empty
// Urlaubstage is 0, lines without any text are passed over. The first line at
// fault leaves Employees empty and sets the fault as ReadEmployeeTable does.
struct TNewEmployees {
  std::vector<TEmployee> Employees;
  EmployeeCsvFault Fault = EmployeeCsvFault::None;
  std::string Error;
  int ErrorLine = 0;
};
TNewEmployees NewEmployeesOf(const TEmployeeTable& table, const TDepartment& department);

}  // namespace zep
