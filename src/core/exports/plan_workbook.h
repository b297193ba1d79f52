// The year plan as an XLSX workbook for spreadsheet programs: one worksheet per plan with a row per
// employee and a column per day, filled by the kind of the day, and a worksheet with the legend.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/plans/day_kind.h"

namespace zep {

class TCalendar;
class TPlan;

// The kinds a day's cell is filled for; the legend lists them in this order.
enum class CellKind {
  Workday,
  Leave,
  SpecialLeave,
  HalfDay,
  Absence,
  FreeDay,
  WeekendWork,
  HolidayWork,
  Weekend,
  Holiday,
  LeaveLock,
  UserKind,
};

// The kind a day word is shown as, following the choice of its symbol: a
// user-defined kind, then a half day, then what is marked on a working day,
// then holiday, weekend or a free day. userKind gets the kind's index 0..7
// for CellKind::UserKind and -1 otherwise. A leave lock on a working day
// without any other mark is CellKind::LeaveLock.
CellKind CellKindOf(DayWord f, int& userKind);

// The fill of a kind as 0xRRGGBB, for user-defined kinds by their index;
// -1 for no fill (an ordinary working day).
long CellFill(CellKind kind, int userKind);

// The workbook of the plans: for each plan a worksheet named after its
// department and year (at most 31 characters, unique), with the heading rows
// month, day, weekday and ISO week above the days, one row per employee
// named as the plan window names him (DisplayName), the symbol of every day
// on its kind's fill (days under a leave lock underlined), and after the
// days the columns of entitlement, leave taken, remaining leave and leave
// carried over. The heading rows and the name column are frozen and printed
// on every page; the print area is the whole table on landscape A4 pages,
// one month per page. A second worksheet "Legende" lists the symbols of the
// kinds with their fills, the active user-defined kinds by name. calendar
// gives the month and weekday names (German names without one). Empty, and
// error set to the reason, when the workbook cannot be made.
std::optional<std::string> PlansAsWorkbook(const std::vector<const TPlan*>& plans,
                                           const TCalendar* calendar, std::string& error);

}  // namespace zep
