// The plan files of a department, their backup copies, and changing all of them when the employees
// change.
#include "core/plans/plan_files.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <system_error>

#include "core/common/file_services.h"
#include "core/common/format.h"
#include "core/common/journal.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

PlanFileList::PlanFileList(PlanFileList&& other) noexcept
    : entries_(std::move(other.entries_)),
      journal_(std::move(other.journal_)),
      locks_(std::move(other.locks_)) {
  other.entries_.clear();
}

PlanFileList& PlanFileList::operator=(PlanFileList&& other) noexcept {
  if (this != &other) {
    DeleteBackups();
    entries_ = std::move(other.entries_);
    journal_ = std::move(other.journal_);
    locks_ = std::move(other.locks_);
    other.entries_.clear();
  }
  return *this;
}

PlanFileList::~PlanFileList() {
  DeleteBackups();
}

std::vector<std::string> PlanFileList::PlanFiles() const {
  std::vector<std::string> files;
  for (const Entry& e : entries_) files.push_back(e.Plan);
  return files;
}

void PlanFileList::DeleteBackups() {
  // The changes made since the backups are kept: the journal is closed with them.
  if (journal_) journal_->Commit();
  journal_.reset();
  locks_.clear();
  for (Entry& e : entries_) e.Backup.clear();
}

namespace {

// An open plan of the file reads its file again, so that memory and file agree.
void ReloadOpenPlan(const std::string& path) {
  if (TPlan* open = FindOpenPlan(path)) ReloadPlan(*open);
}

// Writes bytes back over a plan file, telling the user of errors.
bool PutBack(const std::string& path, const std::string& bytes) {
  if (!SaveFileAtomically(path, bytes)) return false;
  ReloadOpenPlan(path);
  return true;
}

}  // namespace

bool PlanFileList::RestoreFromBackups() {
  if (!journal_) return true;
  const bool all = journal_->Rollback();
  for (const Entry& e : entries_) ReloadOpenPlan(e.Plan);
  if (!all) {
    // What could not be put back here is put back at the next open, from the journal.
    journal_->Leave();
    journal_.reset();
    locks_.clear();
    return false;
  }
  journal_.reset();
  locks_.clear();
  for (Entry& e : entries_) e.Backup.clear();
  return true;
}

namespace {

bool IsPlanExtension(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + 4 || name[base.size()] != '.') return false;
  for (size_t i = base.size() + 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
  }
  return platform::AnsiCompareNoCase(name.substr(0, base.size()), base) == 0;
}

}  // namespace

std::optional<PlanFileList> FindPlanFiles(const TDepartment& department, WithBackups backups) {
  PlanFileList list;
  try {
    const std::string departmentFile = platform::ResolvePath(department.FileName);
    std::string dir = platform::DirectoryPart(departmentFile);
    const std::string name = platform::FileNamePart(departmentFile);
    const size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
      const std::string file = entry.path().filename().string();
      if (!IsPlanExtension(file, base)) continue;
      std::error_code typeError;
      if (!entry.is_regular_file(typeError)) continue;
      const std::string path = dir + file;
      // A file named as a plan of the department whose header cannot be read (empty, cut short,
      // overwritten) is no reason to skip it: were the change made without it, the plan would no
      // longer match its department once the file is restored. The change is refused instead.
      if (!PlanFileVersion(path)) {
        ShowText(Format(GetText(Text::DamagedPlanRefusesChange), path), GetText(Text::Attention),
                 platform::Icon::Stop);
        return std::nullopt;
      }
      found.push_back(path);
    }
    std::sort(found.begin(), found.end());
    for (const std::string& path : found) list.entries_.push_back({path, std::string()});

    if (backups == WithBackups::Yes) {
      std::vector<std::string> files = list.PlanFiles();
      files.push_back(departmentFile);
      for (const std::string& file : files) {
        platform::LockHolder holder;
        list.locks_.emplace_back();
        if (list.locks_.back().Acquire(file, &holder) == platform::TFileLock::Result::HeldByOther) {
          ShowText(
              Format(GetText(Text::FileHeldBy), platform::ResolvePath(file), holder.Describe()),
              GetText(Text::Attention), platform::Icon::Stop);
          list.locks_.clear();
          return std::nullopt;
        }
      }
      auto journal = std::make_unique<TJournal>(JournalName(departmentFile));
      if (!journal->Begin(files)) return std::nullopt;
      for (PlanFileList::Entry& e : list.entries_) e.Backup = JournalBackupName(e.Plan);
      list.journal_ = std::move(journal);
    }
  } catch (const std::bad_alloc&) {
    list.DeleteBackups();
    OutOfMemoryMessage();
    return std::nullopt;
  }
  return list;
}

namespace {

void ShowInvalidPlanFile(const std::string& path) {
  ShowText(Format(GetText(Text::FileInvalid), path), GetText(Text::Attention),
           platform::Icon::Stop);
}

// A change of several plan files, and maybe the department file, that is
// all-or-nothing: with Begin a journal records every file with a backup copy,
// so that a failure here or a crash at any moment (undone at the next open)
// puts all of them back.
class PlanFilesChange {
 public:
  using Change = std::function<bool(TPlan&)>;

  // Begins the journal over the plan files and the other files the change
  // writes. A change of a single file needs none: its save is atomic. False
  // when the journal could not be written (the user has been told).
  bool Begin(const std::vector<std::string>& plans, const std::vector<std::string>& others = {}) {
    files_ = plans;
    files_.insert(files_.end(), others.begin(), others.end());
    // Every file is held for the time of the change, so that another planner opens it
    // read-only meanwhile; a file that another planner holds open is not changed at all.
    for (const std::string& file : files_) {
      platform::LockHolder holder;
      locks_.emplace_back();
      if (locks_.back().Acquire(file, &holder) == platform::TFileLock::Result::HeldByOther) {
        ShowText(Format(GetText(Text::FileHeldBy), platform::ResolvePath(file), holder.Describe()),
                 GetText(Text::Attention), platform::Icon::Stop);
        locks_.clear();
        return false;
      }
    }
    if (files_.size() < 2) return true;
    // Within a change that keeps a journal already (the department dialog's), that journal
    // covers a crash, and this change keeps the former bytes in memory for its own undo.
    const std::string name = JournalName(files_.front());
    if (IsJournalActive(name)) {
      keepFormer_ = true;
      return true;
    }
    journal_ = std::make_unique<TJournal>(name);
    return journal_->Begin(files_);
  }

  // Opens, changes and writes one plan file; false when that failed (the
  // user has been told), and then the file and its open plan are as before.
  bool Apply(const std::string& path, const Change& change) {
    // A process that took this one for gone (its locks went untouched while it was stopped)
    // may have undone the change and taken the files over; then nothing more is written.
    const auto at = std::find(files_.begin(), files_.end(), path);
    if (journal_ && at != files_.end()) {
      const size_t i = static_cast<size_t>(at - files_.begin());
      if (i < locks_.size() && locks_[i].Held() && !locks_[i].StillOwn()) {
        ShowText(Format(GetText(Text::ChangeTakenOver),
                        platform::ReplaceExtension(platform::ResolvePath(path), std::string())),
                 GetText(Text::Attention), platform::Icon::Stop);
        return false;
      }
    }
    TPlan* plan = OpenPlan(path);
    if (!plan) return false;
    const std::string file = plan->FileName;
    std::string former;
    if (keepFormer_) {
      const int code = platform::ReadWholeFile(platform::ResolvePath(file), former,
                                               platform::kDefaultMaxFileSize);
      if (code != platform::dos::kOk) {
        IOErrorRetry(code, file);
        ClosePlan(plan);
        return false;
      }
    }
    ToldWhy = false;
    bool ok = change(*plan);
    if (!ok && !ToldWhy) ShowInvalidPlanFile(file);
    if (ok) {
      plan->Modified = true;
      ok = SavePlan(*plan);
    }
    if (plan->Department) InvalidateStaffing(*plan->Department);
    ClosePlan(plan);
    if (!ok) {
      // An open plan still holds the change in memory; it reads its file again.
      ReloadOpenPlan(file);
      return false;
    }
    if (keepFormer_) changed_.push_back({file, std::move(former)});
    return true;
  }

  // Puts every file back and lets the open plans read them again.
  void Rollback() {
    if (journal_) journal_->Rollback();
    journal_.reset();
    for (auto it = changed_.rbegin(); it != changed_.rend(); ++it) PutBack(it->path, it->bytes);
    changed_.clear();
    ReloadAll();
  }

  // Every file is in place. False when the journal could not be closed; then
  // the files have been put back.
  bool Commit() {
    if (!journal_) return true;
    const bool ok = journal_->Commit();
    journal_.reset();
    if (!ok) ReloadAll();
    return ok;
  }

 private:
  void ReloadAll() {
    for (const std::string& file : files_) {
      ReloadOpenPlan(file);
      // A department file put back is again as its loaded department last knew it.
      const std::string canonical = platform::CanonicalPath(file);
      for (auto& d : LoadedDepartments()) {
        if (platform::CanonicalPath(d->FileName) == canonical)
          d->DiskStamp = platform::StampOfFile(platform::ResolvePath(d->FileName));
      }
    }
  }

  struct Former {
    std::string path;
    std::string bytes;
  };
  std::vector<std::string> files_;
  std::vector<platform::TFileLock> locks_;
  std::unique_ptr<TJournal> journal_;
  bool keepFormer_ = false;

 public:
  // Set by a change that refuses a plan and has told the user why itself. It lives from the
  // change's call to the look at it right after, on the thread that runs the change.
  static inline thread_local bool ToldWhy = false;

 private:
  std::vector<Former> changed_;
};

bool ChangeAll(const std::vector<std::string>& files, const PlanFilesChange::Change& change,
               PlanFilesChange& transaction) {
  for (const std::string& path : files) {
    if (!transaction.Apply(path, change)) {
      transaction.Rollback();
      return false;
    }
  }
  return true;
}

// A change of the plan files alone, from journal to commit.
bool ChangePlans(const std::vector<std::string>& files, const PlanFilesChange::Change& change) {
  PlanFilesChange transaction;
  if (!transaction.Begin(files)) return false;
  if (!ChangeAll(files, change, transaction)) return false;
  return transaction.Commit();
}

PlanFilesChange::Change AppendRows(const TDepartment& department, size_t firstNew) {
  return [&department, firstNew](TPlan& plan) {
    // The new rows belong after a row for each employee there was before; a plan with another
    // count would give them to the wrong employees.
    if (plan.Rows.Count() != static_cast<int>(firstNew)) {
      ShowText(Format(GetText(Text::PlanRowsOutOfStep), platform::ResolvePath(plan.FileName),
                      plan.Rows.Count(), platform::ResolvePath(department.FileName),
                      static_cast<int>(firstNew)),
               GetText(Text::Attention), platform::Icon::Stop);
      PlanFilesChange::ToldWhy = true;
      return false;
    }
    for (size_t k = firstNew; k < department.Employees.size(); ++k) {
      TPlanRow row;
      row.Init(plan.Year, department.Employees[k]);
      plan.Rows.Append(row);
    }
    return true;
  };
}

}  // namespace

bool AppendEmployeesToPlanFiles(const PlanFileList& files, const TDepartment& department,
                                size_t firstNew) {
  return ChangePlans(files.PlanFiles(), AppendRows(department, firstNew));
}

bool AppendEmployeesToPlanFiles(const TDepartment& department, size_t firstNew) {
  std::optional<PlanFileList> files = FindPlanFiles(department, WithBackups::No);
  if (!files) return false;
  return AppendEmployeesToPlanFiles(*files, department, firstNew);
}

bool AppendEmployeesAndWriteDepartment(TDepartment& department, size_t firstNew) {
  std::optional<PlanFileList> files = FindPlanFiles(department, WithBackups::No);
  if (!files) return false;
  PlanFilesChange transaction;
  if (!transaction.Begin(files->PlanFiles(), {department.FileName})) return false;
  if (!ChangeAll(files->PlanFiles(), AppendRows(department, firstNew), transaction)) return false;
  if (!WriteDepartmentFile(department)) {
    transaction.Rollback();
    return false;
  }
  return transaction.Commit();
}

bool RemovePlanRows(const PlanFileList& files, size_t k) {
  return ChangePlans(files.PlanFiles(),
                     [k](TPlan& plan) { return plan.Rows.Remove(static_cast<int>(k)); });
}

bool ReorderPlanRows(const PlanFileList& files, const std::vector<size_t>& order) {
  return ChangePlans(files.PlanFiles(), [&order](TPlan& plan) { return plan.Rows.Reorder(order); });
}

bool ReorderEmployeesAndPlans(TDepartment& department, const std::vector<size_t>& order) {
  if (order.size() != department.Employees.size()) return false;
  std::vector<TEmployee> sorted;
  sorted.reserve(order.size());
  std::vector<bool> seen(order.size(), false);
  for (size_t from : order) {
    if (from >= order.size() || seen[from]) return false;
    seen[from] = true;
    sorted.push_back(department.Employees[from]);
  }
  std::optional<PlanFileList> files = FindPlanFiles(department, WithBackups::No);
  if (!files) return false;
  PlanFilesChange transaction;
  if (!transaction.Begin(files->PlanFiles(), {department.FileName})) return false;
  if (!ChangeAll(
          files->PlanFiles(), [&order](TPlan& plan) { return plan.Rows.Reorder(order); },
          transaction))
    return false;
  std::vector<TEmployee> former = std::move(department.Employees);
  const bool wasModified = department.Modified;
  department.Employees = std::move(sorted);
  department.Modified = true;
  if (!WriteDepartmentFile(department)) {
    department.Employees = std::move(former);
    department.Modified = wasModified;
    transaction.Rollback();
    return false;
  }
  if (!transaction.Commit()) {
    department.Employees = std::move(former);
    department.Modified = wasModified;
    return false;
  }
  return true;
}

bool RefreshPlanRows(const PlanFileList& files, const TDepartment& department) {
  bool all = true;
  const auto refresh = [&department](TPlan& plan) {
    const int count = std::min(plan.Rows.Count(), static_cast<int>(department.Employees.size()));
    for (int k = 0; k < count; ++k) {
      plan.Rows[k].SetWorkingDays(plan.Year, department.Employees[static_cast<size_t>(k)]);
      plan.Rows[k].Compute(0, 0);
    }
    return true;
  };
  for (const std::string& path : files.PlanFiles()) {
    PlanFilesChange single;
    if (!single.Apply(path, refresh)) all = false;
  }
  return all;
}

}  // namespace zep
