// The day-kind commands on the grid's marked range, the fonts of the cells, undo and redo.
#include <gtest/gtest.h>

#include <QTest>

#include "core/plans/day_kind.h"
#include "core/plans/evaluation.h"
#include "plan_fixture.h"
#include "ui/plans/plan_history.h"
#include "widgets/commands.h"

namespace {

using plan_testing::PlanWindowTest;
using zep::CellFont;
using zep::TPlanGrid;

// In 1995, 1 January is a Sunday: day 2 is a Monday, days 7 and 8 are a
// weekend, and day 121 (1 May) is the calendar's holiday.
constexpr int kYear = 1995;

class PlanCommandsTest : public PlanWindowTest {
 protected:
  TPlanGrid* OpenGrid(std::vector<zep::TGroup> groups = {}) {
    SetUpPlan(4, kYear, std::move(groups));
    window = OpenWindow();
    return window ? window->PlanGrid() : nullptr;
  }
  // Marks days first..last (1-based) of rows firstRow..lastRow with the keyboard.
  void Mark(TPlanGrid* grid, int firstRow, int firstDay, int lastRow, int lastDay) {
    grid->Restore(0, 0, QPoint(firstDay - 1, firstRow), QPoint(firstDay - 1, firstRow));
    for (int d = firstDay; d < lastDay; ++d)
      QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    for (int r = firstRow; r < lastRow; ++r) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  }
  bool Has(int row, int day, zep::DayWord flag) { return (Day(row, day) & flag) != 0; }

  zep::TPlanWindow* window = nullptr;
};

TEST_F(PlanCommandsTest, LeaveOnARangeLandsOnTheWorkingDaysOfEveryRow) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  Mark(grid, 0, 2, 1, 8);
  EXPECT_EQ(grid->MarkedRange().FirstDay, 2);
  EXPECT_EQ(grid->MarkedRange().LastRow, 1);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::Leave)));
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    for (int d = 2; d <= 6; ++d) EXPECT_TRUE(Has(row, d, zep::dkLeave)) << d;
    EXPECT_FALSE(Has(row, 7, zep::dkLeave));
    EXPECT_FALSE(Has(row, 8, zep::dkLeave));
    EXPECT_DOUBLE_EQ(Plan()->Rows[row].LeaveTaken, 5.0);
  }
  EXPECT_FALSE(Has(2, 2, zep::dkLeave));
  EXPECT_TRUE(Plan()->Modified);
}

TEST_F(PlanCommandsTest, SingleCellsTakeWhatARangeSkips) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  struct Case {
    const char* name;
    int command;
    int firstDay, lastDay;  // the marked days of row 0
    int day;                // the day looked at
    zep::DayWord flag;
    bool set;
  };
  const Case cases[] = {
      {"Arbeitstag on a single Saturday", 110, 7, 7, 7, zep::dkWorkday, true},
      {"Arbeitstag on a range with a Sunday", 110, 6, 8, 8, zep::dkWorkday, false},
      {"Halber Tag on a range over the holiday", 111, 120, 122, 121, zep::dkHalfDay, false},
      {"Halber Tag on the single holiday", 111, 121, 121, 121, zep::dkHalfDay, true},
      {"Halber Tag on a range sets the working days", 111, 120, 122, 122, zep::dkHalfDay, true},
      {"Urlaubssperre", 114, 10, 12, 11, zep::dkLeaveLock, true},
      {"Urlaubssperre aufheben", 115, 11, 11, 11, zep::dkLeaveLock, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mark(grid, 0, c.firstDay, 0, c.lastDay);
    ASSERT_TRUE(grid->Command(c.command));
    EXPECT_EQ(Has(0, c.day, c.flag), c.set);
  }
}

TEST_F(PlanCommandsTest, LockedDaysAreUnderlinedAndShortStaffedDaysItalic) {
  zep::TGroup group("Kasse");
  group.MinStaff = 2;
  group.Members = {1, 2};
  TPlanGrid* grid = OpenGrid({group});
  ASSERT_TRUE(grid);
  // Leave for the first member on Tuesday (day 3) leaves the group one short.
  Mark(grid, 0, 3, 0, 3);
  grid->Command(platform::Id(platform::Command::Leave));
  // A lock for the second member on the same day.
  Mark(grid, 1, 3, 1, 3);
  grid->Command(platform::Id(platform::Command::LeaveLock));
  struct Case {
    int row, day;
    CellFont font;
  };
  const Case cases[] = {
      {0, 3, CellFont::Italic},      // a member, on a working day
      {1, 3, CellFont::Underlined},  // locked stays underlined
      {2, 3, CellFont::Normal},      // no member
      {0, 4, CellFont::Normal},      // the group is complete
      {0, 7, CellFont::Normal},      // nobody works on Saturday, but it is the weekend
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " day " << c.day);
    EXPECT_EQ(grid->FontOfCell(c.row, c.day), c.font);
  }
  EXPECT_TRUE(grid->UnderlinedFont().underline());
  EXPECT_TRUE(grid->ItalicFont().italic());
  EXPECT_FALSE(grid->Font().italic() || grid->Font().underline());
}

TEST_F(PlanCommandsTest, WarningsOfTheCommandNameTheEmployee) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  Mark(grid, 0, 10, 0, 10);
  grid->Command(platform::Id(platform::Command::LeaveLock));
  Mark(grid, 0, 9, 0, 11);
  grid->Command(platform::Id(platform::Command::Leave));
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Mitarbeiter Name1: Urlaub trotz Urlaubssperre!"}));
}

TEST_F(PlanCommandsTest, UndoAndRedoRestoreTheRowsExactly) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  zep::TPlan* plan = Plan();
  const std::vector<zep::TPlanRow> before(plan->Rows.begin(), plan->Rows.end());
  Mark(grid, 0, 2, 2, 20);
  grid->Command(platform::Id(platform::Command::Leave));
  const std::vector<zep::TPlanRow> afterLeave(plan->Rows.begin(), plan->Rows.end());
  Mark(grid, 1, 5, 1, 5);
  grid->Command(platform::Id(platform::Command::Absence));
  ASSERT_TRUE(zep::SavePlan(*plan));
  EXPECT_FALSE(plan->Modified);

  // Saving keeps the history; each undo takes back one command.
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::Undo)));
  EXPECT_TRUE(plan->Modified);
  EXPECT_TRUE(std::equal(afterLeave.begin(), afterLeave.end(), plan->Rows.begin()));
  grid->Command(platform::Id(platform::Command::Undo));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), plan->Rows.begin()));
  EXPECT_EQ(host.Beeps(), 0);
  grid->Command(platform::Id(platform::Command::Undo));
  EXPECT_EQ(host.Beeps(), 1);
  grid->Command(platform::Id(platform::Command::Redo));
  EXPECT_TRUE(std::equal(afterLeave.begin(), afterLeave.end(), plan->Rows.begin()));

  // A command that changed nothing is no step of its own: leave on the
  // Sunday of day 1 goes, and undo takes back what was done again.
  Mark(grid, 0, 1, 0, 1);
  grid->Command(platform::Id(platform::Command::Leave));
  grid->Command(platform::Id(platform::Command::Undo));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), plan->Rows.begin()));
  grid->Command(platform::Id(platform::Command::Redo));

  // A new command drops what was taken back.
  grid->Command(platform::Id(platform::Command::WorkingDay));
  grid->Command(platform::Id(platform::Command::Redo));
  EXPECT_EQ(host.Beeps(), 2);

  // Closing the plan's last window drops its history.
  plan->Modified = false;
  CloseWindow(window);
  EXPECT_EQ(zep::FindOpenPlan(planFile), nullptr);
  window = OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(zep::HistoryOf(*Plan()).CanUndo());
}

TEST_F(PlanCommandsTest, UndoKeepsTheCarriedOverLeaveEditedSince) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  zep::TPlan* plan = Plan();
  const zep::TPlanRow before = plan->Rows[1];
  Mark(grid, 0, 2, 1, 6);
  grid->Command(platform::Id(platform::Command::Leave));
  ASSERT_TRUE(Has(1, 3, zep::dkLeave));

  // The evaluation gives the second employee 4.5 days carried over after the leave.
  std::vector<zep::TCarriedOverEntry> entries = zep::CarriedOverEntries(*plan);
  entries[1] = zep::TCarriedOverEntry::From(4.5);
  ASSERT_TRUE(zep::ApplyCarriedOverEntries(*plan, entries));
  const double remainingWithLeave = plan->Rows[1].LeaveRemaining;

  // Taking the leave back gives the days back and keeps the carried-over leave.
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::Undo)));
  const zep::TPlanRow& undone = plan->Rows[1];
  EXPECT_EQ(undone.Days, before.Days);
  EXPECT_EQ(undone.CarriedOver, 4.5);
  EXPECT_EQ(undone.LeaveTaken, before.LeaveTaken);
  EXPECT_EQ(undone.LeaveRemaining, before.LeaveRemaining + 4.5);

  // Doing it again puts the leave back on the same footing.
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::Redo)));
  EXPECT_TRUE(Has(1, 3, zep::dkLeave));
  EXPECT_EQ(plan->Rows[1].CarriedOver, 4.5);
  EXPECT_EQ(plan->Rows[1].LeaveRemaining, remainingWithLeave);
}

TEST_F(PlanCommandsTest, UndoMarksTheCellsItGivesBackAndBringsThemIntoView) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  Mark(grid, 1, 30, 2, 40);
  grid->Command(platform::Id(platform::Command::Leave));
  // Elsewhere in the year, the leave taken back comes into view marked; the
  // rows were in view and stay where they are.
  grid->Restore(200, 0, QPoint(5, 0), QPoint(205, 0));
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::Undo)));
  EXPECT_EQ(grid->XPos(), 29);
  EXPECT_EQ(grid->YPos(), 0);
  EXPECT_EQ(grid->CursorCell(), QPoint(29, 1));
  EXPECT_EQ(grid->Anchor(), QPoint(39, 2));
  // In view already, doing it again marks it without moving the view.
  grid->Restore(20, 0, QPoint(0, 0), QPoint(20, 0));
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::Redo)));
  EXPECT_EQ(grid->XPos(), 20);
  EXPECT_EQ(grid->YPos(), 0);
  EXPECT_EQ(grid->CursorCell(), QPoint(29, 1));
  EXPECT_EQ(grid->Anchor(), QPoint(39, 2));
  EXPECT_TRUE(Has(1, 31, zep::dkLeave));
}

}  // namespace
