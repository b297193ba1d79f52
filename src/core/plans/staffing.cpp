// Whether a group has its minimum staffing on a day of a plan, with a per-year cache in the group.
#include "core/plans/staffing.h"

#include <vector>

#include "core/dates/dates.h"
#include "core/plans/plan.h"

namespace zep {

namespace {

void ComputeStaffing(TGroup& group, const TPlan& plan) {
  const int daysInYear = DaysInYear(plan.Year);
  group.StaffedDays.fill(false);
  if (group.MinStaff <= 0) {
    for (int d = 1; d <= daysInYear; ++d) group.StaffedDays[static_cast<size_t>(d)] = true;
    return;
  }
  // The rows of the members, looked up once for the whole year.
  std::vector<const TPlanRow*> rows;
  rows.reserve(group.Members.size());
  if (plan.Department) {
    for (uint16_t member : group.Members) {
      const TEmployee* employee = nullptr;
      int position = 0;
      for (const TEmployee& e : plan.Department->Employees) {
        if (static_cast<uint16_t>(e.Number) == member) {
          employee = &e;
          break;
        }
        ++position;
      }
      if (employee) rows.push_back(plan.Rows.At(position));
    }
  }
  for (int d = 1; d <= daysInYear; ++d) {
    int present = 0;
    for (const TPlanRow* row : rows) {
      if (row && row->IsPresent(d) && ++present >= group.MinStaff) break;
    }
    group.StaffedDays[static_cast<size_t>(d)] = present >= group.MinStaff;
  }
}

}  // namespace

bool IsFullyStaffed(TGroup& group, const TPlan& plan, int day) {
  if (group.StaffedYear == 0 || group.StaffedYear != plan.Year) {
    ComputeStaffing(group, plan);
    group.StaffedYear = plan.Year;
  }
  if (day < 1 || day > TPlanRow::kMaxDays) return false;
  return group.StaffedDays[static_cast<size_t>(day)];
}

void InvalidateStaffing(TGroup& group) {
  group.InvalidateStaffing();
}

void InvalidateStaffing(TDepartment& department) {
  for (TGroup& group : department.Groups) group.InvalidateStaffing();
}

}  // namespace zep
