// The shipped country calendars give the right free days in the years a user plans in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/calendar/calendar.h"
#include "platform/files.h"
#include "support/test_host.h"

namespace zep {
namespace {

// The free days of a year that are no weekend days, as "D.M." texts.
std::set<std::string> FreeWeekdays(const TCalendar& c, int year) {
  std::set<std::string> days;
  for (int n = 1; n <= DaysInYear(year); ++n) {
    int16_t d, m;
    DayOfYearToDate(n, d, m, year);
    // A holiday on a weekend drops out here. Austria's 26.10. and 1.11. fall on a Sunday and a
    // Saturday in 2025, so its test looks them up in 2023 and 2024 instead.
    if (c.IsFreeDay(n, d, m, year) && !c.IsWeekendDay(Weekday(d, m, year))) {
      days.insert(std::to_string(d) + "." + std::to_string(m) + ".");
    }
  }
  return days;
}

std::unique_ptr<TCalendar> Shipped(const char* name) {
  // The host lives only until the return: surprises while loading fail the test, and the callers
  // use the calendar without it.
  testing_support::TestHost host;
  auto calendar = LoadCalendar(std::string(ZEP_PROGRAM_DIR) + name);
  // The ASSERT macros return without a value and cannot stand in a function that returns one. A
  // null calendar is therefore passed on, and each caller stops at its own ASSERT_TRUE.
  EXPECT_TRUE(calendar && calendar->IsValid()) << name;
  if (calendar) {
    EXPECT_EQ(calendar->Kind(), 'G');
    // Weekdays count from 0 for Monday, months from 1.
    EXPECT_EQ(calendar->WeekdayName(0), "Montag");
    EXPECT_EQ(calendar->MonthName(12), "Dezember");
    EXPECT_EQ(calendar->Weekend(), (TWeekend{kSaturday, true, kSunday, true}));
  }
  return calendar;
}

using Days = std::set<std::string>;

TEST(ShippedCalendars, Germany) {
  const auto de = Shipped("Z_BRDKAL.KDF");
  ASSERT_TRUE(de);
  EXPECT_EQ(FreeWeekdays(*de, 2025),
            (Days{"1.1.", "18.4.", "21.4.", "1.5.", "29.5.", "9.6.", "3.10.", "25.12.", "26.12."}));
  // 2025 has 365 days, 104 of them Saturdays or Sundays; the 261 left less the nine free weekdays
  // above give 252.
  EXPECT_EQ(de->WorkdaysInYear(2025), 252);
  // 17 June until 1990, 3 October from 1990, Buß- und Bettag until 1994.
  EXPECT_EQ(FreeWeekdays(*de, 1985), (Days{"1.1.", "5.4.", "8.4.", "1.5.", "16.5.", "27.5.",
                                           "17.6.", "20.11.", "25.12.", "26.12."}));
  EXPECT_EQ(FreeWeekdays(*de, 1990).count("3.10."), 1u);
  // 17 June 1991 was a Monday, so a count of 0 means that the day is no holiday, not that a
  // weekend hides it. The same holds for 22.11.1995 and 31.10.2018, both Wednesdays.
  EXPECT_EQ(FreeWeekdays(*de, 1991).count("17.6."), 0u);
  EXPECT_EQ(FreeWeekdays(*de, 1994).count("16.11."), 1u);
  EXPECT_EQ(FreeWeekdays(*de, 1995).count("22.11."), 0u);
  // The one-off Reformation Day of 2017.
  EXPECT_EQ(FreeWeekdays(*de, 2017).count("31.10."), 1u);
  EXPECT_EQ(FreeWeekdays(*de, 2018).count("31.10."), 0u);
  // The regional holidays are there, switched off.
  bool corpusChristi = false;
  for (const THoliday& h : de->Holidays()) {
    // The flag starts as false, so a missing Fronleichnam fails the test just as an active one
    // does.
    if (h.Name == "Fronleichnam") corpusChristi = !h.Rule.Active;
  }
  EXPECT_TRUE(corpusChristi);
}

TEST(ShippedCalendars, Austria) {
  const auto at = Shipped("Z_AKAL.KDF");
  ASSERT_TRUE(at);
  EXPECT_EQ(FreeWeekdays(*at, 2025), (Days{"1.1.", "6.1.", "21.4.", "1.5.", "29.5.", "9.6.",
                                           "19.6.", "15.8.", "8.12.", "25.12.", "26.12."}));
  EXPECT_EQ(FreeWeekdays(*at, 2024).count("1.11."), 1u);
  EXPECT_EQ(FreeWeekdays(*at, 2024).count("8.3."), 0u);
  EXPECT_EQ(FreeWeekdays(*at, 2023).count("26.10."), 1u);
}

TEST(ShippedCalendars, Switzerland) {
  const auto ch = Shipped("Z_CHKAL.KDF");
  ASSERT_TRUE(ch);
  EXPECT_EQ(FreeWeekdays(*ch, 2025),
            (Days{"1.1.", "2.1.", "18.4.", "21.4.", "29.5.", "9.6.", "1.8.", "25.12.", "26.12."}));
}

TEST(ShippedCalendars, DefaultCalendarIsTheGermanOne) {
  std::string de, kal;
  // Both reads must succeed first, or two strings left empty by failed reads could compare equal.
  ASSERT_EQ(platform::ReadWholeFile(std::string(ZEP_PROGRAM_DIR) + "Z_BRDKAL.KDF", de), 0);
  ASSERT_EQ(platform::ReadWholeFile(std::string(ZEP_PROGRAM_DIR) + "Z_KAL.KDF", kal), 0);
  EXPECT_EQ(de, kal);
}

}  // namespace
}  // namespace zep
