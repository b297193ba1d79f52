/*
 * Runs the installation as one sequence of steps, each of which must succeed before the next
 * begins. The entered directory is normalised and created, the archives are unpacked into it, and
 * the default calendar is then copied from a file found there, which is why unpacking comes first.
 * Failures are reported through the InstallerUi and returned as an outcome; nothing already
 * unpacked is removed. File names in the program directory are looked up without regard to case,
 * so a file spelled differently is reused.
 */
#include "setup/installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "setup/archive_unpacker.h"
#include "setup/atomic_file.h"
#include "setup/menu_entry.h"
#include "setup/shipped_files.h"

namespace setup {
namespace {

// Nothing means a failure, while an empty file gives an empty array. The error is checked after
// readAll because that call returns whatever it got before a read error.
std::optional<QByteArray> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

// The existing file of that name in dir matched without regard to case, else the name as given.
QString FileIn(const QString& dir, const QString& name) {
  // The fallback path need not exist, so the result also serves as the target of a first write.
  return FindWithoutCase(dir, name).value_or(dir + '/' + name);
}

// Copies the chosen calendar to the default calendar. An existing default calendar that
// differs is replaced only when the user agrees, and its former content is kept as the backup.
InstallOutcome MakeDefaultCalendar(InstallerUi& ui, const QString& dir,
                                   const CalendarChoice& choice) {
  const QString sourceName = choice.FileName();
  const std::optional<QString> sourcePath = FindWithoutCase(dir, sourceName);
  const std::optional<QByteArray> bytes = sourcePath ? ReadFile(*sourcePath) : std::nullopt;
  // An empty calendar counts as unreadable, and this is settled before the existing default
  // calendar is touched.
  if (!bytes || bytes->isEmpty()) {
    ui.Error(QStringLiteral("Der Kalender %1 kann nicht gelesen werden!").arg(sourceName));
    return InstallOutcome::CalendarFailed;
  }
  const QString target = FileIn(dir, kDefaultCalendar);
  if (QFileInfo::exists(target)) {
    const std::optional<QByteArray> old = ReadFile(target);
    // Installing the same calendar again asks nothing and leaves an earlier backup alone. An old
    // file that cannot be read never counts as equal, so the question follows.
    if (old && *old == *bytes) {
      ui.Step(QStringLiteral("Der Standardkalender %1 ist schon der Kalender „%2“.")
                  .arg(kDefaultCalendar, choice.DisplayName()));
      return InstallOutcome::Done;
    }
    const QString question =
        QStringLiteral(
            "Im Programmverzeichnis gibt es schon einen Standardkalender %1.\n\n"
            "Soll er durch den Kalender „%2“ ersetzt werden? Der bisherige bleibt als %3 "
            "erhalten.")
            .arg(kDefaultCalendar, choice.DisplayName(), kDefaultCalendarBackup);
    if (!ui.AskReplaceCalendar(question)) {
      ui.Step(QStringLiteral("Der bisherige Standardkalender %1 bleibt.").arg(kDefaultCalendar));
      // Keeping the old calendar is a valid answer, not a cancel: Done lets RunInstallation go on
      // to the menu entry.
      return InstallOutcome::Done;
    }
    // The backup must be on disk before the target is overwritten. If the old content could not be
    // read or saved, the installation stops with the old default calendar still in place.
    if (!old || !WriteAtomically(FileIn(dir, kDefaultCalendarBackup), *old)) {
      ui.Error(QStringLiteral("Die Sicherung %1 kann nicht geschrieben werden!")
                   .arg(kDefaultCalendarBackup));
      return InstallOutcome::CalendarFailed;
    }
    ui.Step(QStringLiteral("Der bisherige Standardkalender ist als %1 gesichert.")
                .arg(kDefaultCalendarBackup));
  }
  if (!WriteAtomically(target, *bytes)) {
    ui.Error(QStringLiteral("Der Standardkalender %1 kann nicht geschrieben werden!")
                 .arg(kDefaultCalendar));
    return InstallOutcome::CalendarFailed;
  }
  ui.Step(QStringLiteral("Standardkalender %1: Kalender „%2“ (%3).")
              .arg(kDefaultCalendar, choice.DisplayName(), sourceName));
  return InstallOutcome::Done;
}

}  // namespace

QString ProposedProgramDirectory() {
  // A home of "/" already ends in a slash and gives "/ZEP"; "/home/user" gives "/home/user/ZEP".
  QString home = QDir::homePath();
  if (!home.endsWith('/')) home += '/';
  return home + "ZEP";
}

QString ProgramDirectoryFromEntry(const QString& entry) {
  QString dir = entry.trimmed();
  if (dir.isEmpty()) return QString();
  // The size check keeps the root "/" from becoming empty. Chopping first also turns "~/" into
  // "~", which the next test expands. With the home /home/user, "~/ZEP/" becomes "~/ZEP" and then
  // "/home/user/ZEP".
  if (dir.size() > 1 && dir.endsWith('/')) dir.chop(1);
  if (dir == "~")
    dir = QDir::homePath();
  else if (dir.startsWith("~/"))
    dir = QDir::homePath() + dir.mid(1);
  // An absolute path passes through absoluteFilePath unchanged; cleanPath then resolves "." and
  // ".." and removes doubled slashes.
  return QDir::cleanPath(QDir::current().absoluteFilePath(dir));
}

InstallOutcome RunInstallation(InstallerUi& ui, const InstallOptions& options) {
  const std::optional<QString> entry = ui.AskProgramDirectory(ProposedProgramDirectory());
  if (!entry) return InstallOutcome::Cancelled;
  const QString dir = ProgramDirectoryFromEntry(*entry);
  const QFileInfo info(dir);
  // An existing directory is accepted as it is, an existing file is refused, and mkpath creates
  // missing parents too.
  if (dir.isEmpty() || (info.exists() && !info.isDir()) ||
      (!info.exists() && !QDir().mkpath(dir))) {
    ui.Beep();
    ui.Error(QStringLiteral("Verzeichnis kann nicht erzeugt werden!"));
    return InstallOutcome::NoDirectory;
  }
  ui.Step(QStringLiteral("Programmverzeichnis: %1").arg(dir));

  // Unpacking is over when the last archive has been read to its end and the marker it
  // carries as its last entry is in place; there is nothing to wait for beyond that.
  QStringList archives;
  for (const QString& name : ArchivesIn(options.sourceDir))
    archives.push_back(QDir(options.sourceDir).filePath(name));
  if (archives.isEmpty()) {
    ui.Error(QStringLiteral("Fehler beim Entpacken!\n\nIm Ordner %1 liegen keine Archive.")
                 .arg(options.sourceDir));
    return InstallOutcome::UnpackFailed;
  }
  ui.BeginUnpack();
  const UnpackReport report = UnpackArchives(
      archives, dir, [&ui](qint64 done, qint64 total) { ui.Progress(done, total); }, kMarkerFile);
  // Called before the report is looked at, so that the unpacking display has ended on failure as
  // well, before an error message appears.
  ui.EndUnpack();
  if (!report.ok) {
    // Both texts go into one arg call, so a "%2" inside an archive's name is not taken for a
    // placeholder.
    ui.Error(QStringLiteral("Fehler beim Entpacken!\n\n%1: %2")
                 .arg(report.failedArchive, report.reason));
    return InstallOutcome::UnpackFailed;
  }
  // The marker must come from these archives: one left by an earlier installation in the same
  // directory says nothing about whether this one unpacked whole.
  const bool markerWritten = std::any_of(
      report.written.begin(), report.written.end(),
      [](const QString& name) { return name.compare(kMarkerFile, Qt::CaseInsensitive) == 0; });
  const std::optional<QString> marker = FindWithoutCase(dir, kMarkerFile);
  // Being listed as written is not enough: the marker must also be found in the directory and hold
  // at least one byte.
  if (!markerWritten || !marker || QFileInfo(*marker).size() <= 0) {
    ui.Error(QStringLiteral("Fehler beim Entpacken!\n\nDie Archive sind unvollständig: %1 fehlt.")
                 .arg(kMarkerFile));
    return InstallOutcome::UnpackFailed;
  }
  ui.Step(QStringLiteral("Entpackt: %1 Dateien geschrieben.").arg(report.written.size()));
  if (!report.kept.isEmpty()) {
    ui.Step(QStringLiteral("Vorhandene Dateien behalten: %1.").arg(report.kept.join(", ")));
  }

  const std::optional<CalendarChoice> choice = ui.ChooseCalendar();
  // Cancelling here leaves the unpacked files in the program directory.
  if (!choice) return InstallOutcome::Cancelled;
  const InstallOutcome calendar = MakeDefaultCalendar(ui, dir, *choice);
  if (calendar != InstallOutcome::Done) return calendar;

  if (options.menuEntry) {
    const MenuEntryResult menu = InstallMenuEntry(dir, options.dataHome);
    if (menu.ok) {
      ui.Step(QStringLiteral("Menüeintrag „Ferienwerk“: %1").arg(menu.desktopFile));
    } else {
      ui.Warning(QStringLiteral("Der Menüeintrag kann nicht angelegt werden: In den Ordner %1 "
                                "kann nicht geschrieben werden.\n\nDie Installation geht ohne "
                                "ihn weiter; ZEP startet mit %2.")
                     .arg(menu.folder, QDir(dir).filePath("zepw")),
                 QStringLiteral("Menüeintrag"));
    }
    // The manual opens even when the menu entry failed, since that failure only warns.
    ui.OpenManual(FileIn(dir, kManual));
  }
  ui.Finished(FileIn(dir, kManual));
  return InstallOutcome::Done;
}

}  // namespace setup
