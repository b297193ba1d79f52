// Dialog 302 "Mitarbeiter": the number, names, leave days and working days of one employee.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/departments/department.h"
#include "widgets/dialog.h"

namespace zep {

// The dialog shows a copy of employee k of the department. The weekday boxes
// sit under "&Arbeitstage:", so a checked box is a day the employee works:
// they show the weekdays that are not in DaysOff. OK checks the entries in
// order (number, number not taken by another employee, leave days); the
// first that fails shows its message and the dialog stays open with the
// values as typed. Otherwise the transfer list takes the entries into Values().
class TEmployeeDialog : public platform::THelpDialog {
 public:
  static constexpr int kName = 110;
  static constexpr int kFirstName = 111;
  static constexpr int kNumber = 112;
  static constexpr int kLeaveDays = 113;
  static constexpr int kFirstWeekday = 115;  // 115 Montag … 121 Sonntag

  TEmployeeDialog(QWidget* parent, const TDepartment& department, size_t k);

  const TEmployee& Values() const { return values_; }

 protected:
  void Opened() override;
  platform::Validation Validate(int button) override;

 private:
  // The number the number field stands for: the typed number, or the
  // stored number when it is as shown; empty when it is none.
  std::optional<long> NumberEntered() const;
  // Gives an edit the focus with its text selected.
  void Refocus(int id);

  const TDepartment& department_;
  size_t k_;
  TEmployee values_;
  std::string shownNumber_;
  std::string shownLeaveDays_;
};

// A decimal number as the department dialogs accept it: leading blanks, an
// optional sign, at least one digit and nothing after them. Empty otherwise.
inline std::optional<long> ParseDecimal(const std::string& text) {
  return platform::ParseDialogNumber(text, true);
}

}  // namespace zep
