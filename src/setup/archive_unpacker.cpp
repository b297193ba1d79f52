#include "setup/archive_unpacker.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>
#include <zlib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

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

// A gzip archive is read to its end through zlib once before anything else, since the tar
// reader does not compare the checksum and length at the end of each gzip member: a changed
// byte in the compressed data could otherwise unpack into a damaged program without a word.
bool GzipIsWhole(const QString& path, QString& reason) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    reason = QStringLiteral("Das Archiv kann nicht geöffnet werden: %1").arg(file.errorString());
    return false;
  }
  if (file.peek(2) != QByteArray("\x1f\x8b", 2)) return true;
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) {
    reason = QStringLiteral("Zuwenig Speicherplatz!");
    return false;
  }
  std::vector<unsigned char> in(64 * 1024), out(64 * 1024);
  bool inMember = true;
  int r = Z_OK;
  for (;;) {
    if (z.avail_in == 0) {
      const qint64 n = file.read(reinterpret_cast<char*>(in.data()), in.size());
      if (n < 0) break;
      if (n == 0) break;
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(n);
    }
    if (!inMember) {
      // Another member follows the one that ended (gzip allows several in a row).
      inflateReset(&z);
      inMember = true;
    }
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    r = inflate(&z, Z_NO_FLUSH);
    if (r == Z_STREAM_END) {
      inMember = false;
      continue;
    }
    if (r != Z_OK && r != Z_BUF_ERROR) break;
  }
  inflateEnd(&z);
  if (r == Z_DATA_ERROR) {
    reason = QStringLiteral("Das Archiv ist beschädigt: Seine Prüfsumme stimmt nicht.");
    return false;
  }
  if (inMember || file.error() != QFileDevice::NoError) {
    reason = QStringLiteral("Das Archiv ist beschädigt oder unvollständig.");
    return false;
  }
  return true;
}

enum class Pass { Check, Write };

// A file of the write pass: unpacked into the staging folder, waiting to be moved into place.
struct StagedFile {
  QString relative;
  QString target;  // where it goes
  QString staged;  // where it lies meanwhile
  bool replaces = false;
  QString backup;  // the hard link (or copy) of the file it replaces
};

// What the passes learn and leave: the checksums of the check pass, the staged files of the
// write pass, and the marker's text.
struct PassState {
  QStringList entries;
  QHash<QString, QByteArray> checksums;  // relative path -> SHA-256 of the check pass
  QByteArray markerText;
  QString marker;
  QString staging;  // the staging folder inside the target
  std::vector<StagedFile> staged;
  QStringList newFolders;  // folders the installation made, outermost first
};

// One pass over one archive. In the check pass nothing is written; in the write pass each
// file that is new or replaced goes into the staging folder. Progress is reported in both
// passes: before is what the passes have read of the archives so far, total what they read in
// all.
bool RunPass(Pass pass, const QString& archivePath, const QString& targetDir, qint64 before,
             qint64 total, const ProgressFunction& progress, UnpackReport& report,
             PassState& state) {
  const QString archiveName = QFileInfo(archivePath).fileName();
  auto fail = [&](const QString& reason) {
    report.ok = false;
    report.failedArchive = archiveName;
    report.reason = reason;
    return false;
  };
  QString openFailure;
  if (pass == Pass::Check && !GzipIsWhole(archivePath, openFailure)) return fail(openFailure);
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
    if (pass == Pass::Check) state.entries.push_back(*relative);
    const mode_t type = archive_entry_filetype(entry);
    if (type == AE_IFDIR) continue;
    if (type != AE_IFREG) {
      return fail(QStringLiteral("Der Eintrag „%1“ ist keine gewöhnliche Datei.").arg(entryName));
    }
    const bool isMarker =
        !state.marker.isEmpty() && relative->compare(state.marker, Qt::CaseInsensitive) == 0;

    std::unique_ptr<QFile> out;
    if (pass == Pass::Write) {
      const std::optional<QString> existing = FindWithoutCase(targetDir, *relative);
      if (existing && !IsReplacedOnUpdate(*relative)) {
        report.kept.push_back(*relative);
      } else {
        StagedFile file;
        file.relative = *relative;
        file.replaces = existing.has_value();
        if (existing) {
          file.target = *existing;
        } else {
          // A new file goes into its folder as the folder is spelt on disk; a missing folder
          // is made when the files move into place.
          const QString parent = QFileInfo(*relative).path();
          QString folder = targetDir;
          if (parent != ".") {
            const std::optional<QString> found = FindWithoutCase(targetDir, parent);
            folder = found ? *found : targetDir + '/' + parent;
            if (!found && !state.newFolders.contains(folder)) {
              // Every folder between the target and the new one, outermost first.
              QStringList chain;
              for (QString f = folder; f != targetDir && !QFileInfo::exists(f);
                   f = QFileInfo(f).path()) {
                chain.push_front(f);
              }
              for (const QString& f : chain) {
                if (!state.newFolders.contains(f)) state.newFolders.push_back(f);
              }
            }
          }
          file.target = folder + '/' + QFileInfo(*relative).fileName();
        }
        file.staged = QStringLiteral("%1/%2").arg(state.staging).arg(state.staged.size());
        out = std::make_unique<QFile>(file.staged);
        if (!out->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
          return fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                          .arg(*relative, out->errorString()));
        }
        state.staged.push_back(file);
      }
    }
    // Read the data through in both passes: only so does a damaged archive show. Its
    // checksum is taken in both, so that an archive changed between them is caught as well.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buffer[64 * 1024];
    for (;;) {
      const la_ssize_t n = archive_read_data(a.get(), buffer, sizeof buffer);
      if (n < 0) return fail(DamagedArchive(a.get()));
      if (n == 0) break;
      hash.addData(QByteArrayView(buffer, n));
      if (pass == Pass::Check && isMarker) state.markerText.append(buffer, n);
      if (out && out->write(buffer, n) != n) {
        return fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                        .arg(*relative, out->errorString()));
      }
      if (progress) progress(before + archive_filter_bytes(a.get(), -1), total);
    }
    const QByteArray sum = hash.result().toHex();
    if (pass == Pass::Check) {
      state.checksums.insert(*relative, sum);
    } else if (state.checksums.value(*relative) != sum) {
      return fail(QStringLiteral("Das Archiv hat sich während der Installation geändert."));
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
      const bool flushed = out->flush() && ::fsync(out->handle()) == 0;
      out->setPermissions(permissions);
      out->close();
      if (!flushed || out->error() != QFileDevice::NoError) {
        return fail(QStringLiteral("%1 kann nicht geschrieben werden: %2")
                        .arg(*relative, out->errorString()));
      }
    }
  }
  return true;
}

// The marker lists the SHA-256 checksum and the name of every file the distribution holds,
// one per line as sha256sum writes them; its first line names the version. Every file of the
// archives must be listed with the checksum it has, and every listed file must be there.
QString ChecksumProblem(const PassState& state) {
  QHash<QString, QByteArray> listed;
  const QList<QByteArray> lines = state.markerText.split('\n');
  for (int i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    const int gap = line.indexOf(' ');
    if (gap != 64)
      return QStringLiteral("Die Prüfsummenliste in %1 ist ungültig.").arg(state.marker);
    listed.insert(QString::fromUtf8(line.mid(gap).trimmed()).remove(QLatin1Char('*')),
                  line.left(gap).toLower());
  }
  if (listed.isEmpty()) return QStringLiteral("%1 enthält keine Prüfsummen.").arg(state.marker);
  for (auto it = state.checksums.begin(); it != state.checksums.end(); ++it) {
    if (it.key().compare(state.marker, Qt::CaseInsensitive) == 0) continue;
    if (!listed.contains(it.key()))
      return QStringLiteral("%1 gehört nicht zur Lieferung.").arg(it.key());
    if (listed.value(it.key()) != it.value())
      return QStringLiteral("Die Prüfsumme von %1 stimmt nicht.").arg(it.key());
  }
  for (auto it = listed.begin(); it != listed.end(); ++it) {
    if (!state.checksums.contains(it.key()))
      return QStringLiteral("Die Archive sind unvollständig: %1 fehlt.").arg(it.key());
  }
  return QString();
}

// Moves the staged files into place. Each file it replaces is first kept as a hard link (or a
// copy) in the staging folder, so that a failure part-way puts every file back as it was and
// removes the files and folders the installation added.
bool MoveIntoPlace(PassState& state, UnpackReport& report) {
  size_t moved = 0;
  QStringList madeFolders;
  QString failure;
  for (const QString& folder : state.newFolders) {
    if (!QDir().mkdir(folder)) {
      failure = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(folder);
      break;
    }
    madeFolders.push_back(folder);
  }
  for (; failure.isEmpty() && moved < state.staged.size(); ++moved) {
    StagedFile& file = state.staged[moved];
    if (file.replaces) {
      file.backup = file.staged + ".old";
      const QByteArray from = QFile::encodeName(file.target);
      const QByteArray to = QFile::encodeName(file.backup);
      if (::link(from.constData(), to.constData()) != 0 && !QFile::copy(file.target, file.backup)) {
        failure = QStringLiteral("%1 kann nicht ersetzt werden.").arg(file.relative);
        break;
      }
    }
    if (::rename(QFile::encodeName(file.staged).constData(),
                 QFile::encodeName(file.target).constData()) != 0) {
      failure = QStringLiteral("%1 kann nicht ersetzt werden: %2")
                    .arg(file.relative, QString::fromLocal8Bit(std::strerror(errno)));
      break;
    }
  }
  if (failure.isEmpty()) {
    for (const StagedFile& file : state.staged) report.written.push_back(file.relative);
    return true;
  }
  // Back to the old installation, in the reverse order.
  for (size_t i = moved; i-- > 0;) {
    const StagedFile& file = state.staged[i];
    if (file.replaces) {
      ::rename(QFile::encodeName(file.backup).constData(),
               QFile::encodeName(file.target).constData());
    } else {
      QFile::remove(file.target);
    }
  }
  for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) QDir().rmdir(*it);
  report.ok = false;
  report.reason = failure;
  return false;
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
  PassState state;
  state.marker = marker;
  auto failAt = [&](const QString& archive, const QString& reason) {
    report.ok = false;
    report.failedArchive = QFileInfo(archive).fileName();
    report.reason = reason;
    return report;
  };
  for (const QString& path : archives) {
    if (!RunPass(Pass::Check, path, targetDir, before, total, progress, report, state))
      return report;
    before += QFileInfo(path).size();
    if (progress) progress(before, total);
  }
  const QString lastArchive = archives.isEmpty() ? QString() : archives.back();
  if (!marker.isEmpty()) {
    if (!state.entries.contains(marker, Qt::CaseInsensitive))
      return failAt(lastArchive,
                    QStringLiteral("Die Archive sind unvollständig: %1 fehlt.").arg(marker));
    if (const QString problem = ChecksumProblem(state); !problem.isEmpty())
      return failAt(lastArchive, problem);
  }

  // The files are unpacked into a staging folder inside the target, on the same file system,
  // and go into place only when every one of them is there.
  QTemporaryDir staging(targetDir + "/.zepw-setup-XXXXXX");
  if (!staging.isValid()) {
    return failAt(lastArchive, QStringLiteral("In das Programmverzeichnis %1 kann nicht "
                                              "geschrieben werden.")
                                   .arg(targetDir));
  }
  state.staging = staging.path();
  for (const QString& path : archives) {
    if (!RunPass(Pass::Write, path, targetDir, before, total, progress, report, state))
      return report;
    before += QFileInfo(path).size();
    if (progress) progress(before, total);
  }
  if (!MoveIntoPlace(state, report)) report.failedArchive = QFileInfo(lastArchive).fileName();
  return report;
}

}  // namespace setup
