// The question that finds the windows showing plans of a department, and closing those windows.
#pragma once

#include <QWidget>
#include <cstdint>

namespace zep {

class TDepartment;

// The record that um_ShowsDepartment carries in its long parameter: the
// department asked about and the window that asks (nullptr when no window
// asks). A document window answers kQueryAnswered when it is not the asker
// and its plan belongs to the department.
struct TShowsDepartmentQuery {
  const TDepartment* Department = nullptr;
  const QWidget* Asker = nullptr;
};

// The long parameter of um_ShowsDepartment for a query record, and back.
intptr_t ShowsDepartmentParam(const TShowsDepartmentQuery& query);
const TShowsDepartmentQuery* ShowsDepartmentQuery(intptr_t lParam);

// The answer of a window that shows a plan of department shown to a
// um_ShowsDepartment with that long parameter: kQueryAnswered when the
// department is the one asked about and the window is not the asker, 0 otherwise.
long AnswerShowsDepartment(intptr_t lParam, const TDepartment* shown, const QWidget* window);

// Closes every window of the frame that shows a plan of the department. Each
// is asked first whether it may close (a modified plan asks whether to save);
// false as soon as one refuses, and then it and the windows not yet asked stay open.
bool CloseDepartmentWindows(const TDepartment& department);

}  // namespace zep
