// The calendar file: finding, reading, damaged files, saving with backup, and byte-identical round
// trips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "calendar_test_support.h"
#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "support/test_host.h"

namespace zep {
namespace {

using platform::Answer;
using testing_support::ScratchDir;
using testing_support::TestHost;

// Builds calendar files byte by byte, loads them through LoadCalendar, FindCalendarFile or
// TCalendar::Load, and compares the calendar, the host's recorded messages and the files on disk.
// FileBytes lays out the bytes, RichFile fills them with awkward content, and several tests then
// patch single bytes at fixed offsets. Those offsets rest on this signature: 65 characters and the
// 0x1A end mark put the kind at 66, the name counts at 67 and 68, the holiday count at 69 and 70,
// and the weekend at 71 to 74. Answers to prompts must be queued on the host before the call that
// asks.
const std::string kSignature =
    std::string("\x41 Ferienwerk Kalender-Definitionsdatei: Feiertagsregeln und Namen") + "\x1A";

// One holiday rule in file order, 11 bytes on disk: 1+2+2+1+2+2+1. The struct in memory may hold
// padding, so FileBytes writes it field by field rather than as a block. RichFile fills it by
// position, so changing the order of the fields changes the meaning of its tables.
struct RuleBytes {
  uint8_t active;
  int16_t first, last;
  char kind;
  int16_t value;
  uint16_t reserved;
  uint8_t weekday;
};

// A calendar file written byte by byte; the names are given in the DOS character set.
std::string FileBytes(char kind, const std::vector<std::string>& weekdays,
                      const std::vector<std::string>& months,
                      const std::vector<std::pair<std::string, RuleBytes>>& holidays,
                      uint8_t day1 = 5, uint8_t active1 = 1, uint8_t day2 = 6,
                      uint8_t active2 = 1) {
  // The order of the writes is the file format. The header comes first with its counts, then the
  // weekday, month and holiday names, and only after the last name the rules, in the same order as
  // the holiday names.
  platform::ByteWriter out;
  out.Bytes(kSignature);
  out.U8(static_cast<uint8_t>(kind));
  // The counts come from the lists themselves, so a file made here is consistent until a test
  // patches it. Each name count has one byte, so a list of more than 255 names would wrap.
  out.U8(static_cast<uint8_t>(weekdays.size()));
  out.U8(static_cast<uint8_t>(months.size()));
  out.I16(static_cast<int16_t>(holidays.size()));
  out.U8(day1);
  out.U8(active1);
  out.U8(day2);
  out.U8(active2);
  for (const auto& n : weekdays) out.ShortString(n);
  for (const auto& n : months) out.ShortString(n);
  for (const auto& h : holidays) out.ShortString(h.first);
  for (const auto& h : holidays) {
    const RuleBytes& r = h.second;
    out.U8(r.active);
    out.I16(r.first);
    out.I16(r.last);
    out.U8(static_cast<uint8_t>(r.kind));
    out.I16(r.value);
    out.U16(r.reserved);
    out.U8(r.weekday);
  }
  return out.Take();
}

// Every test runs in an empty current directory, so that a calendar file
// of the directory the tests were started from is never found by its name.
class CalendarFile : public testing::Test {
 protected:
  // previous_ takes the old directory in the initialiser list, before the body changes it; read
  // any later, it would name the scratch directory.
  CalendarFile() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(cwd_.Path());
  }
  // The destructor body runs before the members are destroyed, so the process has left the scratch
  // directory by the time cwd_ goes.
  ~CalendarFile() override { std::filesystem::current_path(previous_); }

 private:
  ScratchDir cwd_;
  std::filesystem::path previous_;
};

// A calendar of every kind of content: umlauts in the DOS character set, an
// empty and a 255-character name, odd reserved words and an unusual weekend.
std::string RichFile(char kind = 'G') {
  // The file is in the DOS character set, so the umlauts are written as escapes: \x84 is ä there,
  // \xE1 is ß. A UTF-8 literal would put two bytes in the place of one.
  const std::vector<std::string> weekdays = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  const std::vector<std::string> months = {"Januar",    "Februar", "M\x84rz",  "April",
                                           "Mai",       "Juni",    "Juli",     "August",
                                           "September", "Oktober", "November", "Dezember"};
  // The values are chosen to be lost by a reader that tidies up: reserved words 0x1234 and 0xFFFF,
  // a rule of kind 0, weekday 9 and negative day values. The last arguments set the weekend to day
  // 2 inactive and day 4 active, counted from Monday as 0.
  return FileBytes(kind, weekdays, months,
                   {{"Neujahr", {1, 0, 0, 'D', 1, 0, 0}},
                    {"Bu\xE1- und Bettag", {1, 0, 1994, 'W', 320, 0x1234, 2}},
                    {"\x8E\x99\x9A\x84\x94\x81", {0, 1990, 2000, 'O', -2, 0xFFFF, 0}},
                    {"", {0, 0, 0, 0, 0, 7, 0}},
                    {std::string(255, 'x'), {1, 2000, 2000, 'S', 0, 0, 0}},
                    {"Advent", {0, 0, 0, 'A', -11, 0, 9}}},
                   2, 0, 4, 1);
}

TEST_F(CalendarFile, ReadsEveryFieldAndConvertsNamesToAnsi) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  // The current directory is the fixture's empty one, so the bare name can only be found through
  // the program directory, which dir stands for here.
  dir.Write("Z_KAL.KDF", RichFile());
  const auto calendar = LoadCalendar("Z_KAL.KDF");
  ASSERT_TRUE(calendar);
  EXPECT_TRUE(calendar->IsValid());
  EXPECT_FALSE(calendar->Modified());
  EXPECT_EQ(calendar->FileName(), dir.File("Z_KAL.KDF"));
  EXPECT_EQ(calendar->Kind(), 'G');
  EXPECT_EQ(calendar->MonthName(3), platform::Utf8ToAnsi("März"));
  ASSERT_EQ(calendar->Holidays().size(), 6u);
  EXPECT_EQ(calendar->Holidays()[1].Name, platform::Utf8ToAnsi("Buß- und Bettag"));
  EXPECT_EQ(calendar->Holidays()[2].Name, platform::Utf8ToAnsi("ÄÖÜäöü"));
  EXPECT_EQ(calendar->Holidays()[4].Name.size(), 255u);
  const THolidayRule& rule = calendar->Holidays()[1].Rule;
  EXPECT_EQ(rule.LastYear, 1994);
  EXPECT_EQ(rule.RuleKind, 'W');
  EXPECT_EQ(rule.DayValue, 320);
  EXPECT_EQ(rule.Reserved, 0x1234);
  EXPECT_EQ(rule.RuleWeekday, 2);
  EXPECT_EQ(calendar->Weekend(), (TWeekend{2, false, 4, true}));
  // Friday is the only weekend day of this calendar; Wednesday is inactive.
  EXPECT_TRUE(testing_calendar::IsFree(*calendar, 6, 1, 1995));
  // 4 January 1995 is a Wednesday, day 2, whose flag is off, so the day must count as a working
  // day although the weekend names it. The 7th is a Saturday, which this weekend leaves out.
  EXPECT_FALSE(testing_calendar::IsFree(*calendar, 4, 1, 1995));
  EXPECT_FALSE(testing_calendar::IsFree(*calendar, 7, 1, 1995));
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CalendarFile, ReadAndSavedUnchangedIsByteIdentical) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  for (char kind : {'G', 'E'}) {
    SCOPED_TRACE(kind);
    const std::string original = RichFile(kind);
    dir.Write("Z_KAL.KDF", original);
    const auto calendar = LoadCalendar("Z_KAL.KDF");
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->Kind(), kind);
    // The kind byte decides the class: 'E' must give a TSubstituteCalendar and 'G' must not.
    EXPECT_EQ(dynamic_cast<TSubstituteCalendar*>(calendar.get()) != nullptr, kind == 'E');
    EXPECT_EQ(calendar->FileImage(), original);
    const std::string nameBefore = calendar->Holidays()[1].Name;

    EXPECT_TRUE(calendar->Save(AskFirst::No));
    EXPECT_EQ(dir.Read("Z_KAL.KDF"), original);
    // In the second pass the backup of the 'G' file is still there, so this also shows that Save
    // replaces an older backup.
    EXPECT_EQ(dir.Read("Z_KAL.~DF"), original) << "the old file became the backup";
    // The image holds the names in DOS characters. If saving converted the calendar's own names,
    // the second save below would convert them twice.
    EXPECT_EQ(calendar->Holidays()[1].Name, nameBefore) << "the names in memory stay in ANSI";
    EXPECT_NE(calendar->FileTime(), 0u);

    // Saving again writes the same bytes, and they read back the same.
    EXPECT_TRUE(calendar->Save(AskFirst::No));
    EXPECT_EQ(dir.Read("Z_KAL.KDF"), original);
    const auto again = LoadCalendar("Z_KAL.KDF");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Holidays(), calendar->Holidays());
    EXPECT_EQ(again->FileImage(), original);
  }
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(host.WaitDepth(), 0) << "every hourglass of reading and writing ended";
}

TEST_F(CalendarFile, EditedNamesWithUmlautsSurviveSaveAndReload) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  auto calendar = testing_calendar::MakeCalendar(testing_calendar::GermanHolidays());
  calendar->SetFileName(dir.File("NEU.KDF"));
  std::vector<THoliday> holidays = calendar->Holidays();
  // Day 227 is 15 August in a common year: 212 days to the end of July and 15 more.
  holidays.push_back(testing_calendar::Holiday("Mariä Himmelfahrt", 'D', 227, false));
  calendar->SetHolidays(holidays);
  calendar->SetWeekdayNames({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"});
  // MakeCalendar clears the flag as its last step, so it is the changes made here that set it
  // again.
  EXPECT_TRUE(calendar->Modified());
  ASSERT_TRUE(calendar->Save(AskFirst::No));
  EXPECT_FALSE(calendar->Modified());
  EXPECT_FALSE(platform::FileExists(dir.File("NEU.~DF"))) << "no backup without an old file";
  // The umlaut is stored in the DOS character set.
  EXPECT_NE(dir.Read("NEU.KDF").find("Mari\x84 Himmelfahrt"), std::string::npos);
  EXPECT_EQ(calendar->Holidays().back().Name, platform::Utf8ToAnsi("Mariä Himmelfahrt"));

  const auto reread = LoadCalendar(dir.File("NEU.KDF"));
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Holidays(), calendar->Holidays());
  EXPECT_EQ(reread->WeekdayNames(), calendar->WeekdayNames());
  EXPECT_EQ(reread->MonthNames(), calendar->MonthNames());
  EXPECT_EQ(reread->Header().HolidayCount, static_cast<int16_t>(holidays.size()));
}

TEST_F(CalendarFile, ZeroCountsAndAnEmptyHolidayList) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  const std::string bare = FileBytes('G', {}, {}, {});
  // An empty calendar is just the header: 66 bytes of signature with its end mark, 1 for the kind,
  // 2 for the name counts, 2 for the holiday count and 4 for the weekend.
  ASSERT_EQ(bare.size(), 75u);
  dir.Write("LEER.KDF", bare);
  const auto calendar = LoadCalendar("LEER");
  ASSERT_TRUE(calendar);
  EXPECT_TRUE(calendar->IsValid());
  EXPECT_TRUE(calendar->Holidays().empty());
  EXPECT_EQ(calendar->MonthName(1), "");
  EXPECT_EQ(calendar->WeekdayName(0), "");
  EXPECT_EQ(calendar->MonthCount(), 0);
  std::string text = "Mai";
  EXPECT_EQ(calendar->MonthByName(text), 0);
  // FileBytes defaults to days 5 and 6, both active, and 7 January 1995 is a Saturday, day 5. The
  // weekend works without any weekday names.
  EXPECT_TRUE(testing_calendar::IsFree(*calendar, 7, 1, 1995));
  EXPECT_EQ(calendar->GetDayHolidays(1, 1995), kNoDayHolidays);
  EXPECT_TRUE(calendar->Save(AskFirst::No));
  EXPECT_EQ(dir.Read("LEER.KDF"), bare);
}

TEST_F(CalendarFile, SearchAddsTheExtensionAndLooksInProgramDirectoryThenPath) {
  TestHost host;
  ScratchDir program(ScratchDir::AsProgramDirectory::Yes);
  ScratchDir onPath;
  const char* oldPath = std::getenv("PATH");
  // Copied before setenv below, which may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  // The path starts with a directory that does not exist and an empty entry; the search has to get
  // past both to reach onPath.
  setenv("PATH", ("/nonexistent::" + onPath.Path()).c_str(), 1);

  onPath.Write("PFAD.KDF", RichFile());
  program.Write("z_kal.kdf", RichFile());
  onPath.Write("Z_KAL.KDF", RichFile());
  // Both directories hold this calendar, and the one on the path matches the upper-case name
  // exactly. The program directory still wins with its lower-case file.
  EXPECT_EQ(FindCalendarFile("Z_KAL"), program.File("z_kal.kdf"))
      << "program directory first, any case";
  EXPECT_EQ(FindCalendarFile("Z_KAL.KDF"), program.File("z_kal.kdf"));
  EXPECT_EQ(FindCalendarFile("pfad"), onPath.File("PFAD.KDF"));
  EXPECT_EQ(FindCalendarFile(onPath.File("PFAD.KDF")), onPath.File("PFAD.KDF"));
  EXPECT_EQ(FindCalendarFile("FEHLT"), "");
  EXPECT_EQ(FindCalendarFile(""), "");

  std::string name = "PFAD";
  // ReadCalendarKind also rewrites its argument: to the full path when the file is found, to an
  // empty string when it is not. That is why name is set anew before the second call.
  EXPECT_EQ(ReadCalendarKind(name), 'G');
  EXPECT_EQ(name, onPath.File("PFAD.KDF"));
  name = "FEHLT";
  EXPECT_EQ(ReadCalendarKind(name), 0);
  EXPECT_EQ(name, "");
  setenv("PATH", savedPath.c_str(), 1);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CalendarFile, FilesThatAreNoCalendarsAreRefused) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string badSignature = RichFile();
  badSignature[10] = 'X';
  std::string badEnd = RichFile();
  // Index 65 is the 0x1A that closes the signature; the text before it stays intact, so this case
  // tests the end mark alone.
  badEnd[65] = '\0';
  const Case cases[] = {{"kind J", RichFile('J')},
                        {"kind H", RichFile('H')},
                        {"signature", badSignature},
                        {"end mark", badEnd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("Z_KAL.KDF", c.bytes);
    EXPECT_EQ(LoadCalendar("Z_KAL.KDF"), nullptr);
    // Taking the messages empties the host's list, so the count of one holds for each case by
    // itself.
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, platform::Utf8ToAnsi("Ungültige Kalender-Definitionsdatei (") +
                                    dir.File("Z_KAL.KDF") + ")!");
    EXPECT_EQ(messages[0].caption, "");
    EXPECT_EQ(messages[0].icon, platform::Icon::Exclamation);
  }

  // The reader itself checks the signature too.
  dir.Write("Z_KAL.KDF", badSignature);
  // Load is called directly here, past LoadCalendar's own refusal, and reports with a different
  // text. The header must not keep the bad bytes: it ends with a good signature and a count of
  // zero.
  TCalendar calendar;
  calendar.Load(dir.File("Z_KAL.KDF"));
  EXPECT_FALSE(calendar.IsValid());
  EXPECT_TRUE(calendar.Holidays().empty());
  EXPECT_TRUE(calendar.Header().HasSignature());
  EXPECT_EQ(calendar.Header().HolidayCount, 0);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, platform::Utf8ToAnsi("Datei ") + dir.File("Z_KAL.KDF") +
                                  platform::Utf8ToAnsi(" ungültig!"));
  EXPECT_EQ(messages[0].caption, "");

  // A negative holiday count.
  std::string negative = FileBytes('G', {}, {}, {});
  // Bytes 69 and 70 are the holiday count, low byte first; 0xFFFF reads as -1. The signature and
  // kind are good, so LoadCalendar returns a calendar, but one that is not valid.
  negative[69] = '\xFF';
  negative[70] = '\xFF';
  dir.Write("Z_KAL.KDF", negative);
  const auto partial = LoadCalendar("Z_KAL.KDF");
  ASSERT_TRUE(partial);
  EXPECT_FALSE(partial->IsValid());
  EXPECT_EQ(partial->Header().HolidayCount, 0);
  messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, platform::Utf8ToAnsi("Datei ") + dir.File("Z_KAL.KDF") +
                                  platform::Utf8ToAnsi(" ungültig!"));
}

TEST_F(CalendarFile, AMissingFileIsReported) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  EXPECT_EQ(LoadCalendar("FEHLT.KDF"), nullptr);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Datei FEHLT.KDF nicht gefunden!");
  EXPECT_EQ(messages[0].caption, "");
  EXPECT_EQ(messages[0].icon, platform::Icon::Exclamation);

  // The reader asks whether to retry the search.
  host.QueueAnswer(Answer::Yes);
  host.QueueAnswer(Answer::No);
  TCalendar calendar;
  calendar.Load("FEHLT.KDF");
  EXPECT_FALSE(calendar.IsValid());
  messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, "FEHLT.KDF");
  EXPECT_EQ(messages[1].caption, IOErrorText(platform::dos::kFileNotFound));
}

// Every truncation of a good file ends in one read error, never in a crash,
// and leaves a calendar whose counts match what was read.
TEST_F(CalendarFile, EveryTruncatedFileGivesAReadError) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  const std::string whole = RichFile();
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    dir.Write("Z_KAL.KDF", whole.substr(0, size));
    // Declines the retry; the file would be just as short the second time.
    host.QueueAnswer(Answer::No);
    const auto calendar = LoadCalendar("Z_KAL.KDF");
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, dir.File("Z_KAL.KDF"));
    EXPECT_EQ(messages[0].caption, IOErrorText(platform::dos::kReadError));
    // Below 75 bytes the header itself is incomplete and there is no calendar to return. From 75
    // on the caller gets what was read, marked as not valid.
    if (size < 75) {
      EXPECT_EQ(calendar, nullptr);
      continue;
    }
    ASSERT_TRUE(calendar);
    EXPECT_FALSE(calendar->IsValid());
    // The counts must have been lowered from those in the file to what was read, or the image
    // written below would promise names it does not hold.
    EXPECT_EQ(calendar->Header().WeekdayCount, calendar->WeekdayNames().size());
    EXPECT_EQ(calendar->Header().MonthCount, calendar->MonthNames().size());
    EXPECT_EQ(calendar->Header().HolidayCount, static_cast<int16_t>(calendar->Holidays().size()));
    // What was read can be used and written as a well-formed file.
    EXPECT_EQ(host.WaitDepth(), 0);
    // The results do not matter; the calls only have to cope with lists that stop early.
    calendar->GetDayHolidays(1, 2000);
    calendar->MonthName(12);
    dir.Write("TEIL.KDF", calendar->FileImage());
    const auto part = LoadCalendar("TEIL.KDF");
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->IsValid());
  }
}

TEST_F(CalendarFile, CountsBeyondTheBytesAllocateNothing) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  std::string huge = FileBytes('G', {}, {}, {});
  // The counts are patched after the file is built, so they no longer match its content. The 300
  // zero bytes added below each read as the length of an empty name: 255 weekdays and 45 months
  // use them up.
  huge[67] = '\xFF';  // 255 weekday names
  huge[68] = '\xFF';
  huge[69] = '\xFF';  // 32767 holidays
  huge[70] = '\x7F';
  dir.Write("Z_KAL.KDF", huge + std::string(300, '\0'));
  host.QueueAnswer(Answer::Cancel);
  const auto calendar = LoadCalendar("Z_KAL.KDF");
  ASSERT_TRUE(calendar);
  EXPECT_FALSE(calendar->IsValid());
  // 255 empty weekday names, then 45 empty month names, then the bytes end.
  EXPECT_EQ(calendar->WeekdayNames().size(), 255u);
  EXPECT_EQ(calendar->MonthNames().size(), 45u);
  EXPECT_TRUE(calendar->Holidays().empty());
  EXPECT_EQ(host.TakeMessages().size(), 1u);
}

TEST_F(CalendarFile, SavingAsksAndKeepsTheBackup) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  const std::string original = RichFile();
  dir.Write("Z_KAL.KDF", original);
  auto calendar = LoadCalendar("Z_KAL.KDF");
  ASSERT_TRUE(calendar);
  calendar->SetWeekend({kSaturday, true, kSunday, true});
  const std::string changed = calendar->FileImage();
  // Without a difference the later comparisons could not tell a written file from an untouched
  // one.
  ASSERT_NE(changed, original);
  const std::string question =
      platform::Utf8ToAnsi("Änderungen in Datei ") + dir.File("Z_KAL.KDF") + " speichern?";

  // Cancel: nothing written, still modified.
  host.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(calendar->Save(AskFirst::Yes));
  EXPECT_TRUE(calendar->Modified());
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, question);
  EXPECT_EQ(messages[0].caption, "Achtung!");
  EXPECT_EQ(messages[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  EXPECT_EQ(dir.Read("Z_KAL.KDF"), original);

  // Yes: written, the old file is the backup.
  host.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(calendar->Save(AskFirst::Yes));
  EXPECT_FALSE(calendar->Modified());
  EXPECT_EQ(dir.Read("Z_KAL.KDF"), changed);
  EXPECT_EQ(dir.Read("Z_KAL.~DF"), original);
  host.TakeMessages();

  // No: nothing written, no longer modified.
  calendar->SetWeekend({kSunday, true, kSunday, true});
  host.QueueAnswer(Answer::No);
  // Save returns true here although nothing is written: declining counts as settled, and only
  // Cancel or a failure gives false. A caller must not take true as proof that the file holds the
  // changes.
  EXPECT_TRUE(calendar->Save(AskFirst::Yes));
  EXPECT_FALSE(calendar->Modified());
  EXPECT_EQ(dir.Read("Z_KAL.KDF"), changed);
  host.TakeMessages();

  // Done asks only when modified, and frees the lists.
  calendar->Done();
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_TRUE(calendar->Holidays().empty());
  auto other = LoadCalendar("Z_KAL.KDF");
  ASSERT_TRUE(other);
  // Setting the holidays marks the calendar as modified even with an empty list, so this time Done
  // must ask.
  other->SetHolidays({});
  host.QueueAnswer(Answer::No);
  other->Done();
  EXPECT_EQ(host.TakeMessages().size(), 1u);
  EXPECT_EQ(dir.Read("Z_KAL.KDF"), changed);
}

TEST_F(CalendarFile, AFailedWriteKeepsTheCalendarModified) {
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  auto calendar = testing_calendar::MakeCalendar();
  // The subdirectory FEHLT is never created, so the file cannot be opened for writing.
  calendar->SetFileName(dir.File("FEHLT/Z_KAL.KDF"));
  calendar->SetModified(true);
  // Save is told not to ask first, so this answer goes to the prompt about the failed write and
  // declines another try. The second message then names the file that was not saved.
  host.QueueAnswer(Answer::No);
  EXPECT_FALSE(calendar->Save(AskFirst::No));
  EXPECT_TRUE(calendar->Modified());
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, dir.File("FEHLT/Z_KAL.KDF"));
  EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  EXPECT_EQ(messages[1].text, "Datei " + dir.File("FEHLT/Z_KAL.KDF") + " wurde nicht gespeichert.");
  EXPECT_EQ(calendar->FileTime(), 0u);
}

}  // namespace
}  // namespace zep
