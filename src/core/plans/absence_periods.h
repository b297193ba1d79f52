// An employee's absences of a year as periods: runs of days of one kind, read from a plan row.
#pragma once

#include <string>
#include <vector>

#include "core/plans/day_kind.h"

namespace zep {

class TPlanRow;

// The bits of a day word that name what kind of absence the day is.
constexpr DayWord kPeriodKindMask =
    dkLeave | dkSpecialLeave | dkAbsence | dkHalfDay | kUserKindBits;

// One period of the year. Kind holds the kind bits of its first day, or 0
// for a run of free days (days the employee does not work without any kind).
// FirstDay and LastDay are days of the year; the period runs up to the day
// before the day that ended it, so weekend and holiday days at its end belong
// to its range. DayCount counts only its days that are no weekend or holiday.
struct TAbsencePeriod {
  int FirstDay = 0;
  int LastDay = 0;
  DayWord Kind = 0;
  int DayCount = 0;

  bool operator==(const TAbsencePeriod&) const = default;
};

// The periods of days 1..DaysInYear of a row, in the order of the year.
//
// Weekend and holiday days never start a period, and inside one they neither
// end it nor count. A day with kind bits K starts a period that goes on while
// each following working day shares a bit with K. A day of a user-defined
// kind is of that kind alone, as the figures and the plan's symbol count it,
// even where it still carries the leave it was marked over. A day without kind bits
// and without dkWorkday starts a free period that goes on until a working day
// that has dkWorkday or any kind bits. A plain working day is passed over.
std::vector<TAbsencePeriod> AbsencePeriods(const TPlanRow& row);

// The text of a period's kind (Windows-1252): "Frei", "Urlaub", "Sonderurlaub",
// "Fehltag(e)", "½ Tag(e)" or a user-defined kind's name; a period whose bits
// name several kinds gets all their texts joined by " + ".
std::string PeriodKindText(DayWord kind);

}  // namespace zep
