// A writer that is stopped in the middle of a change of a department's files for longer than its
// locks stay fresh, while a second machine takes it for gone, undoes the change and saves a plan
// of its own. Whatever point of the change the writer was stopped at, afterwards the department
// and every plan are in step, the second machine's save is kept, and the writer reports no
// success it did not have.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/common/journal.h"
#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "core/plans/plan_files.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "platform/scripted_host.h"
#include "platform/write_fence.h"
#include "support/run_tool.h"
#include "support/skip.h"

namespace zep {
namespace {

using testing_support::RunProgram;
using testing_support::ScratchDir;

// Answers every question with its safe choice and keeps the texts shown, since where the writer
// is stopped decides which messages come.
class AnsweringHost : public platform::ScriptedHost {
 public:
  AnsweringHost() { Install(); }
  platform::Answer MessageBox(const std::string& text, const std::string&,
                              platform::Buttons buttons, platform::Icon,
                              platform::Modality) override {
    texts.push_back(text);
    return buttons == platform::Buttons::Ok      ? platform::Answer::Ok
           : buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                 : platform::Answer::Cancel;
  }
  std::vector<std::string> texts;
};

// The second machine: the tool in a UTS namespace with a host name of its own, so that the
// first machine's locks are another machine's, judged by their age. Empty where no such
// namespace can be made.
std::string SecondMachinePrefix() {
  for (const std::string prefix : {"unshare -u", "unshare -r -u"}) {
    const auto r = RunProgram(prefix, "sh -c 'hostname zep-b-test'");
    if (r.exitCode == 0)
      return prefix + " sh -c 'hostname zep-b-test && exec \"$0\" \"$@\"' " ZEP_TOOL;
  }
  return std::string();
}

// Sets the modification time of every lock file in dir ten minutes into the past, as a writer
// that has not touched its locks for that long leaves them.
void AgeLocks(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".~LK") continue;
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 600;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, entry.path().c_str(), times, 0);
  }
}

int CountLines(const std::string& text, const std::string& start) {
  int n = 0;
  for (const std::string& line : testing_support::OutputLines(text))
    if (line.rfind(start, 0) == 0) ++n;
  return n;
}

class StalledWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    second_ = SecondMachinePrefix();
    if (second_.empty()) ZEP_SKIP_OR_FAIL_UNDER_CI() << "unshare -u ist hier nicht erlaubt";
  }

  std::string Tool(const std::string& args) { return std::string(ZEP_TOOL) + " " + args; }

  // A department of three employees with plans for 2026 and 2027, made by the tool.
  void MakeDepartment(const ScratchDir& dir) {
    const std::string csv =
        dir.Write("start.csv",
                  "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n1;Meier;Anna;30;\n"
                  "2;Adam;Bert;30;\n3;Zorn;Carla;30;\n");
    ASSERT_EQ(
        RunProgram(ZEP_TOOL, "department import " + dir.File("VERKAUF.ABT") + " " + csv).exitCode,
        0);
    for (const char* year : {"2026", "2027"})
      ASSERT_EQ(RunProgram(ZEP_TOOL, "plan new " + dir.File("VERKAUF.ABT") + " " + year).exitCode,
                0);
  }

  std::string second_;
};

TEST_F(StalledWriterTest, AWriterStoppedAtAnyPointOfItsChangeLosesNothingOfTheOther) {
  int stops = 0;
  for (int stopAt = 1;; ++stopAt) {
    SCOPED_TRACE("angehalten vor dem Schreibschritt " + std::to_string(stopAt));
    ScratchDir dir;
    MakeDepartment(dir);
    ASSERT_FALSE(HasFailure());
    plan_fixture::PlanWorld world;
    AnsweringHost host;

    // Machine A imports two employees; at the chosen step, right after its own checks passed,
    // it stands still while machine B marks leave in the plan of 2027.
    int steps = 0;
    int bExit = -1;
    std::string bErr;
    const platform::TWriteFence stop([&](const std::string&, platform::FenceStep,
                                         const std::string*) {
      if (++steps != stopAt) return true;
      AgeLocks(dir.File(""));
      const auto b = RunProgram(
          second_, "plan mark " + dir.File("VERKAUF.027") + " urlaub 1 1 2027-03-02 2027-03-02");
      bExit = b.exitCode;
      bErr = b.err;
      return true;
    });
    TDepartment* department = OpenDepartment(dir.File("VERKAUF.ABT"));
    ASSERT_NE(department, nullptr);
    const size_t first = department->Employees.size();
    department->Employees.push_back(plan_fixture::Employee(4, "Neu"));
    department->Employees.push_back(plan_fixture::Employee(5, "Neuer"));
    department->Modified = true;
    const bool reported = AppendEmployeesAndWriteDepartment(*department, first);
    OpenPlans().clear();
    ForgetLoadedDepartments();
    if (bExit < 0) {
      // The change had fewer steps than this: every point has been tried.
      EXPECT_TRUE(reported);
      break;
    }
    ++stops;
    EXPECT_EQ(bExit, 0) << bErr;

    // What the files say now, as a third look from outside sees them.
    const auto shown = RunProgram(ZEP_TOOL, "department show " + dir.File("VERKAUF.ABT"));
    const int employees = CountLines(shown.out, "E\t");
    for (const char* plan : {"VERKAUF.026", "VERKAUF.027"}) {
      const auto evaluated = RunProgram(ZEP_TOOL, "plan evaluate " + dir.File(plan) + " --csv");
      EXPECT_EQ(evaluated.exitCode, 0) << plan << evaluated.err;
      EXPECT_EQ(static_cast<int>(testing_support::OutputLines(evaluated.out).size()) - 1, employees)
          << plan << ": Plan und Abteilung passen nicht zusammen";
      if (std::string(plan) == "VERKAUF.027") {
        // B's leave for employee 1 is there: taken 1,0.
        EXPECT_NE(evaluated.out.find("\n1;Meier;Anna;30;1,0;"), std::string::npos)
            << "die Speicherung von B ging verloren:\n"
            << evaluated.out;
      }
    }
    // A success is reported only for a change that is in the files.
    EXPECT_EQ(employees, reported ? 5 : 3);
    for (const auto& entry : std::filesystem::directory_iterator(dir.File(""))) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".~JN") || name.ends_with(".~JB")) << "übrig: " << name;
    }
    if (HasFailure()) break;
  }
  // Backups of four files, their journal, two plans and the department: far more than a dozen
  // points to be stopped at.
  EXPECT_GT(stops, 12);
}

}  // namespace
}  // namespace zep
