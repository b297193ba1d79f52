// Calendars built in memory for the calendar tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "platform/text.h"
#include "support/calendar_builders.h"

namespace zep::testing_calendar {

// Builds calendars in memory, so that tests need no file. MakeCalendar fills a new calendar with
// the German names and the given holidays, which Holiday puts together from plain values, and
// IsFree asks the result about a date. Texts are written in UTF-8 and converted to ANSI, the form
// a calendar holds in memory.
inline std::vector<std::string> GermanWeekdays() {
  return {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
}

inline std::vector<std::string> GermanMonths() {
  return {"Januar",  "Februar",  platform::Utf8ToAnsi("März"),
          "April",   "Mai",      "Juni",
          "Juli",    "August",   "September",
          "Oktober", "November", "Dezember"};
}

using testing_support::Holiday;

// A calendar of the given class with German names, Saturday and Sunday as
// weekend and the holidays given, not modified.
template <class Calendar = TCalendar>
std::unique_ptr<Calendar> MakeCalendar(std::vector<THoliday> holidays = {}) {
  auto calendar = std::make_unique<Calendar>();
  calendar->SetWeekdayNames(GermanWeekdays());
  calendar->SetMonthNames(GermanMonths());
  calendar->SetHolidays(std::move(holidays));
  // Must come last, since the setters mark the calendar as modified.
  calendar->SetModified(false);
  return calendar;
}

// The German public holidays that hold in the whole country today.
inline std::vector<THoliday> GermanHolidays() {
  // Fixed days count in a year of 365 days: 121 is 1 May, 276 is 3 October. Kind 'O' counts from
  // Easter Sunday, so -2 is Good Friday.
  return {Holiday("Neujahr", 'D', 1),
          Holiday("Karfreitag", 'O', -2),
          Holiday("Ostermontag", 'O', 1),
          Holiday("Maifeiertag", 'D', 121),
          Holiday("Christi Himmelfahrt", 'O', 39),
          Holiday("Pfingstmontag", 'O', 50),
          Holiday("Tag der Deutschen Einheit", 'D', 276, true, 1990),
          Holiday("Buß- und Bettag", 'W', 320, true, 0, 1994, 2),
          Holiday("1. Weihnachtstag", 'D', 359),
          Holiday("2. Weihnachtstag", 'D', 360)};
}

// Derives the day of the year from the date, so the two forms that IsFreeDay takes agree.
inline bool IsFree(const TCalendar& c, int d, int m, int y) {
  return c.IsFreeDay(c.DayOfYear(d, m, y), d, m, y);
}

}  // namespace zep::testing_calendar
