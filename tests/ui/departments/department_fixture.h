// Shared set-up of the department dialog tests: a program directory, a department on disk with
// plan files, stand-in plan windows, and helpers that work the dialogs by their control ids.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "core/plans/plan_fixture.h"
#include "platform/text.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "ui/plans/document_window.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace department_testing {

using platform::AsHelpDialog;
using platform::ModalDialog;
using platform::THelpDialog;

// A document window that shows a plan of a department: it says so when asked and agrees to
// close or not.
class StandInPlanWindow : public platform::TChildWindow, public zep::TPlanShower {
 public:
  StandInPlanWindow(const zep::TDepartment* department, bool mayClose)
      : department_(department), mayClose_(mayClose) {}
  const char* WindowClass() const override { return "ZEPWPLAN"; }
  long WindowMessage(int, uintptr_t, intptr_t) override { return 0; }
  bool ShowsPlan(const zep::TPlan&) const override { return false; }
  bool ShowsDepartment(const zep::TDepartment& department) const override {
    return &department == department_;
  }
  bool CanClose() override {
    ++asked;
    return mayClose_;
  }
  int asked = 0;

 private:
  const zep::TDepartment* department_;
  bool mayClose_;
};

// The department VERKAUF.ABT in a scratch program directory, which is also
// the current directory and holds the temporary files (backups) of the test.
class DepartmentTest : public shell_testing::ShellTest {
 protected:
  DepartmentTest() {
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::filesystem::create_directory(dir.File("tmp"));
    const char* tmp = std::getenv("TMPDIR");
    previousTmp_ = tmp ? tmp : "";
    hadTmp_ = tmp != nullptr;
    setenv("TMPDIR", dir.File("tmp").c_str(), 1);
  }
  ~DepartmentTest() override {
    platform::SetAtomicWriteFailAfter(-1);
    zep::OpenPlans().clear();
    if (hadTmp_) {
      setenv("TMPDIR", previousTmp_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    std::filesystem::current_path(previousDir_);
  }

  // Writes VERKAUF.ABT with these employees and groups and plan files for
  // the years; forgets the loaded departments, as a fresh program would.
  std::string MakeDepartment(const std::vector<zep::TEmployee>& employees,
                             const std::vector<zep::TGroup>& groups = {},
                             const std::vector<int>& years = {}) {
    const std::string path = plan_fixture::WriteDepartment(dir, "VERKAUF.ABT", employees, groups);
    for (int year : years) {
      std::vector<zep::TPlanRow> rows;
      for (const zep::TEmployee& e : employees) rows.push_back(plan_fixture::Row(year, e));
      // Each row carries a leave day of its own, so that rows can be told apart.
      for (size_t k = 0; k < rows.size(); ++k) rows[k].Days[10 + k] |= zep::dkLeave;
      dir.Write("VERKAUF." + std::to_string(year).substr(1),
                plan_fixture::PlanBytes(zep::PlanVersion::V2, path, year, rows));
    }
    zep::ForgetLoadedDepartments();
    return path;
  }

  // The department as its file holds it now.
  zep::TDepartment FileDepartment(const std::string& name = "VERKAUF.ABT") {
    zep::TDepartment d(dir.File(name));
    const std::string bytes = dir.Read(name);
    platform::ByteReader in(bytes);
    EXPECT_EQ(d.LoadBytes(in), zep::TDepartment::LoadResult::Ok);
    return d;
  }

  // The rows of a plan file: each row's leave day and entitlement.
  struct RowSummary {
    int leaveDay;  // the first day of the year with a leave mark, 0 for none
    int entitlement;
    bool operator==(const RowSummary&) const = default;
  };
  std::vector<RowSummary> PlanRows(const std::string& name) {
    std::vector<RowSummary> rows;
    zep::TPlan* plan = zep::OpenPlan(dir.File(name));
    EXPECT_NE(plan, nullptr) << name;
    if (!plan) return rows;
    for (const zep::TPlanRow& row : plan->Rows) {
      int leave = 0;
      for (int d = 1; d <= zep::TPlanRow::kMaxDays && leave == 0; ++d) {
        if (row.Days[static_cast<size_t>(d)] & zep::dkLeave) leave = d;
      }
      rows.push_back({leave, row.Entitlement});
    }
    zep::ClosePlan(plan);
    return rows;
  }

  // The files left in the temporary directory (backup copies).
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.File("tmp"))) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

  // Queues a dialog script that checks the dialog's name and works it.
  void OnDialog(const std::string& name, std::function<int(THelpDialog&)> script) {
    host.QueueDialog([name, script](ModalDialog& d) {
      EXPECT_EQ(d.DialogName(), name);
      THelpDialog* dialog = AsHelpDialog(d);
      if (d.DialogName() != name || !dialog) return platform::kIdCancel;
      return script(*dialog);
    });
  }
  // The warning dialog 301, answered with O&k.
  void ConfirmWarning() {
    OnDialog("301", [](THelpDialog& d) { return d.Press(platform::kIdOk); });
  }
  // Dialog 302 with these entries, then O&k (and Abbruch when O&k keeps it open).
  void EnterEmployee(const std::string& name, const std::string& firstName,
                     const std::string& number, const std::string& leaveDays) {
    OnDialog("302", [=](THelpDialog& d) {
      d.TypeText(110, name);
      d.TypeText(111, firstName);
      d.TypeText(112, number);
      d.TypeText(113, leaveDays);
      const int result = d.Press(platform::kIdOk);
      return result != 0 ? result : d.Press(platform::kIdCancel);
    });
  }

  plan_fixture::PlanWorld world;
  zep::TMainWindow window;

 private:
  std::filesystem::path previousDir_;
  std::string previousTmp_;
  bool hadTmp_ = false;
};

inline std::string Utf8(const std::string& ansi) {
  return platform::AnsiToUtf8(ansi);
}

}  // namespace department_testing
