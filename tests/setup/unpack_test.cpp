// Unpacking the archives: what goes where, what an update keeps, and that a bad archive
// writes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

#include "setup/archive_unpacker.h"
#include "setup/shipped_files.h"
#include "setup_fixture.h"

namespace setup_test {
namespace {

using setup::UnpackArchives;

// Paths are normalised by dropping "." and empty parts, so "sub//dir/./file" becomes
// "sub/dir/file". A part that is exactly ".." is refused even where the result would stay inside,
// as in "sub/..", while dots within a name, as in "a..b/c..", are allowed. A path with nothing
// left, such as "./", is refused as well.
TEST(EntryPaths, LeaveNoEntryOutOfTheProgramDirectory) {
  const struct {
    const char* entry;
    const char* path;  // nullptr: refused
  } cases[] = {
      {"zepw", "zepw"},
      {"./ZEPW.HLP", "ZEPW.HLP"},
      {"sub//dir/./file", "sub/dir/file"},
      {"../escape", nullptr},
      {"sub/../../escape", nullptr},
      {"sub/..", nullptr},
      {"/etc/passwd", nullptr},
      {"./", nullptr},
      {"", nullptr},
      {"a..b/c..", "a..b/c.."},
  };
  for (const auto& c : cases) {
    const std::optional<QString> path = setup::SafeEntryPath(c.entry);
    if (c.path) {
      ASSERT_TRUE(path) << c.entry;
      EXPECT_EQ(*path, c.path) << c.entry;
    } else {
      EXPECT_FALSE(path) << c.entry;
    }
  }
}

TEST(EntryPaths, OnlyShippedFilesAreReplaced) {
  for (const char* name :
       {"zepw", "zep", "ZEPW.HLP", "HANDBUCH.HTML", "handbuch.html", "Z_BRDKAL.KDF", "Z_AKAL.KDF",
        "Z_CHKAL.KDF", "Z_DE_BY.KDF", "z_at_9.kdf", "Z_CH_ZH.KDF", "ZEPW.VER", "zepw.svg",
        "BEISPIEL.CSV", "handbuch-hauptfenster.png"}) {
    EXPECT_TRUE(setup::IsReplacedOnUpdate(name)) << name;
  }
  for (const char* name : {"Z_KAL.KDF", "PASSWORT.ZEP", "userdata.zep", "ZEPW.INI", "ZEPW.DSK",
                           "VERKAUF.ABT", "VERKAUF.027", "Z_KAL.~DF", "Z_FR_X.KDF", "plan.png"}) {
    EXPECT_FALSE(setup::IsReplacedOnUpdate(name)) << name;
  }
}

class Unpack : public ::testing::Test {
 protected:
  // Using a name again overwrites the earlier archive, which is how the update test builds its
  // second version of zep1.tar.gz.
  QString Archive(const QString& name, const std::vector<Entry>& entries) {
    const QString path = source_.filePath(name);
    WriteArchive(path, entries);
    return path;
  }
  QString Target(const QString& name) const { return target_.filePath(name); }

  QTemporaryDir source_, target_;
};

TEST_F(Unpack, WritesEveryFileWithItsPermissionsAndReportsProgress) {
  std::vector<Entry> entries = DistributionEntries();
  // The folder entry comes first and the file in it second, the order in which tar archives
  // usually list them.
  entries.insert(entries.begin(), {"docs", {}, 0, true});
  entries.insert(entries.begin() + 1, {"docs/readme", "text"});
  const QString archive = Archive("zep1.tar.gz", entries);
  const qint64 size = QFileInfo(archive).size();
  // Starting at -1 lets a first report of 0 count as rising.
  qint64 last = -1, total = 0;
  bool rising = true, checkReported = false, writtenDuringCheck = false;
  const auto report = UnpackArchives({archive}, target_.path(), [&](qint64 done, qint64 all) {
    rising = rising && done >= last;
    last = done;
    total = all;
    // Up to the archive's size the progress belongs to the check, so a file found in the target at
    // that point was written too early.
    if (done <= size && !FilesBelow(target_.path()).isEmpty()) writtenDuringCheck = true;
    // The end of the check has to be reported with exactly this value; a jump from below the size
    // to above it would leave the flag unset.
    if (done == size) checkReported = true;
  });
  ASSERT_TRUE(report.ok) << report.reason.toStdString();
  EXPECT_TRUE(report.kept.isEmpty());
  for (const Entry& e : entries) {
    if (!e.directory) {
      EXPECT_EQ(ReadBytes(Target(e.name.c_str())), e.bytes) << e.name;
    }
  }
  // The mode comes from the archive: zepw is stored with 0755, PASSWORT.ZEP with the default 0644.
  EXPECT_TRUE(QFileInfo(Target("zepw")).isExecutable());
  EXPECT_FALSE(QFileInfo(Target("PASSWORT.ZEP")).isExecutable());
  EXPECT_TRUE(rising);
  // The bar runs over the check as well as the writing: its first half before any file.
  EXPECT_EQ(total, 2 * size);
  EXPECT_EQ(last, total);
  EXPECT_TRUE(checkReported);
  EXPECT_FALSE(writtenDuringCheck);
}

// A second installation over a directory in use keeps what the user changed, byte for byte,
// also when the user's file is spelt in another case, and replaces the shipped files.
TEST_F(Unpack, UpdateKeepsTheUsersFilesAndReplacesTheShippedOnes) {
  const QString archive = Archive("zep1.tar.gz", DistributionEntries());
  ASSERT_TRUE(UnpackArchives({archive}, target_.path()).ok);
  WriteBytes(Target("PASSWORT.ZEP"), "changed users");
  // The lower-case file is removed first, so that on a file system that respects case only the
  // upper-case spelling is left.
  QFile::remove(Target("userdata.zep"));
  WriteBytes(Target("USERDATA.ZEP"), "changed kinds");
  WriteBytes(Target("VERKAUF.ABT"), "department");
  WriteBytes(Target("Z_KAL.KDF"), "own calendar");
  WriteBytes(Target("zepw"), "old program");
  WriteBytes(Target("Z_BRDKAL.KDF"), "old calendar");

  std::vector<Entry> update = DistributionEntries();
  // Inserting before the last entry keeps the marker ZEPW.VER at the end and zepw at index 0,
  // which the comparison below relies on.
  update.insert(update.end() - 1, {"VERKAUF.ABT", "shipped department"});
  update.insert(update.end() - 1, {"Z_KAL.KDF", "shipped default"});
  // A new file in a folder that exists in another spelling goes into that folder.
  ASSERT_TRUE(QDir(target_.path()).mkdir("HELP"));
  update.insert(update.end() - 1, {"help/extra.txt", "extra"});
  const auto report = UnpackArchives({Archive("zep1.tar.gz", update)}, target_.path());
  ASSERT_TRUE(report.ok) << report.reason.toStdString();
  EXPECT_EQ(ReadBytes(Target("PASSWORT.ZEP")), "changed users");
  EXPECT_EQ(ReadBytes(Target("USERDATA.ZEP")), "changed kinds");
  EXPECT_FALSE(QFileInfo::exists(Target("userdata.zep")));
  EXPECT_EQ(ReadBytes(Target("VERKAUF.ABT")), "department");
  EXPECT_EQ(ReadBytes(Target("Z_KAL.KDF")), "own calendar");
  EXPECT_EQ(ReadBytes(Target("zepw")), update[0].bytes);
  EXPECT_TRUE(QFileInfo(Target("zepw")).isExecutable());
  // The first 20 bytes are "shipped " with 8 and the file name with 12, enough to tell the shipped
  // calendar from the old one.
  EXPECT_EQ(ReadBytes(Target("Z_BRDKAL.KDF")).left(20), QByteArray("shipped Z_BRDKAL.KDF"));
  EXPECT_EQ(ReadBytes(Target("HELP/extra.txt")), "extra");
  EXPECT_FALSE(QFileInfo::exists(Target("help")));
  // Kept files are listed in archive order and in the archive's spelling, hence userdata.zep
  // although the file on disk is USERDATA.ZEP. The new help/extra.txt is missing because it was
  // written.
  EXPECT_EQ(report.kept, (QStringList{"userdata.zep", "PASSWORT.ZEP", "VERKAUF.ABT", "Z_KAL.KDF"}));
}

// A damaged archive, a truncated one, an entry that climbs out and an entry that is no plain
// file each stop the unpacking before anything is written, also of the archives before them.
TEST_F(Unpack, BadArchivesWriteNothing) {
  std::vector<Entry> good = DistributionEntries();
  good.pop_back();
  const QString first = Archive("zep1.tar.gz", good);

  const QString truncated = Archive("zep2.tar.gz", DistributionEntries());
  QFile cut(truncated);
  ASSERT_TRUE(cut.resize(cut.size() / 2));

  const QString garbage = source_.filePath("zep3.tar.gz");
  WriteBytes(garbage, QByteArray(5000, 'g'));

  const QString climbing =
      Archive("zep4.tar.gz", {{"ZEPW.HLP", "help"}, {"../outside", "x"}, {"ZEPW.VER", "1"}});
  const QString absolute = Archive("zep5.tar.gz", {{"/tmp/zep-absolute-entry", "x"}});

  const struct {
    QString archive;
    QString reason;  // how the German reason begins
  } cases[] = {
      {truncated, "Das Archiv ist beschädigt oder unvollständig."},
      {garbage, "Das Archiv ist beschädigt oder unvollständig."},
      {climbing, "Der Eintrag „../outside“ läge außerhalb des Programmverzeichnisses."},
      {absolute, "Der Eintrag „/tmp/zep-absolute-entry“ läge außerhalb"},
  };
  // Beside the target lies the shared temporary folder, where another program may have made
  // either name already; only what the unpacking made counts.
  const QString outside = QFileInfo(target_.path()).dir().filePath("outside");
  const bool outsideWasThere = QFileInfo::exists(outside);
  const bool absoluteWasThere = QFileInfo::exists("/tmp/zep-absolute-entry");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive.toStdString());
    const auto report = UnpackArchives({first, c.archive}, target_.path());
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.failedArchive, QFileInfo(c.archive).fileName());
    EXPECT_TRUE(report.reason.startsWith(c.reason)) << report.reason.toStdString();
    EXPECT_TRUE(FilesBelow(target_.path()).isEmpty());
  }
  EXPECT_EQ(QFileInfo::exists(outside), outsideWasThere);
  EXPECT_EQ(QFileInfo::exists("/tmp/zep-absolute-entry"), absoluteWasThere);
}

// Files go into place only when all of them are unpacked, and a failure while they move puts
// back what was there: here the place of the second program is taken by a folder.
TEST_F(Unpack, AFailureWhileMovingIntoPlaceLeavesTheOldInstallation) {
  ASSERT_TRUE(UnpackArchives({Archive("zep1.tar.gz", DistributionEntries())}, target_.path(), {},
                             "ZEPW.VER")
                  .ok);
  QFile::remove(Target("zep"));
  ASSERT_TRUE(QDir(target_.path()).mkpath("zep/inside"));
  std::map<QString, QByteArray> before;
  for (const QString& name : FilesBelow(target_.path())) before[name] = ReadBytes(Target(name));

  std::vector<Entry> update = DistributionEntries();
  update[0].bytes = "new zepw";
  update[1].bytes = "new zep";
  update.insert(update.end() - 1, {"neu/extra.txt", "extra"});
  update.back().bytes = MarkerText(update);
  const auto report =
      UnpackArchives({Archive("zep2.tar.gz", update)}, target_.path(), {}, "ZEPW.VER");
  EXPECT_FALSE(report.ok);
  EXPECT_EQ(report.failedArchive, "zep2.tar.gz");
  EXPECT_TRUE(report.reason.startsWith("zep kann nicht ersetzt werden"))
      << report.reason.toStdString();
  std::map<QString, QByteArray> after;
  for (const QString& name : FilesBelow(target_.path())) after[name] = ReadBytes(Target(name));
  EXPECT_TRUE(after == before);
  EXPECT_EQ(QDir(target_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QDir(target_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
      << "the staging folder is gone";
  EXPECT_FALSE(QFileInfo::exists(Target("neu")));
}

// A file whose checksum differs from the marker's list, one the list does not name and one it
// names but the archives lack: nothing is written.
TEST_F(Unpack, TheMarkersChecksumsMustMatchEveryFile) {
  const std::vector<Entry> good = DistributionEntries();
  std::vector<Entry> changed = good;
  changed[2].bytes[10] = 'Y';
  std::vector<Entry> extra = good;
  extra.insert(extra.end() - 1, {"extra.sh", "echo"});
  std::vector<Entry> lacking = good;
  lacking.erase(lacking.begin() + 3);
  lacking.back().bytes = MarkerText(good);
  const struct {
    std::vector<Entry> entries;
    QString reason;
  } cases[] = {
      {changed, "Die Prüfsumme von Z_BRDKAL.KDF stimmt nicht."},
      {extra, "extra.sh gehört nicht zur Lieferung."},
      {lacking, "Die Archive sind unvollständig: Z_AKAL.KDF fehlt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason.toStdString());
    const auto report =
        UnpackArchives({Archive("zep1.tar.gz", c.entries)}, target_.path(), {}, "ZEPW.VER");
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.reason, c.reason);
    EXPECT_TRUE(FilesBelow(target_.path()).isEmpty());
  }
}

TEST_F(Unpack, ArchivesOfAFolderInNameOrder) {
  // The files are created out of order and hold no real archive data, so the result depends on the
  // names alone: both endings are taken, notes.txt is left out.
  for (const char* name : {"zep2.tar.gz", "zep1.tar.gz", "notes.txt", "zep3.tgz"})
    WriteBytes(source_.filePath(name), "x");
  EXPECT_EQ(setup::ArchivesIn(source_.path()),
            (QStringList{"zep1.tar.gz", "zep2.tar.gz", "zep3.tgz"}));
}

}  // namespace
}  // namespace setup_test
