// zepw-setup: installs the planner from the distribution archives beside it into a program
// directory, in windows or, with --unattended, without any.
#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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
  // Without a display Qt would end the program with an English message and a core dump.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fputs(
        "zepw-setup: Keine grafische Oberfläche gefunden (weder DISPLAY noch WAYLAND_DISPLAY "
        "ist gesetzt).\nOhne Fenster installiert \"zepw-setup --unattended --target "
        "VERZEICHNIS\".\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Setup"));
  // Qt's own texts (the edit field's context menu) and its dates and numbers in German, as the
  // rest of the installer.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QTranslator translator;
  if (translator.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
  setup::TInstallerWindow window(options());
  window.ShowMaximized();
  return QApplication::exec();
}
