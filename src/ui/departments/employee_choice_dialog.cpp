// Choosing employees from a list of candidates.
#include "ui/departments/employee_choice_dialog.h"

#include <QListWidget>

namespace zep {

// Lets the user pick employees from a list. The constructor adds one line per candidate in order,
// so line i stands for candidates_[i], and Validate turns the selected lines back into department
// positions. ChooseEmployees runs the dialog and hands the positions out only when it ends with
// O&k.
std::string CandidateLine(const TEmployee& employee) {
  return employee.Name + ", " + employee.FirstName + ", " +
         std::to_string(employee.Number).substr(0, 6);
}

TEmployeeChoiceDialog::TEmployeeChoiceDialog(QWidget* parent, const TDepartment& department,
                                             std::vector<size_t> candidates)
    : THelpDialog(parent, "112", "Mitarbeiter auswählen", 0), candidates_(std::move(candidates)) {
  QListWidget* list = AddListBox(kCandidates);
  list->setMinimumSize(320, 220);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddButtons(platform::ButtonRow::OkCancel);
  // The parameter has been moved from by now, so the lines come from the member. at() throws for a
  // position the department does not have.
  for (size_t k : candidates_) AddItem(kCandidates, CandidateLine(department.Employees.at(k)));
  if (!candidates_.empty()) SetSelection(kCandidates, 0);
  // A double click chooses the line, as O&k does.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnButton(platform::kIdOk); });
}

platform::Validation TEmployeeChoiceDialog::Validate(int) {
  // Starts empty, so that a repeated call does not add positions twice.
  chosen_.clear();
  const QListWidget* list = ControlAs<QListWidget>(kCandidates);
  for (int line = 0; list && line < list->count(); ++line) {
    if (list->item(line)->isSelected() && static_cast<size_t>(line) < candidates_.size())
      chosen_.push_back(candidates_[static_cast<size_t>(line)]);
  }
  return chosen_.empty() ? platform::Validation::Cancel : platform::Validation::Ok;
}

std::vector<size_t> ChooseEmployees(QWidget* parent, const TDepartment& department,
                                    std::vector<size_t> candidates) {
  TEmployeeChoiceDialog dialog(parent, department, std::move(candidates));
  if (dialog.Execute() != platform::kIdOk) return {};
  return dialog.Chosen();
}

}  // namespace zep
