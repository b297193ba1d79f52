// Paths without regard to case, name helpers, atomic saving, DOS time stamps and error codes.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "support/test_host.h"

namespace platform {
namespace {

using testing_support::ScratchDir;

// The names in a folder, for telling that no temporary file was left behind.
std::set<std::string> Entries(const std::string& dir) {
  // A set compares with == whatever order readdir returns the names in. A folder that cannot be
  // opened gives an empty set, just as an empty folder does.
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      // Other names with a leading dot stay in the result, because the temporary names used
      // further down, such as ".BUERO.ABT.a1b2c3", begin with one.
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(d);
  }
  return names;
}

// Runs a test in another current directory and goes back afterwards.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& dir) {
    char buffer[4096];
    // The old directory has to be read before chdir changes it. If getcwd fails, the destructor
    // goes to the root instead.
    previous_ = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
    EXPECT_EQ(::chdir(dir.c_str()), 0);
  }
  // As a destructor this also runs when an ASSERT leaves the test early, so the tests that follow
  // start from the directory they expect.
  ~CurrentDirectory() { EXPECT_EQ(::chdir(previous_.c_str()), 0); }

 private:
  std::string previous_;
};

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running on a half-built folder.
    ASSERT_EQ(::mkdir(dir.File("Abteilung").c_str(), 0755), 0);
    dir.Write("Abteilung/Buero.ABT", "buero");
    dir.Write("Abteilung/b\xC3\xBCro.abt", "utf8");  // "büro.abt" in UTF-8
    dir.Write("same.txt", "lower");
    // This must be a second file beside same.txt, so the tests need a file system that tells case
    // apart. The two contents differ so that a read shows which file was opened.
    dir.Write("SAME.TXT", "upper");
  }
  // gtest builds a new fixture object for each test, so files that one test renames, replaces or
  // write-protects are not seen by the next.
  ScratchDir dir;
};

TEST_F(FilesTest, ResolvesEachComponentWithoutRegardToCase) {
  // Names are appended to this directly, so the path has to end in a slash.
  const std::string p = dir.Path();
  const struct {
    std::string given;
    std::string resolved;
  } cases[] = {
      {p + "abteilung/BUERO.abt", p + "Abteilung/Buero.ABT"},
      {p + "ABTEILUNG/", p + "Abteilung/"},
      // An exact match wins; between two spellings that both match, the first in byte order.
      {p + "same.txt", p + "same.txt"},
      {p + "SAME.TXT", p + "SAME.TXT"},
      {p + "Same.Txt", p + "SAME.TXT"},
      // Components that match nothing are kept, and so is everything after them.
      {p + "abteilung/neu/buero.abt", p + "Abteilung/neu/buero.abt"},
      {p + "ABTEILUNG/NEU.ABT", p + "Abteilung/NEU.ABT"},
      // A Windows-1252 or UTF-8 umlaut finds the UTF-8 name on disk.
      {p + "abteilung/B\xDCRO.ABT", p + "Abteilung/b\xC3\xBCro.abt"},
      {p + "abteilung/B\xC3\x9CRO.ABT", p + "Abteilung/b\xC3\xBCro.abt"},
      {p + "abteilung/./BUERO.ABT", p + "Abteilung/./Buero.ABT"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(ResolvePath(c.given), c.resolved);
  }
}

TEST_F(FilesTest, ExpandPathMakesNamesAbsoluteAndResolvesThem) {
  // This must stand before the getcwd call below, which is meant to return the scratch folder. It
  // goes back when the test's scope ends.
  CurrentDirectory cwd(dir.Path());
  char buffer[4096];
  // The expected prefix comes from getcwd and not from dir.Path(), because getcwd returns a path
  // free of symbolic links, and the scratch folder may have been reached through one.
  const std::string here = std::string(::getcwd(buffer, sizeof buffer)) + "/";
  EXPECT_EQ(ExpandPath(""), "");
  EXPECT_EQ(ExpandPath("abteilung/buero.abt"), here + "Abteilung/Buero.ABT");
  // No folder "x" exists here, so "x/.." has to cancel out in the text of the path; looking it up
  // on disk would fail.
  EXPECT_EQ(ExpandPath("./x/../ABTEILUNG/./buero.abt"), here + "Abteilung/Buero.ABT");
  EXPECT_EQ(ExpandPath(here + "abteilung//neu.abt"), here + "Abteilung/neu.abt");
  // Going up from the root stays at the root, and the result keeps its one slash.
  EXPECT_EQ(ExpandPath("/../.."), "/");
  EXPECT_EQ(ResolvePath("abteilung/buero.abt"), "Abteilung/Buero.ABT");  // relative stays relative
}

TEST_F(FilesTest, CanonicalPathTellsTwoSpellingsOfOneFile) {
  // The link's target is relative and is therefore looked up from the folder that holds the link,
  // not from the current directory.
  ASSERT_EQ(::symlink("Abteilung", dir.File("link").c_str()), 0);
  const std::string real = CanonicalPath(dir.File("Abteilung/Buero.ABT"));
  EXPECT_EQ(CanonicalPath(dir.File("ABTEILUNG/buero.abt")), real);
  // Two differences are settled at once here: the folder is reached through the link, and the file
  // name differs in case.
  EXPECT_EQ(CanonicalPath(dir.File("link/BUERO.ABT")), real);
  EXPECT_NE(CanonicalPath(dir.File("same.txt")), CanonicalPath(dir.File("SAME.TXT")));
  // A file that does not exist has no real path to ask for. The expected result is the expanded
  // path, with the existing folder spelled as on disk.
  EXPECT_EQ(CanonicalPath(dir.File("abteilung/missing.abt")),
            ExpandPath(dir.File("Abteilung/missing.abt")));
}

TEST_F(FilesTest, SystemFileNameUsesUpperCaseUnlessTheFileExists) {
  EXPECT_EQ(SystemFileName(dir.File("abteilung/buero.abt")), dir.File("Abteilung/Buero.ABT"));
  // No such file exists, so the last component is upper-cased, while the folder takes its spelling
  // from disk and not from the upper-casing.
  EXPECT_EQ(SystemFileName(dir.File("abteilung/buero.996")), dir.File("Abteilung/BUERO.996"));
  // The umlaut is a single Windows-1252 byte here: \xFC becomes \xDC. The UTF-8 file in the folder
  // is no match, since its extension differs.
  EXPECT_EQ(SystemFileName(dir.File("abteilung/b\xFCro.~bt")), dir.File("Abteilung/B\xDCRO.~BT"));
  // A UTF-8 name keeps well-formed when it is upper-cased.
  EXPECT_EQ(SystemFileName(dir.File("neu/m\xC3\xBCller.abt")), dir.File("neu/M\xC3\x9CLLER.ABT"));
  EXPECT_EQ(SystemFileName("plan.996"), "PLAN.996");
}

// The last slash stays with the directory, so DirectoryPart and FileNamePart joined give the path
// again. The extension is what follows the last dot of the name: "NAME.TAR.GZ" has "GZ", and the
// dot in "/a.dir/BUERO" does not count.
TEST(FileNames, Parts) {
  const struct {
    std::string path, name, directory, extension, withBak, withoutExtension;
  } cases[] = {
      {"/a/b/BUERO.ABT", "BUERO.ABT", "/a/b/", "ABT", "/a/b/BUERO.BAK", "/a/b/BUERO"},
      {"BUERO", "BUERO", "", "", "BUERO.BAK", "BUERO"},
      {"/a.dir/BUERO", "BUERO", "/a.dir/", "", "/a.dir/BUERO.BAK", "/a.dir/BUERO"},
      {"x/NAME.TAR.GZ", "NAME.TAR.GZ", "x/", "GZ", "x/NAME.TAR.BAK", "x/NAME.TAR"},
      {"/a/", "", "/a/", "", "/a/.BAK", "/a/"},
      {"NAME.", "NAME.", "", "", "NAME.BAK", "NAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNamePart(c.path), c.name);
    EXPECT_EQ(DirectoryPart(c.path), c.directory);
    EXPECT_EQ(ExtensionPart(c.path), c.extension);
    // The extension is passed without its dot. A dot that already ends the name is not doubled:
    // "NAME." becomes "NAME.BAK".
    EXPECT_EQ(ReplaceExtension(c.path, "BAK"), c.withBak);
    EXPECT_EQ(ReplaceExtension(c.path, ""), c.withoutExtension);
  }
}

TEST_F(FilesTest, ExistenceSizeAndReading) {
  EXPECT_TRUE(FileExists(dir.File("same.txt")));
  EXPECT_FALSE(FileExists(dir.File("Same.txt")));  // the name taken as given
  EXPECT_FALSE(FileExists(dir.File("Abteilung")));
  EXPECT_TRUE(DirectoryExists(dir.File("Abteilung")));
  EXPECT_FALSE(DirectoryExists(dir.File("same.txt")));

  uint64_t size = 99;
  EXPECT_EQ(FileSize(dir.File("Abteilung/Buero.ABT"), size), dos::kOk);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(FileSize(dir.File("missing"), size), dos::kFileNotFound);

  std::string bytes;
  EXPECT_EQ(ReadWholeFile(dir.File("same.txt"), bytes), dos::kOk);
  EXPECT_EQ(bytes, "lower");
  EXPECT_EQ(ReadWholeFile(dir.File("missing"), bytes), dos::kFileNotFound);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(dir.File("same.txt/x"), bytes), dos::kPathNotFound);
  EXPECT_EQ(ReadWholeFile(dir.File("Abteilung"), bytes), dos::kNotRegularFile);
  EXPECT_TRUE(FreeSpace(dir.Path()).has_value());
  EXPECT_TRUE(FreeSpace(dir.File("not-yet-there.txt")).has_value());
  // A file system that gives no size tells nothing about its free space (procfs, as smbnetfs).
  EXPECT_FALSE(FreeSpace("/proc/self/status").has_value());
}

TEST_F(FilesTest, RenameAndDelete) {
  EXPECT_EQ(RenameFileRaw(dir.File("same.txt"), dir.File("renamed.txt")), dos::kOk);
  EXPECT_EQ(dir.Read("renamed.txt"), "lower");
  // The first rename took the old name away, so the same source is now missing.
  EXPECT_EQ(RenameFileRaw(dir.File("same.txt"), dir.File("again.txt")), dos::kFileNotFound);
  EXPECT_EQ(DeleteFileRaw(dir.File("renamed.txt")), dos::kOk);
  EXPECT_FALSE(FileExists(dir.File("renamed.txt")));
  EXPECT_EQ(DeleteFileRaw(dir.File("renamed.txt")), dos::kFileNotFound);
}

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesKeepingPermissions) {
  const std::string name = dir.File("plan.996");
  EXPECT_EQ(AtomicWriteFile(name, "first"), dos::kOk);
  EXPECT_EQ(dir.Read("plan.996"), "first");
  // The mode is set by hand so that the next save has something to preserve. A new file put in
  // place of the old one would not carry 0640 over by itself.
  ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
  // The length is given because a string built from a plain literal would end at the zero byte: 6
  // + 1 + 7 = 14 bytes.
  EXPECT_EQ(AtomicWriteFile(name, std::string("second\0version", 14)), dos::kOk);
  EXPECT_EQ(dir.Read("plan.996"), std::string("second\0version", 14));
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds and leaves the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(AtomicWriteFile(name, ""), dos::kOk);
  EXPECT_EQ(dir.Read("plan.996"), "");

  // A link stays a link; the file behind it gets the content.
  ASSERT_EQ(::symlink("plan.996", dir.File("link.996").c_str()), 0);
  EXPECT_EQ(AtomicWriteFile(dir.File("link.996"), "through the link"), dos::kOk);
  // lstat looks at the link itself; stat would follow it and report the regular file behind it.
  ASSERT_EQ(::lstat(dir.File("link.996").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.Read("plan.996"), "through the link");
  // After four saves, one of them through the link, the folder holds the fixture's entries and the
  // two new names, and no temporary file.
  EXPECT_EQ(Entries(dir.Path()),
            (std::set<std::string>{"Abteilung", "SAME.TXT", "same.txt", "plan.996", "link.996"}));
}

// Where times are whole seconds, a change of the same size in the same second still changes the
// stamp: the bytes are compared. Where they have a fraction, the time tells.
TEST_F(FilesTest, StampTellsAChangeOfTheSameSizeAtTheSameTime) {
  const std::string name = dir.File("plan.996");
  const auto setTime = [&name](long nanoseconds) {
    const struct timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  };
  for (const long nanoseconds : {0L, 123456789L}) {
    SCOPED_TRACE(nanoseconds);
    ASSERT_EQ(AtomicWriteFile(name, "first"), dos::kOk);
    setTime(nanoseconds);
    const FileStamp before = StampOfFile(name);
    EXPECT_TRUE(before.Exists);
    EXPECT_EQ(StampOfFile(name), before);
    // The stamp of the open file is the same, and reading it for its bytes keeps its position.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char first = 0;
    ASSERT_EQ(::read(fd, &first, 1), 1);
    EXPECT_EQ(StampOfOpenFile(fd), before);
    EXPECT_EQ(::read(fd, &first, 1), 1);
    EXPECT_EQ(first, 'i');
    ::close(fd);

    // Saved again by another process: in the same second, or a moment later.
    ASSERT_EQ(AtomicWriteFile(name, "other"), dos::kOk);
    setTime(nanoseconds == 0 ? 0 : nanoseconds + 1);
    EXPECT_NE(StampOfFile(name), before);
    // Written in place in the same second: the bytes tell.
    if (nanoseconds != 0) continue;
    const FileStamp saved = StampOfFile(name);
    dir.Write("plan.996", "third");
    setTime(nanoseconds);
    EXPECT_NE(StampOfFile(name), saved);
  }
  EXPECT_FALSE(StampOfFile(dir.File("missing.996")).Exists);
}

TEST_F(FilesTest, AWriteThatFailsHalfWayLeavesTheOldFileIntact) {
  const std::string old(1000, 'o');
  const std::string name = dir.Write("BUERO.ABT", old);
  const auto before = Entries(dir.Path());

  // The limit applies to the saves that follow until it is reset. With 300, the two saves of 2000
  // bytes break off, while the one of exactly 300 still passes.
  SetAtomicWriteFailAfter(300);
  const int replaced = AtomicWriteFile(name, std::string(2000, 'n'));
  const int created = AtomicWriteFile(dir.File("NEU.ABT"), std::string(2000, 'n'));
  const int small = AtomicWriteFile(dir.File("KLEIN.ABT"), std::string(300, 'n'));
  // The limit is lifted before the first check, so that it cannot disturb later saves whatever the
  // checks find. That is why the three codes are collected first and compared afterwards.
  SetAtomicWriteFailAfter(-1);

  EXPECT_EQ(replaced, dos::kWriteError);
  EXPECT_EQ(created, dos::kWriteError);
  EXPECT_EQ(small, dos::kOk);  // what fits below the limit is written
  EXPECT_EQ(dir.Read("BUERO.ABT"), old);
  auto after = Entries(dir.Path());
  // KLEIN.ABT was saved successfully and is the one new name allowed. Without it the listing must
  // equal the earlier one.
  after.erase("KLEIN.ABT");
  EXPECT_EQ(after, before);  // no temporary file, no half-made new file
}

TEST_F(FilesTest, AtomicWriteErrors) {
  EXPECT_EQ(AtomicWriteFile(dir.File("missing/X.ABT"), "x"), dos::kPathNotFound);
  EXPECT_EQ(AtomicWriteFile(dir.File("Abteilung"), "x"), dos::kAccessDenied);
  // Also for root, who could replace both: the mode bits decide.
  ASSERT_EQ(::chmod(dir.File("Abteilung").c_str(), 0555), 0);
  // Replacing an existing file is refused although the file's own mode was not changed: the
  // write-protected folder is enough.
  EXPECT_EQ(AtomicWriteFile(dir.File("Abteilung/Buero.ABT"), "x"), dos::kAccessDenied);
  EXPECT_EQ(AtomicWriteFile(dir.File("Abteilung/NEU.ABT"), "x"), dos::kAccessDenied);
  EXPECT_EQ(dir.Read("Abteilung/Buero.ABT"), "buero");
  // The folder has to become writable again, since an ordinary user could not delete the files in
  // it otherwise.
  ASSERT_EQ(::chmod(dir.File("Abteilung").c_str(), 0755), 0);
  // A write-protected file stays as it is although its folder is writable.
  ASSERT_EQ(::chmod(dir.File("same.txt").c_str(), 0444), 0);
  EXPECT_EQ(AtomicWriteFile(dir.File("same.txt"), "x"), dos::kAccessDenied);
  EXPECT_EQ(dir.Read("same.txt"), "lower");
}

// Every operation of a save fails once in turn: until the save goes through,
// the file is the old one and no temporary file is left.
TEST_F(FilesTest, AFaultAtEveryOperationOfASaveLeavesTheOldFile) {
  const std::string name = dir.Write("BUERO.ABT", "alt");
  const auto before = Entries(dir.Path());
  // Round n lets the n-th file operation of a save fail. The loop ends with the first n beyond the
  // last operation: the fault is not hit, and the save goes through untouched.
  for (long n = 1;; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    // This stops the loop if the fault were reported as hit in round after round.
    ASSERT_LT(n, 50);
    SetFileFault(n, ENOSPC);
    const int code = AtomicWriteFile(name, "neu");
    // The hit is read before the fault is disarmed, and both happen before any check, so that a
    // failing check cannot leave the fault armed for later file operations.
    const bool hit = FileFaultHit();
    SetFileFault(0, 0);
    if (!hit) {
      EXPECT_EQ(code, dos::kOk);
      break;
    }
    if (code == dos::kOk) {
      // Only flushing the folder may fail without failing the save.
      EXPECT_EQ(dir.Read("BUERO.ABT"), "neu");
      // The file now holds the new content, so the old one is put back with the fault off.
      // Otherwise the next round could not tell an untouched file from a replaced one.
      ASSERT_EQ(AtomicWriteFile(name, "alt"), dos::kOk);
      continue;
    }
    // The injected ENOSPC must come out as the disk-full code, whichever operation it struck.
    EXPECT_EQ(code, dos::kDiskFull);
    EXPECT_EQ(dir.Read("BUERO.ABT"), "alt");
    EXPECT_EQ(Entries(dir.Path()), before);
  }
  // The last round ran without a fault, so the new content is in place.
  EXPECT_EQ(dir.Read("BUERO.ABT"), "neu");
}

// A killed save leaves its temporary file; the next save of the same target
// removes it when its writer is gone, and leaves every other one alone.
TEST_F(FilesTest, StaleTemporaryFilesOfAKilledSaveAreRemovedOnTheNextSave) {
  // A process id means something only on its own machine, so the temporary names carry the host as
  // well as the pid.
  const std::string host = HostName();
  const std::string ended = ".BUERO.ABT." + host + ".999999999.AbC123";  // beyond any pid
  // The parent of the test process stands for a writer that is still running: its pid exists for
  // as long as the test runs.
  const std::string running = ".BUERO.ABT." + host + "." + std::to_string(::getppid()) + ".x1Y2z3";
  // Whether pid 1 of another machine still runs cannot be found out from here, so this file must
  // stay.
  const std::string elsewhere = ".BUERO.ABT.anderer-rechner.1.q1w2e3";
  // With neither host nor pid in the name, nothing tells whether the writer is gone.
  const std::string unknown = ".BUERO.ABT.a1b2c3";
  // The writer is as dead as that of the first file, but the name belongs to another target, which
  // this save does not touch.
  const std::string otherTarget = ".NEU.ABT." + host + ".999999999.AbC123";
  for (const std::string& name : {ended, running, elsewhere, unknown, otherTarget})
    dir.Write(name, "halb");
  ASSERT_EQ(AtomicWriteFile(dir.File("BUERO.ABT"), "neu"), dos::kOk);
  const auto entries = Entries(dir.Path());
  EXPECT_EQ(entries.count(ended), 0u);
  for (const std::string& name : {running, elsewhere, unknown, otherTarget})
    EXPECT_EQ(entries.count(name), 1u) << name;
}

TEST_F(FilesTest, OnlyRegularFilesAreReadAndNoneBeyondItsLimit) {
  ASSERT_EQ(::mkfifo(dir.File("ROHR.ABT").c_str(), 0644), 0);
  std::string bytes;
  // A FIFO without a writer would block a plain open for ever.
  EXPECT_EQ(ReadWholeFile(dir.File("ROHR.ABT"), bytes), dos::kNotRegularFile);
  EXPECT_EQ(ReadWholeFile("/dev/zero", bytes), dos::kNotRegularFile);
  EXPECT_EQ(ReadWholeFile(dir.File("Abteilung"), bytes), dos::kNotRegularFile);
  // A pipe or a device is never replaced by a file.
  EXPECT_EQ(AtomicWriteFile(dir.File("ROHR.ABT"), "x"), dos::kNotRegularFile);
  struct stat st;
  ASSERT_EQ(::lstat(dir.File("ROHR.ABT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // A chain of links without end is said as what it is.
  ASSERT_EQ(::symlink(dir.File("SCHLEIFE").c_str(), dir.File("SCHLEIFE").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("SCHLEIFE"), bytes), dos::kTooManyLinks);
  dir.Write("GROSS.ABT", std::string(11, 'x'));
  EXPECT_EQ(ReadWholeFile(dir.File("GROSS.ABT"), bytes, 10), kFileTooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadWholeFile(dir.File("GROSS.ABT"), bytes, 11), dos::kOk);
  EXPECT_EQ(bytes.size(), 11u);
}

// The stamp holds, from the top bit down, the year since 1980, month, day, hour, minute and half
// the seconds. For 22 December 2026, 10:47:30, that is 46, 12, 22, 10, 47 and 15. The table has
// even seconds throughout, because an odd one could not come back from unpacking.
TEST(DosDateTime, PackAndUnpack) {
  const struct {
    DosDateTime time;
    uint32_t packed;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x00210000},
      {{2026, 12, 22, 10, 47, 30},
       (46u << 25 | 12u << 21 | 22u << 16) | (10u << 11 | 47u << 5 | 15u)},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D},
      {{1996, 2, 29, 12, 0, 2}, (16u << 25 | 2u << 21 | 29u << 16) | (12u << 11 | 1u)},
  };
  for (const auto& c : cases) {
    const DosDateTime& t = c.time;
    SCOPED_TRACE(t.Year);
    EXPECT_EQ(PackDosDateTime(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second), c.packed);
    EXPECT_EQ(UnpackDosDateTime(c.packed), t);
  }
  // Odd seconds fall to the even second below; years outside 1980..2107 are clamped.
  EXPECT_EQ(PackDosDateTime(2000, 6, 1, 8, 30, 59), PackDosDateTime(2000, 6, 1, 8, 30, 58));
  // Clamping replaces the whole stamp, not just the year: 5 May 1970, 05:05:05, becomes 1 January
  // 1980, 00:00:00.
  EXPECT_EQ(PackDosDateTime(1970, 5, 5, 5, 5, 5), 0x00210000u);
  // Likewise the result is the last moment that fits, 31 December 2107, 23:59:58, and not 1
  // January of that year.
  EXPECT_EQ(PackDosDateTime(2200, 1, 1, 0, 0, 0), 0xFF9FBF7Du);
}

TEST(DosDateTime, FileTimeStampsRoundTripInLocalTime) {
  ScratchDir dir;
  const std::string a = dir.Write("A", "a");
  const std::string b = dir.Write("B", "b");
  // A winter and a summer time, so that daylight saving time is crossed.
  for (const uint32_t stamp :
       {PackDosDateTime(1996, 1, 15, 8, 30, 0), PackDosDateTime(2024, 7, 1, 23, 59, 58)}) {
    SCOPED_TRACE(stamp);
    ASSERT_TRUE(SetFileDosDateTime(a, stamp));
    EXPECT_EQ(FileDosDateTime(a), stamp);
    // The second file carries another time before the copy, its own or that of the round before,
    // so equality shows that the copy took place.
    ASSERT_TRUE(CopyFileTime(a, b));
    EXPECT_EQ(FileDosDateTime(b), stamp);
  }
  struct stat st;
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  struct tm local {};
  ::localtime_r(&st.st_mtime, &local);
  // After the loop the file bears the second stamp, 23:59:58. Under a zone equal to UTC both
  // readings would agree, and this check could not tell them apart.
  EXPECT_EQ(local.tm_hour, 23);  // local time, not UTC
  EXPECT_FALSE(FileDosDateTime(dir.File("missing")).has_value());
  EXPECT_FALSE(SetFileDosDateTime(dir.File("missing"), 0x00210000));
}

TEST(DosErrors, FromErrno) {
  const struct {
    int err, code;
  } cases[] = {{0, 0},
               {ENOENT, 2},
               {ENOTDIR, 3},
               {EMFILE, 4},
               {ENFILE, 4},
               {EACCES, 5},
               {EPERM, 5},
               {EISDIR, 5},
               {EBADF, 6},
               {EXDEV, 17},
               {EIO, 100},
               {ENOSPC, 39},
               {EFBIG, dos::kFileTooBig},
               {EDQUOT, 39},
               {EROFS, 150},
               {ENOMEM, dos::kNotEnoughMemory},
               {EEXIST, dos::kFileExists},
               {EBUSY, dos::kBusy},
               {ETXTBSY, dos::kBusy},
               {ENAMETOOLONG, dos::kNameTooLong},
               {ESTALE, dos::kNetworkNameGone},
               {ENOTCONN, dos::kNetworkError},
               {ECONNRESET, dos::kNetworkError},
               {EHOSTUNREACH, dos::kNetworkError},
               {ETIMEDOUT, dos::kTimeout},
               {EINTR, dos::kInterrupted},
               {EINVAL, dos::kInvalidParameter},
               {EOPNOTSUPP, dos::kNotSupported},
               {ELOOP, dos::kTooManyLinks},
               // An error no file operation gives keeps its number.
               {EDOM, 1000 + EDOM}};
  for (const auto& c : cases) EXPECT_EQ(DosErrorFromErrno(c.err), c.code) << c.err;
}

TEST(ProgramDirectory, DefaultsToTheExecutablesDirectoryAndCanBeSet) {
  const std::string original = ProgramDirectory();
  // This is fatal because back() on an empty string below would be undefined.
  ASSERT_FALSE(original.empty());
  EXPECT_EQ(original.back(), '/');
  // The check depends on the test executable being called platform_tests.
  EXPECT_TRUE(FileExists(original + "platform_tests"));
  SetProgramDirectory("/tmp/somewhere");
  // The folder was set without a slash and comes back with one, so names can always be appended
  // directly.
  EXPECT_EQ(ProgramDirectory(), "/tmp/somewhere/");
  SetProgramDirectory("");
  EXPECT_EQ(ProgramDirectory(), original);
  // The setting outlives this test, so it ends at the value it began with.
  SetProgramDirectory(original);
}

TEST(TempFileName, NamesAFreshFileInTheFolder) {
  ScratchDir dir;
  const std::string first = TempFileName(dir.Path(), "ZEP");
  EXPECT_EQ(DirectoryPart(first), dir.Path());
  // rfind with position 0 looks at the start alone, so a result of 0 means that the name begins
  // with the prefix.
  EXPECT_EQ(FileNamePart(first).rfind("ZEP", 0), 0u);
  EXPECT_FALSE(FileExists(first));
  // Taking the first name forces the second call to find another one. Until now no file existed,
  // since TempFileName returns a name without creating it.
  dir.Write(FileNamePart(first), "taken");
  const std::string second = TempFileName(dir.Path(), "ZEP");
  EXPECT_NE(second, first);
  EXPECT_FALSE(FileExists(second));
}

}  // namespace
}  // namespace platform
