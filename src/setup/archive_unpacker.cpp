#include "setup/archive_unpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

#include "setup/shipped_files.h"

namespace setup {
namespace {

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// What the user reads when the library cannot go on in an archive: that it is damaged or cut
// short, with the library's own (English) words in brackets for whoever looks into it.
QString DamagedArchive(archive* a) {
  const char* text = a ? archive_error_string(a) : nullptr;
  const QString reason = QStringLiteral("Das Archiv ist beschädigt oder unvollständig.");
  return text && *text ? reason + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(text))
                       : reason;
}

// Opens an archive for reading; on failure reason says why. The library reads the first
// block when it opens, so a file that opens as a file but not as an archive is damaged.
ArchivePtr OpenArchive(const QString& path, QString& reason) {
  ArchivePtr a(archive_read_new());
  archive_read_support_filter_all(a.get());
  archive_read_support_format_tar(a.get());
  archive_read_support_format_gnutar(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), 64 * 1024) !=
      ARCHIVE_OK) {
    QFile file(path);
    reason = file.open(QIODevice::ReadOnly) ? DamagedArchive(a.get())
                                            : QStringLiteral(
                                                  "Das Archiv kann nicht geöffnet "
                                                  "werden: %1")
                                                  .arg(file.errorString());
    return nullptr;
  }
  return a;
}

enum class Pass { Check, Write };

// One pass over one archive. In the check pass nothing is written; in the write pass each
// file is written, replaced or kept. Progress is reported in both passes: before is what the
// passes have read of the archives so far, total what they read in all.
bool RunPass(Pass pass, const QString& archivePath, const QString& targetDir, qint64 before,
             qint64 total, const ProgressFunction& progress, UnpackReport& report,
             QStringList& entries) {
  const QString archiveName = QFileInfo(archivePath).fileName();
  auto fail = [&](const QString& reason) {
    report.ok = false;
    report.failedArchive = archiveName;
    report.reason = reason;
    return false;
  };
  QString openFailure;
  ArchivePtr a = OpenArchive(archivePath, openFailure);
  if (!a) return fail(openFailure);
  archive_entry* entry = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a.get(), &entry);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) return fail(DamagedArchive(a.get()));
    const QString entryName = QFile::decodeName(archive_entry_pathname(entry));
    const std::optional<QString> relative = SafeEntryPath(entryName);
    if (!relative) {
      return fail(QStringLiteral("Der Eintrag „%1“ läge außerhalb des Programmverzeichnisses.")
                      .arg(entryName));
    }
    if (pass == Pass::Check) entries.push_back(*relative);
    const mode_t type = archive_entry_filetype(entry);
    if (type == AE_IFDIR) {
      if (pass == Pass::Write && !FindWithoutCase(targetDir, *relative) &&
          !QDir(targetDir).mkpath(*relative)) {
        return fail(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(*relative));
      }
      continue;
    }
    if (type != AE_IFREG) {
      return fail(QStringLiteral("Der Eintrag „%1“ ist keine gewöhnliche Datei.").arg(entryName));
    }

    std::unique_ptr<QSaveFile> out;
    if (pass == Pass::Write) {
      const std::optional<QString> existing = FindWithoutCase(targetDir, *relative);
      if (existing && !IsReplacedOnUpdate(*relative)) {
        report.kept.push_back(*relative);
      } else {
        // A new file goes into its folder as the folder is spelt on disk.
        const QString parent = QFileInfo(*relative).path();
        QString folder = targetDir;
        if (parent != ".") {
          const std::optional<QString> found = FindWithoutCase(targetDir, parent);
          if (!found && !QDir(targetDir).mkpath(parent)) {
            return fail(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(parent));
          }
          folder = found ? *found : targetDir + '/' + parent;
        }
        const QString target =
            existing ? *existing : folder + '/' + QFileInfo(*relative).fileName();
        out = std::make_unique<QSaveFile>(target);
        if (!out->open(QIODevice::WriteOnly)) {
          return fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                          .arg(*relative, out->errorString()));
        }
      }
    }
    // Read the data through in both passes: only so does a damaged archive show.
    char buffer[64 * 1024];
    for (;;) {
      const la_ssize_t n = archive_read_data(a.get(), buffer, sizeof buffer);
      if (n < 0) {
        if (out) out->cancelWriting();
        return fail(DamagedArchive(a.get()));
      }
      if (n == 0) break;
      if (out && out->write(buffer, n) != n) {
        const QString why = out->errorString();
        out->cancelWriting();
        return fail(QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(*relative, why));
      }
      if (progress) progress(before + archive_filter_bytes(a.get(), -1), total);
    }
    if (out) {
      // Programs become executable for everyone, every other file readable for everyone.
      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser |
                                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
      if (archive_entry_perm(entry) & 0111) {
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                       QFileDevice::ExeOther;
      }
      out->setPermissions(permissions);
      if (!out->commit()) {
        return fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                        .arg(*relative, out->errorString()));
      }
      report.written.push_back(*relative);
    }
  }
  return true;
}

}  // namespace

QStringList ArchivesIn(const QString& folder) {
  return QDir(folder).entryList(
      {"*.tar.gz", "*.tgz", "*.tar.xz", "*.tar.bz2", "*.tar.zst", "*.tar"}, QDir::Files,
      QDir::Name);
}

UnpackReport UnpackArchives(const QStringList& archives, const QString& targetDir,
                            const ProgressFunction& progress, const QString& marker) {
  UnpackReport report;
  qint64 total = 0;
  for (const QString& path : archives) total += QFileInfo(path).size();
  // Each archive is read twice, so the progress bar runs over both passes: the check takes as
  // long as the writing, and a bar that stood still for it would look like a hang.
  total *= 2;
  qint64 before = 0;
  QStringList entries;
  for (const Pass pass : {Pass::Check, Pass::Write}) {
    for (const QString& path : archives) {
      if (!RunPass(pass, path, targetDir, before, total, progress, report, entries)) return report;
      before += QFileInfo(path).size();
      if (progress) progress(before, total);
    }
    if (pass == Pass::Check && !marker.isEmpty() &&
        !entries.contains(marker, Qt::CaseInsensitive)) {
      report.ok = false;
      report.failedArchive = archives.isEmpty() ? QString() : QFileInfo(archives.back()).fileName();
      report.reason = QStringLiteral("Die Archive sind unvollständig: %1 fehlt.").arg(marker);
      return report;
    }
  }
  return report;
}

}  // namespace setup
