// The plan chart: day columns, months per line, styles of days off, pages and blocks of rows.
#include "print/plan_printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/departments/group.h"
#include "core/departments/kind_colours.h"
#include "core/plans/day_kind.h"
#include "print_fixture.h"

namespace zep::print {
namespace {

using print_fixture::Find;
using print_fixture::MakePlan;
using testing_support::TestHost;

// The default font of the recording is 25 units wide and 50 high; the
// pages have 10 units to the millimetre, so a margin of 5 mm is 50 units.
// Two names, "Schulze" the wider (175), give a names column of 200: with
// the left margin the first month starts at 250. A month takes 31 columns
// (775) and one blank column follows, so four months fit on a line.
class PlanPrintoutTest : public ::testing::Test {
 protected:
  PlanPrintoutTest() {
    system_.Page.HorzRes = 4000;
    system_.Page.HorzSizeMm = 400;
    SetHeight(3000);
  }
  void SetHeight(int units) {
    system_.Page.VertRes = units;
    system_.Page.VertSizeMm = units / 10.0;
  }
  // Prints the plan and returns what was placed.
  const TRecording& Print(const TPlan& plan, bool complete = true) {
    TFontPrintDevice device(nullptr, &system_);
    EXPECT_EQ(RunPlanPrintout(device, plan, settings_, nullptr), complete);
    return *system_.Recording;
  }
  // The texts placed on a line of the chart at height y, left of x.
  std::vector<TPrintCall> TextsAt(int y, int fromX, int toX) const {
    std::vector<TPrintCall> found;
    for (const TPrintCall& c : system_.Recording->Texts())
      if (c.y == y && c.x >= fromX && c.x < toX) found.push_back(c);
    return found;
  }

  print_fixture::PrintWorld world_;
  TestHost host_;
  TRecordingPrinterSystem system_;
  TPlanPrintSettings settings_;
};

TEST_F(PlanPrintoutTest, LeapFebruaryTakes29ColumnsAndTwoEmptyOnesBeforeMarch) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  const TRecording& r = Print(*p.plan);
  // January at 250, February one blank column after its 31: 250 + 32 × 25.
  ASSERT_EQ(Find(r, "Februar").size(), 1u);
  EXPECT_EQ(Find(r, "Februar")[0].x, 1050);
  EXPECT_EQ(Find(r, "Februar")[0].y, 50);
  const auto units = TextsAt(150, 1050, 1850);
  ASSERT_EQ(units.size(), 29u);
  for (int d = 1; d <= 29; ++d) {
    EXPECT_EQ(units[d - 1].x, 1050 + (d - 1) * 25);
    EXPECT_EQ(units[d - 1].text, std::string(1, static_cast<char>('0' + d % 10)));
  }
  EXPECT_EQ(Find(r, "M\xE4rz")[0].x, 1850);
  // Both rows have a symbol under each of the 29 days, none under the empty columns.
  EXPECT_EQ(TextsAt(200, 1050, 1850).size(), 29u);
  EXPECT_EQ(TextsAt(250, 1050, 1850).size(), 29u);
}

TEST_F(PlanPrintoutTest, TensDigitsStandOnlyOverTheTenthTwentiethAndThirtieth) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  Print(*p.plan);
  const auto january = TextsAt(100, 250, 1025);
  ASSERT_EQ(january.size(), 3u);
  EXPECT_EQ(january[0].x, 250 + 9 * 25);
  EXPECT_EQ(january[0].text, "1");
  EXPECT_EQ(january[1].x, 250 + 19 * 25);
  EXPECT_EQ(january[1].text, "2");
  EXPECT_EQ(january[2].x, 250 + 29 * 25);
  EXPECT_EQ(january[2].text, "3");
  EXPECT_EQ(TextsAt(100, 1050, 1850).size(), 2u);  // February: 10 and 20
}

TEST_F(PlanPrintoutTest, DaysOffPrintTheirNumbersAndSymbolsInTheirOwnStyle) {
  settings_.HolidayStyle = 1;  // bold
  settings_.WeekendStyle = 2;  // italic
  settings_.SymbolStyle = 4;   // underlined
  settings_.DateStyle = 0;
  // 1 January 2022 is a Saturday and a holiday, the 2nd a Sunday, the 3rd a Monday.
  auto p = MakePlan(2022, {"Meier", "Schulze"});
  p.Mark(0, 3, 1, dkLeave);
  Print(*p.plan);
  struct Case {
    int day;
    int weight, italic, underline;  // of the day number
    int symbolWeight, symbolItalic, symbolUnderline;
    char symbol;
  } cases[] = {
      {1, 700, 0, 0, 700, 0, 0, 'F'},
      {2, 400, 1, 0, 400, 1, 0, 'W'},
      {3, 400, 0, 0, 400, 0, 1, 'U'},
  };
  for (const Case& c : cases) {
    const int x = 250 + (c.day - 1) * 25;
    const auto number = TextsAt(150, x, x + 1);
    const auto symbol = TextsAt(200, x, x + 1);
    ASSERT_EQ(number.size(), 1u);
    ASSERT_EQ(symbol.size(), 1u);
    EXPECT_EQ(number[0].font.Weight, c.weight) << c.day;
    EXPECT_EQ(number[0].font.Italic, c.italic) << c.day;
    EXPECT_EQ(number[0].font.Underline, c.underline) << c.day;
    EXPECT_EQ(symbol[0].text, std::string(1, c.symbol)) << c.day;
    EXPECT_EQ(symbol[0].font.Weight, c.symbolWeight) << c.day;
    EXPECT_EQ(symbol[0].font.Italic, c.symbolItalic) << c.day;
    EXPECT_EQ(symbol[0].font.Underline, c.symbolUnderline) << c.day;
  }
}

TEST_F(PlanPrintoutTest, FourMonthsALineGiveThreeLinesEachWithTheNames) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  const TRecording& r = Print(*p.plan);
  // A line is the three heading rows and two rows, and one blank row follows: 6 × 50.
  const struct {
    const char* month;
    int x, y;
  } expected[] = {{"Januar", 250, 50},   {"April", 2650, 50},     {"Mai", 250, 350},
                  {"August", 2650, 350}, {"September", 250, 650}, {"Dezember", 2650, 650}};
  for (const auto& e : expected) {
    const auto found = Find(r, e.month);
    ASSERT_EQ(found.size(), 1u) << e.month;
    EXPECT_EQ(found[0].x, e.x) << e.month;
    EXPECT_EQ(found[0].y, e.y) << e.month;
  }
  const auto names = Find(r, "Schulze");
  ASSERT_EQ(names.size(), 3u);
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(names[line].x, 50);
    EXPECT_EQ(names[line].y, 50 + line * 300 + 4 * 50);
  }
  EXPECT_EQ(r.Pages(), 1);
}

TEST_F(PlanPrintoutTest, ALineWhoseRowsWouldEndBelowTheBottomGoesToANewPage) {
  SetHeight(850);  // bottom 849 - 50 - 50 = 749: the third line's rows would end at 900
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  const TRecording& r = Print(*p.plan);
  EXPECT_EQ(r.Pages(), 2);
  const auto september = Find(r, "September");
  ASSERT_EQ(september.size(), 1u);
  EXPECT_EQ(september[0].page, 2);
  EXPECT_EQ(september[0].y, 50);
  EXPECT_EQ(Find(r, "Mai")[0].page, 1);
  EXPECT_EQ(Find(r, "Meier")[2].page, 2);
}

TEST_F(PlanPrintoutTest, MarginsOfNoneStartAtTheEdgeAndHugeOnesLeaveNoRoom) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  settings_.Margins = {0, 0, 0, 0};
  const TRecording& r = Print(*p.plan);
  EXPECT_EQ(Find(r, "Januar")[0].x, 200);
  EXPECT_EQ(Find(r, "Januar")[0].y, 0);
  EXPECT_EQ(Find(r, "Meier")[0].x, 0);
  EXPECT_EQ(Find(r, "Meier")[0].y, 150);
  EXPECT_TRUE(host_.Messages().empty());

  system_.Recording->Calls.clear();
  settings_.Margins = {999, 999, 999, 999};
  Print(*p.plan, false);
  EXPECT_TRUE(system_.Recording->Texts().empty());
  // The job was begun and is ended empty.
  EXPECT_TRUE(system_.Recording->Has(TPrintCall::Kind::StartDoc));
  EXPECT_TRUE(system_.Recording->Has(TPrintCall::Kind::EndDoc));
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0],
            "Das eingestellte Seitenformat ist zu klein für die gewählte Schrift!");
  EXPECT_EQ(host_.Messages()[0].caption, "Achtung!");
  host_.TakeMessages();
}

TEST_F(PlanPrintoutTest, OneMonthAlone) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  settings_.WholeYear = false;
  settings_.Month = 3;
  const TRecording& r = Print(*p.plan);
  EXPECT_EQ(Find(r, "M\xE4rz")[0].x, 250);
  EXPECT_TRUE(Find(r, "Januar").empty());
  EXPECT_TRUE(Find(r, "April").empty());
  EXPECT_EQ(TextsAt(150, 0, 4000).size(), 31u);
}

TEST_F(PlanPrintoutTest, RowsBeyondAPageGoInBlocksThatStartOnALineOfTheirOwn) {
  // Bottom 400 - 50 - 50 = 300: five rows of 50 below the top margin, three
  // of them for the headings, and one more row reaching down to the bottom,
  // so a page holds blocks of three rows.
  SetHeight(401);
  auto p = MakePlan(2024, {"A", "B", "C", "D", "E"});
  settings_.WholeYear = false;
  settings_.Month = 1;
  const TRecording& r = Print(*p.plan);
  // The legend line of the kinds has no room below the second block and takes a page of its own.
  EXPECT_EQ(r.Pages(), 3);
  ASSERT_EQ(Find(r, "Wochenende").size(), 1u);
  EXPECT_EQ(Find(r, "Wochenende")[0].page, 3);
  for (const char* name : {"A", "B", "C"}) EXPECT_EQ(Find(r, name)[0].page, 1) << name;
  const auto d = Find(r, "D");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].page, 2);
  EXPECT_EQ(d[0].x, 50);
  EXPECT_EQ(d[0].y, 200);
  const auto januaries = Find(r, "Januar");
  ASSERT_EQ(januaries.size(), 2u);
  EXPECT_EQ(januaries[1].page, 2);
  EXPECT_EQ(januaries[1].x, januaries[0].x);
  EXPECT_EQ(januaries[1].y, 50);
  // Each block has its own rows' symbols: three rows on the first page, two on the second.
  int firstPage = 0, secondPage = 0;
  for (const TPrintCall& c : r.Texts())
    if (c.y >= 200 && c.text.size() == 1 && c.x >= 75) (c.page == 1 ? firstPage : secondPage)++;
  EXPECT_EQ(firstPage, 3 * 31);
  EXPECT_EQ(secondPage, 2 * 31);
}

TEST_F(PlanPrintoutTest, ColourFillsTheCellsUnderTheSameSymbolsAndEndsWithTheLegend) {
  // 1 January 2022 is a Saturday and a holiday, the 2nd a Sunday; leave from the 3rd to the 5th.
  auto p = MakePlan(2022, {"Meier", "Schulze"});
  for (int day = 3; day <= 5; ++day) p.Mark(0, day, 1, dkLeave);
  settings_.Colour = false;
  const std::vector<TPrintCall> plain = Print(*p.plan).Texts();
  EXPECT_TRUE(system_.Recording->Fills().empty());
  system_.Recording->Calls.clear();
  settings_.Colour = true;
  const TRecording& r = Print(*p.plan);

  // The texts of the chart stand where they stood without colour.
  const std::vector<TPrintCall> coloured = r.Texts();
  ASSERT_GT(coloured.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(coloured[i].text, plain[i].text);
    EXPECT_EQ(coloured[i].x, plain[i].x);
    EXPECT_EQ(coloured[i].y, plain[i].y);
  }
  // Row 0 of January: the holiday, the weekend day and the three days of
  // leave as one rectangle each, on the cell grid.
  // The fills are a copy held here, so that the pointers given out stay valid.
  const std::vector<TPrintCall> fills = r.Fills();
  const auto fillAt = [&](int x, int y) -> const TPrintCall* {
    for (const TPrintCall& f : fills)
      if (f.x == x && f.y == y) return &f;
    return nullptr;
  };
  const struct {
    int day, days, colour;
  } cases[] = {{1, 1, kSymbolHoliday}, {2, 1, kSymbolWeekend}, {3, 3, kSymbolLeave}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    const TPrintCall* fill = fillAt(250 + (c.day - 1) * 25, 200);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->width, c.days * 25);
    EXPECT_EQ(fill->height, 50);
    EXPECT_EQ(fill->colour, KindColours()[static_cast<size_t>(c.colour)]);
  }
  // Working days have no fill: nothing starts on the 6th of row 0.
  EXPECT_EQ(fillAt(250 + 5 * 25, 200), nullptr);

  // The legend names the kinds filled, each beside its box, on a line below
  // the chart's last line, after one blank row: 650 + (3 + 2 + 1) × 50.
  for (const char* name : {"Urlaub", "Feiertag", "Wochenende"}) {
    SCOPED_TRACE(name);
    const auto found = Find(r, name);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].y, 950);
    EXPECT_NE(fillAt(found[0].x - 50, 950), nullptr);
  }
  EXPECT_TRUE(Find(r, "Sonderurlaub").empty());
}

TEST_F(PlanPrintoutTest, ARowsRunOfDaysOfOneStyleIsOneCall) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  settings_.Colour = false;
  // Days off in a style of their own: each month has runs of weekdays
  // between its weekends.
  settings_.WeekendStyle = 1;
  Print(*p.plan);
  const int withWeekends = system_.Recording->CellRuns;
  system_.Recording->Calls.clear();
  system_.Recording->CellRuns = 0;
  // One style for everything: a month is one run of day numbers and one run per row.
  settings_.WeekendStyle = 0;
  const TRecording& r = Print(*p.plan);
  EXPECT_EQ(r.CellRuns, 12 * 3);
  EXPECT_GT(withWeekends, 12 * 3 * 4);
  // The characters of the runs are there one by one, where they stand.
  EXPECT_EQ(TextsAt(200, 250, 1025).size(), 31u);
}

TEST_F(PlanPrintoutTest, SymbolsOnADarkFillTurnLight) {
  auto p = MakePlan(2022, {"Meier", "Schulze"});
  p.Mark(0, 3, 1, dkLeave);
  KindColours()[kSymbolLeave] = 0x202020;
  Print(*p.plan);
  KindColours() = DefaultColours();
  const auto leave = TextsAt(200, 250 + 2 * 25, 250 + 3 * 25);
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0].text, "U");
  EXPECT_EQ(leave[0].colour, 0xFFFFFFu);
  // The working day beside it keeps the font's colour.
  const auto working = TextsAt(200, 250 + 3 * 25, 250 + 4 * 25);
  ASSERT_EQ(working.size(), 1u);
  EXPECT_EQ(working[0].colour, 0u);
}

TEST_F(PlanPrintoutTest, TheGroupChartShowsEachGroupsStaffingInItsColours) {
  // The team needs both employees; leave on 3 January 2022 leaves it short that day.
  auto p = MakePlan(2022, {"Meier", "Schulze"});
  TGroup team("Verkaufsteam");
  team.MinStaff = 2;
  team.AddMember(1);
  team.AddMember(2);
  p.department->Groups.push_back(team);
  p.Mark(0, 3, 1, dkLeave);
  TFontPrintDevice device(nullptr, &system_);
  ASSERT_TRUE(RunPlanPrintout(device, *p.plan, settings_, nullptr, PlanChart::Groups));
  const TRecording& r = *system_.Recording;
  // One line of the group on each of the three lines of months, no employees.
  ASSERT_EQ(Find(r, "Verkaufsteam").size(), 3u);
  EXPECT_EQ(Find(r, "Verkaufsteam")[0].y, 200);
  EXPECT_TRUE(Find(r, "Meier").empty());
  // The names column is "Verkaufsteam" (300) and a blank: January starts at 375.
  EXPECT_EQ(Find(r, "Januar")[0].x, 375);
  const auto cellAt = [&](int day) {
    const auto texts = TextsAt(200, 375 + (day - 1) * 25, 375 + day * 25);
    return texts.size() == 1 ? texts[0].text : std::string();
  };
  const auto fillAt = [&](int day) -> uint32_t {
    const int x = 375 + (day - 1) * 25;
    for (const TPrintCall& f : r.Fills())
      if (f.y == 200 && f.x <= x && x < f.x + f.width) return f.colour;
    return kNoFill;
  };
  EXPECT_EQ(cellAt(3), "\xB0");
  EXPECT_EQ(fillAt(3), KindColours()[kSymbolGroupShort]);
  EXPECT_EQ(cellAt(4), "X");
  EXPECT_EQ(fillAt(4), KindColours()[kSymbolGroupFull]);
  EXPECT_EQ(Find(r, "Gruppe unterbesetzt").size(), 1u);
}

TEST(PlanPrintSettings, StoredValuesAreKeptInTheirRanges) {
  testing_support::ScratchDir dir(testing_support::ScratchDir::AsProgramDirectory::Yes);
  dir.Write("ZEPW.INI",
            "[Plan Drucken]\r\nMonat=13\r\nGanzes_Jahr=0\r\nNamensl\xE4nge=300\r\n"
            "Hervorhebung Name=15\r\nRand Links=0\r\nQuerformat=1\r\nPapier=A3\r\n");
  TPlanPrintSettings s;
  s.Read();
  EXPECT_TRUE(s.WholeYear);
  EXPECT_EQ(s.NameLength, 255);
  EXPECT_EQ(s.NameStyle, 7);
  EXPECT_EQ(s.Margins.Left, 0);
  EXPECT_EQ(s.Margins.Right, 5);
  EXPECT_TRUE(s.Setup.Landscape);
  EXPECT_EQ(s.Setup.Paper, "A3");

  s.WholeYear = false;
  s.Month = 7;
  s.Font.Height = -42;
  s.Font.FaceName = "Serif";
  s.Write();
  TPlanPrintSettings back;
  back.Read();
  EXPECT_FALSE(back.WholeYear);
  EXPECT_EQ(back.Month, 7);
  EXPECT_EQ(back.Font.Height, -42);
  EXPECT_EQ(back.Font.FaceName, "Serif");
  EXPECT_EQ(back.Setup, s.Setup);
}

// Every option of the three printouts goes to its own key and comes back into its own field;
// the settings file keeps the keys in the order in which earlier versions wrote them.
TEST(PrintSettings, EveryOptionIsWrittenUnderItsKeyAndReadBack) {
  testing_support::ScratchDir dir(testing_support::ScratchDir::AsProgramDirectory::Yes);
  TPlanPrintSettings plan;
  plan.Margins = {1, 2, 3, 4};
  plan.WholeYear = false;
  plan.Month = 9;
  plan.NameStyle = 1;
  plan.DateStyle = 2;
  plan.HolidayStyle = 3;
  plan.WeekendStyle = 4;
  plan.SymbolStyle = 5;
  plan.NameLength = 31;
  plan.Colour = false;
  plan.Write();
  TEvaluationPrintSettings evaluation;
  evaluation.Margins = {6, 7, 8, 9};
  evaluation.NameStyle = 6;
  evaluation.HeadingStyle = 7;
  evaluation.ValueStyle = 1;
  evaluation.NameLength = 32;
  evaluation.Write();
  TEmployeePlanPrintSettings employee;
  employee.Margins = {10, 11, 12, 13};
  employee.NameLength = 33;
  employee.NameStyle = 2;
  employee.DataStyle = 3;
  employee.KindStyle = 4;
  employee.NameAlignment = 2;
  employee.Write();

  const std::string ini = dir.Read("ZEPW.INI");
  auto section = [&ini](const std::string& name) {
    const size_t begin = ini.find("[" + name + "]\r\n");
    return begin == std::string::npos ? std::string()
                                      : ini.substr(begin, ini.find("\r\n\r\n", begin) - begin);
  };
  EXPECT_EQ(section("Plan Drucken"),
            "[Plan Drucken]\r\nRand Links=1\r\nRand Rechts=2\r\nRand Oben=3\r\nRand Unten=4\r\n"
            "Ganzes_Jahr=0\r\nMonat=9\r\nHervorhebung Name=1\r\nHervorhebung Datum=2\r\n"
            "Hervorhebung Feiertag=3\r\nHervorhebung Wochenende=4\r\nHervorhebung Symbole=5\r\n"
            "Namensl\xE4nge=31\r\nFarbig=0\r\nDrucker=\r\nPapier=\r\nQuerformat=0");
  EXPECT_EQ(section("Auswertung drucken"),
            "[Auswertung drucken]\r\nRand Links=6\r\nRand Rechts=7\r\nRand Oben=8\r\n"
            "Rand Unten=9\r\nHervorhebung Name=6\r\nHervorhebung \xDC"
            "berschriften=7\r\n"
            "Hervorhebung Werte=1\r\nNamensl\xE4nge=32\r\nDrucker=\r\nPapier=\r\nQuerformat=0");
  EXPECT_EQ(section("Mitarbeiterplan drucken"),
            "[Mitarbeiterplan drucken]\r\nRand Links=10\r\nRand Rechts=11\r\nRand Oben=12\r\n"
            "Rand Unten=13\r\nNamensl\xE4nge=33\r\nHervorhebung Name=2\r\n"
            "Hervorhebung Daten=3\r\nHervorhebung Art=4\r\nAusrichtung Name=2\r\nDrucker=\r\n"
            "Papier=\r\nQuerformat=0");

  TPlanPrintSettings planBack;
  planBack.Read();
  EXPECT_EQ(planBack.Margins.Bottom, 4);
  EXPECT_FALSE(planBack.WholeYear);
  EXPECT_EQ(planBack.Month, 9);
  EXPECT_EQ((std::vector<int>{planBack.NameStyle, planBack.DateStyle, planBack.HolidayStyle,
                              planBack.WeekendStyle, planBack.SymbolStyle}),
            (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(planBack.NameLength, 31);
  EXPECT_FALSE(planBack.Colour);
  TEvaluationPrintSettings evaluationBack;
  evaluationBack.Read();
  EXPECT_EQ(evaluationBack.Margins.Left, 6);
  EXPECT_EQ((std::vector<int>{evaluationBack.NameStyle, evaluationBack.HeadingStyle,
                              evaluationBack.ValueStyle, evaluationBack.NameLength}),
            (std::vector<int>{6, 7, 1, 32}));
  TEmployeePlanPrintSettings employeeBack;
  employeeBack.Read();
  EXPECT_EQ(employeeBack.Margins.Top, 12);
  EXPECT_EQ(
      (std::vector<int>{employeeBack.NameLength, employeeBack.NameStyle, employeeBack.DataStyle,
                        employeeBack.KindStyle, employeeBack.NameAlignment}),
      (std::vector<int>{33, 2, 3, 4, 2}));
}

}  // namespace
}  // namespace zep::print
