// Employees from a CSV file: the columns found by their names, the lines checked against the
// department, the days off.
#include "core/departments/employee_csv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/departments/department.h"

namespace zep {
namespace {

// Takes employees from CSV text in two steps. ReadEmployeeTable splits the bytes and finds the
// columns by the header, then NewEmployeesOf checks the lines against a department and assigns
// missing numbers. Each step reports a fault with its message and line, and the second is only
// meaningful once the first reports none. The department serves for comparison and is not changed;
// the new employees come back in a separate list. The weekday field is also tested on its own
// through ParseDaysOff.
TEST(EmployeeCsv, ColumnsInAnyOrderAndNumbersFromTheDepartment) {
  // Header names match in any order and case. The line holding nothing but semicolons is skipped,
  // so three lines give two employees.
  const TEmployeeTable table = ReadEmployeeTable(
      "Freie Tage;VORNAME;Name;Urlaubstage;Nummer\n"
      "Mo;Anna;Abel;30;\n"
      ";;;;\n"
      "-;Bernd;Bode;;7\n");
  ASSERT_EQ(table.Fault, EmployeeCsvFault::None) << table.Error;
  TDepartment department;
  department.Employees.push_back(TEmployee(1));
  const TNewEmployees added = NewEmployeesOf(table, department);
  ASSERT_EQ(added.Fault, EmployeeCsvFault::None) << added.Error;
  ASSERT_EQ(added.Employees.size(), 2u);
  // Number 1 is taken in the department, so the empty field gets 2.
  EXPECT_EQ(added.Employees[0].Number, 2);
  EXPECT_EQ(added.Employees[0].Name, "Abel");
  EXPECT_EQ(added.Employees[0].FirstName, "Anna");
  EXPECT_EQ(added.Employees[0].LeaveDays, 30);
  EXPECT_EQ(added.Employees[0].DaysOff, 0x01);
  EXPECT_EQ(added.Employees[1].Number, 7);
  EXPECT_EQ(added.Employees[1].LeaveDays, 0);
  // A dash means no day off at all, while an empty field would mean Saturday and Sunday.
  EXPECT_EQ(added.Employees[1].DaysOff, 0);
  // The department itself is left as it was.
  EXPECT_EQ(department.Employees.size(), 1u);
}

TEST(EmployeeCsv, FaultsOfTheWholeFileAndOfALine) {
  struct Case {
    const char* bytes;
    EmployeeCsvFault fault;
    const char* error;
    int line;
  };
  const Case cases[] = {
      {"", EmployeeCsvFault::Empty, "", 0},
      {"Nummer;Name;Vorname;Urlaubstage\n", EmployeeCsvFault::MissingColumn,
       "die erste Zeile nennt die Spalte \"Freie Tage\" nicht (erwartet: "
       "Nummer;Name;Vorname;Urlaubstage;Freie Tage)",
       1},
      {"Nummer,Name,Vorname,Urlaubstage,Freie Tage\n", EmployeeCsvFault::Refused,
       "die Felder der ersten Zeile stehen nicht durch Semikolon getrennt (erwartet: "
       "Nummer;Name;Vorname;Urlaubstage;Freie Tage).",
       1},
      {"Nummer;Name;Vorname;Urlaubstage;Freie Tage\n\n1;A;B;2;Sa;So\n", EmployeeCsvFault::Refused,
       "Zeile 3: Die Zeile hat 6 Felder, die erste Zeile nennt 5 Spalten (ein Feld mit Semikolon "
       "gehört in doppelte Anführungszeichen).",
       3},
      {"Nummer;Name;Vorname;Urlaubstage;Freie Tage\n5;A;B;2;Sa\n5;C;D;2;So\n",
       EmployeeCsvFault::Refused, "Zeile 3: Mitarbeiternummer ist bereits vergeben!", 3},
      {"Nummer;Name;Vorname;Urlaubstage;Freie Tage\n1;A;B;2;Sa,,So\n", EmployeeCsvFault::Refused,
       "Zeile 2: Freie Tage: unbekannter Wochentag \"\" (erlaubt: Mo, Di, Mi, Do, Fr, Sa, So).", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const TEmployeeTable table = ReadEmployeeTable(c.bytes);
    TNewEmployees added;
    // A table with a fault goes no further; its fault is copied so that both steps can be checked
    // alike below.
    if (table.Fault == EmployeeCsvFault::None) {
      added = NewEmployeesOf(table, TDepartment());
    } else {
      added.Fault = table.Fault;
      added.Error = table.Error;
      added.ErrorLine = table.ErrorLine;
    }
    EXPECT_EQ(added.Fault, c.fault);
    EXPECT_EQ(added.Error, c.error);
    EXPECT_EQ(added.ErrorLine, c.line);
    // One bad line rejects the whole file, including the good lines before it.
    EXPECT_TRUE(added.Employees.empty());
  }
}

TEST(EmployeeCsv, EmptyNumbersTakeTheSmallestFreeNumberLineByLine) {
  struct Case {
    std::vector<int32_t> department;
    const char* lines;
    std::vector<int32_t> numbers;
  };
  // A line may have fewer fields than the header, the rest counting as empty. With 2 in the
  // department, A gets 1, B brings 3 and C moves on to 4. Negative numbers are accepted when
  // given, but never assigned.
  const Case cases[] = {
      {{1, 2, 4}, ";A\n;B\n", {3, 5}},
      // A number the file gives is passed over by the lines after it.
      {{}, "3;A\n;B\n;C\n;D\n", {3, 1, 2, 4}},
      {{2}, ";A\n3;B\n;C\n", {1, 3, 4}},
      {{-5, 0}, ";A\n-1;B\n", {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    TDepartment department;
    for (int32_t n : c.department) department.Employees.push_back(TEmployee(n));
    const TEmployeeTable table =
        ReadEmployeeTable(std::string("Nummer;Name;Vorname;Urlaubstage;Freie Tage\n") + c.lines);
    const TNewEmployees added = NewEmployeesOf(table, department);
    ASSERT_EQ(added.Fault, EmployeeCsvFault::None) << added.Error;
    std::vector<int32_t> numbers;
    for (const TEmployee& e : added.Employees) numbers.push_back(e.Number);
    EXPECT_EQ(numbers, c.numbers);
  }
}

TEST(EmployeeCsv, AFullDepartmentOfNamesAloneIsNumberedInLinearTime) {
  // Finding the smallest free number anew for each line took seconds for a full department.
  std::string csv = "Name;Nummer;Vorname;Urlaubstage;Freie Tage\n";
  // Name is the first column here, so a single field is a complete line and the number is left to
  // be assigned.
  for (int i = 0; i < platform::kMaxListEntries; ++i) csv += "a\n";
  const auto start = std::chrono::steady_clock::now();
  const TNewEmployees full = NewEmployeesOf(ReadEmployeeTable(csv), TDepartment());
  // One line beyond the limit, to show that the count is checked as well.
  const TNewEmployees over = NewEmployeesOf(ReadEmployeeTable(csv + "b\n"), TDepartment());
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(full.Fault, EmployeeCsvFault::None) << full.Error;
  ASSERT_EQ(full.Employees.size(), static_cast<size_t>(platform::kMaxListEntries));
  for (size_t i = 0; i < full.Employees.size(); ++i) {
    // Starting from an empty department, the smallest free numbers are simply 1, 2, 3 and so on.
    ASSERT_EQ(full.Employees[i].Number, static_cast<int32_t>(i + 1));
  }
  EXPECT_EQ(over.Error, "Zeile 16382: Zu viele Mitarbeiter.");
  EXPECT_TRUE(over.Employees.empty());
  EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST(EmployeeCsv, DaysOffByCommasOrBlanks) {
  struct Case {
    const char* text;
    bool ok;
    uint8_t daysOff;
    const char* unknown;
  };
  // Each day adds its bit: "Mo,Di Mi" is 1 + 2 + 4 = 0x07. A trailing comma is allowed, but
  // nothing between two commas is an error whose unknown word is empty, so only the return value
  // tells failure from success.
  const Case cases[] = {
      {"", true, kDaysOffSaturdaySunday, ""},
      {"  ", true, kDaysOffSaturdaySunday, ""},
      {"-", true, 0, ""},
      {"Mo", true, 0x01, ""},
      {"sa, so", true, 0x60, ""},
      {"Sa So", true, 0x60, ""},
      {"Mo,Di Mi", true, 0x07, ""},
      {"Mo,", true, 0x01, ""},
      {"Mo,,Di", false, 0, ""},
      {"Mo Samstag", false, 0, "Samstag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects 0xFF, so a successful parse that forgot to set the result would be noticed.
    uint8_t daysOff = 0xFF;
    std::string unknown;
    EXPECT_EQ(ParseDaysOff(c.text, daysOff, unknown), c.ok);
    // After a failure the tests promise nothing about daysOff, so callers should not use it.
    if (c.ok) {
      EXPECT_EQ(daysOff, c.daysOff);
    }
    EXPECT_EQ(unknown, c.unknown);
  }
}

}  // namespace
}  // namespace zep
