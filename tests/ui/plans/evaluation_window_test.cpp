// The evaluation window: headings, month figures, the remaining-leave commands and their dialogs,
// the month selection, copying the table and the desktop records.
#include "ui/plans/evaluation_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/common/format.h"
#include "core/plans/day_kind.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "support/run_tool.h"
#include "ui/plans/group_window.h"
#include "ui/plans/workspace_placement.h"
#include "widgets/desktop_stream.h"
#include "widgets/dialog.h"

namespace {

using plan_testing::PlanWindowTest;
using platform::Answer;

// Drives evaluation windows over plan files that the tests set up, and checks their text, their
// commands and the plan rows behind them. Answers, inputs and dialog scripts are queued on the
// host before the command that needs them, since the command runs its dialogs to the end before it
// returns. Tests that change row fields directly call Compute() afterwards where they read derived
// figures. User kinds, name length and remembered month are reached through global accessors, so
// tests set the values they depend on.
class EvaluationWindowTest : public PlanWindowTest {
 protected:
  // Month 0 stands for the whole year, 1 to 12 for a month. The checks here are EXPECTs because
  // ASSERT cannot be used in a function that returns a value; callers therefore assert the
  // returned pointer before using it.
  zep::TEvaluationWindow* OpenEvaluation(int month) {
    EXPECT_TRUE(zep::OpenEvaluationWindow(planFile, month));
    // The window just opened is expected at the back of the list. Were another kind of window
    // there, the cast would give null.
    auto* window = dynamic_cast<zep::TEvaluationWindow*>(platform::FrameChildren().back());
    EXPECT_NE(window, nullptr);
    main.show();
    QApplication::processEvents();
    return window;
  }

  // Leave on days first..last (1-based) of a row, as a day-kind command leaves the row.
  void SetLeave(int row, int first, int last) {
    // A reference, not a copy: the day words and the totals must change in the plan that the
    // window shows.
    zep::TPlanRow& r = Plan()->Rows[row];
    for (int d = first; d <= last; ++d) {
      // The day of the year is the index itself, without subtracting one, so 32 is the first of
      // February.
      auto& word = r.Days[static_cast<size_t>(d)];
      // Weekends and holidays are passed over, so a range may span them and still count working
      // days alone. The OR keeps whatever else the day's word holds.
      if ((word & (zep::dkWeekend | zep::dkHoliday)) == 0) word |= zep::dkLeave;
    }
    // The totals of the row are derived from its days; without this call they would still show the
    // state before the leave was entered.
    r.Compute();
  }

  // Closes the subwindow around the widget, not the widget alone. Treat the pointer as dangling
  // afterwards.
  void Close(QWidget* window) {
    platform::SubWindowOf(window)->close();
    QApplication::processEvents();
    // processEvents() does not reliably deliver deferred deletions outside a running event loop,
    // so they are sent explicitly; otherwise a closed window could live on into the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Activates the first kinds of the table and leaves the others as they are, so a test that needs
  // an exact number clears the table first. The count must not exceed the table's size.
  void ActivateKinds(int count) {
    for (int k = 0; k < count; ++k) {
      zep::UserKinds()[static_cast<size_t>(k)].Active = 1;
      zep::UserKinds()[static_cast<size_t>(k)].SetName("Fortbildungskurs" + std::to_string(k));
    }
  }
};

TEST_F(EvaluationWindowTest, HeadingsAreSixtyTwoWideAndEightMorePerActiveKind) {
  for (int kinds : {0, 1, 8}) {
    SCOPED_TRACE(kinds);
    // Kinds left active from before would widen the headings, so each round starts from an empty
    // table.
    zep::UserKinds() = zep::TUserKindTable{};
    ActivateKinds(kinds);
    // The first round creates the plan; the later ones open the same file again.
    if (!department) SetUpPlan(3, 1996);
    zep::TEvaluationWindow* window = OpenEvaluation(0);
    ASSERT_TRUE(window);
    // No kind gives 62 characters, one gives 70 and eight give 126. Headings and grid must agree
    // on this width, or figures would stand under the wrong titles.
    const size_t width = 62 + 8 * static_cast<size_t>(kinds);
    EXPECT_EQ(window->HeadingLine(0).size(), width);
    EXPECT_EQ(window->HeadingLine(1).size(), width);
    EXPECT_EQ(window->EvaluationGrid()->ColumnCount(), static_cast<int>(width));
    EXPECT_EQ(window->HeadingLabel(1), "Mitarbeiter");
    // The first kind's column starts at offset 62 with a blank, followed by seven characters of
    // the name. Of "Fortbildungskurs0" the upper line takes "Fortbil" and the lower "dungsku"; the
    // remaining "rs0" is not shown.
    if (kinds > 0) {
      // The kind's name is split at its seventh character over the two lines.
      EXPECT_EQ(window->HeadingLine(0).substr(62, 8), " Fortbil");
      EXPECT_EQ(window->HeadingLine(1).substr(62, 8), " dungsku");
    }
    EXPECT_EQ(window->windowTitle().toStdString(), "Auswertung - " + dir.File("X.ABT") + " 1996");
    Close(window);
  }
}

TEST_F(EvaluationWindowTest, AFebruaryOfALeapYearCountsOnlyItsDaysAndKeepsTheYearFigures) {
  SetUpPlan(2, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(2);
  ASSERT_TRUE(window);
  SetLeave(0, 20, 70);  // January 20 to March 10
  // A copy by value, taken before the window builds its line, so that the comparison below would
  // notice if counting one month overwrote the year's totals in the shared row.
  const zep::TPlanRow before = Plan()->Rows[0];
  // January has 31 days, so February starts on day 32; with 29 days in 1996 it ends on day 60.
  EXPECT_EQ(window->FirstDay(), 32);
  EXPECT_EQ(window->LastDay(), 60);
  EXPECT_EQ(window->HelpContext(), 139);
  EXPECT_EQ(window->windowTitle().toStdString(), "Auswertung - " + dir.File("X.ABT") + " 2/1996");
  const std::string line = window->EvaluationGrid()->LineOf(0);
  // 21 working days in February 1996; the remaining leave is the year's.
  EXPECT_EQ(line.substr(5, 7), "   21.0");
  EXPECT_EQ(line.substr(12, 7), zep::Format("%7.1f", before.LeaveRemaining));
  const zep::TPlanRow& after = Plan()->Rows[0];
  EXPECT_EQ(after.LeaveTaken, before.LeaveTaken);
  EXPECT_EQ(after.WorkDays, before.WorkDays);
  EXPECT_EQ(after.FreeDays, before.FreeDays);
  // A month evaluation offers its printout and saving the plan; the year's also the remaining
  // leave.
  EXPECT_EQ(window->MenuState().Commands, (std::vector<int>{135, 107}));
  EXPECT_TRUE(window->MenuState().EvaluationPopup);
  // A command that the month evaluation does not offer is reported as not handled, even when it is
  // sent directly.
  EXPECT_FALSE(window->Command(platform::Id(platform::Command::TakeOverRemainingLeave)));
}

TEST_F(EvaluationWindowTest, TakeOverNeedsThePreviousYearAndAsksBeforeARepetition) {
  SetUpPlan(2, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->MenuState().Commands, (std::vector<int>{118, 119, 120, 135, 107}));
  // The command counts as handled although the file is missing: the user gets a message and the
  // plan stays unmodified.
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::TakeOverRemainingLeave)));
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Datei mit Daten aus dem Vorjahr (" +
                                        zep::PlanFileName(*department, 1995) + ") nicht gefunden!");
  EXPECT_FALSE(Plan()->Modified);

  std::string previous;
  // A fresh 1995 plan has no leave taken, so the whole yearly entitlement of 30 days is left to
  // carry over.
  ASSERT_TRUE(zep::CreatePlanFile(*department, 1995, zep::NewPlan::Yes, &previous));
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::TakeOverRemainingLeave)));
  EXPECT_EQ(host.MessageTexts().back(), "Resturlaub aus 1995 wurde übernommen!");
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 30.0);
  EXPECT_TRUE(Plan()->Modified);
  // A second run by mistake is asked about; No keeps the figures.
  host.QueueAnswer(Answer::No);
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::TakeOverRemainingLeave)));
  EXPECT_EQ(host.MessageTexts().back(),
            "Resturlaub aus 1995 wurde bereits übernommen. Nochmals übernehmen?");
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 30.0);
}

TEST_F(EvaluationWindowTest, TheCutOffDateMustLieInThePlansYear) {
  SetUpPlan(2, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  // Both employees start with the same five days, so the different results below come from the
  // leave taken alone.
  Plan()->Rows[0].CarriedOver = 5;
  Plan()->Rows[1].CarriedOver = 5;
  // 1 January 1996 was a Monday, so both days are working days and SetLeave marks them.
  SetLeave(0, 2, 3);  // 2 and 3 January: two days taken before the cut-off
  // SetLeave has computed the first row only; the second needs its own call after the change.
  Plan()->Rows[1].Compute();
  host.QueueInput(std::string("31.3.1997"));
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::ClearRemainingLeave)));
  // Stops the test here if no input was asked for, since back() on an empty list is undefined.
  ASSERT_FALSE(host.Inputs().empty());
  EXPECT_EQ(host.Inputs().back().caption, "Stichtag");
  EXPECT_EQ(host.MessageTexts().back(), "Der Stichtag liegt in einem anderen Jahr!");
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 5.0);
  host.QueueInput(std::string("31.3.1996"));
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::ClearRemainingLeave)));
  // What was carried over shrinks to the part used by the cut-off date: of five days the first
  // employee used two and keeps 2.0, the second used none and keeps 0.0.
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 2.0);
  EXPECT_DOUBLE_EQ(Plan()->Rows[1].CarriedOver, 0.0);
  EXPECT_TRUE(Plan()->Modified);
}

TEST_F(EvaluationWindowTest, TheRemainingLeaveDialogAcceptsHalvesAndRefusesOtherFractions) {
  SetUpPlan(3, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  // A negative carry-over is a valid half-day value; it must pass through the dialog unchanged and
  // without a message.
  Plan()->Rows[1].CarriedOver = -0.5;
  Plan()->Rows[1].Compute();
  // The script runs while the command below is inside its modal dialog. Item 101 is the list of
  // employees, counted from 0, and 102 the entry for the selected one.
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    EXPECT_EQ(dialog->DialogName(), "114");
    EXPECT_EQ(dialog->ItemCount(101), 3);
    EXPECT_EQ(dialog->ItemText(101, 1), "Name2, Vor2, 2");
    EXPECT_EQ(dialog->Selection(101), 0);
    EXPECT_EQ(dialog->Text(102), "0.0");
    // A decimal comma is accepted like a point. Moving the focus to the list ends the entry, which
    // belongs to the first employee, before the selection changes.
    dialog->TypeText(102, "12,5");
    dialog->Focus(101);
    dialog->Select(101, 1);
    EXPECT_EQ(dialog->Text(102), "-0.5");
    dialog->Select(101, 2);
    dialog->TypeText(102, "12.3");
    EXPECT_EQ(dialog->Press(platform::kIdOk), 0);  // refused, the dialog stays
    // A trailing comma without digits reads as a whole number, here 12.0.
    dialog->TypeText(102, "12,");
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::ChangeRemainingLeave)));
  // Exactly one message: the refused 12.3 is reported, while 12,5 and -0.5 and 12, pass silently.
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Resturlaub: ungültige Angabe!"}));
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 12.5);
  EXPECT_DOUBLE_EQ(Plan()->Rows[1].CarriedOver, -0.5);
  EXPECT_DOUBLE_EQ(Plan()->Rows[2].CarriedOver, 12.0);
  EXPECT_TRUE(Plan()->Modified);

  // Abbruch changes nothing.
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    dialog->TypeText(102, "3");
    return dialog->Press(platform::kIdCancel);
  });
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::ChangeRemainingLeave)));
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 12.5);
}

TEST_F(EvaluationWindowTest, ARefusedEntryStaysShownWhenAnotherEmployeeIsClicked) {
  SetUpPlan(3, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  Plan()->Rows[1].CarriedOver = 4;
  Plan()->Rows[1].Compute();
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    dialog->TypeText(102, "12.3");
    // A click on the second employee: the list takes the focus, then the selection.
    dialog->Focus(101);
    dialog->Select(101, 1);
    // The selection returns to the first employee. Had it moved on, the refused text would stand
    // beside the wrong name.
    EXPECT_EQ(dialog->Selection(101), 0);
    EXPECT_EQ(dialog->Text(102), "12.3");
    // The corrected entry is the first employee's; then the click works.
    dialog->TypeText(102, "12.5");
    dialog->Focus(101);
    dialog->Select(101, 1);
    EXPECT_EQ(dialog->Selection(101), 1);
    EXPECT_EQ(dialog->Text(102), "4.0");
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::ChangeRemainingLeave)));
  // The focus change and the selection together make one click, so the refusal must be reported
  // once, not twice.
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Resturlaub: ungültige Angabe!"}));
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].CarriedOver, 12.5);
  EXPECT_DOUBLE_EQ(Plan()->Rows[1].CarriedOver, 4.0);
}

TEST_F(EvaluationWindowTest, TheMonthDialogRemembersItsMonthAndOpensTheMonth) {
  SetUpPlan(2, 1996);
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  // Here the plan window's own commands open the evaluations, so their kind of window is
  // registered first.
  zep::RegisterEvaluationWindows();
  // The remembered month outlives a window, so it is set to January to make the first check
  // independent of what ran before.
  zep::RememberedEvaluationMonth() = 1;
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    EXPECT_EQ(dialog->DialogName(), "142");
    EXPECT_TRUE(dialog->IsChecked(101));
    // The buttons are numbered 100 plus the month: 101 is January and 103 March.
    dialog->Click(103);
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(plan->Command(platform::Id(platform::Command::MonthEvaluation)));
  auto* march = dynamic_cast<zep::TEvaluationWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(march);
  EXPECT_EQ(march->Month(), 3);
  host.QueueDialog([](platform::ModalDialog& modal) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
    // OK stored March, so the next dialog starts there.
    EXPECT_TRUE(dialog->IsChecked(103));
    EXPECT_FALSE(dialog->IsChecked(101));
    return dialog->Press(platform::kIdCancel);
  });
  // The count taken before the cancelled dialog shows that no window was opened, although the
  // command counts as handled.
  const size_t windows = platform::FrameChildren().size();
  ASSERT_TRUE(plan->Command(platform::Id(platform::Command::MonthEvaluation)));
  EXPECT_EQ(platform::FrameChildren().size(), windows);
  ASSERT_TRUE(plan->Command(platform::Id(platform::Command::YearEvaluation)));
  auto* whole = dynamic_cast<zep::TEvaluationWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Month(), 0);
  EXPECT_EQ(whole->HelpContext(), 1004);
  EXPECT_EQ(whole->Plan(), plan->Plan());
}

TEST_F(EvaluationWindowTest, CopyGivesTabSeparatedColumnsWithADecimalComma) {
  SetUpPlan(2, 1996);
  ActivateKinds(1);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  Plan()->Rows[0].CarriedOver = 2.5;
  Plan()->Rows[0].Compute();
  // The text is in the ANSI code page, hence the conversions before it is compared with UTF-8
  // literals or the clipboard.
  const std::string text = window->EvaluationGrid()->CopyText();
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(platform::AnsiToUtf8(first),
            "Nummer\tName\tVorname\tUrlaub/Jahr\tUrlaub genommen\tResturlaub\tRest Vorjahr\t"
            "Sonderurlaub\tFehltage\tFreie Tage\tHalbe Tage\tArbeitstage\tFortbildungskurs0");
  // The second line begins one past the first line break; its length is the distance from there to
  // the next break.
  const std::string second =
      text.substr(first.size() + 1, text.find('\n', first.size() + 1) - first.size() - 1);
  // With 30 days a year, none taken and 2.5 carried over, 32.5 remain. The comparison stops after
  // the special leave and leaves the later columns open.
  const std::string start = "1\tName1\tVor1\t30\t0,0\t32,5\t2,5\t0\t";
  EXPECT_EQ(second.substr(0, start.size()), start);
  window->EvaluationGrid()->setFocus();
  QTest::keyClick(window->EvaluationGrid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), platform::AnsiToUtf8(text));
  // Excess leave is drawn in the negative colour.
  EXPECT_FALSE(window->EvaluationGrid()->IsNegative(0));
  // 30 days less 40 leaves -10, which is below zero.
  Plan()->Rows[1].CarriedOver = -40;
  Plan()->Rows[1].Compute();
  EXPECT_TRUE(window->EvaluationGrid()->IsNegative(1));
}

TEST_F(EvaluationWindowTest, TheDesktopBringsTheEvaluationBackWithItsMonthAndView) {
  SetUpPlan(30, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(5);
  ASSERT_TRUE(window);
  platform::SubWindowOf(window)->resize(500, 300);
  QApplication::processEvents();
  window->EvaluationGrid()->ScrollTo(4, 7);
  zep::RegisterEvaluationWindows();

  platform::TDesktopWriter writer;
  writer.WriteObject(window);
  const std::string bytes = writer.Out().Take();
  Close(window);

  platform::ByteReader in(bytes);
  platform::TDesktopReader reader(in);
  platform::TLoadedObject loaded;
  ASSERT_TRUE(reader.ReadObject(loaded));
  // The reader must consume exactly what the writer produced, or the next record on the desktop
  // would be read from the wrong place.
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.Type, zep::kEvaluationWindowType);
  auto* restored = dynamic_cast<zep::TEvaluationWindow*>(loaded.Window.get());
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->Month(), 5);
  // The four months before May have 31 + 29 + 31 + 30 = 121 days in 1996, so May starts on day
  // 122.
  EXPECT_EQ(restored->FirstDay(), 122);
  EXPECT_EQ(restored->HelpContext(), 139);
  EXPECT_EQ(restored->EvaluationGrid()->XPos(), 4);
  EXPECT_EQ(restored->EvaluationGrid()->YPos(), 7);
  // Destroys the restored window before its file is removed; the pointer taken from it is invalid
  // from here on.
  loaded.Window.reset();

  // Without its plan file the record restores nothing.
  std::remove(planFile.c_str());
  platform::ByteReader again(bytes);
  platform::TDesktopReader reader2(again);
  // Reading still succeeds, because the record itself is intact; the missing file shows as an
  // empty window pointer and raises no message.
  ASSERT_TRUE(reader2.ReadObject(loaded));
  EXPECT_FALSE(loaded.Window);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(EvaluationWindowTest, TheYearEvaluationShowsTheLinesOfTheTool) {
  SetUpPlan(3, 1996);
  // The lambda hides the namespace of the same name for plain uses, but a name before :: is looked
  // up among namespaces and types alone, so zep::TEvaluationWindow below still works.
  auto zep = [this](const std::string& args) {
    return testing_support::RunTool("--program-dir " + dir.Path() + " " + args);
  };
  const auto marked = zep("plan mark " + planFile + " urlaub 1 2 1996-03-04 1996-03-15");
  ASSERT_EQ(marked.exitCode, 0) << marked.err;
  const auto half = zep("plan mark " + planFile + " halbtag 3 3 1996-12-27 1996-12-27");
  ASSERT_EQ(half.exitCode, 0) << half.err;
  const auto evaluated = zep("plan evaluate " + planFile);
  ASSERT_EQ(evaluated.exitCode, 0) << evaluated.err;

  // Opened after the tool has run, so that the window reads the days the tool wrote to the file.
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->TextLines(), testing_support::OutputLines(evaluated.out));
}

TEST_F(EvaluationWindowTest, TheEvaluationSharesThePlanAndAsksAboutSavingWhenLast) {
  SetUpPlan(2, 1996);
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Plan(), plan->Plan());
  // An edit in the plan window shows in the evaluation at once.
  plan->PlanGrid()->Restore(0, 0, QPoint(1, 0), QPoint(1, 0));
  ASSERT_TRUE(plan->PlanGrid()->Command(platform::Id(platform::Command::Leave)));
  QApplication::processEvents();
  EXPECT_EQ(window->EvaluationGrid()->LineOf(0).substr(5, 7), "    1.0");
  // The evaluation still uses the changed plan, so closing the plan window loses nothing and must
  // not ask. The answer is queued after this for that reason.
  Close(plan);
  EXPECT_TRUE(host.Messages().empty());
  host.QueueAnswer(Answer::No);
  Close(window);
  ASSERT_EQ(host.MessageTexts().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Änderungen in Datei " + planFile + " speichern?");
  EXPECT_TRUE(platform::FrameChildren().empty());
}

TEST_F(EvaluationWindowTest, EditedUserKindsCloseTheEvaluationsAndKeepThePlanWindow) {
  SetUpPlan(2, 1996);
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  ASSERT_TRUE(OpenEvaluation(0));
  ASSERT_TRUE(OpenEvaluation(4));
  ASSERT_EQ(platform::FrameChildren().size(), 3u);
  // The message is posted, not sent, so nothing closes before events are processed. Several rounds
  // let the closing and the deletions that follow from it run to the end.
  platform::PostWindowMessage(&main, platform::um_CloseEvaluations);
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ASSERT_EQ(platform::FrameChildren().size(), 1u);
  EXPECT_EQ(platform::FrameChildren()[0], plan);
  // The plan window still holds the plan, so closing both evaluations neither frees it nor asks
  // about saving.
  EXPECT_TRUE(Plan());
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(EvaluationWindowTest, CtrlEndShowsTheLastColumnAndLine) {
  SetUpPlan(40, 1996);
  zep::TEvaluationWindow* window = OpenEvaluation(0);
  ASSERT_TRUE(window);
  platform::SubWindowOf(window)->resize(400, 250);
  QApplication::processEvents();
  zep::TEvaluationGrid* grid = window->EvaluationGrid();
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  // The last line stands at the foot of the view.
  const int lowest = 40 - grid->PageHeight();
  // If nearly all lines fitted the window, the checks below would prove little, so the test
  // requires real room to scroll.
  ASSERT_GT(lowest, 1);
  // Unlike the lines, the columns scroll on until the last one stands at the left edge.
  EXPECT_EQ(grid->XPos(), grid->ColumnCount() - 1);
  EXPECT_EQ(grid->YPos(), lowest);
  QTest::keyClick(grid, Qt::Key_Home);
  EXPECT_EQ(grid->XPos(), 0);
  EXPECT_EQ(grid->YPos(), lowest);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_EQ(grid->YPos(), lowest - 1);
}

TEST_F(EvaluationWindowTest, AWindowReachingOutOfTheWorkspaceIsMovedBackIntoIt) {
  // The far edges give the limit, room less window size: 800 - 300 = 500 across and 500 - 200 =
  // 300 down. For the oversized window this is -100 in both directions, and there zero must win so
  // that its title bar stays reachable.
  const QSize room(800, 500);
  struct Case {
    QRect window;
    QPoint expected;
  } cases[] = {
      {{100, 50, 300, 200}, {100, 50}},    // inside: stays
      {{700, 50, 300, 200}, {500, 50}},    // out on the right
      {{100, 450, 300, 200}, {100, 300}},  // out at the bottom
      {{900, 600, 300, 200}, {500, 300}},  // beyond both edges
      {{300, 100, 900, 600}, {0, 0}},      // larger than the room: its top left shows
      {{-40, -10, 300, 200}, {0, 0}},      // above and left of the room
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x() << "," << c.window.y());
    const QRect placed = zep::InsideWorkspace(c.window, room);
    EXPECT_EQ(placed.topLeft(), c.expected);
    EXPECT_EQ(placed.size(), c.window.size());
  }
}

TEST_F(EvaluationWindowTest, TheEvaluationsAndTheGroupsOpenInSightAsTheActiveWindow) {
  SetUpPlan(12, 1996);
  main.resize(900, 600);
  // The plan window nearly fills the workspace, so a new window placed without regard to the edges
  // could easily reach out of it.
  zep::TPlanWindow* plan = OpenWindow(QSize(860, 420));
  ASSERT_TRUE(plan);
  zep::RegisterEvaluationWindows();
  QMdiArea* area = platform::SubWindowOf(plan)->mdiArea();
  ASSERT_TRUE(area);
  const QRect visible(QPoint(0, 0), area->viewport()->size());
  zep::RememberedEvaluationMonth() = 2;
  for (int command : {117, 139, 132}) {
    SCOPED_TRACE(command);
    // Of the three commands this one shows a dialog first; its script accepts the remembered month
    // as it stands.
    if (command == 139) {
      host.QueueDialog([](platform::ModalDialog& modal) {
        return platform::AsHelpDialog(modal)->Press(platform::kIdOk);
      });
    }
    // The previous round left another window active, so the focus goes back to the plan before the
    // next command.
    plan->PlanGrid()->setFocus();
    ASSERT_TRUE(plan->Command(command));
    QApplication::processEvents();
    QMdiSubWindow* sub = platform::SubWindowOf(platform::FrameChildren().back());
    ASSERT_TRUE(sub);
    // Guards against a command that opened nothing, where the last child could be the plan window
    // itself.
    EXPECT_NE(sub, platform::SubWindowOf(plan));
    EXPECT_TRUE(visible.contains(sub->geometry()))
        << sub->geometry().x() << "," << sub->geometry().y();
    EXPECT_EQ(area->activeSubWindow(), sub);
  }
  // Arranging the windows keeps each at the size of its table, not at a title bar.
  area->cascadeSubWindows();
  QApplication::processEvents();
  for (QWidget* child : platform::FrameChildren()) {
    if (child == plan) continue;
    // More than six text lines high means that a part of the table shows, not a bare title bar.
    EXPECT_GT(platform::SubWindowOf(child)->height(), 6 * plan->LineHeight());
  }
}

TEST_F(EvaluationWindowTest, AShorterNameLengthCutsTheTitlesOfTheNameColumnAnew) {
  SetUpPlan(2, 1996);
  zep::TPlanWindow* plan = OpenWindow();
  ASSERT_TRUE(plan);
  zep::TEvaluationWindow* evaluation = OpenEvaluation(0);
  ASSERT_TRUE(evaluation);
  ASSERT_TRUE(zep::OpenGroupWindow(planFile));
  auto* groups = dynamic_cast<zep::TGroupWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(groups);
  // The name display options change the length and tell the windows as for a new font.
  zep::MaxNameLength() = 8;
  // Changing the length alone informs no window; the broadcast makes them cut their titles again.
  platform::BroadcastToChildren(platform::um_FontChanged);
  QApplication::processEvents();
  EXPECT_EQ(evaluation->HeadingLabel(1), "Mitarbei");
  // The text output has to follow the new width too, not just the painted heading.
  EXPECT_EQ(evaluation->TextLines()[1].substr(0, 10), "Mitarbei /");
  EXPECT_EQ(groups->HeadingLabel(0), "Kalender");
  // "Datum" has five characters and fits into eight, so it stays whole.
  EXPECT_EQ(groups->HeadingLabel(2), "Datum");
  EXPECT_EQ(plan->HeadingLabel(0), "Kalender");
  zep::MaxNameLength() = 20;
  platform::BroadcastToChildren(platform::um_FontChanged);
  QApplication::processEvents();
  // The full title returns, so it must be cut from the original text each time and not from the
  // shortened one.
  EXPECT_EQ(evaluation->HeadingLabel(1), "Mitarbeiter");
  EXPECT_EQ(groups->HeadingLabel(0), "Kalenderwoche");
  EXPECT_EQ(plan->HeadingLabel(0), "Kalenderwoche");
}

}  // namespace
