// Delivery of the private window messages.
#include "widgets/window_message.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace platform {

namespace {

// Sees every posted message before the target's own event handling, so that a
// window needs nothing but TMessageReceiver to take messages.
class MessageDispatcher : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != TWindowMessageEvent::EventType()) return false;
    auto* message = static_cast<TWindowMessageEvent*>(event);
    SendWindowMessage(watched, message->Message, message->WParam, message->LParam);
    return true;
  }
};

void EnsureDispatcher() {
  // The dispatcher dies with its application; a later application gets a new one.
  static QPointer<QObject> dispatcher;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || dispatcher) return;
  dispatcher = new MessageDispatcher(app);
  app->installEventFilter(dispatcher);
}

}  // namespace

QEvent::Type TWindowMessageEvent::EventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void PostWindowMessage(QObject* target, int message, uintptr_t wParam, intptr_t lParam) {
  if (!target) return;
  EnsureDispatcher();
  QCoreApplication::postEvent(target, new TWindowMessageEvent(message, wParam, lParam));
}

long SendWindowMessage(QObject* target, int message, uintptr_t wParam, intptr_t lParam) {
  auto* receiver = dynamic_cast<TMessageReceiver*>(target);
  if (!receiver) return 0;
  return receiver->WindowMessage(message, wParam, lParam);
}

}  // namespace platform
