// Working days of a month, of a year and between two days, with their caches.
#include <gtest/gtest.h>

#include <random>

#include "calendar_test_support.h"
#include "core/calendar/calendar.h"

namespace zep {
namespace {

using testing_calendar::GermanHolidays;
using testing_calendar::Holiday;
using testing_calendar::IsFree;
using testing_calendar::MakeCalendar;

// The working days after a up to and including b, day by day.
int CountByWalking(const TCalendar& c, JulianDay a, JulianDay b) {
  if (a > b) std::swap(a, b);
  int n = 0;
  for (JulianDay jd = a + 1; jd <= b; ++jd) {
    int16_t d, m, y;
    JulianDayToDate(jd, d, m, y);
    if (!IsFree(c, d, m, y)) ++n;
  }
  return n;
}

TEST(WorkingDays, OfMonthAndOfYear) {
  const auto calendar = MakeCalendar(GermanHolidays());
  // January 1995: Sunday the 1st is a holiday, Monday the 2nd the first working day.
  EXPECT_EQ(calendar->WorkdayOfMonth(1, 1, 1995), 0);
  EXPECT_EQ(calendar->WorkdayOfMonth(2, 1, 1995), 1);
  EXPECT_EQ(calendar->WorkdayOfMonth(6, 1, 1995), 5);
  EXPECT_EQ(calendar->WorkdayOfMonth(7, 1, 1995), 0);  // Saturday
  EXPECT_EQ(calendar->WorkdayOfYear(7, 1, 1995), calendar->WorkdayOfYear(6, 1, 1995));
  EXPECT_EQ(calendar->WorkdayOfYear(1, 1, 1995), 0);
  EXPECT_EQ(calendar->WorkdayOfYear(31, 1, 1995), 22);
  // February continues the count of January.
  EXPECT_EQ(calendar->WorkdayOfYear(1, 2, 1995), 23);
  EXPECT_EQ(calendar->WorkdayOfMonth(1, 2, 1995), 1);
  // 2024: 366 days, 104 weekend days, 9 holidays on weekdays.
  EXPECT_EQ(calendar->WorkdaysInYear(2024), 253);
  EXPECT_EQ(calendar->WorkdayOfYear(31, 12, 2024), 253);
  // A month without working days.
  calendar->SetWeekend({kSaturday, false, kSunday, false});
  std::vector<THoliday> all;
  for (int n = 32; n <= 59; ++n) all.push_back(Holiday("frei", 'D', n));
  calendar->SetHolidays(all);
  EXPECT_EQ(calendar->WorkdayOfMonth(28, 2, 1995), 0);
  EXPECT_EQ(calendar->WorkdayOfYear(28, 2, 1995), 31);
  EXPECT_EQ(calendar->WorkdaysInYear(1995), 365 - 28);
}

TEST(WorkingDays, BetweenTwoDaysAgreesWithWalkingDayByDay) {
  const auto plain = MakeCalendar(GermanHolidays());
  const auto substitute = MakeCalendar<TSubstituteCalendar>(GermanHolidays());
  std::mt19937 random(1994);
  std::uniform_int_distribution<JulianDay> anyDay(kFirstJulianDay, kLastJulianDay);
  std::uniform_int_distribution<int> span(0, 800);
  for (const TCalendar* c : {static_cast<const TCalendar*>(plain.get()),
                             static_cast<const TCalendar*>(substitute.get())}) {
    for (int i = 0; i < 300; ++i) {
      const JulianDay a = anyDay(random);
      const JulianDay b = std::min(kLastJulianDay, a + span(random));
      ASSERT_EQ(c->WorkdaysBetween(a, b), CountByWalking(*c, a, b))
          << a << " " << b << " " << c->Kind();
      ASSERT_EQ(c->WorkdaysBetween(b, a), c->WorkdaysBetween(a, b));
    }
  }
  // The whole range, against the sum of the years.
  int total = 0;
  for (int y = kFirstYear; y <= kLastYear; ++y)
    total += CountByWalking(*plain, DateToJulianDay(31, 12, y - 1), DateToJulianDay(31, 12, y));
  // 1 January 1582 itself is not counted (the count starts after the first day).
  const int firstDay = IsFree(*plain, 1, 1, 1582) ? 0 : 1;
  EXPECT_EQ(plain->WorkdaysBetween(kFirstJulianDay, kLastJulianDay), total - firstDay);
}

TEST(WorkingDays, CachesFollowHolidaysAndWeekend) {
  const auto calendar = MakeCalendar(GermanHolidays());
  const JulianDay from = DateToJulianDay(1, 1, 1990);
  const JulianDay to = DateToJulianDay(31, 12, 2030);
  const int before = calendar->WorkdaysBetween(from, to);
  EXPECT_EQ(before, CountByWalking(*calendar, from, to));

  // One holiday more on a fixed weekday date changes the count at once.
  std::vector<THoliday> more = GermanHolidays();
  more.push_back(Holiday("Reformationstag", 'D', 304));
  calendar->SetHolidays(more);
  const int withHoliday = calendar->WorkdaysBetween(from, to);
  EXPECT_LT(withHoliday, before);
  EXPECT_EQ(withHoliday, CountByWalking(*calendar, from, to));

  // A six-day week.
  calendar->SetWeekend({kSunday, true, kSunday, true});
  const int sixDays = calendar->WorkdaysBetween(from, to);
  EXPECT_GT(sixDays, withHoliday);
  EXPECT_EQ(sixDays, CountByWalking(*calendar, from, to));
  EXPECT_EQ(
      calendar->WorkdayOfYear(31, 12, 2000),
      CountByWalking(*calendar, DateToJulianDay(31, 12, 1999), DateToJulianDay(31, 12, 2000)));
}

TEST(WorkingDays, CalculationFigures) {
  const auto calendar = MakeCalendar(GermanHolidays());
  struct Case {
    const char* what;
    JulianDay start, current;
    TDaySpan expected;
  };
  const JulianDay friday = DateToJulianDay(6, 1, 1995);
  const Case cases[] = {
      {"the same day", friday, friday, {0, 0, 0}},
      {"Friday to Monday", friday, friday + 3, {3, 1, 0}},
      {"Monday back to Friday", friday + 3, friday, {3, 1, 0}},
      {"over New Year's Day",
       DateToJulianDay(31, 12, 1999),
       DateToJulianDay(1, 1, 2000),
       {1, 0, 0}},
      {"into a working 2 January",
       DateToJulianDay(31, 12, 1999),
       DateToJulianDay(3, 1, 2000),
       {3, 1, 0}},
      {"two weeks", friday, friday + 14, {14, 10, 2}},
      {"a start day outside the range", 0, friday, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TDaySpan span = calendar->CountDays(c.start, c.current);
    EXPECT_EQ(span.Days, c.expected.Days);
    EXPECT_EQ(span.Workdays, c.expected.Workdays);
    EXPECT_EQ(span.Weeks, c.expected.Weeks);
  }
}

// Every day of the range, one calendar after the other: the working days counted up to a day
// and up to the day before differ by one exactly on the days IsFreeDay calls working days.
TEST(WorkingDays, EveryDayOfTheRangeAgreesWithIsFreeDay) {
  // Five holidays on 2 January, only the fifth active: a day records four, so the day stays a
  // working day. A holiday on a weekend gives the next working day off in the substitute
  // calendar, also from New Year's Eve across the turn of the year; with Friday as weekend day,
  // 1 January 1582 (a Friday) gives nothing off, since no working day comes before it.
  std::vector<THoliday> crowded = GermanHolidays();
  for (int i = 0; i < 4; ++i) crowded.push_back(Holiday("inaktiv", 'D', 2, false));
  crowded.push_back(Holiday("fünfter", 'D', 2));
  crowded.push_back(Holiday("Silvester", 'D', 365));
  struct Case {
    const char* what;
    std::unique_ptr<TCalendar> calendar;
    TWeekend weekend;
  };
  Case cases[] = {
      {"plain", MakeCalendar(crowded), {kSaturday, true, kSunday, true}},
      {"substitute", MakeCalendar<TSubstituteCalendar>(crowded), {kSaturday, true, kSunday, true}},
      {"substitute, six-day week",
       MakeCalendar<TSubstituteCalendar>(crowded),
       {kSaturday, false, kSunday, true}},
      {"substitute, Friday as weekend",
       MakeCalendar<TSubstituteCalendar>(crowded),
       {4, true, kSunday, true}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.calendar->SetWeekend(c.weekend);
    EXPECT_EQ(c.calendar->WorkdayOfYear(1, 1, kFirstYear),
              IsFree(*c.calendar, 1, 1, kFirstYear) ? 0 : 1);
    for (JulianDay jd = kFirstJulianDay + 1; jd <= kLastJulianDay; ++jd) {
      int16_t d, m, y;
      JulianDayToDate(jd, d, m, y);
      ASSERT_EQ(c.calendar->WorkdaysBetween(jd - 1, jd), IsFree(*c.calendar, d, m, y) ? 0 : 1)
          << d << "." << m << "." << y;
    }
  }
}

TEST(WorkingDays, YearsOutsideTheRangeAreStillCounted) {
  const auto calendar = MakeCalendar(GermanHolidays());
  // 1581 and 2400 lie outside the range; their counts come from the rules day by day.
  for (int year : {1581, 2400}) {
    SCOPED_TRACE(year);
    int walked = 0;
    for (int n = 1; n <= DaysInYear(year); ++n) {
      int16_t d, m;
      DayOfYearToDate(n, d, m, year);
      if (!IsFree(*calendar, d, m, year)) ++walked;
    }
    EXPECT_EQ(calendar->WorkdaysInYear(year), walked);
    EXPECT_EQ(calendar->WorkdayOfYear(31, 12, year), walked);
  }
}

}  // namespace
}  // namespace zep
