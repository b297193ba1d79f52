// The tool's plan check, and the tool's refusal to change a department whose plans it cannot
// bring along: a plan that does not match its department, or one that cannot be read at all.
#include <gtest/gtest.h>

#include <string>

#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::RunTool;
using testing_support::ScratchDir;

class PlanCheckTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string csv = dir_.Write(
        "leute.csv",
        "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n1;Meier;Anna;30;\n2;Adam;Bert;28;\n");
    ASSERT_EQ(RunTool("department import " + dir_.File("VERKAUF.ABT") + " " + csv).exitCode, 0);
    ASSERT_EQ(RunTool("plan new " + dir_.File("VERKAUF.ABT") + " 2027").exitCode, 0);
    // The department as it was with two employees, for putting back beside a plan of three.
    twoEmployees_ = dir_.Read("VERKAUF.ABT");
    const std::string more =
        dir_.Write("mehr.csv", "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n3;Neu;Carla;30;\n");
    ASSERT_EQ(RunTool("department import " + dir_.File("VERKAUF.ABT") + " " + more).exitCode, 0);
  }

  ScratchDir dir_;
  std::string twoEmployees_;
};

TEST_F(PlanCheckTool, TellsAPlanInStepFromOneThatIsNotAndNeverSavesTheLatter) {
  const auto good = RunTool("plan check " + dir_.File("VERKAUF.027"));
  EXPECT_EQ(good.exitCode, 0) << good.err;
  EXPECT_EQ(good.out, dir_.File("VERKAUF.027") + ": 3 Zeilen, passend zu den 3 Mitarbeitern von " +
                          dir_.File("VERKAUF.ABT") + "\n");

  // The department file restored from before the third employee came: the plan is ahead.
  dir_.Write("VERKAUF.ABT", twoEmployees_);
  const std::string counts = "Der Plan " + dir_.File("VERKAUF.027") +
                             " hat 3 Zeilen, die Abteilung " + dir_.File("VERKAUF.ABT") +
                             " aber 2 Mitarbeiter: Plan und Abteilung passen nicht zusammen.";
  const auto bad = RunTool("plan check " + dir_.File("VERKAUF.027"));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "zep: " + counts + "\n");

  const std::string before = dir_.Read("VERKAUF.027");
  const auto mark =
      RunTool("plan mark " + dir_.File("VERKAUF.027") + " urlaub 1 1 2027-03-02 2027-03-02");
  EXPECT_EQ(mark.exitCode, 1);
  EXPECT_NE(mark.err.find(counts + " Der Plan wird nicht gespeichert."), std::string::npos)
      << mark.err;
  EXPECT_TRUE(dir_.Read("VERKAUF.027") == before);
}

TEST_F(PlanCheckTool, AnImportOrASortWithAnUnreadablePlanChangesNothing) {
  const std::string csv =
      dir_.Write("neu.csv", "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n4;Vier;Dora;30;\n");
  for (const std::string& bytes : {std::string(), std::string("0123456789")}) {
    SCOPED_TRACE(bytes.size());
    const std::string damaged = dir_.Write("VERKAUF.026", bytes);
    const std::string department = dir_.Read("VERKAUF.ABT");
    for (const std::string& command : {"department import " + dir_.File("VERKAUF.ABT") + " " + csv,
                                       "department sort " + dir_.File("VERKAUF.ABT")}) {
      SCOPED_TRACE(command);
      const auto r = RunTool(command);
      EXPECT_EQ(r.exitCode, 1) << r.out;
      EXPECT_NE(r.err.find("Die Datei " + damaged + " ist kein lesbarer Plan."), std::string::npos)
          << r.err;
      EXPECT_TRUE(dir_.Read("VERKAUF.ABT") == department);
    }
  }
}

}  // namespace
