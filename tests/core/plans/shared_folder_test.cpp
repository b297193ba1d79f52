// Two planners on one shared folder: a plan another running planner holds open opens read-only
// and is not saved, a lock left by a process that has ended is ignored, and a file written by
// someone else since it was read is overwritten only when the user says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/plans/plan.h"
#include "core/plans/plan_files.h"
#include "plan_fixture.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

class SharedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    department_ =
        plan_fixture::WriteDepartment(dir_, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier")});
    plan_ = plan_fixture::MakePlanFile(department_, 2023);
    ASSERT_FALSE(plan_.empty());
    OpenPlans().clear();
  }
  void HoldBy(const std::string& host, long pid) {
    dir_.Write("VERKAUF.023.~LK", "anna\n" + host + "\n" + std::to_string(pid) + "\n");
  }

  plan_fixture::PlanWorld world_;
  TestHost host_;
  ScratchDir dir_;
  std::string department_;
  std::string plan_;
};

TEST_F(SharedFolderTest, APlanHeldByAnotherRunningPlannerOpensReadOnlyAndIsNotSaved) {
  const struct Case {
    const char* what;
    std::string host;
    long pid;
  } holders[] = {
      {"a planner on another machine", "buero-pc", 4242},
      {"a planner on this machine", platform::HostName(), static_cast<long>(::getppid())},
  };
  int day = 5;
  for (const Case& c : holders) {
    SCOPED_TRACE(c.what);
    HoldBy(c.host, c.pid);
    const std::string before = dir_.Read("VERKAUF.023");
    TPlan* plan = OpenPlan(plan_);
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->ReadOnly);
    EXPECT_EQ(plan->HeldBy.Describe(), "anna auf " + c.host);
    plan->Rows[0].Days[static_cast<size_t>(day++)] |= dkLeave;
    plan->Modified = true;
    EXPECT_FALSE(SavePlan(*plan));
    ASSERT_EQ(host_.MessageTexts(),
              std::vector<std::string>{"Datei " + dir_.File("VERKAUF.023") + " wird von anna auf " +
                                       c.host + " bearbeitet!"});
    host_.TakeMessages();
    EXPECT_EQ(dir_.Read("VERKAUF.023"), before);
    // The other planner lets go: now the plan is saved, and its lock is this planner's.
    std::remove(dir_.File("VERKAUF.023.~LK").c_str());
    EXPECT_TRUE(SavePlan(*plan));
    EXPECT_FALSE(plan->ReadOnly);
    EXPECT_NE(dir_.Read("VERKAUF.023"), before);
    EXPECT_NE(dir_.Read("VERKAUF.023.~LK").find(std::to_string(::getpid())), std::string::npos);
    ClosePlan(plan);
    EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));
  }
}

// Another machine took this planner for gone and removed its lock, or holds it now: the planner
// notices at its next touch, and a save asks first, takes the lock back, or is refused.
TEST_F(SharedFolderTest, ALockTakenAwayIsNoticedAndTheSaveAsksFirst) {
  const std::string question = "Die Sperre der Datei " + dir_.File("VERKAUF.023") +
                               " wurde von anderer Seite entfernt; dort kann die Datei "
                               "inzwischen geändert worden sein. Trotzdem speichern?";
  const struct Case {
    const char* what;
    const char* otherLock;  // what the other machine left, nullptr for nothing
    platform::Answer answer;
    bool saved;
  } cases[] = {
      {"removed, the user says no", nullptr, platform::Answer::No, false},
      {"removed, the user says yes", nullptr, platform::Answer::Yes, true},
      {"taken by another machine", "bert\nbuero-pc\n4242\n", platform::Answer::Yes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlan* plan = OpenPlan(plan_);
    ASSERT_NE(plan, nullptr);
    ASSERT_FALSE(plan->ReadOnly);
    EXPECT_FALSE(NoticeLostLock(*plan));
    std::remove(dir_.File("VERKAUF.023.~LK").c_str());
    if (c.otherLock) dir_.Write("VERKAUF.023.~LK", c.otherLock);
    EXPECT_TRUE(NoticeLostLock(*plan));
    EXPECT_TRUE(plan->LockLost);
    EXPECT_FALSE(NoticeLostLock(*plan)) << "told once";

    const std::string before = dir_.Read("VERKAUF.023");
    plan->Rows[0].Days[20] ^= dkLeave;
    plan->Modified = true;
    host_.QueueAnswer(c.answer);
    EXPECT_EQ(SavePlan(*plan), c.saved);
    std::vector<std::string> expected{question};
    if (c.otherLock)
      expected.push_back("Datei " + dir_.File("VERKAUF.023") +
                         " wird von bert auf buero-pc bearbeitet!");
    EXPECT_EQ(host_.MessageTexts(), expected);
    host_.TakeMessages();
    EXPECT_EQ(dir_.Read("VERKAUF.023") != before, c.saved);
    EXPECT_EQ(plan->LockLost, !c.saved);
    if (c.saved) {
      EXPECT_NE(dir_.Read("VERKAUF.023.~LK").find(std::to_string(::getpid())), std::string::npos);
    }
    plan->Modified = false;
    ClosePlan(plan);
    std::remove(dir_.File("VERKAUF.023.~LK").c_str());
  }
}

// A lock that another machine took between two touches, or together with this one where the
// file system does not create files exclusively, is found by the save itself.
TEST_F(SharedFolderTest, ASaveFindsALockTakenSinceTheLastTouch) {
  TPlan* plan = OpenPlan(plan_);
  ASSERT_NE(plan, nullptr);
  const std::string before = dir_.Read("VERKAUF.023");
  HoldBy("buero-pc", 4242);
  plan->Rows[0].Days[20] ^= dkLeave;
  plan->Modified = true;
  host_.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(SavePlan(*plan));
  ASSERT_EQ(host_.MessageTexts().size(), 1u);
  EXPECT_NE(host_.MessageTexts()[0].find("wurde von anderer Seite entfernt"), std::string::npos);
  host_.TakeMessages();
  EXPECT_TRUE(plan->LockLost);
  EXPECT_EQ(dir_.Read("VERKAUF.023"), before);
  plan->Modified = false;
  ClosePlan(plan);
  EXPECT_EQ(dir_.Read("VERKAUF.023.~LK"), "anna\nbuero-pc\n4242\n");
}

TEST_F(SharedFolderTest, ALockOfAProcessThatHasEndedOnThisMachineIsIgnored) {
  HoldBy(platform::HostName(), 999999999);
  TPlan* plan = OpenPlan(plan_);
  ASSERT_NE(plan, nullptr);
  EXPECT_FALSE(plan->ReadOnly);
  EXPECT_NE(dir_.Read("VERKAUF.023.~LK").find(std::to_string(::getpid())), std::string::npos);
  ClosePlan(plan);
  EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(SharedFolderTest, SavingAFileChangedOnDiskSinceItWasReadAsksFirst) {
  TPlan* plan = OpenPlan(plan_);
  ASSERT_NE(plan, nullptr);
  plan->Rows[0].Days[5] |= dkLeave;
  plan->Modified = true;
  // Another planner writes the file meanwhile.
  const std::string theirs = dir_.Read("VERKAUF.023") + "x";
  dir_.Write("VERKAUF.023", theirs);
  host_.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(SavePlan(*plan));
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host_.Messages()[0].text),
            "Datei " + dir_.File("VERKAUF.023") +
                " wurde seit dem Lesen von anderer Seite geändert. Trotzdem überschreiben?");
  EXPECT_EQ(host_.Messages()[0].buttons, platform::Buttons::YesNo);
  host_.TakeMessages();
  EXPECT_EQ(dir_.Read("VERKAUF.023"), theirs);
  host_.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(SavePlan(*plan));
  EXPECT_NE(dir_.Read("VERKAUF.023"), theirs);
  host_.TakeMessages();
  // Its own save does not count as someone else's change.
  plan->Rows[0].Days[6] |= dkLeave;
  plan->Modified = true;
  EXPECT_TRUE(SavePlan(*plan));
  EXPECT_TRUE(host_.Messages().empty());
  ClosePlan(plan);
}

TEST_F(SharedFolderTest, WritingADepartmentChangedOnDiskSinceItWasReadAsksFirst) {
  TDepartment* d = OpenDepartment(department_);
  ASSERT_NE(d, nullptr);
  const std::string theirs = dir_.Read("VERKAUF.ABT") + "x";
  dir_.Write("VERKAUF.ABT", theirs);
  d->Employees[0].Name = "Neumann";
  host_.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(WriteDepartmentFile(*d));
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host_.Messages()[0].text),
            "Datei " + dir_.File("VERKAUF.ABT") +
                " wurde seit dem Lesen von anderer Seite geändert. Trotzdem überschreiben?");
  host_.TakeMessages();
  EXPECT_EQ(dir_.Read("VERKAUF.ABT"), theirs);
  host_.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(WriteDepartmentFile(*d));
  EXPECT_NE(dir_.Read("VERKAUF.ABT"), theirs);
  host_.TakeMessages();
  EXPECT_TRUE(WriteDepartmentFile(*d));  // its own write is no change by someone else
  EXPECT_TRUE(host_.Messages().empty());
}

// The department dialog holds the department and its plans while it is open: another
// planner's dialog or import is refused, naming the holder.
TEST_F(SharedFolderTest, TheDepartmentDialogsRunHoldsItsFiles) {
  TDepartment* d = OpenDepartment(department_);
  ASSERT_NE(d, nullptr);
  {
    std::optional<PlanFileList> list = FindPlanFiles(*d, WithBackups::Yes);
    ASSERT_TRUE(list);
    for (const char* lock : {"VERKAUF.ABT.~LK", "VERKAUF.023.~LK"}) {
      EXPECT_NE(dir_.Read(lock).find(std::to_string(::getpid())), std::string::npos) << lock;
    }
    list->DeleteBackups();
    EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.ABT.~LK")));
  }
  dir_.Write("VERKAUF.ABT.~LK", "anna\nbuero-pc\n4242\n");
  EXPECT_FALSE(FindPlanFiles(*d, WithBackups::Yes));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Datei " + dir_.File("VERKAUF.ABT") +
                                     " wird von anna auf buero-pc bearbeitet!"});
  host_.TakeMessages();
  EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.~JN")));
  EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));
}

}  // namespace
}  // namespace zep
