#include "setup/setup_host.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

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

bool OpenDetached(const QString& path) {
  // The desktop's opener, started on its own with its input and output going nowhere: a viewer
  // that inherited the installer's output would keep a pipe to the installer open after it
  // ended, and whoever reads that pipe would wait for the viewer to be closed.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return false;
  QProcess process;
  process.setProgram(opener);
  process.setArguments({path});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

bool QtSetupHost::OpenDocument(const QString& path) {
  return OpenDetached(path);
}

}  // namespace setup
