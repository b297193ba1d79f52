// zep department import into a department that has plans: every plan gains complete rows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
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

// A file with its header line alone (or only empty rows) writes nothing: the department and
// its plans keep their bytes, and no department is made where there was none.
TEST(DepartmentImport, AFileWithoutEmployeesWritesNothing) {
  ScratchDir dir;
  const std::string header = "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n";
  dir.Write("a.csv", header + "1;Meier;Anna;30;Sa,So\n");
  dir.Write("leer.csv", header + ";;;;\n");
  const std::string department = dir.File("BUERO.ABT");
  const auto none =
      RunTool("department import " + dir.File("NEU.ABT") + " " + dir.File("leer.csv"));
  EXPECT_EQ(none.exitCode, 0) << none.err;
  EXPECT_FALSE(platform::FileExists(dir.File("NEU.ABT")));
  ASSERT_EQ(RunTool("department import " + department + " " + dir.File("a.csv")).exitCode, 0);
  ASSERT_EQ(RunTool("plan new " + department + " 2026").exitCode, 0);
  const std::string plan = dir.Read("BUERO.026");
  const std::string departmentBytes = dir.Read("BUERO.ABT");
  const auto again = RunTool("department import " + department + " " + dir.File("leer.csv"));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out,
            "0 Mitarbeiter an " + department + " angefügt; es wurde nichts geschrieben\n");
  EXPECT_EQ(dir.Read("BUERO.026"), plan);
  EXPECT_EQ(dir.Read("BUERO.ABT"), departmentBytes);
  EXPECT_FALSE(platform::FileExists(dir.File("BUERO.~JN")));
}

}  // namespace
