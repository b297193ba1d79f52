// The dialogs that edit the holidays, the names and the weekend of the current calendar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <map>
#include <memory>

#include "calendar_fixture.h"
#include "ui/calendar/calendar_commands.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/holiday_dialogs.h"
#include "ui/calendar/name_dialogs.h"
#include "widgets/dialog.h"
#include "widgets/window_message.h"

namespace {

using calendar_testing::CalendarTest;
using platform::THelpDialog;
using Script = std::function<int(THelpDialog&)>;

// Runs the modal calendar dialogs by script: a test queues what the next dialog shall do, calls
// the edit function, and looks at the calendar once that returns. A dialog opened from another one
// needs its script queued inside the outer script, before the button that opens it is pressed; the
// same holds for the text of an input box. Changes reach the calendar when the outer dialog is
// confirmed, and the open windows hear of them by a posted message, so tests call Deliver before
// looking at those.
class CalendarDialogTest : public CalendarTest {
 protected:
  // Queues the script of the next dialog, which must be the one named.
  void Expect(const std::string& name, Script script) {
    // Name and script are captured by value, because the lambda runs after Expect has returned.
    host.QueueDialog([name, script](platform::ModalDialog& d) {
      EXPECT_EQ(d.DialogName(), name);
      THelpDialog* dialog = platform::AsHelpDialog(d);
      if (!dialog) {
        ADD_FAILURE() << "not a dialog of ours";
        // Cancelling ends the unexpected dialog, so the test fails instead of hanging in it.
        return platform::kIdCancel;
      }
      // The script's result becomes the dialog's result, which is why scripts end with Press;
      // Press gives 0 while the dialog stays open.
      return script(*dialog);
    });
  }
  // The lines of list 101 of a dialog.
  static std::vector<std::string> ListLines(THelpDialog& d) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.ItemCount(101); ++i) lines.push_back(d.ItemText(101, i));
    return lines;
  }
  std::vector<std::string> HolidayNames() {
    std::vector<std::string> names;
    for (const zep::THoliday& h : Calendar().Holidays()) names.push_back(h.Name);
    return names;
  }
  // Opens the rule of the selected holiday: dialog 2001 with the kind at position choice.
  void ChooseKind(int radio) {
    // The argument is the control id of the radio button: 102 counts from Easter, 103 is a fixed
    // date, 104 a weekday rule, 105 the leap day.
    Expect("2001", [radio](THelpDialog& d) {
      d.Click(radio);
      return d.Press(platform::kIdOk);
    });
  }
};

// ---- Holidays --------------------------------------------------------------

TEST_F(CalendarDialogTest, RenameThenCancelLeavesTheCalendarAlone) {
  // A copy, to compare with the list after the dialog.
  const std::vector<zep::THoliday> before = Calendar().Holidays();
  Expect("2004", [&](THelpDialog& d) {
    EXPECT_EQ(d.Selection(101), 0);
    // Button 102 asks for the name at once, so the answer has to be waiting.
    host.QueueInput("Neujahrstag");
    d.Press(102);
    // The list shows the new name while the calendar keeps the old one until OK.
    EXPECT_EQ(d.ItemText(101, 0), "Neujahrstag");
    EXPECT_EQ(d.Selection(101), 0);
    return d.Press(platform::kIdCancel);
  });
  zep::EditHolidays(frame.get());
  EXPECT_EQ(Calendar().Holidays(), before);
  EXPECT_FALSE(Calendar().Modified());
  ASSERT_EQ(host.Inputs().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Inputs()[0].caption), "Feiertage ändern");
  EXPECT_EQ(host.Inputs()[0].prompt, "Name:");
  // The input box starts with the present name.
  EXPECT_EQ(host.Inputs()[0].text, "Neujahr");
  EXPECT_EQ(host.Inputs()[0].maxLength, 254);
}

TEST_F(CalendarDialogTest, RenameToTheSameNameIsNoChange) {
  auto* grid = static_cast<zep::TCalendarGridWindow*>(zep::OpenCalendarGridWindow());
  Deliver();
  // Builds the sheet for June 1994. A change message would reset its month to 0, so the 6 at the
  // end proves that none came.
  grid->Pane()->EnsureSheet();
  Expect("2004", [&](THelpDialog& d) {
    host.QueueInput("Neujahr");
    d.Press(102);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  EXPECT_FALSE(Calendar().Modified());
  // Nothing was broadcast: the sheet still holds its month.
  Deliver();
  EXPECT_EQ(grid->Pane()->SheetMonth(), 6);
}

TEST_F(CalendarDialogTest, NewOnTheFirstLineInsertsABlankHolidayWithoutRule) {
  Expect("2004", [&](THelpDialog& d) {
    d.Press(103);
    // Six holidays from the fixture and the new one, which goes in before the selected line.
    EXPECT_EQ(d.ItemCount(101), 7);
    EXPECT_EQ(d.ItemText(101, 0), " ");
    EXPECT_EQ(d.ItemText(101, 1), "Neujahr");
    EXPECT_EQ(d.Selection(101), 0);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  ASSERT_EQ(Calendar().Holidays().size(), 7u);
  EXPECT_EQ(Calendar().Holidays()[0].Name, " ");
  EXPECT_EQ(Calendar().Holidays()[0].Rule, zep::THolidayRule{});
  EXPECT_EQ(Calendar().Holidays()[1].Name, "Neujahr");
  EXPECT_TRUE(Calendar().Modified());
  // The new holiday falls on no day: New Year still names Neujahr.
  SetDate(1, 1, 1995);
  // The entries are positions in the holiday list, ended by -1. Neujahr moved from 0 to 1 through
  // the insertion.
  EXPECT_EQ(Calendar().GetDayHolidays(1, 1995)[0], 1);
  EXPECT_EQ(Calendar().GetDayHolidays(1, 1995)[1], -1);
}

TEST_F(CalendarDialogTest, RemovingSelectsTheNextOrTheLastAndAnEmptyListOnlyBeeps) {
  Calendar().SetHolidays({calendar_testing::Holiday("Eins", 'D', 1),
                          calendar_testing::Holiday("Zwei", 'D', 2),
                          calendar_testing::Holiday("Drei", 'D', 3)});
  // Cleared, so that the flag checked at the end can only come from the dialog.
  Calendar().SetModified(false);
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 1);
    d.Press(104);
    EXPECT_EQ(ListLines(d), (std::vector<std::string>{"Eins", "Drei"}));
    // Drei has moved up into the place of Zwei, so the selection stays at position 1.
    EXPECT_EQ(d.Selection(101), 1);
    // Removing the last line selects the new last one.
    d.Press(104);
    EXPECT_EQ(ListLines(d), std::vector<std::string>{"Eins"});
    EXPECT_EQ(d.Selection(101), 0);
    // Removing the only line leaves an empty list.
    d.Press(104);
    EXPECT_EQ(d.ItemCount(101), 0);
    EXPECT_EQ(d.Selection(101), -1);
    EXPECT_EQ(host.Beeps(), 0);
    // Nothing is selected now: each of the four buttons only beeps.
    for (int id : {102, 103, 104, 105}) d.Press(id);
    EXPECT_EQ(host.Beeps(), 4);
    EXPECT_EQ(d.ItemCount(101), 0);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  // An empty list is a valid result and replaces the three holidays.
  EXPECT_TRUE(Calendar().Holidays().empty());
  EXPECT_TRUE(Calendar().Modified());
}

TEST_F(CalendarDialogTest, WeekdayRuleTypedAsDayAndMonthStoresTheDayOfTheYear) {
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 4);  // Reformationstag, a fixed date
    // The kind dialog opens on the holiday's own kind.
    Expect("2001", [](THelpDialog& k) {
      // 103 is the fixed date, the kind this holiday has so far.
      EXPECT_TRUE(k.IsChecked(103));
      k.Click(104);
      return k.Press(platform::kIdOk);
    });
    Expect("2007", [](THelpDialog& r) {
      EXPECT_EQ(platform::AnsiToUtf8(r.Text(111)), "Reformationstag");
      // The holiday had no weekday rule: the date starts at 1.1. and Monday.
      EXPECT_EQ(r.Text(104), "1.1.");
      EXPECT_EQ(r.Selection(112), 0);
      EXPECT_EQ(r.Text(101), "0");
      EXPECT_FALSE(r.IsChecked(105));
      // The dot after the month may be left out.
      r.TypeText(104, "16.11");
      r.Select(112, 2);  // Mittwoch
      r.Click(105);
      r.TypeText(101, "1995");
      return r.Press(platform::kIdOk);
    });
    d.Press(105);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  const zep::THolidayRule& rule = Calendar().Holidays()[4].Rule;
  EXPECT_EQ(rule.RuleKind, 'W');
  // January to October have 304 days in a common year, and 304 + 16 = 320.
  EXPECT_EQ(rule.DayValue, 320);
  // Weekdays count from Monday as 0, so Mittwoch is 2.
  EXPECT_EQ(rule.RuleWeekday, 2);
  EXPECT_EQ(rule.Active, 1);
  EXPECT_EQ(rule.FirstYear, 1995);
  EXPECT_EQ(rule.LastYear, 0);
  // Turning the text into a day of the year must not move the calendar's current day.
  EXPECT_EQ(Date(), "15. 6. 1994");
  // Shown again, the date reads back as it was stored.
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 4);
    Expect("2001", [](THelpDialog& k) { return k.Press(platform::kIdOk); });
    Expect("2007", [](THelpDialog& r) {
      // 320 turns back into 16 November, now with the closing dot.
      EXPECT_EQ(r.Text(104), "16.11.");
      EXPECT_EQ(r.Selection(112), 2);
      return r.Press(platform::kIdCancel);
    });
    d.Press(105);
    return d.Press(platform::kIdCancel);
  });
  zep::EditHolidays(frame.get());
}

TEST_F(CalendarDialogTest, ImpossibleDatesAndNumbersKeepTheRuleDialogOpen) {
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 0);  // Neujahr, 1 January
    ChooseKind(103);
    Expect("2003", [&](THelpDialog& r) {
      // A stored day is padded to two places, unlike the plain 1.1. that a rule of another kind
      // starts with.
      EXPECT_EQ(r.Text(104), " 1. 1.");
      struct Case {
        int field;
        const char* text;
        const char* message;  // empty: a beep
      };
      const Case cases[] = {
          {104, "29.2", "Datum ungültig!"},
          {104, "31.4", "Datum ungültig!"},
          {104, "Mai", "Datum ungültig!"},
          {104, "24.", "Datum ungültig!"},
          {101, "19x5", ""},
          {102, "", ""},
      };
      for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The beep count runs on through the whole test, so each case compares with the count
        // before it.
        const int beeps = host.Beeps();
        r.TypeText(c.field, c.text);
        // 0 means that OK was refused and the dialog goes on.
        EXPECT_EQ(r.Press(platform::kIdOk), 0);
        EXPECT_FALSE(r.Ended());
        // The typed text stays in the field, so the user can correct it.
        EXPECT_EQ(r.Text(c.field), c.text);
        if (*c.message) {
          EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message});
          EXPECT_EQ(host.Beeps(), beeps);
        } else {
          EXPECT_TRUE(host.Messages().empty());
          EXPECT_EQ(host.Beeps(), beeps + 1);
        }
        // Empties the list, so that the next case sees only its own message.
        host.TakeMessages();
        // Puts a valid value back, so that the next case has just one wrong field and the last OK
        // succeeds.
        r.TypeText(c.field, c.field == 104 ? "24.12" : "0");
      }
      return r.Press(platform::kIdOk);
    });
    d.Press(105);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  // The 24.12 put back above: 334 days up to the end of November, and 334 + 24 = 358.
  EXPECT_EQ(Calendar().Holidays()[0].Rule.DayValue, 358);
  EXPECT_EQ(Date(), "15. 6. 1994");
}

TEST_F(CalendarDialogTest, EasterForAFixedDateStartsAtZeroAndTakesANegativeOffset) {
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 3);  // Tag der Arbeit, a fixed date (day 121)
    ChooseKind(102);
    Expect("2005", [](THelpDialog& r) {
      // The old value 121 is a day of the year and would make no sense as a distance from Easter,
      // so the field starts at 0.
      EXPECT_EQ(r.Text(104), "0");
      r.TypeText(104, "-2");
      return r.Press(platform::kIdOk);
    });
    d.Press(105);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  const zep::THolidayRule& rule = Calendar().Holidays()[3].Rule;
  EXPECT_EQ(rule.RuleKind, 'O');
  EXPECT_EQ(rule.DayValue, -2);
  // Good Friday 1994 was 1 April.
  EXPECT_EQ(Calendar().HolidayDayOfYear(rule, 1994), 91);
}

TEST_F(CalendarDialogTest, ALastYearBeforeTheFirstIsStoredAndMarkedAsNever) {
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 2);
    Expect("2001", [](THelpDialog& k) {
      // Ostermontag already counts from Easter, so the kind is confirmed unchanged.
      EXPECT_TRUE(k.IsChecked(102));
      return k.Press(platform::kIdOk);
    });
    Expect("2005", [](THelpDialog& r) {
      EXPECT_EQ(r.Text(104), "1");
      r.TypeText(101, "2000");
      r.TypeText(102, "1990");
      return r.Press(platform::kIdOk);
    });
    d.Press(105);
    // No year is both 2000 or later and 1990 or earlier. Such a rule is accepted, and the list
    // marks it.
    EXPECT_EQ(d.ItemText(101, 2), "Ostermontag (nie)");
    EXPECT_EQ(d.Selection(101), 2);
    // Renaming offers the name without the mark.
    host.QueueInput("Ostermontag");
    d.Press(102);
    EXPECT_EQ(host.Inputs().back().text, "Ostermontag");
    EXPECT_EQ(d.ItemText(101, 2), "Ostermontag (nie)");
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  // The mark belongs to the display only and must not get into the stored name.
  EXPECT_EQ(Calendar().Holidays()[2].Name, "Ostermontag");
  EXPECT_EQ(Calendar().Holidays()[2].Rule.FirstYear, 2000);
  EXPECT_EQ(Calendar().Holidays()[2].Rule.LastYear, 1990);
}

TEST_F(CalendarDialogTest, LeapDayRuleKeepsTheDayValueAndCancelChangesNothing) {
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 0);
    // Cancelling the kind dialog or the rule dialog leaves the holiday.
    Expect("2001", [](THelpDialog& k) { return k.Press(platform::kIdCancel); });
    // With the kind dialog cancelled no rule dialog follows, so none is queued for this press.
    d.Press(105);
    ChooseKind(105);
    Expect("2006", [](THelpDialog& r) {
      // The leap day rule has no field for a date.
      EXPECT_FALSE(r.HasControl(104));
      return r.Press(platform::kIdCancel);
    });
    d.Press(105);
    ChooseKind(105);
    Expect("2006", [](THelpDialog& r) { return r.Press(platform::kIdOk); });
    d.Press(105);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  EXPECT_EQ(Calendar().Holidays()[0].Rule.RuleKind, 'S');
  // Still the 1 of Neujahr: without a date field the dialog leaves the value as it was.
  EXPECT_EQ(Calendar().Holidays()[0].Rule.DayValue, 1);
}

TEST_F(CalendarDialogTest, AHolidayMadeActiveAppearsInTheOpenSheetAtOnce) {
  // Set before the window opens, so that the sheet shows October.
  SetDate(15, 10, 1994);
  auto* grid = static_cast<zep::TCalendarGridWindow*>(zep::OpenCalendarGridWindow());
  Deliver();
  grid->Pane()->EnsureSheet();
  // Column 1 is Monday. 1 October 1994 was a Saturday, so the first row holds only two days and
  // the 31st falls in the sixth row.
  EXPECT_EQ(grid->Pane()->CellMark(1, 6), zep::SheetMark::Plain);  // 31 October 1994
  Expect("2004", [&](THelpDialog& d) {
    d.Select(101, 4);
    ChooseKind(103);
    Expect("2003", [](THelpDialog& r) {
      EXPECT_EQ(r.Text(104), "31.10.");
      // Check box 105 makes the holiday active; its date stays the same.
      r.Click(105);
      return r.Press(platform::kIdOk);
    });
    d.Press(105);
    return d.Press(platform::kIdOk);
  });
  zep::EditHolidays(frame.get());
  EXPECT_TRUE(Calendar().Modified());
  // The change message is posted, so the window learns of it only here.
  Deliver();
  // The sheet is built anew at its next painting.
  EXPECT_EQ(grid->Pane()->SheetMonth(), 0);
  grid->Pane()->EnsureSheet();
  EXPECT_EQ(grid->Pane()->CellMark(1, 6), zep::SheetMark::Holiday);
  // The list beside the sheet is already up to date and names the holiday now that it is active.
  EXPECT_EQ(grid->HolidayList()->Lines(), std::vector<std::string>{"31.10.: Reformationstag"});
}

TEST_F(CalendarDialogTest, DateFieldReadsDayAndMonthInACommonYear) {
  struct Case {
    int year;  // of the current day
    const char* text;
    // No valid day is 0, so 0 can stand for a missing result.
    int dayOfYear;  // 0: invalid
  };
  // Days count as in a common year, whatever the current one is: 1 March is 31 + 28 + 1 = 60 in
  // the leap years 2000 and 2396 too, and 29 February is invalid. Other characters around the
  // numbers do no harm, but both numbers are needed.
  const Case cases[] = {
      {1994, "16.11", 320}, {1994, " 1. 5.", 121},  {1994, "1.1.", 1}, {2000, "31.12", 365},
      {2000, "1.3", 60},    {2000, "29.2", 0},      {1994, "31.4", 0}, {1994, "abc", 0},
      {1994, "16", 0},      {1994, "x16/11y", 320}, {2396, "1.3", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDate(10, 6, c.year);
    const std::optional<int> day = zep::DateFieldToDayOfYear(Calendar(), c.text);
    EXPECT_EQ(day.value_or(0), c.dayOfYear);
    // An invalid text brings exactly one message, a valid one none.
    EXPECT_EQ(host.Messages().size(), c.dayOfYear == 0 ? 1u : 0u);
    host.TakeMessages();
    // The current day must be the same after valid and invalid texts alike.
    EXPECT_EQ(Calendar().CurrentDay(), zep::DateToJulianDay(10, 6, c.year));
  }
  // January to April have 120 days, so day 121 is 1 May.
  EXPECT_EQ(zep::DayOfYearToDateField(Calendar(), 121), " 1. 5.");
}

// ---- Names and weekend --------------------------------------------------------

TEST_F(CalendarDialogTest, RenamedWeekdayShowsInTheSheetHeader) {
  auto* grid = static_cast<zep::TCalendarGridWindow*>(zep::OpenCalendarGridWindow());
  Deliver();
  Expect("2010", [&](THelpDialog& d) {
    EXPECT_EQ(d.ItemCount(101), 7);
    EXPECT_EQ(d.Selection(101), 0);
    host.QueueInput("Mo");
    d.Press(102);
    EXPECT_EQ(d.ItemText(101, 0), "Mo");
    // After a rename no line is selected, and another rename only beeps.
    EXPECT_EQ(d.Selection(101), -1);
    d.Press(102);
    EXPECT_EQ(host.Beeps(), 1);
    // The selection is gone, so the next line has to be chosen before it can be renamed.
    d.Select(101, 6);
    host.QueueInput("S");
    d.Press(102);
    return d.Press(platform::kIdOk);
  });
  zep::EditWeekdayNames(frame.get());
  EXPECT_TRUE(Calendar().Modified());
  EXPECT_EQ(platform::AnsiToUtf8(host.Inputs()[0].caption), "Wochentage ändern");
  EXPECT_EQ(host.Inputs()[0].text, "Montag");
  Deliver();
  const std::vector<std::string> header = grid->Pane()->HeaderTexts();
  EXPECT_EQ(header[0], "Mo");
  // A name of one letter is padded on the left to two places.
  EXPECT_EQ(header[6], " S");
}

// The calendar file keeps its names in the DOS character set: a name with a character it lacks
// (an en dash, the euro sign) is refused with a message naming the character, and the input
// comes again with the name as typed.
TEST_F(CalendarDialogTest, ANameTheCalendarFileCannotHoldIsAskedForAgain) {
  Expect("2010", [&](THelpDialog& d) {
    // The input arrives in the ANSI character set, which does have the en dash; it is the calendar
    // file's set that lacks it.
    host.QueueInput(platform::Utf8ToAnsi("Mo – Fr"));
    // One press of the button uses up both inputs: the first is refused, the second is the answer
    // to the repeated question.
    host.QueueInput("Mo");
    d.Press(102);
    EXPECT_EQ(d.ItemText(101, 0), "Mo");
    return d.Press(platform::kIdOk);
  });
  zep::EditWeekdayNames(frame.get());
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            "Das Zeichen \"–\" kann die Kalenderdatei nicht speichern. Bitte ersetzen Sie es.");
  ASSERT_EQ(host.Inputs().size(), 2u);
  // The second box starts with the refused text, not with the old name Montag.
  EXPECT_EQ(platform::AnsiToUtf8(host.Inputs()[1].text), "Mo – Fr");
  EXPECT_EQ(Calendar().WeekdayName(0), "Mo");
}

TEST_F(CalendarDialogTest, RenamedMonthCancelledLeavesTheCalendarNotModified) {
  Expect("2008", [&](THelpDialog& d) {
    EXPECT_EQ(d.ItemCount(101), 12);
    d.Select(101, 4);
    host.QueueInput("mai");
    d.Press(102);
    return d.Press(platform::kIdCancel);
  });
  zep::EditMonthNames(frame.get());
  EXPECT_FALSE(Calendar().Modified());
  EXPECT_EQ(Calendar().MonthName(5), "Mai");
  EXPECT_EQ(platform::AnsiToUtf8(host.Inputs()[0].caption), "Monate ändern");

  // Confirmed, a name in lower case is still found by date entry.
  Expect("2008", [&](THelpDialog& d) {
    d.Select(101, 4);
    host.QueueInput("mai");
    d.Press(102);
    return d.Press(platform::kIdOk);
  });
  zep::EditMonthNames(frame.get());
  EXPECT_TRUE(Calendar().Modified());
  EXPECT_EQ(Calendar().MonthName(5), "mai");
  // MAI matches the stored mai, so letter case does not count when a date is read; a successful
  // parse also sets the current day.
  EXPECT_TRUE(Calendar().ParseDate("3. MAI 1995"));
  EXPECT_EQ(Date(), " 3. 5. 1995");
}

TEST_F(CalendarDialogTest, WeekendUnchangedIsNoChangeAndClearedMakesOnlyHolidaysFree) {
  auto* grid = static_cast<zep::TCalendarGridWindow*>(zep::OpenCalendarGridWindow());
  auto* listener = new shell_testing::Listener;
  frame->AddChildWindow(listener);
  Deliver();
  // Drops the messages that opening the windows caused, so that only those of the dialog are
  // counted.
  listener->received.clear();
  grid->Pane()->EnsureSheet();
  Expect("2009", [](THelpDialog& d) {
    // Lists 101 and 103 hold the two weekend days, counted from Monday as 0, and check boxes 102
    // and 104 switch them on.
    EXPECT_EQ(d.Selection(101), 5);
    EXPECT_TRUE(d.IsChecked(102));
    EXPECT_EQ(d.Selection(103), 6);
    EXPECT_TRUE(d.IsChecked(104));
    EXPECT_EQ(d.ItemCount(101), 7);
    return d.Press(platform::kIdOk);
  });
  zep::EditWeekend(frame.get());
  EXPECT_FALSE(Calendar().Modified());
  Deliver();
  // OK without a change sends no message, just as it leaves the calendar unmodified.
  EXPECT_TRUE(listener->received.empty());

  Expect("2009", [](THelpDialog& d) {
    d.Click(102);
    d.Click(104);
    return d.Press(platform::kIdOk);
  });
  zep::EditWeekend(frame.get());
  EXPECT_TRUE(Calendar().Modified());
  // The days 5 and 6 are kept; only their switches are off.
  EXPECT_EQ(Calendar().Weekend(), (zep::TWeekend{5, false, 6, false}));
  Deliver();
  // One message for the whole dialog, although two settings changed.
  EXPECT_EQ(listener->received, std::vector<int>{platform::um_CalendarChanged});
  // 18 June 1994 is a Saturday: a working day now; 1 May 1994, a Sunday with
  // an active holiday, stays free.
  EXPECT_FALSE(Calendar().IsFreeDay(169, 18, 6, 1994));
  EXPECT_TRUE(Calendar().IsFreeDay(121, 1, 5, 1994));
  // Column 6 is Saturday, and 13 to 19 June is the third row, since 1 June 1994 was a Wednesday.
  EXPECT_EQ(grid->Pane()->CellMark(6, 3), zep::SheetMark::Plain);

  // Both combo boxes may name the same day.
  Expect("2009", [](THelpDialog& d) {
    // Moves the second day to Saturday and switches it on again, while the first stays on
    // Saturday, switched off.
    d.Select(103, 5);
    d.Click(104);
    return d.Press(platform::kIdOk);
  });
  zep::EditWeekend(frame.get());
  EXPECT_EQ(Calendar().Weekend(), (zep::TWeekend{5, false, 5, true}));
}

}  // namespace

namespace {

TEST_F(CalendarDialogTest, MenuCommandsEditAndTheStatusLineShowsUnsavedChangesUntilSaved) {
  // The save below writes to this name, so it has to lie in the scratch directory and not at the
  // fixture's path.
  Calendar().SetFileName(dir.File("Z_KAL.KDF"));
  QStatusBar* bar = nullptr;
  // Looked up anew at each call, since the label may not exist before the first change; null when
  // there is no status bar.
  auto mark = [&]() -> QLabel* {
    bar = frame->findChild<QStatusBar*>();
    return bar ? bar->findChild<QLabel*>("calendarModified") : nullptr;
  };
  Expect("2004", [&](THelpDialog& d) {
    host.QueueInput("Neujahrstag");
    d.Press(102);
    return d.Press(platform::kIdOk);
  });
  frame->DispatchCommand(platform::Id(platform::Command::EditHolidays));
  ASSERT_NE(mark(), nullptr);
  // isHidden reads the widget's own state, whereas isVisible would also depend on the parent
  // windows being shown.
  EXPECT_FALSE(mark()->isHidden());
  EXPECT_EQ(mark()->text(), "Kalender geändert – speichern mit Umschalt+F2");
  EXPECT_FALSE(bar->isHidden());

  frame->DispatchCommand(platform::Id(platform::Command::SaveCalendar));
  EXPECT_FALSE(Calendar().Modified());
  EXPECT_TRUE(mark()->isHidden());
  EXPECT_TRUE(bar->isHidden());
  // The file holds the new name.
  std::unique_ptr<zep::TCalendar> saved = zep::LoadCalendar(dir.File("Z_KAL.KDF"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Holidays()[0].Name, "Neujahrstag");

  // The other three dialogs of the menu.
  for (int command : {126, 127, 128}) {
    // The commands lead to the weekday names, the month names and the weekend, in this order.
    Expect(command == 126   ? "2010"
           : command == 127 ? "2008"
                            : "2009",
           [](THelpDialog& d) { return d.Press(platform::kIdCancel); });
    frame->DispatchCommand(command);
  }
  EXPECT_FALSE(Calendar().Modified());
}

TEST_F(CalendarDialogTest, DecliningTheSaveAtTheExitClearsTheStatusLine) {
  Calendar().SetFileName(dir.File("Z_KAL.KDF"));
  Expect("2004", [&](THelpDialog& d) {
    host.QueueInput("Neujahrstag");
    d.Press(102);
    return d.Press(platform::kIdOk);
  });
  frame->DispatchCommand(platform::Id(platform::Command::EditHolidays));
  auto* bar = frame->findChild<QStatusBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isHidden());
  // "No" to saving the calendar, then the exit is cancelled: the program
  // stays open with a calendar that no longer counts as changed.
  host.QueueAnswer(platform::Answer::No);
  // Dialog 121 comes after the question about saving; cancelling it keeps the program open.
  Expect("121", [](THelpDialog& d) { return d.Press(platform::kIdCancel); });
  EXPECT_FALSE(frame->CanCloseProgram());
  // The answer No clears the flag although nothing was saved, and the status line follows it.
  EXPECT_FALSE(Calendar().Modified());
  EXPECT_TRUE(bar->isHidden());
}

// No two controls of a calendar dialog share a mnemonic: buttons, check boxes, radio buttons,
// frames and labels that lead to a control, hidden ones included.
TEST_F(CalendarDialogTest, NoTwoControlsOfADialogShareAMnemonic) {
  // The dialogs are built on these variables, which are declared before the list of cases and so
  // outlive the dialogs in it.
  std::vector<zep::THoliday> holidays = Calendar().Holidays();
  zep::THoliday holiday = holidays.front();
  std::vector<std::string> names = Calendar().WeekdayNames();
  zep::TWeekend weekend = Calendar().Weekend();
  int choice = 0;
  struct Case {
    const char* name;
    std::unique_ptr<THelpDialog> dialog;
  };
  std::vector<Case> cases;
  cases.push_back(
      {"holidays", std::make_unique<zep::THolidaysDialog>(nullptr, Calendar(), holidays)});
  cases.push_back({"rule kind", std::make_unique<zep::TRuleKindDialog>(nullptr, choice)});
  for (char kind :
       {zep::rule_kind::kFixedDate, zep::rule_kind::kFromEaster, zep::rule_kind::kWeekdayFrom,
        zep::rule_kind::kFromAdvent, zep::rule_kind::kLeapDay}) {
    // One dialog for each kind, because the controls differ: the leap day, for example, has no
    // date field.
    cases.push_back(
        {"rule", std::make_unique<zep::THolidayRuleDialog>(nullptr, Calendar(), holiday, kind)});
  }
  cases.push_back({"names", std::make_unique<zep::TNamesDialog>(
                                nullptr, zep::TNamesDialog::Names::Weekdays, names)});
  cases.push_back({"weekend", std::make_unique<zep::TWeekendDialog>(
                                  nullptr, Calendar().WeekdayNames(), weekend)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<QChar, QStringList> keys;
    // findChildren goes through all levels and also returns hidden widgets.
    for (const QWidget* w : c.dialog->findChildren<QWidget*>()) {
      QString text;
      if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
      if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
      // A label passes its mnemonic on to its buddy; without one the key leads nowhere, so such a
      // label is left out.
      if (auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
        text = label->text();
      // Ends one before the last character, because text[i + 1] is read.
      for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A double ampersand shows as a plain one and sets no key. Keys are compared in lower
        // case, as Alt+N and Alt+n are the same.
        if (text[i + 1] != '&') keys[text[i + 1].toLower()].push_back(text);
        break;
      }
    }
    // Without this a dialog in which no mnemonic was found would pass unchecked.
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, texts] : keys) {
      EXPECT_EQ(texts.size(), 1) << "Alt+" << QString(key).toStdString() << ": "
                                 << texts.join(" / ").toStdString();
    }
  }
}

}  // namespace
