/*
 * Turns the installer's arguments into a CommandLine and lets that record answer what the
 * installation would otherwise ask a user. ParseCommandLine comes first; its caller has to look at
 * the error and help members, because RunUnattended does not. RunUnattended then wraps the record
 * in an UnattendedUi and passes it to RunInstallation, which calls back for answers and reports.
 * Steps and results go to out, errors and warnings to err.
 */
#include "setup/unattended.h"

#include "setup/setup_host.h"

namespace setup {

// Kept by hand: an option added or renamed in ParseCommandLine has to be changed here as well.
const char kUsage[] =
    "Aufruf: zepw-setup [--no-menu] [--source ORDNER]\n"
    "        zepw-setup --unattended --target VERZEICHNIS [--calendar KALENDER]\n"
    "                   [--replace-calendar] [--no-menu] [--open-manual] [--source ORDNER]\n"
    "\n"
    "Ohne --unattended fragt das Programm in Fenstern nach dem Programmverzeichnis und dem\n"
    "Kalender. Mit --unattended installiert es ohne Fenster nach VERZEICHNIS.\n"
    "\n"
    "  --calendar KALENDER  de, at oder ch für den Kalender eines Landes (Voreinstellung de),\n"
    "                       oder Land und Kürzel eines Bundeslandes oder Kantons nach\n"
    "                       ISO 3166-2: de-by, at-9, ch-zh ...\n"
    "  --replace-calendar   einen vorhandenen Standardkalender Z_KAL.KDF ersetzen; der\n"
    "                       bisherige bleibt als Z_KAL.~DF erhalten\n"
    "  --no-menu            keinen Menüeintrag anlegen und das Handbuch nicht öffnen\n"
    "  --open-manual        mit --unattended das Handbuch am Ende öffnen (sonst nennt die\n"
    "                       Ausgabe nur seinen Pfad)\n"
    "  --source ORDNER      die Archive aus ORDNER statt aus dem Ordner des Programms\n";

// Reads the arguments from left to right and stops at the first fault, so error names that one. A
// repeated option overwrites its earlier value: "--target a --target b" gives "b".
CommandLine ParseCommandLine(const QStringList& args) {
  CommandLine c;
  bool calendarGiven = false;
  for (int i = 0; i < args.size() && c.error.isEmpty(); ++i) {
    const QString& a = args[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. A following "--" word counts as a missing value: "--target --no-menu" is an error,
    // not a directory called "--no-menu".
    auto value = [&](QString& into) {
      if (i + 1 >= args.size() || args[i + 1].startsWith("--")) {
        c.error = QStringLiteral("%1 braucht einen Wert.").arg(a);
      } else {
        into = args[++i];
      }
    };
    if (a == "--unattended") {
      c.unattended = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--target") {
      value(c.target);
    } else if (a == "--calendar") {
      QString text;
      value(text);
      // Without this, the empty text would go on to ParseCalendarOption, and its complaint could
      // replace the one about the missing value.
      if (!c.error.isEmpty()) break;
      const std::optional<CalendarChoice> choice = ParseCalendarOption(text);
      if (!choice)
        c.error = QStringLiteral("Unbekannter Kalender „%1“.").arg(text);
      else
        c.calendar = *choice;
      // The calendar member has a value from the start, so it cannot show whether the option was
      // given; the check after the loop needs this flag.
      calendarGiven = true;
    } else if (a == "--replace-calendar") {
      c.replaceCalendar = true;
    } else if (a == "--no-menu") {
      c.noMenu = true;
    } else if (a == "--open-manual") {
      c.openManual = true;
    } else if (a == "--source") {
      value(c.source);
    } else {
      c.error = QStringLiteral("Unbekannte Angabe „%1“.").arg(a);
    }
  }
  // Combinations are judged only after the loop, since options may come in any order. A request
  // for help skips the check, so "--help --target x" is no error. An empty target counts as none,
  // and --no-menu and --source are valid in both modes.
  if (c.error.isEmpty() && !c.help) {
    if (c.unattended && c.target.isEmpty()) {
      c.error = QStringLiteral("--unattended braucht --target VERZEICHNIS.");
    } else if (!c.unattended &&
               (!c.target.isEmpty() || calendarGiven || c.replaceCalendar || c.openManual)) {
      c.error = QStringLiteral(
          "--target, --calendar, --replace-calendar und --open-manual gelten nur mit "
          "--unattended.");
    }
  }
  return c;
}

// Writes UTF-8 whatever the locale, and flushes after each line so that out and err keep their
// order when both lead to the same place.
void UnattendedUi::Print(std::FILE* to, const QString& text) {
  const QByteArray bytes = (text + '\n').toUtf8();
  std::fwrite(bytes.constData(), 1, bytes.size(), to);
  std::fflush(to);
}

std::optional<QString> UnattendedUi::AskProgramDirectory(const QString&) {
  return commandLine_.target;
}

std::optional<CalendarChoice> UnattendedUi::ChooseCalendar() {
  return commandLine_.calendar;
}

bool UnattendedUi::AskReplaceCalendar(const QString&) {
  if (!commandLine_.replaceCalendar) {
    Print(out_, QStringLiteral("Der vorhandene Standardkalender Z_KAL.KDF weicht vom gewählten "
                               "ab; --replace-calendar würde ihn ersetzen."));
  }
  return commandLine_.replaceCalendar;
}

// Joins paragraphs into one line: "A\n\nB" is printed as "zepw-setup: A B". The text is copied
// first because replace changes the string it is called on.
void UnattendedUi::Error(const QString& text) {
  Print(err_, QStringLiteral("zepw-setup: ") + QString(text).replace("\n\n", " "));
}

void UnattendedUi::Warning(const QString& text, const QString&) {
  Print(err_, QStringLiteral("zepw-setup: Warnung: ") + QString(text).replace("\n\n", " "));
}

void UnattendedUi::Step(const QString& text) {
  Print(out_, text);
}

void UnattendedUi::BeginUnpack() {
  Print(out_, QStringLiteral("Die Archive werden entpackt …"));
}

void UnattendedUi::OpenManual(const QString& path) {
  // An unattended installation opens nothing unless asked to: a script that runs it, also on a
  // desktop, must not end up with a viewer window, and the path is enough.
  const bool desktop =
      !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  // The order matters: OpenDetached runs only when the option was given and a display is set. If
  // one of the three fails, the path is still printed.
  if (commandLine_.openManual && desktop && OpenDetached(path)) {
    Print(out_, QStringLiteral("Handbuch geöffnet: %1").arg(path));
  } else {
    Print(out_, QStringLiteral("Handbuch: %1").arg(path));
  }
}

void UnattendedUi::Finished(const QString&) {
  Print(out_, QStringLiteral("Die Installation von ZEP ist abgeschlossen!"));
}

int RunUnattended(const CommandLine& commandLine, const InstallOptions& options, std::FILE* out,
                  std::FILE* err) {
  // The ui holds its own copy of the record but only borrows out and err, which must stay open
  // until RunInstallation returns.
  UnattendedUi ui(commandLine, out, err);
  return RunInstallation(ui, options) == InstallOutcome::Done ? 0 : 1;
}

}  // namespace setup
