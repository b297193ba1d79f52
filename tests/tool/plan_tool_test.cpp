// zep plan new, mark, show, evaluate and carry-over, run as the built program and checked against
// figures worked out by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "department_fixture.h"
#include "platform/files.h"
#include "support/calendar_builders.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

// Saturday and Sunday free; 1 January, 1 May, 25 and 26 December are holidays.
std::string CalendarBytes() {
  using testing_support::FixedHoliday;
  return testing_support::CalendarBytes(
      {FixedHoliday("Neujahr", 1), FixedHoliday("Maifeiertag", 121),
       FixedHoliday("Weihnachten", 359), FixedHoliday("Stephanstag", 360)});
}

class PlanTool : public tool_testing::DepartmentToolTest {
 protected:
  void SetUp() override {
    WriteDepartment(CalendarBytes(), {{1, "Meier", "Eva", 30}, {2, "Adam", "Eva", 25}});
  }
  std::string NewPlan(int year) {
    const auto r = Zep("plan new " + dir_.File("verkauf.abt") + " " + std::to_string(year) +
                       " --calendar " + calendar_);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out.empty() ? r.out : r.out.substr(0, r.out.size() - 1);
  }
  void Mark(const std::string& plan, const std::string& what, const std::string& expectedErr = "") {
    const auto r = Zep("plan mark " + plan + " " + what);
    EXPECT_EQ(r.exitCode, 0) << what << ": " << r.err;
    EXPECT_EQ(r.err, expectedErr) << what;
  }
};

TEST_F(PlanTool, MadeMarkedAndEvaluatedPlanAgreesWithTheCalendar) {
  const std::string plan = NewPlan(2023);
  EXPECT_EQ(plan, dir_.File("VERKAUF.023"));
  const std::string made = dir_.Read("VERKAUF.023");
  EXPECT_EQ(NewPlan(2023), plan);  // an existing file is kept
  EXPECT_EQ(NewPlan(23), plan);    // a short year is completed as the dialog does
  EXPECT_EQ(dir_.Read("VERKAUF.023"), made);

  Mark(plan, "urlaub 1 1 2023-05-02 2023-05-08");  // Tuesday to Monday: five working days
  Mark(plan, "halbtag 2 2 2023-12-27 2023-12-27");
  Mark(plan, "sperre 2 1 2023-07-03 2023-07-07");
  Mark(plan, "urlaub 2 2 2023-07-03 2023-07-04",
       "zep: Achtung! Mitarbeiter Adam: Urlaub trotz Urlaubssperre!\n");

  // 260 weekdays of 2023 less the holidays on Monday 1 May, Monday 25 and
  // Tuesday 26 December: 257 working days. A leave lock leaves them working days.
  const auto year = Zep("plan evaluate " + plan);
  ASSERT_EQ(year.exitCode, 0) << year.err;
  const std::vector<std::string> lines = testing_support::OutputLines(year.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(21, ' ') +
                          "Urlaub Urlaub Rest    Rest  Sond.-  Fehl- Freie Halbe Arbeits-");
  EXPECT_EQ(lines[1].substr(0, 21), "Mitarbeiter          ");
  EXPECT_EQ(lines[2],
            "Meier, Eva, 1           30    5.0   25.0    0.0      0      0      0     0  252.0  ");
  EXPECT_EQ(lines[3],
            "Adam, Eva, 2            25    2.5   22.5    0.0      0      0      0     1  254.5  ");

  // May 2023 has 22 working days; the remaining leave stays the year's.
  // The export starts with a byte order mark, ends its lines with CRLF and
  // names the month, by the calendar's name when the calendar has names.
  const auto may = Zep("plan evaluate " + plan + " --month 5 --csv --calendar " + calendar_);
  ASSERT_EQ(may.exitCode, 0) << may.err;
  EXPECT_EQ(may.out,
            "\xEF\xBB\xBFMonat;Nummer;Name;Vorname;Urlaub/Jahr;Urlaub genommen;Resturlaub;"
            "Rest Vorjahr;Sonderurlaub;Fehltage;Freie Tage;Halbe Tage;Arbeitstage\r\n"
            "2023-05;1;Meier;Eva;30;5,0;25,0;0,0;0;0;0;0;17,0\r\n"
            "2023-05;2;Adam;Eva;25;0,0;22,5;0,0;0;0;0;0;22,0\r\n");
  const auto named = Zep("plan evaluate " + plan + " --month 5 --csv --calendar " +
                         std::string(ZEP_PROGRAM_DIR) + "Z_BRDKAL.KDF");
  EXPECT_EQ(testing_support::OutputLines(named.out)[1].substr(0, 11), "Mai 2023;1;");

  // Into a pipe the plan comes alone, for scripts that count its rows; --legend adds the
  // line that tells what the symbols stand for, as a terminal shows it.
  const auto piped = Zep("plan show " + plan + " --calendar " + calendar_);
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(testing_support::OutputLines(piped.out).size(), 5u);
  const auto shown = Zep("plan show " + plan + " --legend --calendar " + calendar_);
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const std::vector<std::string> rows = testing_support::OutputLines(shown.out);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[5], "");
  EXPECT_EQ(rows[6].rfind("Zeichen: U Urlaub, S Sonderurlaub, ", 0), 0u) << rows[6];
  EXPECT_NE(rows[6].find(", A Arbeitstag, W Wochenende, F Feiertag, "), std::string::npos);
  EXPECT_EQ(rows[0].substr(0, 21), "Kalenderwoche        ");
  EXPECT_EQ(rows[2].substr(21, 12), "123456789012");
  EXPECT_EQ(rows[3].size(), 21u + 365u);
  EXPECT_EQ(rows[3].substr(21, 3), "FAA");             // Neujahr falls on a Sunday
  EXPECT_EQ(rows[3].substr(21 + 120, 8), "FUUUUWWU");  // 1 to 8 May
}

TEST_F(PlanTool, CarryOverTakesThePreviousYearsRemainingLeave) {
  const std::string previous = NewPlan(2022);
  Mark(previous, "urlaub 1 1 2022-08-01 2022-08-03");
  const std::string plan = NewPlan(2023);
  const auto r = Zep("plan carry-over " + plan);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "zep: Resturlaub aus 2022 wurde übernommen!\n");
  const auto csv = Zep("plan evaluate " + plan + " --csv");
  EXPECT_EQ(testing_support::OutputLines(csv.out)[1],
            "1;Meier;Eva;30;0,0;57,0;27,0;0;0;0;0;257,0\r");
  EXPECT_EQ(testing_support::OutputLines(csv.out)[2],
            "2;Adam;Eva;25;0,0;50,0;25,0;0;0;0;0;257,0\r");

  // A second run by mistake is refused and changes nothing; --again adds once more.
  const auto again = Zep("plan carry-over " + plan);
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.err,
            "zep: plan carry-over: der Resturlaub aus 2022 wurde bereits übernommen; --again "
            "übernimmt ihn nochmals\n");
  EXPECT_EQ(Zep("plan evaluate " + plan + " --csv").out, csv.out);
  const auto forced = Zep("plan carry-over --again " + plan);
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_EQ(testing_support::OutputLines(Zep("plan evaluate " + plan + " --csv").out)[1],
            "1;Meier;Eva;30;0,0;84,0;54,0;0;0;0;0;257,0\r");

  const auto missing = Zep("plan carry-over " + previous);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "zep: Datei mit Daten aus dem Vorjahr (" + dir_.File("VERKAUF.021") +
                             ") nicht gefunden!\n");
}

// A take-over whose plan cannot be saved (its folder closed to writing) gives the error and that
// the plan was not saved, not first the news that it was made.
TEST_F(PlanTool, CarryOverThatCannotBeSavedGivesTheErrorAndNoNewsOfTheTakeOver) {
  NewPlan(2022);
  const std::string plan = NewPlan(2023);
  const std::string before = dir_.Read("VERKAUF.023");
  ASSERT_EQ(::chmod(dir_.Path().c_str(), 0555), 0);
  const auto r = Zep("plan carry-over " + plan);
  ::chmod(dir_.Path().c_str(), 0755);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "zep: " + plan + ": Dateizugriff verweigert\nzep: Achtung! Datei " + plan +
                       " wurde nicht gespeichert.\n");
  EXPECT_EQ(dir_.Read("VERKAUF.023"), before);
}

TEST_F(PlanTool, APlanIsNamedByItsFileOrByItsDepartmentAndYear) {
  // A department name without extension finds VERKAUF.ABT, as the dialogs do.
  const auto made = Zep("plan new " + dir_.File("verkauf") + " 2023 --calendar " + calendar_);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string plan = dir_.File("VERKAUF.023");
  EXPECT_EQ(made.out, plan + "\n");

  // Kind words in any case, German dates, and the plan by department and year.
  Mark(dir_.File("Verkauf.abt") + " --year 2023", "URLAUB 1 1 2.5.2023 8.5.23");
  Mark(plan, "Halbtag 2 2 2023-12-27 2023-12-27");
  const auto byFile = Zep("plan evaluate " + plan + " --csv");
  EXPECT_EQ(Zep("plan evaluate --year 23 " + dir_.File("VERKAUF.ABT") + " --csv").out, byFile.out);
  EXPECT_EQ(testing_support::OutputLines(byFile.out)[1].substr(0, 22), "1;Meier;Eva;30;5,0;25,");

  const struct Case {
    std::string args;
    std::string err;
  } cases[] = {
      {"plan show " + dir_.File("VERKAUF.ABT"),
       "zep: plan show: PLAN \"" + dir_.File("VERKAUF.ABT") +
           "\" ist eine Abteilungsdatei; --year JAHR nennt ihren Plan\n"},
      {"plan show " + plan + " --year 2023",
       "zep: plan show: mit --year ist PLAN eine Abteilungsdatei (.ABT), nicht \"" + plan + "\"\n"},
      {"plan show " + dir_.File("VERKAUF.ABT") + " --year 1200",
       "zep: plan show: --year \"1200\" liegt nicht im Kalenderbereich (1582 bis 2399)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = Zep(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(PlanTool, WrongInputIsRefusedAndChangesNothing) {
  const std::string plan = NewPlan(2023);
  const std::string before = dir_.Read("VERKAUF.023");
  struct Case {
    std::string args;
    int exitCode;
  } cases[] = {
      {"plan mark " + plan + " ferien 1 1 2023-05-02 2023-05-02", 2},
      {"plan mark " + plan + " 9 1 1 2023-05-02 2023-05-02", 2},
      {"plan mark " + plan + " 3 1 1 2023-05-02 2023-05-02", 1},  // kind 3 is not active
      {"plan mark " + plan + " urlaub 1 7 2023-05-02 2023-05-02", 1},
      {"plan mark " + plan + " urlaub 1 1 2023-05-02 2024-01-02", 1},
      {"plan mark " + plan + " urlaub 1 1 2023-02-30 2023-03-02", 2},
      {"plan mark " + plan + " urlaub 1 1 2023-05-02", 2},
      {"plan evaluate " + plan + " --month 13", 2},
      {"plan new " + dir_.File("VERKAUF.ABT") + " 1500 --calendar " + calendar_, 2},
      {"plan show " + dir_.File("VERKAUF.024"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = Zep(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err, "");
  }
  EXPECT_EQ(dir_.Read("VERKAUF.023"), before);
}

// A plan that a planner on another machine holds open is not changed by the tool, which names
// the holder; once that planner has let go of it, the same command goes through.
TEST_F(PlanTool, APlanHeldByAnotherPlannerIsNotChanged) {
  const std::string plan = NewPlan(2023);
  const std::string before = dir_.Read("VERKAUF.023");
  dir_.Write("VERKAUF.023.~LK", "anna\nbuero-pc\n4242\n");
  const auto held = Zep("plan mark " + plan + " urlaub 1 1 2023-05-02 2023-05-02");
  EXPECT_EQ(held.exitCode, 1);
  EXPECT_NE(held.err.find("Datei " + dir_.File("VERKAUF.023") +
                          " wird von anna auf buero-pc "
                          "bearbeitet!"),
            std::string::npos)
      << held.err;
  EXPECT_EQ(dir_.Read("VERKAUF.023"), before);
  const auto import = Zep("department import " + dir_.File("VERKAUF.ABT") + " " +
                          dir_.Write("neu.csv",
                                     "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n"
                                     "7;Neu;Nina;20;Sa,So\n"));
  EXPECT_EQ(import.exitCode, 1);
  EXPECT_NE(import.err.find("wird von anna auf buero-pc bearbeitet!"), std::string::npos);
  // The import says that it left everything as it was.
  EXPECT_NE(import.err.find(dir_.File("VERKAUF.ABT") +
                            " und ihre Pläne bleiben unverändert; es wurde nichts geschrieben."),
            std::string::npos)
      << import.err;
  EXPECT_EQ(dir_.Read("VERKAUF.023"), before);

  std::remove(dir_.File("VERKAUF.023.~LK").c_str());
  Mark(plan, "urlaub 1 1 2023-05-02 2023-05-02");
  EXPECT_NE(dir_.Read("VERKAUF.023"), before);
  EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));
}

// A department whose change another machine is making (its journal there, its locks fresh):
// reading and writing commands wait a moment and then refuse, naming who changes it, and
// leave its files alone.
TEST_F(PlanTool, ACommandOnADepartmentBeingChangedElsewhereRefuses) {
  const std::string plan = NewPlan(2023);
  const std::string before = dir_.Read("VERKAUF.023");
  dir_.Write("VERKAUF.023.~JB", before);
  dir_.Write("VERKAUF.~JN",
             "ZEP-Journal 2\nR\nbuero-pc 4242\nanna\nVERKAUF.023\tVERKAUF.023.~JB\n");
  dir_.Write("VERKAUF.023.~LK", "anna\nbuero-pc\n4242\n");
  ::setenv("ZEP_LOCK_INTERVAL_MS", "200", 1);
  for (const std::string& command :
       {"plan show " + plan, "plan mark " + plan + " urlaub 1 1 2023-05-02 2023-05-02",
        "department show " + dir_.File("VERKAUF.ABT")}) {
    SCOPED_TRACE(command);
    const auto r = Zep(command);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Abteilung " + dir_.File("VERKAUF") +
                         " wird gerade von anna auf buero-pc geändert."),
              std::string::npos)
        << r.err;
  }
  ::unsetenv("ZEP_LOCK_INTERVAL_MS");
  EXPECT_EQ(dir_.Read("VERKAUF.023"), before);
  EXPECT_TRUE(platform::FileExists(dir_.File("VERKAUF.~JN")));
}

// zep unlock shows who holds a file; the lock goes only when the question is answered yes.
TEST_F(PlanTool, UnlockShowsTheHolderAndRemovesTheLockOnlyWithYes) {
  const std::string plan = NewPlan(2023);
  const auto free = Zep("unlock " + plan);
  EXPECT_EQ(free.exitCode, 0);
  EXPECT_EQ(free.out, "Datei " + dir_.File("VERKAUF.023") + " ist nicht gesperrt\n");

  dir_.Write("VERKAUF.023.~LK", "anna\nbuero-pc\n4242\n1798714800\n");
  const auto asked = Zep("unlock " + plan);
  EXPECT_EQ(asked.exitCode, 1);
  EXPECT_NE(asked.out.find("Datei: " + dir_.File("VERKAUF.023") +
                           "\nBenutzer: anna\nRechner: buero-pc\nProzess: 4242\nseit: "),
            std::string::npos)
      << asked.out;
  EXPECT_NE(asked.out.find("Zustand: in Gebrauch\n"), std::string::npos);
  EXPECT_NE(asked.err.find("Sperre aufheben?"), std::string::npos) << asked.err;
  EXPECT_NE(asked.err.find("bleibt bestehen"), std::string::npos) << asked.err;
  EXPECT_TRUE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));

  const auto yes = Zep("unlock " + plan + " --yes");
  EXPECT_EQ(yes.exitCode, 0) << yes.err;
  EXPECT_NE(yes.out.find("Sperre von " + dir_.File("VERKAUF.023") + " aufgehoben\n"),
            std::string::npos);
  EXPECT_FALSE(platform::FileExists(dir_.File("VERKAUF.023.~LK")));
  Mark(plan, "urlaub 1 1 2023-05-02 2023-05-02");
}

}  // namespace
