// The planner's main frame: menu, command routing, menu states, context help, exit.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/qt/desktop_stream.h"
#include "platform/qt/frame.h"
#include "platform/qt/window_message.h"

class QAction;
class QMenu;

namespace zep {

class TDepartment;
class TWorkspaceClient;

// Opens a plan window for a plan file of a department and a year; installed
// by the plan windows, absent until they exist.
using PlanWindowOpener =
    std::function<void(const std::string& planFile, TDepartment* department, int year)>;
PlanWindowOpener& PlanWindowOpenerHook();

// The plan year of a plan file's three-digit extension: the year ending in
// those digits that lies nearest to the current year (994 → 1994, 005 → 2005).
int PlanYearOfExtension(int digits, int currentYear);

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

  // TCommandTarget: the main window's part of the routing table.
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
  void CloseEvaluationWindows();
  bool HelpClick(QWidget* target, const QPoint& globalPos);
  void WatchSubWindow(QMdiSubWindow* sub);
  // The open windows at the end of the popup "&Fenster".
  void UpdateWindowList();
  bool IsOwnMenu(const QObject* menu) const;

  TWorkspaceClient* client_;
  std::map<int, QAction*> actions_;
  std::vector<QMenu*> popups_;
  bool iconicChildFlag_ = false;
  uint8_t wasZoomed_ = 0;
  std::vector<QAction*> windowListActions_;
  bool closing_ = false;
  // Whether each subwindow is minimised, for the moment it is destroyed.
  std::map<QObject*, bool> minimized_;
};

}  // namespace zep
