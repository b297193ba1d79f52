/*
 * Answers the installer's requests with Qt's own boxes, dialogs and desktop services. MessageBox
 * and RunModal block in a nested event loop until the user has answered. BeginWait and EndWait
 * push and pop the application-wide override cursor, so each BeginWait needs its EndWait.
 */
#include "setup/setup_host.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace setup {

MessageAnswer QtSetupHost::MessageBox(const QString& text, const QString& caption,
                                      MessageButtons buttons, MessageIcon icon) {
  QMessageBox box(owner_);
  box.setWindowTitle(caption.isEmpty() ? QStringLiteral("ZEP installieren") : caption);
  box.setText(text);
  switch (icon) {
    case MessageIcon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
  }
  if (buttons == MessageButtons::YesNo) {
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    // No is also the escape button, so closing the box without a choice answers No.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // For buttons added with a role, the value of exec() does not tell which one it was; the
    // pointer does.
    return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
  }
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
  return MessageAnswer::Ok;
}

int QtSetupHost::RunModal(QDialog& dialog) {
  return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

void QtSetupHost::Beep() {
  QApplication::beep();
}

void QtSetupHost::BeginWait() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtSetupHost::EndWait() {
  QApplication::restoreOverrideCursor();
}

bool QtSetupHost::OpenDocument(const QString& path) {
  // fromLocalFile encodes characters such as "#" that would otherwise split the URL. True means
  // that the request was handed over, not that the document is on the screen.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace setup
