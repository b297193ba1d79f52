// The calendar windows in the desktop file: their records, their day and the start day come back.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTest>

#include "calendar_fixture.h"
#include "shell/desktop.h"
#include "ui/calendar/calendar_commands.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/calendar_info_window.h"
#include "widgets/desktop_stream.h"
#include "widgets/frame.h"

namespace {

using calendar_testing::CalendarTest;

// Writes a frame with three calendar windows to desktop bytes and reads them back into a new
// frame, with a calendar, without one, and cut short. Parsing makes the windows and sets the day
// and the start day; SetupWindow then takes the windows over and places them in the frame. The
// window kinds must be registered before that, which the constructor does.
class CalendarDesktopTest : public CalendarTest {
 protected:
  CalendarDesktopTest() {
    zep::RegisterCalendarWindows();
    // StartDay is global and would carry over from one test to the next.
    zep::StartDay = 0;
  }
  ~CalendarDesktopTest() override { zep::StartDay = 0; }

  // The desktop of a frame with one window of each kind, the info window
  // minimised, on 24 December 1993 with the start day 1 December 1993.
  std::string ThreeWindowDesktop() {
    // The calculation window must open while 1 December is current, since the start day comes from
    // this date; the later SetDate moves only the current day.
    SetDate(1, 12, 1993);
    zep::OpenCalendarCalcWindow();
    SetDate(24, 12, 1993);
    zep::TCalendarWindow* grid = zep::OpenCalendarGridWindow();
    // A place of its own, so that the geometry compared later is not just a default.
    platform::SubWindowOf(grid)->move(40, 50);
    zep::TCalendarWindow* info = zep::OpenCalendarInfoWindow();
    platform::SubWindowOf(info)->showMinimized();
    Deliver();
    return zep::DesktopBytes(frame->DesktopRecord(), frame->DesktopChildren(), 0);
  }
};

TEST_F(CalendarDesktopTest, RoundTripBringsBackAllThreeKindsTheirDayAndTheStartDay) {
  const std::string bytes = ThreeWindowDesktop();
  // Read before the frame is replaced, because the old windows go with it.
  const QRect gridPlace = platform::SubWindowOf(platform::FrameChildren()[1])->geometry();
  frame = std::make_unique<zep::TMainWindow>();
  // Other values than the recorded ones, so that a match below can only come from the file.
  SetDate(1, 1, 2000);
  zep::StartDay = 0;

  zep::TDesktopState state;
  ASSERT_TRUE(zep::ParseDesktop(bytes, state));
  ASSERT_EQ(state.Children.size(), 3u);
  // The children keep the order in which they were opened: calculation, grid, info.
  EXPECT_EQ(state.Children[0].Type, 108);
  EXPECT_EQ(state.Children[1].Type, 104);
  EXPECT_EQ(state.Children[2].Type, 107);
  for (const platform::TLoadedObject& object : state.Children) ASSERT_TRUE(object.Window);
  // Parsing alone has set both days; SetupWindow has not run yet.
  EXPECT_EQ(Date(), "24.12. 1993");
  EXPECT_EQ(zep::StartDay, zep::DateToJulianDay(1, 12, 1993));
  EXPECT_TRUE(state.Children[2].Record.Minimized());

  ASSERT_TRUE(frame->SetupWindow(std::move(state.Children), {}));
  Deliver();
  const std::vector<QWidget*> children = platform::FrameChildren();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0]->objectName(), "ZEPCalcKal");
  EXPECT_EQ(children[1]->objectName(), "ZEPKalenderGitter");
  EXPECT_EQ(children[2]->objectName(), "ZEPKalInfoWin");
  EXPECT_EQ(platform::SubWindowOf(children[1])->geometry(), gridPlace);
  EXPECT_TRUE(platform::SubWindowOf(children[2])->isMinimized());
  auto* calc = static_cast<zep::TCalendarCalcWindow*>(children[0]);
  // The line runs from the start day to the current day, so it shows that the window uses both.
  EXPECT_EQ(platform::AnsiToUtf8(calc->Pane()->Lines()[0]), " 1.12. 1993 - 24.12. 1993");
  auto* grid = static_cast<zep::TCalendarGridWindow*>(children[1]);
  // The sheet is built on demand, so its month and year can be read only after this.
  grid->Pane()->EnsureSheet();
  EXPECT_EQ(grid->Pane()->SheetMonth(), 12);
  EXPECT_EQ(grid->Pane()->SheetYear(), 1993);
  EXPECT_TRUE(grid->DayValid());
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CalendarDesktopTest, WithoutACalendarTheWindowsAreSkippedAndTheRestLoads) {
  const std::string bytes = ThreeWindowDesktop();
  frame = std::make_unique<zep::TMainWindow>();
  zep::CurrentCalendar().reset();
  zep::TDesktopState state;
  ASSERT_TRUE(zep::ParseDesktop(bytes, state));
  ASSERT_EQ(state.Children.size(), 3u);
  // The entries stay in the list with a null window, and SetupWindow passes over them without
  // failing.
  for (const platform::TLoadedObject& object : state.Children) EXPECT_FALSE(object.Window);
  EXPECT_TRUE(frame->SetupWindow(std::move(state.Children), {}));
  EXPECT_TRUE(platform::FrameChildren().empty());
}

TEST_F(CalendarDesktopTest, ACutRecordIsRejectedAsAWhole) {
  const std::string bytes = ThreeWindowDesktop();
  zep::TDesktopState state;
  // Every cut inside the windows' records fails the whole file.
  for (size_t cut = 20; cut < bytes.size(); cut += 7) {
    // The prefixes are 20, 27, 34 bytes long and so on, so the cuts fall at different places
    // within the records.
    EXPECT_FALSE(zep::ParseDesktop(std::string_view(bytes).substr(0, cut), state)) << cut;
  }
}

}  // namespace
