// The department dialog and the employee dialog, with the plan files kept in step.
#include "ui/departments/department_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "department_fixture.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "support/run_tool.h"
#include "ui/departments/department_commands.h"
#include "ui/departments/employee_dialog.h"

namespace department_testing {
namespace {

using plan_fixture::Employee;
using platform::Answer;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;
using zep::TDepartmentDialog;

class DepartmentDialogTest : public DepartmentTest {
 protected:
  // VERKAUF.ABT with the numbers 1 and 3, a group of both, and the plans of 2024 and 2025.
  void SetUp() override {
    zep::TGroup team("Team");
    team.Members = {1, 3};
    path =
        MakeDepartment({Employee(1, "Meier", 30), Employee(3, "Adam", 25)}, {team}, {2024, 2025});
    before = {{"VERKAUF.ABT", dir.Read("VERKAUF.ABT")},
              {"VERKAUF.024", dir.Read("VERKAUF.024")},
              {"VERKAUF.025", dir.Read("VERKAUF.025")}};
  }
  // Queues the warning and dialog 300 with the script; the dialogs opened
  // from dialog 300 are queued after it, then Run starts the command.
  void OnDepartmentDialog(std::function<int(TDepartmentDialog&)> script) {
    ConfirmWarning();
    OnDialog("300",
             [script](THelpDialog& d) { return script(dynamic_cast<TDepartmentDialog&>(d)); });
  }
  void Run() { zep::EditDepartment("verkauf"); }

  void ExpectFilesAsBefore() {
    for (const auto& [name, bytes] : before) EXPECT_EQ(dir.Read(name), bytes) << name;
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_FALSE(platform::FileExists(dir.File("VERKAUF.~JN")));
  }
  // The department in memory, as the program holds it.
  zep::TDepartment& Loaded() { return *zep::OpenDepartment(path); }

  std::string path;
  std::vector<std::pair<std::string, std::string>> before;
};

TEST_F(DepartmentDialogTest, ANewEmployeeTakesTheFreeNumberAndEveryPlanGainsItsRow) {
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    EXPECT_EQ(d.ItemCount(110), 2);
    d.Press(103);
    // The plans have the row as soon as the employee dialog has ended.
    EXPECT_EQ(PlanRows("VERKAUF.024").size(), 3u);
    EXPECT_EQ(d.ItemCount(110), 3);
    EXPECT_EQ(d.Selection(110), 2);
    return d.Press(kIdOk);
  });
  OnDialog("302", [](THelpDialog& d) {
    EXPECT_EQ(d.Text(110), " ");
    EXPECT_EQ(d.Text(111), " ");
    EXPECT_EQ(d.Text(112), "2");
    EXPECT_EQ(d.Text(113), "0");
    // The boxes are the working days: Monday to Friday.
    for (int w = 0; w < 7; ++w) EXPECT_EQ(d.IsChecked(115 + w), w < 5) << w;
    // Abbruch keeps the new employee as it was made.
    return d.Press(kIdCancel);
  });
  Run();
  const zep::TDepartment written = FileDepartment();
  ASSERT_EQ(written.Employees.size(), 3u);
  EXPECT_EQ(written.Employees[2], zep::TEmployee(2));
  for (const char* plan : {"VERKAUF.024", "VERKAUF.025"}) {
    SCOPED_TRACE(plan);
    const std::vector<RowSummary> rows = PlanRows(plan);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (RowSummary{10, 30}));
    EXPECT_EQ(rows[1], (RowSummary{11, 25}));
    EXPECT_EQ(rows[2], (RowSummary{0, 0}));
  }
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(DepartmentDialogTest, EmployeeEntriesAreCheckedInOrder) {
  struct Case {
    const char* number;
    const char* leaveDays;
    const char* message;  // empty: accepted
    int stored;
  };
  const Case cases[] = {
      {"3", "30", "Mitarbeiternummer ist bereits vergeben!", 0},  // Adam's number
      {"1", "30", "", 1},                                         // its own number
      {"  12", "30", "", 12},
      {"-4", "30", "", -4},
      {"-32768", "30", "", -32768},
      {"32767", "0", "", 32767},
      {"5", "999", "", 5},
      // Outside the 16 bits of the file, and leave days outside 0 to 999, are refused.
      {"40000", "30", "Nummer: ungültige Angabe (-32768 bis 32767)!", 0},
      {"-32769", "30", "Nummer: ungültige Angabe (-32768 bis 32767)!", 0},
      {"5", "-5", "Urlaubstage: ungültige Angabe (0 bis 999)!", 0},
      {"5", "-0", "", 5},
      {"abc", "x", "Nummer: Ungültige Eingabe!", 0},  // the number is checked first
      {"", "30", "Nummer: Ungültige Eingabe!", 0},
      {"5x", "30", "Nummer: Ungültige Eingabe!", 0},
      {"5", "", "Anzahl Urlaubstage: Ungültige Eingabe!", 0},
      {"5", "3a", "Anzahl Urlaubstage: Ungültige Eingabe!", 0},
  };
  zep::TDepartment department(path);
  department.Employees = {Employee(1, "Meier", 30), Employee(3, "Adam", 25)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    zep::TEmployeeDialog d(nullptr, department, 0);
    d.TransferIn();
    d.TypeText(112, c.number);
    d.TypeText(113, c.leaveDays);
    const int result = d.Press(kIdOk);
    if (*c.message) {
      EXPECT_EQ(result, 0);  // the dialog stays open with the values as typed
      EXPECT_EQ(d.Text(112), c.number);
      ASSERT_EQ(host.Messages().size(), 1u);
      EXPECT_EQ(Utf8(host.Messages()[0].text), c.message);
      EXPECT_EQ(host.Messages()[0].icon, Icon::Exclamation);
      // Only the taken number's message has no caption of its own.
      EXPECT_EQ(host.Messages()[0].caption,
                std::string(c.message).starts_with("Mitarbeiter") ? "" : "Achtung!");
    } else {
      EXPECT_EQ(result, kIdOk);
      EXPECT_EQ(d.Values().Number, c.stored);
      EXPECT_TRUE(host.Messages().empty());
    }
    host.TakeMessages();
  }
}

TEST_F(DepartmentDialogTest, ValuesWiderThanTheirFieldsAreShownWholeAndKeptByOk) {
  struct Case {
    int32_t number;
    int16_t leaveDays;
  };
  const Case cases[] = {
      {-25536, 30},  // what 40000 became when it was entered
      {100000, 30},  // a number from a file beyond the 16 bits the dialog assigns
      {7, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    zep::TDepartment department(path);
    department.Employees = {Employee(c.number, "Meier", c.leaveDays), Employee(3, "Adam")};
    zep::TEmployeeDialog d(nullptr, department, 0);
    d.TransferIn();
    EXPECT_EQ(d.Text(112), std::to_string(c.number));
    EXPECT_EQ(d.Text(113), std::to_string(c.leaveDays));
    ASSERT_EQ(d.Press(kIdOk), kIdOk);
    EXPECT_EQ(d.Values().Number, c.number);
    EXPECT_EQ(d.Values().LeaveDays, c.leaveDays);
  }
  // A number typed anew must keep within 16 bits.
  zep::TDepartment department(path);
  department.Employees = {Employee(100000, "Meier")};
  zep::TEmployeeDialog d(nullptr, department, 0);
  d.TransferIn();
  d.TypeText(112, "100001");
  ASSERT_EQ(d.Press(kIdOk), 0);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Utf8(host.Messages()[0].text), "Nummer: ungültige Angabe (-32768 bis 32767)!");
  host.TakeMessages();
  d.TypeText(112, "-31071");
  ASSERT_EQ(d.Press(kIdOk), kIdOk);
  EXPECT_EQ(d.Values().Number, -31071);
}

TEST_F(DepartmentDialogTest, TheEntryAtFaultIsSelectedForRetyping) {
  zep::TDepartment department(path);
  department.Employees = {Employee(1, "Meier", 30), Employee(3, "Adam", 25)};
  zep::TEmployeeDialog d(nullptr, department, 0);
  d.TransferIn();
  d.TypeText(112, "3");
  EXPECT_EQ(d.Press(kIdOk), 0);
  EXPECT_EQ(d.ControlAs<QLineEdit>(112)->selectedText(), "3");
  d.TypeText(112, "1");
  d.TypeText(113, "x");
  EXPECT_EQ(d.Press(kIdOk), 0);
  EXPECT_EQ(d.ControlAs<QLineEdit>(113)->selectedText(), "x");
  host.TakeMessages();
}

TEST_F(DepartmentDialogTest, TheWeekdayBoxesStoreTheDaysOff) {
  zep::TDepartment department(path);
  department.Employees = {Employee(1, "Meier")};
  department.Employees[0].DaysOff = 0x81;  // Monday off, and the unused bit 7
  zep::TEmployeeDialog d(nullptr, department, 0);
  d.TransferIn();
  EXPECT_FALSE(d.IsChecked(115));
  EXPECT_TRUE(d.IsChecked(120));
  d.Click(115);  // now works on Monday
  d.Click(121);  // no more on Sunday
  ASSERT_EQ(d.Press(kIdOk), kIdOk);
  EXPECT_EQ(d.Values().DaysOff, 0x80 | 0x40);
}

TEST_F(DepartmentDialogTest, ChangingOnlyTheLeaveDaysRewritesEveryPlan) {
  OnDepartmentDialog([](TDepartmentDialog& d) {
    d.Select(110, 1);
    d.Press(102);
    EXPECT_EQ(d.ItemText(110, 1), "Adam, Vorname, 3");
    return d.Press(kIdOk);
  });
  EnterEmployee("Adam", "Vorname", "3", "28");
  Run();
  EXPECT_EQ(FileDepartment().Employees[1].LeaveDays, 28);
  for (const char* plan : {"VERKAUF.024", "VERKAUF.025"}) {
    EXPECT_EQ(PlanRows(plan), (std::vector<RowSummary>{{10, 30}, {11, 28}})) << plan;
  }
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(DepartmentDialogTest, OkWithoutAChangeLeavesEveryFileAsItWas) {
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    // The backups and their journal stand beside the files while the dialog is open.
    for (const char* name :
         {"VERKAUF.024.~JB", "VERKAUF.025.~JB", "VERKAUF.ABT.~JB", "VERKAUF.~JN"})
      EXPECT_TRUE(platform::FileExists(dir.File(name))) << name;
    return d.Press(kIdOk);
  });
  Run();
  ExpectFilesAsBefore();
  EXPECT_FALSE(platform::FileExists(dir.File("VERKAUF.~BT")));
}

TEST_F(DepartmentDialogTest, ConfirmingTheEmployeeDialogCountsAsAChange) {
  OnDepartmentDialog([](TDepartmentDialog& d) {
    d.Press(102);
    return d.Press(kIdOk);
  });
  OnDialog("302", [](THelpDialog& d) { return d.Press(kIdOk); });
  Run();
  EXPECT_TRUE(platform::FileExists(dir.File("VERKAUF.~BT")));
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(DepartmentDialogTest, DeletingRemovesTheRowsAndTheGroupMembership) {
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    d.Select(110, 0);
    d.Press(104);
    EXPECT_EQ(d.ItemCount(110), 1);
    EXPECT_EQ(d.ItemText(110, 0), "Adam, Vorname, 3");
    EXPECT_EQ(PlanRows("VERKAUF.025"), (std::vector<RowSummary>{{11, 25}}));
    d.Press(104);
    EXPECT_FALSE(d.IsShown(102));
    EXPECT_FALSE(d.IsShown(104));
    // Nothing selected: Ändern only beeps.
    d.Press(102);
    EXPECT_EQ(host.Beeps(), 1);
    return d.Press(kIdOk);
  });
  Run();
  const zep::TDepartment written = FileDepartment();
  EXPECT_TRUE(written.Employees.empty());
  ASSERT_EQ(written.Groups.size(), 1u);
  EXPECT_TRUE(written.Groups[0].Members.empty());
  EXPECT_TRUE(PlanRows("VERKAUF.024").empty());
}

TEST_F(DepartmentDialogTest, AbbruchPutsPlansAndDepartmentBack) {
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    d.Press(103);
    d.Select(110, 0);
    d.Press(104);
    EXPECT_EQ(PlanRows("VERKAUF.024").size(), 2u);
    EXPECT_NE(dir.Read("VERKAUF.024"), before[1].second);
    return d.Press(kIdCancel);
  });
  EnterEmployee("Neu", "Nina", "9", "20");
  Run();
  ExpectFilesAsBefore();
  // The department in memory is the one of the file again, so a later OK writes nothing cancelled.
  zep::TDepartment& loaded = Loaded();
  EXPECT_FALSE(loaded.Modified);
  EXPECT_EQ(loaded.Employees, FileDepartment().Employees);
  ASSERT_EQ(loaded.Groups.size(), 1u);
  EXPECT_EQ(loaded.Groups[0].Members, (std::vector<uint16_t>{1, 3}));
}

// While the dialog is open its deletion is in the plan files already; the tool's commands on
// the department wait a moment and then refuse, naming this planner, instead of showing rows
// under the wrong employees' names.
TEST_F(DepartmentDialogTest, TheToolRefusesTheDepartmentWhileTheDialogIsOpen) {
  ::setenv("ZEP_LOCK_INTERVAL_MS", "200", 1);
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    d.Select(110, 0);
    d.Press(104);
    const std::string changing = "Abteilung " + dir.File("VERKAUF") + " wird gerade von " +
                                 platform::UserName() + " auf " + platform::HostName() +
                                 " geändert.";
    for (const std::string& command :
         {"plan show " + dir.File("VERKAUF.024"), "department show " + dir.File("VERKAUF.ABT")}) {
      SCOPED_TRACE(command);
      const auto r = testing_support::RunTool(command);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find(changing), std::string::npos) << r.err;
    }
    return d.Press(kIdCancel);
  });
  Run();
  ::unsetenv("ZEP_LOCK_INTERVAL_MS");
  ExpectFilesAsBefore();
  const auto shown = testing_support::RunTool("plan show " + dir.File("VERKAUF.024"));
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.out.find("Meier"), std::string::npos);
}

TEST_F(DepartmentDialogTest, AbbruchOfANewDepartmentLeavesNothingBehind) {
  host.QueueOpenFile(dir.File("EINKAUF.ABT"));
  host.QueueAnswer(Answer::Yes);
  OnDialog("300", [](THelpDialog& d) {
    d.Press(103);
    return d.Press(kIdCancel);
  });
  EnterEmployee("Neu", "Nina", "9", "20");
  zep::EditDepartmentCommand();
  EXPECT_FALSE(platform::FileExists(dir.File("EINKAUF.ABT")));
  zep::TDepartment* einkauf = zep::NewDepartment(dir.File("EINKAUF.ABT"));
  ASSERT_NE(einkauf, nullptr);
  EXPECT_TRUE(einkauf->Employees.empty());
}

TEST_F(DepartmentDialogTest, AFailedDeletionPutsTheChangedPlansBack) {
  // The plan of 2026 has a good header but is cut short, so it cannot be opened.
  const std::string whole = dir.Read("VERKAUF.025");
  dir.Write("VERKAUF.026", whole.substr(0, whole.size() / 2));
  before.push_back({"VERKAUF.026", dir.Read("VERKAUF.026")});
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    d.Select(110, 0);
    d.Press(104);
    // The employee stays, and the plans already changed have their row again.
    EXPECT_EQ(d.ItemCount(110), 2);
    EXPECT_EQ(Loaded().Employees.size(), 2u);
    for (const char* plan : {"VERKAUF.024", "VERKAUF.025"}) {
      EXPECT_EQ(PlanRows(plan).size(), 2u) << plan;
    }
    return d.Press(kIdCancel);
  });
  host.QueueAnswer(Answer::No);  // the read error of the cut file, not retried
  Run();
  // The user was told which file failed, once, with the read error's question.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("VERKAUF.026"));
  EXPECT_EQ(host.Messages()[0].caption, "Fehler beim Lesen - Wiederholen?");
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Stop);
  host.TakeMessages();
  ExpectFilesAsBefore();
}

TEST_F(DepartmentDialogTest, AFailedWriteKeepsTheDialogOpen) {
  OnDepartmentDialog([&](TDepartmentDialog& d) {
    d.Select(110, 0);
    d.Press(104);
    platform::SetAtomicWriteFailAfter(0);
    EXPECT_EQ(d.Press(kIdOk), 0);
    platform::SetAtomicWriteFailAfter(-1);
    return d.Press(kIdCancel);
  });
  host.QueueAnswer(Answer::No);  // the write error, not retried
  Run();
  // The write error of the department file's backup copy, asked once and not retried; without
  // its backup the department was not saved, which is said.
  ASSERT_EQ(host.Messages().size(), 2u);
  EXPECT_EQ(host.Messages()[0].text, dir.File("VERKAUF.~BT"));
  EXPECT_EQ(host.Messages()[0].caption, "Fehler beim Schreiben - Wiederholen?");
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Stop);
  EXPECT_EQ(host.Messages()[1].text,
            "Datei " + dir.File("VERKAUF.ABT") + " wurde nicht gespeichert.");
  host.TakeMessages();
  ExpectFilesAsBefore();
}

TEST_F(DepartmentDialogTest, TheListShowsColumnsAndTheSearchFieldFindsAName) {
  OnDepartmentDialog([](TDepartmentDialog& d) {
    auto* list = d.ControlAs<QListWidget>(110);
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toString(), "3");
    EXPECT_EQ(list->item(1)->data(Qt::UserRole + 1).toString(), "25");
    d.TypeText(120, "ada");
    EXPECT_EQ(d.Selection(110), 1);
    d.TypeText(120, "mei");
    EXPECT_EQ(d.Selection(110), 0);
    const QColor normal = d.Control(120)->palette().color(QPalette::Text);
    d.TypeText(120, "xyz");
    EXPECT_EQ(d.Selection(110), 0);
    // The text that finds nobody stands out, until one that finds somebody replaces it.
    EXPECT_NE(d.Control(120)->palette().color(QPalette::Text), normal);
    // A number is found although the names do not show it.
    d.TypeText(120, "3");
    EXPECT_EQ(d.Selection(110), 1);
    EXPECT_EQ(d.Control(120)->palette().color(QPalette::Text), normal);
    return d.Press(kIdCancel);
  });
  zep::NameParts() = zep::kNamePartLast;
  Run();
  ExpectFilesAsBefore();
}

}  // namespace
}  // namespace department_testing
