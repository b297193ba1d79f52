// Closing the windows that show plans of a department.
#include "ui/departments/department_windows.h"

#include <QMdiSubWindow>

#include "core/departments/department.h"
#include "ui/plans/document_window.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace zep {

bool CloseDepartmentWindows(const TDepartment& department) {
  // A window that agreed to close is gone before the next question, so the
  // questions end when no window answers any more.
  while (QWidget* window = WindowShowingDepartment(department)) {
    if (platform::TChildWindow* child = platform::AsChildWindow(window)) {
      if (!child->CanClose()) return false;
    }
    if (QMdiSubWindow* sub = platform::SubWindowOf(window)) {
      delete sub;
    } else {
      delete window;
    }
  }
  return true;
}

TDepartment* OpenDepartmentWithoutWindows(const std::string& path, AfterClosing after) {
  TDepartment* department = OpenDepartment(path);
  if (!department) return nullptr;
  if (!CloseDepartmentWindows(*department)) {
    ReleaseDepartment(department);
    return nullptr;
  }
  if (after == AfterClosing::Keep) return department;
  ReleaseDepartment(department);
  return OpenDepartment(path);
}

}  // namespace zep
