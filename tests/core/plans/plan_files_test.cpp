// Finding a department's plan files, their backups, and changing all of them together or not at
// all.
#include "core/plans/plan_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/files.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

// Sets up one department of two employees and four plan files that belong to it, one per year. The
// tests change the department in memory and the files through the plan file functions, then read
// the files again to see whether both still agree.
class PlanFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    departmentFile_ = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(1, "Meier", 30), plan_fixture::Employee(2, "Adam", 25)});
    department_ = OpenDepartment(departmentFile_);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use department_
    // without checking it.
    ASSERT_NE(department_, nullptr);
    // One plan file of each version, and one in small letters.
    for (auto [name, version, year] : {std::tuple{"VERKAUF.022", PlanVersion::V0, 2022},
                                       std::tuple{"VERKAUF.023", PlanVersion::V1, 2023},
                                       std::tuple{"VERKAUF.024", PlanVersion::V2, 2024},
                                       std::tuple{"verkauf.025", PlanVersion::V2, 2025}}) {
      std::vector<TPlanRow> rows;
      for (const TEmployee& e : department_->Employees) rows.push_back(plan_fixture::Row(year, e));
      // Marks 9 February (day 40) as leave in Meier's row only. The mark moves with the row, so
      // later checks can tell whose row is where.
      rows[0].Days[40] |= dkLeave;
      dir_.Write(name, plan_fixture::PlanBytes(version, "VERKAUF.ABT", year, rows));
    }
  }
  std::vector<std::string> Names(const PlanFileList& list) {
    std::vector<std::string> names;
    for (const std::string& p : list.PlanFiles()) names.push_back(platform::FileNamePart(p));
    return names;
  }
  // Gives -1 when the plan does not open, so that a failed open differs from a plan without rows.
  // The plan is closed again at once, so no hold on it is left behind.
  int RowsOf(const std::string& name) {
    TPlan* plan = OpenPlan(dir_.File(name));
    if (!plan) return -1;
    const int count = plan->Rows.Count();
    ClosePlan(plan);
    return count;
  }

  plan_fixture::PlanWorld world_;
  ScratchDir dir_;
  TestHost host_;
  std::string departmentFile_;
  TDepartment* department_ = nullptr;
};

TEST_F(PlanFilesTest, FindsPlanFilesOfEveryVersionAndNothingElse) {
  // None of these may be listed: an extension that is no number, one of two digits, another
  // department's name, and a longer name that begins with this one's.
  dir_.Write("VERKAUF.TXT", kPlanHeader);
  dir_.Write("VERKAUF.12", kPlanHeader);
  dir_.Write("EINKAUF.024", kPlanHeader);
  dir_.Write("VERKAUFX.024", kPlanHeader);
  // The name fits, but a directory is no plan file.
  std::filesystem::create_directory(dir_.File("VERKAUF.998"));
  std::optional<PlanFileList> list = FindPlanFiles(*department_, WithBackups::No);
  ASSERT_TRUE(list);
  EXPECT_EQ(Names(*list),
            (std::vector<std::string>{"VERKAUF.022", "VERKAUF.023", "VERKAUF.024", "verkauf.025"}));
  for (const auto& e : list->Entries()) EXPECT_TRUE(e.Backup.empty());
}

TEST_F(PlanFilesTest, BackupsPutThePlanFilesBackAndNeverStayBehind) {
  const std::string before022 = dir_.Read("VERKAUF.022");
  const std::string before024 = dir_.Read("VERKAUF.024");
  std::vector<std::string> backups;
  {
    // The list looks after its backups: RestoreFromBackups uses them up, and otherwise they are
    // deleted when the list goes out of scope.
    std::optional<PlanFileList> list = FindPlanFiles(*department_, WithBackups::Yes);
    ASSERT_TRUE(list);
    for (const auto& e : list->Entries()) {
      ASSERT_FALSE(e.Backup.empty());
      std::string copy;
      ASSERT_EQ(platform::ReadWholeFile(e.Backup, copy), 0);
      std::string original;
      ASSERT_EQ(platform::ReadWholeFile(e.Plan, original), 0);
      EXPECT_EQ(copy, original);
      backups.push_back(e.Backup);
    }
    department_->Employees.push_back(plan_fixture::Employee(3, "Neu"));
    // 2 is the index of the first new employee; the two before it already have rows.
    ASSERT_TRUE(AppendEmployeesToPlanFiles(*list, *department_, 2));
    EXPECT_EQ(RowsOf("VERKAUF.022"), 3);
    ASSERT_TRUE(list->RestoreFromBackups());
    EXPECT_TRUE(dir_.Read("VERKAUF.022") == before022);
    EXPECT_TRUE(dir_.Read("VERKAUF.024") == before024);
    for (const std::string& b : backups) EXPECT_FALSE(platform::FileExists(b));
  }
  {
    // This time nothing is restored. The backup names are copied out because the list is gone by
    // the time the files are looked for.
    std::optional<PlanFileList> list = FindPlanFiles(*department_, WithBackups::Yes);
    ASSERT_TRUE(list);
    backups.clear();
    for (const auto& e : list->Entries()) backups.push_back(e.Backup);
  }
  for (const std::string& b : backups) EXPECT_FALSE(platform::FileExists(b)) << b;
}

TEST_F(PlanFilesTest, RowsAreAppendedRemovedReorderedAndRefreshedInEveryPlan) {
  std::optional<PlanFileList> list = FindPlanFiles(*department_, WithBackups::No);
  ASSERT_TRUE(list);
  department_->Employees.push_back(plan_fixture::Employee(3, "Neu", 12));
  ASSERT_TRUE(AppendEmployeesToPlanFiles(*list, *department_, 2));
  for (const char* name : {"VERKAUF.022", "VERKAUF.023", "VERKAUF.024", "verkauf.025"}) {
    SCOPED_TRACE(name);
    // Older versions are written back in the current one.
    EXPECT_EQ(dir_.Read(name).substr(0, 12), kPlanHeader);
    TPlan* plan = OpenPlan(dir_.File(name));
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->Rows.Count(), 3);
    EXPECT_EQ(plan->Rows[2], plan_fixture::Row(plan->Year, department_->Employees[2]));
    ClosePlan(plan);
  }

  // The department follows each change, as the department dialog's does.
  ASSERT_TRUE(RemovePlanRows(*list, 0));
  department_->Employees.erase(department_->Employees.begin());
  // The rows are now Adam, Neu. The order {1, 0} turns them into Neu, Adam, which the entitlements
  // 12 and 25 confirm below.
  ASSERT_TRUE(ReorderPlanRows(*list, {1, 0}));
  std::swap(department_->Employees[0], department_->Employees[1]);
  TPlan* plan = OpenPlan(dir_.File("VERKAUF.023"));
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(plan->Rows.Count(), 2);
  EXPECT_EQ(plan->Rows[0].Entitlement, 12);
  EXPECT_EQ(plan->Rows[1].Entitlement, 25);
  EXPECT_EQ(plan->Rows[1].Days[40] & dkLeave, 0);  // Meier's leave went with his row
  ClosePlan(plan);

  // Employee edit: new leave days and weekdays reach every row.
  department_->Employees = {plan_fixture::Employee(3, "Neu", 20),
                            plan_fixture::Employee(2, "Adam", 25)};
  // With 0x40 Saturday is not among the days off, so 6 January 2024 must come out as a workday.
  department_->Employees[0].DaysOff = 0x40;
  ASSERT_TRUE(RefreshPlanRows(*list, *department_));
  plan = OpenPlan(dir_.File("VERKAUF.024"));
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->Rows[0].Entitlement, 20);
  EXPECT_EQ(plan->Rows[0].Days[6] & dkWorkday, dkWorkday);  // Saturday, 6 January 2024
  // Neu has taken no leave and carries none over, so all 20 days remain.
  EXPECT_DOUBLE_EQ(plan->Rows[0].LeaveRemaining, 20);
  ClosePlan(plan);

  // A plan out of step with the order is refused, and nothing changes.
  const std::string before = dir_.Read("VERKAUF.022");
  // Three positions for plans of two rows. The first file is already refused and the run ends
  // there, hence one message for four files.
  EXPECT_FALSE(ReorderPlanRows(*list, {2, 1, 0}));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Datei " + dir_.File("VERKAUF.022") + " ungültig!"});
  host_.TakeMessages();
  EXPECT_TRUE(dir_.Read("VERKAUF.022") == before);
}

TEST_F(PlanFilesTest, FailureHalfWayPutsTheChangedFilesBack) {
  const std::string before022 = dir_.Read("VERKAUF.022");
  // The second file is damaged behind its header.
  std::string damaged = dir_.Read("VERKAUF.023");
  // An entry takes 770 bytes in a V1 file, against 786 in the current version, so this offset is
  // the start of the first of two rows. The header stays whole, and FindPlanFiles still lists the
  // file.
  damaged[damaged.size() - 2 * 770] = 0x01;  // the first row's type
  dir_.Write("VERKAUF.023", damaged);
  // A window holds the first plan; it must not keep a row its file lost.
  TPlan* held = OpenPlan(dir_.File("VERKAUF.022"));
  ASSERT_NE(held, nullptr);

  std::optional<PlanFileList> list = FindPlanFiles(*department_, WithBackups::No);
  ASSERT_TRUE(list);
  department_->Employees.push_back(plan_fixture::Employee(3, "Neu"));
  // VERKAUF.022 is good and VERKAUF.023 is not. The first file must end up with its old bytes,
  // still in its old version, and the plan held open must have two rows and not count as changed.
  EXPECT_FALSE(AppendEmployeesToPlanFiles(*list, *department_, 2));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Datei " + dir_.File("VERKAUF.023") + " ungültig!"});
  host_.TakeMessages();
  EXPECT_TRUE(dir_.Read("VERKAUF.022") == before022);
  EXPECT_TRUE(dir_.Read("VERKAUF.023") == damaged);
  EXPECT_EQ(held->Rows.Count(), 2);
  EXPECT_FALSE(held->Modified);
  ClosePlan(held);
}

TEST_F(PlanFilesTest, WriteFailureHalfWayPutsTheChangedFilesBack) {
  // The first plan has no rows, so that only the later, larger files fail to be written.
  dir_.Write("VERKAUF.022", plan_fixture::PlanBytes(PlanVersion::V0, "VERKAUF.ABT", 2022, {}));
  const std::string before022 = dir_.Read("VERKAUF.022");
  const std::string before023 = dir_.Read("VERKAUF.023");
  std::optional<PlanFileList> list = FindPlanFiles(*department_, WithBackups::No);
  ASSERT_TRUE(list);
  department_->Employees.push_back(plan_fixture::Employee(3, "Neu"));
  // The copy of the plan without rows stays below 1000 bytes, while VERKAUF.023 holds two rows of
  // 770 bytes, 1540 in all, and cannot be written.
  platform::SetAtomicWriteFailAfter(1000);
  host_.QueueAnswer(platform::Answer::Cancel);
  EXPECT_FALSE(AppendEmployeesToPlanFiles(*list, *department_, 2));
  platform::SetAtomicWriteFailAfter(-1);
  ASSERT_EQ(host_.Messages().size(), 1u);
  // The disk fills while the journal's backup copy of the larger plan is made, before any
  // plan has changed.
  EXPECT_EQ(host_.Messages()[0].text, dir_.File("VERKAUF.023.~JB"));
  EXPECT_EQ(host_.Messages()[0].caption, "Fehler beim Schreiben - Wiederholen?");
  host_.TakeMessages();
  EXPECT_TRUE(dir_.Read("VERKAUF.022") == before022);
  EXPECT_TRUE(dir_.Read("VERKAUF.023") == before023);
}

TEST_F(PlanFilesTest, ImportWritesPlansAndDepartmentTogether) {
  department_->Employees.push_back(plan_fixture::Employee(3, "Neu", 5));
  department_->Modified = true;
  // Plans and department go together: each plan gets a row for the employee at index 2, and the
  // department file gets the employee too.
  ASSERT_TRUE(AppendEmployeesAndWriteDepartment(*department_, 2));
  for (const char* name : {"VERKAUF.022", "VERKAUF.023", "VERKAUF.024", "verkauf.025"})
    EXPECT_EQ(RowsOf(name), 3) << name;
  // OpenDepartment hands out a department that is already loaded. Forgetting it first forces a
  // read of the file, so the three employees counted below come from disk.
  ForgetLoadedDepartments();
  OpenPlans().clear();
  TDepartment* reread = OpenDepartment(departmentFile_);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->Employees.size(), 3u);
  // A department without plan files just gets written.
  const std::string other = plan_fixture::WriteDepartment(dir_, "EINKAUF.ABT", {});
  TDepartment* einkauf = OpenDepartment(other);
  ASSERT_NE(einkauf, nullptr);
  einkauf->Employees.push_back(plan_fixture::Employee(1, "Erster"));
  // Index 0, since this department had no employees before.
  EXPECT_TRUE(AppendEmployeesAndWriteDepartment(*einkauf, 0));
}

}  // namespace
}  // namespace zep

namespace zep {
namespace {

TEST_F(PlanFilesTest, ImportPutsThePlansBackWhenTheDepartmentCannotBeWritten) {
  // One plan file of the two rows stays below the write limit; the department with long
  // names and many groups is larger, so only its file fails to be written.
  for (const char* name : {"VERKAUF.022", "VERKAUF.023", "verkauf.025"})
    std::filesystem::remove(dir_.File(name));
  dir_.Write("VERKAUF.024",
             plan_fixture::PlanBytes(PlanVersion::V2, "VERKAUF.ABT", 2024,
                                     {plan_fixture::Row(2024, department_->Employees[0]),
                                      plan_fixture::Row(2024, department_->Employees[1])}));
  const std::string plan = dir_.Read("VERKAUF.024");
  const std::string departmentBefore = dir_.Read("VERKAUF.ABT");
  for (TEmployee& e : department_->Employees) e.Name = e.FirstName = std::string(255, 'x');
  // 'a' to 'o' are 15 groups of 255 characters, 3825 bytes even without the long names, and so
  // above the limit of 3500. The plan with a third row needs 3 * 786 = 2358 bytes and a short
  // head, and still fits.
  for (char c = 'a'; c < 'p'; ++c) department_->Groups.emplace_back(std::string(255, c));
  department_->Employees.push_back(plan_fixture::Employee(3, "Neu"));
  department_->Modified = true;
  platform::SetAtomicWriteFailAfter(3500);
  host_.QueueAnswer(platform::Answer::Cancel);
  // The plan can be written and the department cannot, so the plan's new row must not remain in
  // its file.
  EXPECT_FALSE(AppendEmployeesAndWriteDepartment(*department_, 2));
  platform::SetAtomicWriteFailAfter(-1);
  ASSERT_EQ(host_.Messages().size(), 2u);
  EXPECT_EQ(host_.Messages()[0].text, dir_.File("VERKAUF.ABT"));
  EXPECT_EQ(host_.Messages()[0].caption, "Fehler beim Schreiben - Wiederholen?");
  EXPECT_EQ(host_.Messages()[1].text,
            "Datei " + dir_.File("VERKAUF.ABT") + " wurde nicht gespeichert.");
  host_.TakeMessages();
  EXPECT_TRUE(dir_.Read("VERKAUF.024") == plan);
  EXPECT_TRUE(dir_.Read("VERKAUF.ABT") == departmentBefore);
}

}  // namespace
}  // namespace zep

namespace zep {
namespace {

TEST_F(PlanFilesTest, SortingMovesEmployeesAndRowsTogetherOrNotAtAll) {
  const std::vector<size_t> order = {1, 0};  // Adam before Meier
  const std::string before = dir_.Read("VERKAUF.024");
  platform::SetAtomicWriteFailAfter(100);  // every plan file fails
  host_.QueueAnswer(platform::Answer::Cancel);
  // A failed sort must leave both sides in the old order. Rows belong to employees by position, so
  // sorting just one side would give Adam the leave of Meier.
  EXPECT_FALSE(ReorderEmployeesAndPlans(*department_, order));
  platform::SetAtomicWriteFailAfter(-1);
  host_.TakeMessages();
  EXPECT_EQ(department_->Employees[0].Name, "Meier");
  EXPECT_TRUE(dir_.Read("VERKAUF.024") == before);

  ASSERT_TRUE(ReorderEmployeesAndPlans(*department_, order));
  EXPECT_EQ(department_->Employees[0].Name, "Adam");
  for (const char* name : {"VERKAUF.022", "VERKAUF.023", "VERKAUF.024", "verkauf.025"}) {
    TPlan* plan = OpenPlan(dir_.File(name));
    ASSERT_NE(plan, nullptr) << name;
    // 25 days are Adam's and the mark on day 40 is Meier's, so the two checks show that both rows
    // have moved.
    EXPECT_EQ(plan->Rows[0].Entitlement, 25) << name;
    EXPECT_EQ(plan->Rows[1].Days[40] & dkLeave, dkLeave) << name;
    ClosePlan(plan);
  }
  // Reading the department again from disk shows that the sort was saved and not just done in
  // memory.
  ForgetLoadedDepartments();
  TDepartment* reread = OpenDepartment(departmentFile_);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->Employees[0].Name, "Adam");
  // Names one position twice and the other not at all, which would lose an employee. An order has
  // to be a permutation, and this one is refused.
  EXPECT_FALSE(ReorderEmployeesAndPlans(*reread, {0, 0}));
}

}  // namespace
}  // namespace zep
