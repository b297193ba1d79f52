// The department commands: new, edit and the choice of a department file.
#include "ui/departments/department_commands.h"

#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QPointer>

#include "department_fixture.h"
#include "ui/departments/department_dialog.h"
#include "ui/plans/plan_window.h"
#include "widgets/commands.h"

namespace department_testing {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;

// The tests queue in advance what a user would enter: a typed name, a chosen file, the answer to a
// message box, or a script that works a dialog. They then run a command and look at the messages,
// files and windows it leaves. Dialogs are queued in the order they open, so warning 301 comes
// before department dialog 300, and employee dialog 302 after it. Messages pile up in the host
// until taken, so a test that counts them again empties the list in between. The fixture makes its
// scratch directory the current one, which is why a bare name such as "verkauf" ends up there.
class DepartmentCommandsTest : public DepartmentTest {};

// What dialog 300 of a department without employees shows.
void ExpectEmptyDepartmentDialog(THelpDialog& d) {
  // The cast to a reference throws std::bad_cast when dialog 300 is of another type, so the checks
  // below cannot run on a wrong dialog.
  auto& dialog = dynamic_cast<zep::TDepartmentDialog&>(d);
  EXPECT_EQ(dialog.ItemCount(110), 0);
  // With an empty list there is nothing to change (102) or delete (104), so only the button for a
  // new employee (103) shows.
  EXPECT_TRUE(dialog.IsShown(103));
  EXPECT_FALSE(dialog.IsShown(102));
  EXPECT_FALSE(dialog.IsShown(104));
}

TEST_F(DepartmentCommandsTest, NewDepartmentIsWrittenOnlyAfterAChange) {
  // OK without a change writes nothing.
  host.QueueInput("verkauf");
  OnDialog("300", [](THelpDialog& d) {
    ExpectEmptyDepartmentDialog(d);
    return d.Press(kIdOk);
  });
  zep::NewDepartmentCommand();
  EXPECT_FALSE(platform::FileExists(dir.File("VERKAUF.ABT")));

  // A new employee, then OK: the file is written in capitals in the current directory.
  host.QueueInput("verkauf");
  OnDialog("300", [](THelpDialog& d) {
    d.Press(103);
    // Pressing 103 has run dialog 302 to its end, so the list now has an employee and the delete
    // button appears.
    EXPECT_TRUE(dynamic_cast<zep::TDepartmentDialog&>(d).IsShown(104));
    return d.Press(kIdOk);
  });
  // Queued after dialog 300 although it runs inside that script, because dialog 300 is the first
  // to open.
  EnterEmployee("Meier", "Anna", "7", "30");
  zep::NewDepartmentCommand();
  ASSERT_TRUE(platform::FileExists(dir.File("VERKAUF.ABT")));
  // Read from the bytes on disk, not from the department in memory, so an unsaved change could not
  // pass.
  const zep::TDepartment written = FileDepartment();
  ASSERT_EQ(written.Employees.size(), 1u);
  EXPECT_EQ(written.Employees[0].Number, 7);
  EXPECT_EQ(written.Employees[0].Name, "Meier");
  EXPECT_EQ(written.Employees[0].LeaveDays, 30);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(DepartmentCommandsTest, NamesWithAnotherExtensionAreRefused) {
  struct Case {
    const char* typed;
  };
  // Only the last extension counts: "daten.abt.txt" is refused although .abt occurs in it, and
  // ".AB" shows that a beginning of the right extension is not enough.
  for (const Case& c : {Case{"verkauf.txt"}, Case{"VERKAUF.AB"}, Case{"daten.abt.txt"}}) {
    SCOPED_TRACE(c.typed);
    host.QueueInput(c.typed);
    zep::NewDepartmentCommand();
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(Utf8(host.Messages()[0].text),
              "Abteilungs-Definitionsdateien müssen die Extension .ABT haben!");
    EXPECT_EQ(host.Messages()[0].caption, "Achtung!");
    EXPECT_EQ(host.Messages()[0].icon, Icon::Stop);
    // Without this the next round would find two messages and fail its count of one.
    host.TakeMessages();
  }
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_FALSE(platform::FileExists(dir.File("VERKAUF.ABT")));
}

TEST_F(DepartmentCommandsTest, NewDepartmentOfAnExistingFileAsksFirst) {
  MakeDepartment({plan_fixture::Employee(1, "Meier")});
  // The mixed case still finds VERKAUF.ABT, and the message names the file in capitals.
  host.QueueInput("Verkauf.abt");
  host.QueueAnswer(Answer::No);
  zep::NewDepartmentCommand();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Utf8(host.Messages()[0].text),
            "Datei " + dir.File("VERKAUF.ABT") + " existiert bereits! \nÄndern?");
  EXPECT_EQ(host.Messages()[0].buttons, Buttons::YesNo);

  // Yes goes on to the warning and the dialog with the employee.
  host.QueueInput("verkauf");
  host.QueueAnswer(Answer::Yes);
  ConfirmWarning();
  OnDialog("300", [](THelpDialog& d) {
    EXPECT_EQ(d.ItemCount(110), 1);
    EXPECT_EQ(d.Selection(110), 0);
    return d.Press(kIdCancel);
  });
  zep::NewDepartmentCommand();
}

TEST_F(DepartmentCommandsTest, EditingAMissingFileAsksToCreateIt) {
  const std::string missing = dir.File("EINKAUF.ABT");
  // No shows the file dialog again, Cancel there ends.
  host.QueueOpenFile(missing);
  // No leads back to the file dialog, so a second file answer must be queued; the nullopt is its
  // Cancel.
  host.QueueAnswer(Answer::No);
  host.QueueOpenFile(std::nullopt);
  zep::EditDepartmentCommand();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Utf8(host.Messages()[0].text), "Neue Datei " + missing + " anlegen?");
  EXPECT_EQ(host.Messages()[0].caption, "Achtung!");
  EXPECT_EQ(host.Messages()[0].buttons, Buttons::YesNoCancel);
  EXPECT_EQ(host.Messages()[0].icon, Icon::Question);
  host.TakeMessages();

  // Cancel ends at once.
  host.QueueOpenFile(missing);
  host.QueueAnswer(Answer::Cancel);
  // Unlike after No, no further file answer is queued, since Cancel does not return to the file
  // dialog.
  zep::EditDepartmentCommand();
  host.TakeMessages();

  // Yes opens the empty department dialog without the warning.
  host.QueueOpenFile(missing);
  host.QueueAnswer(Answer::Yes);
  OnDialog("300", [](THelpDialog& d) {
    ExpectEmptyDepartmentDialog(d);
    return d.Press(kIdCancel);
  });
  zep::EditDepartmentCommand();
  // Creating the file was agreed to, but agreeing alone writes nothing: a cancelled dialog leaves
  // no file.
  EXPECT_FALSE(platform::FileExists(missing));
}

TEST_F(DepartmentCommandsTest, ANameWithoutExtensionMeansADepartmentFile) {
  MakeDepartment({plan_fixture::Employee(1, "Meier")});
  // An existing file, named in small letters, and a new one.
  host.QueueOpenFile(dir.File("verkauf"));
  ConfirmWarning();
  OnDialog("300", [](THelpDialog& d) {
    EXPECT_EQ(d.ItemCount(110), 1);
    return d.Press(kIdCancel);
  });
  zep::EditDepartmentCommand();
  // No question about a new file means that "verkauf" was taken as the existing VERKAUF.ABT.
  EXPECT_TRUE(host.Messages().empty());
  host.QueueOpenFile(dir.File("einkauf"));
  host.QueueAnswer(Answer::Cancel);
  zep::EditDepartmentCommand();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Utf8(host.Messages()[0].text), "Neue Datei " + dir.File("EINKAUF.ABT") + " anlegen?");
}

TEST_F(DepartmentCommandsTest, AWrongExtensionShowsTheFileDialogAgain) {
  MakeDepartment({plan_fixture::Employee(1, "Meier")});
  host.QueueOpenFile(dir.File("VERKAUF.TXT"));
  host.QueueOpenFile(dir.File("verkauf.abt"));
  ConfirmWarning();
  OnDialog("300", [](THelpDialog& d) { return d.Press(kIdCancel); });
  zep::EditDepartmentCommand();
  // One message for two choices: the .TXT name is refused, then "verkauf.abt" from the second file
  // dialog is accepted.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].icon, Icon::Stop);
}

TEST_F(DepartmentCommandsTest, WindowsShowingTheDepartmentCloseFirstOrStopTheCommand) {
  const std::string path = MakeDepartment({plan_fixture::Employee(1, "Meier")});
  zep::TDepartment* department = zep::OpenDepartment(path);
  zep::TDepartment* other =
      zep::OpenDepartment(plan_fixture::WriteDepartment(dir, "EINKAUF.ABT", {}));
  auto* refusing = new StandInPlanWindow(department, false);
  auto* unrelated = new StandInPlanWindow(other, true);
  window.AddChildWindow(refusing)->show();
  window.AddChildWindow(unrelated)->show();
  QPointer<QWidget> refusingGuard(refusing);

  // A window that refuses stops the command before the dialog.
  host.QueueOpenFile(path);
  // The warning is confirmed before the windows are asked, so it is queued even though dialog 300
  // never opens here.
  ConfirmWarning();
  zep::EditDepartmentCommand();
  EXPECT_EQ(refusing->asked, 1);
  EXPECT_EQ(unrelated->asked, 0);

  // Windows that agree close; the others stay.
  auto* agreeing = new StandInPlanWindow(department, true);
  QPointer<QWidget> agreeingGuard(agreeing);
  // Deleting the subwindow takes its plan window along without asking it; left open, it would
  // refuse again and stop the second command.
  delete platform::SubWindowOf(refusing);
  window.AddChildWindow(agreeing)->show();
  host.QueueOpenFile(path);
  ConfirmWarning();
  OnDialog("300", [](THelpDialog& d) { return d.Press(kIdCancel); });
  zep::EditDepartmentCommand();
  // The QPointer turns null when the widget is destroyed, so this shows the window is really gone
  // and not just hidden.
  EXPECT_TRUE(agreeingGuard.isNull());
  EXPECT_EQ(unrelated->asked, 0);
  EXPECT_EQ(platform::FrameChildren().size(), 1u);
}

TEST_F(DepartmentCommandsTest, APlanWindowOfTheDepartmentClosesBeforeTheDialog) {
  const std::string path = MakeDepartment({plan_fixture::Employee(1, "Meier")}, {}, {2024});
  zep::TDepartment* department = zep::OpenDepartment(path);
  host.QueueAnswer(Answer::No);  // the plan was made with another calendar: no rework
  ASSERT_TRUE(zep::OpenPlanWindow(dir.File("VERKAUF.024"), department, 2024));
  ASSERT_EQ(platform::FrameChildren().size(), 1u);
  ConfirmWarning();
  OnDialog("300", [](THelpDialog& d) {
    // Checked inside the script because the window must be gone while the dialog is open, not
    // merely after the command.
    EXPECT_TRUE(platform::FrameChildren().empty());
    return d.Press(kIdCancel);
  });
  zep::EditDepartment(path);
}

TEST_F(DepartmentCommandsTest, TheMenuCommandsReachTheDepartmentCommands) {
  zep::RegisterDepartmentCommands();
  // Each command starts with its own question, which the test cancels.
  host.QueueInput(std::nullopt);
  window.DispatchCommand(platform::Id(platform::Command::NewDepartment));
  for (platform::Command command :
       {platform::Command::EditDepartment, platform::Command::EditGroups,
        platform::Command::SortDepartment}) {
    host.QueueOpenFile(std::nullopt);
    window.DispatchCommand(platform::Id(command));
  }
  // A command that did not reach its handler would leave its queued cancel behind.
  EXPECT_TRUE(host.QueuesEmpty());
  for (platform::Command command :
       {platform::Command::EditDepartment, platform::Command::NewDepartment,
        platform::Command::EditGroups, platform::Command::SortDepartment}) {
    platform::UnregisterFrameCommand(command);
  }
  platform::SetButtonFaces(nullptr);
}

}  // namespace
}  // namespace department_testing
