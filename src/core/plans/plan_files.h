// The plan files of a department, their backup copies, and changing all of them when the employees
// change.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/departments/department.h"
#include "platform/file_lock.h"

namespace zep {

enum class WithBackups { No, Yes };

class TJournal;

// The plan files of a department in the order of their names, each with the
// file holding its backup copy when the list was made with backups. Such a
// list keeps a journal over the plans and the department file from then on,
// so that a crash before the backups are deleted (the changes are kept) or
// restored (they are undone) is undone at the next open. Backup copies still
// there when the list goes away are deleted.
class PlanFileList {
 public:
  struct Entry {
    std::string Plan;
    std::string Backup;  // empty without backups
  };

  PlanFileList() = default;
  PlanFileList(PlanFileList&& other) noexcept;
  PlanFileList& operator=(PlanFileList&& other) noexcept;
  PlanFileList(const PlanFileList&) = delete;
  PlanFileList& operator=(const PlanFileList&) = delete;
  ~PlanFileList();

  const std::vector<Entry>& Entries() const { return entries_; }
  std::vector<std::string> PlanFiles() const;
  size_t Count() const { return entries_.size(); }

  // Deletes the backup copies that exist.
  void DeleteBackups();
  // Puts every plan file back from its backup copy and deletes the copies;
  // an open plan of such a file is read again. False when one could not be
  // put back (the user has been told); its backup copy is then kept.
  bool RestoreFromBackups();

 private:
  friend std::optional<PlanFileList> FindPlanFiles(const TDepartment&, WithBackups);
  std::vector<Entry> entries_;
  std::unique_ptr<TJournal> journal_;
  // While the backups exist, the files are held, so that another planner opens them
  // read-only and changes none of them.
  std::vector<platform::TFileLock> locks_;
};

// The files beside the department file with its base name and an extension
// of three digits that are plan files of any version. With backups, each is
// copied to a temporary file first. Empty (after a message) when a copy
// cannot be made; no copy is left behind then.
std::optional<PlanFileList> FindPlanFiles(const TDepartment& department, WithBackups backups);

// The changes below go through every plan file of the list, each opened
// with OpenPlan, changed, written back in the current version and given
// back; an older version is written as the current one. They change all
// files or none: when one cannot be opened, changed or written, the files
// already changed get their former bytes back (an open plan of such a file
// is read again) and the result is false. The user has been told why.

// Appends a row made from each employee from position firstNew on.
bool AppendEmployeesToPlanFiles(const PlanFileList& files, const TDepartment& department,
                                size_t firstNew);
// The same for every plan file of the department.
bool AppendEmployeesToPlanFiles(const TDepartment& department, size_t firstNew);
// Appends the rows to every plan file of the department and then writes the
// department file; when the department file cannot be written, the plan
// files are put back as well. For an import of new employees.
bool AppendEmployeesAndWriteDepartment(TDepartment& department, size_t firstNew);
// Removes row k of every plan.
bool RemovePlanRows(const PlanFileList& files, size_t k);
// Puts the rows into a new order: new row i is the old row order[i]. A plan
// whose row count differs from the order's is refused as an invalid file.
bool ReorderPlanRows(const PlanFileList& files, const std::vector<size_t>& order);
// Sorts a department: the employees and the rows of every plan file take
// the new order (entry i is the current position of the employee that comes
// i-th, as SortOrder gives it), then the department file is written. When
// any of it fails, employees and plan files keep their former order.
bool ReorderEmployeesAndPlans(TDepartment& department, const std::vector<size_t>& order);
// After an employee edit: every row k of an employee k gets the employee's
// working days and leave days and is recomputed. A file that cannot be
// changed is skipped (the others are still brought up to date); false when
// one was skipped.
bool RefreshPlanRows(const PlanFileList& files, const TDepartment& department);

}  // namespace zep
