// One run of the department dialog: employees added, changed and deleted, with every plan file kept
// in step.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/departments/department.h"
#include "core/plans/plan_files.h"

namespace zep {

// The changes of one department dialog go straight into the shared
// department object, and the plan files gain or lose rows at once. The run
// holds the backup copies that were made of the plan files before the
// dialog opened: OK without a change and Abbruch put the plan files back
// from them, so nothing of a cancelled run survives, and they never stay behind.
class DepartmentEditRun {
 public:
  DepartmentEditRun(TDepartment& department, PlanFileList files);

  TDepartment& Department() { return department_; }
  const PlanFileList& Files() const { return files_; }
  bool WeekdaysChanged() const { return weekdaysChanged_; }

  // Neu: a new employee with the smallest free number, appended. Its
  // position, or empty (after the out-of-memory message) when there is no room.
  std::optional<size_t> AddEmployee();
  // After the employee dialog of a new employee at position k (the last):
  // every plan file gains a row for it. When a plan file cannot take the
  // row, none of them keeps it and the employee is removed again, so that
  // department and plans agree; false then (the user has been told).
  bool AppendToPlanFiles(size_t k);
  // Entf.: removes row k from every plan file, then employee k and its
  // number from every group. When one plan file cannot be changed, the
  // files already changed are put back and the employee stays; false then.
  bool DeleteEmployee(size_t k);
  // The employee dialog for employee k ended with OK: the values are taken over.
  void TakeEmployee(size_t k, const TEmployee& values);

  // OK: a changed department is written; when that fails the run goes on
  // (the user has been told) and false is returned. Afterwards the plan
  // files carry every employee's working days and leave days; without a
  // change they are put back from their backup copies.
  bool Commit();
  // Abbruch: every plan file is put back from its backup copy and the
  // department is read again from its file (emptied when it has none).
  void Cancel();

 private:
  TDepartment& department_;
  PlanFileList files_;
  bool weekdaysChanged_ = false;
};

// Reads the department's file again into the same object, so that every
// holder keeps a valid pointer; a department without a file becomes empty.
// False when the file cannot be read (the user has been told); the
// department then stays as it was.
bool ReloadDepartment(TDepartment& department);

}  // namespace zep
