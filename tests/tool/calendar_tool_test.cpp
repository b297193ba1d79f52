// The calendar subcommands of zep: output formats, the calendar option, errors and building a
// calendar.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::RunTool;
using testing_support::ScratchDir;

// The tests whose results depend on particular holidays name this calendar explicitly.
const std::string kGerman = std::string(ZEP_PROGRAM_DIR) + "Z_BRDKAL.KDF";

// The tab-separated fields are date, Julian day number, weekday from 0 for Monday, day of the
// year, week number, 1 for a free day, and the holidays. A name in parentheses is a holiday
// switched off: 2017-11-01 shows (Allerheiligen) and stays 0, while 2017-10-31 is free through the
// second of its two names.
TEST(CalendarTool, DaysListsEveryDayWithItsHolidays) {
  const auto r = RunTool("calendar days 2017-10-29 2017-11-01");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(
      testing_support::OutputLines(r.out),
      (std::vector<std::string>{
          "2017-10-29\t2458056\t6\t302\t43\t1\t",
          "2017-10-30\t2458057\t0\t303\t44\t0\t",
          "2017-10-31\t2458058\t1\t304\t44\t1\t(Reformationstag); Reformationstag (500 Jahre)",
          "2017-11-01\t2458059\t2\t305\t44\t0\t(Allerheiligen)",
      }));
  // The rule takes the first Wednesday from 16 November on, up to and including 1994. In that year
  // the 16th is itself a Wednesday, so this checks both limits at once.
  const auto one = RunTool("calendar days 1994-11-16 1994-11-16 --calendar " + kGerman);
  EXPECT_EQ(one.out, "1994-11-16\t2449673\t2\t320\t46\t1\tBuß- und Bettag\n");
}

// A month yields three new moons (NM) and then three full moons (VM), all labelled with the month
// asked for. The middle ones, at indexes 1 and 4, are those compared in full here; their times are
// in UTC.
TEST(CalendarTool, MoonGivesSixRecordsPerMonth) {
  const auto r = RunTool("calendar moon 2024 1");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = testing_support::OutputLines(r.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "2024-01\tNM\t2024-01-11\t11:57");
  EXPECT_EQ(lines[4], "2024-01\tVM\t2024-01-25\t17:54");
  EXPECT_EQ(lines[0].substr(0, 11), "2024-01\tNM\t");
  EXPECT_EQ(lines[3].substr(0, 11), "2024-01\tVM\t");

  // Without a month the whole year is listed: 12 months of 6 records make 72.
  EXPECT_EQ(testing_support::OutputLines(RunTool("calendar moon 2000").out).size(), 72u);
  // The last lunation searched for December 2399 reaches into 2400.
  const auto end = RunTool("calendar moon 2399 12");
  // A moon without a date still gets its record, with a dash for the date and one for the time.
  EXPECT_NE(end.out.find("2399-12\tNM\t-\t-\n"), std::string::npos) << end.out;
}

// The output is the distance in days, the workdays and the whole weeks. The earlier day is not
// counted and the later one is: from Friday 2025-01-03 to Monday 2025-01-06 the distance is 3,
// only Monday is a workday, and 3 / 7 gives 0 weeks. For the year 2025 the distance is 364, which
// is 52 weeks.
TEST(CalendarTool, WorkdaysAsTheCalculationWindowShowsThem) {
  struct Case {
    const char* args;
    const char* out;
  };
  // The second case swaps the dates of the first and must give the same numbers. Equal dates give
  // zeros throughout, and the last case crosses a year's end into a day that is both a Saturday
  // and New Year's Day.
  const Case cases[] = {
      {"2025-01-01 2025-12-31", "364\t252\t52\n"}, {"2025-12-31 2025-01-01", "364\t252\t52\n"},
      {"2025-01-03 2025-01-06", "3\t1\t0\n"},      {"2025-01-03 2025-01-03", "0\t0\t0\n"},
      {"1999-12-31 2000-01-01", "1\t0\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunTool(std::string("calendar workdays ") + c.args + " --calendar " + kGerman);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

// Each line holds name, date in the given year, state and the rule in words. Easter 1994 fell on 3
// April, so minus 2 days gives 1 April and plus 60 days gives 2 June. A holiday outside its years
// has a dash as its date but keeps its state, as the one of 2017 shows: it is still "aktiv".
TEST(CalendarTool, HolidaysWithDateStateAndRule) {
  const auto r = RunTool("calendar holidays 1994 --calendar " + kGerman);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = testing_support::OutputLines(r.out);
  // Looks for a whole line anywhere in the output, so neither the order nor further holidays
  // matter.
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Neujahr\t1994-01-01\taktiv\tam 1.1."));
  EXPECT_TRUE(has("Karfreitag\t1994-04-01\taktiv\tOstersonntag - 2 Tage"));
  EXPECT_TRUE(has("Buß- und Bettag\t1994-11-16\taktiv\terster Mittwoch ab 16.11., bis 1994"));
  EXPECT_TRUE(has("Reformationstag (500 Jahre)\t-\taktiv\tam 31.10., nur 2017"));
  EXPECT_TRUE(has("Fronleichnam\t1994-06-02\tinaktiv\tOstersonntag + 60 Tage"));
}

// Exit code 2 stands for arguments that are wrong in themselves, 1 for a run that fails on its
// files. The messages are compared in full, since they name the subcommand, the argument and the
// value refused.
TEST(CalendarTool, ErrorsAndExitCodes) {
  // Shown when the text has none of the accepted forms. A well-formed date with an impossible day
  // or a year out of range gets a message of its own.
  const std::string dateExpected =
      "Datum von 1582 bis 2399 als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ erwartet\n";
  struct Case {
    std::string args;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      {"calendar days 2017-02-30 2017-03-01", 2,
       "zep: calendar days: VON \"2017-02-30\": diesen Tag gibt es nicht\n"},
      {"calendar days gestern 2017-03-01", 2,
       "zep: calendar days: VON \"gestern\": " + dateExpected},
      {"calendar days 1581-12-31 1582-01-01", 2,
       "zep: calendar days: VON \"1581-12-31\": Jahr von 1582 bis 2399 erwartet\n"},
      {"calendar days 2017-01-01", 2,
       "zep: calendar days: BIS fehlt (Aufruf: zep calendar days VON BIS [--calendar DATEI])\n"},
      {"calendar days 2017-01-02 2017-01-01", 2,
       "zep: calendar days: BIS \"2017-01-01\" liegt vor VON \"2017-01-02\"\n"},
      {"calendar workdays 2017-01-01 1.1.2400", 2,
       "zep: calendar workdays: BIS \"1.1.2400\": Jahr von 1582 bis 2399 erwartet\n"},
      {"calendar moon 2400", 2,
       "zep: calendar moon: JAHR \"2400\": Jahr von 1582 bis 2399 erwartet\n"},
      {"calendar moon 2000 13", 2,
       "zep: calendar moon: MONAT \"13\": Monat von 1 bis 12 erwartet\n"},
      {"calendar holidays", 2,
       "zep: calendar holidays: JAHR fehlt (Aufruf: zep calendar holidays JAHR [--calendar "
       "DATEI])\n"},
      {"calendar holidays 2000 --calendar", 2,
       "zep: calendar holidays: Option --calendar ohne Wert\n"},
      {"calendar days 2017-01-01 2017-01-02 --calendar /nonexistent/NIX.KDF", 1,
       "zep: Datei /nonexistent/NIX.KDF nicht gefunden!\nzep: kein Kalender\n"},
      {"calendar build /nonexistent/quelle.txt /tmp/x.kdf", 1,
       "zep: Quelle /nonexistent/quelle.txt nicht lesbar: Datei nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunTool(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
    // Nothing may reach the normal output when a command fails.
    EXPECT_EQ(r.out, "");
  }
}

// The source of a calendar is read only when it is a regular file of at most 1 MiB with lines
// of at most 4096 characters; a device or a pipe is refused at once instead of read without end.
TEST(CalendarTool, BuildReadsOnlyABoundedRegularFile) {
  testing_support::ScratchDir dir;
  // Opening a pipe that has no writer blocks a reader, so a tool that simply opened it would hang
  // here.
  ASSERT_EQ(::mkfifo(dir.File("rohr").c_str(), 0600), 0);
  // 1048577 bytes, one more than the limit. It is also a single overlong line, so the message
  // expected below shows that the size is checked first.
  dir.Write("gross.txt", std::string((1u << 20) + 1, '#'));
  dir.Write("lang.txt", "kind: G\n#" + std::string(4096, 'x') + "\n");
  // A link to itself can never be resolved, so opening it ends with the system's error for too
  // many links.
  ASSERT_EQ(::symlink(dir.File("kreis").c_str(), dir.File("kreis").c_str()), 0);
  const struct Case {
    std::string source;
    std::string err;
  } cases[] = {
      {"/dev/zero", "zep: Quelle /dev/zero nicht lesbar: keine reguläre Datei\n"},
      {dir.File("rohr"),
       "zep: Quelle " + dir.File("rohr") + " nicht lesbar: keine reguläre Datei\n"},
      {dir.Path(), "zep: Quelle " + dir.Path() + " nicht lesbar: keine reguläre Datei\n"},
      {dir.File("kreis"),
       "zep: Quelle " + dir.File("kreis") + " nicht lesbar: zu viele symbolische Verweise\n"},
      {dir.File("gross.txt"), "zep: Quelle " + dir.File("gross.txt") + " ist größer als 1 MiB\n"},
      {dir.File("lang.txt"),
       "zep: " + dir.File("lang.txt") + ":2: Zeile länger als 4096 Zeichen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto r = RunTool("calendar build " + c.source + " " + dir.File("NEU.KDF"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(platform::FileExists(dir.File("NEU.KDF")));
  }
}

TEST(CalendarTool, DatesAsIsoOrAsThePlannerReadsThem) {
  // One day in every accepted form; a two-digit year up to 79 lies in this century.
  for (const char* day : {"2027-01-04", "4.1.2027", "04.01.2027", "4.1.27"}) {
    SCOPED_TRACE(day);
    const auto r =
        RunTool(std::string("calendar days ") + day + " " + day + " --calendar " + kGerman);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The ten characters of the date and the tab after it, so every form must come out as the same
    // ISO date.
    EXPECT_EQ(r.out.substr(0, 11), "2027-01-04\t");
  }
  // The counterpart to 4.1.27 above: from 80 on, a two-digit year belongs to the 1900s.
  EXPECT_EQ(RunTool("calendar days 1.1.80 1.1.80").out.substr(0, 10), "1980-01-01");
  // In turn: no year, a three-digit year, an ISO date without its leading zeros, a foreign
  // separator, a day missing in a year that is not a leap year, and a letter for the day.
  for (const char* wrong : {"4.1.", "4.1.202", "2027-1-4", "4/1/2027", "29.2.2027", "x.1.2027"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(RunTool(std::string("calendar days ") + wrong + " 5.1.2027").exitCode, 2);
  }
}

// Builds a calendar from a source that uses four kinds of rule and the different ways to give
// years, then loads the result and compares the stored fields.
TEST(CalendarTool, BuildMakesACalendarFromItsSource) {
  testing_support::TestHost host;
  ScratchDir dir;
  dir.Write("quelle.txt",
            "# Probe\n"
            "kind: E\n"
            "weekdays: Mo | Di | Mi | Do | Fr | Sa | So\n"
            "months: Jan | Feb | Mär | Apr | Mai | Jun | Jul | Aug | Sep | Okt | Nov | Dez\n"
            "weekend: So active | Sa inactive\n"
            "holiday: active | Weihnachten | date 25.12.\n"
            "holiday: inactive | Buß- und Bettag | weekday Mi from 16.11. | -1994\n"
            "holiday: active | Schalttag | leapday | 2000\n"
            "holiday: active | Advent | advent -11 | 1990-\n");
  const auto r = RunTool("calendar build " + dir.File("quelle.txt") + " " + dir.File("PROBE.KDF"));
  // Fatal, because the rest of the test reads the file this run writes.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto calendar = zep::LoadCalendar(dir.File("PROBE.KDF"));
  ASSERT_TRUE(calendar);
  EXPECT_EQ(calendar->Kind(), 'E');
  // The source is UTF-8 while the calendar holds its names in the ANSI code page, so the expected
  // text has to be converted too.
  EXPECT_EQ(calendar->MonthName(3), platform::Utf8ToAnsi("Mär"));
  EXPECT_EQ(calendar->Weekend(), (zep::TWeekend{zep::kSunday, true, zep::kSaturday, false}));
  // Fatal, because the holidays are accessed by index up to 3 below.
  ASSERT_EQ(calendar->Holidays().size(), 4u);
  const zep::THolidayRule& bettag = calendar->Holidays()[1].Rule;
  EXPECT_EQ(bettag.RuleKind, 'W');
  // 16 November is stored as its day number in a year of 365 days: 304 days up to the end of
  // October plus 16.
  EXPECT_EQ(bettag.DayValue, 320);
  // Weekdays count from 0 for Monday, so Mi is 2.
  EXPECT_EQ(bettag.RuleWeekday, 2);
  // "-1994" gives only the last year; "1990-" in the last holiday gives only the first.
  EXPECT_EQ(bettag.LastYear, 1994);
  EXPECT_EQ(bettag.Active, 0);
  // A single year without a dash sets both limits, so the holiday holds in 2000 alone.
  EXPECT_EQ(calendar->Holidays()[2].Rule.FirstYear, 2000);
  EXPECT_EQ(calendar->Holidays()[2].Rule.LastYear, 2000);
  // The number after "advent" is kept with its sign, as a distance in days.
  EXPECT_EQ(calendar->Holidays()[3].Rule.DayValue, -11);

  // A source with a mistake names the line and writes nothing.
  dir.Write("fehler.txt", "kind: G\nholiday: active | Neujahr | date 32.1.\n");
  const auto bad =
      RunTool("calendar build " + dir.File("fehler.txt") + " " + dir.File("FEHLER.KDF"));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("fehler.txt:2:"), std::string::npos) << bad.err;
  EXPECT_FALSE(platform::FileExists(dir.File("FEHLER.KDF")));

  // A target that cannot be written is told by the error's text, not by its code.
  dir.Write("gut.txt",
            "kind: G\nweekdays: Mo | Di | Mi | Do | Fr | Sa | So\n"
            "months: Jan | Feb | Mär | Apr | Mai | Jun | Jul | Aug | Sep | Okt | Nov | Dez\n");
  // The source is complete and the folder FEHLT does not exist, so the failure comes from writing.
  // The tool does not create the folder.
  const auto unwritten =
      RunTool("calendar build " + dir.File("gut.txt") + " " + dir.File("FEHLT/GUT.KDF"));
  EXPECT_EQ(unwritten.exitCode, 1);
  EXPECT_EQ(unwritten.err,
            "zep: " + dir.File("FEHLT/GUT.KDF") + " nicht geschrieben: Pfad nicht gefunden\n");
}

// A calendar that is there already, maybe edited in the planner, is kept as the backup that
// every save of a calendar leaves, and the output says where.
TEST(CalendarTool, BuildOverACalendarKeepsTheFormerAsItsBackup) {
  testing_support::ScratchDir dir;
  const std::string source =
      dir.Write("quelle.txt",
                "kind: G\nweekdays: Mo | Di | Mi | Do | Fr | Sa | So\n"
                "months: Jan | Feb | Mär | Apr | Mai | Jun | Jul | Aug | Sep | Okt | Nov | Dez\n");
  // These bytes are not a calendar, so the build must keep the former file as it is, without
  // having to understand it.
  const std::string edited = dir.Write("Z_KAL.KDF", "die Fassung, die der Planer gespeichert hat");
  const auto r = RunTool("calendar build " + source + " " + edited);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The backup's name replaces the first letter of the extension with a tilde: .KDF becomes .~DF,
  // in the same folder.
  EXPECT_EQ(r.out, edited + " geschrieben; die vorige Fassung ist als " + dir.File("Z_KAL.~DF") +
                       " gesichert\n");
  EXPECT_EQ(dir.Read("Z_KAL.~DF"), "die Fassung, die der Planer gespeichert hat");
  // The target itself must now hold the new calendar, since its former text could not be loaded as
  // one.
  EXPECT_TRUE(zep::LoadCalendar(edited));
  // A new calendar has nothing to keep and says nothing.
  const auto fresh = RunTool("calendar build " + source + " " + dir.File("NEU.KDF"));
  EXPECT_EQ(fresh.exitCode, 0) << fresh.err;
  EXPECT_EQ(fresh.out, "");
  EXPECT_FALSE(platform::FileExists(dir.File("NEU.~DF")));
}

}  // namespace
