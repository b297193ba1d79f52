// Help mode's clicks: which help topic a click on a part of the workspace shows.
#pragma once

#include <QPoint>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zep {

// The help context of a part of an MDI subwindow's frame at a position in
// the subwindow: 10 the title, 11 minimise, 12 maximise or restore, 13 the
// system menu, 14 the border; 0 when a click there is handled normally.
int FrameHelpContext(QMdiSubWindow* sub, const QPoint& pos);

// A left click in help mode on target at globalPos: shows the topic of a
// subwindow's frame part, of a scroll bar (15), of a help-aware window, or
// the index for the empty workspace (which ends help mode). False when the
// click means nothing to help mode and goes on as a normal click.
bool HelpModeClick(QWidget* target, QMdiArea* workspace, const QPoint& globalPos);

}  // namespace zep
