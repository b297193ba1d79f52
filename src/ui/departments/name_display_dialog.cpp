// The name display dialog.
#include "ui/departments/name_display_dialog.h"

#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/display_settings.h"
#include "core/departments/employee.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace zep {

// Lets the user set how long displayed names may be and which parts they show. The dialog works on
// its own copies of both values, so cancelling leaves the settings as they were. After OK,
// EditNameDisplay copies them back, writes the settings and then tells the windows.
TNameDisplayDialog::TNameDisplayDialog(QWidget* parent, int length, uint8_t parts)
    : THelpDialog(parent, "120", "Ausgabe des Namens", 137), length_(length), parts_(parts) {
  // The length keeps its M; the employee numbers take the i.
  AddLabelledEdit(0, "&Maximale Länge des Namens:", kLengthEdit, 3, "Zeichen");
  AddCheckBox(kLastNameBox, "&Nachnamen ausgeben");
  AddCheckBox(kFirstNameBox, "&Vornamen ausgeben");
  AddCheckBox(kNumberBox, "M&itarbeiternummern ausgeben");
  AddButtons(platform::ButtonRow::OkCancelHelp);

  TransferNumber(kLengthEdit, length_, 0, 255, GetText(Text::NameLength));
  // The three boxes share the one byte parts_, each through its own mask.
  TransferFlag(kLastNameBox, parts_, kNamePartLast);
  TransferFlag(kFirstNameBox, parts_, kNamePartFirst);
  TransferFlag(kNumberBox, parts_, kNamePartNumber);
}

// Looks at the boxes themselves. With none checked the user must decide: Yes accepts the empty
// choice, No returns to the dialog, and any other answer cancels it.
platform::Validation TNameDisplayDialog::Validate(int) {
  if (IsChecked(kLastNameBox) || IsChecked(kFirstNameBox) || IsChecked(kNumberBox)) {
    return platform::Validation::Ok;
  }
  switch (ShowMessage(Text::HideNameQuestion, Text::Attention, platform::Icon::Question,
                      platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
      return platform::Validation::Ok;
    case platform::Answer::No:
      return platform::Validation::Stay;
    default:
      return platform::Validation::Cancel;
  }
}

void EditNameDisplay(QWidget* parent) {
  TNameDisplayDialog dialog(parent, MaxNameLength(), NameParts());
  if (dialog.Execute() != platform::kIdOk) return;
  // Both values are stored before the broadcast, so a window that handles the message already
  // reads the new ones. The transfer's range of 0 to 255 fits int16_t.
  MaxNameLength() = static_cast<int16_t>(dialog.Length());
  NameParts() = dialog.Parts();
  WriteFontSettings(ScreenFontSection(), ScreenFont());
  platform::BroadcastToChildren(platform::um_FontChanged);
}

}  // namespace zep
