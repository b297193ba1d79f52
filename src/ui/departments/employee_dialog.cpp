// The employee dialog.
#include "ui/departments/employee_dialog.h"

#include <QLineEdit>

#include "core/common/messages.h"
#include "core/common/string_table.h"
#include "ui/departments/picture_buttons.h"

namespace zep {

namespace {

constexpr int kCaptionAttention = 40;       // "Achtung!"
constexpr int kTextInvalidNumber = 204;     // "Nummer: Ungültige Eingabe!"
constexpr int kTextInvalidLeaveDays = 205;  // "Anzahl Urlaubstage: Ungültige Eingabe!"
constexpr int kTextNumberTaken = 264;       // "Mitarbeiternummer ist bereits vergeben!"
constexpr int kHelpContext = 71;

constexpr const char* kWeekdays[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                     "Freitag", "Samstag",  "Sonntag"};

}  // namespace

std::optional<long> ParseDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The fields take a few digits; a longer number is none of theirs.
    if (value > 999999999L) return std::nullopt;
  }
  return negative ? -value : value;
}

int16_t Low16(long value) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu));
}

TEmployeeDialog::TEmployeeDialog(QWidget* parent, const TDepartment& department, size_t k)
    : THelpDialog(parent, "302", "Mitarbeiter", kHelpContext),
      department_(department),
      k_(k),
      values_(department.Employees.at(k)) {
  AddLabelledEdit(0, "&Name:", kName, 255);
  AddLabelledEdit(0, "&Vorname:", kFirstName, 255);
  AddLabelledEdit(0, "N&ummer:", kNumber, 5);
  AddLabelledEdit(0, "Urlaubstage/&Jahr:", kLeaveDays, 3);
  BeginGroup(0, "&Arbeitstage:");
  for (int w = 0; w < 7; ++w) AddCheckBox(kFirstWeekday + w, kWeekdays[w]);
  EndGroup();
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "Abbruch"}, {platform::kIdHelp, "&Hilfe"}});
  SetPictureFaces(*this);

  SetText(kName, values_.Name);
  SetText(kFirstName, values_.FirstName);
  // The field takes five characters; a number below -9999 is shown cut.
  SetText(kNumber, std::to_string(values_.Number).substr(0, 5));
  SetText(kLeaveDays, std::to_string(values_.LeaveDays));
  for (int w = 0; w < 7; ++w) SetChecked(kFirstWeekday + w, !values_.IsOff(w));
}

bool TEmployeeDialog::CheckEntries() {
  const std::optional<long> number = ParseDecimal(Text(kNumber));
  if (!number) {
    ShowMessage(kTextInvalidNumber, kCaptionAttention, platform::Icon::Exclamation);
    Focus(kNumber);
    return false;
  }
  const int16_t numberValue = Low16(*number);
  const int holder = EmployeePosition(department_, numberValue);
  if (holder >= 0 && static_cast<size_t>(holder) != k_) {
    ShowMessage(kTextNumberTaken, 0, platform::Icon::Exclamation);
    Focus(kNumber);
    return false;
  }
  const std::optional<long> leaveDays = ParseDecimal(Text(kLeaveDays));
  if (!leaveDays) {
    ShowMessage(kTextInvalidLeaveDays, kCaptionAttention, platform::Icon::Exclamation);
    Focus(kLeaveDays);
    return false;
  }
  values_.Number = numberValue;
  values_.LeaveDays = Low16(*leaveDays);
  values_.Name = Text(kName);
  values_.FirstName = Text(kFirstName);
  // Bit 7 is no weekday; it keeps what the file held.
  uint8_t daysOff = static_cast<uint8_t>(values_.DaysOff & 0x80);
  for (int w = 0; w < 7; ++w) {
    if (!IsChecked(kFirstWeekday + w)) daysOff = static_cast<uint8_t>(daysOff | (1u << w));
  }
  values_.DaysOff = daysOff;
  return true;
}

void TEmployeeDialog::OnButton(int id) {
  if (id == platform::kIdOk) {
    if (CheckEntries()) End(platform::kIdOk);
    return;
  }
  THelpDialog::OnButton(id);
}

}  // namespace zep
