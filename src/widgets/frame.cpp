// The main frame's services and the routing of commands.
#include "widgets/frame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "widgets/window_message.h"

namespace platform {

namespace {

// Keeps the pointer to the installed main frame and lets other windows use its services without
// holding the frame themselves. Forwarders test the pointer on each call, so they work before a
// frame is set and after it is removed. Messages travel down, through the list that FrameChildren
// takes from the workspace; commands travel up, from a widget through its parents to the frame
// widget.
TMainFrame* installedFrame = nullptr;

}  // namespace

TMainFrame* MainFrame() {
  return installedFrame;
}

void SetMainFrame(TMainFrame* frame) {
  installedFrame = frame;
}

void EnableMenuCommands(std::span<const int> commands, bool enabled) {
  if (installedFrame) installedFrame->EnableMenuCommands(commands, enabled);
}

void EnableMenuPopup(int position, bool enabled) {
  if (installedFrame) installedFrame->EnableMenuPopup(position, enabled);
}

void SetIconicChildFlag(bool on) {
  if (installedFrame) installedFrame->SetIconicChildFlag(on);
}

void RefreshUserKindMenu(bool enable) {
  if (installedFrame) installedFrame->RefreshUserKindMenu(enable);
}

void UpdateCommandStates() {
  if (installedFrame) installedFrame->UpdateCommandStates();
}

TChildWindow* AsChildWindow(QWidget* window) {
  return dynamic_cast<TChildWindow*>(window);
}

QMdiSubWindow* AddChildWindow(QWidget* window) {
  return installedFrame ? installedFrame->AddChildWindow(window) : nullptr;
}

std::vector<QWidget*> FrameChildren() {
  std::vector<QWidget*> children;
  if (!installedFrame || !installedFrame->Workspace()) return children;
  for (QMdiSubWindow* sub : installedFrame->Workspace()->subWindowList(QMdiArea::StackingOrder)) {
    // A subwindow may hold no widget; leaving it out spares the callers a null check on the
    // entries.
    if (sub->widget()) children.push_back(sub->widget());
  }
  return children;
}

QMdiSubWindow* SubWindowOf(QWidget* child) {
  for (QWidget* w = child; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

void BroadcastToChildren(int message, uintptr_t wParam, intptr_t lParam) {
  for (QWidget* child : FrameChildren()) PostWindowMessage(child, message, wParam, lParam);
}

QWidget* QueryChildren(int message, uintptr_t wParam, intptr_t lParam) {
  // A window may close or open others while it answers, so the list is taken
  // first and every entry checked before it is asked.
  std::vector<QPointer<QWidget>> children;
  for (QWidget* child : FrameChildren()) children.emplace_back(child);
  for (const QPointer<QWidget>& child : children) {
    // The QPointer turns null once its window is destroyed, so that entry is skipped. The first
    // answer ends the loop, and windows higher in the stacking order are then not asked.
    if (child && SendWindowMessage(child, message, wParam, lParam) == kQueryAnswered) return child;
  }
  return nullptr;
}

bool RouteCommandFrom(QWidget* start, int command) {
  QWidget* frame = installedFrame ? installedFrame->FrameWidget() : nullptr;
  bool frameAsked = false;
  for (QWidget* w = start; w; w = w->parentWidget()) {
    // Noted before the frame is asked, so a frame that declines the command here is not asked
    // again after the loop.
    if (w == frame) frameAsked = true;
    if (auto* target = dynamic_cast<TCommandTarget*>(w)) {
      if (target->Command(command)) return true;
    }
    if (w == frame) break;
  }
  // A focus outside the frame (or none) still reaches the main window.
  if (!frameAsked && frame) {
    if (auto* target = dynamic_cast<TCommandTarget*>(frame)) return target->Command(command);
  }
  return false;
}

bool RouteCommand(int command) {
  // Without a focus widget the start is null: the walk is skipped and the frame is asked directly.
  return RouteCommandFrom(QApplication::focusWidget(), command);
}

}  // namespace platform
