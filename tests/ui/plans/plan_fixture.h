// A program directory with a department and its plan, a main window and the plan's window in it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "ui/plans/plan_grid.h"
#include "ui/plans/plan_window.h"
#include "widgets/frame.h"

namespace plan_testing {

// Employee k (0-based) is number k + 1, "Name<k+1>", "Vor<k+1>", 30 days of leave.
inline zep::TDepartment MakeDepartment(const std::string& path, int employees) {
  zep::TDepartment department(path);
  for (int k = 0; k < employees; ++k) {
    zep::TEmployee e(k + 1);
    e.Name = "Name" + std::to_string(k + 1);
    e.FirstName = "Vor" + std::to_string(k + 1);
    e.LeaveDays = 30;
    department.Employees.push_back(e);
  }
  return department;
}

inline std::string DepartmentBytes(const zep::TDepartment& department) {
  platform::ByteWriter out;
  department.Write(out);
  return out.Take();
}

class PlanWindowTest : public shell_testing::ShellTest {
 protected:
  // A calendar with 1 May as its one holiday, a department X.ABT of the
  // given employees (with groups when given) and its plan of the year.
  void SetUpPlan(int employees, int planYear, std::vector<zep::TGroup> groups = {}) {
    zep::TCalendar calendar;
    zep::THoliday may;
    may.Rule.Active = 1;
    may.Rule.RuleKind = zep::rule_kind::kFixedDate;
    may.Rule.DayValue = 121;  // 1 May in a common year
    may.Name = "Maifeiertag";
    calendar.SetHolidays({may});
    dir.Write("Z_KAL.KDF", calendar.FileImage());
    zep::CurrentCalendar() = zep::LoadCalendar(dir.File("Z_KAL.KDF"));
    ASSERT_TRUE(zep::CurrentCalendar());
    zep::TDepartment made = MakeDepartment(dir.File("X.ABT"), employees);
    made.Groups = std::move(groups);
    dir.Write("X.ABT", DepartmentBytes(made));
    year = planYear;
    department = zep::OpenDepartment(dir.File("X.ABT"));
    ASSERT_TRUE(department);
    ASSERT_TRUE(zep::CreatePlanFile(*department, year, zep::NewPlan::Yes, &planFile));
  }

  // Opens a window of the plan in the main window and lays it out.
  zep::TPlanWindow* OpenWindow(QSize size = QSize(900, 500)) {
    EXPECT_TRUE(zep::OpenPlanWindow(planFile, department, year));
    auto* window = dynamic_cast<zep::TPlanWindow*>(platform::FrameChildren().back());
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    main.show();
    platform::SubWindowOf(window)->resize(size);
    QApplication::processEvents();
    window->PlanGrid()->setFocus();
    QApplication::processEvents();
    return window;
  }

  zep::TPlan* Plan() { return zep::FindOpenPlan(planFile); }
  zep::DayWord Day(int row, int day) { return Plan()->Rows[row].Days[static_cast<size_t>(day)]; }

  void CloseWindow(zep::TPlanWindow* window) {
    platform::SubWindowOf(window)->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  zep::TMainWindow main;
  zep::TDepartment* department = nullptr;
  std::string planFile;
  int year = 0;
};

}  // namespace plan_testing
