/*
 * Answers three separate questions about names in a program directory: whether an archive may
 * overwrite a file, where below the directory an entry may land, and which existing file a name
 * means when its case differs. The first two work on the text of the name alone, the third reads
 * the disk. They share no state and need no order of calls.
 */
#include "setup/shipped_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace setup {

bool IsReplacedOnUpdate(const QString& name) {
  static const QStringList kFixed = {"zepw",         "zep",        "zep-print.so", "zepw-setup",
                                     "ZEPW.HLP",     kManual,      kIcon,          kMarkerFile,
                                     "Z_BRDKAL.KDF", "Z_AKAL.KDF", "Z_CHKAL.KDF",  "BEISPIEL.CSV"};
  // Only the last part of the path counts, so "sub/ZEPW.SVG" is judged like "zepw.svg".
  const QString base = QFileInfo(name).fileName();
  if (kFixed.contains(base, Qt::CaseInsensitive)) return true;
  // The pictures of the manual: handbuch-hauptfenster.png, ...
  static const QRegularExpression kManualPicture("^handbuch-[a-z-]+\\.png$",
                                                 QRegularExpression::CaseInsensitiveOption);
  if (kManualPicture.match(base).hasMatch()) return true;
  // The calendars of the states and cantons: Z_DE_BY.KDF, Z_AT_9.KDF, Z_CH_ZH.KDF, ...
  static const QRegularExpression kStateCalendar("^Z_(DE|AT|CH)_[A-Z0-9]+\\.KDF$",
                                                 QRegularExpression::CaseInsensitiveOption);
  return kStateCalendar.match(base).hasMatch();
}

std::optional<QString> SafeEntryPath(const QString& entryName) {
  if (entryName.isEmpty() || entryName.startsWith('/')) return std::nullopt;
  QStringList kept;
  for (const QString& part : entryName.split('/')) {
    if (part.isEmpty() || part == ".") continue;
    // One ".." refuses the whole entry, even where it would stay inside: "a/../b" gives nothing,
    // not "b", while "./a//b" becomes "a/b".
    if (part == "..") return std::nullopt;
    kept.push_back(part);
  }
  if (kept.isEmpty()) return std::nullopt;
  return kept.join('/');
}

std::optional<QString> FindWithoutCase(const QString& dir, const QString& relativePath) {
  QString path = dir;
  for (const QString& part : relativePath.split('/', Qt::SkipEmptyParts)) {
    const QString exact = path + '/' + part;
    // An exact match wins over entries that differ in case, and saves listing the folder.
    if (QFileInfo::exists(exact)) {
      path = exact;
      continue;
    }
    const QStringList entries =
        QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString found;
    for (const QString& entry : entries) {
      if (entry.compare(part, Qt::CaseInsensitive) == 0) {
        found = entry;
        break;
      }
    }
    if (found.isEmpty()) return std::nullopt;
    path += '/' + found;
  }
  // An empty relativePath skips the loop and gives back dir itself.
  return path;
}

}  // namespace setup
