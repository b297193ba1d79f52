// The plan grid: its keys, clicks and dragging, the fonts of its cells, and the two dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "core/dates/dates.h"
#include "plan_fixture.h"
#include "ui/plans/plan_dialogs.h"
#include "widgets/dialog.h"

namespace {

using plan_testing::PlanWindowTest;
using zep::TPlanGrid;

// Drives a plan window's grid with key, mouse, wheel and scroll bar input and through its two
// dialogs, then compares the scroll position, the cursor's cell, the anchor and the marked range.
// A test opens a window over a fresh plan first, mostly through OpenGrid, and often puts the view
// in a known place with Restore before it acts. Cells are absolute and count from 0, so column 0
// is 1 January; Restore takes the cursor relative to the view but the anchor absolute. The dialog
// tests queue their handler on the host before they send the command that opens the dialog.
class PlanGridTest : public PlanWindowTest {
 protected:
  // Returns null when no window opens, so callers assert the result before using it. It also sets
  // window, which some tests read later for the row names or the frame.
  TPlanGrid* OpenGrid(int employees = 40, int planYear = 1995) {
    SetUpPlan(employees, planYear);
    window = OpenWindow();
    return window ? window->PlanGrid() : nullptr;
  }
  // Stays null in a test that opens its windows without OpenGrid.
  zep::TPlanWindow* window = nullptr;
};

// Where the view, the cursor's cell and the anchor are.
struct GridState {
  int x, y;             // scroll position
  QPoint cell, anchor;  // absolute
};

// The cell is the scroll position plus the relative cursor: a view at column 10 with the cursor at
// 3 gives column 13.
GridState StateOf(const TPlanGrid& grid) {
  return {grid.XPos(), grid.YPos(), grid.CursorCell(), grid.Anchor()};
}

// Uses EXPECT rather than ASSERT, so one wrong value still lets the other three be reported and a
// table of cases run on.
void ExpectState(const TPlanGrid& grid, const GridState& want) {
  const GridState got = StateOf(grid);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.cell, want.cell);
  EXPECT_EQ(got.anchor, want.anchor);
}

TEST_F(PlanGridTest, KeysMoveTheCursorOrTheViewAsTheirTableSays) {
  // More rows than two pages, so that the view can scroll down by pages.
  TPlanGrid* grid = OpenGrid(100);
  ASSERT_TRUE(grid);
  // The page size depends on the font and the window, so the table below is written in terms of
  // it.
  const int pw = grid->PageWidth();
  const int ph = grid->PageHeight();
  // The table puts the cursor as far as relative column 4 and row 2, which must lie inside the
  // view.
  ASSERT_GT(pw, 5);
  ASSERT_GT(ph, 3);
  // With at most 29 rows in view, 100 rows can scroll to row 71 or beyond, so starting positions
  // such as ph + 2 are not cut short.
  ASSERT_LT(ph, 30);
  const int days = 365;
  const int rows = 100;
  struct Case {
    const char* name;
    int x, y;       // view before
    QPoint cursor;  // relative, before
    int key;
    Qt::KeyboardModifiers mods;
    GridState want;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  // Scrolling keys keep the cursor's relative place: Ctrl+Left from view pw + 2 with the cursor at
  // 1 gives view 2 and cell 3. Ctrl+Page Down therefore ends on row rows - ph, not on the last
  // row. The two directions end differently: the last day may stand alone at the left edge, while
  // the last row goes no higher than the foot.
  const Case cases[] = {
      {"Right moves the cursor", 0, 0, {0, 0}, Qt::Key_Right, none, {0, 0, {1, 0}, {1, 0}}},
      {"Right at the page edge scrolls",
       0,
       0,
       {pw - 1, 2},
       Qt::Key_Right,
       none,
       {1, 0, {pw, 2}, {pw, 2}}},
      {"Left at the left edge scrolls", 5, 0, {0, 1}, Qt::Key_Left, none, {4, 0, {4, 1}, {4, 1}}},
      {"Left at the first day stays", 0, 0, {0, 1}, Qt::Key_Left, none, {0, 0, {0, 1}, {0, 1}}},
      {"Ctrl+Right scrolls a page",
       0,
       0,
       {3, 1},
       Qt::Key_Right,
       ctrl,
       {pw, 0, {pw + 3, 1}, {pw + 3, 1}}},
      {"Ctrl+Left scrolls a page back",
       pw + 2,
       0,
       {1, 0},
       Qt::Key_Left,
       ctrl,
       {2, 0, {3, 0}, {3, 0}}},
      {"Down moves the cursor", 0, 0, {2, 0}, Qt::Key_Down, none, {0, 0, {2, 1}, {2, 1}}},
      {"Down at the foot scrolls", 0, 0, {0, ph - 1}, Qt::Key_Down, none, {0, 1, {0, ph}, {0, ph}}},
      {"Up at the top scrolls", 0, 3, {0, 0}, Qt::Key_Up, none, {0, 2, {0, 2}, {0, 2}}},
      {"Ctrl+Down scrolls a page",
       0,
       0,
       {0, 1},
       Qt::Key_Down,
       ctrl,
       {0, ph, {0, ph + 1}, {0, ph + 1}}},
      {"Page Down", 0, 0, {1, 1}, Qt::Key_PageDown, none, {0, ph, {1, ph + 1}, {1, ph + 1}}},
      {"Page Up", 0, ph + 2, {1, 1}, Qt::Key_PageUp, none, {0, 2, {1, 3}, {1, 3}}},
      {"Ctrl+Page Down puts the last row at the foot",
       7,
       0,
       {0, 0},
       Qt::Key_PageDown,
       ctrl,
       {7, rows - ph, {7, rows - ph}, {7, rows - ph}}},
      {"Ctrl+Page Up to the first row", 7, 9, {1, 0}, Qt::Key_PageUp, ctrl, {7, 0, {8, 0}, {8, 0}}},
      {"Home", 10, 5, {4, 2}, Qt::Key_Home, none, {10, 5, {10, 5}, {10, 5}}},
      {"Ctrl+Home", 10, 5, {4, 2}, Qt::Key_Home, ctrl, {0, 0, {0, 0}, {0, 0}}},
      {"End", 0, 0, {0, 0}, Qt::Key_End, none, {0, 0, {pw - 1, ph - 1}, {pw - 1, ph - 1}}},
      {"Ctrl+End shows the last day at the left and the last employee at the foot",
       0,
       0,
       {2, 2},
       Qt::Key_End,
       ctrl,
       {days - 1, rows - ph, {days - 1, rows - 1}, {days - 1, rows - 1}}},
      {"Shift+Right keeps the anchor", 0, 0, {0, 0}, Qt::Key_Right, shift, {0, 0, {1, 0}, {0, 0}}},
      {"Shift+Ctrl+Home extends to the first cell",
       3,
       2,
       {1, 1},
       Qt::Key_Home,
       shift | ctrl,
       {0, 0, {0, 0}, {4, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own state, with the anchor on the cursor's absolute cell so that
    // no range is marked. For Shift+Ctrl+Home that is (3 + 1, 2 + 1), the anchor (4, 3) it expects
    // to keep.
    grid->Restore(c.x, c.y, c.cursor, QPoint(c.x + c.cursor.x(), c.y + c.cursor.y()));
    QTest::keyClick(grid, static_cast<Qt::Key>(c.key), c.mods);
    ExpectState(*grid, c.want);
  }
}

TEST_F(PlanGridTest, ShiftRightMarksTwoCellsAndRightCollapsesThem) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  EXPECT_FALSE(grid->SelectionVisible());
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_TRUE(grid->SelectionVisible());
  // The order is first column, first row, last column, last row.
  EXPECT_EQ(grid->MarkedCells(), (zep::TCellRange{0, 0, 1, 0}));
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_FALSE(grid->SelectionVisible());
  // The plain key moves on from the cursor at column 1, not from the start of the range, so it
  // lands on 2.
  EXPECT_EQ(grid->MarkedCells(), (zep::TCellRange{2, 0, 2, 0}));
}

TEST_F(PlanGridTest, TheCursorStopsAtTheLastDayOfTheYear) {
  struct Case {
    int year;
    int lastColumn;
  };
  // 1996 is a leap year with 366 days, so its last column is 365.
  for (const Case c : {Case{1995, 364}, Case{1996, 365}}) {
    SCOPED_TRACE(c.year);
    // The plan is set up anew in each pass, because the year belongs to it.
    SetUpPlan(3, c.year);
    zep::TPlanWindow* w = OpenWindow();
    ASSERT_TRUE(w);
    TPlanGrid* grid = w->PlanGrid();
    EXPECT_EQ(grid->DaysInYear(), c.lastColumn + 1);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->CursorCell(), QPoint(c.lastColumn, 2));
    // Neither a key nor a click gets beyond it.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->CursorCell(), QPoint(c.lastColumn, 2));
    // After Ctrl+End the last day is the leftmost column, so a click five columns to the right and
    // on the fifth row lies beyond both the year and the three employees. The cursor is held to
    // the last cell in both directions.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(grid->CellWidth() * 5 + 1, grid->CellHeight() * 4 + 1));
    EXPECT_EQ(grid->CursorCell(), QPoint(c.lastColumn, 2));
    // The heading lines end with the year as well.
    EXPECT_EQ(w->HeadingLine(2).size(), static_cast<size_t>(c.lastColumn + 1));
    std::string symbols;
    std::vector<zep::CellFont> fonts;
    // Asks for 366 days from day 1; in 1995 only 365 come back.
    grid->RowCells(0, 1, 366, symbols, fonts);
    EXPECT_EQ(symbols.size(), static_cast<size_t>(c.lastColumn + 1));
    CloseWindow(w);
  }
}

// However the view is moved down, a plan with fewer rows than fit shows them all, and a longer
// one scrolls no further than puts its last row at the foot of the view.
class MoveDownTest : public PlanGridTest {
 protected:
  void MoveDownInAPlanOf(int rows);
};

// Starts each way of moving down from the first cell and expects the same lowest scroll position
// from them all, so a new way to scroll can be covered by one more entry in the list.
void MoveDownTest::MoveDownInAPlanOf(int rows) {
  struct Move {
    const char* name;
    std::function<void(TPlanGrid*)> move;
  };
  // The returned function captures by value, since it runs after the parameters of this call are
  // gone.
  const auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
    return [=](TPlanGrid* grid) {
      for (int i = 0; i < times; ++i) QTest::keyClick(grid, key, modifiers);
    };
  };
  // The restored desktop has to stay last: the check after the loop reads the cursor it leaves
  // behind.
  const Move moves[] = {
      {"Ctrl+End", keys(Qt::Key_End, Qt::ControlModifier, 1)},
      {"Down past the last row", keys(Qt::Key_Down, Qt::NoModifier, 60)},
      {"Ctrl+Down", keys(Qt::Key_Down, Qt::ControlModifier, 4)},
      {"Page Down", keys(Qt::Key_PageDown, Qt::NoModifier, 4)},
      {"Ctrl+Page Down", keys(Qt::Key_PageDown, Qt::ControlModifier, 1)},
      {"the wheel",
       [](TPlanGrid* grid) {
         const QPointF at(1, 1);
         for (int i = 0; i < 30; ++i) {
           // An angle delta of -120 is one notch of a usual wheel, turned towards the user.
           QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(grid->viewport(), &event);
         }
       }},
      {"the scroll bar to its end",
       [](TPlanGrid* grid) {
         grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
       }},
      {"a desktop that kept the last row at the top",
       [rows](TPlanGrid* grid) { grid->Restore(0, rows - 1, QPoint(0, 0), QPoint(0, rows - 1)); }},
  };
  TPlanGrid* grid = OpenGrid(rows);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->RowCount(), rows);
  const int ph = grid->PageHeight();
  // More than 6 rows must fit, so that the short plan is wholly in view, and fewer than 40, so
  // that the long one has to scroll.
  ASSERT_GT(ph, 6);
  ASSERT_LT(ph, 40);
  // With a page of 25 rows, 40 employees give 15 and 6 employees give 0.
  const int lowest = std::max(0, rows - ph);
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    grid->Restore(0, 0, QPoint(0, 0), QPoint(0, 0));
    m.move(grid);
    EXPECT_EQ(grid->YPos(), lowest);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), lowest);
    EXPECT_LT(grid->CursorCell().y(), rows);
  }
  // The restored view keeps the cursor on the row it was on.
  EXPECT_EQ(grid->CursorCell(), QPoint(0, rows - 1));
}

TEST_F(MoveDownTest, AFewRowsStayInViewWhateverMovesDown) {
  MoveDownInAPlanOf(6);
}

TEST_F(MoveDownTest, ManyRowsEndWithTheLastAtTheFootOfTheView) {
  MoveDownInAPlanOf(40);
}

TEST_F(PlanGridTest, ClicksMoveTheCursorAndShiftClickExtendsTheRange) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  const int cw = grid->CellWidth();
  const int ch = grid->CellHeight();
  grid->Restore(10, 2, QPoint(0, 0), QPoint(10, 2));
  // The point lies in relative column 3 and row 1; with the view at (10, 2) that is cell (13, 3).
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(3 * cw + cw / 2, 1 * ch + 1));
  EXPECT_EQ(grid->CursorCell(), QPoint(13, 3));
  EXPECT_EQ(grid->Anchor(), QPoint(13, 3));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(6 * cw + 1, 4 * ch + 1));
  EXPECT_EQ(grid->Anchor(), QPoint(13, 3));
  EXPECT_EQ(grid->MarkedCells(), (zep::TCellRange{13, 3, 16, 6}));
  // Days count from 1 and columns from 0, so columns 13 to 16 are days 14 to 17.
  EXPECT_EQ(grid->MarkedRange().FirstDay, 14);
  EXPECT_EQ(grid->MarkedRange().LastDay, 17);
}

TEST_F(PlanGridTest, DraggingBeyondTheGridScrollsAndTheRangeFollows) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  const int cw = grid->CellWidth();
  const int ch = grid->CellHeight();
  QWidget* viewport = grid->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(cw + 1, ch + 1));
  // A move names no button as its cause but lists the left one as held, which makes it part of the
  // drag.
  QMouseEvent inside(QEvent::MouseMove, QPointF(4 * cw + 1, 2 * ch + 1),
                     viewport->mapToGlobal(QPointF(4 * cw + 1, 2 * ch + 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &inside);
  EXPECT_EQ(grid->MarkedCells(), (zep::TCellRange{1, 1, 4, 2}));
  // Below the view the grid scrolls down by itself while the button is held.
  const QPointF below(4 * cw + 1, viewport->height() + 3 * ch);
  QMouseEvent outside(QEvent::MouseMove, below, viewport->mapToGlobal(below), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &outside);
  const int lastVisible = grid->PageHeight() - 1;
  // The event itself does not scroll; the view moves only later, while events are processed in the
  // wait below.
  EXPECT_EQ(grid->YPos(), 0);
  // Qt's waiting macros report to Qt's test runner only, so the wait is checked here.
  EXPECT_TRUE(QTest::qWaitFor([grid] { return grid->YPos() >= 2; }, 2000));
  EXPECT_EQ(grid->Anchor(), QPoint(1, 1));
  // The cursor stays on the last visible row as the view moves, so the range grows by a row with
  // each row scrolled.
  EXPECT_EQ(grid->CursorCell().y(), grid->YPos() + lastVisible);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(4 * cw + 1, ch + 1));
  const int stopped = grid->YPos();
  // Gives any scrolling still running after the release time to show itself.
  QTest::qWait(200);
  EXPECT_EQ(grid->YPos(), stopped);
}

TEST_F(PlanGridTest, ScrollBarsKeepTheCursorInTheViewAndCollapseTheRange) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  grid->Restore(0, 0, QPoint(2, 1), QPoint(0, 0));
  ASSERT_TRUE(grid->SelectionVisible());
  // The relative cursor stays at (2, 1), so the cell becomes 30 + 2 = 32 and the anchor joins it
  // there.
  grid->horizontalScrollBar()->setValue(30);
  EXPECT_EQ(grid->Cursor(), QPoint(2, 1));
  EXPECT_EQ(grid->CursorCell(), QPoint(32, 1));
  EXPECT_EQ(grid->Anchor(), QPoint(32, 1));
  grid->verticalScrollBar()->setValue(5);
  EXPECT_EQ(grid->CursorCell(), QPoint(32, 6));
  // The name column follows the vertical position.
  EXPECT_EQ(window->RowName(grid->YPos()), "Name6, Vor6, 6");
}

// A scroll keeps the range when its own event holds Shift (here the wheel's), and collapses it
// otherwise, also when an earlier event left the application's modifiers at Shift.
TEST_F(PlanGridTest, OnlyShiftInTheScrollsOwnEventKeepsTheRange) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  const int cw = grid->CellWidth();
  const int ch = grid->CellHeight();
  grid->Restore(0, 0, QPoint(0, 0), QPoint(0, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(2 * cw + 1, ch + 1));
  ASSERT_EQ(grid->MarkedCells(), (zep::TCellRange{0, 0, 2, 1}));
  // Checks the precondition: the click has left Shift set in the application, though no key is
  // held when the scroll bar is moved next.
  ASSERT_TRUE(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
  grid->horizontalScrollBar()->setValue(30);
  EXPECT_EQ(grid->CursorCell(), QPoint(32, 1));
  EXPECT_EQ(grid->Anchor(), QPoint(32, 1));

  grid->Restore(0, 0, QPoint(2, 1), QPoint(0, 0));
  const QPointF at(cw + 1, ch + 1);
  // The modifiers travel in the event itself, independent of those the application remembers.
  const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &event);
  };
  wheel(-120, Qt::ShiftModifier);
  ASSERT_GT(grid->YPos(), 1);
  EXPECT_EQ(grid->CursorCell(), QPoint(2, grid->YPos() + 1));
  EXPECT_EQ(grid->Anchor(), QPoint(0, 0));
  const int before = grid->YPos();
  wheel(120, Qt::NoModifier);
  ASSERT_LT(grid->YPos(), before);
  EXPECT_EQ(grid->CursorCell(), QPoint(2, grid->YPos() + 1));
  EXPECT_EQ(grid->Anchor(), grid->CursorCell());
}

TEST_F(PlanGridTest, AWindowMadeSmallerKeepsTheCursorInSight) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  // Relative column 60 and row 20 must be in view before the window shrinks, and column 60 out of
  // view after it.
  ASSERT_GT(grid->PageWidth(), 70);
  ASSERT_GT(grid->PageHeight(), 20);
  grid->Restore(10, 2, QPoint(60, 20), QPoint(5, 3));
  const QPoint cell = grid->CursorCell();
  platform::SubWindowOf(window)->resize(400, 200);
  QApplication::processEvents();
  ASSERT_LT(grid->PageWidth(), 60);
  // The same cell and range, with the cursor on the last whole cell of the smaller view.
  EXPECT_EQ(grid->CursorCell(), cell);
  EXPECT_EQ(grid->Anchor(), QPoint(5, 3));
  // The view scrolls to make this fit: the cell is column 70, so a page 40 columns wide would
  // begin at column 31.
  EXPECT_EQ(grid->Cursor(), QPoint(grid->PageWidth() - 1, grid->PageHeight() - 1));
}

TEST_F(PlanGridTest, MarkRangeTakesTwoDatesOfThePlanYearInEitherOrder) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  // Kept to show that reading dates in the dialog leaves the calendar's current day alone.
  const zep::JulianDay today = zep::CurrentCalendar()->CurrentDay();
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    EXPECT_EQ(dialog->DialogName(), "132");
    EXPECT_EQ(dialog->ItemCount(101), 40);
    EXPECT_EQ(dialog->ItemText(103, 1), "Name2, Vor2");
    // With no range marked before, the first cell is proposed.
    EXPECT_EQ(dialog->Text(102), "1.1.1995");
    EXPECT_EQ(dialog->Selection(103), 0);
    // A date of another year is no date of this plan.
    dialog->TypeText(102, "3.1.1996");
    // A result of 0 means that OK was refused and the dialog is still open for the next entry.
    EXPECT_EQ(dialog->Press(platform::kIdOk), 0);
    dialog->TypeText(102, "10.1.1995");
    dialog->TypeText(104, "32.1.1995");
    EXPECT_EQ(dialog->Press(platform::kIdOk), 0);
    // Both pairs are now in reverse, 10 January before 5 January and row 2 before row 0. They are
    // sorted into columns 4 to 9 and rows 0 to 2.
    dialog->TypeText(104, "5.1.1995");
    dialog->Select(101, 2);
    dialog->Select(103, 0);
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::MarkRange)));
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Datum ungültig!", "Datum ungültig!"}));
  EXPECT_EQ(zep::CurrentCalendar()->CurrentDay(), today);
  EXPECT_EQ(grid->LastMarkedRange(), (zep::TCellRange{4, 0, 9, 2}));
  // The range's first cell goes to the top left with the cursor on it, and the anchor takes the
  // opposite corner.
  ExpectState(*grid, {4, 0, {4, 0}, {9, 2}});
  EXPECT_TRUE(grid->SelectionVisible());

  // The next time the dialog proposes that range; Abbruch changes nothing.
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    EXPECT_EQ(dialog->Text(102), "5.1.1995");
    EXPECT_EQ(dialog->Text(104), "10.1.1995");
    EXPECT_EQ(dialog->Selection(103), 2);
    dialog->TypeText(102, "1.3.1995");
    return dialog->Press(platform::kIdCancel);
  });
  grid->Command(platform::Id(platform::Command::MarkRange));
  EXPECT_EQ(grid->LastMarkedRange(), (zep::TCellRange{4, 0, 9, 2}));
}

TEST_F(PlanGridTest, GoToPutsTheTargetAtTheTopLeft) {
  TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  const zep::JulianDay today = zep::CurrentCalendar()->CurrentDay();
  // The target outlives a window, so it is reset here to keep an earlier test's date out of the
  // proposal.
  zep::GoToTarget() = zep::TGoToTarget{};
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    EXPECT_EQ(dialog->DialogName(), "133");
    EXPECT_EQ(dialog->Selection(101), 0);
    EXPECT_EQ(dialog->Text(102), "1.1.1995");
    dialog->TypeText(102, "15.2.1994");
    EXPECT_EQ(dialog->Press(platform::kIdOk), 0);
    dialog->TypeText(102, "15.2.1995");
    dialog->Select(101, 3);
    return dialog->Press(platform::kIdOk);
  });
  grid->Restore(0, 0, QPoint(3, 3), QPoint(0, 0));
  ASSERT_TRUE(grid->Command(platform::Id(platform::Command::GoTo)));
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Datum ungültig!"}));
  EXPECT_EQ(zep::CurrentCalendar()->CurrentDay(), today);
  // 15 February is day 31 + 15 = 46, hence column 45. The anchor moves along, so no range stays
  // marked.
  ExpectState(*grid, {45, 3, {45, 3}, {45, 3}});
  EXPECT_EQ(zep::GoToTarget().Column, 45);
  // The target is the program's: the next dialog shows its date.
  host.QueueDialog([](platform::ModalDialog& modal) {
    EXPECT_EQ(platform::AsHelpDialog(modal)->Text(102), "15.2.1995");
    return platform::kIdCancel;
  });
  grid->Command(platform::Id(platform::Command::GoTo));
  // A date without its year is one of the plan's year, whatever today is.
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::AsHelpDialog(modal)->TypeText(102, "20.3");
    return platform::AsHelpDialog(modal)->Press(platform::kIdOk);
  });
  grid->Command(platform::Id(platform::Command::GoTo));
  EXPECT_EQ(zep::GoToTarget().Column, 31 + 28 + 20 - 1);
  // Still the one message from the 1994 date: the date without a year was accepted without
  // complaint.
  EXPECT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(zep::CurrentCalendar()->CurrentDay(), today);
}

}  // namespace
