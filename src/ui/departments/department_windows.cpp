// Closing the windows that show plans of a department.
#include "ui/departments/department_windows.h"

#include <QMdiSubWindow>

#include "platform/qt/frame.h"
#include "platform/qt/window_message.h"

namespace zep {

intptr_t ShowsDepartmentParam(const TShowsDepartmentQuery& query) {
  return reinterpret_cast<intptr_t>(&query);
}

const TShowsDepartmentQuery* ShowsDepartmentQuery(intptr_t lParam) {
  return reinterpret_cast<const TShowsDepartmentQuery*>(lParam);
}

long AnswerShowsDepartment(intptr_t lParam, const TDepartment* shown, const QWidget* window) {
  const TShowsDepartmentQuery* query = ShowsDepartmentQuery(lParam);
  if (!query || !shown || query->Department != shown || query->Asker == window) return 0;
  return platform::kQueryAnswered;
}

bool CloseDepartmentWindows(const TDepartment& department) {
  const TShowsDepartmentQuery query{&department, nullptr};
  // A window that agreed to close is gone before the next question, so the
  // questions end when no window answers any more.
  while (QWidget* window = platform::QueryChildren(platform::um_ShowsDepartment, 0,
                                                   ShowsDepartmentParam(query))) {
    if (platform::TChildWindow* closable = platform::AsChildWindow(window)) {
      if (!closable->CanClose()) return false;
    }
    if (QMdiSubWindow* sub = platform::SubWindowOf(window)) {
      delete sub;
    } else {
      delete window;
    }
  }
  return true;
}

}  // namespace zep
