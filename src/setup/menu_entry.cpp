#include "setup/menu_entry.h"

#include <QDir>
#include <QFile>

#include "setup/atomic_file.h"
#include "setup/shipped_files.h"

namespace setup {
namespace {

// A value of a string key: backslash and the control characters escaped.
QString EscapeValue(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// One argument of the Exec key: quoted, with the characters that the quotes do not protect
// escaped, and "%" doubled, since a single one starts a field code.
QString QuoteExecArgument(const QString& argument) {
  QString quoted = "\"";
  for (QChar c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + '"';
}

// The Exec key's command: the quoted program and the files to open. A launcher may look for
// the program before it turns "%%" back into "%" (GLib does), and would find none in a path
// with a percent sign; such a path goes to a shell as an argument instead, where it is
// expanded before anything is looked for.
QString ExecCommand(const QString& program) {
  QString command = QuoteExecArgument(program) + " %F";
  if (program.contains('%')) {
    command = "sh -c " + QuoteExecArgument(QStringLiteral("exec \"$0\" \"$@\"")) + ' ' + command;
  }
  return command;
}

}  // namespace

QString UserDataHome() {
  QString configured = qEnvironmentVariable("XDG_DATA_HOME");
  if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return configured;
  return QDir::homePath() + "/.local/share";
}

QString DesktopEntryText(const QString& programDir) {
  const QString program = QDir(programDir).filePath("zepw");
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Ferienwerk\n"
             "GenericName=Urlaubsplaner\n"
             "Comment=Urlaub und Abwesenheiten der Abteilungen planen\n"
             "Exec=%1\n"
             "Path=%2\n"
             "Icon=zepw\n"
             "Terminal=false\n"
             "Categories=Office;\n")
      .arg(EscapeValue(ExecCommand(program)), EscapeValue(programDir));
}

MenuEntryResult InstallMenuEntry(const QString& programDir, const QString& dataHome) {
  MenuEntryResult result;
  const QString applications = dataHome + "/applications";
  const QString icons = dataHome + "/icons/hicolor/scalable/apps";
  result.desktopFile = applications + "/zepw.desktop";
  if (!QDir().mkpath(applications) ||
      !WriteAtomically(result.desktopFile, DesktopEntryText(programDir).toUtf8())) {
    result.ok = false;
    result.folder = applications;
    return result;
  }
  // Without its icon the entry still works; the desktop shows a default picture instead.
  QFile icon(QDir(programDir).filePath(kIcon));
  if (icon.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = icon.readAll();
    if (!QDir().mkpath(icons) || !WriteAtomically(icons + "/zepw.svg", bytes)) {
      result.ok = false;
      result.folder = icons;
    }
  }
  return result;
}

}  // namespace setup
