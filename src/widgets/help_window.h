// The help-aware window: the base of the document windows, their grids and the calendar windows.
#pragma once

#include <QWidget>
#include <cstdint>

#include "widgets/window_message.h"

namespace platform {

// F1 in the window, or a request um_HelpRequest from the workspace, shows the
// window's help topic. Esc in help mode ends help mode, as it does in the
// workspace. A kind that handles more messages calls this class's
// WindowMessage for the ones it leaves.
class THelpWindow : public QWidget, public TMessageReceiver {
 public:
  THelpWindow(QWidget* parent, const QString& title, int32_t helpContext);

  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }

  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int32_t helpContext_;
};

// The help context of the nearest help-aware window that holds widget, or -1.
int32_t HelpContextAt(QWidget* widget);

}  // namespace platform
