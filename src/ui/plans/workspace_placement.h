// Showing a new evaluation or group window in the visible part of the workspace, as the active
// window with the keyboard.
#pragma once

#include <QRect>
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace zep {

// The largest size a window of the workspace is given when it opens: the
// workspace's visible area, or wanted when there is no workspace.
QSize WorkspaceRoom(const QMdiSubWindow* sub, QSize fallback);

// The most a window's content asks for: nine tenths of the workspace's
// visible area each way, so that the workspace's arrangement leaves the
// windows behind in sight; wanted when there is no workspace.
QSize ArrangedRoom(const QMdiSubWindow* sub, QSize wanted);

// Where a subwindow of the given rectangle lies wholly inside the visible
// area of the workspace: moved left and up just as far as it reaches out,
// never beyond the area's top left corner.
QRect InsideWorkspace(const QRect& window, const QSize& room);

// Gives the subwindow its size (bounded by the workspace), shows it inside
// the visible area, makes it the active one and gives the keyboard to
// focus, so that the menu offers the new window's commands at once.
void ShowInWorkspace(QMdiSubWindow* sub, QSize size, QWidget* focus);

}  // namespace zep
