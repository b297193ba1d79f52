// zepw-setup: installs the planner from the distribution archives beside it into a program
// directory, in windows or, with --unattended, without any.
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "setup/installer_window.h"
#include "setup/menu_entry.h"
#include "setup/unattended.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args.push_back(QString::fromLocal8Bit(argv[i]));
  const setup::CommandLine commandLine = setup::ParseCommandLine(args);
  if (commandLine.help) {
    std::fputs(setup::kUsage, stdout);
    return 0;
  }
  if (!commandLine.error.isEmpty()) {
    std::fprintf(stderr, "zepw-setup: %s\n%s", commandLine.error.toUtf8().constData(),
                 setup::kUsage);
    return 1;
  }

  auto options = [&commandLine] {
    setup::InstallOptions o;
    o.sourceDir =
        commandLine.source.isEmpty() ? QCoreApplication::applicationDirPath() : commandLine.source;
    o.menuEntry = !commandLine.noMenu;
    o.dataHome = setup::UserDataHome();
    return o;
  };
  if (commandLine.unattended) {
    // No display is needed: only the core of Qt runs.
    QCoreApplication app(argc, argv);
    return setup::RunUnattended(commandLine, options(), stdout, stderr);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Setup"));
  setup::TInstallerWindow window(options());
  window.show();
  return QApplication::exec();
}
