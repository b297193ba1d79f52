// The employee plans: a page per employee with his periods and his remaining leave, and the
// statistics printout.
#include "print/employee_printout.h"

#include <gtest/gtest.h>

#include "core/common/format.h"
#include "core/plans/day_kind.h"
#include "core/plans/statistics.h"
#include "print/statistics_printout.h"
#include "print_fixture.h"

namespace zep::print {
namespace {

using print_fixture::Find;
using print_fixture::MakePlan;
using testing_support::TestHost;

// Ten units to the millimetre; the name font is 80 high and 40 wide, the
// plan font the default of 50 by 25. So the name stands at 50, the first
// period at 50 + 80 + 50 = 180, and the periods follow 50 apart.
class EmployeePrintoutTest : public ::testing::Test {
 protected:
  EmployeePrintoutTest() {
    SetWidth(2480);
    system_.Page.VertRes = 3000;
    system_.Page.VertSizeMm = 300;
    settings_.NameFont.Height = -80;
  }
  void SetWidth(int units) {
    system_.Page.HorzRes = units;
    system_.Page.HorzSizeMm = units / 10.0;
  }
  const TRecording& Print(const TPlan& plan, std::vector<int> selection) {
    settings_.Selection = std::move(selection);
    TFontPrintDevice device(nullptr, &system_);
    EXPECT_TRUE(RunEmployeePlanPrintout(device, plan, settings_, nullptr));
    return *system_.Recording;
  }
  // The line at height y of a page in cells of 25 from the left margin on.
  std::string Line(int page, int y) const {
    std::string line;
    for (const TPrintCall& c : system_.Recording->TextsOnPage(page)) {
      if (c.y != y) continue;
      const size_t cell = static_cast<size_t>((c.x - 50) / 25);
      if (line.size() < cell + c.text.size()) line.resize(cell + c.text.size(), ' ');
      line.replace(cell, c.text.size(), c.text);
    }
    return line;
  }

  print_fixture::PrintWorld world_;
  TestHost host_;
  TRecordingPrinterSystem system_;
  TEmployeePlanPrintSettings settings_;
};

TEST_F(EmployeePrintoutTest, PeriodsListTheirDatesKindAndWorkingDays) {
  auto p = MakePlan(2024, {"Meier"});
  for (int d : {8, 11, 12}) p.Mark(0, d, 3, dkLeave);  // Friday to Tuesday
  p.Mark(0, 10, 7, dkSpecialLeave);                    // a Wednesday
  const TRecording& r = Print(*p.plan, {0});
  EXPECT_EQ(Find(r, "Meier")[0].x, 50);
  EXPECT_EQ(Find(r, "Meier")[0].y, 50);
  EXPECT_EQ(Find(r, "Meier")[0].font.Height, -80);
  EXPECT_EQ(Line(1, 180), " 8. 3. 2024 - 12. 3. 2024 : Urlaub   3 Tage");
  // A single day leaves blank where the second date would stand; the colon stays in its column.
  EXPECT_EQ(Line(1, 230), "10. 7. 2024               : Sonderurlaub   1 Tag");
  // One blank line, then the remaining leave.
  EXPECT_EQ(Line(1, 280), "");
  EXPECT_EQ(Line(1, 330), "Verbleiben 27.0 Urlaubstage");
}

TEST_F(EmployeePrintoutTest, EachSelectedEmployeeGetsAPageInTheOrderOfTheSelection) {
  auto p = MakePlan(2024, {"Meier", "Schulze", "Wagner"});
  const TRecording& r = Print(*p.plan, {0, 1, 2});
  EXPECT_EQ(r.Pages(), 3);
  EXPECT_EQ(Find(r, "Meier")[0].page, 1);
  EXPECT_EQ(Find(r, "Schulze")[0].page, 2);
  EXPECT_EQ(Find(r, "Wagner")[0].page, 3);
  // The employees have no periods: the remaining leave follows the name after a blank line.
  EXPECT_EQ(Line(2, 230), "Verbleiben 30.0 Urlaubstage");
}

TEST_F(EmployeePrintoutTest, TooMuchLeaveIsShownAsAPositiveNumberOfDays) {
  auto p = MakePlan(2024, {"Meier"});
  p.plan->Rows[0].CarriedOver = -32.5;
  p.plan->Rows[0].Compute();
  ASSERT_DOUBLE_EQ(p.plan->Rows[0].LeaveRemaining, -2.5);
  Print(*p.plan, {0});
  EXPECT_EQ(Line(1, 230), "2.5 Tag(e) Urlaub zuviel");
  EXPECT_EQ(RemainingLeaveText(0), "Verbleiben 0.0 Urlaubstage");
}

TEST_F(EmployeePrintoutTest, TheNameIsCutAtTheRightMarginAndCanBeCentred) {
  SetWidth(400);  // from 50 to 349: room for seven characters of 40
  auto p = MakePlan(2024, {"Schulze-Wagenknecht", "Meier"});
  settings_.NameLength = 40;
  settings_.NameAlignment = 1;
  const TRecording& r = Print(*p.plan, {0, 1});
  ASSERT_EQ(Find(r, "Schulze").size(), 1u);
  EXPECT_EQ(Find(r, "Schulze")[0].x, 50 + (299 - 280) / 2);
  EXPECT_EQ(Find(r, "Meier")[0].x, 50 + (299 - 200) / 2);
  // A period line is cut as well: its kind text ends before the margin.
  for (const TPrintCall& c : r.Texts())
    EXPECT_LE(c.x + static_cast<int>(c.text.size()) * 25, 349 + 25) << c.text;
}

TEST_F(EmployeePrintoutTest, PeriodsBeyondTheBottomContinueOnANewPage) {
  system_.Page.VertRes = 400;  // bottom 399 - 50 = 349: periods at 180, 230, 280
  system_.Page.VertSizeMm = 40;
  auto p = MakePlan(2024, {"Meier"});
  for (int d : {4, 6, 8, 12}) p.Mark(0, d, 3, dkAbsence);
  const TRecording& r = Print(*p.plan, {0});
  EXPECT_EQ(r.Pages(), 2);
  EXPECT_EQ(Line(2, 50), "12. 3. 2024               : Fehltag(e)   1 Tag");
  EXPECT_EQ(Line(2, 150), "Verbleiben 30.0 Urlaubstage");
}

TEST(PeriodTexts, KindCountAndSingular) {
  print_fixture::PrintWorld world;
  UserKinds()[3].SetName("Schulung");
  EXPECT_EQ(PeriodText(0, 12), "Frei  12 Tage");
  EXPECT_EQ(PeriodText(dkHalfDay, 1), "\xBD Tag(e)   1 Tag");
  EXPECT_EQ(PeriodText(dkUserKind4, 2), "Schulung   2 Tage");
  EXPECT_EQ(PeriodText(dkLeave | dkUserKind4, 2), "Urlaub + Schulung   2 Tage");
}

TEST(StatisticsPrintout, OneLinePerFigureAtTheTwoTabStopsInTheKeptFont) {
  print_fixture::PrintWorld world;
  TestHost host;
  TRecordingPrinterSystem system;
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  StatisticsPrintFont().Font.Height = -40;  // 20 wide: stops at 500 and 800
  const TStatistics s = ComputeStatistics(*p.plan);
  TFontPrintDevice device(nullptr, &system);
  ASSERT_TRUE(RunStatisticsPrintout(device, s, nullptr));
  StatisticsPrintFont() = {};
  const auto texts = print_fixture::PlacedTexts(system.Recording->Calls);
  ASSERT_EQ(texts.size(), 1u + 8 * 3);
  EXPECT_EQ(texts[0],
            (print_fixture::Placed{0, 0, "Abt. /daten/VERKAUF.ABT mit 2 Mitarbeitern, 2024"}));
  const std::string perEmployee = OneDecimal(s.WorkingDaysOfYear / 2.0);
  EXPECT_EQ(texts[1], (print_fixture::Placed{0, 44, "Arbeitstage/Jahr:"}));
  EXPECT_EQ(texts[2], (print_fixture::Placed{500, 44, Format("%5d Tage =", s.WorkingDaysOfYear)}));
  EXPECT_EQ(texts[3], (print_fixture::Placed{800, 44, Format("%5s T./Mitarb.", perEmployee)}));
  const char* labels[] = {"geleistete Arbeitstage:",
                          "Anwesenheitstage:",
                          "Urlaubstage:",
                          "Sonderurlaubstage:",
                          "Fehltage:",
                          "Freie Tage:",
                          "Halbe Tage:"};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(texts[static_cast<size_t>(4 + 3 * k)].text, labels[k]);
    EXPECT_EQ(texts[static_cast<size_t>(4 + 3 * k)].y, 44 * (k + 2));
    EXPECT_EQ(texts[static_cast<size_t>(5 + 3 * k)].x, 500);
    EXPECT_EQ(texts[static_cast<size_t>(6 + 3 * k)].x, 800);
  }
  for (const TPrintCall& c : system.Recording->Texts()) EXPECT_EQ(c.font.Height, -40);
}

}  // namespace
}  // namespace zep::print
