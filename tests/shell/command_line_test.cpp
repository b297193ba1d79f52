// The plan files named on the command line.
#include <gtest/gtest.h>

#include "shell/main_window.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

struct Opened {
  std::string planFile;
  std::string department;
  int year;
};

// Puts a recorder in place of the opening of plan windows. The hook is global and its lambda holds
// this, so the destructor must clear it before the next test.
class CommandLineTest : public ShellTest {
 protected:
  CommandLineTest() {
    platform::PlanWindowOpenerHook() = [this](const std::string& planFile,
                                              zep::TDepartment* department, int year) {
      // The file name is copied out of the department, so the checks do not depend on how long
      // that object lives.
      opened.push_back({planFile, department->FileName, year});
    };
  }
  ~CommandLineTest() override { platform::PlanWindowOpenerHook() = nullptr; }

  std::vector<Opened> opened;
};

// Four arguments cover four outcomes: a missing plan, a plan whose department file Y.ABT is
// missing, a file that is no plan, and a good plan. The good one comes last, so it opens only if
// the three failures before it did not end the loop.
TEST_F(CommandLineTest, EachArgumentIsOpenedOrReportedOnItsOwn) {
  dir.Write("X.ABT", shell_testing::DepartmentFile());
  dir.Write("X.994", "plan");
  dir.Write("Y.995", "plan without department");
  zep::TMainWindow window;
  window.OpenPlansFromCommandLine(
      {QString::fromStdString(dir.File("fehlt.996")), QString::fromStdString(dir.File("Y.995")),
       QString::fromStdString(dir.File("X.ABT")), QString::fromStdString(dir.File("x.994"))});
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Datei " + dir.File("fehlt.996") + " nicht gefunden!",
                                      "Datei " + dir.File("Y.ABT") + " nicht gefunden!",
                                      "Datei " + dir.File("X.ABT") + " ungültig!"}));
  for (const platform::RecordedMessage& m : host.Messages()) {
    EXPECT_EQ(m.caption, "Achtung!");
    EXPECT_EQ(m.icon, platform::Icon::Exclamation);
  }
  // The plan given in lower case is found and opened for 1994.
  ASSERT_EQ(opened.size(), 1u);
  // The name on disk is passed on, not the spelling typed, and the ending 994 gives the year 1994.
  EXPECT_EQ(opened[0].planFile, dir.File("X.994"));
  EXPECT_EQ(opened[0].department, dir.File("X.ABT"));
  EXPECT_EQ(opened[0].year, 1994);
}

}  // namespace
