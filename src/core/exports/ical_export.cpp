// The iCalendar export of plans and holidays.
#include "core/exports/ical_export.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "core/calendar/calendar.h"
#include "core/dates/dates.h"
#include "core/departments/department.h"
#include "core/plans/absence_periods.h"
#include "core/plans/plan.h"
#include "core/plans/plan_row.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {
namespace {

// The calendar object and the text libical makes of it.
class TICalendar {
 public:
  TICalendar() : calendar_(icalcomponent_new(ICAL_VCALENDAR_COMPONENT)) {
    icalcomponent_add_property(calendar_, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar_, icalproperty_new_prodid("-//ZEP//Urlaubsplaner//DE"));
    icalcomponent_add_property(calendar_, icalproperty_new_calscale("GREGORIAN"));
  }
  ~TICalendar() { icalcomponent_free(calendar_); }
  TICalendar(const TICalendar&) = delete;
  TICalendar& operator=(const TICalendar&) = delete;

  // An all-day event from first to last (both included); the end is
  // written as the day after last, as RFC 5545 wants for all-day events.
  void AddEvent(const std::string& uid, JulianDay first, JulianDay last, const std::string& summary,
                const std::string& description, const std::string& category, std::time_t stamp) {
    icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(
                                          stamp, 0, icaltimezone_get_utc_timezone())));
    icalcomponent_add_property(event, icalproperty_new_dtstart(Date(first)));
    icalcomponent_add_property(event, icalproperty_new_dtend(Date(last + 1)));
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    if (!description.empty())
      icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    // CATEGORIES is a list separated by commas; a comma inside a kind's
    // name would split it into two categories.
    std::string oneCategory = category;
    for (char& c : oneCategory) {
      if (c == ',') c = ' ';
    }
    if (!oneCategory.empty())
      icalcomponent_add_property(event, icalproperty_new_categories(oneCategory.c_str()));
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    icalcomponent_add_component(calendar_, event);
  }

  std::string Text() const {
    char* text = icalcomponent_as_ical_string_r(calendar_);
    std::string result = text ? text : "";
    std::free(text);
    return result;
  }

 private:
  static icaltimetype Date(JulianDay day) {
    int16_t d, m, y;
    JulianDayToDate(day, d, m, y);
    icaltimetype date = icaltime_null_date();
    date.year = y;
    date.month = m;
    date.day = d;
    date.is_date = 1;
    return date;
  }

  icalcomponent* calendar_;
};

std::string Utf8(const std::string& ansi) {
  return platform::AnsiToUtf8(ansi);
}

std::string DateDigits(JulianDay day) {
  int16_t d, m, y;
  JulianDayToDate(day, d, m, y);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
  return text;
}

// A name as the summary shows it: "Meier, Anna", or the last name alone.
std::string FullName(const TEmployee& e) {
  return e.FirstName.empty() ? Utf8(e.Name) : Utf8(e.Name) + ", " + Utf8(e.FirstName);
}

// The last day of a period that is neither weekend nor holiday. A period
// goes on over the days off after its last working day, but a calendar
// program would show a Saturday and Sunday at its end as days away.
JulianDay LastWorkingDayOf(const TPlanRow& row, const TAbsencePeriod& period, int year) {
  int last = period.LastDay;
  while (last > period.FirstDay && (row.Day(last) & (dkWeekend | dkHoliday)) != 0) --last;
  return DayOfYearToJulianDay(last, year);
}

// The last component of a file name, for UIDs that stay the same wherever the file lies.
std::string UidName(const std::string& fileName) {
  const std::string name = platform::AnsiUpper(platform::FileNamePart(fileName));
  return platform::IsValidUtf8(name) ? name : Utf8(name);
}

}  // namespace

std::string PeriodLengthText(const TAbsencePeriod& period) {
  if ((period.Kind & dkHalfDay) == 0)
    return std::to_string(period.DayCount) + (period.DayCount == 1 ? " Tag" : " Tage");
  // [0, 366] half days: whole days and one half left over.
  const int whole = period.DayCount / 2;
  const bool half = period.DayCount % 2 != 0;
  const std::string amount = (whole > 0 || !half ? std::to_string(whole) : "") + (half ? "½" : "");
  return amount + (period.DayCount <= 2 ? " Tag" : " Tage");
}

std::string PlanAsICalendar(const TPlan& plan, const std::vector<int>& rows, bool withFreeDays,
                            std::time_t stamp) {
  TICalendar ical;
  std::vector<int> chosen = rows;
  if (chosen.empty()) {
    for (int r = 0; r < plan.Rows.Count(); ++r) chosen.push_back(r);
  }
  const std::string planName = UidName(plan.FileName);
  for (int r : chosen) {
    if (r < 0 || r >= plan.Rows.Count() || !plan.Department ||
        r >= static_cast<int>(plan.Department->Employees.size())) {
      continue;
    }
    const TEmployee& employee = plan.Department->Employees[static_cast<size_t>(r)];
    for (const TAbsencePeriod& period : AbsencePeriods(plan.Rows[r])) {
      if (period.Kind == 0 && !withFreeDays) continue;
      const JulianDay first = DayOfYearToJulianDay(period.FirstDay, plan.Year);
      const JulianDay last = LastWorkingDayOf(plan.Rows[r], period, plan.Year);
      const std::string kind = Utf8(PeriodKindText(period.Kind));
      const std::string days = PeriodLengthText(period);
      ical.AddEvent(
          planName + "-" + std::to_string(employee.Number) + "-" + DateDigits(first) + "@zep",
          first, last, kind + ": " + FullName(employee), days, kind, stamp);
    }
  }
  return ical.Text();
}

std::string HolidaysAsICalendar(const TCalendar& calendar, int year, bool withInactive,
                                std::time_t stamp) {
  TICalendar ical;
  std::set<std::string> uids;
  for (const THoliday& h : calendar.Holidays()) {
    const bool active = h.Rule.Active != 0;
    if (!active && !withInactive) continue;
    const int n = calendar.HolidayDayOfYear(h.Rule, year);
    if (n < 1 || n > DaysInYear(year)) continue;
    const JulianDay day = DayOfYearToJulianDay(n, year);
    const std::string title = Utf8(h.Name) + (active ? "" : " (inaktiv)");
    // The UID is made of the day and the holiday's name, so that it stays
    // the same when the holiday list is reordered and whichever copy of the
    // calendar file the holidays come from.
    std::string uidName = Utf8(h.Name);
    for (char& c : uidName) {
      if (c == ' ' || c == '@' || c == ',' || c == ';') c = '-';
    }
    const std::string base = DateDigits(day) + "-" + uidName + (active ? "" : "-inaktiv");
    std::string uid = base;
    for (int copy = 2; !uids.insert(uid).second; ++copy) uid = base + "-" + std::to_string(copy);
    ical.AddEvent(uid + "-feiertag@zep", day, day, title, std::string(), "Feiertag", stamp);
  }
  return ical.Text();
}

}  // namespace zep
