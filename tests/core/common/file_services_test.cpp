// Backups before overwriting, copies with their time stamp, renames and atomic saves.
#include "core/common/file_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "platform/text.h"
#include "support/skip.h"
#include "support/test_host.h"

namespace {

using platform::Answer;
using testing_support::ScratchDir;
using testing_support::TestHost;
using zep::AskFirst;
using zep::Overwrite;

// The tilde takes the place of the first character after the last dot, so ABT becomes ~BT and the
// C of "A.B.C" becomes a lone ~. A name with nothing after its dot, or with no dot at all, gets
// ~~~ instead. Only the last part of the path counts: the dot in "/daten.alt/LISTE" belongs to the
// directory and opens no extension.
TEST(BackupName, ReplacesTheExtensionsFirstCharacter) {
  struct Case {
    const char* name;
    const char* backup;
  };
  const Case cases[] = {
      {"BUERO.ABT", "BUERO.~BT"},
      {"/daten/Z_KAL.KDF", "/daten/Z_KAL.~DF"},
      {"/daten/userdata.zep", "/daten/userdata.~ep"},
      {"/daten/LISTE", "/daten/LISTE.~~~"},
      {"/daten.alt/LISTE", "/daten.alt/LISTE.~~~"},
      {"A.B.C", "A.B.~"},
      {"ENDE.", "ENDE.~~~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zep::BackupName(c.name), c.backup);
  }
}

TEST(PrepareOverwrite, MissingFileNeedsNoBackup) {
  TestHost host;
  ScratchDir dir;
  // AskFirst::Yes is passed on purpose, yet no answer is queued: a file that is not there has
  // nothing to lose, so the question must not come up.
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("NEU.ABT"), AskFirst::Yes), Overwrite::GoAhead);
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_FALSE(platform::FileExists(dir.File("NEU.~BT")));
}

TEST(PrepareOverwrite, FileWithoutExtensionGetsTildeExtension) {
  TestHost host;
  ScratchDir dir;
  dir.Write("LISTE", "alt");
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("LISTE"), AskFirst::No), Overwrite::GoAhead);
  EXPECT_EQ(dir.Read("LISTE"), "alt");  // the file stays whole until it is written anew
  EXPECT_EQ(dir.Read("LISTE.~~~"), "alt");
}

TEST(PrepareOverwrite, OlderBackupIsReplaced) {
  TestHost host;
  ScratchDir dir;
  dir.Write("BUERO.ABT", "neuer Stand");
  dir.Write("BUERO.~BT", "uralt");
  // The answer has to be queued before the call, because PrepareOverwrite asks its question while
  // it runs.
  host.QueueAnswer(Answer::Yes);
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("BUERO.ABT"), AskFirst::Yes), Overwrite::GoAhead);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Datei " + dir.File("BUERO.ABT") + " überschreiben?");
  EXPECT_EQ(host.Messages()[0].caption, "");
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::None);
  // Only one generation is kept: "uralt" is gone, and the backup now holds what the file holds,
  // which itself is not moved away.
  EXPECT_EQ(dir.Read("BUERO.~BT"), "neuer Stand");
  EXPECT_EQ(dir.Read("BUERO.ABT"), "neuer Stand");
}

TEST(PrepareOverwrite, AnswerNoLeavesFileAndBackupAlone) {
  TestHost host;
  ScratchDir dir;
  dir.Write("BUERO.ABT", "Datei");
  dir.Write("BUERO.~BT", "Sicherung");
  // With No the question has to be settled before any backup is made. Were the copy taken first,
  // "Sicherung" would already be replaced by "Datei" when the user declines.
  host.QueueAnswer(Answer::No);
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("BUERO.ABT"), AskFirst::Yes), Overwrite::Cancel);
  EXPECT_EQ(dir.Read("BUERO.ABT"), "Datei");
  EXPECT_EQ(dir.Read("BUERO.~BT"), "Sicherung");
}

// A file found without regard to case keeps its backup beside it, named in the file's own
// case unless a backup of another spelling is there already.
TEST(PrepareOverwrite, BackupOfAFileFoundWithoutRegardToCase) {
  TestHost host;
  ScratchDir dir;
  dir.Write("buero.abt", "klein");
  // The path is asked for in capitals but the disk holds buero.abt, so the backup name must be
  // built from the name that was found, not from the one passed in.
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("BUERO.ABT"), AskFirst::No), Overwrite::GoAhead);
  EXPECT_EQ(dir.Read("buero.~bt"), "klein");
  // This check counts on FileExists taking the spelling exactly; buero.~bt is there at this point
  // and must not be mistaken for a second backup in capitals.
  EXPECT_FALSE(platform::FileExists(dir.File("BUERO.~BT")));
  EXPECT_EQ(dir.Read("buero.abt"), "klein");
  dir.Write("userdata.zep", "Fehltage");
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("userdata.zep"), AskFirst::No), Overwrite::GoAhead);
  EXPECT_EQ(dir.Read("userdata.~ep"), "Fehltage");
  EXPECT_FALSE(platform::FileExists(dir.File("USERDATA.~EP")));

  host.QueueAnswer(Answer::Yes);
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("Buero.Abt"), AskFirst::Yes), Overwrite::GoAhead);
  // The two calls with AskFirst::No before this one left no message, so the single entry belongs
  // to the last call. It names the file as spelled on disk, not as "Buero.Abt".
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Datei " + dir.File("buero.abt") + " überschreiben?");

  dir.Write("kal.kdf", "neu");
  dir.Write("kal.~df", "alt");
  EXPECT_EQ(zep::PrepareOverwrite(dir.File("kal.kdf"), AskFirst::No), Overwrite::GoAhead);
  // A backup that is there already is written over under its own name.
  EXPECT_EQ(dir.Read("kal.~df"), "neu");
  EXPECT_FALSE(platform::FileExists(dir.File("KAL.~DF")));
}

TEST(CopyFile, EmptyFileGivesEmptyTarget) {
  TestHost host;
  ScratchDir dir;
  dir.Write("LEER.ABT", "");
  // With no bytes to copy the target must still be created, which the content check alone would
  // not say as plainly as FileExists does.
  EXPECT_TRUE(zep::CopyFile(dir.File("LEER.ABT"), dir.File("KOPIE.ABT")));
  EXPECT_TRUE(platform::FileExists(dir.File("KOPIE.ABT")));
  EXPECT_EQ(dir.Read("KOPIE.ABT"), "");
  EXPECT_TRUE(host.Messages().empty());
}

TEST(CopyFile, KeepsContentAndTimeStamp) {
  TestHost host;
  ScratchDir dir;
  // More than one piece, with every byte value.
  std::string bytes;
  // Since 7 is odd, i * 7 % 256 runs through all 256 values before it repeats: 252 at i = 36, then
  // 3 at i = 37.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  dir.Write("GROSS.ABT", bytes);
  // DOS time stamps count seconds in steps of two, so the even 10 survives being stored and read
  // back. The date lies far in the past, so a target stamped with the time of copying would be
  // noticed.
  const uint32_t stamp = platform::PackDosDateTime(1994, 3, 4, 12, 30, 10);
  ASSERT_TRUE(platform::SetFileDosDateTime(dir.File("GROSS.ABT"), stamp));
  dir.Write("ZIEL.ABT", "wird ersetzt");
  EXPECT_TRUE(zep::CopyFile(dir.File("GROSS.ABT"), dir.File("ZIEL.ABT")));
  EXPECT_EQ(dir.Read("ZIEL.ABT"), bytes);
  EXPECT_EQ(platform::FileDosDateTime(dir.File("ZIEL.ABT")), stamp);
  EXPECT_EQ(dir.Read("GROSS.ABT"), bytes);
}

TEST(CopyFile, MissingSourceIsReportedUntilTheUserGivesUp) {
  TestHost host;
  ScratchDir dir;
  // Yes tries again and No gives up, so two answers make two attempts and two messages, both
  // naming the source.
  host.QueueAnswer(Answer::Yes);
  host.QueueAnswer(Answer::No);
  EXPECT_FALSE(zep::CopyFile(dir.File("FEHLT.ABT"), dir.File("ZIEL.ABT")));
  ASSERT_EQ(host.Messages().size(), 2u);
  for (const auto& m : host.Messages()) {
    EXPECT_EQ(m.text, dir.File("FEHLT.ABT"));
    EXPECT_EQ(m.caption, "Datei nicht gefunden - Wiederholen?");
  }
  EXPECT_FALSE(platform::FileExists(dir.File("ZIEL.ABT")));
}

TEST(CopyFile, TargetThatCannotBeWrittenIsReportedWithItsName) {
  TestHost host;
  ScratchDir dir;
  dir.Write("QUELLE.ABT", "Inhalt");
  host.QueueAnswer(Answer::Cancel);
  // The directory FEHLT does not exist, so the source can be read but the target cannot be
  // created. The message must then name the target, and Cancel ends the attempts after one
  // question.
  const std::string target = dir.File("FEHLT/ZIEL.ABT");
  EXPECT_FALSE(zep::CopyFile(dir.File("QUELLE.ABT"), target));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].text, target);
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Stop);
}

TEST(RenameOrCopy, RenamesWithinADirectory) {
  TestHost host;
  ScratchDir dir;
  dir.Write("A.ABT", "a");
  EXPECT_TRUE(zep::RenameOrCopy(dir.File("A.ABT"), dir.File("B.ABT")));
  EXPECT_FALSE(platform::FileExists(dir.File("A.ABT")));
  EXPECT_EQ(dir.Read("B.ABT"), "a");
}

TEST(RenameOrCopy, OtherErrorsAskAndRetryTheRename) {
  TestHost host;
  ScratchDir dir;
  // A missing source is not the case of two file systems, so no copy is tried: Yes repeats the
  // rename, which fails again, and Cancel ends it.
  host.QueueAnswer(Answer::Yes);
  host.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(zep::RenameOrCopy(dir.File("FEHLT.ABT"), dir.File("B.ABT")));
  ASSERT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[1].text, dir.File("FEHLT.ABT"));
}

// Across file systems the file is copied with its time stamp and the source deleted.
TEST(RenameOrCopy, CopiesAcrossFileSystems) {
  TestHost host;
  ScratchDir dir;
  // The process number in the name keeps test runs at the same time from using the same file.
  const std::string other = "/dev/shm/zeptest-rename-" + std::to_string(::getpid());
  {
    std::FILE* f = std::fopen(other.c_str(), "wb");
    if (!f) ZEP_SKIP_OR_FAIL_UNDER_CI() << "no second file system at /dev/shm";
    std::fputs("woanders", f);
    std::fclose(f);
  }
  // A raw rename finds out whether the two places really are on different file systems. When it
  // fails with kNotSameDevice the file stays at its old place and serves the test proper.
  if (platform::RenameFileRaw(other, dir.File("PROBE")) != platform::dos::kNotSameDevice) {
    // After any other result the file may lie at either end, moved or not, so both names are
    // deleted before skipping.
    platform::DeleteFileRaw(other);
    platform::DeleteFileRaw(dir.File("PROBE"));
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "/dev/shm is on the same file system";
  }
  const uint32_t stamp = platform::PackDosDateTime(2001, 12, 24, 8, 0, 0);
  // Set only after the probe, directly before the call that has to carry the stamp over to the
  // copy.
  ASSERT_TRUE(platform::SetFileDosDateTime(other, stamp));
  EXPECT_TRUE(zep::RenameOrCopy(other, dir.File("HIER.ABT")));
  EXPECT_FALSE(platform::FileExists(other));
  EXPECT_EQ(dir.Read("HIER.ABT"), "woanders");
  EXPECT_EQ(platform::FileDosDateTime(dir.File("HIER.ABT")), stamp);
  EXPECT_TRUE(host.Messages().empty());
}

TEST(SaveFileAtomically, WritesOrAsksUntilTheUserGivesUp) {
  TestHost host;
  ScratchDir dir;
  dir.Write("PLAN.996", "alt");
  EXPECT_TRUE(zep::SaveFileAtomically(dir.File("PLAN.996"), "neu"));
  EXPECT_EQ(dir.Read("PLAN.996"), "neu");
  EXPECT_TRUE(host.Messages().empty());

  // Two answers but three messages: the question, the question again after Yes, and after No the
  // closing notice, which offers only Ok.
  host.QueueAnswer(Answer::Yes);
  host.QueueAnswer(Answer::No);
  EXPECT_FALSE(zep::SaveFileAtomically(dir.File("FEHLT/PLAN.996"), "neu"));
  ASSERT_EQ(host.Messages().size(), 3u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("FEHLT/PLAN.996"));
  EXPECT_EQ(host.Messages()[1].text, dir.File("FEHLT/PLAN.996"));
  // Giving up says that the file was not saved.
  EXPECT_EQ(host.Messages()[2].text,
            "Datei " + dir.File("FEHLT/PLAN.996") + " wurde nicht gespeichert.");
  EXPECT_EQ(host.Messages()[2].buttons, platform::Buttons::Ok);
}

// A full disk and a read-only medium say so, with the file that was not written.
TEST(SaveFileAtomically, AFullDiskAndAReadOnlyMediumSayWhatHappened) {
  struct Case {
    int err;
    const char* caption;
  };
  // A used-up quota (EDQUOT) is reported in the same words as a full disk.
  const Case cases[] = {
      {ENOSPC, "Datenträger ist voll - Wiederholen?"},
      {EDQUOT, "Datenträger ist voll - Wiederholen?"},
      {EROFS, "Datenträger ist schreibgeschützt - Wiederholen?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // A new host and directory for each case, so the message count below starts at zero.
    TestHost host;
    ScratchDir dir;
    dir.Write("PLAN.996", "alt");
    for (long n = 1; n <= 3; ++n) {  // the temporary file's open, its write and its flush
      platform::SetFileFault(n, c.err);
      host.QueueAnswer(Answer::No);
      EXPECT_FALSE(zep::SaveFileAtomically(dir.File("PLAN.996"), "neu"));
      // Clears the fault before the next round sets its own.
      platform::SetFileFault(0, 0);
    }
    // Each failure is asked about and followed by the notice that the file was not saved.
    ASSERT_EQ(host.Messages().size(), 6u);
    // Questions stand at 0, 2 and 4, each with its notice right behind it at 1, 3 and 5.
    for (size_t k = 0; k < host.Messages().size(); k += 2) {
      EXPECT_EQ(host.Messages()[k].text, dir.File("PLAN.996"));
      // The caption is converted before comparing, because it arrives in the ANSI character set
      // while the expected text is UTF-8; the "ä" differs between the two.
      EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[k].caption), c.caption);
      EXPECT_EQ(host.Messages()[k + 1].text,
                "Datei " + dir.File("PLAN.996") + " wurde nicht gespeichert.");
    }
    // The new text goes to a temporary file first, so none of the three failures has touched the
    // old content.
    EXPECT_EQ(dir.Read("PLAN.996"), "alt");
  }
}

TEST(DeleteFile, IgnoresErrors) {
  TestHost host;
  ScratchDir dir;
  dir.Write("WEG.ABT", "x");
  zep::DeleteFile(dir.File("WEG.ABT"));
  // The second call finds the file already gone and must pass over that without a message.
  zep::DeleteFile(dir.File("WEG.ABT"));
  EXPECT_FALSE(platform::FileExists(dir.File("WEG.ABT")));
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
