// The named file stream reports its first error once, with its file name.
#include "core/common/named_stream.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_host.h"

namespace {

using platform::Answer;
using testing_support::ScratchDir;
using testing_support::TestHost;
using zep::TNamedBufStream;

TEST(TNamedBufStream, MissingFileIsReportedOnce) {
  TestHost host;
  ScratchDir dir;
  TNamedBufStream s(dir.File("FEHLT.ABT"), TNamedBufStream::Mode::Read);
  host.QueueAnswer(Answer::Yes);  // the answer is not used: there is no retry
  EXPECT_FALSE(s.Open());
  EXPECT_FALSE(s.Good());
  EXPECT_EQ(s.ErrorCode(), platform::dos::kFileNotFound);
  // Reading from a stream that never opened gives 0, and the CheckRead after it adds no second
  // message to the one Open has shown.
  EXPECT_EQ(s.In().U16(), 0);
  s.CheckRead();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("FEHLT.ABT"));
  EXPECT_EQ(host.Messages()[0].caption, "Datei nicht gefunden - Wiederholen?");
}

TEST(TNamedBufStream, ShortReadIsReportedOnceAndLaterReadsGiveNothing) {
  TestHost host;
  ScratchDir dir;
  dir.Write("KURZ.ABT", std::string("\x01\x02\x03", 3));
  TNamedBufStream s(dir.File("KURZ.ABT"), TNamedBufStream::Mode::Read);
  ASSERT_TRUE(s.Open());
  // Numbers are stored low byte first: 01 02 reads as 0x0201 and leaves the single byte 03 for the
  // next read.
  EXPECT_EQ(s.In().U16(), 0x0201);
  s.CheckRead();
  EXPECT_TRUE(s.Good());
  EXPECT_TRUE(host.Messages().empty());

  EXPECT_EQ(s.In().U16(), 0);  // one byte left: a short read
  host.QueueAnswer(Answer::No);
  // The short read itself only returned 0; it is CheckRead that turns it into the stream's error
  // and the message.
  s.CheckRead();
  EXPECT_FALSE(s.Good());
  EXPECT_EQ(s.ErrorCode(), platform::dos::kReadError);
  s.CheckRead();
  s.Report(platform::dos::kAccessDenied);
  EXPECT_EQ(s.ErrorCode(), platform::dos::kReadError);  // the first error stays
  EXPECT_EQ(s.In().U8(), 0);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("KURZ.ABT"));
  EXPECT_EQ(host.Messages()[0].caption, "Fehler beim Lesen - Wiederholen?");

  // Clearing the error does not report it a second time.
  s.ClearError();
  EXPECT_EQ(s.ErrorCode(), 0);
  // ClearError resets the code but not the fact that the stream has reported, so even a fresh
  // Report stays silent and the count remains 1.
  s.Report(platform::dos::kReadError);
  EXPECT_EQ(host.Messages().size(), 1u);
}

// The file is found although its name differs in case. FileName() keeps the spelling it was opened
// with, while the message shows the one on disk.
TEST(TNamedBufStream, AnErrorNamesTheFileAsItIsOnDisk) {
  TestHost host;
  ScratchDir dir;
  dir.Write("kurz.abt", "x");
  TNamedBufStream s(dir.File("KURZ.ABT"), TNamedBufStream::Mode::Read);
  ASSERT_TRUE(s.Open());
  EXPECT_EQ(s.In().U16(), 0);
  host.QueueAnswer(Answer::No);
  s.CheckRead();
  EXPECT_EQ(s.FileName(), dir.File("KURZ.ABT"));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("kurz.abt"));
}

TEST(TNamedBufStream, CommitWritesAtomicallyOrReports) {
  TestHost host;
  ScratchDir dir;
  dir.Write("PLAN.996", "alt");
  TNamedBufStream good(dir.File("PLAN.996"), TNamedBufStream::Mode::Write);
  good.Out().U16(0x4241);
  good.Out().ShortString("C");
  EXPECT_TRUE(good.Commit());
  // 0x4241 is written as 42 after 41, which is "AB", and the short string as its length 1 and "C".
  // The literal is split because C is a hex digit and would otherwise join the escape.
  EXPECT_EQ(dir.Read("PLAN.996"),
            "AB\x01"
            "C");

  // The folder FEHLT does not exist, so the new file cannot be created.
  TNamedBufStream bad(dir.File("FEHLT/PLAN.996"), TNamedBufStream::Mode::Write);
  bad.Out().U8(1);
  host.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(bad.Commit());
  EXPECT_FALSE(bad.Good());
  EXPECT_FALSE(bad.Commit());  // an earlier error writes nothing and is not shown again
  // Both messages come from the first Commit: the error with its question, then the note that the
  // file was not saved.
  ASSERT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("FEHLT/PLAN.996"));
  EXPECT_EQ(host.Messages()[1].text,
            "Datei " + dir.File("FEHLT/PLAN.996") + " wurde nicht gespeichert.");
}

}  // namespace
