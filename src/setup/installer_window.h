// The installer's window: a status line and a progress bar over the archives, and the
// windowed form of every question of the installation through a SetupHost.
#pragma once

#include <QWidget>
#include <memory>

#include "setup/installer.h"
#include "setup/setup_host.h"

class QLabel;
class QProgressBar;

namespace setup {

class TInstallerWindow : public QWidget, public InstallerUi {
  Q_OBJECT
 public:
  // host: nullptr for the program's own QtSetupHost over this window.
  TInstallerWindow(const InstallOptions& options, SetupHost* host = nullptr);
  ~TInstallerWindow() override;

  // Runs the installation and returns the installer's exit code: 1 when the archives could
  // not be unpacked or the default calendar not made, 0 otherwise (also on cancel).
  int Install();

  // InstallerUi
  std::optional<QString> AskProgramDirectory(const QString& proposal) override;
  std::optional<CalendarChoice> ChooseCalendar() override;
  bool AskReplaceCalendar(const QString& question) override;
  void Beep() override;
  void Error(const QString& text) override;
  void Warning(const QString& text, const QString& caption) override;
  void Step(const QString& text) override;
  void BeginUnpack() override;
  void Progress(qint64 done, qint64 total) override;
  void EndUnpack() override;
  void OpenManual(const QString& path) override;
  void Finished(const QString& manual) override;

  const QProgressBar& ProgressBar() const { return *progress_; }

  // Shows the window over the whole screen, as an installer does, so that its dialogs stand
  // in the middle of the screen below the status at the top.
  void ShowMaximized();

 protected:
  // The installation starts once the window is on the screen.
  void showEvent(QShowEvent* event) override;

 private:
  InstallOptions options_;
  std::unique_ptr<SetupHost> ownHost_;
  SetupHost* host_;
  bool StartPending = true;
  bool manualOpened_ = false;
  QLabel* status_;
  QProgressBar* progress_;
};

}  // namespace setup
