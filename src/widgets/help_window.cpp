// The help-aware window.
#include "widgets/help_window.h"

#include <QKeyEvent>

#include "platform/host.h"
#include "widgets/help.h"

namespace platform {

// Shows the window's help topic on F1 or um_HelpRequest, lets Esc end help mode, and finds a
// widget's context through its parents.
THelpWindow::THelpWindow(QWidget* parent, const QString& title, int32_t helpContext)
    : QWidget(parent), helpContext_(helpContext) {
  setWindowTitle(title);
}

long THelpWindow::WindowMessage(int message, uintptr_t, intptr_t) {
  if (message == um_HelpRequest) {
    ShowHelpTopic(helpContext_);
    return kHelpShown;
  }
  return 0;
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelpTopic(helpContext_);
    return;
  }
  if (event->key() == Qt::Key_Escape && HelpMode()) {
    CurrentHost().Beep();
    SetHelpMode(false);
    return;
  }
  // Esc outside help mode and F1 with a modifier also get here.
  QWidget::keyPressEvent(event);
}

int32_t HelpContextAt(QWidget* widget) {
  // The walk starts at widget itself, so the innermost help window wins; null gives -1.
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* help = dynamic_cast<THelpWindow*>(w)) return help->HelpContext();
  }
  return -1;
}

}  // namespace platform
