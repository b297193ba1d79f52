// The year plan as an XLSX workbook for spreadsheet programs: one worksheet per plan with a row per
// employee and a column per day, filled by the kind of the day, and a worksheet with the legend.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zep {

class TCalendar;
class TPlan;

// The workbook of the plans: for each plan a worksheet named after its
// department and year (at most 31 characters, unique), with the heading rows
// month, day, weekday and ISO week above the days, one row per employee
// named as the plan window names him (DisplayName), the symbol of every day
// on its kind's fill from KindColours (days under a leave lock underlined,
// a working day without a fill of its own left white), and after the
// days the columns of entitlement, leave taken, remaining leave and leave
// carried over. The heading rows and the name column are frozen and printed
// on every page; the print area is the whole table on landscape A4 pages,
// one month per page. A second worksheet "Legende" lists the symbols of the
// day kinds with their fills, the active user-defined kinds by name. calendar
// gives the month and weekday names (German names without one). Empty, and
// error set to the reason, when the workbook cannot be made.
std::optional<std::string> PlansAsWorkbook(const std::vector<const TPlan*>& plans,
                                           const TCalendar* calendar, std::string& error);

}  // namespace zep
