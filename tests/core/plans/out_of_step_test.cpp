// Plans that do not match their department: a plan whose header cannot be read refuses every
// change of the department's employees, and a plan with more or fewer rows than the department
// has employees is shown read-only and never saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/journal.h"
#include "core/plans/plan.h"
#include "core/plans/plan_files.h"
#include "plan_fixture.h"
#include "platform/files.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

class OutOfStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    departmentFile_ = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(1, "Meier", 30), plan_fixture::Employee(2, "Adam", 25)});
    department_ = OpenDepartment(departmentFile_);
    ASSERT_NE(department_, nullptr);
    plan_ = plan_fixture::MakePlanFile(departmentFile_, 2027);
    ASSERT_FALSE(plan_.empty());
  }
  void TearDown() override { SetChangeUnderWayAnswer(ChangeUnderWayAnswer::OpenReadOnly); }

  // Gives the department a third employee on disk and in memory, as another machine's import
  // that did not reach the plan would leave it.
  void DepartmentAhead() {
    department_->Employees.push_back(plan_fixture::Employee(3, "Neu"));
    department_->Modified = true;
    ASSERT_TRUE(WriteDepartmentFile(*department_));
  }

  std::string Counts() const {
    return "Der Plan " + plan_ + " hat 2 Zeilen, die Abteilung " + departmentFile_ +
           " aber 3 Mitarbeiter: Plan und Abteilung passen nicht zusammen.";
  }

  plan_fixture::PlanWorld world_;
  ScratchDir dir_;
  TestHost host_;
  std::string departmentFile_;
  std::string plan_;
  TDepartment* department_ = nullptr;
};

TEST_F(OutOfStepTest, APlanWhoseHeaderCannotBeReadRefusesTheChangeAndNamesTheFile) {
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"leer", ""},
      {"zehn Bytes", "ZEP-Planer "},
      {"zufällig", std::string(600, '\x9c')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string damaged = dir_.Write("VERKAUF.026", c.bytes);
    const std::string departmentBefore = dir_.Read("VERKAUF.ABT");
    const std::string planBefore = dir_.Read("VERKAUF.027");
    department_->Employees.push_back(plan_fixture::Employee(3, "Neu"));
    EXPECT_FALSE(AppendEmployeesAndWriteDepartment(*department_, 2));
    department_->Employees.pop_back();
    EXPECT_EQ(host_.MessageTexts(),
              std::vector<std::string>{"Die Datei " + damaged +
                                       " ist kein lesbarer Plan. Die Abteilung wird nicht "
                                       "geändert, damit der Plan nicht aus dem Tritt gerät, "
                                       "wenn die Datei wiederhergestellt wird."});
    host_.TakeMessages();
    EXPECT_TRUE(dir_.Read("VERKAUF.ABT") == departmentBefore);
    EXPECT_TRUE(dir_.Read("VERKAUF.027") == planBefore);
    EXPECT_TRUE(dir_.Read("VERKAUF.026") == c.bytes);
  }
}

// The planner opens such a plan read-only and says why; the tool says so when it would save.
// Neither writes it, nor does an import append rows after the wrong ones.
TEST_F(OutOfStepTest, APlanWithOtherRowsThanEmployeesIsNeverSaved) {
  DepartmentAhead();
  const std::string before = dir_.Read("VERKAUF.027");
  for (const ChangeUnderWayAnswer answer :
       {ChangeUnderWayAnswer::OpenReadOnly, ChangeUnderWayAnswer::Refuse}) {
    const bool planner = answer == ChangeUnderWayAnswer::OpenReadOnly;
    SCOPED_TRACE(planner ? "Planer" : "Werkzeug");
    SetChangeUnderWayAnswer(answer);
    TPlan* plan = OpenPlan(plan_);
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->RowsOutOfStep);
    EXPECT_TRUE(plan->ReadOnly);
    EXPECT_FALSE(RowsInStep(*plan));
    if (planner) {
      EXPECT_EQ(host_.MessageTexts(),
                std::vector<std::string>{Counts() + " Der Plan wird schreibgeschützt geöffnet."});
    } else {
      EXPECT_TRUE(host_.Messages().empty());
    }
    host_.TakeMessages();
    plan->Rows[0].Days[40] |= dkLeave;
    plan->Modified = true;
    EXPECT_FALSE(SavePlan(*plan));
    EXPECT_EQ(host_.MessageTexts(),
              std::vector<std::string>{Counts() + " Der Plan wird nicht gespeichert."});
    host_.TakeMessages();
    ClosePlan(plan);
    EXPECT_TRUE(dir_.Read("VERKAUF.027") == before);
  }

  // An import of a fourth employee would give the plan's third row to employee 4.
  department_->Employees.push_back(plan_fixture::Employee(4, "Vierter"));
  EXPECT_FALSE(AppendEmployeesAndWriteDepartment(*department_, 3));
  const std::vector<std::string> messages = host_.MessageTexts();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "Der Plan " + plan_ + " hat 2 Zeilen, die Abteilung " + departmentFile_ +
                             " aber 3 Mitarbeiter: Plan und Abteilung passen nicht zusammen.");
  host_.TakeMessages();
  EXPECT_TRUE(dir_.Read("VERKAUF.027") == before);
}

}  // namespace
}  // namespace zep
