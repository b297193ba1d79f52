// The planner's QApplication: Qt's German translations, and one guard around every event.
#include "shell/planner_application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <new>

#include "core/common/messages.h"

namespace zep {

TPlannerApplication::TPlannerApplication(int& argc, char** argv)
    : QApplication(argc, argv), translations_(InstallQtTranslations()) {}

TPlannerApplication::~TPlannerApplication() = default;

bool TPlannerApplication::notify(QObject* receiver, QEvent* event) {
  return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool DeliverGuarded(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return false;
  }
}

std::unique_ptr<QTranslator> InstallQtTranslations() {
  auto translator = std::make_unique<QTranslator>();
  // The program speaks German whatever the desktop's language, so the German file is loaded
  // by name rather than by the system's locale.
  if (!translator->load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
  return translator;
}

}  // namespace zep
