// zep department show and import, run as the built program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../core/departments/department_bytes.h"
#include "core/departments/department.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using namespace department_bytes;
using testing_support::RunTool;
using testing_support::ScratchDir;

const std::string kColumns = "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n";

TEST(DepartmentTool, ImportOfOneEmployeeGivesTheLayoutOfTheExample) {
  ScratchDir dir;
  const std::string csv = dir.Write("a.csv", kColumns + "1;Meier;Anna;30;Sa,So\n");
  const auto r = RunTool("department import " + dir.File("verkauf") + " " + csv);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The import was given "verkauf", yet the file is read back as VERKAUF.ABT: a new department
  // file gets its name in capitals and the extension added.
  const std::string bytes = dir.Read("VERKAUF.ABT");
  EXPECT_EQ(bytes, kCurrent +
                       Hex("01 00 14 00 0A 00 F9 2A 01 00 00 00 05 4D 65 69 65 72 04 41 6E 6E 61 "
                           "1E 00 60") +
                       Hex("00 00 14 00 0A 00"));

  // A third spelling, "Verkauf.abt", has to reach the same file, so the lookup cannot depend on
  // the case of the name. Each employee comes out as one line with tabs between the fields.
  const auto show = RunTool("department show " + dir.File("Verkauf.abt"));
  EXPECT_EQ(show.exitCode, 0) << show.err;
  EXPECT_EQ(show.out, "E\t1\tMeier\tAnna\t30\tSa,So\n");
  EXPECT_EQ(show.err, "");
  EXPECT_EQ(r.out, "1 Mitarbeiter an " + dir.File("VERKAUF.ABT") + " angefügt\n");
}

// The two imports build on each other: the second must find what the first appended, since the
// numbers it gives out depend on it.
TEST(DepartmentTool, ImportAppendsNumbersCharacterSetsAndDaysOff) {
  ScratchDir dir;
  // The department starts with employee 1 and a group, so the test also shows that appended
  // employees leave existing entries in place.
  dir.Write("LAGER.ABT",
            kCurrent + EmployeeList({{1, "Alt", "Otto"}}) + GroupList({{"Team", 1, {1}}}));
  // One file in Windows-1252, one in UTF-8 with a byte order mark.
  const std::string ansi = dir.Write(
      "ansi.csv", "Name;Nummer;Vorname;Freie Tage;Urlaubstage\r\nM\xFCller;;J\xF6rg;Mo, fr;28\r\n");
  // The mark stands directly before "Nummer", so the first column is only recognised if the mark
  // is dropped. The rows cover a quoted semicolon, doubled quotes that stand for one, an empty
  // number, empty leave days, and weekdays parted by blanks and a tab instead of commas.
  const std::string utf8 =
      dir.Write("utf8.csv", "\xEF\xBB\xBF" + kColumns +
                                ";\"Gro\xC3\x9F; Klein\";\"Eva \"\"E\"\"\";;\n7;Ohne;;5;So\n"
                                "8;Blank;;5; Fr  sa\tSo \n");
  // This input names its columns in another order than kColumns, so fields must be matched by the
  // header and not by position.
  ASSERT_EQ(RunTool("department import " + dir.File("LAGER.ABT") + " " + ansi).exitCode, 0);
  const auto r = RunTool("department import " + dir.File("lager.abt") + " " + utf8);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // Empty numbers are filled in: 1 is taken, so Müller gets 2 in the first import and Groß gets 3
  // in the second, while the given 7 and 8 are kept. Empty leave days count as 0.
  const auto show = RunTool("department show " + dir.File("LAGER.ABT"));
  EXPECT_EQ(show.out,
            "E\t1\tAlt\tOtto\t30\tSa,So\n"
            "E\t2\tMüller\tJörg\t28\tMo,Fr\n"
            "E\t3\tGroß; Klein\tEva \"E\"\t0\tSa,So\n"
            "E\t7\tOhne\t\t5\tSo\n"
            "E\t8\tBlank\t\t5\tFr,Sa,So\n"
            "G\tTeam\t1\t1\n");
  // The department file keeps ü as the single byte FC, whichever character set the CSV had, while
  // show prints UTF-8.
  EXPECT_NE(dir.Read("LAGER.ABT").find("M\xFCller"), std::string::npos);
  // Importing into an existing department leaves a second file with the extension .~BT beside it.
  // Only its presence with some content is checked, not what it holds.
  EXPECT_FALSE(dir.Read("LAGER.~BT").empty());
}

// A quote only opens a quoted field when it is the first thing in it apart from blanks; further
// in, as in O"Neil, it is an ordinary character. Rows of nothing but separators and blanks are
// passed over and use up no number, so Bauer; Sohn gets 2.
TEST(DepartmentTool, QuotesInsideAFieldAndEmptySpreadsheetRows) {
  ScratchDir dir;
  const std::string csv = dir.Write("x.csv", kColumns +
                                                 "1;O\"Neil;Anna \"Anni\";30;Sa,So\n"
                                                 ";;;;\n"
                                                 " ; ; ;;\r\n"
                                                 "; \"Bauer; Sohn\" ;\"\";20;\n");
  ASSERT_EQ(RunTool("department import " + dir.File("NEU.ABT") + " " + csv).exitCode, 0);
  EXPECT_EQ(RunTool("department show " + dir.File("NEU.ABT")).out,
            "E\t1\tO\"Neil\tAnna \"Anni\"\t30\tSa,So\n"
            "E\t2\tBauer; Sohn\t\t20\tSa,So\n");
}

TEST(DepartmentTool, EmptyDaysOffAreTheWeekendAndAShowImportsBack) {
  // An empty field gives Saturday and Sunday like a new employee of the
  // department dialog; "-" is an employee who works every day.
  ScratchDir dir;
  // "Mi, fr" has a blank and a small letter on purpose: show must give it back in its one fixed
  // form, "Mi,Fr".
  const std::string csv = dir.Write("a.csv", kColumns +
                                                 "1;Leer;A;30;\n"
                                                 "2;Immer;B;30;-\n"
                                                 "3;Teil;C;15;Mi, fr\n");
  ASSERT_EQ(RunTool("department import " + dir.File("TEAM") + " " + csv).exitCode, 0);
  const auto show = RunTool("department show " + dir.File("TEAM.ABT"));
  EXPECT_EQ(show.out,
            "E\t1\tLeer\tA\t30\tSa,So\n"
            "E\t2\tImmer\tB\t30\t-\n"
            "E\t3\tTeil\tC\t15\tMi,Fr\n");
  // The bytes are checked as well as the output, so that the default weekend and "-" are proved to
  // be stored differently and not merely shown differently.
  const std::string bytes = dir.Read("TEAM.ABT");
  // The length 10 is given because the text contains a zero byte, at which a plain literal would
  // end. The literal is split before the A because "\x01A" would be read as the one character
  // 0x1A.
  EXPECT_NE(bytes.find(std::string("\x04Leer\x01"
                                   "A\x1E\x00\x60",
                                   10)),
            std::string::npos);  // DaysOff 0x60
  EXPECT_NE(bytes.find(std::string("\x05Immer\x01"
                                   "B\x1E\x00\x00",
                                   11)),
            std::string::npos);

  // The lines of a show, with their numbers changed, import as the same employees.
  std::string again = kColumns;
  // Turns each tab-separated line back into a CSV row. This works only for a department without
  // groups: on a G line, f[1] would be the group's name and std::stoi would throw.
  for (const std::string& line : testing_support::OutputLines(show.out)) {
    std::vector<std::string> f;
    size_t start = 0;
    // The loop collects the fields that end in a tab. The last one has none and is added after the
    // loop.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    // f[0] is the letter E, so the number is f[1], and 1 becomes 11. Nothing is quoted, which is
    // enough here because no field contains a semicolon or a quote.
    again += std::to_string(std::stoi(f[1]) + 10) + ";" + f[2] + ";" + f[3] + ";" + f[4] + ";" +
             f[5] + "\n";
  }
  ASSERT_EQ(
      RunTool("department import " + dir.File("KOPIE") + " " + dir.Write("b.csv", again)).exitCode,
      0);
  EXPECT_EQ(RunTool("department show " + dir.File("KOPIE.ABT")).out,
            "E\t11\tLeer\tA\t30\tSa,So\n"
            "E\t12\tImmer\tB\t30\t-\n"
            "E\t13\tTeil\tC\t15\tMi,Fr\n");
}

// Several cases put a good row before the bad one, so they also prove that the whole file is
// checked before any employee is saved.
TEST(DepartmentTool, BadLinesWriteNothing) {
  ScratchDir dir;
  const std::string original = kCurrent + EmployeeList({{4, "Da", "Schon"}}) + GroupList({});
  const struct Case {
    const char* what;
    // A std::string and not a const char*, because the case with the NUL byte would otherwise be
    // cut off at that byte.
    std::string csv;
    std::string message;
  } cases[] = {
      {"number of an existing employee", kColumns + "2;A;B;1;\n4;C;D;1;\n",
       "Zeile 3: Mitarbeiternummer ist bereits vergeben!"},
      {"number twice in the file", kColumns + "9;A;B;1;\n9;C;D;1;\n",
       "Zeile 3: Mitarbeiternummer ist bereits vergeben!"},
      {"number not a number", kColumns + "x1;A;B;1;\n",
       "Zeile 2: Nummer \"x1\": ganze Zahl von -32768 bis 32767 erwartet."},
      {"number beyond 16 bits", kColumns + "40000;A;B;1;\n",
       "Zeile 2: Nummer \"40000\": ganze Zahl von -32768 bis 32767 erwartet."},
      {"number below 16 bits", kColumns + "-32769;A;B;1;\n",
       "Zeile 2: Nummer \"-32769\": ganze Zahl von -32768 bis 32767 erwartet."},
      {"leave days not a number", kColumns + "1;A;B;viele;\n",
       "Zeile 2: Urlaubstage \"viele\": ganze Tage als Zahl von 0 bis 999 erwartet."},
      {"half leave days", kColumns + "1;A;B;12,5;\n",
       "Zeile 2: Urlaubstage \"12,5\": ganze Tage als Zahl von 0 bis 999 erwartet."},
      {"negative leave days", kColumns + "1;A;B;-5;\n",
       "Zeile 2: Urlaubstage \"-5\": ganze Tage als Zahl von 0 bis 999 erwartet."},
      {"leave days beyond the field", kColumns + "1;A;B;1000;\n",
       "Zeile 2: Urlaubstage \"1000\": ganze Tage als Zahl von 0 bis 999 erwartet."},
      {"days off unquoted with a semicolon", kColumns + "1;A;B;1;Sa,So\n2;C;D;1;Sa;So\n",
       "Zeile 3: Die Zeile hat 6 Felder, die erste Zeile nennt 5 Spalten"},
      {"character outside the file's character set", kColumns + "1;A;B;1;\n2;Yılmaz;Ayşe;1;\n",
       "Zeile 3: das Zeichen \"ı\" kann eine Abteilungsdatei nicht aufnehmen."},
      {"unknown weekday", kColumns + "1;A;B;1;Sa,Sonntag\n", "unbekannter Wochentag \"Sonntag\""},
      {"unknown weekday among blanks", kColumns + "1;A;B;1;Sa Sonnabend\n",
       "unbekannter Wochentag \"Sonnabend\""},
      {"empty place between commas", kColumns + "1;A;B;1;Sa,,So\n", "unbekannter Wochentag \"\""},
      {"column missing", "Nummer;Name;Vorname;Urlaubstage\n1;A;B;1\n", "Freie Tage"},
      {"commas between the fields", "Nummer,Name,Vorname,Urlaubstage,Freie Tage\n1,A,B,1,\n",
       "die Felder der ersten Zeile stehen nicht durch Semikolon getrennt"},
      {"tabs between the fields", "Nummer\tName\tVorname\tUrlaubstage\tFreie Tage\n",
       "die Felder der ersten Zeile stehen nicht durch Semikolon getrennt"},
      {"quote not closed", kColumns + "1;\"A;B;1;\n2;C;D;1;\n",
       "Zeile 2: ein Anführungszeichen wird nicht geschlossen."},
      {"NUL byte", kColumns + "1;A;B;1;\n2;C" + std::string(1, '\0') + "D;E;1;\n",
       "Zeile 3: enthält ein NUL-Zeichen."},
      {"UTF-8 but for one line", kColumns + "1;M\xC3\xBCller;B;1;\n2;M\xFCller;D;1;\n",
       "Zeile 3: die Datei ist UTF-8, diese Zeile aber nicht."},
      {"Windows-1252 but for one line", kColumns + "1;M\xFCller;B;1;\n2;M\xC3\xBCller;D;1;\n",
       "Zeile 3: die Datei ist Windows-1252, diese Zeile aber UTF-8."},
      {"both in one line", kColumns + "1;A;B;1;\n2;M\xC3\xBCller;J\xF6rg;1;\n",
       "Zeile 3: UTF-8 und Windows-1252 gemischt; die Datei muss durchgehend eines sein."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew in each round, so that damage done by one case cannot show up as a failure of
    // the next.
    dir.Write("ALT.ABT", original);
    const std::string csv = dir.Write("x.csv", c.csv);
    const auto r = RunTool("department import " + dir.File("ALT.ABT") + " " + csv);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The fault and "Es wurde nichts geschrieben." stand apart by one full stop.
    EXPECT_EQ(r.err.find(".."), std::string::npos) << r.err;
    EXPECT_EQ(dir.Read("ALT.ABT"), original);
  }

  // A header without employees contains no bad line, so the failure can only come from the
  // extension .TXT.
  const std::string csv = dir.Write("ok.csv", kColumns);
  const auto wrongExtension = RunTool("department import " + dir.File("ALT.TXT") + " " + csv);
  EXPECT_EQ(wrongExtension.exitCode, 1);
  EXPECT_NE(wrongExtension.err.find("müssen die Extension .ABT haben!"), std::string::npos);
}

// A field of a megabyte is quoted by its first 60 characters, not whole.
TEST(DepartmentTool, AHugeFieldIsQuotedByItsBeginning) {
  ScratchDir dir;
  // 1 << 20 is 1,048,576 digits. In the number case the leading x counts towards the 60 quoted
  // characters, so 59 nines follow it.
  const std::string huge(1 << 20, '9');
  const struct Case {
    const char* what;
    std::string csv;
    std::string err;
  } cases[] = {
      {"number", kColumns + "x" + huge + ";A;B;1;\n",
       "zep: Zeile 2: Nummer \"x" + std::string(59, '9') +
           "…\": ganze Zahl von -32768 bis 32767 erwartet. Es wurde nichts geschrieben.\n"},
      {"leave days", kColumns + "1;A;B;" + huge + ";\n",
       "zep: Zeile 2: Urlaubstage \"" + std::string(60, '9') +
           "…\": ganze Tage als Zahl von 0 bis 999 erwartet. Es wurde nichts geschrieben.\n"},
      {"days off", kColumns + "1;A;B;1;Sa," + std::string(1 << 20, 'M') + "\n",
       "zep: Zeile 2: Freie Tage: unbekannter Wochentag \"" + std::string(60, 'M') +
           "…\" (erlaubt: Mo, Di, Mi, Do, Fr, Sa, So). Es wurde nichts geschrieben.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r =
        RunTool("department import " + dir.File("NEU.ABT") + " " + dir.Write("x.csv", c.csv));
    EXPECT_EQ(r.exitCode, 1);
    // Compared whole and not searched, since a search would not notice the rest of the field being
    // printed as well.
    EXPECT_EQ(r.err, c.err);
    // NEU.ABT does not exist beforehand, so a failed import must not even leave an empty file.
    EXPECT_FALSE(platform::FileExists(dir.File("NEU.ABT")));
  }
}

// A calendar named on the command line that cannot be loaded ends the command before it
// saves anything.
// A name that is no department file is named as given, and what it is instead is said.
TEST(DepartmentTool, ShowNamesTheRealPathAndWhatIsThere) {
  ScratchDir dir;
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The tool has
  // to recognise what it is before reading, or the test would hang.
  ASSERT_EQ(::mkfifo(dir.File("rohr").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.File("ordner").c_str(), 0755), 0);
  // A link that points to itself, so following it can never reach a file.
  ASSERT_EQ(::symlink(dir.File("kreis.ABT").c_str(), dir.File("kreis.ABT").c_str()), 0);
  // An existing name such as "rohr" is taken as it stands, while the missing "fehlt" is reported
  // with .ABT added. A missing "fehlt.abt" keeps its small letters in the message.
  const struct Case {
    std::string name;
    std::string err;
  } cases[] = {
      {"/dev/zero", "zep: /dev/zero: keine reguläre Datei\n"},
      {dir.File("rohr"), "zep: " + dir.File("rohr") + ": keine reguläre Datei\n"},
      {dir.File("ordner"), "zep: " + dir.File("ordner") + ": keine reguläre Datei\n"},
      {dir.File("kreis.ABT"),
       "zep: " + dir.File("kreis.ABT") + ": zu viele symbolische Verweise\n"},
      {dir.File("fehlt.abt"), "zep: " + dir.File("fehlt.abt") + ": Datei nicht gefunden\n"},
      {dir.File("fehlt"), "zep: " + dir.File("fehlt.ABT") + ": Datei nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = RunTool("department show " + c.name);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
  }
  // /dev/zero never reaches an end, so a plan too must be refused by its kind and not after
  // reading it.
  const auto plan = RunTool("plan show /dev/zero");
  EXPECT_EQ(plan.exitCode, 1);
  EXPECT_EQ(plan.err, "zep: /dev/zero: keine reguläre Datei\n");
}

TEST(DepartmentTool, ACalendarThatCannotBeLoadedSavesNothing) {
  ScratchDir dir;
  // The employee row is valid, which leaves the calendar as the only reason for the import to
  // fail.
  const std::string csv = dir.Write("a.csv", kColumns + "1;Meier;Anna;30;Sa,So\n");
  dir.Write("KAPUTT.KDF", "kein Kalender");
  // One calendar does not exist, the other exists but holds no calendar. Both must stop the
  // command before VERKAUF.ABT is created.
  for (const std::string& calendar : {dir.File("FEHLT.KDF"), dir.File("KAPUTT.KDF")}) {
    SCOPED_TRACE(calendar);
    const auto r = RunTool("department import " + dir.File("VERKAUF.ABT") + " " + csv +
                           " --calendar " + calendar);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(platform::FileExists(dir.File("VERKAUF.ABT")));
  }
}

TEST(DepartmentTool, ShowTellsOfOlderVersionsAndRepairs) {
  ScratchDir dir;
  // Both employees carry number 5. The first keeps it and the second is given 0, and the group
  // line then shows the replaced number too.
  dir.Write("ALT.ABT", kVersion1 + EmployeeList({{5, "Eins", "A"}, {5, "Zwei", "B"}}) +
                           GroupList({{"Team", 2, {0, 1}}}));
  const auto r = RunTool("department show " + dir.File("ALT.ABT"));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "E\t5\tEins\tA\t30\tSa,So\nE\t0\tZwei\tB\t30\tSa,So\nG\tTeam\t2\t0,5\n");
  // The notes on the repair and on the old version go to standard error, so the lines on standard
  // output stay usable by themselves and the exit code remains 0.
  EXPECT_NE(r.err.find("Nummer 5 wird durch 0 ersetzt!"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("älteren Version 1"), std::string::npos) << r.err;
  // Showing changes nothing on disk.
  EXPECT_EQ(dir.Read("ALT.ABT").substr(0, 33), kVersion1);

  // At 50 characters the text is longer than the 33-byte header compared above, so it is turned
  // down for its content and not for being too short.
  dir.Write("KEINE.ABT", "irgendetwas anderes als eine Abteilung, lang genug");
  const auto bad = RunTool("department show " + dir.File("KEINE.ABT"));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("Ungültige Abteilungsdefinition!"), std::string::npos);
  EXPECT_EQ(RunTool("department show " + dir.File("FEHLT.ABT")).exitCode, 1);
}

}  // namespace
