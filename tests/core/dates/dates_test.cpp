// Day numbers and date arithmetic, checked against the standard library's civil calendar.
#include "core/dates/dates.h"

#include <gtest/gtest.h>

#include <chrono>

namespace zep {
namespace {

namespace chr = std::chrono;

// The Julian day number of 1 January 1970, the epoch of sys_days.
constexpr JulianDay kUnixEpoch = 2440588;

// Compares the date functions with results obtained in other ways: the calendar of <chrono>, the
// Thursday rule for ISO weeks, an arithmetic Easter and a classic day-number formula. One test
// walks through each day from kFirstYear to kLastYear, converting it to a day number, a day of the
// year, a weekday and a week, and converting the numbers back. The remaining tests cover fixed
// values, odd arguments and the ends of the range. Dates are passed as day, month, year, the
// reverse of the order <chrono> takes here.
chr::year_month_day Civil(int d, int m, int y) {
  return chr::year_month_day{chr::year{y}, chr::month{static_cast<unsigned>(m)},
                             chr::day{static_cast<unsigned>(d)}};
}

// The ISO week of a date by the usual construction: the week's Thursday
// decides the year, and the week number counts Thursdays from 1 January.
int IsoWeek(chr::sys_days day) {
  // c_encoding counts from Sunday = 0; the shift makes Monday 0 and Sunday 6.
  const int mondayBased = static_cast<int>((chr::weekday{day}.c_encoding() + 6) % 7);
  // Saturday, 1 January 2005 has mondayBased 5, so its Thursday is 30 December 2004. That is 364
  // days after 1 January 2004, and 364 / 7 + 1 = 53.
  const chr::sys_days thursday = day - chr::days{mondayBased} + chr::days{3};
  const chr::year_month_day t{thursday};
  const chr::sys_days jan1{t.year() / chr::January / 1};
  return static_cast<int>((thursday - jan1).count() / 7 + 1);
}

// Gregorian Easter Sunday by the anonymous algorithm (Meeus/Jones/Butcher).
std::pair<int, int> EasterByArithmetic(int year) {
  const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  // For 2000, h = 29, l = 3 and m = 0, so the sum is 146. 146 / 31 = 4 gives April, and 146 % 31 +
  // 1 = 23 gives the day.
  const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return {day, month};
}

TEST(Dates, EveryDayOfTheRangeAgreesWithTheCivilCalendar) {
  // Counted up by one per day, independently of <chrono>, so a skipped or repeated day number
  // shows at once.
  JulianDay expected = kFirstJulianDay;
  for (int y = kFirstYear; y <= kLastYear; ++y) {
    const chr::sys_days jan1{Civil(1, 1, y)};
    ASSERT_EQ(DaysInYear(y), chr::year{y}.is_leap() ? 366 : 365) << y;
    ASSERT_EQ(IsLeapYear(y), chr::year{y}.is_leap()) << y;
    for (int m = 1; m <= 12; ++m) {
      const unsigned last = static_cast<unsigned>(
          (chr::year{y} / chr::month{static_cast<unsigned>(m)} / chr::last).day());
      ASSERT_EQ(DaysInMonth(m, y), static_cast<int>(last)) << m << "/" << y;
      for (int d = 1; d <= static_cast<int>(last); ++d) {
        const chr::sys_days civil{Civil(d, m, y)};
        const JulianDay jd = DateToJulianDay(d, m, y);
        ASSERT_EQ(jd, civil.time_since_epoch().count() + kUnixEpoch) << d << "." << m << "." << y;
        ASSERT_EQ(jd, expected);
        ++expected;

        // Separate variables, so that a wrong result cannot overwrite the loop counters it is
        // compared with.
        int16_t dd, mm, yy;
        JulianDayToDate(jd, dd, mm, yy);
        ASSERT_EQ(dd, d);
        ASSERT_EQ(mm, m);
        ASSERT_EQ(yy, y);

        const int weekday = static_cast<int>((chr::weekday{civil}.c_encoding() + 6) % 7);
        ASSERT_EQ(Weekday(d, m, y), weekday) << d << "." << m << "." << y;

        const int n = DayOfYear(d, m, y);
        ASSERT_EQ(n, (civil - jan1).count() + 1) << d << "." << m << "." << y;
        DayOfYearToDate(n, dd, mm, y);
        ASSERT_EQ(dd, d);
        ASSERT_EQ(mm, m);
        ASSERT_EQ(DayOfYearToJulianDay(n, y), jd);

        ASSERT_EQ(WeekOfYear(d, m, y), IsoWeek(civil)) << d << "." << m << "." << y;
      }
    }
  }
  // After the loop expected is one past the last day, which ties kLastJulianDay to kLastYear.
  EXPECT_EQ(expected - 1, kLastJulianDay);
}

TEST(Dates, EveryEasterAndAdventOfTheRange) {
  for (int y = kFirstYear; y <= kLastYear; ++y) {
    const auto [d, m] = EasterByArithmetic(y);
    // EasterSunday returns a day of the year, not a day number, and so does FirstAdvent below.
    ASSERT_EQ(EasterSunday(y), DayOfYear(d, m, y)) << y;
    int16_t ad, am;
    DayOfYearToDate(FirstAdvent(y), ad, am, y);
    ASSERT_EQ(Weekday(ad, am, y), kSunday) << y;
    // Four Sundays before Christmas Day, which is not itself one of them.
    const int toChristmas = DateToJulianDay(25, 12, y) - DateToJulianDay(ad, am, y);
    // The fourth Sunday of Advent is 1 to 7 days before Christmas Day and the first is 21 days
    // earlier, hence 22 to 28. In 1994 Christmas Day was a Sunday, which gives 28; in 2000 it was
    // a Monday, which gives 22.
    ASSERT_GE(toChristmas, 22) << y;
    ASSERT_LE(toChristmas, 28) << y;
  }
}

// The classic day-number formula, counting months from March and years in
// centuries and years of the century.
JulianDay ClassicDayNumber(int day, int month, int year) {
  // March becomes month 0 and January month 10 of the year before, so a leap day falls at the end
  // of the counted year.
  if (month > 2) {
    month -= 3;
  } else {
    month += 9;
    --year;
  }
  const int cy = year / 100, y = year % 100;
  // 1 January 2000 counts as month 10 of 1999: 693960 + 36159 + 306 + 1 + 1721119 = 2451545.
  return (146097 * cy) / 4 + (1461 * y) / 4 + (153 * month + 2) / 5 + day + 1721119;
}

TEST(Dates, DaysAndMonthsOutsideTheirRangeRunOn) {
  for (int y : {1582, 1900, 2000, 2399}) {
    // The reference here is the formula, not the calendar. Month 15 becomes 12 and adds (153 * 12
    // + 2) / 5 = 367 days from 1 March, although a year has 365 or 366. Results before 1582 or
    // after 2399 are not clamped.
    for (int m = -3; m <= 24; ++m) {
      for (int d : {-40, -1, 0, 1, 29, 30, 31, 32, 60, 400}) {
        ASSERT_EQ(DateToJulianDay(d, m, y), ClassicDayNumber(d, m, y)) << d << "." << m << "." << y;
      }
    }
  }
}

TEST(Dates, CheckValues) {
  struct DayCase {
    int d, m, y;
    JulianDay jd;
  };
  // From 1 January to 15 October 1582 the numbers grow by 287, the full Gregorian count: the ten
  // days dropped in the historical reform are not left out.
  for (const DayCase& c : {DayCase{1, 1, 1582, 2298874}, DayCase{15, 10, 1582, 2299161},
                           DayCase{24, 12, 1993, 2449346}, DayCase{1, 1, 2000, 2451545},
                           DayCase{31, 12, 2399, 2597641}}) {
    SCOPED_TRACE(testing::Message() << c.d << "." << c.m << "." << c.y);
    EXPECT_EQ(DateToJulianDay(c.d, c.m, c.y), c.jd);
  }
  // A day beyond the end of its month runs on into the next month.
  EXPECT_EQ(DateToJulianDay(29, 2, 2001), DateToJulianDay(1, 3, 2001));
  EXPECT_EQ(DateToJulianDay(31, 2, 1995), DateToJulianDay(3, 3, 1995));

  struct EasterCase {
    int year, day, month;
  };
  // 22 March (1818, 2285) and 25 April (2038) are the earliest and latest possible dates. 1954 and
  // 1981 are the years in which the simple Gauss rule comes out a week late.
  for (const EasterCase& c :
       {EasterCase{1700, 11, 4}, EasterCase{1818, 22, 3}, EasterCase{1900, 15, 4},
        EasterCase{1954, 18, 4}, EasterCase{1981, 19, 4}, EasterCase{2000, 23, 4},
        EasterCase{2008, 23, 3}, EasterCase{2011, 24, 4}, EasterCase{2038, 25, 4},
        EasterCase{2285, 22, 3}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(EasterSunday(c.year), DayOfYear(c.day, c.month, c.year));
  }

  struct WeekCase {
    int d, m, y, week;
  };
  // The week may belong to a neighbouring year: Monday, 31 December 2001 is in week 1 of 2002, and
  // Sunday, 3 January 2010 is in week 53 of 2009.
  for (const WeekCase& c :
       {WeekCase{1, 1, 2005, 53}, WeekCase{31, 12, 2001, 1}, WeekCase{29, 12, 2008, 1},
        WeekCase{3, 1, 2010, 53}, WeekCase{31, 12, 2004, 53}}) {
    SCOPED_TRACE(testing::Message() << c.d << "." << c.m << "." << c.y);
    EXPECT_EQ(WeekOfYear(c.d, c.m, c.y), c.week);
  }

  EXPECT_EQ(FirstAdvent(1994), DayOfYear(27, 11, 1994));
  EXPECT_EQ(FirstAdvent(2000), DayOfYear(3, 12, 2000));
  EXPECT_EQ(JulianYear(2449346), 6706);
  // The indiction runs in a cycle of 15 years: 6706 mod 15 = 1.
  EXPECT_EQ(Indiction(6706), 1);
  // 1 January 2000 is still 19 December 1999 in the Julian calendar, so the year is 1999 + 4713 =
  // 6712, not 6713.
  EXPECT_EQ(JulianYear(2451545), 6712);
  EXPECT_EQ(Indiction(6712), 7);
  EXPECT_EQ(GoldenNumber(1994), 19);  // (1994 + 1) mod 19 = 0
  EXPECT_EQ(GoldenNumber(2000), 6);
}

TEST(Dates, LeapYearsAndMonthLengths) {
  for (int y : {1600, 2000, 2004, 2396}) EXPECT_TRUE(IsLeapYear(y)) << y;
  for (int y : {1700, 1800, 1900, 2001, 2100, 2200, 2300}) EXPECT_FALSE(IsLeapYear(y)) << y;
  // A month number outside 1..12 counts 31 days.
  EXPECT_EQ(DaysInMonth(0, 2000), 31);
  EXPECT_EQ(DaysInMonth(13, 2000), 31);
  EXPECT_EQ(DayOfYear(31, 12, 2000), 366);
  int16_t d, m;
  DayOfYearToDate(60, d, m, 2000);
  // Day and month are packed into one number: 2902 is 29 February, and 103 below is 1 March.
  EXPECT_EQ(d * 100 + m, 2902);
  DayOfYearToDate(60, d, m, 1999);
  EXPECT_EQ(d * 100 + m, 103);
  // Day 0 gives 0, not the last day of the previous year.
  EXPECT_EQ(DayOfYearToJulianDay(0, 2000), 0);
}

TEST(Dates, ValidityChecksInOrder) {
  EXPECT_TRUE(IsDateValid(29, 2, 2000));
  EXPECT_FALSE(IsDateValid(29, 2, 1900));
  EXPECT_FALSE(IsDateValid(1, 13, 1995));
  EXPECT_FALSE(IsDateValid(0, 1, 1995));
  EXPECT_FALSE(IsDateValid(1, 1, 1581));
  EXPECT_FALSE(IsDateValid(1, 1, 2400));
  EXPECT_TRUE(IsJulianDayValid(kFirstJulianDay));
  EXPECT_FALSE(IsJulianDayValid(kFirstJulianDay - 1));
  EXPECT_TRUE(IsJulianDayValid(kLastJulianDay));
  EXPECT_FALSE(IsJulianDayValid(kLastJulianDay + 1));
}

TEST(Dates, SteppingStopsAtTheEndsOfTheRange) {
  // The step functions change their arguments in place. At the end of the range they return false
  // and leave the date as it was.
  int16_t d = 31, m = 12, y = 2399;
  EXPECT_FALSE(NextDay(d, m, y));
  EXPECT_EQ(DateToJulianDay(d, m, y), kLastJulianDay);
  EXPECT_FALSE(NextMonth(m, y));
  EXPECT_EQ(m, 12);
  EXPECT_FALSE(ShiftYear(1, y));
  EXPECT_EQ(y, 2399);

  d = 1, m = 1, y = 1582;
  EXPECT_FALSE(PrevDay(d, m, y));
  EXPECT_EQ(DateToJulianDay(d, m, y), kFirstJulianDay);
  EXPECT_FALSE(PrevMonth(m, y));
  EXPECT_FALSE(ShiftYear(-1, y));
  EXPECT_EQ(y, 1582);

  // Inside the range the steps cross months and years.
  d = 31, m = 12, y = 1999;
  EXPECT_TRUE(NextDay(d, m, y));
  EXPECT_EQ(DateToJulianDay(d, m, y), DateToJulianDay(1, 1, 2000));
  d = 1, m = 3, y = 2000;
  EXPECT_TRUE(PrevDay(d, m, y));
  EXPECT_EQ(d * 100 + m, 2902);
  m = 1, y = 2000;
  EXPECT_TRUE(PrevMonth(m, y));
  EXPECT_EQ(m * 10000 + y, 121999);
  EXPECT_TRUE(ShiftYear(-417, y));
  EXPECT_EQ(y, 1582);
  // 1582 + 818 = 2400 is outside the range, so y stays 1582 and the next shift of 817 lands
  // exactly on 2399.
  EXPECT_FALSE(ShiftYear(818, y));
  EXPECT_TRUE(ShiftYear(817, y));
  EXPECT_EQ(y, 2399);
}

TEST(Dates, DateText) {
  EXPECT_EQ(DateText(24, 12, 1993), "24.12. 1993");
  // Day and month are padded with a blank to two places.
  EXPECT_EQ(DateText(1, 3, 1995), " 1. 3. 1995");
  EXPECT_EQ(DateText(2449346), "24.12. 1993");
  EXPECT_EQ(DateText(kLastJulianDay), "31.12. 2399");
}

}  // namespace
}  // namespace zep
