// Holidays and calendar files built in memory, shared by the tests of every layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "platform/text.h"

namespace testing_support {

// A holiday from UTF-8 text: rule kind, day value (day of year or offset), active flag, the years
// it holds and the weekday of the weekday rules.
inline zep::THoliday Holiday(const std::string& utf8Name, char kind, int dayValue,
                             bool active = true, int firstYear = 0, int lastYear = 0,
                             int weekday = 0) {
  zep::THoliday h;
  h.Name = platform::Utf8ToAnsi(utf8Name);
  h.Rule.Active = active ? 1 : 0;
  h.Rule.RuleKind = kind;
  h.Rule.DayValue = static_cast<int16_t>(dayValue);
  h.Rule.FirstYear = static_cast<int16_t>(firstYear);
  h.Rule.LastYear = static_cast<int16_t>(lastYear);
  h.Rule.RuleWeekday = static_cast<uint8_t>(weekday);
  return h;
}

// A holiday on a fixed day of a common year (1 = 1 January, 359 = 25 December).
inline zep::THoliday FixedHoliday(const std::string& utf8Name, int dayOfCommonYear,
                                  bool active = true) {
  return Holiday(utf8Name, zep::rule_kind::kFixedDate, dayOfCommonYear, active);
}

// The German month names in the calendar's character set.
inline std::vector<std::string> GermanMonthNames() {
  std::vector<std::string> months;
  for (const char* n : {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                        "September", "Oktober", "November", "Dezember"}) {
    months.push_back(platform::Utf8ToAnsi(n));
  }
  return months;
}

// The bytes of a calendar file with Saturday and Sunday as weekend and the holidays given;
// with German month names when asked for.
enum class MonthNames { Default, German };
inline std::string CalendarBytes(std::vector<zep::THoliday> holidays,
                                 MonthNames months = MonthNames::Default) {
  zep::TCalendar calendar;
  calendar.SetHolidays(std::move(holidays));
  if (months == MonthNames::German) calendar.SetMonthNames(GermanMonthNames());
  return calendar.FileImage();
}

}  // namespace testing_support
