// Showing a new evaluation or group window in the visible part of the workspace, as the active
// window with the keyboard.
#include "ui/plans/workspace_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "widgets/frame.h"

namespace zep {

QSize WorkspaceRoom(const QMdiSubWindow* sub, QSize fallback) {
  if (sub && sub->mdiArea()) return sub->mdiArea()->viewport()->size();
  return fallback;
}

QSize ArrangedRoom(const QMdiSubWindow* sub, QSize wanted) {
  const QSize room = WorkspaceRoom(sub, wanted);
  return QSize(room.width() * 9 / 10, room.height() * 9 / 10);
}

QRect InsideWorkspace(const QRect& window, const QSize& room) {
  QRect placed = window;
  const int x = std::clamp(window.x(), 0, std::max(0, room.width() - window.width()));
  const int y = std::clamp(window.y(), 0, std::max(0, room.height() - window.height()));
  placed.moveTo(x, y);
  return placed;
}

void ShowInWorkspace(QMdiSubWindow* sub, QSize size, QWidget* focus) {
  if (!sub) return;
  const QSize room = WorkspaceRoom(sub, size);
  sub->resize(size.boundedTo(room));
  sub->show();
  // The workspace places a new window where it overlaps the others least,
  // which may be beyond the visible area; the user would not see it open.
  sub->setGeometry(InsideWorkspace(sub->geometry(), room));
  if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  if (focus) focus->setFocus();
  platform::UpdateCommandStates();
}

}  // namespace zep
