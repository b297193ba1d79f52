// What marking an employee's days does to the staffing of his groups.
#pragma once

#include <string>
#include <vector>

#include "core/dates/dates.h"
#include "core/plans/plan.h"

namespace server {

// One group of the employee after the marks.
struct TGroupStaffing {
  std::string Group;      // UTF-8
  int Minimum = 0;        // the group's minimum staffing
  int LowestPresent = 0;  // the fewest members present on a day of the range
  // The days of the range that had the minimum before and fall below it because the employee is
  // away by the marks.
  std::vector<zep::JulianDay> ShortDays;
};

// Looks at the groups of one employee that have a minimum staffing, over days of a plan's year:
// made before the marks, it notes which days each group had its minimum on; After tells what
// the marks made of them.
class TStaffingProbe {
 public:
  // row is the employee's row in plan, firstDay..lastDay days of the plan's year (1-based).
  TStaffingProbe(zep::TPlan& plan, int row, int firstDay, int lastDay);

  // The groups' staffing now that the row has been marked; before is the row as it was.
  std::vector<TGroupStaffing> After(const zep::TPlanRow& before) const;

 private:
  zep::TPlan& plan_;
  int row_;
  int firstDay_;
  int lastDay_;
  std::vector<zep::TGroup*> groups_;
  std::vector<std::vector<bool>> staffedBefore_;  // per group, per day of the range
};

// How a warning speaks of the staffing: of marks only tried, or of marks made.
enum class TStaffingTense { Would, Does };

// The warning for each group that falls below its minimum on some day: "Die Gruppe Kasse hätte
// an 5 Tagen weniger als 2 anwesende Mitarbeiter: 05.07.2027, …".
std::vector<std::string> StaffingWarnings(const std::vector<TGroupStaffing>& staffing,
                                          TStaffingTense tense);

}  // namespace server
