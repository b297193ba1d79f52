// The login dialog.
#include "ui/departments/login_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "platform/text.h"
#include "widgets/frame.h"

namespace zep {

TLoginDialog::TLoginDialog(QWidget* parent) : THelpDialog(parent, "140", "Passwort eingeben", 0) {
  AddLabelledEdit(0, "&Name:", kNameEdit, 255);
  QLineEdit* password = AddLabelledEdit(0, "&Passwort:", kPasswordEdit, 255);
  password->setEchoMode(QLineEdit::Password);
  // Both labels take the width of the wider one, so that the edits line up.
  const QList<QLabel*> labels = findChildren<QLabel*>();
  int width = 0;
  for (const QLabel* label : labels) width = std::max(width, label->sizeHint().width());
  for (QLabel* label : labels) label->setMinimumWidth(width);
  AddButtons(platform::ButtonRow::OkCancel);
  TransferText(kNameEdit, credentials_.Name);
  TransferText(kPasswordEdit, credentials_.Password);
}

void TLoginDialog::OnControl(int id, platform::ControlEvent event) {
  if (id != kNameEdit || event != platform::ControlEvent::TextChanged) return;
  auto* edit = ControlAs<QLineEdit>(kNameEdit);
  const int caret = edit->cursorPosition();
  const std::string upper = platform::AnsiUpper(Text(kNameEdit));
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
