// Absences and holidays as iCalendar (RFC 5545) text, for the calendar programs people already
// use. The text is made with libical: UTF-8, lines folded at 75 octets and ended by CRLF.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace zep {

class TCalendar;
class TPlan;
struct TAbsencePeriod;

// The length of a period as its event describes it: "1 Tag", "3 Tage"; a period of half days
// counts each day half: "½ Tag", "1 Tag", "1½ Tage" (UTF-8).
std::string PeriodLengthText(const TAbsencePeriod& period);

// One all-day event per absence period of each of the rows (all rows when
// rows is empty), the periods as AbsencePeriods forms them. Free periods
// are left out unless withFreeDays. An event ends on the period's last day
// that is neither weekend nor holiday. Each event's UID is made of the plan
// file's name, the employee's number and the period's first day, so that a
// second export of the same period gives the same UID and a calendar
// program updates the event instead of adding a copy. stamp is the time of
// the export (DTSTAMP).
std::string PlanAsICalendar(const TPlan& plan, const std::vector<int>& rows, bool withFreeDays,
                            std::time_t stamp);

// The holidays of year as all-day events: the active ones, and with
// withInactive also the others, marked "(inaktiv)". A holiday's UID is made
// of its date and name alone (and "inaktiv" for an inactive one), so that
// copies of a calendar file under other names give the same UIDs; a second
// holiday of that date and name gets a number besides, since every event of
// a file needs a UID of its own.
std::string HolidaysAsICalendar(const TCalendar& calendar, int year, bool withInactive,
                                std::time_t stamp);

}  // namespace zep
