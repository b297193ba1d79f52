// One run of the department dialog.
#include "ui/departments/department_edit_run.h"

#include <new>

#include "core/common/messages.h"
#include "core/common/named_stream.h"
#include "platform/files.h"

namespace zep {

// Applies the changes of one department dialog to the employee list and the plan files together,
// and can take them back. An employee's index in the list also picks out the plan rows, so both
// must change in step. Commit writes the department file and then deletes the backups; Cancel
// restores the plan files from them and reloads the department.
DepartmentEditRun::DepartmentEditRun(TDepartment& department, PlanFileList files)
    : department_(department), files_(std::move(files)) {}

// Changes only the list in memory; the caller follows with AppendToPlanFiles for the returned
// index, which adds the plan rows.
std::optional<size_t> DepartmentEditRun::AddEmployee() {
  try {
    department_.Employees.emplace_back(NextFreeNumber(department_));
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return std::nullopt;
  }
  department_.Modified = true;
  return department_.Employees.size() - 1;
}

bool DepartmentEditRun::AppendToPlanFiles(size_t k) {
  if (k >= department_.Employees.size()) return false;
  if (AppendEmployeesToPlanFiles(files_, department_, k)) return true;
  // The plan files are as before; so is the employee list.
  department_.Employees.erase(department_.Employees.begin() + static_cast<std::ptrdiff_t>(k),
                              department_.Employees.end());
  return false;
}

bool DepartmentEditRun::DeleteEmployee(size_t k) {
  if (k >= department_.Employees.size()) return false;
  // The plan rows go first, so a failure here leaves the list and the groups untouched.
  if (!RemovePlanRows(files_, k)) return false;
  // Read before the erase, after which index k means the next employee or none.
  const uint16_t member = static_cast<uint16_t>(department_.Employees[k].Number);
  department_.Employees.erase(department_.Employees.begin() + static_cast<std::ptrdiff_t>(k));
  for (TGroup& group : department_.Groups) group.RemoveMember(member);
  department_.Modified = true;
  return true;
}

void DepartmentEditRun::TakeEmployee(size_t k, const TEmployee& values) {
  if (k >= department_.Employees.size()) return;
  TEmployee& employee = department_.Employees[k];
  if (employee.DaysOff != values.DaysOff) weekdaysChanged_ = true;
  employee = values;
  department_.Modified = true;
}

bool DepartmentEditRun::Commit() {
  if (!department_.Modified) {
    files_.RestoreFromBackups();
    files_.DeleteBackups();
    return true;
  }
  // On failure the backups are still there, so the caller can try again or call Cancel.
  if (!WriteDepartmentFile(department_)) return false;
  RefreshPlanRows(files_, department_);
  files_.DeleteBackups();
  return true;
}

void DepartmentEditRun::Cancel() {
  files_.RestoreFromBackups();
  files_.DeleteBackups();
  ReloadDepartment(department_);
}

bool ReloadDepartment(TDepartment& department) {
  try {
    // A department never written to disk has nothing to load and becomes an empty one with the
    // same file name.
    if (!platform::FileExists(platform::ResolvePath(department.FileName))) {
      department = TDepartment(department.FileName);
      return true;
    }
    TNamedBufStream stream(department.FileName, TNamedBufStream::Mode::Read);
    if (!stream.Open()) return false;
    // Loaded into a separate object, so a failed load leaves department as it was.
    TDepartment fresh(department.FileName);
    if (!fresh.Load(stream)) return false;
    department = std::move(fresh);
    return true;
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return false;
  }
}

}  // namespace zep
