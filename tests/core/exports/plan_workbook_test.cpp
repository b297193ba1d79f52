// The year plan as an XLSX workbook, unpacked and read back: the cells with their symbols and
// fills, the headings, the figures, the frozen panes, the print settings and the legend.
#include "core/exports/plan_workbook.h"

#include <gtest/gtest.h>

#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/plans/plan.h"
#include "core/plans/plan_fixture.h"
#include "platform/text.h"
#include "support/xlsx_reader.h"

namespace zep {
namespace {

using plan_fixture::Doy;
using testing_support::Cell;
using testing_support::Column;
using testing_support::Workbook;

// The cell of a day of the year in a row of the sheet (1-based, as the spreadsheet counts).
std::string DayCell(int day, int row) {
  return Column(day) + std::to_string(row);
}

// The fill of a place in the colour table as the workbook writes it, empty for none.
std::string Fill(int colourIndex) {
  const TRgb colour = KindColours()[static_cast<size_t>(colourIndex)];
  if (colour == kNoFill) return std::string();
  char text[20];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
  return text;
}

class PlanWorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Symbols() = DefaultSymbols();
    KindColours() = DefaultColours();
    UserKinds()[0].Active = 1;
    UserKinds()[0].SetName("Schulung");
    UserKinds()[0].Symbol = 'K';
    const std::string department = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(1, "Meier", 30), plan_fixture::Employee(2, "\xD6zdemir", 25)});
    plan_ = OpenPlan(plan_fixture::MakePlanFile(department, kYear));
    ASSERT_NE(plan_, nullptr);
    // Meier: leave from Monday 4 to Friday 8 January; a lock over 11 and 12
    // January, with leave on the 12th despite it. Özdemir: a half day on
    // Wednesday 3 March and a training on Thursday 4 March.
    TPlanRow& meier = plan_->Rows[0];
    for (int d = Doy(4, 1, kYear); d <= Doy(8, 1, kYear); ++d) meier.Days[d] |= dkLeave;
    meier.Days[Doy(11, 1, kYear)] |= dkLeaveLock;
    meier.Days[Doy(12, 1, kYear)] |= dkLeaveLock | dkLeave;
    meier.Compute();
    TPlanRow& oezdemir = plan_->Rows[1];
    oezdemir.Days[Doy(3, 3, kYear)] |= dkHalfDay;
    oezdemir.Days[Doy(4, 3, kYear)] |= dkUserKind1;
    oezdemir.CarriedOver = 2.5;
    oezdemir.Compute();
  }
  void TearDown() override {
    if (plan_) ClosePlan(plan_);
  }
  Workbook Made(std::vector<const TPlan*> plans = {}) {
    if (plans.empty()) plans = {plan_};
    std::string error;
    const std::optional<std::string> bytes = PlansAsWorkbook(plans, CurrentCalendar().get(), error);
    EXPECT_TRUE(bytes) << error;
    return Workbook(bytes.value_or(std::string()));
  }

  static constexpr int kYear = 2027;  // 1 January 2027 is a Friday
  plan_fixture::PlanWorld world_;
  testing_support::ScratchDir dir_;
  TPlan* plan_ = nullptr;
};

// A name longer than the plan window's name column stands whole in its cell, put together from
// the parts the plan window shows.
TEST_F(PlanWorkbookTest, TheNameColumnHoldsTheWholeName) {
  plan_->Department->Employees[0].Name = platform::Utf8ToAnsi("Müller-Lüdenscheidt");
  plan_->Department->Employees[0].FirstName = "Karl-Theodor";
  ASSERT_EQ(MaxNameLength(), 20);
  std::map<std::string, Cell> cells = Made().Cells(1);
  EXPECT_EQ(cells["A5"].text, "Müller-Lüdenscheidt, Karl-Theodor, 1");
  const uint8_t parts = NameParts();
  NameParts() = kNamePartFirst | kNamePartLast;
  cells = Made().Cells(1);
  EXPECT_EQ(cells["A5"].text, "Müller-Lüdenscheidt, Karl-Theodor");
  NameParts() = parts;
}

TEST_F(PlanWorkbookTest, EveryDayShowsItsSymbolOnItsKindsFill) {
  Workbook book = Made();
  std::map<std::string, Cell> cells = book.Cells(1);
  // Rows 5 and 6 hold the employees, as the plan window names them.
  EXPECT_EQ(cells["A5"].text, "Meier, Vorname, 1");
  EXPECT_EQ(cells["A6"].text, "Özdemir, Vorname, 2");
  struct Case {
    int day, month, row;
    const char* symbol;
    std::string fill;
    bool underlined;
  } cases[] = {
      {1, 1, 5, "F", Fill(kSymbolHoliday), false},  // Neujahr
      {2, 1, 5, "W", Fill(kSymbolWeekend), false},  // Saturday
      {4, 1, 5, "U", Fill(kSymbolLeave), false},    // leave
      {8, 1, 5, "U", Fill(kSymbolLeave), false},
      {11, 1, 5, "A", Fill(kColourLeaveLock), true},  // a locked working day
      {12, 1, 5, "U", Fill(kSymbolLeave), true},      // leave despite the lock
      {13, 1, 5, "A", "", false},                     // an ordinary working day
      {3, 3, 6, "½", Fill(kSymbolHalfDay), false},
      {4, 3, 6, "K", Fill(kColourFirstUserKind), false},
      {31, 12, 6, "A", Fill(kSymbolWorkingDay), false},
  };
  for (const Case& c : cases) {
    const std::string ref = DayCell(Doy(c.day, c.month, kYear), c.row);
    SCOPED_TRACE(ref);
    EXPECT_EQ(cells[ref].text, c.symbol);
    EXPECT_EQ(cells[ref].fill, c.fill);
    EXPECT_EQ(cells[ref].underlined, c.underlined);
  }
}

TEST_F(PlanWorkbookTest, HeadingsAndFiguresFrameTheDays) {
  Workbook book = Made();
  std::map<std::string, Cell> cells = book.Cells(1);
  EXPECT_EQ(cells["A1"].text, "Monat");
  EXPECT_EQ(cells["A4"].text, "Kalenderwoche");
  // Month, day and weekday over 1 January and 1 March.
  EXPECT_EQ(cells["B1"].text, "Januar");
  EXPECT_EQ(cells["B2"].text, "1");
  EXPECT_EQ(cells["B3"].text, "Fr");
  const std::string march = Column(Doy(1, 3, kYear));
  EXPECT_EQ(cells[march + "1"].text, "März");
  EXPECT_EQ(cells[march + "3"].text, "Mo");
  // 1 to 3 January belong to week 53 of 2026, and 27 to 31 December to week 52.
  const std::string& sheet = book.files["xl/worksheets/sheet1.xml"];
  EXPECT_EQ(cells["B4"].text, "KW 53");
  EXPECT_NE(sheet.find("<mergeCell ref=\"B4:D4\"/>"), std::string::npos);
  EXPECT_EQ(cells["E4"].text, "KW 1");
  EXPECT_NE(sheet.find("<mergeCell ref=\"B1:AF1\"/>"), std::string::npos);  // January's 31 days
  EXPECT_EQ(cells[Column(Doy(27, 12, kYear)) + "4"].text, "KW 52");

  // The figures follow the last day: entitlement, taken, remaining, carried over.
  const int first = 365 + 1;
  EXPECT_EQ(cells[Column(first) + "1"].text, "Urlaub/Jahr");
  EXPECT_EQ(cells[Column(first + 3) + "1"].text, "Rest Vorjahr");
  const std::vector<std::string> meier = {cells[Column(first) + "5"].text,
                                          cells[Column(first + 1) + "5"].text,
                                          cells[Column(first + 2) + "5"].text};
  EXPECT_EQ(meier, (std::vector<std::string>{"30", "6", "24"}));
  EXPECT_EQ(cells[Column(first + 1) + "6"].text, "0.5");
  EXPECT_EQ(cells[Column(first + 2) + "6"].text, "27");  // 25 + 2.5 carried over - 0.5
  EXPECT_EQ(cells[Column(first + 3) + "6"].text, "2.5");
  EXPECT_EQ(cells.count(Column(first + 4) + "5"), 0u);
}

TEST_F(PlanWorkbookTest, HeadingsAndNamesAreFrozenAndPrintedOnLandscapePages) {
  Workbook book = Made();
  const std::string& sheet = book.files["xl/worksheets/sheet1.xml"];
  EXPECT_NE(
      sheet.find("<pane xSplit=\"1\" ySplit=\"4\" topLeftCell=\"B5\" activePane=\"bottomRight\" "
                 "state=\"frozen\"/>"),
      std::string::npos)
      << sheet.substr(0, 600);
  EXPECT_NE(sheet.find("orientation=\"landscape\""), std::string::npos);
  EXPECT_NE(sheet.find("paperSize=\"9\""), std::string::npos);
  // A page per month and one for the figures: breaks before February to December and the figures.
  EXPECT_NE(sheet.find("<colBreaks count=\"12\" manualBreakCount=\"12\">"), std::string::npos);
  const std::string& workbook = book.files["xl/workbook.xml"];
  EXPECT_NE(workbook.find("<sheet name=\"VERKAUF 2027\" sheetId=\"1\""), std::string::npos);
  EXPECT_NE(workbook.find("<sheet name=\"Legende\" sheetId=\"2\""), std::string::npos);
  EXPECT_NE(workbook.find("'VERKAUF 2027'!$A$1:$NF$6</definedName>"), std::string::npos)
      << workbook;
  EXPECT_NE(workbook.find("'VERKAUF 2027'!$A:$A,'VERKAUF 2027'!$1:$4</definedName>"),
            std::string::npos);
}

TEST_F(PlanWorkbookTest, TheLegendNamesEveryKindWithItsFill) {
  UserKinds()[3].Active = 1;
  UserKinds()[3].SetName("Dienstreise");  // no symbol of its own
  Workbook book = Made();
  std::map<std::string, Cell> legend = book.Cells(2);
  std::map<std::string, Cell> byName;
  for (int row = 2; legend.count("B" + std::to_string(row)); ++row)
    byName[legend["B" + std::to_string(row)].text] = legend["A" + std::to_string(row)];
  ASSERT_EQ(byName.size(), 13u);
  EXPECT_EQ(byName["Urlaub"].text, "U");
  EXPECT_EQ(byName["Urlaub"].fill, Fill(kSymbolLeave));
  EXPECT_EQ(byName["Feiertag"].fill, Fill(kSymbolHoliday));
  EXPECT_EQ(byName["Wochenende Arbeit"].text, "w");
  EXPECT_TRUE(byName["Urlaubssperre (unterstrichen)"].underlined);
  EXPECT_EQ(byName["Schulung"].text, "K");
  EXPECT_EQ(byName["Schulung"].fill, Fill(kColourFirstUserKind));
  EXPECT_EQ(byName["Dienstreise"].text, "");
  EXPECT_EQ(byName["Dienstreise"].fill, Fill(kColourFirstUserKind + 3));
}

TEST_F(PlanWorkbookTest, EachPlanHasASheetOfItsOwnName) {
  // The same plan twice gets two sheets; a long department name is cut to Excel's 31 characters.
  const std::string longName = plan_fixture::WriteDepartment(
      dir_, "VERTRIEB_UND_KUNDENDIENST_NORD.ABT", {plan_fixture::Employee(1, "Meier")});
  TPlan* other = OpenPlan(plan_fixture::MakePlanFile(longName, kYear));
  ASSERT_NE(other, nullptr);
  Workbook book = Made({plan_, plan_, other});
  ClosePlan(other);
  const std::string& workbook = book.files["xl/workbook.xml"];
  for (const char* name :
       {"VERKAUF 2027", "VERKAUF 2027 (2)", "VERTRIEB_UND_KUNDENDIENST_ 2027", "Legende"}) {
    EXPECT_NE(workbook.find(std::string("<sheet name=\"") + name + "\""), std::string::npos)
        << name << "\n"
        << workbook;
  }
}

}  // namespace
}  // namespace zep
