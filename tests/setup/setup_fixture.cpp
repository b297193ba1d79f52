/*
 * Plays the user at the installer's messages and dialogs, and makes the archives and files that
 * the tests feed in and read back. A test queues answers and dialog scripts beforehand, in the
 * order in which the code will ask, as they are taken front first. DistributionEntries builds a
 * list of files and closes it with MarkerText's checksums, WriteArchive packs such a list, and
 * ReadBytes and FilesBelow show what an installation left on disk.
 */
#include "setup_fixture.h"

#include <archive.h>
#include <archive_entry.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace setup_test {

// A leftover answer or script fails the test, since the message or dialog it was meant for never
// came.
ScriptedHost::~ScriptedHost() {
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left unused";
  EXPECT_TRUE(dialogs_.empty()) << dialogs_.size() << " dialog scripts left unused";
}

setup::MessageAnswer ScriptedHost::MessageBox(const QString& text, const QString& caption,
                                              setup::MessageButtons buttons,
                                              setup::MessageIcon icon) {
  messages.push_back({text, caption, buttons, icon});
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected message: " << text.toStdString();
    // The failure is recorded, but the caller still needs a button to go on with: No for a yes-no
    // question, otherwise Ok.
    return buttons == setup::MessageButtons::YesNo ? setup::MessageAnswer::No
                                                   : setup::MessageAnswer::Ok;
  }
  const setup::MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

int ScriptedHost::RunModal(QDialog& dialog) {
  dialogTitles.push_back(dialog.windowTitle());
  if (dialogs_.empty()) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
    return 2;
  }
  // Taken off the queue before it runs, so a dialog opened from inside the script gets the next
  // one.
  DialogScript script = std::move(dialogs_.front());
  dialogs_.pop_front();
  return script(dialog);
}

void WriteArchive(const QString& path, const std::vector<Entry>& entries) {
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(path).constData()), ARCHIVE_OK);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.directory ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, e.directory ? 0755 : e.mode);
    archive_entry_set_size(entry, e.directory ? 0 : e.bytes.size());
    ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
    if (!e.directory) archive_write_data(a, e.bytes.constData(), e.bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
}

std::vector<Entry> DistributionEntries() {
  std::vector<Entry> entries;
  for (const char* program : {"zepw", "zep"})
    entries.push_back({program, QByteArray("#!/bin/sh\necho ") + program + "\n", 0755});
  // The order counts, as tests pick entries by index: 0 is zepw, 1 zep, 2 Z_BRDKAL.KDF and 3
  // Z_AKAL.KDF.
  for (const char* name :
       {"Z_BRDKAL.KDF", "Z_AKAL.KDF", "Z_CHKAL.KDF", "Z_DE_BY.KDF", "Z_AT_9.KDF", "Z_CH_ZH.KDF",
        "userdata.zep", "PASSWORT.ZEP", "ZEPW.HLP", "HANDBUCH.HTML", "zepw.svg"}) {
    entries.push_back({name, QByteArray("shipped ") + name + QByteArray(3000, 'x')});
  }
  entries.push_back({"ZEPW.VER", MarkerText(entries)});
  return entries;
}

QByteArray MarkerText(const std::vector<Entry>& entries) {
  QByteArray text = "ZEP 1.0\n";
  for (const Entry& e : entries) {
    // The marker cannot hold its own checksum; skipping it lets a test call this again on a list
    // that already ends with one.
    if (e.directory || e.name == "ZEPW.VER") continue;
    text += QCryptographicHash::hash(e.bytes, QCryptographicHash::Sha256).toHex() + "  " +
            QByteArray::fromStdString(e.name) + "\n";
  }
  return text;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, which lets a test poll for one not yet written.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QStringList FilesBelow(const QString& dir) {
  QStringList files;
  // Hidden files are listed too, but an empty folder leaves no trace in the result.
  QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files.push_back(QDir(dir).relativeFilePath(it.next()));
  files.sort();
  return files;
}

}  // namespace setup_test
