// The main frame's services to every window: menu states, private messages to the children, command
// routing.
#pragma once

#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace platform {

// The command lists whose menu items are enabled and grayed together.
inline constexpr int PlanCommands[] = {107, 108, 109, 110, 111, 112, 113, 114,
                                       115, 117, 132, 134, 150, 151, 139};
inline constexpr int EvaluationCommands[] = {118, 119, 120, 135};
inline constexpr int WindowListCommands[] = {24336, 24337, 24338};

// The commands of the user-defined kinds: kind i is command kFirstUserKindCommand + i.
constexpr int kFirstUserKindCommand = 141;
// Commands of the framework: arrange icons, tile, cascade, close all, close the main window.
constexpr int kArrangeIconsCommand = 24335;
constexpr int kTileCommand = 24336;
constexpr int kCascadeCommand = 24337;
constexpr int kCloseAllCommand = 24338;
constexpr int kExitCommand = 24340;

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
};

TMainFrame* MainFrame();
// Installs frame (not owned); nullptr removes it.
void SetMainFrame(TMainFrame* frame);

// Forwarders to the installed frame; they do nothing without one.
void EnableMenuCommands(std::span<const int> commands, bool enabled);
void EnableMenuPopup(int position, bool enabled);
void SetIconicChildFlag(bool on);
void RefreshUserKindMenu(bool enable);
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
// user-defined kinds change; a window carries its class name as objectName.
constexpr const char* kEvaluationWindowClass = "ZEPWAUSWERTUNG";

// A document window that is asked whether it may close when the program ends.
class TClosableWindow {
 public:
  virtual ~TClosableWindow() = default;
  // True when the window may close (a modified plan asks whether to save first).
  virtual bool CanClose() = 0;
};

}  // namespace platform
