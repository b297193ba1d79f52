// The plan window: saving and the save question, the calendar rework, the desktop records, the
// private messages of the document windows.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "core/plans/plan_view.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "shell/workspace_client.h"
#include "ui/plans/plan_history.h"
#include "widgets/desktop_stream.h"

namespace {

using plan_testing::PlanWindowTest;
using platform::Answer;

// Drives plan windows through opening, editing, closing, desktop storage and messages, and checks
// the outcome in the plan, its file and the recorded message boxes. A test sets up its plan before
// it opens a window, and queues an answer before the step that raises a question. Windows on the
// same file share one plan object, so a mark set in one belongs to both and the save question
// waits for the last to close. To see what reached the disk, a test closes the windows first and
// then opens the plan again.
const char* const kSaveQuestion = "Änderungen in Datei %s speichern?";
const char* const kRework =
    "Das verwendete Kalendarium wurde geändert!\nSoll Datei überarbeitet werden?";

// Replaces the two characters of the placeholder with the file name. The pattern must contain it,
// since replace throws when find returns npos.
std::string SaveQuestion(const std::string& file) {
  std::string text = kSaveQuestion;
  return text.replace(text.find("%s"), 2, file);
}

class PlanWindowsTest : public PlanWindowTest {
 protected:
  void MarkLeave(zep::TPlanWindow* window, int day) {
    window->PlanGrid()->Restore(0, 0, QPoint(day - 1, 0), QPoint(day - 1, 0));
    ASSERT_TRUE(window->PlanGrid()->Command(platform::Id(platform::Command::Leave)));
  }
};

TEST_F(PlanWindowsTest, OnlyTheLastWindowOfAPlanAsksAboutSaving) {
  SetUpPlan(3, 1995);
  zep::TPlanWindow* first = OpenWindow();
  zep::TPlanWindow* second = OpenWindow();
  ASSERT_TRUE(first && second);
  // The silent first close below depends on this sharing.
  EXPECT_EQ(first->Plan(), second->Plan());
  MarkLeave(first, 3);
  CloseWindow(first);
  EXPECT_TRUE(host.Messages().empty());
  ASSERT_EQ(platform::FrameChildren().size(), 1u);

  // Abbruch keeps the window; Ja saves and closes it.
  host.QueueAnswer(Answer::Cancel);
  CloseWindow(second);
  ASSERT_EQ(platform::FrameChildren().size(), 1u);
  host.QueueAnswer(Answer::Yes);
  CloseWindow(second);
  EXPECT_TRUE(platform::FrameChildren().empty());
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{SaveQuestion(planFile), SaveQuestion(planFile)}));
  for (const platform::RecordedMessage& m : host.Messages()) {
    EXPECT_EQ(m.caption, "Achtung!");
    EXPECT_EQ(m.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(m.icon, platform::Icon::Question);
  }
  // With the plan no longer open, the OpenPlan below has to read the file and cannot return the
  // object still in memory.
  EXPECT_EQ(zep::FindOpenPlan(planFile), nullptr);
  // What was saved is in the file.
  zep::TPlan* reopened = zep::OpenPlan(planFile);
  ASSERT_TRUE(reopened);
  EXPECT_TRUE(reopened->Rows[0].Days[3] & zep::dkLeave);
  // No window holds this plan, so the test itself has to close it.
  zep::ClosePlan(reopened);
}

TEST_F(PlanWindowsTest, NoDiscardsTheChangesOfTheLastWindow) {
  SetUpPlan(3, 1995);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  MarkLeave(window, 3);
  host.QueueAnswer(Answer::No);
  CloseWindow(window);
  zep::TPlan* reopened = zep::OpenPlan(planFile);
  ASSERT_TRUE(reopened);
  // The mark was set in memory only; the reopened file must not have it.
  EXPECT_FALSE(reopened->Rows[0].Days[3] & zep::dkLeave);
  zep::ClosePlan(reopened);
}

TEST_F(PlanWindowsTest, ClosingTheProgramAsksOncePerModifiedPlan) {
  // Both settings are 0 and the question is still expected, so they do not silence it for a
  // modified plan.
  WriteSettings("[Oberfläche]\nFragen ob speichern=0\nSpeichern=0\n");
  SetUpPlan(3, 1995);
  zep::TPlanWindow* first = OpenWindow();
  OpenWindow();
  MarkLeave(first, 4);
  // One answer is enough for two windows, because only the last one on the plan asks.
  host.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(main.CanCloseProgram());
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{SaveQuestion(planFile)}));
  // The window that needed no question has closed; the other stays with its plan.
  EXPECT_EQ(platform::FrameChildren().size(), 1u);
  ASSERT_TRUE(Plan());
  EXPECT_TRUE(Plan()->Modified);
  host.QueueAnswer(Answer::No);
  EXPECT_TRUE(main.CanCloseProgram());
  // One question for each of the two attempts to close.
  EXPECT_EQ(host.Messages().size(), 2u);
}

TEST_F(PlanWindowsTest, SaveWritesThePlanWithoutAWord) {
  SetUpPlan(3, 1995);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  MarkLeave(window, 5);
  // The content is kept so that the test proves a write, not merely a cleared Modified flag.
  const std::string before = dir.Read(platform::FileNamePart(planFile));
  // The command starts at the grid, which must pass it on to whatever saves the plan.
  ASSERT_TRUE(platform::RouteCommandFrom(window->PlanGrid(), 107));
  EXPECT_FALSE(Plan()->Modified);
  EXPECT_NE(dir.Read(platform::FileNamePart(planFile)), before);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PlanWindowsTest, AChangedCalendarFileOffersTheRework) {
  SetUpPlan(3, 1995);
  const std::string calendarFile = zep::CurrentCalendar()->FileName();
  const uint32_t stamp = platform::FileDosDateTime(calendarFile).value_or(0);
  ASSERT_NE(stamp, 0u);
  const uint32_t later = platform::PackDosDateTime(2030, 1, 2, 3, 4, 6);
  ASSERT_TRUE(platform::SetFileDosDateTime(calendarFile, later));

  // No keeps the plan as it is, and the question comes again next time.
  host.QueueAnswer(Answer::No);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(Plan()->Modified);
  CloseWindow(window);
  // Yes reworks the plan; once saved, the question is not asked again.
  host.QueueAnswer(Answer::Yes);
  window = OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_TRUE(Plan()->Modified);
  EXPECT_EQ(Plan()->CalendarTime, later);
  ASSERT_TRUE(zep::SavePlan(*Plan()));
  CloseWindow(window);
  window = OpenWindow();
  ASSERT_TRUE(window);
  CloseWindow(window);
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{kRework, kRework}));
  for (const platform::RecordedMessage& m : host.Messages()) {
    EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
  }

  // A calendar file that cannot be read gives nothing to compare: no question.
  ASSERT_TRUE(platform::SetFileDosDateTime(calendarFile, stamp));
  std::remove(calendarFile.c_str());
  window = OpenWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(host.Messages().size(), 2u);
}

// A holiday switched on after leave was booked on it: the rework takes the leave and the working
// day away and says whose leave on which day went.
TEST_F(PlanWindowsTest, TheReworkNamesTheLeaveThatWasOnANewHoliday) {
  SetUpPlan(3, 1995);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  MarkLeave(window, 6);  // Friday, 6 January 1995
  ASSERT_TRUE(zep::SavePlan(*Plan()));
  CloseWindow(window);

  std::vector<zep::THoliday> holidays = zep::CurrentCalendar()->Holidays();
  zep::THoliday kings;
  kings.Rule.Active = 1;
  kings.Rule.RuleKind = zep::rule_kind::kFixedDate;
  kings.Rule.DayValue = 6;
  kings.Name = "Heilige Drei K\xF6nige";
  holidays.push_back(kings);
  zep::CurrentCalendar()->SetHolidays(holidays);
  const std::string calendarFile = zep::CurrentCalendar()->FileName();
  dir.Write(platform::FileNamePart(calendarFile), zep::CurrentCalendar()->FileImage());
  ASSERT_TRUE(
      platform::SetFileDosDateTime(calendarFile, platform::PackDosDateTime(2030, 1, 2, 3, 4, 6)));

  host.QueueAnswer(Answer::Yes);
  window = OpenWindow();
  ASSERT_TRUE(window);
  ASSERT_EQ(host.MessageTexts().size(), 2u);
  EXPECT_EQ(host.MessageTexts()[0], kRework);
  EXPECT_EQ(host.MessageTexts()[1],
            "Urlaub an Tagen, die jetzt Feiertage sind, wurde entfernt: Name1, Vor1, 1: 6.1.");
  host.TakeMessages();
  const zep::DayWord day = Plan()->Rows[0].Days[6];
  EXPECT_EQ(day & (zep::dkLeave | zep::dkWorkday), 0);
  EXPECT_NE(day & zep::dkHoliday, 0);
  EXPECT_DOUBLE_EQ(Plan()->Rows[0].LeaveTaken, 0);
  Plan()->Modified = false;
  CloseWindow(window);
}

TEST_F(PlanWindowsTest, TheDesktopBringsThePlanWindowBackWhereItWas) {
  SetUpPlan(60, 1996);  // more rows than fit, so that the view can scroll down
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  zep::TPlanGrid* grid = window->PlanGrid();
  grid->Restore(40, 6, QPoint(3, 2), QPoint(50, 10));
  const QPoint cell = grid->CursorCell();
  zep::RegisterPlanWindows();

  platform::TDesktopWriter writer;
  writer.WriteObject(window);
  const std::string bytes = writer.Out().Take();
  CloseWindow(window);

  platform::ByteReader in(bytes);
  platform::TDesktopReader reader(in);
  platform::TLoadedObject loaded;
  ASSERT_TRUE(reader.ReadObject(loaded));
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(loaded.Type, zep::kPlanWindowType);
  auto* restored = dynamic_cast<zep::TPlanWindow*>(loaded.Window.get());
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->HelpContext(), 1006);
  EXPECT_EQ(restored->windowTitle().toStdString(), "Planung - " + planFile);
  EXPECT_EQ(restored->Year(), 1996);
  zep::TPlanGrid* back = restored->PlanGrid();
  EXPECT_EQ(back->XPos(), 40);
  EXPECT_EQ(back->YPos(), 6);
  EXPECT_EQ(back->CursorCell(), cell);
  EXPECT_EQ(back->Anchor(), QPoint(50, 10));
  EXPECT_TRUE(back->LastMarkedRange().Empty());
  loaded.Window.reset();

  // A record whose plan file is gone restores nothing, and reading goes on.
  std::remove(planFile.c_str());
  const std::string twoRecords = bytes + std::string("\0\0", 2);
  platform::ByteReader again(twoRecords);
  platform::TDesktopReader reader2(again);
  ASSERT_TRUE(reader2.ReadObject(loaded));
  EXPECT_FALSE(loaded.Window);
  platform::TLoadedObject none;
  EXPECT_TRUE(reader2.ReadObject(none));
  EXPECT_TRUE(host.Messages().empty());
}

// A desktop kept while the last of six rows stood at the top of the view: the window comes back
// with that position and, once it is shown in the workspace, shows every row with the cursor
// still on the last one.
TEST_F(PlanWindowsTest, ARestoredViewShowsEveryRowThatFitsOnceShown) {
  SetUpPlan(6, 1996);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  platform::SubWindowOf(window)->hide();
  window->PlanGrid()->Restore(0, 5, QPoint(2, 0), QPoint(2, 5));
  ASSERT_EQ(window->PlanGrid()->YPos(), 5);
  zep::RegisterPlanWindows();
  platform::TDesktopWriter writer;
  writer.WriteObject(window);
  const std::string bytes = writer.Out().Take();
  CloseWindow(window);

  platform::ByteReader in(bytes);
  platform::TDesktopReader reader(in);
  platform::TLoadedObject loaded;
  ASSERT_TRUE(reader.ReadObject(loaded));
  auto* restored = dynamic_cast<zep::TPlanWindow*>(loaded.Window.release());
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->PlanGrid()->YPos(), 5);
  QMdiSubWindow* sub = main.AddChildWindow(restored);
  sub->resize(900, 500);
  sub->show();
  QApplication::processEvents();
  zep::TPlanGrid* grid = restored->PlanGrid();
  ASSERT_GT(grid->PageHeight(), 6);
  EXPECT_EQ(grid->YPos(), 0);
  EXPECT_EQ(grid->CursorCell(), QPoint(2, 5));
  EXPECT_EQ(grid->Anchor(), QPoint(2, 5));
  // The same when the window comes back in the size it had.
  sub->hide();
  grid->Restore(0, 5, QPoint(1, 0), QPoint(1, 5));
  sub->show();
  QApplication::processEvents();
  EXPECT_EQ(grid->YPos(), 0);
  EXPECT_EQ(grid->CursorCell(), QPoint(1, 5));
  CloseWindow(restored);
}

// A plan that the restored desktop opens and the command line names as well has one window.
TEST_F(PlanWindowsTest, APlanOfTheDesktopNamedOnTheCommandLineOpensOnce) {
  SetUpPlan(3, 1996);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  zep::RegisterPlanWindows();
  platform::TDesktopWriter writer;
  writer.WriteObject(window);
  const std::string bytes = writer.Out().Take();
  CloseWindow(window);

  platform::ByteReader in(bytes);
  platform::TDesktopReader reader(in);
  std::vector<platform::TLoadedObject> restored(1);
  ASSERT_TRUE(reader.ReadObject(restored[0]));
  ASSERT_TRUE(restored[0].Window);
  ASSERT_TRUE(main.SetupWindow(std::move(restored), {QString::fromStdString(planFile)}));
  QApplication::processEvents();
  int planWindows = 0;
  for (QWidget* child : platform::FrameChildren())
    planWindows += dynamic_cast<zep::TPlanWindow*>(child) != nullptr;
  EXPECT_EQ(planWindows, 1);
  EXPECT_TRUE(host.Messages().empty());

  // A plan the desktop did not open comes from the command line as before.
  const std::string other = dir.File("X.997");
  ASSERT_TRUE(zep::CreatePlanFile(*department, 1997, zep::NewPlan::Yes, nullptr));
  main.OpenPlansFromCommandLine({QString::fromStdString(other)});
  planWindows = 0;
  for (QWidget* child : platform::FrameChildren())
    planWindows += dynamic_cast<zep::TPlanWindow*>(child) != nullptr;
  EXPECT_EQ(planWindows, 2);
}

TEST_F(PlanWindowsTest, APlanNamedWithoutDirectoryComesBackFromAnotherDirectory) {
  SetUpPlan(3, 1995);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(platform::DirectoryPart(planFile));
  // As the command line names it: the file alone, in the current directory.
  ASSERT_TRUE(zep::OpenPlanWindow(platform::FileNamePart(planFile), department, year));
  auto* window = dynamic_cast<zep::TPlanWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(window);
  const std::string full = platform::ExpandPath(planFile);
  EXPECT_EQ(window->WindowName(), full);
  EXPECT_EQ(window->windowTitle().toStdString(), "Planung - " + full);

  zep::RegisterPlanWindows();
  platform::TDesktopWriter writer;
  writer.WriteObject(window);
  const std::string bytes = writer.Out().Take();
  CloseWindow(window);

  // The next start runs in another directory.
  std::filesystem::current_path("/");
  platform::ByteReader in(bytes);
  platform::TDesktopReader reader(in);
  platform::TLoadedObject loaded;
  // The result is kept and checked only after the directory is set back, because a failing ASSERT
  // returns at once and would leave the whole process in the root directory.
  const bool read = reader.ReadObject(loaded);
  std::filesystem::current_path(previous);
  ASSERT_TRUE(read);
  auto* restored = dynamic_cast<zep::TPlanWindow*>(loaded.Window.get());
  ASSERT_TRUE(restored);
  // From the root directory the bare file name would lead nowhere, so the record must hold the
  // full path.
  EXPECT_EQ(restored->WindowName(), full);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PlanWindowsTest, TheHeadingLinesAreThoseOfThePlansOwnYear) {
  // A plan of 1995 under the name of 1996: the name gives the window the wrong year.
  SetUpPlan(3, 1995);
  const std::string renamed = platform::ReplaceExtension(planFile, "996");
  ASSERT_EQ(std::rename(planFile.c_str(), renamed.c_str()), 0);
  ASSERT_TRUE(zep::OpenPlanWindow(renamed, department, 1996));
  auto* window = dynamic_cast<zep::TPlanWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(window);
  const zep::TPlanHeadings want = zep::PlanHeadings(1995, zep::CurrentCalendar().get());
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(window->HeadingLine(line), want.Lines[static_cast<size_t>(line)].substr(0, 365));
  }
}

TEST_F(PlanWindowsTest, NewPlanWindowsCascadeInsideTheWorkspace) {
  SetUpPlan(3, 1995);
  main.resize(900, 640);
  main.show();
  QApplication::processEvents();
  // Subwindow geometry is relative to the viewport, so both rectangles use the same coordinates.
  const QRect room = main.Client()->viewport()->rect();
  std::vector<QRect> placed;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(zep::OpenPlanWindow(planFile, department, year));
    // Pending layout must run before the geometry is read.
    QApplication::processEvents();
    placed.push_back(platform::SubWindowOf(platform::FrameChildren().back())->geometry());
  }
  for (const QRect& r : placed) EXPECT_TRUE(room.contains(r)) << r.x() << "," << r.y();
  // Each window stands one step below and right of the one before, or back at the top left.
  EXPECT_EQ(placed[0].topLeft(), QPoint(0, 0));
  EXPECT_GT(placed[1].top(), placed[0].top());
  EXPECT_GT(placed[1].left(), placed[0].left());
  // The third window may already be back at the top left, so only a difference from the second is
  // required.
  EXPECT_NE(placed[2].topLeft(), placed[1].topLeft());
}

TEST_F(PlanWindowsTest, DocumentWindowsAnswerTheQueriesAboutTheirPlanAndDepartment) {
  SetUpPlan(3, 1995);
  zep::TPlanWindow* first = OpenWindow();
  zep::TPlanWindow* second = OpenWindow();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(zep::WindowShowingPlan(*first->Plan(), first), second);
  EXPECT_NE(zep::WindowShowingDepartment(*department), nullptr);
  zep::TDepartment other;
  EXPECT_EQ(zep::WindowShowingDepartment(other), nullptr);
  CloseWindow(second);
  EXPECT_EQ(zep::WindowShowingPlan(*first->Plan(), first), nullptr);
}

TEST_F(PlanWindowsTest, AFontChangeRemeasuresTheCells) {
  SetUpPlan(3, 1995);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  const int before = window->PlanGrid()->CellWidth();
  zep::ScreenFont().Height = -30;
  platform::BroadcastToChildren(platform::um_FontChanged);
  QApplication::processEvents();
  const int after = window->PlanGrid()->CellWidth();
  EXPECT_GT(after, before);
  EXPECT_EQ(window->CharWidth(), after);
  EXPECT_EQ(window->PlanGrid()->x(), (zep::MaxNameLength() + 1) * after);
  EXPECT_EQ(window->PlanGrid()->y(), 3 * window->LineHeight());
  EXPECT_TRUE(window->PlanGrid()->ItalicFont().italic());
  EXPECT_EQ(window->PlanGrid()->ItalicFont().pixelSize(), 30);
}

}  // namespace
