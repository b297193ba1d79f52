// The lines of the information and calculation windows, and the start day.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include "calendar_fixture.h"
#include "core/calendar/calendar_events.h"
#include "ui/calendar/bitmap_button.h"
#include "ui/calendar/calendar_commands.h"
#include "ui/calendar/calendar_info_window.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"
#include "widgets/window_message.h"

namespace {

using calendar_testing::CalendarTest;

// InfoLines and CalcLines return text in the ANSI code page, while the literals here are UTF-8, so
// the results are converted line by line before they are compared. A line such as "Datum
// ungültig!" would differ in its umlaut otherwise.
std::vector<std::string> Utf8(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(platform::AnsiToUtf8(line));
  return out;
}

// StartDay is one global that all calculation windows share and that outlives a test. It is set to
// 0 before and after each test, so that a start day chosen in one cannot show up in the next. 0
// counts as no day: CalcLines answers it with an error line.
class CalendarInfoTest : public CalendarTest {
 protected:
  CalendarInfoTest() { zep::StartDay = 0; }
  ~CalendarInfoTest() override { zep::StartDay = 0; }
};

// Calls InfoLines directly, without a window. The numbers can be checked by hand: 15 June 1994 is
// day 31 + 28 + 31 + 30 + 31 + 15 = 166 of its year, and GZ is the year modulo 19 plus 1, so 1994
// gives 18 + 1 = 19.
TEST_F(CalendarInfoTest, InfoLinesDescribeTheDay) {
  struct Case {
    int d, m, y;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {15,
       6,
       1994,
       {"Mittwoch, 15. 6. 1994 (kein Feiertag)", " VM: 23. 6. 1994, 11:33",
        " NM:  9. 6. 1994, 08:27", " 166. Tag d.J.,  11. Wt.d.M.,  116. Wt.d.J.",
        " 24. Woche  kein Schaltjahr  I:  2  GZ: 19", " Jul. Tag: 2449519   Jul. Jahr: 6707"}},
      // A leap day.
      {29,
       2,
       2000,
       {"Dienstag, 29. 2. 2000 (kein Feiertag)", " VM: 19. 2. 2000, 16:27",
        " NM:  5. 2. 2000, 13:03", "  60. Tag d.J.,  21. Wt.d.M.,   42. Wt.d.J.",
        "  9. Woche  Schaltjahr  I:  8  GZ: 6", " Jul. Tag: 2451604   Jul. Jahr: 6713"}},
      // A Saturday and a holiday, in week 53 of the year before.
      {1,
       1,
       2005,
       {"Samstag,  1. 1. 2005 (Neujahr)", " VM: 25. 1. 2005, 10:32", " NM: 10. 1. 2005, 12:03",
        "   1. Tag d.J.,   0. Wt.d.M.,    0. Wt.d.J.", " 53. Woche  kein Schaltjahr  I: 12  GZ: 11",
        " Jul. Tag: 2453372   Jul. Jahr: 6717"}},
      // Two holidays on one day: only the first recorded one is named.
      {1,
       5,
       1994,
       {"Sonntag,  1. 5. 1994 (Tag der Arbeit)", " VM: 25. 5. 1994, 03:39",
        " NM: 10. 5. 1994, 17:07", " 121. Tag d.J.,   0. Wt.d.M.,   83. Wt.d.J.",
        " 17. Woche  kein Schaltjahr  I:  2  GZ: 19", " Jul. Tag: 2449474   Jul. Jahr: 6707"}},
      // A month with two full moons, on the 1st and the 30th.
      {15,
       9,
       1993,
       {"Mittwoch, 15. 9. 1993 (kein Feiertag)", " VM:  1. 9. 1993, 02:33, 30. 9. 1993, 18:54",
        " NM: 16. 9. 1993, 03:10", " 258. Tag d.J.,  11. Wt.d.M.,  181. Wt.d.J.",
        " 37. Woche  kein Schaltjahr  I:  1  GZ: 18", " Jul. Tag: 2449246   Jul. Jahr: 6706"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + "." + std::to_string(c.m) + "." + std::to_string(c.y));
    SetDate(c.d, c.m, c.y);
    EXPECT_EQ(Utf8(zep::InfoLines(Calendar())), c.lines);
  }
}

// Day 78 of 2027 is 31 + 28 + 19, that is 19 March, so the holiday added below falls on the day
// the pane shows.
TEST_F(CalendarInfoTest, PaneWidensForTheFirstLineOfALongHolidayName) {
  SetDate(19, 3, 2027);
  auto* info = static_cast<zep::TCalendarInfoWindow*>(zep::OpenCalendarInfoWindow());
  ASSERT_NE(info, nullptr);
  Deliver();
  zep::TCalendarInfoPane* pane = info->Pane();
  const int before = pane->width();
  // Reads Lines() anew at every call, so the same lambda measures the short line before the change
  // and the long one after it.
  auto firstLineWidth = [&] {
    return QFontMetrics(pane->font()).horizontalAdvance(zep::PaneText(pane->Lines()[0])) + 2;
  };
  EXPECT_LE(firstLineWidth(), before);

  // The new holiday goes to the front because the first line names just the first recorded holiday
  // of a day. At the end of the list it could be hidden by another one on the same date.
  std::vector<zep::THoliday> holidays = Calendar().Holidays();
  holidays.insert(holidays.begin(), calendar_testing::Holiday(
                                        "Josef (Kärnten, Steiermark, Tirol, Vorarlberg)", 'D', 78));
  Calendar().SetHolidays(holidays);
  // SetHolidays changes the calendar but does not tell the windows. They follow the published
  // change, and the new width can be read once Deliver has run.
  zep::HolidayChanges().Publish(zep::THolidaysChange{&Calendar()});
  Deliver();
  EXPECT_GT(pane->width(), before);
  EXPECT_LE(firstLineWidth(), pane->width());
  // The buttons span the wider pane as before.
  EXPECT_EQ(info->Button(309)->width(), pane->width() / 2 * 2);
  // The sheet around the pane has to grow too, or the widened button would reach past its right
  // edge.
  EXPECT_LE(info->Button(309)->geometry().right(), info->Sheet()->width());
}

TEST_F(CalendarInfoTest, SubstituteCalendarShowsNoGoldenNumber) {
  zep::TSubstituteCalendar calendar;
  calendar.SetWeekdayNames(Calendar().WeekdayNames());
  calendar.SetDate(15, 6, 1994);
  EXPECT_EQ(zep::InfoLines(calendar)[4], " 24. Woche  kein Schaltjahr  I:  2");
}

// The calculation window is wide enough for its caption, with the calendar file's path in it,
// as far as the workspace reaches.
TEST_F(CalendarInfoTest, TheCalculationWindowShowsItsCaptionWhole) {
  Calendar().SetFileName("/home/anwender/Dokumente/Urlaubsplanung/Z_KAL.KDF");
  // The window grows for its caption no further than the workspace allows, so the frame is made
  // wide before the window opens. In a narrow frame the width check at the end could fail for lack
  // of room.
  frame->resize(1200, 800);
  frame->show();
  QApplication::processEvents();
  zep::TCalendarWindow* window = zep::OpenCalendarCalcWindow();
  ASSERT_TRUE(window);
  QMdiSubWindow* sub = platform::SubWindowOf(window);
  ASSERT_TRUE(sub);
  // First makes sure that the path is in the title at all. The width check alone would also pass
  // with a short caption.
  EXPECT_NE(sub->windowTitle().indexOf("Urlaubsplanung/Z_KAL.KDF"), -1);
  EXPECT_GE(sub->width(), platform::WidthForCaption(sub->windowTitle()));
}

// The counts are distances without a sign, so Friday to Monday and Monday to Friday give the same.
// One end is left out of the working days: both Friday and Monday are such days, yet the result is
// 1. Weeks are whole ones, 3652 / 7 = 521 with 5 days left over.
TEST_F(CalendarInfoTest, CalculationCountsDaysWorkingDaysAndWeeks) {
  struct Case {
    const char* what;
    int sd, sm, sy;  // start day
    int cd, cm, cy;  // current day
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the same day",
       15,
       6,
       1994,
       15,
       6,
       1994,
       {"15. 6. 1994 - 15. 6. 1994", "", "=       0 Tag(e)", "=       0 Werktag(e)",
        "=       0 Woche(n)"}},
      {"Friday to Monday",
       17,
       6,
       1994,
       20,
       6,
       1994,
       {"17. 6. 1994 - 20. 6. 1994", "", "=       3 Tag(e)", "=       1 Werktag(e)",
        "=       0 Woche(n)"}},
      {"Monday back to Friday",
       20,
       6,
       1994,
       17,
       6,
       1994,
       {"20. 6. 1994 - 17. 6. 1994", "", "=       3 Tag(e)", "=       1 Werktag(e)",
        "=       0 Woche(n)"}},
      {"into a free New Year",
       31,
       12,
       1999,
       1,
       1,
       2000,
       {"31.12. 1999 -  1. 1. 2000", "", "=       1 Tag(e)", "=       0 Werktag(e)",
        "=       0 Woche(n)"}},
      {"over years",
       1,
       1,
       1990,
       1,
       1,
       2000,
       {" 1. 1. 1990 -  1. 1. 2000", "", "=    3652 Tag(e)", "=    2575 Werktag(e)",
        "=     521 Woche(n)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDate(c.cd, c.cm, c.cy);
    // The start day is passed as an argument here, so these cases do not depend on the global
    // StartDay.
    const zep::JulianDay start = zep::DateToJulianDay(c.sd, c.sm, c.sy);
    EXPECT_EQ(Utf8(zep::CalcLines(Calendar(), start)), c.lines);
  }
  // Without a weekend and holidays the first of January 2000 is a working day.
  Calendar().SetWeekend(zep::TWeekend{5, false, 6, false});
  Calendar().SetHolidays({});
  SetDate(1, 1, 2000);
  // Index 3 is the working day line. The same span gave 0 in the table above, so the 1 comes from
  // the weekend and the holidays being switched off.
  EXPECT_EQ(zep::CalcLines(Calendar(), zep::DateToJulianDay(31, 12, 1999))[3],
            "=       1 Werktag(e)");
  // With an invalid start day the result is the error line alone, not the usual five lines. Code
  // that indexes into the lines must allow for that.
  EXPECT_EQ(Utf8(zep::CalcLines(Calendar(), 0)), std::vector<std::string>{"Datum ungültig!"});
}

TEST_F(CalendarInfoTest, StartDayButtonSetsTheStartOfEveryCalculationWindow) {
  SetDate(15, 6, 1994);
  // The open functions return the common base class, so the cast is needed to reach the pane of
  // the calculation window.
  auto* first = static_cast<zep::TCalendarCalcWindow*>(zep::OpenCalendarCalcWindow());
  auto* second = static_cast<zep::TCalendarCalcWindow*>(zep::OpenCalendarCalcWindow());
  Deliver();
  // The first calculation pane starts at the current day.
  EXPECT_EQ(zep::StartDay, zep::DateToJulianDay(15, 6, 1994));
  // Down moves the current day by a week to the 22nd while the start stays on the 15th. The key
  // goes to the first window and the result is read from the second, which shows that both follow
  // the same day.
  QTest::keyClick(first->Pane(), Qt::Key_Down);
  Deliver();
  EXPECT_EQ(Utf8(second->Pane()->Lines())[2], "=       7 Tag(e)");
  QTest::mouseClick(first->Button(314), Qt::LeftButton);
  Deliver();
  EXPECT_EQ(zep::StartDay, zep::DateToJulianDay(22, 6, 1994));
  EXPECT_EQ(Utf8(second->Pane()->Lines())[0], "22. 6. 1994 - 22. 6. 1994");
  // Alt+S presses "&Startdatum" as well.
  QTest::keyClick(second->Pane(), Qt::Key_Right);
  // The right arrow has moved the day to the 23rd while the start is still the 22nd, so the
  // shortcut has something to change.
  QTest::keyClick(second->Pane(), Qt::Key_S, Qt::AltModifier);
  Deliver();
  EXPECT_EQ(zep::StartDay, zep::DateToJulianDay(23, 6, 1994));
}

// The fixture starts on 15 June 1994, so one step to the right gives Thursday the 16th.
TEST_F(CalendarInfoTest, InfoWindowFollowsTheKeysOfItsPane) {
  auto* info = static_cast<zep::TCalendarInfoWindow*>(zep::OpenCalendarInfoWindow());
  Deliver();
  QTest::keyClick(info->Pane(), Qt::Key_Right);
  Deliver();
  EXPECT_EQ(Utf8(info->Pane()->Lines())[0], "Donnerstag, 16. 6. 1994 (kein Feiertag)");
  EXPECT_EQ(info->Button(309)->width(), 2 * info->Button(301)->width());
}

TEST_F(CalendarInfoTest, PanesShowWhenTheyHaveTheFocus) {
  // A widget can get the keyboard focus only in a visible, active window, so the frame is shown
  // and activated first.
  frame->show();
  QApplication::setActiveWindow(frame.get());
  auto* info = static_cast<zep::TCalendarInfoWindow*>(zep::OpenCalendarInfoWindow());
  auto* calc = static_cast<zep::TCalendarCalcWindow*>(zep::OpenCalendarCalcWindow());
  Deliver();
  const std::vector<QWidget*> panes = {info->Pane(), calc->Pane()};
  for (QWidget* pane : panes) {
    SCOPED_TRACE(pane->metaObject()->className());
    pane->setFocus();
    Deliver();
    // Without the focus both pictures would show the same state and the comparison would say
    // nothing, so the test stops here.
    ASSERT_TRUE(pane->hasFocus());
    const QImage focused = pane->grab().toImage();
    pane->clearFocus();
    Deliver();
    EXPECT_NE(pane->grab().toImage(), focused);
  }
}

}  // namespace
