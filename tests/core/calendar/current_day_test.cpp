// Date entry, month names, the holiday list of a month and moving the current day.
#include <gtest/gtest.h>

#include "calendar_test_support.h"
#include "core/calendar/calendar.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_calendar::GermanHolidays;
using testing_calendar::Holiday;
using testing_calendar::MakeCalendar;

// Checks how a calendar reads typed dates, finds months by part of their name, lists a month's
// holidays and moves its current day. Most tests first set a known day, because the results depend
// on it: a date without a year takes the current one, and refused input or a refused shift must
// leave the day where it was. Expected days are mostly compared as Julian day numbers, and texts
// with umlauts pass through Ansi, since the calendar works in ANSI.
std::string Ansi(const char* utf8) {
  return platform::Utf8ToAnsi(utf8);
}

TEST(ParseDate, AcceptedForms) {
  testing_support::TestHost host;
  const auto calendar = MakeCalendar();
  struct Case {
    const char* text;
    int d, m, y;
  };
  // Two-digit years from 80 on belong to the 1900s and lower ones to the 2000s, hence 5.5.80 is
  // 1980 and 5.5.79 is 2079. Where the year is missing, 1994 comes from the day set in the loop. A
  // month may be part of a name in any case: "ju" gives June, the first that fits.
  const Case cases[] = {
      {"24.12.1993", 24, 12, 1993}, {"24.12.93", 24, 12, 1993}, {"24.12.", 24, 12, 1994},
      {"24 12 1993", 24, 12, 1993}, {"24/12", 24, 12, 1994},    {"3. Mai 1995", 3, 5, 1995},
      {"3. mai", 3, 5, 1994},       {"29.2.2000", 29, 2, 2000}, {"5.5.80", 5, 5, 1980},
      {"5.5.79", 5, 5, 2079},       {"1.1.1582", 1, 1, 1582},   {"31.12.2399", 31, 12, 2399},
      {"7. MÄR", 7, 3, 1994},       {"7. ju 01", 7, 6, 2001},   {"24.12.1993.", 24, 12, 1993},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set again for each case, since an accepted date moves the current day and would change the
    // year used by the next.
    calendar->SetDate(15, 6, 1994);
    EXPECT_TRUE(calendar->ParseDate(Ansi(c.text)));
    EXPECT_EQ(calendar->CurrentDay(), DateToJulianDay(c.d, c.m, c.y));
  }
  EXPECT_TRUE(host.Messages().empty());
}

TEST(ParseDate, RefusedFormsTellTheUserAndKeepTheDay) {
  testing_support::TestHost host;
  const auto calendar = MakeCalendar();
  // Some neighbours of accepted forms: "24.12." is a date but "24." is not, and a year of 01 is
  // 2001 while 0 is refused. The number with eleven digits exceeds 32 bits and must be refused,
  // not wrapped into a valid day.
  const char* const refused[] = {
      "31.2.",      // no such day
      "29.2.1900",  // no leap year
      "1.13.1995",  // no such month
      "24-12",      // '-' joins the day token
      "24",         // nothing after the day
      "24.",        // nothing after the separator
      "",           //
      "3. Foo",     // no month of that name
      "3. ",        // an empty month word
      "1.1.1581",   // before the range
      "1.1.2400",   // after the range
      "1.1.0",      //
      "1.1.-5",     //
      "24.12.1993x5",
      "--.12.1993",
      "99999999999.1.1995",
      "x",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    calendar->SetDate(15, 6, 1994);
    EXPECT_FALSE(calendar->ParseDate(Ansi(text)));
    EXPECT_EQ(calendar->CurrentDay(), DateToJulianDay(15, 6, 1994));
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Ansi("Datum ungültig!"));
    EXPECT_EQ(messages[0].caption, "Achtung!");
    EXPECT_EQ(messages[0].icon, platform::Icon::Exclamation);
  }
}

TEST(MonthByName, FindsTheFirstMonthContainingTheWord) {
  const auto calendar = MakeCalendar();
  struct Case {
    const char* text;
    int month;
    const char* rest;
  };
  // The search word ends at a blank, so "mär 1995" looks for "mär", but a dot belongs to it, so
  // "Dez." finds nothing. "ember" is in four names and gives September, the first. Leading blanks
  // are removed from the caller's text even when no month is found.
  const Case cases[] = {
      {"  mär 1995", 3, "mär 1995"}, {"JU", 6, "JU"}, {"jul", 7, "jul"}, {"ember", 9, "ember"},
      {"Dez.", 0, "Dez."},           {"", 0, ""},     {"   ", 0, ""},    {"x Mai", 0, "x Mai"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = Ansi(c.text);
    EXPECT_EQ(calendar->MonthByName(text), c.month);
    EXPECT_EQ(text, Ansi(c.rest));
  }
}

TEST(HolidayList, LinesOfTheCurrentMonth) {
  // Rule days count as in a year of 365 days: 121 stays 1 May in the leap year 2008. Easter was 23
  // March, and 39 days later is 1 May too. The first Sunday from 8 May is 11 May.
  const auto calendar =
      MakeCalendar({Holiday("Maifeiertag", 'D', 121), Holiday("Christi Himmelfahrt", 'O', 39),
                    Holiday("Muttertag", 'W', 128, false, 0, 0, kSunday)});
  calendar->SetDate(20, 5, 2008);
  // The entry put in beforehand shows that the lines are appended and the list is not cleared.
  std::vector<std::string> lines{"vorher"};
  EXPECT_TRUE(calendar->HolidayListOfMonth(lines));
  // In 2008 Ascension Day fell on 1 May; the inactive Mother's Day is listed too.
  EXPECT_EQ(lines, (std::vector<std::string>{"vorher", " 1. 5.: Maifeiertag",
                                             " 1. 5.: Christi Himmelfahrt", "11. 5.: Muttertag"}));
}

TEST(CurrentDay, Shifts) {
  const auto calendar = MakeCalendar();
  auto at = [&](int d, int m, int y) { return DateToJulianDay(d, m, y); };

  // 31 January goes to 28 February, the last day there is. Going back gives 28 January, as the
  // original day is not remembered.
  calendar->SetDate(31, 1, 1995);
  calendar->ShiftCurrentMonth(true);
  EXPECT_EQ(calendar->CurrentDay(), at(28, 2, 1995));
  calendar->ShiftCurrentMonth(false);
  EXPECT_EQ(calendar->CurrentDay(), at(28, 1, 1995));

  calendar->SetDate(15, 12, 2399);
  calendar->ShiftCurrentMonth(true);
  EXPECT_EQ(calendar->CurrentDay(), at(15, 12, 2399));
  // 17 days would reach 1 January 2400, outside the range, so the shift is dropped as a whole and
  // not cut to the last day; 16 days land exactly on 31 December 2399.
  calendar->ShiftCurrentDays(17);
  EXPECT_EQ(calendar->CurrentDay(), at(15, 12, 2399));
  calendar->ShiftCurrentDays(16);
  EXPECT_EQ(calendar->CurrentDay(), kLastJulianDay);
  calendar->ShiftCurrentYear(1);
  EXPECT_EQ(calendar->CurrentDay(), kLastJulianDay);

  calendar->SetDate(1, 1, 1582);
  calendar->ShiftCurrentMonth(false);
  calendar->ShiftCurrentDays(-1);
  EXPECT_EQ(calendar->CurrentDay(), kFirstJulianDay);

  // A year shift from 29 February runs over into 1 March, unlike the month shift, which stays
  // within the month. 2001 less 419 is 1582, and seven days before 1 March is 22 February.
  calendar->SetDate(29, 2, 2000);
  calendar->ShiftCurrentYear(1);
  EXPECT_EQ(calendar->CurrentDay(), at(1, 3, 2001));
  calendar->ShiftCurrentYear(-419);
  EXPECT_EQ(calendar->CurrentDay(), at(1, 3, 1582));
  calendar->ShiftCurrentDays(-7);
  EXPECT_EQ(calendar->DateText(), "22. 2. 1582");

  int16_t d, m, y;
  calendar->GetDate(d, m, y);
  // Packs day, month and year into one number, so a single comparison checks all three: 22, 2 and
  // 1582 give 22021582.
  EXPECT_EQ(d * 1000000 + m * 10000 + y, 22021582);
}

TEST(CurrentDay, NamesAndTodayOfANewCalendar) {
  const auto calendar = MakeCalendar(GermanHolidays());
  EXPECT_TRUE(calendar->IsJulianDayValid(calendar->CurrentDay()));
  EXPECT_EQ(calendar->MonthName(3), Ansi("März"));
  EXPECT_EQ(calendar->WeekdayName(kSunday), "Sonntag");
  // Months run from 1 to 12 and weekdays from 0 to 6; an index outside gives an empty name.
  EXPECT_EQ(calendar->MonthName(0), "");
  EXPECT_EQ(calendar->MonthName(13), "");
  EXPECT_EQ(calendar->WeekdayName(7), "");
  EXPECT_EQ(calendar->MonthCount(), 12);
  EXPECT_EQ(calendar->WeekRows(), 6);
  EXPECT_TRUE(calendar->IsValid());
}

}  // namespace
}  // namespace zep
