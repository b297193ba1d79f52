// Dialog 112 "Mitarbeiter auswählen": choosing employees from a list of candidates.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/departments/department.h"
#include "widgets/dialog.h"

namespace zep {

// List 102 holds one line per candidate: "Name, Vorname, Nummer", the number
// cut to six characters; the first line is selected. Several lines can be
// chosen at once (Ctrl and Shift with a click or the arrow keys).
class TEmployeeChoiceDialog : public platform::THelpDialog {
 public:
  static constexpr int kCandidates = 102;

  TEmployeeChoiceDialog(QWidget* parent, const TDepartment& department,
                        std::vector<size_t> candidates);

  // The chosen employees' positions in the department, in candidate order,
  // once O&k was pressed.
  const std::vector<size_t>& Chosen() const { return chosen_; }

 protected:
  platform::Validation Validate(int button) override;

 private:
  std::vector<size_t> candidates_;
  std::vector<size_t> chosen_;
};

// The line of dialog 112 for an employee.
std::string CandidateLine(const TEmployee& employee);

// Runs dialog 112; the positions of the chosen employees, empty when none was chosen.
std::vector<size_t> ChooseEmployees(QWidget* parent, const TDepartment& department,
                                    std::vector<size_t> candidates);

}  // namespace zep
