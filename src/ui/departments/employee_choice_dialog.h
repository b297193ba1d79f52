// Dialog 112 "Mitarbeiter auswählen": choosing one employee from a list of candidates.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/departments/department.h"
#include "platform/qt/dialog.h"

namespace zep {

// List 102 holds one line per candidate: "Name, Vorname, Nummer", the number
// cut to six characters; the first line is selected.
class TEmployeeChoiceDialog : public platform::THelpDialog {
 public:
  static constexpr int kCandidates = 102;

  TEmployeeChoiceDialog(QWidget* parent, const TDepartment& department,
                        std::vector<size_t> candidates);

  // The chosen employee's position in the department, once O&k was pressed.
  std::optional<size_t> Chosen() const { return chosen_; }

 protected:
  platform::Validation Validate(int button) override;

 private:
  std::vector<size_t> candidates_;
  std::optional<size_t> chosen_;
};

// The line of dialog 112 for an employee.
std::string CandidateLine(const TEmployee& employee);

// Runs dialog 112; the position of the chosen employee, or empty.
std::optional<size_t> ChooseEmployee(QWidget* parent, const TDepartment& department,
                                     std::vector<size_t> candidates);

}  // namespace zep
