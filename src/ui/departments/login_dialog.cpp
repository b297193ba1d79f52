// The login dialog.
#include "ui/departments/login_dialog.h"

#include <QLineEdit>

#include "platform/text.h"
#include "widgets/frame.h"

namespace zep {

// Asks for a name and a password and returns both as one value. The constructor ties the two edits
// to credentials_, the name is turned into capitals on each text change, and the caller gets a
// value only when the dialog ends with OK.
TLoginDialog::TLoginDialog(QWidget* parent) : THelpDialog(parent, "140", "Passwort eingeben", 0) {
  BeginForm();
  AddLabelledEdit(0, "&Name:", kNameEdit, 255);
  QLineEdit* password = AddLabelledEdit(0, "&Passwort:", kPasswordEdit, 255);
  EndForm();
  password->setEchoMode(QLineEdit::Password);
  AddButtons(platform::ButtonRow::OkCancel);
  TransferText(kNameEdit, credentials_.Name);
  TransferText(kPasswordEdit, credentials_.Password);
}

void TLoginDialog::OnControl(int id, platform::ControlEvent event) {
  if (id != kNameEdit || event != platform::ControlEvent::TextChanged) return;
  auto* edit = ControlAs<QLineEdit>(kNameEdit);
  // Replacing the whole text moves a QLineEdit's caret to the end, which would disturb typing in
  // the middle of a name.
  const int caret = edit->cursorPosition();
  const std::string upper = platform::AnsiUpper(Text(kNameEdit));
  // Writing only on a difference stops the repetition if SetText reports a TextChanged of its own.
  if (upper != Text(kNameEdit)) {
    SetText(kNameEdit, upper);
    edit->setCursorPosition(caret);
  }
}

std::optional<LoginCredentials> AskLoginCredentialsByDialog() {
  platform::TMainFrame* frame = platform::MainFrame();
  TLoginDialog dialog(frame ? frame->FrameWidget() : nullptr);
  if (dialog.Execute() != platform::kIdOk) return std::nullopt;
  return dialog.Credentials();
}

}  // namespace zep
