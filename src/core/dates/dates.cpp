// Day numbers and the arithmetic of the civil calendar.
#include "core/dates/dates.h"

#include <cstdio>

namespace zep {

JulianDay DateToJulianDayByRule(int day, int month, int year) {
  const bool early = month <= 2;
  const uint32_t y = static_cast<uint32_t>(year - (early ? 1 : 0));  // year from 1 March
  const uint32_t c = y / 100;
  const uint32_t yearStart = 1461 * y / 4 - c + c / 4;  // days from 1 March of year 0
  // The first day of the month counted from 1 March: (979 m - 2919) / 32 for
  // m = 3..14 (March .. February) equals the classic (153 (m - 3) + 2) / 5.
  const uint32_t m = static_cast<uint32_t>(early ? month + 12 : month);
  const uint32_t monthStart = (m >= 3 && m <= 14) ? (979 * m - 2919) / 32 : (153 * (m - 3) + 2) / 5;
  return static_cast<JulianDay>(yearStart + monthStart + static_cast<uint32_t>(day) - 1) + 1721120;
}

bool IsYearValid(int year) {
  return year >= kFirstYear && year <= kLastYear;
}
bool IsMonthValid(int month) {
  return month >= 1 && month <= kMonthsPerYear;
}
bool IsDayValid(int day, int month, int year) {
  return day >= 1 && day <= DaysInMonth(month, year);
}
bool IsDateValid(int day, int month, int year) {
  return IsYearValid(year) && IsMonthValid(month) && IsDayValid(day, month, year);
}
bool IsJulianDayValid(JulianDay jd) {
  return jd >= kFirstJulianDay && jd <= kLastJulianDay;
}

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return IsLeapYear(year) ? 29 : 28;
    default:
      return 31;
  }
}

int DaysInYear(int year) {
  return IsLeapYear(year) ? 366 : 365;
}

int DayOfYear(int day, int month, int year) {
  // The months are counted from March on as 4 to 13, January and February as 14 and 15, so that
  // (month + e) * 30.6 gives the days before each month from a fixed origin; k takes the origin
  // back to 1 January, leap day included from March on.
  int k;  // 62 or 63 from March on, 428 for January and February
  int e;  // 1 or 13
  if (month >= 3) {
    k = 63 - (IsLeapYear(year) ? 1 : 0);
    e = 1;
  } else {
    k = 428;
    e = 13;
  }
  const int before = ((month + e) * 306) / 10;  // [122, 397] from March on, [428, 459] else
  return before + day - k;                      // [1, 366] for a valid date
}

void DayOfYearToDate(int dayOfYear, int16_t& day, int16_t& month, int year) {
  // The inverse of DayOfYear: s is the day counted from DayOfYear's origin, q the month counted
  // from March as 4, and s less the days before month q the day in it.
  const int x = dayOfYear - (IsLeapYear(year) ? 1 : 0);  // [0, 365], the leap day taken out
  int s;
  int q;
  int m;
  if (x <= 59) {
    // January and February, and the leap day.
    s = dayOfYear + 428;  // [429, 488]
    q = (10 * s) / 306;   // [14, 15]
    m = q - 13;           // [1, 2]
  } else {
    s = x + 63;          // [123, 428]
    q = (10 * s) / 306;  // [4, 13]
    m = q - 1;           // [3, 12]
  }
  // [0, 31]; 0 when s is a multiple of 153, the 31st of the month before.
  int d = s - (306 * q) / 10;
  if (d == 0) {
    d = 31;
    --m;
  }
  day = static_cast<int16_t>(d);
  month = static_cast<int16_t>(m);
}

JulianDay DayOfYearToJulianDay(int dayOfYear, int year) {
  if (dayOfYear == 0) return 0;
  int16_t d;
  int16_t m;
  DayOfYearToDate(dayOfYear, d, m, year);
  return DateToJulianDay(d, m, year);
}

int WeekOfYear(int day, int month, int year) {
  for (;;) {
    const JulianDay jan1 = DateToJulianDay(1, 1, year);
    // The Monday of week 1 is the Monday on or before the year's first
    // Thursday; it may lie in December of the year before.
    const int firstThursday = 1 + (kThursday - WeekdayOf(jan1) + 7) % 7;  // [1, 7]
    const JulianDay start = jan1 + firstThursday - 3 - 1;
    const JulianDay jd = DateToJulianDay(day, month, year);
    const JulianDay monday = jd - WeekdayOf(jd);
    if (monday < start) {
      // The day belongs to the last week of the year before.
      day = 31;
      month = 12;
      --year;
      continue;
    }
    int w = (monday - start) / 7 + 1;
    if (w == 53 && Weekday(31, 12, year) < kThursday) w = 1;
    return w;
  }
}

int GoldenNumber(int year) {
  const int g = (year + 1) % 19;
  return g == 0 ? 19 : g;
}

namespace {

// The tables of the Gregorian computus, places 1..30 stored at 0..29.
constexpr int kEpactRow[30] = {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,
                               8,  7,  6,  5,  4,  3,  2,  1,  0,  29, 28, 27, 25, 24, 23};
constexpr int kGoldenNumberRow[30] = {0,  14, 3,  0, 11, 0,  19, 8, 0,  16, 5, 0, 13, 2,  0,
                                      10, 0,  18, 7, 0,  15, 4,  0, 12, 1,  0, 9, 0,  17, 6};

// The epact of golden number 1 in the century of year.
int CenturyEpact(int year) {
  if (year <= 1699) return 1;
  if (year <= 1899) return 0;
  if (year <= 2199) return 29;
  if (year <= 2299) return 28;
  if (year <= 2399) return 27;
  return 28;
}

// The place 1..30 of the golden number row at which golden number g stands
// when the row is shifted so that golden number 1 stands at place p.
int GoldenNumberPlace(int g, int p) {
  for (int q0 = 1; q0 <= 30; ++q0) {
    if (kGoldenNumberRow[q0 - 1] == g) {
      const int shifted = ((q0 - 25 + p - 1) % 30 + 30) % 30;  // [0, 29]
      return shifted + 1;
    }
  }
  return 0;  // not reached for g in 1..19
}

// The day of the year of Easter Sunday, by the tables, for every year.
struct EasterTable {
  int16_t dayOfYear[kLastYear - kFirstYear + 1];
  constexpr EasterTable() : dayOfYear() {}
};

int ComputeEasterSunday(int year) {
  const int e = CenturyEpact(year);
  int p = 1;
  while (kEpactRow[p - 1] != e) ++p;
  const int g = GoldenNumber(year);
  const int q = GoldenNumberPlace(g, p);
  // The full moon row: 21 March .. 31 March at places 1..11, then
  // 1 April .. 19 April at places 12..30.
  int fullMoonDay;
  int fullMoonMonth;
  if (q <= 11) {
    fullMoonDay = 20 + q;
    fullMoonMonth = 3;
  } else {
    fullMoonDay = q - 11;
    fullMoonMonth = 4;
  }
  if (fullMoonMonth == 4 && fullMoonDay == 19) {
    fullMoonDay = 18;
  } else if (fullMoonMonth == 4 && fullMoonDay == 18 && g > 11) {
    fullMoonDay = 17;
  }
  // The first Sunday strictly after the paschal full moon.
  const JulianDay fullMoon = DateToJulianDay(fullMoonDay, fullMoonMonth, year);
  const JulianDay sunday = fullMoon + (kSunday - WeekdayOf(fullMoon) + 6) % 7 + 1;
  return static_cast<int>(sunday - DateToJulianDay(1, 1, year)) + 1;
}

const EasterTable& Easters() {
  static const EasterTable table = [] {
    EasterTable t;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
      t.dayOfYear[y - kFirstYear] = static_cast<int16_t>(ComputeEasterSunday(y));
    }
    return t;
  }();
  return table;
}

}  // namespace

int EasterSunday(int year) {
  if (IsYearValid(year)) return Easters().dayOfYear[year - kFirstYear];
  return ComputeEasterSunday(year);
}

int FirstAdvent(int year) {
  const JulianDay nov27 = DateToJulianDay(27, 11, year);
  const JulianDay sunday = nov27 + (kSunday - WeekdayOf(nov27) + 7) % 7;
  return static_cast<int>(sunday - DateToJulianDay(1, 1, year)) + 1;
}

int JulianYear(JulianDay jd) {
  return static_cast<int>((jd * 100) / 36525 + 1);
}

int Indiction(int julianYear) {
  return ((julianYear - 4710) % 15 + 15) % 15;
}

bool ShiftYear(int delta, int16_t& year) {
  if (!IsYearValid(year + delta)) return false;
  year = static_cast<int16_t>(year + delta);
  return true;
}

bool NextMonth(int16_t& month, int16_t& year) {
  if (IsMonthValid(month + 1)) {
    ++month;
    return true;
  }
  if (ShiftYear(1, year)) {
    month = 1;
    return true;
  }
  return false;
}

bool PrevMonth(int16_t& month, int16_t& year) {
  if (IsMonthValid(month - 1)) {
    --month;
    return true;
  }
  if (ShiftYear(-1, year)) {
    month = kMonthsPerYear;
    return true;
  }
  return false;
}

bool NextDay(int16_t& day, int16_t& month, int16_t& year) {
  if (day < DaysInMonth(month, year)) {
    ++day;
    return true;
  }
  if (NextMonth(month, year)) {
    day = 1;
    return true;
  }
  return false;
}

bool PrevDay(int16_t& day, int16_t& month, int16_t& year) {
  if (day >= 2) {
    --day;
    return true;
  }
  if (PrevMonth(month, year)) {
    day = static_cast<int16_t>(DaysInMonth(month, year));
    return true;
  }
  return false;
}

std::string DateText(int day, int month, int year) {
  char text[40];
  std::snprintf(text, sizeof text, "%2d.%2d.%5d", day, month, year);
  return text;
}

std::string DateText(JulianDay jd) {
  int16_t d;
  int16_t m;
  int16_t y;
  JulianDayToDate(jd, d, m, y);
  return DateText(d, m, y);
}

}  // namespace zep
