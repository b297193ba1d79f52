// The calendar windows: the month sheet, the keys and buttons, and the windows following one day.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <map>

#include "calendar_fixture.h"
#include "core/calendar/calendar_events.h"
#include "core/departments/kind_colours.h"
#include "support/skip.h"
#include "ui/calendar/bitmap_button.h"
#include "ui/calendar/calendar_commands.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/calendar_info_window.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace {

using calendar_testing::CalendarTest;
using zep::SheetDay;
using zep::SheetMark;

// The cast passes a null pointer through unchanged, so callers can still check for a window that
// did not open.
zep::TCalendarGridWindow* OpenGrid() {
  return static_cast<zep::TCalendarGridWindow*>(zep::OpenCalendarGridWindow());
}

// The rows of a sheet as text, one string of day numbers per row.
std::vector<std::string> SheetRows(const zep::TCalendarGridPane& pane) {
  // Covers the seven weekday columns and leaves out the further columns of the sheet. The bar
  // after each cell keeps empty cells countable, so a day in the wrong column shows up in the
  // comparison.
  std::vector<std::string> rows;
  for (int row = 1; row <= zep::kSheetRows; ++row) {
    std::string line;
    for (int column = 1; column <= 7; ++column) line += pane.CellText(column, row) + "|";
    rows.push_back(line);
  }
  return rows;
}

class CalendarWindowTest : public CalendarTest {};

// The first of March 1998 stands in column 7, so the month needs 6 empty cells + 31 days = 37
// cells, two more than five rows hold. Row 1 has one day, rows 2 to 5 have the 2nd to the 29th,
// and row 6 the last two.
TEST_F(CalendarWindowTest, MarchNinetyEightNeedsSixRowsAndAFebruaryFromMondayFour) {
  SetDate(10, 3, 1998);  // 1 March 1998 is a Sunday
  zep::TCalendarGridWindow* window = OpenGrid();
  ASSERT_NE(window, nullptr);
  zep::TCalendarGridPane* pane = window->Pane();
  // Brings the sheet up to the current day before its cells are read, so the checks do not depend
  // on the pane having been painted.
  pane->EnsureSheet();
  EXPECT_EQ(SheetRows(*pane), (std::vector<std::string>{
                                  "  |  |  |  |  |  | 1|",
                                  " 2| 3| 4| 5| 6| 7| 8|",
                                  " 9|10|11|12|13|14|15|",
                                  "16|17|18|19|20|21|22|",
                                  "23|24|25|26|27|28|29|",
                                  "30|31|  |  |  |  |  |",
                              }));
  EXPECT_EQ(platform::AnsiToUtf8(pane->TitleText()), " März 1998 ");
  // The row's number is the week its days belong to: 1 March 1998 is the Sunday that ends week 9,
  // and Monday the 30th opens week 14.
  EXPECT_EQ(pane->RowWeek(1), 9);
  EXPECT_EQ(pane->RowWeek(6), 14);

  // February 1999 begins on a Monday and fills exactly four rows.
  const zep::TMonthSheet february = zep::BuildMonthSheet(Calendar(), 2, 1999);
  EXPECT_EQ(SheetDay(february, 1, 1), 1);
  EXPECT_EQ(SheetDay(february, 7, 4), 28);
  // 0 stands for an empty cell. The loop runs over all the columns, so the fifth row must be empty
  // beyond the weekdays as well.
  for (int column = 1; column <= zep::kSheetColumns; ++column) {
    EXPECT_EQ(SheetDay(february, column, 5), 0) << column;
  }
  // The columns after the seventh hold no days even in a row that is full, so code that looks up a
  // day there must expect 0.
  for (int column = 8; column <= zep::kSheetColumns; ++column) {
    EXPECT_EQ(SheetDay(february, column, 1), 0) << column;
  }
}

TEST_F(CalendarWindowTest, HeaderCutsNamesToTwoCharactersAndPadsOneLetter) {
  std::vector<std::string> names = Calendar().WeekdayNames();
  // The names are replaced before the window opens. "M" tests the padding on the left, "Di" a name
  // that already fits, and the names left as they were the cut, as "Mittwoch" becomes "Mi".
  names[0] = "M";
  names[1] = "Di";
  Calendar().SetWeekdayNames(names);
  zep::TCalendarGridWindow* window = OpenGrid();
  const std::vector<std::string> header = window->Pane()->HeaderTexts();
  ASSERT_EQ(header.size(), 7u);
  EXPECT_EQ(header[0], " M");
  EXPECT_EQ(header[1], "Di");
  EXPECT_EQ(header[2], "Mi");
  EXPECT_EQ(header[6], "So");
}

// Shows which mark wins when several apply. The 15th is a Sunday but is marked as the current day,
// and 1 May is a Sunday but is marked as a holiday. With the 1st in column 7 of row 1, the 15th is
// two rows below it.
TEST_F(CalendarWindowTest, SheetMarksCurrentDayActiveHolidaysAndWeekends) {
  SetDate(15, 5, 1994);  // a Sunday
  zep::TCalendarGridWindow* window = OpenGrid();
  zep::TCalendarGridPane* pane = window->Pane();
  pane->EnsureSheet();
  // May 1994 begins on a Sunday: 1 May in column 7 of row 1.
  EXPECT_EQ(SheetDay(pane->MonthSheet(), 7, 1), 1);
  EXPECT_EQ(pane->CellMark(7, 1), SheetMark::Holiday);  // Tag der Arbeit, active
  EXPECT_EQ(pane->CellMark(7, 3), SheetMark::Current);  // the 15th
  EXPECT_EQ(pane->CellMark(6, 3), SheetMark::Weekend);  // the 14th, a Saturday
  EXPECT_EQ(pane->CellMark(1, 2), SheetMark::Plain);    // the 2nd, a Monday
  // The list names every holiday of the month, the inactive one as well.
  EXPECT_EQ(window->HolidayList()->Lines(),
            (std::vector<std::string>{" 1. 5.: Tag der Arbeit", " 1. 5.: Maibaumfest"}));
}

TEST_F(CalendarWindowTest, HolidayListLinesUpTheDatesAndShowsTheNamesAsTheyStand) {
  // The numbers are days of the year: in 1994, 121 is 1 May, 122 is 2 May and 135 is 15 May. The
  // name "2. Maifeiertag" begins like a date, so it would reveal padding that is applied to the
  // whole line instead of its date part.
  Calendar().SetHolidays({calendar_testing::Holiday("Tag der Arbeit", 'D', 121),
                          calendar_testing::Holiday("2. Maifeiertag", 'D', 122),
                          calendar_testing::Holiday("Muttertag", 'D', 135)});
  SetDate(15, 5, 1994);
  zep::TCalendarGridWindow* window = OpenGrid();
  window->Pane()->EnsureSheet();
  const QString figure(QChar(0x2007));
  QStringList shown;
  for (int i = 0; i < window->HolidayList()->count(); ++i) {
    shown << window->HolidayList()->item(i)->text();
  }
  // The padding blanks of the dates are as wide as a digit; the blank after
  // the colon and those of the names stay blanks.
  EXPECT_EQ(shown, (QStringList{figure + "1." + figure + "5.: Tag der Arbeit",
                                figure + "2." + figure + "5.: 2. Maifeiertag",
                                "15." + figure + "5.: Muttertag"}));
  // Lines() keeps ordinary blanks where the items show figure spaces, so comparisons with plain
  // text should go through Lines().
  EXPECT_EQ(window->HolidayList()->Lines(),
            (std::vector<std::string>{" 1. 5.: Tag der Arbeit", " 2. 5.: 2. Maifeiertag",
                                      "15. 5.: Muttertag"}));
}

TEST_F(CalendarWindowTest, ClicksOnDaysMoveTheDayAndOthersChangeNothing) {
  SetDate(10, 3, 1998);
  zep::TCalendarGridWindow* window = OpenGrid();
  zep::TCalendarGridPane* pane = window->Pane();
  // The sizes read next are valid once the window has been laid out, so the pending messages are
  // delivered first.
  Deliver();
  const int w = pane->CellWidth();
  const int h = pane->CellHeight();
  const int left = pane->WeekColumnWidth();
  const int top = pane->FirstDayRowTop();
  // Gives the middle of a cell, with columns and rows counted from 1. It also works for columns
  // past the seventh, which the cases use to click beside the days.
  auto cellPoint = [&](int column, int row) {
    return QPoint(left + (column - 1) * w + w / 2, top + (row - 1) * h + h / 2);
  };
  struct Case {
    const char* what;
    QPoint point;
    const char* expected;
  };
  const Case cases[] = {
      {"an empty cell before the first", cellPoint(1, 1), "10. 3. 1998"},
      {"an empty cell after the last", cellPoint(4, 6), "10. 3. 1998"},
      {"column 8", cellPoint(8, 2), "10. 3. 1998"},
      {"column 10", cellPoint(10, 2), "10. 3. 1998"},
      {"the header row", QPoint(left + w / 2, pane->HeaderTop() + h / 2), "10. 3. 1998"},
      {"the week numbers", QPoint(2, top + h / 2), "10. 3. 1998"},
      {"the 31st", cellPoint(2, 6), "31. 3. 1998"},
      {"the 1st", cellPoint(7, 1), " 1. 3. 1998"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Goes back to the 10th before every click. Otherwise a click that does nothing could not be
    // told from one that picks the day left by the previous case.
    SetDate(10, 3, 1998);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, c.point);
    Deliver();
    EXPECT_EQ(Date(), c.expected);
  }
  // The pane should hold the focus after the clicks. Where the platform gives the application no
  // active window there is no focus to test, and the check passes.
  EXPECT_TRUE(pane->hasFocus() || !QApplication::activeWindow());
}

// June 1994 begins on a Wednesday, column 3, so the 16th is cell 3 + 15 = 18 counted row by row,
// which is column 4 of row 3.
TEST_F(CalendarWindowTest, TwoGridWindowsMoveTogether) {
  SetDate(15, 6, 1994);
  zep::TCalendarGridWindow* first = OpenGrid();
  zep::TCalendarGridWindow* second = OpenGrid();
  Deliver();
  // The key goes to the first pane alone. The second window learns of the new day through the
  // messages that Deliver hands out.
  QTest::keyClick(first->Pane(), Qt::Key_Right);
  Deliver();
  EXPECT_EQ(Date(), "16. 6. 1994");
  for (zep::TCalendarGridWindow* window : {first, second}) {
    zep::TCalendarGridPane* pane = window->Pane();
    pane->EnsureSheet();
    // 16 June 1994 is a Thursday in the third row.
    EXPECT_EQ(SheetDay(pane->MonthSheet(), 4, 3), 16);
    EXPECT_EQ(pane->CellMark(4, 3), SheetMark::Current);
    // The 15th was the current day before the key. It must lose its mark, or two days would stand
    // out.
    EXPECT_EQ(pane->CellMark(3, 3), SheetMark::Plain);
    EXPECT_TRUE(window->DayValid());
  }
  // A move into the next month rebuilds the sheet of the other window too.
  QTest::keyClick(second->Pane(), Qt::Key_Right, Qt::ControlModifier);
  Deliver();
  first->Pane()->EnsureSheet();
  EXPECT_EQ(first->Pane()->SheetMonth(), 7);
}

// The range runs from 1 January 1582 to 31 December 2399. A step that would leave it is not taken
// at all rather than shortened: 2395 + 10 years would be 2405, so the day stays. A day that the
// target month does not have becomes its last one, so 31 March less a month gives 29 February in
// 2000 and 28 February in 1999.
TEST_F(CalendarWindowTest, PaneKeysMoveTheDayAndStopAtTheRangeEnds) {
  zep::TCalendarGridWindow* window = OpenGrid();
  zep::TCalendarGridPane* pane = window->Pane();
  struct Case {
    int d, m, y;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* expected;
  };
  const Case cases[] = {
      {15, 6, 1994, Qt::Key_Left, Qt::NoModifier, "14. 6. 1994"},
      {15, 6, 1994, Qt::Key_Up, Qt::NoModifier, " 8. 6. 1994"},
      {15, 6, 1994, Qt::Key_Down, Qt::NoModifier, "22. 6. 1994"},
      {15, 6, 1994, Qt::Key_Up, Qt::ControlModifier, "15. 6. 1993"},
      {15, 6, 1994, Qt::Key_PageUp, Qt::NoModifier, "15. 6. 1984"},
      {15, 6, 1994, Qt::Key_PageUp, Qt::ControlModifier, "15. 6. 1894"},
      {15, 6, 1994, Qt::Key_PageDown, Qt::ControlModifier, "15. 6. 2094"},
      {31, 3, 2000, Qt::Key_Left, Qt::ControlModifier, "29. 2. 2000"},
      {31, 3, 1999, Qt::Key_Left, Qt::ControlModifier, "28. 2. 1999"},
      {31, 1, 1999, Qt::Key_Right, Qt::ControlModifier, "28. 2. 1999"},
      {15, 6, 2395, Qt::Key_PageDown, Qt::NoModifier, "15. 6. 2395"},
      {15, 6, 2395, Qt::Key_Down, Qt::ControlModifier, "15. 6. 2396"},
      {15, 6, 1590, Qt::Key_PageUp, Qt::NoModifier, "15. 6. 1590"},
      {1, 1, 1582, Qt::Key_Left, Qt::NoModifier, " 1. 1. 1582"},
      {31, 12, 2399, Qt::Key_Right, Qt::NoModifier, "31.12. 2399"},
      {15, 6, 1994, Qt::Key_Home, Qt::NoModifier, " 1. 1. 1582"},
      {15, 6, 1994, Qt::Key_End, Qt::NoModifier, "31.12. 2399"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + "." + std::to_string(c.m) + "." + std::to_string(c.y) +
                 " key " + std::to_string(c.key));
    // Every case sets its own start, so a failing one does not shift the results of those after
    // it.
    SetDate(c.d, c.m, c.y);
    QTest::keyClick(pane, c.key, c.mods);
    Deliver();
    EXPECT_EQ(Date(), c.expected);
  }
  // Home shows January 1582 with the 1st highlighted.
  QTest::keyClick(pane, Qt::Key_Home);
  Deliver();
  // The jump crosses centuries, so this also checks that the sheet is rebuilt for the new month
  // and year and not just marked anew.
  pane->EnsureSheet();
  EXPECT_EQ(pane->SheetMonth(), 1);
  EXPECT_EQ(pane->SheetYear(), 1582);
  // 1 January 1582 (proleptic Gregorian) is a Friday.
  EXPECT_EQ(pane->CellMark(5, 1), SheetMark::Current);
  QTest::keyClick(pane, Qt::Key_End);
  Deliver();
  pane->EnsureSheet();
  EXPECT_EQ(pane->SheetMonth(), 12);
  EXPECT_EQ(pane->SheetYear(), 2399);
}

// Goes through the three ways to press a button: the mouse, Alt with its letter, and Enter. The
// ids do not follow the direction: 302 and 304 go back while 301 and 303 go forward, but 305 and
// 307 go back and 306 and 308 forward.
TEST_F(CalendarWindowTest, ButtonsAndTheirLettersMoveTheDay) {
  zep::TCalendarGridWindow* window = OpenGrid();
  // Eight buttons that move the day, and 309, which asks for a date.
  ASSERT_EQ(window->Buttons().size(), 9u);
  struct Case {
    int id;
    const char* label;
    Qt::Key letter;
    const char* expected;
  };
  const Case cases[] = {
      {302, "&Tag", Qt::Key_T, "14. 6. 1994"},   {301, "Ta&g", Qt::Key_G, "16. 6. 1994"},
      {304, "&Woche", Qt::Key_W, " 8. 6. 1994"}, {303, "Wo&che", Qt::Key_C, "22. 6. 1994"},
      {305, "&Monat", Qt::Key_M, "15. 5. 1994"}, {306, "Mo&nat", Qt::Key_N, "15. 7. 1994"},
      {307, "&Jahr", Qt::Key_J, "15. 6. 1993"},  {308, "Jah&r", Qt::Key_R, "15. 6. 1995"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    zep::TBitmapButton* button = window->Button(c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Label().toStdString(), c.label);
    // The day is reset before each way of pressing. Two presses in a row would move it twice and
    // miss the expected date.
    SetDate(15, 6, 1994);
    QTest::mouseClick(button, Qt::LeftButton);
    Deliver();
    EXPECT_EQ(Date(), c.expected);
    // Alt and the underlined letter, typed in the pane, presses the same button.
    SetDate(15, 6, 1994);
    QTest::keyClick(window->Pane(), c.letter, Qt::AltModifier);
    Deliver();
    EXPECT_EQ(Date(), c.expected);
    // Enter on the button, once the focus is there, as well.
    SetDate(15, 6, 1994);
    QTest::keyClick(button, Qt::Key_Return);
    Deliver();
    EXPECT_EQ(Date(), c.expected);
  }
  // The faces: arrows back at the left, forward at the right, a plain "Datum ändern".
  EXPECT_EQ(window->Button(302)->Face(), zep::ButtonFace::ArrowLeft);
  EXPECT_EQ(window->Button(301)->Face(), zep::ButtonFace::ArrowRight);
  EXPECT_EQ(window->Button(309)->Face(), zep::ButtonFace::Plain);
  // The date button is as wide as a pair of arrow buttons side by side.
  EXPECT_EQ(window->Button(309)->width(), 2 * window->Button(302)->width());
}

// In each calendar window Alt and the letter of a menu of the menu bar opens that menu: no
// button of the window takes a letter of an enabled menu.
TEST_F(CalendarWindowTest, TheMenusLettersOpenTheMenusAndNoButtonTakesThem) {
  // The letters work through the keyboard focus, so the frame has to be visible and active before
  // keys are sent.
  frame->show();
  QApplication::setActiveWindow(frame.get());
  const QMenuBar* bar = frame->menuBar();
  // The braced list is built in full before the loop starts, so all three windows are open during
  // every pass. That is why the pane under test is given the focus explicitly further down.
  for (zep::TCalendarWindow* window : {zep::OpenCalendarGridWindow(), zep::OpenCalendarInfoWindow(),
                                       zep::OpenCalendarCalcWindow()}) {
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->objectName().toStdString());
    Deliver();
    // mnemonic() turns "&Abteilung" into Alt+A, the form in which the button labels are compared
    // too. Disabled menus are left out, so a button may share a letter with one of those.
    std::vector<QKeySequence> menuLetters;
    for (const QAction* menu : bar->actions())
      if (menu->isEnabled()) menuLetters.push_back(QKeySequence::mnemonic(menu->text()));
    // With an empty or short list the comparison below would pass without having tested much.
    ASSERT_GE(menuLetters.size(), 5u);
    for (const zep::TBitmapButton* button : window->Buttons()) {
      const QKeySequence letter = QKeySequence::mnemonic(button->Label());
      EXPECT_EQ(std::count(menuLetters.begin(), menuLetters.end(), letter), 0)
          << button->Label().toStdString();
    }
    // Typed in the window, Alt+A and Alt+O open their menus and leave the day as it was.
    QWidget* pane = window->findChild<zep::TCalendarPane*>();
    ASSERT_NE(pane, nullptr);
    // The keys must come from the pane, where the user types. On a platform that grants no focus
    // the rest of the test cannot work, so it is skipped there, or fails under CI.
    pane->setFocus();
    Deliver();
    if (QApplication::focusWidget() != pane)
      ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
    // The first entry spells out std::pair so that the element type can be deduced; the second is
    // built to match it.
    for (const auto& [key, title] :
         {std::pair{Qt::Key_A, "&Abteilung"}, {Qt::Key_O, "&Optionen"}}) {
      SCOPED_TRACE(title);
      SetDate(15, 6, 1994);
      QTest::keyClick(pane, key, Qt::AltModifier);
      Deliver();
      // The cast gives null both when no popup is open and when the popup is not a menu, so the
      // next line covers the two cases.
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->title().toStdString(), title);
      // An open menu would receive the key of the next pass, so it is closed and the messages are
      // delivered first.
      popup->close();
      Deliver();
      EXPECT_EQ(Date(), "15. 6. 1994");
    }
  }
}

TEST_F(CalendarWindowTest, ChangeDateAsksWithTheDayWithoutBlanks) {
  zep::TCalendarGridWindow* window = OpenGrid();
  SetDate(4, 7, 1994);
  // The answer must be queued before the click, because the question is asked and answered while
  // the click is being handled.
  host.QueueInput("24.12.1993");
  QTest::mouseClick(window->Button(309), Qt::LeftButton);
  Deliver();
  ASSERT_EQ(host.Inputs().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Inputs()[0].caption), "Datum ändern");
  EXPECT_EQ(host.Inputs()[0].prompt, "Neues Datum:");
  // The suggested text is 4.7.1994, without the padding that the displayed date " 4. 7. 1994" has.
  // In this form the longest date, such as 24.12.1993, has exactly the 10 characters allowed.
  EXPECT_EQ(host.Inputs()[0].text, "4.7.1994");
  EXPECT_EQ(host.Inputs()[0].maxLength, 10);
  EXPECT_EQ(Date(), "24.12. 1993");

  // A date that cannot be read is reported and leaves the day.
  host.QueueInput("31.2.1994");
  QTest::mouseClick(window->Button(309), Qt::LeftButton);
  Deliver();
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Datum ungültig!"});
  EXPECT_EQ(Date(), "24.12. 1993");
  host.TakeMessages();
  // Cancelled, nothing changes.
  host.QueueInput(std::nullopt);
  QTest::mouseClick(window->Button(309), Qt::LeftButton);
  EXPECT_EQ(Date(), "24.12. 1993");
}

TEST_F(CalendarWindowTest, OtherKeysGoOnToTheFrameAndItsAccelerators) {
  zep::TCalendarGridWindow* window = OpenGrid();
  frame->show();
  Deliver();
  QWidget* pane = window->Pane();
  pane->setFocus();
  // Fixes the starting point of one window, so that the count of three below means exactly one new
  // window per key.
  ASSERT_EQ(platform::FrameChildren().size(), 1u);
  // F9 in the pane opens another month sheet, Shift+F9 a calculation window.
  QTest::keyClick(pane, Qt::Key_F9);
  // The window opened by F9 may have taken the focus, so the second key goes to whatever widget
  // has it now. Without any focus it goes to the first pane.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pane, Qt::Key_F9,
                  Qt::ShiftModifier);
  Deliver();
  // The children come in the order they were opened, so index 0 is the first sheet and the new
  // windows follow.
  const std::vector<QWidget*> children = platform::FrameChildren();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1]->objectName(), "ZEPKalenderGitter");
  EXPECT_EQ(children[2]->objectName(), "ZEPCalcKal");
  // F1 in the pane shows the window's own topic.
  QTest::keyClick(pane, Qt::Key_F1);
  ASSERT_FALSE(host.HelpRequests().empty());
  EXPECT_EQ(host.HelpRequests().back().command, platform::HelpCommand::Context);
  // 1001 is the help context of the month sheet window, the value its HelpContext() returns.
  EXPECT_EQ(host.HelpRequests().back().context, 1001);
}

TEST_F(CalendarWindowTest, HolidayChangeRebuildsTheListAtOnce) {
  SetDate(15, 10, 1994);
  zep::TCalendarGridWindow* window = OpenGrid();
  window->Pane()->EnsureSheet();
  EXPECT_EQ(window->HolidayList()->count(), 1);  // Reformationstag, listed although inactive
  // October 1994 begins on a Saturday, column 6, so the 31st is cell 6 + 30 = 36, the first one of
  // row 6. An inactive holiday is listed but leaves its day unmarked.
  EXPECT_EQ(window->Pane()->CellMark(1, 6), SheetMark::Plain);  // 31 October 1994, a Monday
  std::vector<zep::THoliday> holidays = Calendar().Holidays();
  // Entry 4 is Reformationstag in the fixture's list. Making it active must change the mark of the
  // 31st, while the added day 303, 30 October, must change the list. It is recorded last but
  // listed first, as the list goes by date.
  holidays[4].Rule.Active = 1;
  holidays.push_back(calendar_testing::Holiday("Weltspartag", 'D', 303));
  Calendar().SetHolidays(holidays);
  // Another calendar's change means nothing to the window.
  zep::TCalendar other;
  zep::HolidayChanges().Publish(zep::THolidaysChange{&other});
  Deliver();
  // The calendar already holds the new holidays at this point. The list still has its one old
  // entry because no change of this window's calendar has been published yet.
  EXPECT_EQ(window->HolidayList()->count(), 1);
  zep::HolidayChanges().Publish(zep::THolidaysChange{&Calendar()});
  Deliver();
  window->Pane()->EnsureSheet();
  EXPECT_EQ(window->HolidayList()->Lines(),
            (std::vector<std::string>{"30.10.: Weltspartag", "31.10.: Reformationstag"}));
  EXPECT_EQ(window->Pane()->CellMark(1, 6), SheetMark::Holiday);
}

// March 1998 is used because it fills all six rows, so the lowest row of days comes closest to the
// bottom line of the frame.
TEST_F(CalendarWindowTest, SheetFrameStandsWhollyInsideThePane) {
  SetDate(10, 3, 1998);
  zep::TCalendarGridWindow* window = OpenGrid();
  zep::TCalendarGridPane* pane = window->Pane();
  Deliver();
  const QImage image = pane->grab().toImage();
  // The checks use pane coordinates as pixel positions in the picture, which holds only while both
  // have the same size.
  ASSERT_EQ(image.size(), pane->size());
  auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
  // The right and the bottom line of the frame, in a row of days and in a
  // column of days.
  const int rowMiddle = pane->FirstDayRowTop() + pane->CellHeight() / 2;
  const int columnMiddle = pane->WeekColumnWidth() + pane->CellWidth() / 2;
  EXPECT_TRUE(dark(image.width() - 1, rowMiddle));
  EXPECT_TRUE(dark(columnMiddle, image.height() - 1));
  // The sixth row of March 1998 lies above the bottom line.
  EXPECT_LT(pane->FirstDayRowTop() + 6 * pane->CellHeight(), image.height());
  // The header row begins below the title's text.
  EXPECT_GE(pane->HeaderTop(), QFontMetrics(pane->font()).height());
}

// The colour a region of an image is drawn in (the one most of its pixels have) and the colour
// that stands out most from it (the strokes of its text).
struct RegionColours {
  // Colours are kept without their alpha byte, so they can be compared directly with other values
  // masked by 0xFFFFFF.
  QRgb background = 0;
  QRgb ink = 0;
};

// Counts the pixels by colour, takes the most frequent one as background, then picks the colour
// with the highest contrast to it. Smoothed edges of letters lie between the two and so do not
// win. In a region without text the ink can be no more than the background itself, and a contrast
// check on it fails.
RegionColours ColoursIn(const QImage& image, const QRect& region) {
  std::map<QRgb, int> counts;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  RegionColours found;
  int most = 0;
  // The background has to be settled in a loop of its own, since the contrasts below are measured
  // against it. If two colours are equally frequent, the lower value wins, as the map is sorted
  // and the comparison is strict.
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      most = count;
      found.background = colour;
    }
  }
  double best = 0;
  for (const auto& [colour, count] : counts) {
    const double contrast = zep::ContrastRatio(colour, found.background);
    if (contrast > best) {
      best = contrast;
      found.ink = colour;
    }
  }
  return found;
}

// Every text of the sheet reads at 4.5 : 1 at least, in a light palette and in a dark one, with
// the coloured display and without: the week numbers, today's cell (which also stands out from
// the sheet at 3 : 1), a holiday on a weekend and a plain day.
TEST_F(CalendarWindowTest, TheSheetsTextsReadInALightAndADarkPalette) {
  // With 1 May in column 7 of row 1, the 18th is cell 7 + 17 = 24, which is column 3 of row 4. The
  // regions below rely on these positions.
  SetDate(18, 5, 1994);  // a Wednesday; 1 May 1994, a holiday, is a Sunday
  zep::TCalendarGridWindow* window = OpenGrid();
  zep::TCalendarGridPane* pane = window->Pane();
  Deliver();
  const QPalette light = pane->palette();
  QPalette dark = light;
  // Both groups are set, so the pane is drawn dark whether or not its window is active.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    dark.setColor(group, QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(group, QPalette::Window, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(group, QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(group, QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
  }
  struct Case {
    const char* name;
    QPalette palette;
    bool coloured;
  };
  const Case cases[] = {{"light, coloured", light, true},
                        {"dark, coloured", dark, true},
                        {"light, plain", light, false},
                        {"dark, plain", dark, false}};
  // ColourDisplay() gives access to a global setting that the loop overwrites. The copy lets the
  // last line of the test put it back for the tests that follow.
  const bool colourDisplay = zep::ColourDisplay();
  for (const Case& p : cases) {
    SCOPED_TRACE(p.name);
    zep::ColourDisplay() = p.coloured;
    pane->setPalette(p.palette);
    const QImage image = pane->grab().toImage();
    const QRgb base = p.palette.color(QPalette::Base).rgb() & 0xFFFFFF;
    // Starts one pixel inside the cell and ends before the next one, so the lines between the
    // cells do not count as ink. The frame of a cell could otherwise pass for readable text.
    const auto cell = [&](int column, int row) {
      return QRect(pane->WeekColumnWidth() + (column - 1) * pane->CellWidth() + 1,
                   pane->FirstDayRowTop() + (row - 1) * pane->CellHeight() + 1,
                   pane->CellWidth() - 1, pane->CellHeight() - 1);
    };
    struct Region {
      const char* name;
      QRect rect;
    };
    const Region regions[] = {
        // Right of the frame's left line (three pixels while the pane has the focus).
        {"week number",
         QRect(4, cell(1, 2).top(), pane->WeekColumnWidth() - 6, pane->CellHeight() - 1)},
        {"today", cell(3, 4)},
        {"holiday", cell(7, 1)},
        {"plain day", cell(1, 2)},
    };
    // Makes sure that the measured cells are the ones meant. A plain cell in their place would
    // also be readable and would prove nothing about the marked ones.
    ASSERT_EQ(pane->CellMark(3, 4), SheetMark::Current);
    ASSERT_EQ(pane->CellMark(7, 1), SheetMark::Holiday);
    for (const Region& r : regions) {
      SCOPED_TRACE(r.name);
      const RegionColours colours = ColoursIn(image, r.rect);
      EXPECT_GE(zep::ContrastRatio(colours.ink, colours.background), zep::kReadableContrast)
          << std::hex << colours.ink << " on " << colours.background;
    }
    // Compares the fill of the current day with the sheet's own base colour, not with its digits.
    // A readable number is not enough if the cell itself cannot be found at a glance.
    const RegionColours today = ColoursIn(image, cell(3, 4));
    EXPECT_GE(zep::ContrastRatio(today.background, base), 3.0)
        << std::hex << today.background << " on " << base;
  }
  zep::ColourDisplay() = colourDisplay;
}

TEST_F(CalendarWindowTest, HolidayListWidensForALongNameAndTheWindowWithIt) {
  SetDate(15, 3, 2027);
  zep::TCalendarGridWindow* window = OpenGrid();
  QMdiSubWindow* sub = platform::SubWindowOf(window);
  ASSERT_NE(sub, nullptr);
  Deliver();
  zep::THolidayListBox* list = window->HolidayList();
  // With short names the list has its minimum width, so any growth measured later comes from the
  // long name.
  EXPECT_EQ(list->width(), zep::THolidayListBox::kMinimumWidth);
  const int subWidth = sub->width();

  std::vector<zep::THoliday> holidays = Calendar().Holidays();
  holidays.push_back(
      calendar_testing::Holiday("Josef (Kärnten, Steiermark, Tirol, Vorarlberg)", 'D', 78));
  Calendar().SetHolidays(holidays);
  zep::HolidayChanges().Publish(zep::THolidaysChange{&Calendar()});
  Deliver();
  // The sheet is brought up to date before the list is read. Day 78 of 2027 is 19 March, which
  // lies in the month shown.
  window->Pane()->EnsureSheet();
  ASSERT_EQ(platform::AnsiToUtf8(window->HolidayList()->Lines().at(0)),
            "19. 3.: Josef (Kärnten, Steiermark, Tirol, Vorarlberg)");
  const int lineWidth = QFontMetrics(list->font()).horizontalAdvance(list->item(0)->text());
  // The frame takes room on both sides, so it is subtracted before the text is compared with the
  // width left inside.
  EXPECT_GT(list->width() - 2 * list->frameWidth(), lineWidth);
  // The growth has to pass through two levels: the sheet must still contain the list, and the
  // surrounding subwindow must become wider than before.
  EXPECT_LE(list->geometry().right(), window->Sheet()->width());
  EXPECT_GT(sub->width(), subWidth);
}

TEST_F(CalendarWindowTest, InvalidDayInTheMessageMarksTheDayInvalid) {
  zep::TCalendarGridWindow* window = OpenGrid();
  Deliver();
  EXPECT_TRUE(window->DayValid());
  // The last argument carries the day, and 12 is far below the day number of 1 January 1582, where
  // the range begins. The window marks its day invalid, while the calendar keeps its date. No
  // Deliver is needed, as the message is handled within the call.
  platform::SendWindowMessage(window, platform::um_CalendarChanged, 0, 12);
  EXPECT_FALSE(window->DayValid());
  EXPECT_EQ(Date(), "15. 6. 1994");
}

// A title is made of the kind of window, a dash and the path of the calendar file. Each kind has a
// help context of its own, which F1 passes on.
TEST_F(CalendarWindowTest, TitlesNameTheKindAndTheCalendarFile) {
  zep::TCalendarWindow* grid = zep::OpenCalendarGridWindow();
  zep::TCalendarWindow* info = zep::OpenCalendarInfoWindow();
  zep::TCalendarWindow* calc = zep::OpenCalendarCalcWindow();
  EXPECT_EQ(grid->windowTitle(), "Kalender - /daten/Z_KAL.KDF");
  EXPECT_EQ(info->windowTitle(), "Informationen - /daten/Z_KAL.KDF");
  EXPECT_EQ(calc->windowTitle(), "Berechnungen - /daten/Z_KAL.KDF");
  EXPECT_EQ(grid->HelpContext(), 1001);
  EXPECT_EQ(info->HelpContext(), 1002);
  EXPECT_EQ(calc->HelpContext(), 1003);
  // One button more than the month sheet has: 314 sets the start day. It is as wide as the date
  // button 309.
  EXPECT_EQ(calc->Buttons().size(), 10u);
  EXPECT_EQ(calc->Button(314)->Label().toStdString(), "&Startdatum");
  EXPECT_EQ(calc->Button(309)->width(), calc->Button(314)->width());
}

TEST_F(CalendarWindowTest, WithoutACalendarNoWindowOpens) {
  // The open functions work on the shared current calendar. Without one they return null and leave
  // no empty window behind in the frame, so callers must check the result.
  zep::CurrentCalendar().reset();
  EXPECT_EQ(zep::OpenCalendarGridWindow(), nullptr);
  EXPECT_EQ(zep::OpenCalendarInfoWindow(), nullptr);
  EXPECT_EQ(zep::OpenCalendarCalcWindow(), nullptr);
  EXPECT_TRUE(platform::FrameChildren().empty());
}

}  // namespace

namespace {

// Follows Qt's focus chain from the pane instead of sending Tab keys, so the order can be tested
// without depending on the platform's keyboard focus.
TEST_F(CalendarWindowTest, TabRunsFromThePaneThroughTheButtonsToTheList) {
  frame->show();
  QApplication::setActiveWindow(frame.get());
  zep::TCalendarGridWindow* window = OpenGrid();
  Deliver();
  window->Pane()->setFocus();
  std::vector<QWidget*> order;
  // The chain is a ring, so the walk ends when it is back at the pane. The limit of 12 stops it
  // early if the pane does not come up again.
  for (QWidget* w = window->Pane()->nextInFocusChain();
       w && w != window->Pane() && order.size() < 12; w = w->nextInFocusChain()) {
    // The chain also contains widgets that Tab does not stop at, such as plain containers. They
    // are left out because they would shift the positions compared below.
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
  }
  ASSERT_GE(order.size(), 10u);
  // The order follows the layout in pairs, back before forward, and not the numbers of the ids.
  // After these nine buttons the holiday list comes tenth, at index 9.
  const int ids[] = {302, 301, 304, 303, 305, 306, 307, 308, 309};
  for (size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_EQ(order[i], window->Button(ids[i])) << i;
  }
  EXPECT_EQ(order[9], window->HolidayList()) << order[9]->metaObject()->className();
}

}  // namespace
