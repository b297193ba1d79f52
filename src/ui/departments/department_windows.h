// Closing the windows that show plans of a department.
#pragma once

namespace zep {

class TDepartment;

// Closes every window of the frame that shows a plan of the department: the
// windows that answer um_ShowsDepartment are asked in turn whether they may
// close (a modified plan asks whether to save) and closed at once. False as
// soon as one refuses; it and the windows not yet asked stay open.
bool CloseDepartmentWindows(const TDepartment& department);

}  // namespace zep
