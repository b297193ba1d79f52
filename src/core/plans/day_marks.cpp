// The day-kind commands of the plan grid: one mark on every day of a marked range, with the checks.
#include "core/plans/day_marks.h"

#include <algorithm>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "core/plans/staffing.h"

namespace zep {

// Changes day words by command and reports leave that breaks a rule. SetDayMark clips a marked
// range to the plan, passes each day through ApplyDayMark, recomputes the row and only then asks
// RowWarnings, which reads the recomputed figures. ApplyDayMark works on one word without touching
// the plan, and hands a lock conflict back through a flag that it sets but does not clear, so the
// caller resets it for each row.
TMarkedRange TMarkedRange::Between(int anchorRow, int anchorDay, int cursorRow, int cursorDay) {
  TMarkedRange range;
  range.FirstRow = std::min(anchorRow, cursorRow);
  range.LastRow = std::max(anchorRow, cursorRow);
  range.FirstDay = std::min(anchorDay, cursorDay);
  range.LastDay = std::max(anchorDay, cursorDay);
  range.SingleCell = anchorRow == cursorRow && anchorDay == cursorDay;
  return range;
}

namespace {

constexpr DayWord kHalfDayAndKind = dkHalfDay | kUserKindBits;
constexpr DayWord kLeaveKinds = dkLeave | dkSpecialLeave | dkAbsence;

bool IsWeekendOrHoliday(DayWord f) {
  return (f & (dkWeekend | dkHoliday)) != 0;
}

DayWord Without(DayWord f, DayWord bits) {
  return static_cast<DayWord>(f & ~bits);
}
DayWord With(DayWord f, DayWord bits) {
  return static_cast<DayWord>(f | bits);
}

int UserKindOfCommand(DayWord value) {
  if ((value & 0x00FF) != 0 || value == 0) return -1;
  // Exactly one user-kind bit is accepted: 0x0300 yields index 0, whose bit 0x0100 differs from
  // the value, so the result is -1.
  const int index = UserKindIndex(value);
  return UserKindBit(index) == value ? index : -1;
}

}  // namespace

DayWord ApplyDayMark(DayWord f, DayWord value, bool singleCell, bool& lockWarning) {
  switch (value) {
    case dkLeave:
    case dkSpecialLeave: {
      // Leave needs a working day; on other days the command just clears the half day and the
      // user-defined kind. With the lock set, 0x0084 becomes 0x0085 under dkLeave and raises the
      // warning.
      if (f & dkWorkday) {
        const DayWord other = value == dkLeave ? dkSpecialLeave : dkLeave;
        f = Without(With(f, value), other | dkAbsence);
        if (f & dkLeaveLock) lockWarning = true;
      }
      return Without(f, kHalfDayAndKind);
    }
    case dkHalfDay:
      // A range passes over weekends and holidays, so marking a whole week leaves its Saturday
      // without the flag; a single cell sets it even there.
      if (!IsWeekendOrHoliday(f) || singleCell) f = With(f, dkHalfDay);
      return Without(f, kLeaveKinds);
    case dkWorkday:
      f = Without(f, kHalfDayAndKind);
      if (!IsWeekendOrHoliday(f) || singleCell) f = With(f, dkWorkday);
      return Without(f, kLeaveKinds);
    case dkAbsence:
      f = Without(f, kHalfDayAndKind);
      // Leave, special leave and absence exclude one another, so setting one removes the other
      // two.
      if (f & dkWorkday) f = Without(With(f, dkAbsence), dkLeave | dkSpecialLeave);
      return f;
    case kFreeDayCommand:
      return Without(f, kHalfDayAndKind | dkWorkday);
    case dkLeaveLock: {
      const TUserKind* kind = UserKindOf(f);
      // Locking a day that already holds leave warns too, so the conflict is noticed whichever of
      // the two marks comes first.
      if ((f & (dkLeave | dkSpecialLeave)) || (kind && kind->Present == 0)) lockWarning = true;
      return With(f, dkLeaveLock);
    }
    case kUnlockCommand:
      return Without(f, dkLeaveLock);
    default:
      break;
  }
  const int index = UserKindOfCommand(value);
  if (index < 0) return f;  // no command of the system
  const TUserKind& kind = UserKinds()[static_cast<size_t>(index)];
  f = Without(f, kHalfDayAndKind);
  // On a day that is both weekend and holiday, one of the two permissions is enough. Where neither
  // applies, the day still loses its earlier half day or user-defined kind, because those bits are
  // cleared before this test.
  const bool allowed = !IsWeekendOrHoliday(f) || ((f & dkWeekend) && kind.OnWeekends) ||
                       ((f & dkHoliday) && kind.OnHolidays);
  if (allowed) {
    // Leave bits already in the word stay beneath the new kind, which takes precedence when the
    // symbol is chosen.
    f = With(f, value);
    if (kind.Counts() == UserKindCount::LeaveDay && (f & dkLeaveLock)) lockWarning = true;
  }
  return f;
}

bool ChecksLeave(DayWord value) {
  const int userKind = UserKindOfCommand(value);
  return value == dkLeave || value == dkHalfDay ||
         (userKind >= 0 &&
          UserKinds()[static_cast<size_t>(userKind)].Counts() == UserKindCount::LeaveDay);
}

std::vector<std::string> RowWarnings(const TPlan& plan, int r, bool checksLeave, bool lockWarning) {
  std::vector<std::string> warnings;
  const TPlanRow* row = plan.Rows.At(r);
  if (!row) return warnings;
  // A row without a matching employee still gets its warnings, with an empty name.
  const TEmployee* employee =
      plan.Department && r < static_cast<int>(plan.Department->Employees.size())
          ? &plan.Department->Employees[static_cast<size_t>(r)]
          : nullptr;
  const std::string name = employee ? employee->Name : std::string();
  // Remaining leave of -2.5 is reported as an excess of 2.5; exactly 0 is still within the
  // entitlement.
  if (checksLeave && row->LeaveRemaining < 0) {
    const std::string excess = Format("%.1f", -row->LeaveRemaining);
    warnings.push_back(Format(GetText(Text::TooMuchLeave), name, excess));
  }
  if (lockWarning) warnings.push_back(Format(GetText(Text::LeaveDespiteLock), name));
  return warnings;
}

void SetDayMark(TPlan& plan, const TMarkedRange& range, DayWord value) {
  plan.Modified = true;
  if (plan.Department) InvalidateStaffing(*plan.Department);

  const bool checksLeave = ChecksLeave(value);
  const std::string caption = GetText(Text::Attention);

  const int firstRow = std::max(range.FirstRow, 0);
  const int lastRow = std::min(range.LastRow, plan.Rows.Count() - 1);
  for (int r = firstRow; r <= lastRow; ++r) {
    TPlanRow& row = plan.Rows[r];
    // Starts afresh for each row and gathers over all its days, so an employee gets one lock
    // warning however many locked days were hit.
    bool lockWarning = false;
    // Day numbers index Days directly, from 1. The clipping drops day 366 in a year of 365 days.
    const int lastDay = std::min<int>(range.LastDay, row.DaysInYear);
    for (int d = std::max(range.FirstDay, 1); d <= lastDay; ++d) {
      DayWord& f = row.Days[static_cast<size_t>(d)];
      f = ApplyDayMark(f, value, range.SingleCell, lockWarning);
    }
    // Must come before RowWarnings, which would otherwise judge the remaining leave from before
    // the change.
    row.Compute(0, 0);
    for (const std::string& warning : RowWarnings(plan, r, checksLeave, lockWarning))
      ShowText(warning, caption, platform::Icon::Exclamation);
  }
  // Told once after the last row, so observers find every row recomputed.
  NotifyPlanChanged(plan);
}

}  // namespace zep
