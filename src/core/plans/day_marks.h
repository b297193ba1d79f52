// The day-kind commands of the plan grid: one mark on every day of a marked range, with the checks.
#pragma once

#include <string>
#include <vector>

#include "core/plans/day_kind.h"

namespace zep {

class TPlan;

// The marked range of the plan grid: employee indexes (0-based) and days of
// the year, both inclusive and in ascending order.
struct TMarkedRange {
  int FirstRow = 0;
  int LastRow = 0;
  int FirstDay = 1;
  int LastDay = 1;
  bool SingleCell = false;

  // The range between an anchor and a cursor cell, each a row and a day.
  static TMarkedRange Between(int anchorRow, int anchorDay, int cursorRow, int cursorDay);
};

// The new day word when the command value is applied to f; lockWarning is
// set when the change gives leave despite a leave lock.
DayWord ApplyDayMark(DayWord f, DayWord value, bool singleCell, bool& lockWarning);

// Applies the command value (a DayKind flag, kFreeDayCommand, kUnlockCommand
// or a user-kind bit) to every day of the range: the plan is marked
// modified, the department's staffing caches are dropped, each changed row
// is recomputed and checked (leave beyond entitlement, leave despite a
// lock, shown as warnings), and the plan observers are told. Rows and days
// outside the plan are left out.
void SetDayMark(TPlan& plan, const TMarkedRange& range, DayWord value);

// Whether a command value is checked against the entitlement: leave, a half
// day and a user-defined kind that counts as leave.
bool ChecksLeave(DayWord value);

// The warnings (Windows-1252) about row r after a command changed it: leave
// beyond the entitlement when checksLeave, leave despite a lock when lockWarning.
std::vector<std::string> RowWarnings(const TPlan& plan, int r, bool checksLeave, bool lockWarning);

}  // namespace zep
