// zep department import into a department that has plans: every plan gains complete rows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::RunTool;
using testing_support::ScratchDir;

// The new employee's row carries the holidays of the shipped calendar like
// the rows made with the plan, so its working days come out right: in 2026
// with Friday, Saturday and Sunday off, Monday to Thursday give 209 days, of
// which New Year, Easter Monday, Ascension and Whit Monday are holidays.
TEST(DepartmentImport, RowsAppendedToAPlanCarryTheHolidays) {
  ScratchDir dir;
  const std::string header = "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n";
  dir.Write("a.csv", header + "1;Meier;Anna;30;Sa,So\n");
  dir.Write("b.csv", header + ";Kraus;Clara;25;Fr,Sa,So\n");
  const std::string department = dir.File("BUERO.ABT");
  ASSERT_EQ(RunTool("department import " + department + " " + dir.File("a.csv")).exitCode, 0);
  const auto made = RunTool("plan new " + department + " 2026");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const auto added = RunTool("department import " + department + " " + dir.File("b.csv"));
  ASSERT_EQ(added.exitCode, 0) << added.err;

  const auto shown = RunTool("plan show " + dir.File("BUERO.026"));
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const std::vector<std::string> rows = testing_support::OutputLines(shown.out);
  ASSERT_EQ(rows.size(), 5u);  // three heading lines and two employees
  const size_t firstDay = rows[2].find("1234567");
  ASSERT_NE(firstDay, std::string::npos);
  // 1 January 2026 is a holiday in both rows.
  EXPECT_EQ(rows[3][firstDay], rows[4][firstDay]) << rows[3] << "\n" << rows[4];

  const auto evaluated = RunTool("plan evaluate " + dir.File("BUERO.026") + " --csv");
  ASSERT_EQ(evaluated.exitCode, 0) << evaluated.err;
  const std::vector<std::string> csv = testing_support::OutputLines(evaluated.out);
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_NE(csv[2].find(";205"), std::string::npos) << csv[0] << "\n" << csv[2];
}

}  // namespace
