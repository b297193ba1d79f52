// The colours of the day kinds in the plan grid and the group window, read back from the painted
// image: every kind's fill, readable symbols in a light and a dark palette, the marked range and
// the caret on any fill, and the switch "Farbige Darstellung".
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <map>

#include "core/common/settings.h"
#include "core/departments/kind_colours.h"
#include "core/plans/day_kind.h"
#include "core/plans/staffing.h"
#include "plan_fixture.h"
#include "platform/profile.h"
#include "ui/plans/cell_colours.h"
#include "ui/plans/group_window.h"

namespace {

using plan_testing::PlanWindowTest;
using zep::TRgb;

// One day word per colour of the table, as a plan holds them.
struct KindCase {
  int colour;
  zep::DayWord word;
};

std::vector<KindCase> PlanKinds() {
  std::vector<KindCase> kinds = {
      {zep::kSymbolLeave, zep::dkWorkday | zep::dkLeave},
      {zep::kSymbolSpecialLeave, zep::dkWorkday | zep::dkSpecialLeave},
      {zep::kSymbolHoliday, zep::dkHoliday},
      {zep::kSymbolWeekend, zep::dkWeekend},
      {zep::kSymbolWeekendWork, zep::dkWorkday | zep::dkWeekend},
      {zep::kSymbolHolidayWork, zep::dkWorkday | zep::dkHoliday},
      {zep::kSymbolAbsence, zep::dkWorkday | zep::dkAbsence},
      {zep::kSymbolWorkingDay, zep::dkWorkday},
      {zep::kSymbolHalfDay, zep::dkWorkday | zep::dkHalfDay},
      {zep::kSymbolFree, 0},
      {zep::kColourLeaveLock, zep::dkWorkday | zep::dkLeaveLock},
  };
  for (int i = 0; i < zep::kUserKindCount; ++i)
    kinds.push_back({zep::kColourFirstUserKind + i,
                     static_cast<zep::DayWord>(zep::UserKindBit(i) | zep::dkWorkday)});
  return kinds;
}

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
  dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
  dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
  return dark;
}

TRgb Pixel(const QImage& image, int x, int y) {
  return zep::FromQColor(QColor(image.pixel(x, y)));
}

// The colour most pixels of a cell have: its fill, whatever the symbol covers.
TRgb FillOfCell(const QImage& image, const QRect& cell) {
  std::map<TRgb, int> counts;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) ++counts[Pixel(image, x, y)];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

class PlanColoursTest : public PlanWindowTest {
 protected:
  // Row 0 holds every kind from day 1 on, in the order of PlanKinds.
  zep::TPlanWindow* OpenWithEveryKind() {
    for (int i = 0; i < zep::kUserKindCount; ++i) {
      zep::UserKinds()[static_cast<size_t>(i)].Active = 1;
      zep::UserKinds()[static_cast<size_t>(i)].Symbol = static_cast<uint8_t>('1' + i);
    }
    SetUpPlan(3, 2023);
    zep::TPlanWindow* window = OpenWindow(QSize(1000, 400));
    if (!window) return nullptr;
    const std::vector<KindCase> kinds = PlanKinds();
    for (size_t i = 0; i < kinds.size(); ++i) Plan()->Rows[0].Days[i + 1] = kinds[i].word;
    // The caret goes to row 2, away from the cells the tests read.
    window->PlanGrid()->Restore(0, 0, QPoint(0, 2), QPoint(0, 2));
    return window;
  }

  QImage Cells(zep::TPlanGrid* grid) {
    grid->viewport()->update();
    QApplication::processEvents();
    return grid->viewport()->grab().toImage();
  }

  QRect Cell(zep::TPlanGrid* grid, int row, int day) {
    return QRect((day - 1 - grid->XPos()) * grid->CellWidth(),
                 (row - grid->YPos()) * grid->CellHeight(), grid->CellWidth(), grid->CellHeight());
  }

  // Whether the cell shows strokes of a symbol that stand out from the fill.
  static bool SymbolReadable(const QImage& image, const QRect& cell, TRgb fill) {
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (zep::ContrastRatio(Pixel(image, x, y), fill) >= 3) return true;
    return false;
  }
};

TEST_F(PlanColoursTest, EveryKindFillsItsCellsUnderAReadableSymbolInBothPalettes) {
  zep::TPlanWindow* window = OpenWithEveryKind();
  ASSERT_TRUE(window);
  zep::TPlanGrid* grid = window->PlanGrid();
  const std::vector<KindCase> kinds = PlanKinds();
  for (const QPalette& palette : {grid->palette(), DarkPalette()}) {
    grid->setPalette(palette);
    const TRgb base = zep::FromQColor(palette.color(QPalette::Base));
    const QImage image = Cells(grid);
    for (size_t i = 0; i < kinds.size(); ++i) {
      SCOPED_TRACE(zep::ColourKey(kinds[i].colour) + (zep::IsDark(base) ? " dark" : " light"));
      const int day = static_cast<int>(i) + 1;
      ASSERT_EQ(grid->ColourOfCell(0, day), kinds[i].colour);
      TRgb fill = zep::FillOn(zep::KindColours()[static_cast<size_t>(kinds[i].colour)], base);
      if (fill == zep::kNoFill) fill = base;
      const QRect cell = Cell(grid, 0, day);
      EXPECT_EQ(FillOfCell(image, cell), fill);
      EXPECT_TRUE(SymbolReadable(image, cell, fill));
    }
    // A working day keeps the background; the next row of working days too.
    EXPECT_EQ(FillOfCell(image, Cell(grid, 1, 3)), base);
  }
}

TEST_F(PlanColoursTest, MarkedRangeAndCaretShowOnAnyFill) {
  zep::TPlanWindow* window = OpenWithEveryKind();
  ASSERT_TRUE(window);
  zep::TPlanGrid* grid = window->PlanGrid();
  const TRgb highlight = zep::FromQColor(grid->palette().color(QPalette::Highlight));
  // Leave in the highlight's own colour, absence in the grey on which an
  // inverting caret would vanish.
  zep::KindColours()[zep::kSymbolLeave] = highlight;
  zep::KindColours()[zep::kSymbolAbsence] = 0x808080;
  Plan()->Rows[1].Days[1] = zep::dkWorkday | zep::dkLeave;
  Plan()->Rows[1].Days[7] = zep::dkWorkday | zep::dkAbsence;
  Plan()->Rows[2].Days[1] = zep::dkWorkday | zep::dkAbsence;
  // Rows 0 and 1, days 1 to 12 marked, with the cursor on row 1, day 1.
  grid->Restore(0, 0, QPoint(0, 1), QPoint(11, 0));
  ASSERT_TRUE(grid->SelectionVisible());
  ASSERT_TRUE(grid->hasFocus());
  const QImage image = Cells(grid);

  const std::vector<KindCase> kinds = PlanKinds();
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(zep::ColourKey(kinds[i].colour));
    const QRect marked = Cell(grid, 0, static_cast<int>(i) + 1);
    TRgb fill = zep::KindColours()[static_cast<size_t>(kinds[i].colour)];
    if (fill == zep::kNoFill) fill = zep::FromQColor(grid->palette().color(QPalette::Base));
    const TRgb shown = FillOfCell(image, marked);
    EXPECT_GE(zep::ContrastRatio(shown, fill), 1.5);
    EXPECT_TRUE(SymbolReadable(image, marked, shown));
  }
  // A strip at the foot of a marked cell keeps its kind's colour in sight.
  const QRect special = Cell(grid, 0, 2);
  EXPECT_EQ(Pixel(image, special.left() + 1, special.bottom()),
            zep::KindColours()[zep::kSymbolSpecialLeave]);
  // Days 13 on are outside the range and keep their fills.
  const QRect outside = Cell(grid, 0, 13);
  EXPECT_EQ(FillOfCell(image, outside), zep::KindColours()[static_cast<size_t>(kinds[12].colour)]);

  // The caret is a bar across its cell in a colour that stands out from the
  // grey fill; most of it is that colour, the rest the symbol's strokes.
  grid->Restore(0, 0, QPoint(0, 2), QPoint(0, 2));
  const QImage caretImage = Cells(grid);
  const QRect cell = Cell(grid, 2, 1);
  const int barY = cell.top() + grid->CellHeight() / 2;
  int standsOut = 0;
  for (int x = cell.left(); x <= cell.right(); ++x)
    if (zep::ContrastRatio(Pixel(caretImage, x, barY), 0x808080) >= 3) ++standsOut;
  EXPECT_GT(standsOut, grid->CellWidth() / 2);
  // Above the bar the cell has its fill.
  EXPECT_EQ(FillOfCell(caretImage, cell), 0x808080u);
}

TEST_F(PlanColoursTest, SwitchedOffTheCellsKeepTheBackgroundAndTheSettingIsKept) {
  zep::TPlanWindow* window = OpenWithEveryKind();
  ASSERT_TRUE(window);
  zep::TPlanGrid* grid = window->PlanGrid();
  QAction* item = main.Action(platform::Id(platform::Command::ColourDisplay));
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_TRUE(item->isChecked());
  main.DispatchCommand(platform::Id(platform::Command::ColourDisplay));
  EXPECT_FALSE(zep::ColourDisplay());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(platform::GetProfileString(zep::SettingsFileName(), "Farben", "Farbig", ""), "0");
  const TRgb base = zep::FromQColor(grid->palette().color(QPalette::Base));
  const QImage image = Cells(grid);
  for (size_t i = 0; i < PlanKinds().size(); ++i) {
    const QRect cell = Cell(grid, 0, static_cast<int>(i) + 1);
    EXPECT_EQ(FillOfCell(image, cell), base) << i;
  }
  main.DispatchCommand(platform::Id(platform::Command::ColourDisplay));
  EXPECT_TRUE(zep::ColourDisplay());
  EXPECT_TRUE(item->isChecked());
  zep::ColourDisplay() = false;
  zep::ReadKindColours();
  EXPECT_TRUE(zep::ColourDisplay());
}

TEST_F(PlanColoursTest, GroupDaysShowWhetherTheGroupIsStaffed) {
  zep::TGroup team("Team");
  team.MinStaff = 2;
  team.AddMember(1);
  team.AddMember(2);
  SetUpPlan(3, 2023, {team});
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  // Employee 1 on leave on 2 January: the team is short that day only.
  Plan()->Rows[0].Days[2] |= zep::dkLeave;
  zep::InvalidateStaffing(*Plan()->Department);
  ASSERT_TRUE(zep::OpenGroupWindow(planFile));
  auto* groups = dynamic_cast<zep::TGroupWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(groups);
  zep::TGroupGrid* grid = groups->GroupGrid();
  grid->viewport()->update();
  QApplication::processEvents();
  const QImage image = grid->viewport()->grab().toImage();
  const auto at = [&](int day) { return Pixel(image, (day - 1) * grid->CellWidth() + 1, 1); };
  EXPECT_EQ(at(2), zep::KindColours()[zep::kSymbolGroupShort]);
  EXPECT_EQ(at(3), zep::KindColours()[zep::kSymbolGroupFull]);
}

}  // namespace
