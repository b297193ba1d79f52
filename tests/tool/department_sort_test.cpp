// zep department sort: names in the order of the German alphabet, numbers, both directions, the
// case, and every plan of the department following its employees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::OutputLines;
using testing_support::RunTool;
using testing_support::ScratchDir;

class DepartmentSort : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each employee's leave days are their own, so that a plan row shows whose it is.
    dir_.Write("team.csv",
               "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n"
               "1;Weiß;Anna;31;\n2;Özdemir;Berk;32;\n3;Ober;Carl;33;\n4;Weiss;Dora;34;\n"
               "5;Zander;Emil;35;\n6;Ärger;Fritz;36;\n7;Adam;Gerd;37;\n8;meier;Hans;38;\n"
               "9;Meier;Ida;39;\n");
    department_ = dir_.File("TEAM.ABT");
    ASSERT_EQ(RunTool("department import " + department_ + " " + dir_.File("team.csv")).exitCode,
              0);
    for (const char* year : {"2025", "2026"})
      ASSERT_EQ(RunTool("plan new " + department_ + " " + year).exitCode, 0);
    // Özdemir takes two days of leave in 2025.
    const auto marked =
        RunTool("plan mark " + dir_.File("TEAM.025") + " urlaub 2 2 2025-03-03 2025-03-04");
    ASSERT_EQ(marked.exitCode, 0) << marked.err;
  }

  // Number and name of each employee in the department's order.
  std::vector<std::string> Employees() {
    std::vector<std::string> lines;
    for (const std::string& line : OutputLines(RunTool("department show " + department_).out)) {
      if (line.rfind("E\t", 0) != 0) continue;
      const size_t name = line.find('\t', 2);
      lines.push_back(line.substr(2, line.find('\t', name + 1) - 2));
    }
    return lines;
  }

  // Number, name, leave days and leave taken of each row of a plan, as its evaluation gives them.
  std::vector<std::string> PlanRows(const std::string& plan) {
    std::vector<std::string> rows;
    const std::vector<std::string> lines =
        OutputLines(RunTool("plan evaluate " + dir_.File(plan) + " --csv").out);
    for (size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> fields;
      for (size_t start = 0;;) {
        const size_t end = lines[i].find(';', start);
        fields.push_back(lines[i].substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
      rows.push_back(fields[0] + " " + fields[1] + " " + fields[3] + " " + fields[4]);
    }
    return rows;
  }

  ScratchDir dir_;
  std::string department_;
};

TEST_F(DepartmentSort, NamesTakeTheOrderOfTheGermanAlphabetAndThePlansFollow) {
  const auto r = RunTool("department sort " + department_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "9 Mitarbeiter von " + department_ + " sortiert; 2 Pläne folgen\n");
  // Umlauts stand with their base letters and ß as ss; the two Meiers are equal without
  // regard to case and change places.
  const std::vector<std::string> sorted = {"7\tAdam",  "6\tÄrger", "9\tMeier",
                                           "8\tmeier", "3\tOber",  "2\tÖzdemir",
                                           "4\tWeiss", "1\tWeiß",  "5\tZander"};
  EXPECT_EQ(Employees(), sorted);
  const std::vector<std::string> rows2025 = PlanRows("TEAM.025");
  ASSERT_EQ(rows2025.size(), 9u);
  EXPECT_EQ(rows2025[1], "6 Ärger 36 0,0");
  EXPECT_EQ(rows2025[5], "2 Özdemir 32 2,0");
  EXPECT_EQ(PlanRows("TEAM.026")[8], "5 Zander 35 0,0");
}

TEST_F(DepartmentSort, NumbersDescendingFirstNamesAndTheCase) {
  struct Case {
    const char* options;
    std::vector<std::string> first;  // the first employees of the sorted department
  };
  const Case cases[] = {
      {"--by number --descending", {"9\tMeier", "8\tmeier", "7\tAdam"}},
      {"--by firstname", {"1\tWeiß", "2\tÖzdemir", "3\tOber"}},
      {"--descending", {"5\tZander", "1\tWeiß", "4\tWeiss"}},
      // With the case the small letter comes first, whatever the order before.
      {"--case", {"7\tAdam", "6\tÄrger", "8\tmeier", "9\tMeier"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const auto r = RunTool("department sort " + department_ + " " + c.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> employees = Employees();
    ASSERT_GE(employees.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(employees.begin(), employees.begin() + c.first.size()),
              c.first);
    // The plan rows stay with their employees.
    const std::vector<std::string> rows = PlanRows("TEAM.025");
    for (size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ(rows[i].substr(0, rows[i].find(' ', rows[i].find(' ') + 1)),
                c.first[i].substr(0, c.first[i].find('\t')) + " " +
                    c.first[i].substr(c.first[i].find('\t') + 1));
  }
}

TEST_F(DepartmentSort, AMissingFileOrAWrongKeyChangesNothing) {
  const std::string before = dir_.Read("TEAM.ABT");
  const auto missing = RunTool("department sort " + dir_.File("FEHLT.ABT"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("FEHLT.ABT nicht gefunden"), std::string::npos) << missing.err;
  const auto wrong = RunTool("department sort " + department_ + " --by alter");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.err.find("alter"), std::string::npos) << wrong.err;
  EXPECT_EQ(dir_.Read("TEAM.ABT"), before);
}

}  // namespace
