// The host of the running planner: Qt's standard dialogs, the hourglass, the help viewer, modal
// dialogs.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "platform/host.h"
#include "widgets/help.h"

class QWidget;

namespace platform {

// Gives the window that a dialog belonged to the keyboard again when the
// dialog has gone. A window manager does this itself; without one (a bare X
// server) the window would stay inactive, and its widgets would take keys
// without ever hearing that they have the focus.
class GiveBackFocus {
 public:
  explicit GiveBackFocus(QWidget* owner);
  ~GiveBackFocus();
  GiveBackFocus(const GiveBackFocus&) = delete;
  GiveBackFocus& operator=(const GiveBackFocus&) = delete;

 private:
  QPointer<QWidget> owner_;
};

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;

  // The caption of message boxes that have none of their own.
  static constexpr const char* kDefaultCaption = "Ferienwerk";

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                    Modality modality) override;
  std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                       const std::string& text, int maxLength) override;
  std::optional<std::string> ChooseOpenFile(const std::string& caption,
                                            const std::string& pattern) override;
  std::optional<std::string> ChooseOpenOrNewFile(const std::string& caption,
                                                 const std::string& pattern) override;
  std::optional<std::string> ChooseSaveFile(const std::string& caption, const std::string& pattern,
                                            const std::string& suggestion) override;
  bool ChooseFont(LogFont& font) override;
  bool ChoosePrintFont(LogFont& font, uint32_t& colour) override;
  bool ChooseColour(const std::string& caption, uint32_t& colour) override;
  void Beep() override;
  int BeginWait() override;
  void EndWait(int previous) override;
  void ShowHelp(const HelpRequest& request) override;
  int RunModal(ModalDialog& dialog) override;

  // The help viewer, made at the first help request.
  THelpViewer* HelpViewer() const { return viewer_; }

  // The folder the file dialogs open in: the folder of the file chosen last,
  // at first the current directory.
  QString FileDialogFolder() const;

 private:
  QWidget* Owner() const;
  void RememberFolderOf(const QString& file);
  // The open dialog of both open commands: the chosen name, empty when cancelled; its folder is
  // remembered for the next dialog.
  QString RunOpenDialog(const std::string& caption, const std::string& pattern);

  QPointer<THelpViewer> viewer_;
  QString lastFolder_;
  int waitDepth_ = 0;
};

}  // namespace platform
