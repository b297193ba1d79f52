// One employee's line of a plan: a day word per day of the year and the figures computed from them.
#include "core/plans/plan_row.h"

#include "core/calendar/calendar.h"
#include "core/dates/dates.h"

namespace zep {

size_t RowRecordSize(PlanVersion version) {
  switch (version) {
    case PlanVersion::V0: return kRowRecordSizeV0;
    case PlanVersion::V1: return kRowRecordSizeV1;
    case PlanVersion::V2: return kRowRecordSizeV2;
  }
  return kRowRecordSizeV2;
}

void TPlanRow::Init(int year, const TEmployee& employee) {
  Init(year, employee, CurrentCalendar.get());
}

void TPlanRow::Init(int year, const TEmployee& employee, const TCalendar* calendar) {
  *this = TPlanRow();
  if (calendar) SetCalendarFlags(year, *calendar);
  DaysInYear = static_cast<int16_t>(zep::DayOfYear(31, 12, year));
  SetWorkingDays(year, employee);
  Compute(0, 0);
}

bool TPlanRow::Load(platform::ByteReader& in, PlanVersion version) {
  if (!in.Need(RowRecordSize(version))) return false;
  *this = TPlanRow();
  for (int d = 1; d <= kMaxDays; ++d) Days[static_cast<size_t>(d)] = in.U16();
  DaysInYear = in.I16();
  if (version == PlanVersion::V0) {
    // The oldest files keep the four day amounts as whole numbers.
    WorkDays = in.I16();
    LeaveTaken = in.I16();
    SpecialLeave = in.I16();
    Absences = in.I16();
    FreeDays = in.I16();
    LeaveRemaining = in.I16();
    CarriedOver = in.I16();
    Entitlement = in.I16();
  } else {
    WorkDays = in.Real();
    LeaveTaken = in.Real();
    SpecialLeave = in.I16();
    Absences = in.I16();
    FreeDays = in.I16();
    LeaveRemaining = in.Real();
    CarriedOver = in.Real();
    Entitlement = in.I16();
    HalfDays = in.I16();
    if (version == PlanVersion::V2) {
      for (int16_t& count : UserKindCounts) count = in.I16();
    }
  }
  // Every loop over the days runs to DaysInYear, so a count no year has
  // makes the record unusable.
  return in.ok() && DaysInYear >= 1 && DaysInYear <= kMaxDays;
}

void TPlanRow::Store(platform::ByteWriter& out) const {
  for (int d = 1; d <= kMaxDays; ++d) out.U16(Days[static_cast<size_t>(d)]);
  out.I16(DaysInYear);
  out.Real(WorkDays);
  out.Real(LeaveTaken);
  out.I16(SpecialLeave);
  out.I16(Absences);
  out.I16(FreeDays);
  out.Real(LeaveRemaining);
  out.Real(CarriedOver);
  out.I16(Entitlement);
  out.I16(HalfDays);
  for (int16_t count : UserKindCounts) out.I16(count);
}

void TPlanRow::SetCalendarFlags(int year) {
  if (CurrentCalendar) SetCalendarFlags(year, *CurrentCalendar);
}

void TPlanRow::SetCalendarFlags(int year, const TCalendar& calendar) {
  int16_t day = 1;
  int16_t month = 1;
  int16_t y = static_cast<int16_t>(year);
  const int daysInYear = zep::DaysInYear(year);
  for (int d = 1; d <= daysInYear && d <= kMaxDays; ++d) {
    DayWord& f = Days[static_cast<size_t>(d)];
    if (calendar.IsFreeDay(d, day, month, y)) {
      bool active = false;
      for (int16_t index : calendar.GetDayHolidays(d, year)) {
        if (index >= 0 && calendar.IsHolidayActive(index)) {
          active = true;
          break;
        }
      }
      f = static_cast<DayWord>(f | (active ? dkHoliday : dkWeekend));
    } else {
      f = static_cast<DayWord>(f & ~(dkWeekend | dkHoliday));
    }
    zep::NextDay(day, month, y);
  }
}

void TPlanRow::SetWorkingDays(int year, const TEmployee& employee) {
  const int daysInYear = zep::DaysInYear(year);
  int weekday = zep::Weekday(1, 1, year);  // [0, 6]
  for (int d = 1; d <= daysInYear && d <= kMaxDays; ++d) {
    DayWord& f = Days[static_cast<size_t>(d)];
    if (employee.IsOff(weekday) || (f & dkHoliday)) {
      f = static_cast<DayWord>(f & ~dkWorkday);
    } else {
      f = static_cast<DayWord>(f | dkWorkday);
    }
    weekday = (weekday + 1) % kDaysPerWeek;
  }
  Entitlement = employee.LeaveDays;
}

void TPlanRow::Compute(int firstDay, int lastDay) {
  WorkDays = 0;
  LeaveTaken = 0;
  SpecialLeave = 0;
  Absences = 0;
  FreeDays = 0;
  HalfDays = 0;
  UserKindCounts.fill(0);

  const int daysInYear = DaysInYear >= 0 && DaysInYear <= kMaxDays ? DaysInYear : kMaxDays;
  const int first = firstDay == 0 ? 1 : firstDay;
  const int last = lastDay == 0 ? daysInYear : lastDay;
  for (int d = first < 1 ? 1 : first; d <= last && d <= kMaxDays; ++d) {
    const DayWord f = Days[static_cast<size_t>(d)];
    if (const TUserKind* kind = UserKindOf(f)) {
      switch (kind->Counts()) {
        case UserKindCount::WorkingDay: WorkDays += 1; break;
        case UserKindCount::LeaveDay: LeaveTaken += 1; break;
        case UserKindCount::HalfDay: ++HalfDays; break;
        case UserKindCount::Nothing: break;
      }
      ++UserKindCounts[static_cast<size_t>(UserKindIndex(f))];
      continue;
    }
    if (f & dkHalfDay) {
      ++HalfDays;
    } else if (f == dkWorkday) {
      WorkDays += 1;
    } else if ((f & kNotFreeMask) == 0) {
      ++FreeDays;
    }
    if (f & dkLeave) {
      LeaveTaken += 1;
    } else if (f & dkSpecialLeave) {
      ++SpecialLeave;
    } else if (f & dkAbsence) {
      ++Absences;
    }
  }

  const double half = HalfDays / 2.0;
  WorkDays += half;
  LeaveTaken += half;
  if (first <= 1 && last == daysInYear) {
    LeaveRemaining = (Entitlement + CarriedOver) - LeaveTaken;
  }
}

bool TPlanRow::IsPresent(int day) const {
  if (day < 1 || day > kMaxDays) return false;
  const DayWord f = Days[static_cast<size_t>(day)];
  if (const TUserKind* kind = UserKindOf(f)) return kind->Present != 0;
  return (f & dkWorkday) && !(f & (dkLeave | dkSpecialLeave | dkAbsence));
}

}  // namespace zep
