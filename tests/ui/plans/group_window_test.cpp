// The group occupancy window, the statistics dialog of the document windows, and the desktop
// record of a group window.
#include "ui/plans/group_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "core/plans/day_kind.h"
#include "plan_fixture.h"
#include "print/print_device.h"
#include "print/recording_surface.h"
#include "support/skip.h"
#include "ui/plans/evaluation_window.h"
#include "widgets/desktop_stream.h"
#include "widgets/dialog.h"

namespace {

using plan_testing::PlanWindowTest;

// Drives the group occupancy window and the statistics dialog through the same commands and keys a
// user would give, against a real department and plan file in the test directory. Each test writes
// its plan first, then opens a window and takes it from the back of the frame's list of children.
// Plan and group window work on one open plan, so a change made in one is looked for in the other.
// Modal dialogs are answered by handlers queued before the command that opens them, and printing
// goes to a recording printer that must be put back afterwards.
constexpr char kFull = 'X';
// Compared as a char with the characters of LineOf, so the sign of char does not matter; compared
// with the int 0xB0 it would fail where char is signed.
constexpr char kShort = '\xB0';

class GroupWindowTest : public PlanWindowTest {
 protected:
  // "Team" needs both of employees 1 and 2; "Leer" has no members and needs nobody.
  void SetUpGroups() {
    zep::TGroup team("Team");
    team.MinStaff = 2;
    team.AddMember(1);
    team.AddMember(2);
    zep::TGroup empty("Leer");
    SetUpPlan(3, 1996, {team, empty});
  }

  zep::TGroupWindow* LastGroupWindow() {
    // The window opened last stands at the back of the list. The cast gives null when that is some
    // other kind of window, which the callers check with ASSERT_TRUE.
    return dynamic_cast<zep::TGroupWindow*>(platform::FrameChildren().back());
  }

  void Close(QWidget* window) {
    platform::SubWindowOf(window)->close();
    QApplication::processEvents();
    // processEvents alone does not deliver deferred deletions here, so they are sent explicitly;
    // otherwise the closed window would still exist when Close returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(GroupWindowTest, LeaveInThePlanWindowTurnsTheGroupsDaysUnderstaffed) {
  SetUpGroups();
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  zep::RegisterEvaluationWindows();
  ASSERT_TRUE(plan->Command(platform::Id(platform::Command::CheckGroups)));
  zep::TGroupWindow* groups = LastGroupWindow();
  ASSERT_TRUE(groups);
  EXPECT_EQ(groups->HelpContext(), 1005);
  EXPECT_EQ(groups->windowTitle().toStdString(), "Gruppen - " + dir.File("X.ABT") + " 1996");
  EXPECT_EQ(groups->RowName(0), "Team");
  EXPECT_EQ(groups->HeadingLabel(2), "Datum");
  zep::TGroupGrid* grid = groups->GroupGrid();
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->ColumnCount(), 366);
  // 1 January 1996 is a Monday: both members work; Saturday the 6th nobody does.
  std::string team = grid->LineOf(0);
  ASSERT_EQ(team.size(), 366u);
  // The line has one character per day counted from 0, so index 0 is 1 January and index 5 is the
  // 6th.
  EXPECT_EQ(team[0], kFull);
  EXPECT_EQ(team[5], kShort);
  // A group that needs nobody is fully staffed every day, weekends included.
  EXPECT_EQ(grid->LineOf(1), std::string(366, kFull));

  // Leave for employee 2 on 3 January, set in the plan window.
  plan->PlanGrid()->setFocus();
  // Points are column and row, both from 0: (2, 1) is 3 January of employee 2. Giving the same
  // point twice marks that single cell.
  plan->PlanGrid()->Restore(0, 0, QPoint(2, 1), QPoint(2, 1));
  ASSERT_TRUE(plan->PlanGrid()->Command(platform::Id(platform::Command::Leave)));
  QApplication::processEvents();
  team = grid->LineOf(0);
  EXPECT_EQ(team[1], kFull);
  // One of the two members is left on the 3rd, below the MinStaff of 2. The days on either side
  // stay full, so the leave touched only its own day.
  EXPECT_EQ(team[2], kShort);
  EXPECT_EQ(team[3], kFull);
}

// F2 saves the plan from every window that shows it, as it does from the plan window.
TEST_F(GroupWindowTest, F2SavesThePlanFromTheGroupAndEvaluationWindows) {
  SetUpGroups();
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  zep::RegisterEvaluationWindows();
  struct Case {
    const char* name;
    int command;  // the plan window's command that opens the window
  };
  // Each round takes a fresh working day, column 2 (3 January) and then column 3 (4 January).
  // Leave on a day that already has it would not make the plan modified again after the first
  // round's save.
  int day = 2;
  for (const Case c : {Case{"groups", 132}, Case{"year", 117}}) {
    SCOPED_TRACE(c.name);
    plan->PlanGrid()->setFocus();
    plan->PlanGrid()->Restore(0, 0, QPoint(day, 1), QPoint(day, 1));
    ++day;
    ASSERT_TRUE(plan->PlanGrid()->Command(platform::Id(platform::Command::Leave)));
    ASSERT_TRUE(Plan()->Modified);
    // Read after the change but before the save, so a difference later on can only come from F2.
    const std::string before = dir.Read("X.996");
    ASSERT_TRUE(plan->Command(c.command));
    QApplication::processEvents();
    auto* window = dynamic_cast<zep::TDocumentWindow*>(platform::FrameChildren().back());
    // If the command opened nothing, the back of the list would still be the plan window, and F2
    // would be tested there instead.
    ASSERT_TRUE(window && window != plan);
    window->Grid()->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != window->Grid())
      ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
    QTest::keyClick(window->Grid(), Qt::Key_F2);
    EXPECT_FALSE(Plan()->Modified);
    EXPECT_TRUE(dir.Read("X.996") != before) << "the plan file was not written";
    // Closed before the next round, so that a command that opens nothing cannot pass with this
    // round's window.
    Close(window);
  }
}

TEST_F(GroupWindowTest, ADepartmentWithoutGroupsGivesAnEmptyGrid) {
  SetUpPlan(2, 1996);
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  ASSERT_TRUE(zep::OpenGroupWindow(planFile));
  zep::TGroupWindow* groups = LastGroupWindow();
  ASSERT_TRUE(groups);
  EXPECT_EQ(groups->GroupGrid()->RowCount(), 0);
  // Ctrl+End aims at the last row, whose index would be -1 with no rows; the view must stay at 0.
  QTest::keyClick(groups->GroupGrid(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(groups->GroupGrid()->YPos(), 0);
}

TEST_F(GroupWindowTest, TheDesktopBringsTheGroupWindowBack) {
  // More groups than fit, so that the view can scroll down.
  std::vector<zep::TGroup> many;
  for (int g = 1; g <= 30; ++g) many.emplace_back("Gruppe" + std::to_string(g));
  SetUpPlan(3, 1996, many);
  ASSERT_TRUE(zep::OpenGroupWindow(planFile));
  zep::TGroupWindow* groups = LastGroupWindow();
  ASSERT_TRUE(groups);
  main.show();
  // The small size has to be in force before ScrollTo, since the room left to scroll depends on
  // how many of the 30 rows fit.
  platform::SubWindowOf(groups)->resize(500, 300);
  QApplication::processEvents();
  groups->GroupGrid()->ScrollTo(100, 1);
  zep::RegisterEvaluationWindows();

  platform::TDesktopWriter writer;
  writer.WriteObject(groups);
  const std::string bytes = writer.Out().Take();
  // The bytes are held in a string of their own, so the window can go before they are read; what
  // comes back is built from the record alone.
  Close(groups);

  platform::ByteReader in(bytes);
  platform::TDesktopReader reader(in);
  platform::TLoadedObject loaded;
  ASSERT_TRUE(reader.ReadObject(loaded));
  // The reader must take exactly what the writer wrote, or an object following in the same stream
  // would be read from the wrong place.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.Type, zep::kGroupWindowType);
  auto* restored = dynamic_cast<zep::TGroupWindow*>(loaded.Window.get());
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->HelpContext(), 1005);
  EXPECT_EQ(restored->GroupGrid()->XPos(), 100);
  EXPECT_EQ(restored->GroupGrid()->YPos(), 1);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(GroupWindowTest, TheStatisticsShowTheTotalsOfTenEmployees) {
  SetUpPlan(10, 1996);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  zep::RegisterEvaluationWindows();
  // 1996 has 261 working days with 1 May; ten more holidays leave 251.
  for (zep::TPlanRow& row : Plan()->Rows) {
    // Days is indexed by the day of the year from 1, unlike LineOf. All ten are weekdays in
    // January 1996, so each lowers the count by one: 261 - 10 = 251.
    for (int day : {2, 3, 4, 5, 8, 9, 10, 11, 12, 15}) {
      row.Days[static_cast<size_t>(day)] |= zep::dkHoliday;
    }
    // The day words were written directly and not by a command, so the row's totals have to be
    // worked out again before the dialog reads them.
    row.Compute();
  }
  // Queued beforehand because the command does not return while the modal dialog is open; the
  // handler runs inside it.
  host.QueueDialog([this](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    EXPECT_EQ(dialog->DialogName(), "131");
    EXPECT_EQ(dialog->Text(101), "Abteilung " + planFile + " mit 10 Mitarbeitern\n1996");
    // 10 employees at 251 days each make 2510, and the field below shows the same per employee.
    EXPECT_EQ(dialog->Text(110), "2510");
    EXPECT_EQ(dialog->Text(130), "251.0");
    EXPECT_EQ(dialog->Text(111), "2510.0");
    EXPECT_EQ(dialog->Text(131), "100.0");
    EXPECT_EQ(dialog->Text(113), "0.0");
    // Without active user-defined kinds the lower rows show not even their units.
    EXPECT_TRUE(dialog->Control(160)->isHidden());
    EXPECT_TRUE(dialog->Control(177)->isHidden());
    EXPECT_FALSE(dialog->Control(150)->isHidden());
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::Statistics)));
  // An empty queue proves that the dialog came up; without this check the expectations in the
  // handler could go unrun unnoticed.
  EXPECT_TRUE(host.QueuesEmpty());
}

TEST_F(GroupWindowTest, TheStatisticsNameEachActiveKindInItsRowBesideThePrintButtons) {
  // Eight active kinds fill every lower row; the buttons "Druck" and
  // "Schrift" stay what they are.
  for (int k = 0; k < 8; ++k) {
    // Switches off only the second kind, which leaves seven active.
    zep::UserKinds()[static_cast<size_t>(k)].Active = k != 1;
    zep::UserKinds()[static_cast<size_t>(k)].SetName("Art" + std::to_string(k + 1));
  }
  SetUpPlan(2, 1996);
  ASSERT_TRUE(zep::OpenEvaluationWindow(planFile, 0));
  auto* evaluation = dynamic_cast<zep::TEvaluationWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(evaluation);
  zep::RegisterEvaluationWindows();
  host.QueueDialog([](platform::ModalDialog& modal) -> int {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    // Each label ends with a colon, as the fixed rows' labels do.
    EXPECT_EQ(dialog->Text(190), "Art1:");
    EXPECT_EQ(dialog->Text(191), "Art3:");  // the inactive second kind takes no row
    // Active kinds move up without gaps: Art1 takes 190, Art3 takes 191 and so on to Art8 at 196.
    // Controls 167 and 177 belong to the row after that and stay hidden.
    EXPECT_EQ(dialog->Text(196), "Art8:");
    EXPECT_EQ(dialog->Text(118), "0.0");
    EXPECT_FALSE(dialog->Control(166)->isHidden());
    EXPECT_TRUE(dialog->Control(167)->isHidden());
    EXPECT_TRUE(dialog->Control(177)->isHidden());
    for (int id : {108, 109}) {
      // The cast gives null if a control with this number is not a push button.
      EXPECT_TRUE(dialog->ControlAs<QPushButton>(id)) << id;
      EXPECT_FALSE(dialog->Control(id)->isHidden()) << id;
    }
    EXPECT_EQ(dialog->ControlAs<QPushButton>(108)->text().toStdString(), "&Druck");
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(evaluation->Command(platform::Id(platform::Command::Statistics)));
  EXPECT_TRUE(host.QueuesEmpty());
}

TEST_F(GroupWindowTest, DruckPrintsTheStatisticsAndClosesTheDialog) {
  zep::print::TRecordingPrinterSystem printer;
  zep::print::TPrinterSystem* previous = zep::print::SetPrinterSystem(&printer);
  SetUpPlan(3, 1996);
  ASSERT_TRUE(zep::OpenEvaluationWindow(planFile, 0));
  auto* evaluation = dynamic_cast<zep::TEvaluationWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(evaluation);
  zep::RegisterEvaluationWindows();
  int ended = 0;
  host.QueueDialog([&ended](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    dialog->Click(platform::kIdPrint);
    // 0 stands for a dialog that the click left open, so the check after the command fails in that
    // case.
    ended = dialog->Ended() ? dialog->EndedWith() : 0;
    return ended;
  });
  ASSERT_TRUE(evaluation->Command(platform::Id(platform::Command::Statistics)));
  // Put back before the checks that follow, because a failing ASSERT leaves the test at once and
  // printer is a local object.
  zep::print::SetPrinterSystem(previous);
  EXPECT_EQ(ended, platform::kIdPrint);
  ASSERT_TRUE(printer.Recording);
  ASSERT_FALSE(printer.Recording->Calls.empty());
  EXPECT_EQ(printer.Recording->Calls[0].text, "Statistik");
}

TEST_F(GroupWindowTest, DruckenPrintsTheGroupsAsTheWindowShowsThem) {
  zep::print::TRecordingPrinterSystem printer;
  zep::print::TPrinterSystem* previous = zep::print::SetPrinterSystem(&printer);
  SetUpGroups();
  ASSERT_TRUE(zep::OpenGroupWindow(planFile));
  zep::TGroupWindow* groups = LastGroupWindow();
  ASSERT_TRUE(groups);
  const std::vector<int>& offered = groups->MenuState().Commands;
  EXPECT_NE(std::find(offered.begin(), offered.end(), platform::Id(platform::Command::PrintPlan)),
            offered.end());
  host.QueueDialog([](platform::ModalDialog& modal) {
    EXPECT_EQ(modal.DialogName(), "115");
    return platform::AsHelpDialog(modal)->Press(platform::kIdPrint);
  });
  EXPECT_TRUE(groups->Command(platform::Id(platform::Command::PrintPlan)));
  zep::print::SetPrinterSystem(previous);
  std::vector<std::string> names;
  // Keeps the group names and every text that begins with "Name", in the order printed; rfind from
  // position 0 is a test for the prefix. Employee rows would show up here as Name1.
  for (const zep::print::TPrintCall& c : printer.Recording->Texts())
    if (c.text == "Team" || c.text == "Leer" || c.text.rfind("Name", 0) == 0)
      names.push_back(c.text);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "Team");
  EXPECT_EQ(names[1], "Leer");
  EXPECT_EQ(std::count(names.begin(), names.end(), "Name1"), 0);
  EXPECT_FALSE(printer.Recording->Fills().empty());
}

}  // namespace
