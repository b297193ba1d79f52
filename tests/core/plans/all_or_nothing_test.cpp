// Changes of a department's files under kills and failing file operations: after the next open
// the department and every plan are in step, all old or all new, and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "core/plans/plan_files.h"
#include "plan_fixture.h"
#include "platform/files.h"

namespace zep {
namespace {

using Snapshot = std::map<std::string, std::string>;  // file name → bytes

// Answers every question with its safe choice and counts the messages, so that a run with
// an unknown number of failures needs no script.
class AnsweringHost : public platform::ScriptedHost {
 public:
  AnsweringHost() { Install(); }
  platform::Answer MessageBox(const std::string& text, const std::string& caption,
                              platform::Buttons buttons, platform::Icon icon,
                              platform::Modality) override {
    if (icon == platform::Icon::Information) ++information;
    if (icon == platform::Icon::Stop) ++errors;
    last = text;
    (void)caption;
    return buttons == platform::Buttons::Ok      ? platform::Answer::Ok
           : buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                 : platform::Answer::Cancel;
  }
  int information = 0;
  int errors = 0;
  std::string last;
};

// The folder of a department VERKAUF with three employees and three plans, on a file system
// in memory where there is one, since the kill test makes thousands of saves.
class DepartmentFolder {
 public:
  DepartmentFolder() {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/zepjournal-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern + "/";
    std::vector<TEmployee> employees = {plan_fixture::Employee(1, "Meier", 30),
                                        plan_fixture::Employee(2, "Adam", 25),
                                        plan_fixture::Employee(3, "Zander", 20)};
    TDepartment department(File("VERKAUF.ABT"));
    department.Employees = employees;
    platform::ByteWriter out;
    department.Write(out);
    Write("VERKAUF.ABT", out.Data());
    for (int year : {2022, 2023, 2024}) {
      std::vector<TPlanRow> rows;
      for (const TEmployee& e : employees) rows.push_back(plan_fixture::Row(year, e));
      rows[1].Days[40] |= dkLeave;
      Write(PlanName(year), plan_fixture::PlanBytes(PlanVersion::V2, "VERKAUF.ABT", year, rows));
    }
    old_ = Take();
  }
  ~DepartmentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

  static std::string PlanName(int year) {
    const std::string digits = std::to_string(year % 1000 + 1000).substr(1);
    return "VERKAUF." + digits;
  }
  static std::vector<std::string> Files() {
    return {"VERKAUF.ABT", PlanName(2022), PlanName(2023), PlanName(2024)};
  }
  std::string File(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_EQ(platform::AtomicWriteFile(File(name), bytes), platform::dos::kOk);
  }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      names.insert(e.path().filename().string());
    return names;
  }
  // The department's files as they are now.
  Snapshot Take() const {
    Snapshot s;
    for (const std::string& name : Files()) {
      std::string bytes;
      platform::ReadWholeFile(File(name), bytes);
      s[name] = bytes;
    }
    return s;
  }
  // Back to the old files, everything else removed, nothing loaded.
  void Reset() {
    OpenPlans().clear();
    ForgetLoadedDepartments();
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      if (!old_.count(e.path().filename().string())) std::filesystem::remove(e.path());
    }
    for (const auto& [name, bytes] : old_) Write(name, bytes);
  }
  const Snapshot& Old() const { return old_; }

 private:
  std::string path_;
  Snapshot old_;
};

// A change of the department's files, run on a freshly loaded department.
using Change = std::function<bool(DepartmentFolder&)>;

bool Import(DepartmentFolder& folder) {
  TDepartment* d = OpenDepartment(folder.File("VERKAUF.ABT"));
  if (!d) return false;
  d->Employees.push_back(plan_fixture::Employee(4, "Neu", 12));
  d->Employees.push_back(plan_fixture::Employee(5, "Noch", 14));
  d->Modified = true;
  return AppendEmployeesAndWriteDepartment(*d, 3);
}

bool Sort(DepartmentFolder& folder) {
  TDepartment* d = OpenDepartment(folder.File("VERKAUF.ABT"));
  if (!d) return false;
  return ReorderEmployeesAndPlans(
      *d, SortOrder(*d, SortKey::Name, SortDirection::Ascending, CaseSensitivity::Insensitive));
}

// The dialog's changes touch the plans alone; the department file follows at its OK.
bool AppendRow(DepartmentFolder& folder) {
  TDepartment* d = OpenDepartment(folder.File("VERKAUF.ABT"));
  if (!d) return false;
  std::optional<PlanFileList> list = FindPlanFiles(*d, WithBackups::No);
  if (!list) return false;
  d->Employees.push_back(plan_fixture::Employee(4, "Neu", 12));
  return AppendEmployeesToPlanFiles(*list, *d, 3);
}

bool RemoveRow(DepartmentFolder& folder) {
  TDepartment* d = OpenDepartment(folder.File("VERKAUF.ABT"));
  if (!d) return false;
  std::optional<PlanFileList> list = FindPlanFiles(*d, WithBackups::No);
  return list && RemovePlanRows(*list, 1);
}

bool ReorderRows(DepartmentFolder& folder) {
  TDepartment* d = OpenDepartment(folder.File("VERKAUF.ABT"));
  if (!d) return false;
  std::optional<PlanFileList> list = FindPlanFiles(*d, WithBackups::No);
  return list && ReorderPlanRows(*list, {2, 0, 1});
}

// The department dialog's run: its backups are made when it opens, "Neu" gives every plan a
// row at once, and OK writes the department file and lets the backups go.
bool DialogNewAndOk(DepartmentFolder& folder) {
  TDepartment* d = OpenDepartment(folder.File("VERKAUF.ABT"));
  if (!d) return false;
  std::optional<PlanFileList> list = FindPlanFiles(*d, WithBackups::Yes);
  if (!list) return false;
  d->Employees.push_back(plan_fixture::Employee(4, "Neu", 12));
  if (!AppendEmployeesToPlanFiles(*list, *d, 3)) {
    list->RestoreFromBackups();
    return false;
  }
  d->Modified = true;
  if (!WriteDepartmentFile(*d)) {
    list->RestoreFromBackups();
    return false;
  }
  RefreshPlanRows(*list, *d);
  list->DeleteBackups();
  return true;
}

struct ChangeCase {
  const char* name;
  Change change;
  bool writesDepartment;  // then department and plans must be in step
};

const ChangeCase kChanges[] = {
    {"import", Import, true},
    {"sort", Sort, true},
    {"dialog: new and OK", DialogNewAndOk, true},
    {"append row", AppendRow, false},
    {"remove row", RemoveRow, false},
    {"reorder rows", ReorderRows, false},
};

class AllOrNothingTest : public ::testing::Test {
 protected:
  // Runs the change to its end and keeps the files and folder entries it leaves.
  void RunToTheEnd(const ChangeCase& c) {
    folder_.Reset();
    ASSERT_TRUE(c.change(folder_)) << host_.last;
    newFiles_ = folder_.Take();
    allowed_ = folder_.Entries();
    for (const auto& entry : folder_.Old()) allowed_.insert(entry.first);
    ASSERT_NE(newFiles_, folder_.Old());
  }

  // Opens department and plans afresh (which recovers an interrupted change) and checks
  // that they are all old or all new, in step, with no file left over.
  void ExpectAllOldOrAllNew(const ChangeCase& c) {
    OpenPlans().clear();
    ForgetLoadedDepartments();
    const int informationBefore = host_.information;
    TDepartment* d = OpenDepartment(folder_.File("VERKAUF.ABT"));
    ASSERT_NE(d, nullptr);
    for (int year : {2022, 2023, 2024}) {
      TPlan* plan = OpenPlan(folder_.File(DepartmentFolder::PlanName(year)));
      ASSERT_NE(plan, nullptr);
      if (c.writesDepartment) {
        ASSERT_EQ(plan->Rows.Count(), static_cast<int>(d->Employees.size()));
        for (size_t k = 0; k < d->Employees.size(); ++k)
          EXPECT_EQ(plan->Rows[static_cast<int>(k)].Entitlement, d->Employees[k].LeaveDays);
      }
      ClosePlan(plan);
    }
    EXPECT_LE(host_.information - informationBefore, 1) << "the recovery speaks once";
    const Snapshot now = folder_.Take();
    EXPECT_TRUE(now == folder_.Old() || now == newFiles_) << "a mixture of old and new files";
    for (const std::string& entry : folder_.Entries())
      EXPECT_TRUE(allowed_.count(entry)) << "left over: " << entry;
  }

  plan_fixture::PlanWorld world_;
  AnsweringHost host_;
  DepartmentFolder folder_;
  Snapshot newFiles_;
  std::set<std::string> allowed_;
};

// Kills each change at random file operations, in a child process, from a fixed seed.
TEST_F(AllOrNothingTest, AKillAtAnyPointLeavesDepartmentAndPlansInStepAfterTheNextOpen) {
  std::mt19937 random(20261224);
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.name);
    RunToTheEnd(c);
    // The number of file operations of the whole change, measured in a child.
    folder_.Reset();
    const int trials = c.writesDepartment ? 200 : 40;
    long total = 0;
    {
      int pipeFds[2];
      ASSERT_EQ(::pipe(pipeFds), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::SetFileKill(0);
        c.change(folder_);
        const long count = platform::FileOperationCount();
        [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &count, sizeof count);
        ::_exit(0);
      }
      ::close(pipeFds[1]);
      ASSERT_EQ(::read(pipeFds[0], &total, sizeof total), static_cast<ssize_t>(sizeof total));
      ::close(pipeFds[0]);
      int status = 0;
      ::waitpid(child, &status, 0);
    }
    ASSERT_GT(total, 4);
    std::uniform_int_distribution<long> point(1, total);
    int killed = 0;
    for (int trial = 0; trial < trials; ++trial) {
      folder_.Reset();
      const long at = point(random);
      SCOPED_TRACE("killed at operation " + std::to_string(at) + " of " + std::to_string(total));
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::SetFileKill(at);
        c.change(folder_);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 137) ++killed;
      ExpectAllOldOrAllNew(c);
      if (HasFatalFailure()) return;
    }
    EXPECT_EQ(killed, trials);
  }
}

// Fails each change at its first, second, … file operation until it goes through; after
// every failure the files are the old ones, or the new ones once the next open has finished.
TEST_F(AllOrNothingTest, AFailureAtEveryFileOperationLeavesAllOldOrAllNew) {
  for (const ChangeCase& c : kChanges) {
    for (const int err : {ENOSPC, EIO, EACCES}) {
      SCOPED_TRACE(std::string(c.name) + ", errno " + std::to_string(err));
      RunToTheEnd(c);
      for (long n = 1;; ++n) {
        ASSERT_LT(n, 1000);
        folder_.Reset();
        platform::SetFileFault(n, err);
        const bool done = c.change(folder_);
        const bool hit = platform::FileFaultHit();
        platform::SetFileFault(0, 0);
        if (!hit) {
          EXPECT_TRUE(done);
          EXPECT_EQ(folder_.Take(), newFiles_);
          break;
        }
        SCOPED_TRACE("failed at operation " + std::to_string(n));
        if (!done) {
          EXPECT_EQ(folder_.Take(), folder_.Old()) << "a failed change keeps the old files";
        }
        ExpectAllOldOrAllNew(c);
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace zep
