// The file of the user-defined kinds: layout, empty names, every failure of the load, and saving.
#include "core/departments/user_kinds.h"

#include <gtest/gtest.h>

#include "core/common/messages.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

// Record 0 has a short name and a count value other than zero, record 2 a name longer than its
// field and a non-ASCII symbol. The other records stay zero from the braces, so their names are
// empty and the load has gaps to fill.
TUserKindTable SomeKinds() {
  TUserKindTable table{};
  table[0].Active = 1;
  table[0].CountsAs = 3;
  table[0].SetName("Krankheit");
  table[0].Symbol = 'K';
  table[2].Active = 1;
  table[2].Present = 1;
  table[2].OnWeekends = 1;
  table[2].OnHolidays = 1;
  table[2].SetName(platform::Utf8ToAnsi("Überstundenausgleich und mehr"));
  table[2].Symbol = 0xDC;
  return table;
}

// Starts from a valid image and overwrites only the front: 35 header bytes, then the version with
// its low byte first, so version 2 becomes 02 00. The header passed in must be 35 characters long,
// otherwise the replacement shifts the version and every record behind it.
std::string FileWith(const std::string& header, int16_t version, const TUserKindTable& table) {
  std::string bytes = UserKindBytes(table);
  bytes.replace(0, 35, header);
  bytes[35] = static_cast<char>(version & 0xFF);
  bytes[36] = static_cast<char>(version >> 8);
  return bytes;
}

class UserKindsTest : public ::testing::Test {
 protected:
  // The table is shared by the whole program, so each test starts from zeros; otherwise kinds
  // loaded or set by an earlier test would still be there.
  void SetUp() override { UserKinds() = TUserKindTable{}; }
  TestHost host;
  ScratchDir dir{ScratchDir::AsProgramDirectory::Yes};
  int quits = 0;
  // Handed to LoadUserKinds in place of ending the program, so a test can count how often the end
  // was asked for.
  std::function<void()> quit = [this] { ++quits; };
};

// The size is 37 bytes of header and version plus 8 records of 27, which gives 253. In a record,
// five flag bytes come first, the name takes bytes 5 to 25 and the symbol is byte 26.
TEST_F(UserKindsTest, RecordsAreStoredAsTwentySevenBytes) {
  const std::string bytes = UserKindBytes(SomeKinds());
  ASSERT_EQ(bytes.size(), kUserKindFileSize);
  ASSERT_EQ(bytes.size(), 253u);
  // The length is given because the version's high byte is zero, and a plain literal would end
  // before it.
  EXPECT_EQ(bytes.substr(0, 37), std::string("#ZEP-Anwenderdefinierte Urlaubstage\x01\x00", 37));
  const std::string kind2 = bytes.substr(37 + 2 * 27, 27);
  EXPECT_EQ(kind2.substr(0, 5), std::string("\x01\x01\x00\x01\x01", 5));
  // The name is cut to 20 characters and ends in a zero byte.
  EXPECT_EQ(kind2.substr(5, 21), std::string("\xDC"
                                             "berstundenausgleich\0",
                                             21));
  EXPECT_EQ(kind2[26], '\xDC');
}

TEST_F(UserKindsTest, LoadGivesEmptyNamesTheirDigit) {
  dir.Write("userdata.zep", UserKindBytes(SomeKinds()));
  EXPECT_TRUE(LoadUserKinds(quit));
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(UserKinds()[0].NameText(), "Krankheit");
  EXPECT_EQ(UserKinds()[1].NameText(), "1");
  EXPECT_EQ(UserKinds()[7].NameText(), "7");
  EXPECT_EQ(UserKinds()[2].Counts(), UserKindCount::WorkingDay);
  // Record 0 holds 3 in CountsAs and record 2 holds 0, so these two lines tie the stored numbers
  // to their meanings.
  EXPECT_EQ(UserKinds()[0].Counts(), UserKindCount::Nothing);
  EXPECT_EQ(UserKinds()[2].Symbol, 0xDC);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(UserKindsTest, NameWithoutTerminatorGivesTwentyCharacters) {
  std::string bytes = UserKindBytes(SomeKinds());
  // Record 3 starts at 37 + 81 = 118 and its name at 123. The 21 letters fill the name up to byte
  // 143, terminator included, and leave the symbol at 144 alone.
  bytes.replace(37 + 27 * 3 + 5, 21, std::string(21, 'N'));
  dir.Write("userdata.zep", bytes);
  ASSERT_TRUE(LoadUserKinds(quit));
  EXPECT_EQ(UserKinds()[3].NameText(), std::string(20, 'N'));
  EXPECT_EQ(UserKinds()[4].NameText(), "4");
}

TEST_F(UserKindsTest, FileIsFoundWhateverTheCaseOfItsName) {
  dir.Write("USERDATA.ZEP", UserKindBytes(SomeKinds()));
  EXPECT_TRUE(LoadUserKinds(quit));
  EXPECT_EQ(UserKinds()[0].NameText(), "Krankheit");
}

TEST_F(UserKindsTest, WrongHeaderOrVersionEndsTheProgram) {
  const std::string good = "#ZEP-Anwenderdefinierte Urlaubstage";
  std::string lower = good;
  lower[1] = 'z';
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"version 2", FileWith(good, 2, SomeKinds())},
      {"version 0", FileWith(good, 0, SomeKinds())},
      {"header in other case", FileWith(lower, 1, SomeKinds())},
      {"not the file at all", std::string(300, 'x')},
  };
  // Every image is at least as long as a real file, so the refusal comes from the content and not
  // from a short read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quits = 0;
    dir.Write("userdata.zep", c.bytes);
    EXPECT_FALSE(LoadUserKinds(quit));
    EXPECT_EQ(quits, 1);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(platform::AnsiToUtf8(messages[0].text), "Datei UserData.ZEP ungültig!");
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
    // The name is still empty, not "0": a refused file leaves the table as it was, without the
    // digits a successful load fills in.
    EXPECT_EQ(UserKinds()[0].NameText(), "");
  }
}

TEST_F(UserKindsTest, MissingOrShortFileAsksToRetry) {
  const std::string path = dir.File("userdata.zep");
  // Missing: retried once, then given up.
  host.QueueAnswer(platform::Answer::Yes);
  // Yes leads to a second attempt and so a second message; No ends the asking, and quit runs once
  // for both attempts.
  host.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(LoadUserKinds(quit));
  EXPECT_EQ(quits, 1);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, path);
  EXPECT_EQ(messages[1].caption, IOErrorText(platform::dos::kFileNotFound));

  // The table ends early: a read error.
  const std::string cut = UserKindBytes(SomeKinds()).substr(0, 100);
  // The cuts fall inside the header, between the two version bytes, and at 100, nine bytes into
  // record 2, which starts at 91.
  for (size_t size : {size_t{10}, size_t{36}, cut.size()}) {
    SCOPED_TRACE(size);
    quits = 0;
    dir.Write("userdata.zep", cut.substr(0, size));
    host.QueueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(LoadUserKinds(quit));
    EXPECT_EQ(quits, 1);
    messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, IOErrorText(platform::dos::kReadError));
  }
}

TEST_F(UserKindsTest, SavingAsksFirstAndKeepsABackup) {
  const std::string old = UserKindBytes(TUserKindTable{});
  dir.Write("userdata.zep", old);
  UserKinds() = SomeKinds();

  host.QueueAnswer(platform::Answer::No);
  // Declining also returns true, so the result does not tell whether the file was written; the
  // unchanged bytes below do.
  EXPECT_TRUE(SaveUserKinds());
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(messages[0].text), "Änderungen speichern?");
  EXPECT_EQ(messages[0].caption, "Achtung!");
  EXPECT_EQ(messages[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(messages[0].icon, platform::Icon::Question);
  EXPECT_EQ(dir.Read("userdata.zep"), old);

  host.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(SaveUserKinds());
  host.TakeMessages();
  EXPECT_EQ(dir.Read("userdata.zep"), UserKindBytes(SomeKinds()));
  std::string backup;
  ASSERT_EQ(platform::ReadWholeFile(platform::ResolvePath(dir.File("userdata.~ep")), backup), 0);
  EXPECT_EQ(backup, old);
}

TEST_F(UserKindsTest, ComparisonIsByTheBytes) {
  TUserKindTable a = SomeKinds();
  TUserKindTable b = a;
  EXPECT_TRUE(SameUserKinds(a, b));
  // One byte in the last record is enough to make the tables differ.
  b[7].Symbol = 'x';
  EXPECT_FALSE(SameUserKinds(a, b));
  FillEmptyUserKindNames(a);
  EXPECT_EQ(a[1].NameText(), "1");
  EXPECT_EQ(a[0].NameText(), "Krankheit");
}

}  // namespace
}  // namespace zep
