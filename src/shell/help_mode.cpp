// Help mode's clicks on the workspace and its windows.
#include "shell/help_mode.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "widgets/help.h"
#include "widgets/help_window.h"

namespace zep {

int FrameHelpContext(QMdiSubWindow* sub, const QPoint& pos) {
  QStyleOptionTitleBar option;
  option.initFrom(sub);
  // The flags and the state tell the style which buttons the title bar has, and so where each one
  // lies; they must be set before the hit test.
  option.titleBarFlags = sub->windowFlags();
  option.titleBarState = static_cast<int>(sub->windowState());
  option.subControls = QStyle::SC_All;
  const int titleHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
  option.rect = QRect(0, 0, sub->width(), titleHeight);
  if (option.rect.contains(pos)) {
    switch (sub->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, sub)) {
      case QStyle::SC_TitleBarMinButton:
        return 11;
      case QStyle::SC_TitleBarMaxButton:
      case QStyle::SC_TitleBarNormalButton:
        return 12;
      case QStyle::SC_TitleBarSysMenu:
        return 13;
      case QStyle::SC_TitleBarLabel:
        return 10;
      // Parts without a topic, such as the close button, give 0 and keep their normal effect.
      default:
        return 0;
    }
  }
  // Below the title, whatever the content widget does not cover is border; without a content
  // widget there is none to tell apart.
  if (sub->widget() && !sub->widget()->geometry().contains(pos)) return 14;
  return 0;
}

// Tries the kinds of target from the most specific to the workspace itself, and the first that
// fits decides. A frame part without a topic ends the search at once with false.
bool HelpModeClick(QWidget* target, QMdiArea* workspace, const QPoint& globalPos) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(target)) {
    const int context = FrameHelpContext(sub, sub->mapFromGlobal(globalPos));
    if (context == 0) return false;
    platform::ShowHelpTopic(context);
    return true;
  }
  if (qobject_cast<QScrollBar*>(target)) {
    platform::ShowHelpTopic(15);
    return true;
  }
  const int32_t context = platform::HelpContextAt(target);
  if (context >= 0) {
    platform::ShowHelpTopic(context);
    return true;
  }
  // The area shows its content in a viewport, so a click on the empty workspace normally arrives
  // there and not at the QMdiArea.
  if (target == workspace || target == workspace->viewport()) {
    platform::SetHelpMode(false);
    platform::ShowHelpIndex();
    return true;
  }
  return false;
}

}  // namespace zep
