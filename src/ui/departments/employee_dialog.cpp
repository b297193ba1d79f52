// The employee dialog.
#include "ui/departments/employee_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <tuple>
#include <vector>

#include "core/common/messages.h"
#include "core/common/texts.h"

namespace zep {

namespace {

constexpr int kHelpContext = 71;

}  // namespace

int16_t Low16(long value) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu));
}

TEmployeeDialog::TEmployeeDialog(QWidget* parent, const TDepartment& department, size_t k)
    : THelpDialog(parent, "302", "Mitarbeiter", kHelpContext),
      department_(department),
      k_(k),
      values_(department.Employees.at(k)) {
  // The labels take one width, so that the edits line up.
  std::vector<QLabel*> labels;
  for (const auto& [label, id, length] :
       {std::tuple{"&Name:", kName, 255}, std::tuple{"&Vorname:", kFirstName, 255},
        std::tuple{"N&ummer:", kNumber, 5}, std::tuple{"Urlaubstage/&Jahr:", kLeaveDays, 3}}) {
    QLineEdit* edit = AddLabelledEdit(0, label, id, length);
    for (QLabel* l : findChildren<QLabel*>()) {
      if (l->buddy() == edit) labels.push_back(l);
    }
  }
  int width = 0;
  for (QLabel* l : labels) width = std::max(width, l->sizeHint().width());
  for (QLabel* l : labels) l->setMinimumWidth(width);
  ControlAs<QLineEdit>(kName)->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
  BeginGroup(0, "&Arbeitstage:");
  for (int w = 0; w < 7; ++w) {
    AddCheckBox(kFirstWeekday + w, GetTextUtf8(TextAt(Text::Monday, w)).c_str());
  }
  EndGroup();
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "Abbruch"}, {platform::kIdHelp, "&Hilfe"}});

  TransferText(kName, values_.Name);
  TransferText(kFirstName, values_.FirstName);
  AddTransfer(
      // The field takes five characters; a number below -9999 is shown cut.
      [this] { SetText(kNumber, std::to_string(values_.Number).substr(0, 5)); },
      [this] { values_.Number = Low16(ParseDecimal(Text(kNumber)).value_or(0)); });
  AddTransfer([this] { SetText(kLeaveDays, std::to_string(values_.LeaveDays)); },
              [this] { values_.LeaveDays = Low16(ParseDecimal(Text(kLeaveDays)).value_or(0)); });
  AddTransfer(
      [this] {
        for (int w = 0; w < 7; ++w) SetChecked(kFirstWeekday + w, !values_.IsOff(w));
      },
      [this] {
        // Bit 7 is no weekday; it keeps what the file held.
        uint8_t daysOff = static_cast<uint8_t>(values_.DaysOff & 0x80);
        for (int w = 0; w < 7; ++w) {
          if (!IsChecked(kFirstWeekday + w)) daysOff = static_cast<uint8_t>(daysOff | (1u << w));
        }
        values_.DaysOff = daysOff;
      });
}

void TEmployeeDialog::Opened() {
  // What is typed replaces the shown value, so that the blank a new
  // employee's names start with does not stay in front of them.
  for (int id : {kName, kFirstName, kNumber, kLeaveDays}) ControlAs<QLineEdit>(id)->selectAll();
}

platform::Validation TEmployeeDialog::Validate(int) {
  const std::optional<long> number = ParseDecimal(Text(kNumber));
  if (!number) {
    ShowMessage(Text::InvalidNumber, Text::Attention, platform::Icon::Exclamation);
    Focus(kNumber);
    return platform::Validation::Stay;
  }
  const int holder = EmployeePosition(department_, Low16(*number));
  if (holder >= 0 && static_cast<size_t>(holder) != k_) {
    ShowMessage(Text::NumberInUse, std::nullopt, platform::Icon::Exclamation);
    Focus(kNumber);
    return platform::Validation::Stay;
  }
  if (!ParseDecimal(Text(kLeaveDays))) {
    ShowMessage(Text::InvalidLeaveDays, Text::Attention, platform::Icon::Exclamation);
    Focus(kLeaveDays);
    return platform::Validation::Stay;
  }
  return platform::Validation::Ok;
}

}  // namespace zep
