// The employee dialog.
#include "ui/departments/employee_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"

namespace zep {

namespace {

constexpr int kHelpContext = 71;

// The ranges of a typed number and of typed leave days: the 16 bits the file keeps a number
// in, and the three digits of the leave days' field. A value outside is refused, not cut.
constexpr long kMinNumber = -32768, kMaxNumber = 32767;
constexpr long kMinLeaveDays = 0, kMaxLeaveDays = 999;

void RangeMessage(const char* label, long min, long max) {
  ShowText(Format(GetText(Text::InvalidEntryRange), std::string(label), min, max),
           GetText(Text::Attention), platform::Icon::Exclamation);
}

}  // namespace

TEmployeeDialog::TEmployeeDialog(QWidget* parent, const TDepartment& department, size_t k)
    : THelpDialog(parent, "302", "Mitarbeiter", kHelpContext),
      department_(department),
      k_(k),
      values_(department.Employees.at(k)) {
  BeginForm();
  for (const auto& [label, id, length] :
       {std::tuple{"&Name:", kName, 255}, std::tuple{"&Vorname:", kFirstName, 255},
        std::tuple{"N&ummer:", kNumber, 6}, std::tuple{"Urlaubstage/&Jahr:", kLeaveDays, 3}}) {
    AddLabelledEdit(0, label, id, length);
  }
  EndForm();
  ControlAs<QLineEdit>(kName)->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
  BeginGroup(0, "&Arbeitstage:");
  for (int w = 0; w < 7; ++w) {
    AddCheckBox(kFirstWeekday + w, GetTextUtf8(TextAt(Text::Monday, w)).c_str());
  }
  EndGroup();
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "Abbruch"}, {platform::kIdHelp, "&Hilfe"}});

  // The number takes five characters and the leave days three, but a field
  // is always wide enough for the whole value it shows: a value cut short
  // would be taken back as another one when O&k is pressed unchanged.
  shownNumber_ = std::to_string(values_.Number);
  shownLeaveDays_ = std::to_string(values_.LeaveDays);
  for (const auto& [id, text] :
       {std::pair{kNumber, &shownNumber_}, {kLeaveDays, &shownLeaveDays_}}) {
    auto* edit = ControlAs<QLineEdit>(id);
    edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(text->size())));
  }

  TransferText(kName, values_.Name);
  TransferText(kFirstName, values_.FirstName);
  AddTransfer(
      [this] { SetText(kNumber, shownNumber_); },
      [this] { values_.Number = static_cast<int32_t>(NumberEntered().value_or(values_.Number)); });
  AddTransfer([this] { SetText(kLeaveDays, shownLeaveDays_); },
              [this] {
                // Leave days left as shown stay what they were, also above 999.
                if (Text(kLeaveDays) == shownLeaveDays_) return;
                values_.LeaveDays = Low16(ParseDecimal(Text(kLeaveDays)).value_or(0));
              });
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

std::optional<long> TEmployeeDialog::NumberEntered() const {
  const std::string text = Text(kNumber);
  // A number left as it was shown stays exactly what it was, also one from
  // a file that lies outside the 16 bits a typed number must keep within.
  if (text == shownNumber_) return department_.Employees.at(k_).Number;
  const std::optional<long> number = ParseDecimal(text);
  return number;
}

void TEmployeeDialog::Refocus(int id) {
  // The entry at fault is selected, so that typing replaces it.
  Focus(id);
  ControlAs<QLineEdit>(id)->selectAll();
}

platform::Validation TEmployeeDialog::Validate(int) {
  const std::optional<long> number = NumberEntered();
  if (!number) {
    ShowMessage(Text::InvalidNumber, Text::Attention, platform::Icon::Exclamation);
    Refocus(kNumber);
    return platform::Validation::Stay;
  }
  if (Text(kNumber) != shownNumber_ && (*number < kMinNumber || *number > kMaxNumber)) {
    RangeMessage("Nummer", kMinNumber, kMaxNumber);
    Refocus(kNumber);
    return platform::Validation::Stay;
  }
  const int holder = EmployeePosition(department_, static_cast<int32_t>(*number));
  if (holder >= 0 && static_cast<size_t>(holder) != k_) {
    ShowMessage(Text::NumberInUse, std::nullopt, platform::Icon::Exclamation);
    Refocus(kNumber);
    return platform::Validation::Stay;
  }
  const std::optional<long> leaveDays = ParseDecimal(Text(kLeaveDays));
  if (!leaveDays) {
    ShowMessage(Text::InvalidLeaveDays, Text::Attention, platform::Icon::Exclamation);
    Refocus(kLeaveDays);
    return platform::Validation::Stay;
  }
  if (Text(kLeaveDays) != shownLeaveDays_ &&
      (*leaveDays < kMinLeaveDays || *leaveDays > kMaxLeaveDays)) {
    RangeMessage("Urlaubstage", kMinLeaveDays, kMaxLeaveDays);
    Refocus(kLeaveDays);
    return platform::Validation::Stay;
  }
  return platform::Validation::Ok;
}

}  // namespace zep
