// zep plan xlsx and zep plan import, run as the built program: the workbook read back, and the
// absences of a CSV file applied as plan mark applies them, all lines or none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "department_fixture.h"
#include "platform/files.h"
#include "support/run_tool.h"
#include "support/test_host.h"
#include "support/xlsx_reader.h"

namespace {

class PlanSpreadsheetTool : public tool_testing::DepartmentToolTest {
 protected:
  void SetUp() override {
    // Saturday and Sunday free, 1 May a holiday.
    zep::TCalendar calendar;
    zep::THoliday may;
    may.Name = "Maifeiertag";
    may.Rule.Active = 1;
    may.Rule.RuleKind = zep::rule_kind::kFixedDate;
    may.Rule.DayValue = 121;
    calendar.SetHolidays({may});
    WriteDepartment(calendar.FileImage(), {{7, "Meier", "Eva", 30}, {9, "Adam", "Eva", 2}});
    const auto made = Zep("plan new " + dir_.File("VERKAUF.ABT") + " 2027 --calendar " + calendar_);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    plan_ = dir_.File("VERKAUF.027");
  }
};

TEST_F(PlanSpreadsheetTool, TheWorkbookHoldsThePlanAsTheWindowShowsIt) {
  program_.Write("ZEPW.INI", "[Farben]\nUrlaub=#123456\n");
  ASSERT_EQ(Zep("plan mark " + plan_ + " urlaub 7 7 2027-05-03 2027-05-04").exitCode, 0);
  const auto r = Zep("plan xlsx " + dir_.File("VERKAUF.ABT") + " --year 2027 " +
                     dir_.File("plan.xlsx") + " --calendar " + calendar_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "Jahresplan 2027, 2 Mitarbeiter, nach " + dir_.File("plan.xlsx") + " geschrieben\n");
  EXPECT_EQ(r.err, "");
  testing_support::Workbook book(dir_.Read("plan.xlsx"));
  std::map<std::string, testing_support::Cell> cells = book.Cells(1);
  EXPECT_EQ(cells["A5"].text, "Meier, Eva, 7");
  EXPECT_EQ(cells["A6"].text, "Adam, Eva, 9");
  // 1 May is a Saturday and a holiday, 3 and 4 May leave.
  const auto day = [](int dayOfYear, int row) {
    return testing_support::Column(dayOfYear) + std::to_string(row);
  };
  EXPECT_EQ(cells[day(121, 5)].text, "F");
  EXPECT_EQ(cells[day(123, 5)].text, "U");
  EXPECT_EQ(cells[day(124, 5)].text, "U");
  EXPECT_EQ(cells[day(125, 5)].text, "A");
  EXPECT_EQ(cells[day(123, 6)].text, "A");
  // The fills are the colours of the settings: leave as the user chose it.
  EXPECT_EQ(cells[day(123, 5)].fill, "123456");

  // A folder that is not there: an error, and nothing written.
  const auto missing = Zep("plan xlsx " + plan_ + " " + dir_.File("fehlt/plan.xlsx"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "zep: " + dir_.File("fehlt/plan.xlsx") + " nicht geschrieben: Pfad nicht gefunden\n");
  EXPECT_FALSE(platform::FileExists(dir_.File("fehlt/plan.xlsx")));
}

TEST_F(PlanSpreadsheetTool, ImportMarksTheAbsencesAsPlanMarkDoes) {
  const std::string csv = dir_.Write("abwesend.csv",
                                     "Nummer;Art;Von;Bis\r\n"
                                     "7;urlaub;2027-05-03;2027-05-04\r\n"
                                     "9;urlaub;3.5.27;5.5.27\r\n"
                                     "9;fehltag;2027-06-01;\r\n");
  const auto r = Zep("plan import " + dir_.File("VERKAUF.ABT") + " " + csv + " --year 2027");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "3 Zeilen aus " + csv + " übernommen, 6 Tage geändert\n");
  // Adam has two days of leave: the warning of plan mark, once.
  EXPECT_EQ(r.err, "zep: Achtung! Mitarbeiter Adam: 1.0 Tag(e) Urlaub zuviel!\n");
  const auto shown = Zep("plan show " + plan_ + " --calendar " + calendar_);
  const std::vector<std::string> rows = testing_support::OutputLines(shown.out);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3].substr(21 + 120, 6), "FWUUAA");  // 1 to 6 May
  EXPECT_EQ(rows[4].substr(21 + 120, 6), "FWUUUA");
  EXPECT_EQ(rows[4].substr(21 + 151, 1), "\\");  // 1 June

  // The same lines by plan mark give the same plan.
  const std::string byImport = dir_.Read("VERKAUF.027");
  std::remove(plan_.c_str());
  ASSERT_EQ(Zep("plan new " + dir_.File("VERKAUF.ABT") + " 2027 --calendar " + calendar_).exitCode,
            0);
  for (const char* mark : {"urlaub 7 7 2027-05-03 2027-05-04", "urlaub 9 9 2027-05-03 2027-05-05",
                           "fehltag 9 9 2027-06-01 2027-06-01"})
    ASSERT_EQ(Zep("plan mark " + plan_ + " " + mark).exitCode, 0);
  EXPECT_EQ(dir_.Read("VERKAUF.027"), byImport);
}

TEST_F(PlanSpreadsheetTool, ARefusedImportWritesNothing) {
  const std::string before = dir_.Read("VERKAUF.027");
  const struct Case {
    std::string csv;
    std::string err;
  } cases[] = {
      {"7;urlaub;2027-05-03;2027-05-04\n8;urlaub;2027-05-03;2027-05-04\n",
       "zep: Zeile 2: kein Mitarbeiter mit der Nummer 8. Es wurde nichts geschrieben.\n"},
      {"7\turlaub\t2027-05-03\t2027-05-04\n7\tKur\t2027-05-03\t2027-05-04\n",
       "zep: Zeile 2: unbekannte Art \"Kur\" (erwartet: urlaub, sonderurlaub, arbeitstag, halbtag, "
       "frei, fehltag, sperre, sperre-aufheben, 1 bis 8 oder der Name einer eigenen Art). Es "
       "wurde nichts geschrieben.\n"},
      {"7;urlaub;2027-05-03;2028-01-04\n",
       "zep: Zeile 1: Bis 2028-01-04 liegt nicht im Jahr 2027 des Plans. Es wurde nichts "
       "geschrieben.\n"},
      // A fault of the file's text ends with its own full stop, which is not doubled.
      {"7;urlaub;2027-05-03;2027-05-04\n7;M\xC3\xBCller \xFC;2027-05-03;\n",
       "zep: Zeile 2: UTF-8 und Windows-1252 gemischt; die Datei muss durchgehend eines sein. Es "
       "wurde nichts geschrieben.\n"},
      {std::string("7;urlaub;2027-05-03\0;\n", 22),
       "zep: Zeile 1: enthält ein NUL-Zeichen. Es wurde nichts geschrieben.\n"},
      // A field of a megabyte is quoted by its first 60 characters.
      {"7;" + std::string(1 << 20, 'K') + ";2027-05-03;\n",
       "zep: Zeile 1: unbekannte Art \"" + std::string(60, 'K') +
           "…\" (erwartet: urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, sperre, "
           "sperre-aufheben, 1 bis 8 oder der Name einer eigenen Art). Es wurde nichts "
           "geschrieben.\n"},
      {"7;urlaub;" + std::string(1 << 20, '3') + ";\n",
       "zep: Zeile 1: Von \"" + std::string(60, '3') +
           "…\": Datum als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ erwartet. Es wurde nichts "
           "geschrieben.\n"},
      {std::string(1 << 20, '7') + ";urlaub;2027-05-03;\n",
       "zep: Zeile 1: kein Mitarbeiter mit der Nummer " + std::string(60, '7') +
           "…. Es wurde nichts geschrieben.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    const auto r = Zep("plan import " + plan_ + " " + dir_.Write("falsch.csv", c.csv));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir_.Read("VERKAUF.027"), before);
  }
  // A plan that a planner elsewhere holds open is not changed.
  dir_.Write("VERKAUF.027.~LK", "anna\nbuero-pc\n4242\n");
  const auto held =
      Zep("plan import " + plan_ + " " + dir_.Write("gut.csv", "7;urlaub;2027-05-03;2027-05-04\n"));
  EXPECT_EQ(held.exitCode, 1);
  EXPECT_NE(held.err.find("wird von anna auf buero-pc bearbeitet"), std::string::npos) << held.err;
  EXPECT_EQ(dir_.Read("VERKAUF.027"), before);
}

}  // namespace
