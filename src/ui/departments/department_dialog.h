// Dialog 300 "Abteilung": the employees of a department, and the department dialog command.
#pragma once

#include <cstddef>
#include <string>

#include "ui/departments/department_edit_run.h"
#include "widgets/dialog.h"

class QListWidget;

namespace zep {

// The list 110 shows one line per employee in list order: its display name,
// with its number and leave days in columns beside it. A search field above
// selects the first employee whose name holds what is typed. Neu, Entf. and
// Än&dern change the department at once, through the run, which keeps the
// plan files in step; O&k commits the run and stays open when the
// department file cannot be written.
class TDepartmentDialog : public platform::THelpDialog {
 public:
  static constexpr int kEmployees = 110;
  static constexpr int kChange = 102;
  static constexpr int kNew = 103;
  static constexpr int kDelete = 104;
  static constexpr int kSearch = 120;

  TDepartmentDialog(QWidget* parent, DepartmentEditRun& run);

  // True once O&k has written what the run changed.
  bool Committed() const { return committed_; }
  // Whether a control is shown (a hidden one is not shown at all).
  bool IsShown(int id) const;

 protected:
  void OnButton(int id) override;
  platform::Validation Validate(int button) override;
  void OnControl(int id, platform::ControlEvent event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* List() const;
  void AddLine(size_t k);
  void ShowLine(size_t k);
  void UpdateButtons();
  void NewEmployee();
  void DeleteEmployee();
  void ChangeEmployee();
  // Runs the employee dialog for employee k; true when it ended with O&k.
  bool EditEmployee(size_t k);
  // Selects the first employee whose names or number hold the text; false when there is none.
  bool SearchName(const std::string& text);

  DepartmentEditRun& run_;
  bool committed_ = false;
};

// The department dialog for a department file, which is created when it
// does not exist. An existing department is only opened after the warning
// dialog 301 and once every window showing one of its plans has closed.
void EditDepartment(const std::string& name);

}  // namespace zep
