// Whether a group has its minimum staffing on a day of a plan, with a per-year cache in the group.
#include "core/plans/staffing.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/dates/dates.h"
#include "core/plans/plan.h"

namespace zep {

namespace {

// The position of each employee of the department by the low 16 bits of his number, which is
// what a group keeps of its members; the first employee with those bits, -1 for none.
std::vector<int32_t> PositionsByMember(const TDepartment* department) {
  std::vector<int32_t> positions(size_t{1} << 16, -1);
  if (!department) return positions;
  int32_t position = 0;
  for (const TEmployee& e : department->Employees) {
    int32_t& slot = positions[static_cast<uint16_t>(e.Number)];
    if (slot < 0) slot = position;
    ++position;
  }
  return positions;
}

bool IsStale(const TGroup& group, const TPlan& plan) {
  return group.StaffedYear == 0 || group.StaffedYear != plan.Year;
}

// The staffed days of a whole year: the present members are counted row by row, each row's days
// in one pass over its day words.
void ComputeStaffing(TGroup& group, const TPlan& plan, const std::vector<int32_t>& positions) {
  const int daysInYear = DaysInYear(plan.Year);
  group.StaffedDays.fill(false);
  group.StaffedYear = plan.Year;
  if (group.MinStaff <= 0) {
    for (int d = 1; d <= daysInYear; ++d) group.StaffedDays[static_cast<size_t>(d)] = true;
    return;
  }
  // A day word without a user-defined kind is present when it is a working day without leave,
  // special leave or absence; one with such a kind is left to IsPresent.
  constexpr DayWord kPresenceBits =
      kUserKindBits | dkWorkday | dkLeave | dkSpecialLeave | dkAbsence;
  std::array<int32_t, TPlanRow::kMaxDays + 1> present{};
  for (uint16_t member : group.Members) {
    const TPlanRow* row = plan.Rows.At(positions[member]);
    if (!row) continue;
    DayWord kinds = 0;
    for (int d = 1; d <= daysInYear; ++d) {
      const DayWord f = row->Days[static_cast<size_t>(d)];
      present[static_cast<size_t>(d)] += (f & kPresenceBits) == dkWorkday ? 1 : 0;
      kinds |= f;
    }
    if (kinds & kUserKindBits) {
      for (int d = 1; d <= daysInYear; ++d) {
        if (row->Days[static_cast<size_t>(d)] & kUserKindBits)
          present[static_cast<size_t>(d)] += row->IsPresent(d) ? 1 : 0;
      }
    }
  }
  for (int d = 1; d <= daysInYear; ++d)
    group.StaffedDays[static_cast<size_t>(d)] = present[static_cast<size_t>(d)] >= group.MinStaff;
}

}  // namespace

bool IsFullyStaffed(TGroup& group, const TPlan& plan, int day) {
  if (IsStale(group, plan)) {
    // Every group of the department whose answers are out of date is brought up to date at once,
    // with one lookup of the members' rows: the plan window asks for all of them.
    const std::vector<int32_t> positions = PositionsByMember(plan.Department);
    bool inDepartment = false;
    if (plan.Department) {
      for (TGroup& g : plan.Department->Groups) {
        if (&g == &group) inDepartment = true;
        if (IsStale(g, plan)) ComputeStaffing(g, plan, positions);
      }
    }
    if (!inDepartment) ComputeStaffing(group, plan, positions);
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
