// The planner's main frame: menu, command routing, menu states, context help, exit.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "widgets/commands.h"
#include "widgets/desktop_stream.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

class QAction;
class QMenu;

namespace zep {

class TWorkspaceClient;

class TMainWindow : public QMainWindow,
                    public platform::TMainFrame,
                    public platform::TCommandTarget,
                    public platform::TMessageReceiver {
 public:
  TMainWindow();
  ~TMainWindow() override;

  // Gives the frame the position, size and state of a desktop record.
  void RestoreFrom(const platform::TWindowRecord& record, uint8_t wasZoomed);
  uint8_t WasZoomed() const { return wasZoomed_; }

  // The window set-up: grays popup 2 and the plan and evaluation commands,
  // creates the restored windows in their creation order, logs in, asks for
  // the maximised frame and opens the plans of the command line. False when
  // the login failed and the program must quit.
  bool SetupWindow(std::vector<platform::TLoadedObject> restored, const QStringList& arguments);
  void OpenPlansFromCommandLine(const QStringList& arguments);

  // A menu command or accelerator: in help mode it shows the command's topic
  // instead; otherwise it is routed from the focus up to this window.
  void DispatchCommand(int command);
  // The exit sequence of the frame's can-close.
  bool CanCloseProgram();

  // What SaveDesktop writes.
  platform::TWindowRecord DesktopRecord() const;
  std::vector<const platform::TDesktopObject*> DesktopChildren() const;

  QAction* Action(int command) const;
  QMenu* Popup(int position) const;
  TWorkspaceClient* Client() const { return client_; }

  // TMainFrame.
  QWidget* FrameWidget() override { return this; }
  QMdiArea* Workspace() override;
  void EnableMenuCommands(std::span<const int> commands, bool enabled) override;
  void EnableMenuPopup(int position, bool enabled) override;
  bool IsCommandEnabled(int command) const override;
  QMdiSubWindow* AddChildWindow(QWidget* window) override;
  void SetIconicChildFlag(bool on) override;
  bool IconicChildFlag() const override { return iconicChildFlag_; }
  void RefreshUserKindMenu(bool enable) override;
  void UpdateCommandStates() override;

  // TCommandTarget: the commands of the frame: those registered by the
  // window kinds and dialogs (RegisterFrameCommand), then the frame's own.
  // False for a command that nothing carries out.
  bool Command(int command) override;
  // TMessageReceiver: um_CloseEvaluations.
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;

  // Called once the frame has agreed to close.
  std::function<void()> Closed;

  // The menu initialisation that runs whenever a popup opens.
  void UpdateMenuState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildAccelerators();
  void ArrangeIcons();
  // Looks whether another machine took a lock of an open plan away, and shows it in the window.
  void NoticeLostLocks();
  void CascadeWindows();
  void CloseAllWindows();
  void CloseEvaluationWindows();
  void WatchSubWindow(QMdiSubWindow* sub);
  // The open windows at the end of the popup "&Fenster".
  void UpdateWindowList();
  bool IsOwnMenu(const QObject* menu) const;
  // Closes the open menus and gives the keyboard back to the window that had it.
  void LeaveMenus();

  TWorkspaceClient* client_;
  std::map<int, QAction*> actions_;
  std::vector<QMenu*> popups_;
  bool iconicChildFlag_ = false;
  uint8_t wasZoomed_ = 0;
  std::vector<QAction*> windowListActions_;
  // The commands the active child window declared in its menu state.
  std::vector<int> declaredCommands_;
  bool closing_ = false;
  // Whether each subwindow is minimised, for the moment it is destroyed.
  std::map<QObject*, bool> minimized_;
};

}  // namespace zep
