// The planner: its QApplication with the Qt host, started by the planner's application object.
#include "platform/host.h"
#include "platform/qt/qt_host.h"
#include "shell/planner_app.h"
#include "shell/planner_application.h"

int main(int argc, char* argv[]) {
  zep::TPlannerApplication app(argc, argv);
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
