// The main frame's workspace.
#include "shell/workspace_client.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/host.h"
#include "widgets/help.h"
#include "widgets/window_message.h"

namespace zep {

TWorkspaceClient::TWorkspaceClient(QWidget* parent) : QMdiArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool TWorkspaceClient::HandleHelpKey(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
    // The window with the focus may show its own topic; the nearest window
    // that takes messages answers for the control that has the focus.
    long answer = 0;
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
      if (dynamic_cast<platform::TMessageReceiver*>(w)) {
        answer = platform::SendWindowMessage(w, platform::um_HelpRequest);
        break;
      }
    }
    if (answer != platform::kHelpShown) platform::ShowHelpIndex();
    return true;
  }
  if (key == Qt::Key_F1 && modifiers == Qt::ShiftModifier) {
    platform::SetHelpMode(true);
    return true;
  }
  if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
    platform::CurrentHost().Beep();
    if (platform::HelpMode()) platform::SetHelpMode(false);
    return true;
  }
  return false;
}

void TWorkspaceClient::keyPressEvent(QKeyEvent* event) {
  // Esc that a document window leaves unhandled outside help mode is no key
  // of the workspace: it ends here without a beep.
  QWidget* focus = QApplication::focusWidget();
  const bool fromChild = focus && focus != this && focus != viewport() && isAncestorOf(focus);
  if (event->key() == Qt::Key_Escape && fromChild && !platform::HelpMode()) {
    event->accept();
    return;
  }
  if (HandleHelpKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QMdiArea::keyPressEvent(event);
}

}  // namespace zep
