// Whether a group has its minimum staffing on a day of a plan, with a per-year cache in the group.
#pragma once

#include "core/departments/department.h"
#include "core/departments/group.h"

namespace zep {

class TPlan;

// Whether at least MinStaff members of the group are present on the day
// (1..366) of the plan. The answers of a whole year are kept in the group
// until InvalidateStaffing or a question for another year; a question to a
// group without them works them out for every such group of the plan's
// department at once. A member without an employee, or whose employee has
// no row in the plan, is not present.
bool IsFullyStaffed(TGroup& group, const TPlan& plan, int day);

// Drops the cached staffing of one group, or of every group of a department.
void InvalidateStaffing(TGroup& group);
void InvalidateStaffing(TDepartment& department);

}  // namespace zep
