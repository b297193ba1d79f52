// Reading and replacing files as a network share needs it: reads that end short of the file's
// size are taken again, and a rename or removal waits a moment for a file held open elsewhere.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/files.h"
#include "support/test_host.h"

namespace platform {
namespace {

using testing_support::ScratchDir;

// Switches the test hooks off again however a test ends.
struct HooksOff {
  ~HooksOff() {
    SetStaleSize(0, 0);
    SetFileFault(0, 0);
  }
};

long ElapsedMs(std::chrono::steady_clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - since)
                               .count());
}

// A department file of 570 bytes that a mount still thinks 556 bytes long, as after another
// machine added an employee: the reads end at the old size until the file is opened afresh.
TEST(ShortRead, IsTakenAgainUntilTheWholeFileIsRead) {
  HooksOff off;
  ScratchDir dir;
  std::string content(570, '\0');
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  const std::string path = dir.Write("VERKAUF.ABT", content);
  struct Case {
    int staleAttempts;
    int code;
  };
  const Case cases[] = {
      {0, dos::kOk},
      {1, dos::kOk},
      {kShortReadAttempts - 1, dos::kOk},
      // Never the first 556 bytes as if they were the file.
      {kShortReadAttempts, dos::kReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.staleAttempts);
    SetStaleSize(14, c.staleAttempts);
    std::string bytes = "left over";
    EXPECT_EQ(ReadWholeFile(path, bytes), c.code);
    EXPECT_EQ(bytes, c.code == dos::kOk ? content : std::string());
  }
}

TEST(ShortRead, AnEmptyFileAndAFileThatIsTooLargeAreNotTakenAgain) {
  HooksOff off;
  ScratchDir dir;
  const std::string empty = dir.Write("LEER.ABT", "");
  const std::string large = dir.Write("GROSS.ABT", std::string(100, 'x'));
  SetStaleSize(14, kShortReadAttempts);
  const auto start = std::chrono::steady_clock::now();
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(empty, bytes), dos::kOk);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadWholeFile(large, bytes, 50), kFileTooLarge);
  EXPECT_LT(ElapsedMs(start), 40);
}

// Through smbnetfs a rename over a file that another machine has open for reading fails with
// EEXIST, through a CIFS mount (and smbnetfs's own open files) with EBUSY; the reader closes
// the file a moment later.
TEST(HeldOpen, RenameAndRemovalWaitForTheFileToBeClosed) {
  HooksOff off;
  struct Case {
    const char* what;
    bool rename;
    int err;
    long times;  // how many attempts in a row meet err
    int code;
    bool waitsTheWholeTime;
  };
  constexpr long kAlways = 100000;
  const Case cases[] = {
      {"reader closes", true, EEXIST, 3, dos::kOk, false},
      {"own reader closes", true, EBUSY, 5, dos::kOk, false},
      {"reader stays", true, EEXIST, kAlways, dos::kSharingViolation, true},
      {"own reader stays", true, EBUSY, kAlways, dos::kBusy, true},
      {"disk full", true, ENOSPC, 1, dos::kDiskFull, false},
      {"removal, reader closes", false, EBUSY, 4, dos::kOk, false},
      // Only a rename takes EEXIST for a file held open.
      {"removal, EEXIST", false, EEXIST, 1, dos::kFileExists, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string target = dir.Write("VERKAUF.027", "alt");
    const std::string source = dir.Write("NEU.TMP", "neu");
    SetFileFault(1, c.err, c.times);
    const auto start = std::chrono::steady_clock::now();
    const int code = c.rename ? RenameFileRaw(source, target) : DeleteFileRaw(target);
    const long took = ElapsedMs(start);
    const long attempts = FileOperationCount();
    SetFileFault(0, 0);
    EXPECT_EQ(code, c.code);
    if (c.code == dos::kOk) {
      EXPECT_EQ(attempts, c.times + 1);
      EXPECT_EQ(dir.Read("VERKAUF.027"), c.rename ? "neu" : "");
      EXPECT_EQ(FileExists(target), c.rename);
    } else {
      EXPECT_EQ(dir.Read("VERKAUF.027"), "alt");
      EXPECT_EQ(dir.Read("NEU.TMP"), "neu");
    }
    if (c.waitsTheWholeTime) {
      EXPECT_GE(took, kBusyRetryMs);
      EXPECT_LT(took, kBusyRetryMs + 1000);
    } else if (c.code != dos::kOk) {
      EXPECT_EQ(attempts, 1);
    }
  }
}

// A save meets the same: its rename waits, and when the reader stays the old file stays whole
// and no temporary file is left.
TEST(HeldOpen, ASaveWhoseRenameMeetsAReaderThatStaysKeepsTheOldFile) {
  HooksOff off;
  ScratchDir dir;
  const std::string target = dir.Write("VERKAUF.027", "alt");
  // Every operation from the n-th on fails: the first n at which the save reports a file held
  // open is its rename (earlier ones fail the temporary file with kFileExists).
  bool found = false;
  for (long n = 1; n < 20 && !found; ++n) {
    SetFileFault(n, EEXIST, 100000);
    const int code = AtomicWriteFile(target, "neu");
    SetFileFault(0, 0);
    ASSERT_NE(code, dos::kOk) << n;
    if (code != dos::kSharingViolation) {
      EXPECT_EQ(code, dos::kFileExists) << n;
      continue;
    }
    found = true;
    EXPECT_EQ(dir.Read("VERKAUF.027"), "alt");
    EXPECT_EQ(::access(target.c_str(), F_OK), 0);
  }
  EXPECT_TRUE(found);
  // The temporary files went with the failed saves.
  std::string names;
  if (DIR* d = ::opendir(dir.Path().c_str())) {
    while (const dirent* e = ::readdir(d)) names += std::string(e->d_name) + " ";
    ::closedir(d);
  }
  EXPECT_EQ(names.find(".VERKAUF.027."), std::string::npos) << names;
}

}  // namespace
}  // namespace platform
