// The evaluation table: month and year figures, the headings of the user-defined kinds, the
// table continued below when the page is narrow, and blocks of rows.
#include "print/evaluation_printout.h"

#include <gtest/gtest.h>

#include "core/plans/day_kind.h"
#include "print_fixture.h"

namespace zep::print {
namespace {

using print_fixture::Doy;
using print_fixture::Find;
using print_fixture::MakePlan;
using testing_support::TestHost;

// Cells of 25 by 50 units and 10 units to the millimetre (see the plan
// printout's test). The names "Meier" and "Schulze" put the first column
// at 50 + 175 + 25 = 250; the headings take the two lines above 150.
class EvaluationPrintoutTest : public ::testing::Test {
 protected:
  EvaluationPrintoutTest() {
    SetWidth(4000);
    SetHeight(3000);
  }
  void SetWidth(int units) {
    system_.Page.HorzRes = units;
    system_.Page.HorzSizeMm = units / 10.0;
  }
  void SetHeight(int units) {
    system_.Page.VertRes = units;
    system_.Page.VertSizeMm = units / 10.0;
  }
  const TRecording& Print(const TPlan& plan, int firstDay = 0, int lastDay = 0,
                          bool complete = true) {
    TFontPrintDevice device(nullptr, &system_);
    EXPECT_EQ(RunEvaluationPrintout(device, plan, settings_, firstDay, lastDay, nullptr), complete);
    return *system_.Recording;
  }
  // The characters placed one per cell from x on at height y, as a text of n cells.
  std::string Cells(int x, int y, int n, int page = 1) const {
    std::string text(static_cast<size_t>(n), ' ');
    for (const TPrintCall& c : system_.Recording->Texts()) {
      if (c.page != page || c.y != y || c.x < x || c.x >= x + n * 25 || c.text.size() != 1)
        continue;
      EXPECT_EQ((c.x - x) % 25, 0) << "off the cells: " << c.text << " at " << c.x;
      text[static_cast<size_t>((c.x - x) / 25)] = c.text[0];
    }
    return text;
  }

  print_fixture::PrintWorld world_;
  TestHost host_;
  TRecordingPrinterSystem system_;
  TEvaluationPrintSettings settings_;
};

TEST_F(EvaluationPrintoutTest, AMonthShowsItsOwnFiguresWithTheYearsRemainingLeave) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  for (int d : {4, 5, 6}) p.Mark(0, d, 3, dkLeave);  // March
  for (int d : {6, 7}) p.Mark(0, d, 5, dkLeave);     // May
  p.plan->Rows[0].CarriedOver = 2;
  p.plan->Rows[0].Compute();
  const TPlanRow before = p.plan->Rows[0];
  const TRecording& r = Print(*p.plan, Doy(1, 3, 2024), Doy(31, 3, 2024));
  ASSERT_EQ(Find(r, "3/2024").size(), 1u);
  EXPECT_EQ(Find(r, "3/2024")[0].x, 50);
  EXPECT_EQ(Find(r, "3/2024")[0].y, 50);
  EXPECT_EQ(Cells(250, 150, 4), "  30");     // entitlement
  EXPECT_EQ(Cells(425, 150, 7), "    3.0");  // leave taken in March
  EXPECT_EQ(Cells(600, 150, 7), "   27.0");  // remaining leave of the year: 30 + 2 - 5
  EXPECT_EQ(Cells(775, 150, 7), "    2.0");  // carried over
  EXPECT_EQ(Find(r, "Meier")[0].y, 150);
  EXPECT_EQ(Find(r, "Schulze")[0].y, 200);
  EXPECT_EQ(p.plan->Rows[0], before);

  system_.Recording->Calls.clear();
  Print(*p.plan);
  EXPECT_EQ(Find(*system_.Recording, "2024").size(), 1u);
  EXPECT_EQ(Cells(425, 150, 7), "    5.0");
}

TEST_F(EvaluationPrintoutTest, HeadingWordsStandOverTheirColumns) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  const TRecording& r = Print(*p.plan);
  const struct {
    const char* word;
    int x, y, index;
  } expected[] = {{"/Jahr", 250, 100, 0},
                  {"genom.", 425, 100, 0},
                  {"Fehl-", 1125, 50, 0},
                  {"Arbeits-", 1650, 50, 0},
                  {"Urlaub", 600, 100, 2}};
  for (const auto& e : expected) {
    const auto found = Find(r, e.word);
    ASSERT_GT(found.size(), static_cast<size_t>(e.index)) << e.word;
    EXPECT_EQ(found[static_cast<size_t>(e.index)].x, e.x) << e.word;
    EXPECT_EQ(found[static_cast<size_t>(e.index)].y, e.y) << e.word;
  }
  // Without active user-defined kinds nothing stands right of the ninth column.
  for (const TPrintCall& c : r.Texts()) EXPECT_LT(c.x, 1850) << c.text;
}

TEST_F(EvaluationPrintoutTest, AUserKindsLongNameIsSplitSevenAndFourRightAlignedInEightCells) {
  UserKinds()[0].Active = 1;
  UserKinds()[0].SetName("Fortbildung");
  UserKinds()[2].Active = 1;
  UserKinds()[2].SetName("Kur");
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  p.Mark(1, 4, 3, dkUserKind1);
  p.Mark(1, 5, 3, dkUserKind1);
  Print(*p.plan);
  // One empty cell after the ninth column (which ends at 1850), then 8 cells per kind.
  EXPECT_EQ(Cells(1875, 50, 8), " Fortbil");
  EXPECT_EQ(Cells(1875, 100, 8), "    dung");
  EXPECT_EQ(Cells(1875, 200, 8), "       2");
  EXPECT_EQ(Cells(2075, 50, 8), "     Kur");
  EXPECT_EQ(Cells(2075, 100, 8), "        ");
  EXPECT_EQ(Cells(2075, 200, 8), "       0");
}

TEST_F(EvaluationPrintoutTest, ANarrowPageContinuesTheTableBelowWithTheNamesAgain) {
  // The right edge 1299 - 50 = 1249 holds columns 0 to 4 (up to 1125), not a sixth.
  SetWidth(1300);
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  const TRecording& r = Print(*p.plan);
  // The first part ends below its two rows at 250; the second begins three heading heights lower.
  const auto fehl = Find(r, "Fehl-");
  ASSERT_EQ(fehl.size(), 1u);
  EXPECT_EQ(fehl[0].x, 250);
  EXPECT_EQ(fehl[0].y, 300);
  ASSERT_EQ(Find(r, "tage").size(), 3u);
  EXPECT_EQ(Find(r, "tage")[0].x, 250);
  EXPECT_EQ(Find(r, "tage")[0].y, 350);
  const auto meier = Find(r, "Meier");
  ASSERT_EQ(meier.size(), 2u);
  EXPECT_EQ(meier[1].x, 50);
  EXPECT_EQ(meier[1].y, 400);
  EXPECT_EQ(Find(r, "Arbeits-")[0].x, 775);
  EXPECT_EQ(r.Pages(), 1);
}

TEST_F(EvaluationPrintoutTest, BlocksHoldExactlyTheRowsThatFitAboveTheBottomMargin) {
  SetHeight(311);  // bottom 310 - 50 = 260: two rows of 50 below the headings at 150
  auto p = MakePlan(2024, {"A", "B", "C", "D", "E"});
  const TRecording& r = Print(*p.plan);
  EXPECT_EQ(r.Pages(), 3);
  const struct {
    const char* name;
    int page, y;
  } expected[] = {{"A", 1, 150}, {"B", 1, 200}, {"C", 2, 150}, {"D", 2, 200}, {"E", 3, 150}};
  for (const auto& e : expected) {
    const auto found = Find(r, e.name);
    ASSERT_EQ(found.size(), 1u) << e.name;
    EXPECT_EQ(found[0].page, e.page) << e.name;
    EXPECT_EQ(found[0].y, e.y) << e.name;
  }
  EXPECT_EQ(Find(r, "2024").size(), 3u);  // the title on every page
  for (const TPrintCall& c : r.Texts()) EXPECT_LE(c.y + 50, 260 + 1) << c.text;
}

TEST_F(EvaluationPrintoutTest, APageWithoutRoomForNamesAndOneColumnPrintsNothing) {
  SetWidth(500);
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  Print(*p.plan, 0, 0, false);
  EXPECT_TRUE(system_.Recording->Texts().empty());
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "Das eingestellte Seitenformat ist zu klein für die gewählte Schrift!"});
  host_.TakeMessages();
}

}  // namespace
}  // namespace zep::print
