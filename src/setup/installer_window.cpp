/*
 * Carries an installation through one window. The first show event queues Install for the event
 * loop; RunInstallation then drives the run and calls back into this object for questions,
 * messages and progress. Status text and bar are changed in place, while dialogs, message boxes
 * and the wait cursor go through host_. BeginUnpack, Progress and EndUnpack form one bracket, and
 * OpenManual has to come before Finished, whose dialog depends on its result.
 */
#include "setup/installer_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "setup/setup_dialogs.h"

namespace setup {

TInstallerWindow::TInstallerWindow(const InstallOptions& options, SetupHost* host)
    : options_(options) {
  // QtSetupHost only stores the pointer, so it can be given this window while it is still under
  // construction. A host passed in stays the caller's and has to outlive the window.
  if (!host) ownHost_ = std::make_unique<QtSetupHost>(this);
  host_ = host ? host : ownHost_.get();
  setWindowTitle(QStringLiteral("ZEP installieren"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("ZEP – Urlaubsplaner"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  title->setFont(big);
  status_ = new QLabel(QStringLiteral("Die Installation beginnt."), this);
  status_->setWordWrap(true);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 1000);
  progress_->setValue(0);
  progress_->setVisible(false);
  progress_->setMaximumWidth(720);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(title);
  layout->addWidget(status_);
  layout->addWidget(progress_);
  layout->addStretch();
  resize(560, 180);
}

TInstallerWindow::~TInstallerWindow() = default;

void TInstallerWindow::ShowMaximized() {
  // Without a window manager a maximised window keeps its own size, so it is given the
  // screen's size first.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(screen->availableGeometry());
  showMaximized();
}

void TInstallerWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window that is hidden and shown again gets another show event; the flag lets only the first
  // one start a run.
  if (!StartPending) return;
  StartPending = false;
  // exit() has no effect before the event loop runs, and the window is shown before that. The zero
  // timer holds Install back until the loop is turning, so that its code ends the program.
  QTimer::singleShot(0, this, [this] { QCoreApplication::exit(Install()); });
}

int TInstallerWindow::Install() {
  switch (RunInstallation(*this, options_)) {
    case InstallOutcome::UnpackFailed:
    case InstallOutcome::CalendarFailed:
      return 1;
    case InstallOutcome::Done:
    case InstallOutcome::Cancelled:
    case InstallOutcome::NoDirectory:
      break;
  }
  return 0;
}

std::optional<QString> TInstallerWindow::AskProgramDirectory(const QString& proposal) {
  DirectoryDialog dialog(proposal, this);
  if (host_->RunModal(dialog) != 1) return std::nullopt;
  return dialog.Entry();
}

std::optional<CalendarChoice> TInstallerWindow::ChooseCalendar() {
  PresetDialog dialog(this);
  if (host_->RunModal(dialog) != 1) return std::nullopt;
  return dialog.Choice();
}

bool TInstallerWindow::AskReplaceCalendar(const QString& question) {
  return host_->MessageBox(question, QStringLiteral("Voreinstellung"), MessageButtons::YesNo,
                           MessageIcon::Question) == MessageAnswer::Yes;
}

void TInstallerWindow::Beep() {
  host_->Beep();
}

void TInstallerWindow::Error(const QString& text) {
  host_->MessageBox(text, QString(), MessageButtons::Ok, MessageIcon::Stop);
}

void TInstallerWindow::Warning(const QString& text, const QString& caption) {
  host_->MessageBox(text, caption, MessageButtons::Ok, MessageIcon::Exclamation);
}

void TInstallerWindow::Step(const QString& text) {
  status_->setText(text);
}

void TInstallerWindow::BeginUnpack() {
  status_->setText(QStringLiteral("Die Archive werden entpackt …"));
  progress_->setValue(0);
  progress_->setVisible(true);
  host_->BeginWait();
  // The run does not return to the event loop between steps, so the new text and bar are painted
  // from here. User input stays queued meanwhile.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TInstallerWindow::Progress(qint64 done, qint64 total) {
  // Thousandths, multiplied in 64 bits before the division: with total 200000, done 150 gives 0
  // and 200 gives 1, so the small steps between return early without a repaint. A total of zero
  // counts as finished.
  const int value = total > 0 ? static_cast<int>(done * 1000 / total) : 1000;
  if (value == progress_->value()) return;
  progress_->setValue(std::min(value, 1000));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TInstallerWindow::EndUnpack() {
  host_->EndWait();
  progress_->setVisible(false);
}

void TInstallerWindow::OpenManual(const QString& path) {
  // The manual has no message of its own when it does not open; the status line says where
  // it lies.
  manualOpened_ = host_->OpenDocument(path);
  if (manualOpened_) {
    status_->setText(QStringLiteral("Das Handbuch ist geöffnet."));
  } else {
    status_->setText(QStringLiteral("Das Handbuch liegt in %1.").arg(path));
  }
}

void TInstallerWindow::Finished(const QString& manual) {
  // manualOpened_ stays false when OpenManual was not called, and the dialog then shows the path.
  ClosingDialog dialog(manual, manualOpened_, this);
  host_->RunModal(dialog);
}

}  // namespace setup
