// The planner: a QApplication with the Qt host, started by the planner's application object.
#include <QApplication>

#include "platform/host.h"
#include "platform/qt/qt_host.h"
#include "shell/planner_app.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plan"));
  platform::QtHost host;
  platform::SetHost(&host);
  int code = 1;
  {
    zep::TPlannerApp planner;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (planner.Start(arguments)) code = planner.Run();
  }
  platform::SetHost(nullptr);
  return code;
}
