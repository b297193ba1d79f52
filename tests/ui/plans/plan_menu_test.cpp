// What the plan window offers the main window: its menu state, the keys that reach the frame, help
// and the status line.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

#include "core/plans/day_kind.h"
#include "plan_fixture.h"
#include "shell/workspace_client.h"
#include "ui/calendar/calendar_commands.h"
#include "widgets/commands.h"

namespace {

using plan_testing::PlanWindowTest;

// In 1995 day 121 is 1 May, the calendar's holiday, a Monday.
constexpr int kYear = 1995;

class PlanMenuTest : public PlanWindowTest {
 protected:
  zep::TPlanGrid* OpenGrid() {
    SetUpPlan(3, kYear);
    window = OpenWindow();
    return window ? window->PlanGrid() : nullptr;
  }
  bool Enabled(int command) { return main.IsCommandEnabled(command); }

  zep::TPlanWindow* window = nullptr;
};

TEST_F(PlanMenuTest, ThePlanCommandsAreEnabledWhileAPlanWindowIsActive) {
  zep::TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  for (int command : platform::PlanCommands) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(Enabled(command));
  }
  EXPECT_TRUE(main.Popup(2)->menuAction()->isEnabled());
  // The user-defined kinds follow their Active flag.
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::FirstUserKind)));
  // A minimised plan window has no grid in sight to take the commands.
  QMdiSubWindow* sub = platform::SubWindowOf(window);
  sub->showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::Leave)));
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::Undo)));
  EXPECT_FALSE(main.Popup(2)->menuAction()->isEnabled());
  sub->showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(Enabled(platform::Id(platform::Command::Leave)));
  EXPECT_TRUE(main.Popup(2)->menuAction()->isEnabled());
  CloseWindow(window);
  for (int command : platform::PlanCommands) {
    SCOPED_TRACE(command);
    EXPECT_FALSE(Enabled(command));
  }
  EXPECT_FALSE(main.Popup(2)->menuAction()->isEnabled());
}

TEST_F(PlanMenuTest, BackspaceSetsAHalfDayOnlyWhileThePlanCommandsAreEnabled) {
  zep::TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  grid->Restore(0, 0, QPoint(2, 0), QPoint(2, 0));
  QTest::keyClick(grid, Qt::Key_Backspace);
  EXPECT_TRUE(Day(0, 3) & zep::dkHalfDay);
  main.EnableMenuCommands(platform::PlanCommands, false);
  grid->Restore(0, 0, QPoint(3, 0), QPoint(3, 0));
  QTest::keyClick(grid, Qt::Key_Backspace);
  EXPECT_FALSE(Day(0, 4) & zep::dkHalfDay);
}

TEST_F(PlanMenuTest, TheKeysOfTheMenuMarkLeaveAndTakeItBack) {
  zep::TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  EXPECT_TRUE(Enabled(platform::Id(platform::Command::Undo)));
  EXPECT_TRUE(Enabled(platform::Id(platform::Command::Redo)));
  // Monday 2 January to Wednesday 4 January of the first two employees.
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(grid, Qt::Key_U, Qt::ControlModifier);
  for (int row : {0, 1}) {
    for (int day : {2, 3, 4}) EXPECT_TRUE(Day(row, day) & zep::dkLeave) << row << " " << day;
  }
  EXPECT_FALSE(Day(2, 3) & zep::dkLeave);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(Day(0, 3) & zep::dkLeave);
  QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Day(1, 4) & zep::dkLeave);
  host.QueueAnswer(platform::Answer::No);
  CloseWindow(window);
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::Undo)));
}

TEST_F(PlanMenuTest, HelpInTheGridShowsThePlanWindowsTopic) {
  zep::TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  EXPECT_EQ(platform::SendWindowMessage(grid, platform::um_HelpRequest), platform::kHelpShown);
  QTest::keyClick(grid, Qt::Key_F1);
  ASSERT_EQ(host.HelpRequests().size(), 2u);
  for (const platform::HelpRequest& request : host.HelpRequests()) {
    EXPECT_EQ(request.command, platform::HelpCommand::Context);
    EXPECT_EQ(request.context, 1006);
  }
}

TEST_F(PlanMenuTest, TheStatusLineNamesTheDayAndTheEmployee) {
  zep::TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  grid->Restore(100, 0, QPoint(20, 1), QPoint(120, 1));
  EXPECT_EQ(grid->CursorDescription(), "Montag, 1.5.1995 - Maifeiertag    Name2, Vor2");
  QTest::keyClick(grid, Qt::Key_Right);
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "Dienstag, 2.5.1995    Name2, Vor2");

  // The menu, opened with the keyboard or passed over with the mouse, leaves the day shown.
  main.menuBar()->setFocus(Qt::MenuBarFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "Dienstag, 2.5.1995    Name2, Vor2");
  grid->setFocus();
  QStatusTipEvent tip{QString()};
  QApplication::sendEvent(&main, &tip);
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "Dienstag, 2.5.1995    Name2, Vor2");

  // Saving the calendar updates its own mark there and leaves the day shown.
  zep::UpdateCalendarModifiedMark();
  EXPECT_TRUE(main.statusBar()->isVisible());
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "Dienstag, 2.5.1995    Name2, Vor2");

  // Another window of the workspace takes the focus: the day is no longer the one at hand.
  auto* other = new QLineEdit;
  QMdiSubWindow* sub = platform::AddChildWindow(other);
  sub->show();
  main.Client()->setActiveSubWindow(sub);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(main.statusBar()->currentMessage().isEmpty());

  // Coming back shows it again; closing the plan's window clears it.
  window->PlanGrid()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(main.statusBar()->currentMessage().toStdString(), "Dienstag, 2.5.1995    Name2, Vor2");
  CloseWindow(window);
  EXPECT_TRUE(main.statusBar()->currentMessage().isEmpty());
}

TEST_F(PlanMenuTest, StatisticsGoToTheirHookForTheWindowsPlan) {
  zep::TPlanGrid* grid = OpenGrid();
  ASSERT_TRUE(grid);
  zep::TPlan* seen = nullptr;
  zep::TDocumentWindow::StatisticsHook() = [&seen](QWidget*, zep::TPlan& plan) { seen = &plan; };
  EXPECT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::Statistics)));
  zep::TDocumentWindow::StatisticsHook() = nullptr;
  EXPECT_EQ(seen, Plan());
}

}  // namespace
