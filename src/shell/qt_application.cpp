// The planner's QApplication: Qt's German translations, and one guard around every event.
#include "shell/qt_application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <new>

#include "core/common/messages.h"

namespace zep {

TQtApplication::TQtApplication(int& argc, char** argv)
    : QApplication(argc, argv), translations_(InstallQtTranslations()) {
  KeepPointInNumbers();
}

void KeepPointInNumbers() {
  // Qt takes the desktop's locale for the C library as it starts; on a German desktop that
  // would make every figure the C library formats "12,5". The planner writes its figures with
  // a point, as the command-line tool and the printouts do.
  std::setlocale(LC_NUMERIC, "C");
}

TQtApplication::~TQtApplication() = default;

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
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
  // Qt's standard dialogs write dates, sizes and units by the default locale: German too, so
  // the file dialog says "24. Dez." and "Bytes" and the page setup measures in millimetres.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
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
