// The planner: its QApplication with the Qt host, started by the planner's application object.
#include <cstdio>
#include <cstring>

#include "core/engine/engine_context.h"
#include "shell/planner_app.h"
#include "shell/qt_application.h"
#include "widgets/qt_host.h"

namespace {

// Asked for its usage, the planner says it on standard output and starts no
// window; any other argument is a plan file to open.
bool PrintUsageIfAsked(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") != 0 && std::strcmp(argv[i], "-h") != 0) continue;
    std::fputs(
        "zepw - der Urlaubsplaner\n\n"
        "Aufruf: zepw [PLANDATEI ...]\n"
        "  öffnet jede genannte Plandatei (etwa VERKAUF.027) in einem Planungsfenster.\n"
        "  Einstellungen, Kalender, Benutzer und Hilfe liegen im Programmverzeichnis\n"
        "  neben zepw (in einer Systeminstallation /usr/share/zep). Darf der Benutzer es\n"
        "  nicht beschreiben, stehen seine Einstellungen in ~/.config/zep und der Kalender\n"
        "  und die Abwesenheitsarten, die er ändert, in ~/.local/share/zep; zep paths\n"
        "  zeigt, welche Dateien gelten, zep --help die Befehle des Werkzeugs.\n",
        stdout);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (PrintUsageIfAsked(argc, argv)) return 0;
  zep::TQtApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plan"));
  platform::QtHost host;
  // The planner's one engine, with the Qt host; an export into a pipe nobody reads from says so
  // instead of leaving the windows frozen. It ends before the host and the application do.
  zep::TEngineContext context;
  context.SetHost(&host);
  context.Platform.WaitForPipeReaders = false;
  int code = 1;
  {
    zep::TPlannerApp planner(context);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (planner.Start(arguments)) code = planner.Run();
  }
  return code;
}
