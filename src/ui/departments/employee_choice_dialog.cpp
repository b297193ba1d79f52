// Choosing one employee from a list of candidates.
#include "ui/departments/employee_choice_dialog.h"

#include <QListWidget>

namespace zep {

// Lets the user pick one employee from candidates, which are positions in the department's
// employee list. Each candidate becomes one line in the same order, so a chosen line leads
// straight back to its position. The number is cut to six characters: 1234567 shows as 123456,
// while -25536 just fits.
std::string CandidateLine(const TEmployee& employee) {
  return employee.Name + ", " + employee.FirstName + ", " +
         std::to_string(employee.Number).substr(0, 6);
}

TEmployeeChoiceDialog::TEmployeeChoiceDialog(QWidget* parent, const TDepartment& department,
                                             std::vector<size_t> candidates)
    : THelpDialog(parent, "112", "Mitarbeiter auswählen", 0), candidates_(std::move(candidates)) {
  QListWidget* list = AddListBox(kCandidates);
  list->setMinimumSize(320, 220);
  AddButtons(platform::ButtonRow::OkCancel);
  // A position outside the department throws here, because at() checks it.
  for (size_t k : candidates_) AddItem(kCandidates, CandidateLine(department.Employees.at(k)));
  if (!candidates_.empty()) SetSelection(kCandidates, 0);
  // A double click chooses the line, as O&k does.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnButton(platform::kIdOk); });
}

platform::Validation TEmployeeChoiceDialog::Validate(int) {
  const int line = Selection(kCandidates);
  // With no candidates nothing is selected and Selection gives no usable line; the check keeps
  // that from indexing the vector.
  if (line < 0 || static_cast<size_t>(line) >= candidates_.size()) {
    return platform::Validation::Cancel;
  }
  chosen_ = candidates_[static_cast<size_t>(line)];
  return platform::Validation::Ok;
}

std::optional<size_t> ChooseEmployee(QWidget* parent, const TDepartment& department,
                                     std::vector<size_t> candidates) {
  TEmployeeChoiceDialog dialog(parent, department, std::move(candidates));
  if (dialog.Execute() != platform::kIdOk) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace zep
