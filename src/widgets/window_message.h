// The private window messages through which the planner's windows tell each other of changes.
#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

namespace platform {

constexpr int WM_USER = 0x0400;

constexpr int um_CalendarChanged = WM_USER;  // long parameter: the current day
constexpr int um_StartDayChanged = WM_USER + 1;
constexpr int um_DrawButton = WM_USER + 7;
constexpr int um_FontChanged = WM_USER + 8;
constexpr int um_Repaint = WM_USER + 10;
constexpr int um_HelpRequest = WM_USER + 11;  // a help-aware window answers kHelpShown
constexpr int um_UserKindsChanged = WM_USER + 12;
constexpr int um_CloseEvaluations = WM_USER + 13;

// The answer that ends QueryChildren, and the answer of a window that has shown its own help.
constexpr long kQueryAnswered = -5;
constexpr long kHelpShown = -12;

// A window that takes private messages handles them all in this one function.
class TMessageReceiver {
 public:
  virtual ~TMessageReceiver() = default;
  // Returns the answer; 0 when the message means nothing to the window.
  virtual long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) = 0;
};

// The event that carries a posted message to its window.
class TWindowMessageEvent : public QEvent {
 public:
  TWindowMessageEvent(int message, uintptr_t wParam, intptr_t lParam)
      : QEvent(EventType()), Message(message), WParam(wParam), LParam(lParam) {}
  static QEvent::Type EventType();

  int Message;
  uintptr_t WParam;
  intptr_t LParam;
};

// Posts the message to target; it is delivered from the event loop, and not
// at all when target is gone by then or takes no messages.
void PostWindowMessage(QObject* target, int message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Delivers the message at once and returns the answer (0 when target takes no messages).
long SendWindowMessage(QObject* target, int message, uintptr_t wParam = 0, intptr_t lParam = 0);

}  // namespace platform
