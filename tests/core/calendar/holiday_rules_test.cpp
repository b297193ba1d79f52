// Where holiday rules fall, the day cache, the weekend and the free days of both calendar kinds.
#include <gtest/gtest.h>

#include "calendar_test_support.h"
#include "core/calendar/calendar.h"

namespace zep {
namespace {

using testing_calendar::Holiday;
using testing_calendar::IsFree;
using testing_calendar::MakeCalendar;

TEST(HolidayRules, DayOfYearForEveryRuleKind) {
  const auto calendar = MakeCalendar();
  struct Case {
    const char* what;
    THolidayRule rule;
    int year;
    int expected;
  };
  auto rule = [](char kind, int value, int weekday = 0, int first = 0, int last = 0) {
    return Holiday("x", kind, value, true, first, last, weekday).Rule;
  };
  const Case cases[] = {
      {"1 March moves in a leap year", rule('D', 60), 2000, 61},
      {"1 March in a common year", rule('D', 60), 1999, 60},
      {"28 February never moves", rule('D', 59), 2000, 59},
      {"28 February never moves", rule('D', 59), 1999, 59},
      {"Wednesday on or after 16 November", rule('W', 320, 2), 1995, 326},
      {"Wednesday on or after 16 November", rule('W', 320, 2), 1996, 325},
      {"the date itself counts", rule('W', 320, 3), 1995, 320},
      {"Monday after 28 December comes only in January", rule('W', 362, 0), 2023, 0},
      {"Monday after 28 December in the same year", rule('W', 362, 0), 2024, 365},
      {"a weekday outside 0..6 falls on no day", rule('W', 320, 7), 1995, 0},
      {"Good Friday", rule('O', -2), 2000, DayOfYear(21, 4, 2000)},
      {"Whit Monday", rule('O', 50), 2000, DayOfYear(12, 6, 2000)},
      {"Wednesday before the first Sunday of Advent", rule('A', -11), 1994,
       DayOfYear(16, 11, 1994)},
      {"leap day in a leap year", rule('S', 0), 2000, 60},
      {"no leap day in a common year", rule('S', 0), 1999, 0},
      {"leap day limited to 2000", rule('S', 0, 0, 2000, 2000), 2000, 60},
      {"leap day limited to 2000", rule('S', 0, 0, 2000, 2000), 2004, 0},
      {"no bounds: the first year", rule('D', 1), 1582, 1},
      {"no bounds: the last year", rule('D', 1), 2399, 1},
      {"before the first year", rule('D', 276, 0, 1990), 1989, 0},
      {"from the first year", rule('D', 276, 0, 1990), 1990, 276},
      {"after the last year", rule('W', 320, 2, 0, 1994), 1995, 0},
      {"no rule yet", rule(0, 100), 2000, 0},
      {"an unknown letter", rule('X', 100), 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " " << c.year);
    EXPECT_EQ(calendar->HolidayDayOfYear(c.rule, c.year), c.expected);
  }
}

TEST(HolidayRules, AtMostFourHolidaysPerDayInListOrder) {
  // Four inactive holidays on 1 May, then an active fifth and a sixth.
  std::vector<THoliday> list;
  for (int i = 0; i < 4; ++i) list.push_back(Holiday("inaktiv", 'D', 121, false));
  list.push_back(Holiday("aktiv", 'D', 121, true));
  list.push_back(Holiday("Neujahr", 'D', 1, true));
  const auto calendar = MakeCalendar(list);
  const TDayHolidays day = calendar->GetDayHolidays(DayOfYear(1, 5, 1995), 1995);
  EXPECT_EQ(day, (TDayHolidays{0, 1, 2, 3}));
  // 1 May 1995 is a Monday; the active fifth holiday is not recorded, so the day is not free.
  EXPECT_FALSE(IsFree(*calendar, 1, 5, 1995));
  EXPECT_EQ(calendar->GetDayHolidays(1, 1995), (TDayHolidays{5, -1, -1, -1}));
  EXPECT_EQ(calendar->GetDayHolidays(2, 1995), kNoDayHolidays);
  std::vector<std::string> lines;
  calendar->SetDate(10, 5, 1995);
  EXPECT_TRUE(calendar->HolidayListOfMonth(lines));
  EXPECT_EQ(lines.size(), 4u);
}

TEST(HolidayRules, RulesThatLeaveTheYearFallOnNoDay) {
  // Offsets and day values beyond the year (as a damaged or odd file may hold them).
  const auto calendar =
      MakeCalendar({Holiday("weit", 'O', 300), Holiday("davor", 'A', -400),
                    Holiday("Tag 400", 'D', 400), Holiday("Tag 0", 'D', 0),
                    Holiday("Tag -5", 'D', -5), Holiday("W 400", 'W', 400, true, 0, 0, 1)});
  for (int n = 1; n <= 366; ++n) ASSERT_EQ(calendar->GetDayHolidays(n, 2000), kNoDayHolidays) << n;
  EXPECT_EQ(calendar->GetDayHolidays(0, 2000), kNoDayHolidays);
  EXPECT_EQ(calendar->GetDayHolidays(367, 2000), kNoDayHolidays);
}

TEST(HolidayRules, DayCacheFollowsTheYearAndTheHolidayList) {
  const auto calendar = MakeCalendar({Holiday("Buß- und Bettag", 'W', 320, true, 0, 1994, 2)});
  const int day1994 = DayOfYear(16, 11, 1994);
  EXPECT_EQ(calendar->GetDayHolidays(day1994, 1994)[0], 0);
  EXPECT_EQ(calendar->GetDayHolidays(day1994, 1995)[0], -1);
  EXPECT_EQ(calendar->GetDayHolidays(day1994, 1996)[0], -1);
  EXPECT_EQ(calendar->GetDayHolidays(day1994, 1994)[0], 0);
  // Replacing the holiday list is seen at once, in a cached year as well.
  calendar->SetHolidays({Holiday("Neujahr", 'D', 1)});
  EXPECT_TRUE(calendar->Modified());
  EXPECT_EQ(calendar->GetDayHolidays(day1994, 1994)[0], -1);
  EXPECT_EQ(calendar->GetDayHolidays(1, 1994)[0], 0);
  EXPECT_EQ(calendar->Header().HolidayCount, 1);
}

TEST(HolidayRules, WeekendSettings) {
  const auto calendar = MakeCalendar({Holiday("Neujahr", 'D', 1)});
  // 7 January 1995 is a Saturday, 8 January a Sunday.
  EXPECT_TRUE(IsFree(*calendar, 7, 1, 1995));
  EXPECT_TRUE(IsFree(*calendar, 8, 1, 1995));
  EXPECT_FALSE(IsFree(*calendar, 9, 1, 1995));

  calendar->SetWeekend({kSaturday, false, kSunday, false});
  EXPECT_FALSE(IsFree(*calendar, 7, 1, 1995));
  EXPECT_FALSE(IsFree(*calendar, 8, 1, 1995));
  EXPECT_TRUE(IsFree(*calendar, 1, 1, 1995)) << "holidays stay free days";

  calendar->SetWeekend({kSunday, true, kSunday, true});
  EXPECT_FALSE(IsFree(*calendar, 7, 1, 1995));
  EXPECT_TRUE(IsFree(*calendar, 8, 1, 1995));
  EXPECT_TRUE(calendar->IsWeekendDay(kSunday));
  EXPECT_FALSE(calendar->IsWeekendDay(kSaturday));

  // An inactive holiday is recorded but does not make its day free.
  calendar->SetHolidays({Holiday("Neujahr", 'D', 1, false)});
  EXPECT_EQ(calendar->GetDayHolidays(1, 1996)[0], 0);
  EXPECT_FALSE(calendar->IsHolidayActive(0));
  EXPECT_FALSE(IsFree(*calendar, 1, 1, 1996));  // a Monday
  EXPECT_FALSE(calendar->IsHolidayActive(1));
  EXPECT_FALSE(calendar->IsHolidayActive(-1));
}

TEST(SubstituteCalendar, AWeekendHolidayGivesTheNextWorkingDayOff) {
  struct Case {
    const char* what;
    std::vector<THoliday> holidays;
    int d, m, y;
    bool free;
  };
  const Case cases[] = {
      // 25 December 2022 is a Sunday.
      {"holiday on Sunday: Monday free",
       {Holiday("1. Weihnachtstag", 'D', 359)},
       26,
       12,
       2022,
       true},
      {"holiday on Sunday: Tuesday works",
       {Holiday("1. Weihnachtstag", 'D', 359)},
       27,
       12,
       2022,
       false},
      {"inactive holiday on Sunday gives nothing",
       {Holiday("Weihnachten", 'D', 359, false)},
       26,
       12,
       2022,
       false},
      // 25 December 2021 is a Saturday, 26 December a Sunday.
      {"Saturday and Sunday: Monday free",
       {Holiday("1. Weihnachtstag", 'D', 359), Holiday("2. Weihnachtstag", 'D', 360)},
       27,
       12,
       2021,
       true},
      {"Saturday and Sunday: Tuesday works",
       {Holiday("1. Weihnachtstag", 'D', 359), Holiday("2. Weihnachtstag", 'D', 360)},
       28,
       12,
       2021,
       false},
      {"Sunday holiday, Monday holiday: Tuesday free",
       {Holiday("1. Weihnachtstag", 'D', 359), Holiday("2. Weihnachtstag", 'D', 360)},
       27,
       12,
       2022,
       true},
      // 1 January 2021 is a Friday and no weekend day.
      {"holiday on a Friday gives nothing", {Holiday("Neujahr", 'D', 1)}, 4, 1, 2021, false},
      // 1 January 2023 is a Sunday.
      {"Sunday 1 January: Monday 2 January free", {Holiday("Neujahr", 'D', 1)}, 2, 1, 2023, true},
      // 31 December 2022 is a Saturday; the walk from Monday 2 January reaches back into 2022.
      {"Saturday 31 December: Monday free", {Holiday("Silvester", 'D', 365)}, 2, 1, 2023, true},
      // 1 January 1582 is a Friday: the walk back leaves the range.
      {"the first day of the range", {Holiday("Neujahr", 'D', 1, false)}, 1, 1, 1582, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto calendar = MakeCalendar<TSubstituteCalendar>(c.holidays);
    EXPECT_EQ(IsFree(*calendar, c.d, c.m, c.y), c.free);
    // None of these days is free in a plain calendar.
    EXPECT_FALSE(IsFree(*MakeCalendar(c.holidays), c.d, c.m, c.y));
  }
}

TEST(SubstituteCalendar, KindAndFreeDaysOfTheBase) {
  const auto calendar = MakeCalendar<TSubstituteCalendar>({Holiday("Neujahr", 'D', 1)});
  EXPECT_EQ(calendar->Kind(), 'E');
  EXPECT_TRUE(IsFree(*calendar, 1, 1, 2021));   // the holiday itself
  EXPECT_TRUE(IsFree(*calendar, 2, 1, 2021));   // Saturday
  EXPECT_FALSE(IsFree(*calendar, 4, 1, 2021));  // Monday after a Friday holiday
  EXPECT_EQ(MakeCalendar()->Kind(), 'G');
}

}  // namespace
}  // namespace zep
