// The name display dialog.
#include "ui/departments/name_display_dialog.h"

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/string_table.h"
#include "core/departments/display_settings.h"
#include "core/departments/employee.h"
#include "platform/qt/frame.h"
#include "platform/qt/window_message.h"

namespace zep {

namespace {

constexpr int kTextInvalidEntry = 48;  // "%s: ungültige Angabe (%d bis %d)!"
constexpr int kTextNameLength = 252;   // "Namenslänge"
constexpr int kTextHideName = 306;     // "Soll der Name wirklich ganz ausgeblendet werden?"
constexpr int kCaptionAttention = 40;  // "Achtung!"

// A decimal number after leading blanks, nothing else; empty when the text is none.
std::optional<int> ParseLength(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > 100000) return std::nullopt;
  }
  return value;
}

}  // namespace

TNameDisplayDialog::TNameDisplayDialog(QWidget* parent, int length, uint8_t parts)
    : THelpDialog(parent, "120", "Ausgabe des Namens", 137), length_(length), parts_(parts) {
  AddLabelledEdit(0, "&Maximale Länge des Namens:", kLengthEdit, 3, "Zeichen");
  AddCheckBox(kLastNameBox, "&Nachnamen ausgeben");
  AddCheckBox(kFirstNameBox, "&Vornamen ausgeben");
  AddCheckBox(kNumberBox, "&Mitarbeiternummern ausgeben");
  AddButtonRow(
      {{platform::kIdOk, "O&k"}, {platform::kIdCancel, "&Abbruch"}, {platform::kIdHelp, "&Hilfe"}});
  SetText(kLengthEdit, std::to_string(length));
  SetChecked(kLastNameBox, (parts & kNamePartLast) != 0);
  SetChecked(kFirstNameBox, (parts & kNamePartFirst) != 0);
  SetChecked(kNumberBox, (parts & kNamePartNumber) != 0);
}

void TNameDisplayDialog::OnButton(int id) {
  if (id != platform::kIdOk) {
    THelpDialog::OnButton(id);
    return;
  }
  const std::optional<int> length = ParseLength(Text(kLengthEdit));
  if (!length || *length > 255) {
    // The dialog stays open with the entered values.
    ShowText(Format(LoadString(kTextInvalidEntry), LoadString(kTextNameLength), 0, 255), "",
             platform::Icon::Exclamation);
    return;
  }
  uint8_t parts = 0;
  if (IsChecked(kLastNameBox)) parts |= kNamePartLast;
  if (IsChecked(kFirstNameBox)) parts |= kNamePartFirst;
  if (IsChecked(kNumberBox)) parts |= kNamePartNumber;
  if (parts == 0) {
    switch (ShowMessage(kTextHideName, kCaptionAttention, platform::Icon::Question,
                        platform::Buttons::YesNoCancel)) {
      case platform::Answer::Yes:
        break;
      case platform::Answer::No:
        return;
      default:
        End(platform::kIdCancel);
        return;
    }
  }
  length_ = *length;
  parts_ = parts;
  End(platform::kIdOk);
}

void EditNameDisplay(QWidget* parent) {
  TNameDisplayDialog dialog(parent, MaxNameLength, NameParts);
  if (dialog.Execute() != platform::kIdOk) return;
  MaxNameLength = static_cast<int16_t>(dialog.Length());
  NameParts = dialog.Parts();
  WriteFontSettings(ScreenFontSection(), ScreenFont);
  platform::BroadcastToChildren(platform::um_FontChanged);
}

}  // namespace zep
