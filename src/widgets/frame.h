// The main frame's services to every window: menu states, private messages to the children, command
// routing.
#pragma once

#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

#include "widgets/commands.h"
#include "widgets/desktop_stream.h"
#include "widgets/help_window.h"
#include "widgets/window_message.h"

class QMdiArea;
class QMdiSubWindow;

namespace platform {

// The command lists whose menu items are enabled and grayed together.
inline constexpr int PlanCommands[] = {
    Id(Command::SavePlan),       Id(Command::Leave),       Id(Command::SpecialLeave),
    Id(Command::WorkingDay),     Id(Command::HalfDay),     Id(Command::FreeDay),
    Id(Command::Absence),        Id(Command::LeaveLock),   Id(Command::LiftLeaveLock),
    Id(Command::YearEvaluation), Id(Command::CheckGroups), Id(Command::PrintPlan),
    Id(Command::MarkRange),      Id(Command::GoTo),        Id(Command::MonthEvaluation)};
inline constexpr int EvaluationCommands[] = {
    Id(Command::TakeOverRemainingLeave), Id(Command::ClearRemainingLeave),
    Id(Command::ChangeRemainingLeave), Id(Command::PrintEvaluation)};
inline constexpr int WindowListCommands[] = {Id(Command::Tile), Id(Command::Cascade),
                                             Id(Command::CloseAll)};

// What the main window offers the other windows. Exactly one frame is
// installed while the planner runs; without one the services do nothing.
class TMainFrame {
 public:
  virtual ~TMainFrame() = default;
  virtual QWidget* FrameWidget() = 0;
  virtual QMdiArea* Workspace() = 0;
  // Enables or grays the commands (at most 15, stopping at a 0) in the main menu.
  virtual void EnableMenuCommands(std::span<const int> commands, bool enabled) = 0;
  // Enables or grays a popup of the menu bar by its position (0 = the first).
  virtual void EnableMenuPopup(int position, bool enabled) = 0;
  virtual bool IsCommandEnabled(int command) const = 0;
  // Shows a document or calendar window in the workspace. The frame keeps
  // IconicChildFlag up to date as the window is minimised, restored and closed.
  virtual QMdiSubWindow* AddChildWindow(QWidget* window) = 0;
  virtual void SetIconicChildFlag(bool on) = 0;
  virtual bool IconicChildFlag() const = 0;
  // Puts the names of the user-defined kinds into the items 141 to 148; they
  // are enabled only when enable is true and the kind is active.
  virtual void RefreshUserKindMenu(bool enable) = 0;
  // Sets the menu to what the active child window declares (TChildWindow::MenuState).
  virtual void UpdateCommandStates() = 0;
};

TMainFrame* MainFrame();
// Installs frame (not owned); nullptr removes it.
void SetMainFrame(TMainFrame* frame);

// Forwarders to the installed frame; they do nothing without one.
void EnableMenuCommands(std::span<const int> commands, bool enabled);
void EnableMenuPopup(int position, bool enabled);
void SetIconicChildFlag(bool on);
void RefreshUserKindMenu(bool enable);
void UpdateCommandStates();
// Shows window in the workspace of the frame; nullptr without a frame.
QMdiSubWindow* AddChildWindow(QWidget* window);

// The document and calendar windows of the frame (the widgets inside its
// MDI subwindows), from the bottom of the stacking order to the top.
std::vector<QWidget*> FrameChildren();
// The MDI subwindow that holds a frame child, or nullptr.
QMdiSubWindow* SubWindowOf(QWidget* child);

// Posts the message to every child window of the frame, without waiting.
void BroadcastToChildren(int message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Sends the message to the child windows in turn and returns the first that
// answers -5, or nullptr.
QWidget* QueryChildren(int message, uintptr_t wParam = 0, intptr_t lParam = 0);

// A window that carries out commands.
class TCommandTarget {
 public:
  virtual ~TCommandTarget() = default;
  // True when the window handled the command.
  virtual bool Command(int command) = 0;
};

// Routes a command from the widget that has the keyboard focus up through its
// parents to the main frame; the first target that handles it carries it out.
// True when one did.
bool RouteCommand(int command);
// The same, starting from a given widget.
bool RouteCommandFrom(QWidget* start, int command);

// The window class name of the evaluation windows, which are closed when the
// user-defined kinds change.
constexpr const char* kEvaluationWindowClass = "ZEPWAUSWERTUNG";

// What the menu offers while a child window is the active one.
struct TMenuState {
  // The commands of the lists PlanCommands and EvaluationCommands, and any
  // others of the window's, that are enabled; the rest of those lists is grayed.
  std::vector<int> Commands;
  bool EvaluationPopup = false;  // the popup "A&uswertung"
  bool UserKinds = false;        // the items 141 to 148, each by its kind's Active
};

// The one base of the windows the frame shows in its workspace: document
// windows (plans, evaluations, groups) and calendar windows. The frame finds
// everything it asks of its children here: the commands a window carries
// out and the menu it offers, its private messages (with the help request
// of a help-aware window), whether it may close when the program ends, and
// its record in the desktop file.
class TChildWindow : public THelpWindow, public TCommandTarget, public TDesktopObject {
 public:
  explicit TChildWindow(QWidget* parent = nullptr, const QString& title = {},
                        int32_t helpContext = 0)
      : THelpWindow(parent, title, helpContext) {}

  // The window class name ("ZEPWPLAN", "ZEPKalenderGitter", ...).
  virtual const char* WindowClass() const = 0;
  // The menu while this window is active; the default offers nothing of the
  // plan and evaluation commands.
  virtual TMenuState MenuState() const { return {}; }
  // Asked when the program ends; true when the window may close (a modified
  // plan asks whether to save first).
  virtual bool CanClose() { return true; }
  // TCommandTarget: the commands the window carries out; none by default.
  bool Command(int command) override {
    (void)command;
    return false;
  }
  // TDesktopObject: 0 keeps the window out of the desktop file.
  uint16_t DesktopType() const override { return 0; }
  void StoreDesktop(TDesktopWriter& out) const override { (void)out; }
};

// The child window a frame child is, or nullptr.
TChildWindow* AsChildWindow(QWidget* window);

}  // namespace platform
