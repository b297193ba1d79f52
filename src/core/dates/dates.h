// Day numbers and the arithmetic of the civil calendar.
//
// Every date of the system is a JulianDay, the Julian day number of the civil
// day. The calendar is the proleptic Gregorian calendar over the whole range
// 1 January 1582 .. 31 December 2399, also before 15 October 1582. These free
// functions read no holiday data; TCalendar offers them as its methods too.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zep {

using JulianDay = int32_t;

constexpr int kFirstYear = 1582;
constexpr int kLastYear = 2399;
constexpr JulianDay kFirstJulianDay = 2298874;  // 1 January 1582
constexpr JulianDay kLastJulianDay = 2597641;   // 31 December 2399
// The civil calendar has twelve months and seven weekdays, whatever the
// counts of names a calendar file carries.
constexpr int kMonthsPerYear = 12;
constexpr int kDaysPerWeek = 7;

// Weekdays are numbered 0 = Monday .. 6 = Sunday everywhere.
constexpr int kMonday = 0;
constexpr int kThursday = 3;
constexpr int kSaturday = 5;
constexpr int kSunday = 6;

// One computed moon phase. A phase whose day lies outside the valid range
// has Day, Month and Year 0 (and Hour and Minute 0).
struct TMoonPhase {
  int16_t Day = 0;
  int16_t Month = 0;
  int16_t Year = 0;
  uint8_t Hour = 0;    // 0..23, Universal Time
  uint8_t Minute = 0;  // 0..59
  bool operator==(const TMoonPhase&) const = default;
};

// The new moons of three consecutive lunations (records 0..2), then the full
// moons of the same lunations (records 3..5).
using TMoonPhaseBlock = std::array<TMoonPhase, 6>;

namespace detail {

// The day numbers of the valid range in two small tables: the day before 1 January of every
// year with whether it is a leap year, and the days of a year before each month (a leap year's
// from entry 16 on). A conversion inside the range is then two lookups and two additions.
struct DayTables {
  std::array<int32_t, kLastYear - kFirstYear + 1> yearStart{};
  std::array<uint8_t, kLastYear - kFirstYear + 1> leap{};
  std::array<int32_t, 32> monthStart{};
};

constexpr DayTables MakeDayTables() {
  DayTables t;
  int32_t day = kFirstJulianDay - 1;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    const size_t i = static_cast<size_t>(year - kFirstYear);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    t.yearStart[i] = day;
    t.leap[i] = leap ? 1 : 0;
    day += leap ? 366 : 365;
  }
  constexpr int kLengths[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int leap = 0; leap <= 1; ++leap) {
    int32_t before = 0;
    for (int m = 1; m <= kMonthsPerYear; ++m) {
      t.monthStart[static_cast<size_t>(16 * leap + m)] = before;
      before += kLengths[m - 1] + (m == 2 ? leap : 0);
    }
  }
  return t;
}

inline constexpr DayTables kDayTables = MakeDayTables();

}  // namespace detail

// The conversion below by the arithmetic of the civil calendar alone, for any year and month.
JulianDay DateToJulianDayByRule(int day, int month, int year);

// Day, month and year to the day number. No check is made: a day beyond the
// end of its month runs on into the next month (31.2.1995 gives 3.3.1995),
// and a month beyond 12 into the next year. Years are counted from 1 March,
// so that the leap day ends the counted year; valid for every year from 1 on.
// Inside the valid range the tables answer; the day is added as it is.
inline JulianDay DateToJulianDay(int day, int month, int year) {
  const uint32_t i = static_cast<uint32_t>(year - kFirstYear);
  const uint32_t m = static_cast<uint32_t>(month);
  if (i > static_cast<uint32_t>(kLastYear - kFirstYear) || m - 1 >= kMonthsPerYear) [[unlikely]]
    return DateToJulianDayByRule(day, month, year);
  const detail::DayTables& t = detail::kDayTables;
  return static_cast<JulianDay>(
      static_cast<uint32_t>(t.yearStart[i] + t.monthStart[16 * t.leap[i] + m]) +
      static_cast<uint32_t>(day));
}

// The day number to day, month and year; defined for every day number from
// 1721120 (1 March of year 0) on, in particular for the valid range. The
// steps are the Euclidean affine functions of Neri and Schneider (2022),
// which trade divisions for multiplications.
inline void JulianDayToDate(JulianDay jd, int16_t& day, int16_t& month, int16_t& year) {
  const uint32_t n = static_cast<uint32_t>(jd - 1721120);  // days since 1 March of year 0
  const uint32_t n1 = 4 * n + 3;
  const uint32_t century = n1 / 146097;
  const uint32_t dayOfCentury = n1 % 146097 / 4;  // [0, 36524]
  const uint64_t p2 = uint64_t{2939745} * (4 * dayOfCentury + 3);
  const uint32_t yearOfCentury = static_cast<uint32_t>(p2 >> 32);      // [0, 99]
  const uint32_t dayOfYear = static_cast<uint32_t>(p2) / 2939745 / 4;  // [0, 365], 0 = 1 March
  const uint32_t n3 = 2141 * dayOfYear + 197913;
  const uint32_t m = n3 >> 16;                  // [3, 14], 13 and 14 = January, February
  const uint32_t d = (n3 & 0xFFFF) / 2141 + 1;  // [1, 31]
  const bool nextYear = dayOfYear >= 306;
  day = static_cast<int16_t>(d);
  month = static_cast<int16_t>(nextYear ? m - 12 : m);
  year = static_cast<int16_t>(100 * century + yearOfCentury + (nextYear ? 1 : 0));
}

bool IsYearValid(int year);
bool IsMonthValid(int month);
bool IsDayValid(int day, int month, int year);
// IsYearValid, IsMonthValid and IsDayValid, tested in that order.
bool IsDateValid(int day, int month, int year);
bool IsJulianDayValid(JulianDay jd);

bool IsLeapYear(int year);
// Months 4, 6, 9 and 11 have 30 days, February 28 or 29, every other month
// number (also one outside 1..12) 31.
int DaysInMonth(int month, int year);
int DaysInYear(int year);

// 0 = Monday .. 6 = Sunday.
inline int WeekdayOf(JulianDay jd) {
  return static_cast<int>(static_cast<uint32_t>(jd) % 7);
}
inline int Weekday(int day, int month, int year) {
  return WeekdayOf(DateToJulianDay(day, month, year));
}

// Day of the year 1..366 of a date, and back. DayOfYearToDate(60, year)
// gives 29 February in a leap year and 1 March otherwise.
int DayOfYear(int day, int month, int year);
void DayOfYearToDate(int dayOfYear, int16_t& day, int16_t& month, int year);
// The day number of a day of the year; 0 when dayOfYear is 0.
JulianDay DayOfYearToJulianDay(int dayOfYear, int year);

// ISO 8601 week number 1..53 (week 1 holds the year's first Thursday).
int WeekOfYear(int day, int month, int year);
// (year + 1) mod 19, with 19 in place of 0.
int GoldenNumber(int year);
// Day of the year of Gregorian Easter Sunday.
int EasterSunday(int year);
// Day of the year of the first Sunday of Advent (27 November .. 3 December).
int FirstAdvent(int year);
// The Julian year count of a day number, and the indiction 0..14 of a Julian year.
int JulianYear(JulianDay jd);
int Indiction(int julianYear);

// Stepping inside the valid range. Each returns false and leaves the date
// as it was at the end of the range.
bool ShiftYear(int delta, int16_t& year);
bool NextMonth(int16_t& month, int16_t& year);
bool PrevMonth(int16_t& month, int16_t& year);
bool NextDay(int16_t& day, int16_t& month, int16_t& year);
bool PrevDay(int16_t& day, int16_t& month, int16_t& year);

// 'dd.mm. yyyy' with blanks as fill: '24.12. 1993', ' 1. 3. 1995'.
std::string DateText(int day, int month, int year);
std::string DateText(JulianDay jd);

// New and full moon, to the minute in Universal Time, of the three lunations
// that begin with the last one whose mean new moon falls before the first
// day of the month. The month has one or two phases of each kind among the
// six records; a caller picks those whose Month equals the month asked for.
void MoonPhases(int month, int year, TMoonPhaseBlock& phases);

}  // namespace zep
