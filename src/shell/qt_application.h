// The planner's QApplication: Qt's German translations, and one guard around every event.
#pragma once

#include <QApplication>
#include <functional>
#include <memory>

class QTranslator;

namespace zep {

// Every event of the planner is delivered under a guard: a command, a dialog's button or a
// key that runs out of memory is abandoned with "Zuwenig Speicherplatz!" instead of letting the
// exception pass through Qt's event handling, which does not allow it.
class TQtApplication : public QApplication {
 public:
  TQtApplication(int& argc, char** argv);
  ~TQtApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::unique_ptr<QTranslator> translations_;
};

// Sets the C library's number format back to the point of the "C" locale after Qt has taken
// the desktop's locale, so that the figures are the same on every desktop.
void KeepPointInNumbers();

// Runs deliver; when memory runs out, shows "Zuwenig Speicherplatz!" and gives false, as for an
// event nobody handled.
bool DeliverGuarded(const std::function<bool()>& deliver);

// Makes German the default locale and loads Qt's German translations (qtbase_de from Qt's
// translation folder) into the running application, so that the standard dialogs and buttons
// speak German and write dates and sizes the German way. Nullptr when the translations cannot
// be read; the translator leaves the application when it is destroyed.
std::unique_ptr<QTranslator> InstallQtTranslations();

}  // namespace zep
