// Unpacks the distribution archives into a program directory with libarchive, in process.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace setup {

struct UnpackReport {
  bool ok = true;
  QString failedArchive;  // the archive that stopped the unpacking
  QString reason;         // why, in German
  QStringList written;    // relative paths written, new or replaced
  QStringList kept;       // relative paths that existed and were left as they are
};

// Called with the archive bytes read so far and in all; the installer's progress bar. Every
// archive is read twice, once to check it and once to write its files, and both count.
using ProgressFunction = std::function<void(qint64 done, qint64 total)>;

// The archives of a folder in the order they are unpacked: every compressed or plain tar
// archive, sorted by name.
QStringList ArchivesIn(const QString& folder);

// Unpacks the archives into targetDir, which exists. Every archive is read to its end before
// anything is written (the gzip checksum of each, and every entry), so that a damaged or
// truncated archive, or an entry that would leave targetDir or is no plain file or folder,
// stops the installation with nothing of it written. When marker is given, the archives must
// hold an entry of that name whose text lists the SHA-256 checksum of every other file of the
// archives (as sha256sum writes them, after a first line with the version); a missing marker,
// a missing or unlisted file or a checksum that differs writes nothing either. Then the files
// are unpacked into a staging folder inside targetDir and moved into place only when all are
// there; a failure while moving puts back every file as it was. A file that exists (matched
// without regard to case) is kept unless IsReplacedOnUpdate says otherwise.
UnpackReport UnpackArchives(const QStringList& archives, const QString& targetDir,
                            const ProgressFunction& progress = {}, const QString& marker = {});

}  // namespace setup
