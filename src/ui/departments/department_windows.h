// Closing the windows that show plans of a department.
#pragma once

#include <string>

namespace zep {

class TDepartment;

// Closes every window of the frame that shows a plan of the department: the
// windows that show a plan of it are asked in turn whether they may
// close (a modified plan asks whether to save) and closed at once. False as
// soon as one refuses; it and the windows not yet asked stay open.
bool CloseDepartmentWindows(const TDepartment& department);

// Whether a department is read once more once its windows have closed, so that it holds what
// they saved on closing.
enum class AfterClosing { ReadAgain, Keep };

// Opens the department of path for a change that its windows must not see: the windows that
// show its plans close first (see CloseDepartmentWindows). Nothing when it cannot be opened or
// a window refuses to close; the department is then released again. The caller releases what
// is returned.
TDepartment* OpenDepartmentWithoutWindows(const std::string& path, AfterClosing after);

}  // namespace zep
