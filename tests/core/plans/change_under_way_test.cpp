// A change of a department's files that another process, maybe on another machine, is still
// making: it is not undone, readers wait and then refuse or open read-only, and only once its
// locks are stale is it recovered. Also stale and empty locks, refused changes and the
// temporary files of killed saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "core/common/common_state.h"
#include "core/common/journal.h"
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

// Sets a file's modification time that many seconds into the past.
void Age(const std::string& path, int seconds) {
  struct timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class ChangeUnderWayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Short lock intervals, so that a reader gives up waiting after a fraction of a second.
    ::setenv("ZEP_LOCK_INTERVAL_MS", "200", 1);
    department_ = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(1, "Meier"), plan_fixture::Employee(2, "Adam")});
    plan_ = plan_fixture::MakePlanFile(department_, 2023);
    ASSERT_FALSE(plan_.empty());
    OpenPlans().clear();
    ForgetLoadedDepartments();
    old_ = dir_.Read("VERKAUF.023");
  }
  void TearDown() override {
    SetChangeUnderWayAnswer(ChangeUnderWayAnswer::OpenReadOnly);
    ::unsetenv("ZEP_LOCK_INTERVAL_MS");
  }

  // What a machine "buero-pc" leaves in the middle of a change of the plan: its journal, the
  // backup of the old plan, the plan half changed and its lock.
  void ChangeUnderWayOnAnotherMachine(const std::string& lockText) {
    dir_.Write("VERKAUF.023.~JB", old_);
    dir_.Write("VERKAUF.~JN",
               "ZEP-Journal 2\nR\nbuero-pc 4242\nanna\nVERKAUF.023\tVERKAUF.023.~JB\n");
    dir_.Write("VERKAUF.023", old_ + "halb");
    dir_.Write("VERKAUF.023.~LK", lockText);
  }

  plan_fixture::PlanWorld world_;
  TestHost host_;
  ScratchDir dir_;
  std::string department_;
  std::string plan_;
  std::string old_;
};

TEST_F(ChangeUnderWayTest, AChangeWhoseHolderIsLiveIsNeitherUndoneNorShown) {
  ChangeUnderWayOnAnotherMachine("anna\nbuero-pc\n4242\n");
  // The tool refuses, naming the holder, after a short wait.
  SetChangeUnderWayAnswer(ChangeUnderWayAnswer::Refuse);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenPlan(plan_), nullptr);
  EXPECT_EQ(OpenDepartment(department_), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  const std::string message =
      "Abteilung " + dir_.File("VERKAUF") + " wird gerade von anna auf buero-pc geändert.";
  EXPECT_EQ(host_.MessageTexts(), (std::vector<std::string>{message, message}));
  host_.TakeMessages();
  EXPECT_EQ(dir_.Read("VERKAUF.023"), old_ + "halb");
  EXPECT_TRUE(platform::FileExists(dir_.File("VERKAUF.~JN")));

  // The planner shows it read-only, as a held file.
  SetChangeUnderWayAnswer(ChangeUnderWayAnswer::OpenReadOnly);
  dir_.Write("VERKAUF.023", old_);  // a readable state for the loader
  TPlan* plan = OpenPlan(plan_);
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->ReadOnly);
  EXPECT_TRUE(plan->HeldByChange);
  EXPECT_EQ(plan->HeldBy.Describe(), "anna auf buero-pc");
  ClosePlan(plan);
  EXPECT_TRUE(platform::FileExists(dir_.File("VERKAUF.~JN")));
  EXPECT_EQ(dir_.Read("VERKAUF.023.~LK"), "anna\nbuero-pc\n4242\n");
}

// Once the holder is gone (its machine stopped touching the lock, or the lock names nobody
// and is old), the next open undoes the change.
TEST_F(ChangeUnderWayTest, AChangeWhoseLocksAreStaleIsUndone) {
  const struct Case {
    const char* what;
    std::string lock;
    int age;
  } cases[] = {
      {"untouched for ten minutes", "anna\nbuero-pc\n4242\n", 600},
      {"empty and two minutes old", "", 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChangeUnderWayOnAnotherMachine(c.lock);
    Age(dir_.File("VERKAUF.023.~LK"), c.age);
    SetChangeUnderWayAnswer(ChangeUnderWayAnswer::Refuse);
    TPlan* plan = OpenPlan(plan_);
    ASSERT_NE(plan, nullptr);
    EXPECT_FALSE(plan->ReadOnly);
    EXPECT_EQ(host_.MessageTexts(),
              std::vector<std::string>{"Eine unterbrochene Änderung an den Dateien von " +
                                       dir_.File("VERKAUF") + " wurde rückgängig gemacht."});
    host_.TakeMessages();
    ClosePlan(plan);
    EXPECT_EQ(dir_.Read("VERKAUF.023"), old_);
    for (const char* gone : {"VERKAUF.~JN", "VERKAUF.023.~JB", "VERKAUF.023.~LK"})
      EXPECT_FALSE(platform::FileExists(dir_.File(gone))) << gone;
  }
}

TEST_F(ChangeUnderWayTest, LocksOfOtherMachinesAreLiveWhileTouchedAndEmptyOnesForAMinute) {
  const struct Case {
    const char* what;
    std::string lock;
    int age;
    bool live;
  } cases[] = {
      {"another machine, just touched", "anna\nbuero-pc\n4242\n", 0, true},
      {"another machine, untouched for ten minutes", "anna\nbuero-pc\n4242\n", 600, false},
      {"empty, being written", "", 0, true},
      {"empty, two minutes old", "", 120, false},
      {"this machine, process ended", "anna\n" + platform::HostName() + "\n999999999\n", 0, false},
      {"this machine, process running, untouched",
       "anna\n" + platform::HostName() + "\n" + std::to_string(::getppid()) + "\n", 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("VERKAUF.023.~LK", c.lock);
    Age(dir_.File("VERKAUF.023.~LK"), c.age);
    const platform::LockInfo info = platform::InspectLock(plan_);
    EXPECT_EQ(info.State, c.live ? platform::LockState::Live : platform::LockState::Stale);
    TPlan* plan = OpenPlan(plan_);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->ReadOnly, c.live);
    ClosePlan(plan);
    // A stale lock judged by its age is removed with a note; a live one stays as it was.
    if (c.live) {
      EXPECT_TRUE(host_.Messages().empty());
      EXPECT_EQ(dir_.Read("VERKAUF.023.~LK"), c.lock);
    } else {
      EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));
      const bool noted = c.lock.find(platform::HostName()) == std::string::npos;
      ASSERT_EQ(host_.Messages().size(), noted ? 1u : 0u);
      if (noted) {
        EXPECT_NE(platform::AnsiToUtf8(host_.Messages()[0].text)
                      .find("Die Sperre der Datei " + dir_.File("VERKAUF.023") + " durch "),
                  std::string::npos);
        EXPECT_NE(platform::AnsiToUtf8(host_.Messages()[0].text)
                      .find(") war verwaist und wurde entfernt."),
                  std::string::npos);
      }
    }
    host_.TakeMessages();
    std::remove(dir_.File("VERKAUF.023.~LK").c_str());
  }
}

// An import that meets a write-protected plan is refused before it writes anything: no
// journal, no backup, and the next open says nothing.
TEST_F(ChangeUnderWayTest, ARefusedChangeLeavesNothingBehind) {
  const std::string plan24 = plan_fixture::MakePlanFile(department_, 2024);
  ASSERT_EQ(::chmod(plan24.c_str(), 0444), 0);
  const std::string before24 = dir_.Read("VERKAUF.024");
  const std::string beforeDepartment = dir_.Read("VERKAUF.ABT");
  TDepartment* d = OpenDepartment(department_);
  ASSERT_NE(d, nullptr);
  d->Employees.push_back(plan_fixture::Employee(3, "Neu"));
  host_.QueueAnswer(platform::Answer::Cancel);
  EXPECT_FALSE(AppendEmployeesAndWriteDepartment(*d, 2));
  host_.TakeMessages();
  EXPECT_EQ(dir_.Read("VERKAUF.023"), old_);
  EXPECT_EQ(dir_.Read("VERKAUF.024"), before24);
  EXPECT_EQ(dir_.Read("VERKAUF.ABT"), beforeDepartment);
  for (const char* gone : {"VERKAUF.~JN", "VERKAUF.023.~JB", "VERKAUF.024.~JB", "VERKAUF.ABT.~JB"})
    EXPECT_FALSE(platform::FileExists(dir_.File(gone))) << gone;
  OpenPlans().clear();
  ForgetLoadedDepartments();
  TPlan* plan = OpenPlan(plan24);
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->ReadOnly);
  EXPECT_TRUE(plan->WriteProtected);
  ClosePlan(plan);
  EXPECT_TRUE(host_.Messages().empty());
  ::chmod(plan24.c_str(), 0644);
}

// A save that was killed leaves its temporary file; the next open of its file removes it when
// its writer is gone, and leaves one alone that may still be written.
TEST_F(ChangeUnderWayTest, TheTemporaryFileOfAKilledSaveGoesAtTheNextOpen) {
  const std::string host = platform::HostName();
  const struct Case {
    std::string name;
    int age;
    bool removed;
  } cases[] = {
      {".VERKAUF.023." + host + ".999999999.abcdef", 0, true},
      {".VERKAUF.023." + host + "." + std::to_string(::getppid()) + ".abcdef", 0, false},
      {".VERKAUF.023.buero-pc.4242.abcdef", 3600, true},
      {".VERKAUF.023.buero-pc.4243.abcdef", 0, false},
  };
  for (const Case& c : cases) {
    dir_.Write(c.name, "halb");
    Age(dir_.File(c.name), c.age);
  }
  TPlan* plan = OpenPlan(plan_);
  ASSERT_NE(plan, nullptr);
  ClosePlan(plan);
  for (const Case& c : cases)
    EXPECT_EQ(platform::FileExists(dir_.File(c.name)), !c.removed) << c.name;
}

// Two engine contexts of one process (two workers of the server) on one department: the change
// one of them has under way names this very process in its journal and locks, and the other
// must not take it for the leftover of a process that has ended here.
TEST_F(ChangeUnderWayTest, AChangeOfAnotherContextOfThisProcessIsUnderWay) {
  TJournal journal(JournalName(plan_));
  ASSERT_TRUE(journal.Begin({plan_, department_}));
  dir_.Write("VERKAUF.023", old_ + "halb");
  {
    TCommonState other;
    const TCommonSlot::TBinding bound(other);
    platform::LockHolder holder;
    EXPECT_EQ(RecoverInterruptedChange(plan_, &holder), Recovery::UnderWay);
    EXPECT_EQ(holder.Pid, static_cast<long>(::getpid()));
    EXPECT_EQ(dir_.Read("VERKAUF.023"), old_ + "halb");
    EXPECT_TRUE(platform::FileExists(dir_.File("VERKAUF.~JN")));
  }
  // The context that began it ends it as usual.
  EXPECT_TRUE(journal.Commit());
  EXPECT_EQ(dir_.Read("VERKAUF.023"), old_ + "halb");
  EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.~JN")));
}

// A process stopped for longer than its locks stay fresh may find that another one took it for
// gone and undid its change: it does not report the change as done.
TEST_F(ChangeUnderWayTest, ACommitAfterAnotherProcessUndidTheChangeFails) {
  TJournal journal(JournalName(plan_));
  ASSERT_TRUE(journal.Begin({plan_, department_}));
  std::remove(dir_.File("VERKAUF.~JN").c_str());
  EXPECT_FALSE(journal.Commit());
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Die Änderung an den Dateien von " + dir_.File("VERKAUF") +
                                     " wurde von anderer Seite abgebrochen und zurückgenommen."});
  host_.TakeMessages();
}

}  // namespace
}  // namespace zep
