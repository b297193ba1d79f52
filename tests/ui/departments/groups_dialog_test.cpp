// The group dialog: the buttons it shows, members, minimum staffing, and what O&k and Abbruch keep.
#include "ui/departments/groups_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "department_fixture.h"
#include "ui/departments/department_commands.h"
#include "ui/departments/employee_choice_dialog.h"

namespace department_testing {
namespace {

using plan_fixture::Employee;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;
using zep::TGroupsDialog;

class GroupsDialogTest : public DepartmentTest {
 protected:
  // Queues dialog 110 with the script, and the choice dialog 112 where the script adds members.
  void OnGroupsDialog(std::function<int(TGroupsDialog&)> script) {
    OnDialog("110", [script](THelpDialog& d) { return script(dynamic_cast<TGroupsDialog&>(d)); });
  }
  // Dialog 112, choosing the line that starts with the name.
  void Choose(const std::string& name) {
    OnDialog("112", [name](THelpDialog& d) {
      EXPECT_EQ(d.Selection(102), 0);
      for (int i = 0; i < d.ItemCount(102); ++i) {
        if (d.ItemText(102, i).starts_with(name + ",")) d.Select(102, i);
      }
      return d.Press(kIdOk);
    });
  }
  void Run() { zep::EditGroups(dir.File("VERKAUF.ABT")); }

  // Which of 106, 102, 107 and 104 are shown.
  static std::vector<bool> Shown(const TGroupsDialog& d) {
    return {d.IsShown(106), d.IsShown(102), d.IsShown(107), d.IsShown(104)};
  }
  static std::vector<std::string> Members(const TGroupsDialog& d) {
    std::vector<std::string> names;
    for (int i = 0; i < d.ItemCount(113); ++i) names.push_back(d.ItemText(113, i));
    return names;
  }
};

TEST_F(GroupsDialogTest, TheButtonsFollowTheGroupsAndTheirMembers) {
  MakeDepartment({Employee(7, "Sieben"), Employee(3, "Drei")});
  OnGroupsDialog([&](TGroupsDialog& d) {
    // No group: only Neu, O&k, Abbruch and Hilfe.
    EXPECT_EQ(Shown(d), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(d.IsShown(103));
    EXPECT_EQ(d.Text(112), "0");
    // Buttons that come and go keep their room, so that nothing else moves.
    d.show();
    QApplication::processEvents();
    const QRect members = d.Control(113)->geometry();
    const QRect minStaff = d.Control(112)->geometry();
    d.Press(103);
    // The first group is chosen; it has no member yet.
    EXPECT_EQ(d.Selection(111), 0);
    EXPECT_EQ(Shown(d), (std::vector<bool>{true, true, true, false}));
    QApplication::processEvents();
    EXPECT_EQ(d.Control(113)->geometry(), members);
    EXPECT_EQ(d.Control(112)->geometry(), minStaff);
    d.hide();
    d.Press(107);
    d.Press(107);
    // Every employee is a member now: Hinzu goes, Entf comes.
    EXPECT_EQ(Shown(d), (std::vector<bool>{true, true, false, true}));
    d.Select(113, 0);
    d.Press(104);
    EXPECT_EQ(Shown(d), (std::vector<bool>{true, true, true, true}));
    // A second group takes the selection too, so that Hinzu fills it and not the first.
    d.Press(103);
    EXPECT_EQ(d.ItemCount(111), 2);
    EXPECT_EQ(d.Selection(111), 1);
    EXPECT_TRUE(Members(d).empty());
    d.Press(106);
    EXPECT_EQ(d.ItemCount(111), 1);
    EXPECT_EQ(d.Selection(111), -1);
    // Without a chosen group Löschen, Hinzu, Entf and Ändern beep.
    for (int id : {106, 107, 104, 102}) d.Press(id);
    EXPECT_EQ(host.Beeps(), 4);
    return d.Press(kIdCancel);
  });
  host.QueueInput("Team");
  Choose("Sieben");
  Choose("Drei");
  host.QueueInput("Kasse");
  Run();
}

TEST_F(GroupsDialogTest, WithoutEmployeesAGroupOffersNoHinzu) {
  MakeDepartment({});
  OnGroupsDialog([](TGroupsDialog& d) {
    d.Press(103);
    EXPECT_EQ(Shown(d), (std::vector<bool>{true, true, false, false}));
    return d.Press(kIdCancel);
  });
  host.QueueInput("Leer");
  Run();
}

TEST_F(GroupsDialogTest, MembersAreKeptInAscendingOrderAndOkWritesThem) {
  MakeDepartment({Employee(7, "Sieben"), Employee(3, "Drei"), Employee(12, "Zwoelf")},
                 {zep::TGroup("Team")});
  OnGroupsDialog([](TGroupsDialog& d) {
    for (int i = 0; i < 3; ++i) d.Press(107);
    EXPECT_EQ(Members(d), (std::vector<std::string>{"Drei, Vorname, 3", "Sieben, Vorname, 7",
                                                    "Zwoelf, Vorname, 12"}));
    return d.Press(kIdOk);
  });
  Choose("Sieben");
  Choose("Drei");
  Choose("Zwoelf");
  Run();
  EXPECT_EQ(FileDepartment().Groups[0].Members, (std::vector<uint16_t>{3, 7, 12}));
}

TEST_F(GroupsDialogTest, AMemberWithANegativeNumberIsShownAndCanBeRemoved) {
  // -25536 is what the number 40000 becomes when it is entered; its member value is 40000.
  MakeDepartment({Employee(-25536, "Vierzig"), Employee(3, "Drei")}, {zep::TGroup("Team")});
  zep::MaxNameLength() = 30;
  OnGroupsDialog([](TGroupsDialog& d) {
    d.Press(107);
    EXPECT_EQ(Members(d), (std::vector<std::string>{"Vierzig, Vorname, -25536"}));
    EXPECT_TRUE(d.IsShown(107));  // Drei is still to be had
    d.Select(113, 0);
    d.Press(104);
    EXPECT_TRUE(Members(d).empty());
    d.Press(107);
    return d.Press(kIdOk);
  });
  Choose("Vierzig");
  Choose("Vierzig");
  Run();
  EXPECT_EQ(FileDepartment().Groups[0].Members, (std::vector<uint16_t>{40000}));
}

TEST_F(GroupsDialogTest, TheMinimumStaffingIsAskedAgainUntilItIsANumber) {
  zep::TGroup team("Team");
  team.MinStaff = 2;
  MakeDepartment({Employee(1, "Meier")}, {team});
  const std::string before = dir.Read("VERKAUF.ABT");
  OnGroupsDialog([&](TGroupsDialog& d) {
    EXPECT_EQ(d.Text(112), "2");
    d.Press(102);  // letters, then Abbruch: the old value stays
    EXPECT_EQ(d.Text(112), "2");
    d.Press(102);  // a negative number, then 4
    EXPECT_EQ(d.Text(112), "4");
    return d.Press(kIdCancel);
  });
  host.QueueInput("abc");
  host.QueueInput(std::nullopt);
  host.QueueInput("-1");
  host.QueueInput("  4");
  Run();
  ASSERT_EQ(host.Messages().size(), 2u);
  for (const auto& m : host.Messages()) {
    EXPECT_EQ(Utf8(m.text), "Mindestbesetzung: ungültige Angabe!");
    EXPECT_EQ(m.caption, "");
    EXPECT_EQ(m.icon, Icon::Exclamation);
  }
  // Abbruch of the dialog writes nothing and keeps nothing in memory.
  EXPECT_EQ(dir.Read("VERKAUF.ABT"), before);
  zep::TDepartment* loaded = zep::OpenDepartment(dir.File("VERKAUF.ABT"));
  EXPECT_FALSE(loaded->Modified);
  EXPECT_EQ(loaded->Groups[0].MinStaff, 2);
}

// A host that also records the text each input line opens with.
class PresetRecordingHost : public testing_support::TestHost {
 public:
  std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                       const std::string& text, int maxLength) override {
    presets.push_back(text);
    return TestHost::InputLine(caption, prompt, text, maxLength);
  }
  std::vector<std::string> presets;
};

TEST_F(GroupsDialogTest, TheInputAgainShowsWhatWasTyped) {
  MakeDepartment({}, {zep::TGroup("Team")});
  PresetRecordingHost recording;
  recording.QueueDialog([](platform::ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    dialog->Press(102);
    return dialog->Press(kIdOk);
  });
  recording.QueueInput("x1");
  recording.QueueInput("3");
  Run();
  EXPECT_EQ(recording.presets, (std::vector<std::string>{"0", "x1"}));
  EXPECT_EQ(recording.Messages().size(), 1u);
  recording.TakeMessages();
  EXPECT_EQ(FileDepartment().Groups[0].MinStaff, 3);
}

TEST_F(GroupsDialogTest, AMissingFileIsReported) {
  zep::EditGroups(dir.File("FEHLT.ABT"));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Utf8(host.Messages()[0].text), "Datei " + dir.File("FEHLT.ABT") + " nicht gefunden!");
  EXPECT_EQ(host.Messages()[0].caption, "");
  EXPECT_EQ(host.Messages()[0].icon, Icon::Stop);
}

TEST_F(GroupsDialogTest, TheChoiceListsNameFirstNameAndNumber) {
  zep::TDepartment department(dir.File("X.ABT"));
  department.Employees = {Employee(1, "Meier"), Employee(-123456, "Lang")};
  department.Employees[1].FirstName = "";
  zep::TEmployeeChoiceDialog d(nullptr, department, {1, 0});
  EXPECT_EQ(d.ItemText(102, 0), "Lang, , -12345");
  EXPECT_EQ(d.ItemText(102, 1), "Meier, Vorname, 1");
  d.Select(102, 1);
  EXPECT_EQ(d.Press(kIdOk), kIdOk);
  EXPECT_EQ(d.Chosen(), std::vector<size_t>{0});
}

// Several employees are chosen at once with Ctrl and Shift; they join the group that Neu has
// just made, not the one selected before.
TEST_F(GroupsDialogTest, HinzuAddsSeveralEmployeesAtOnceToTheNewGroup) {
  MakeDepartment(
      {Employee(7, "Sieben"), Employee(3, "Drei"), Employee(12, "Zwoelf"), Employee(5, "Fuenf")},
      {zep::TGroup("Team")});
  OnGroupsDialog([](TGroupsDialog& d) {
    EXPECT_EQ(d.Selection(111), 0);
    d.Press(103);
    EXPECT_EQ(d.Selection(111), 1);
    d.Press(107);
    EXPECT_EQ(Members(d), (std::vector<std::string>{"Sieben, Vorname, 7", "Zwoelf, Vorname, 12"}));
    d.Select(111, 0);
    EXPECT_TRUE(Members(d).empty());
    return d.Press(kIdOk);
  });
  host.QueueInput("Kasse");
  OnDialog("112", [](THelpDialog& d) {
    auto* list = d.ControlAs<QListWidget>(102);
    EXPECT_EQ(list->count(), 4);
    // Sieben is selected first; Shift+Down takes Drei and Zwoelf, Ctrl+click leaves Drei out.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(1)).center());
    return d.Press(kIdOk);
  });
  Run();
  const zep::TDepartment saved = FileDepartment();
  ASSERT_EQ(saved.Groups.size(), 2u);
  EXPECT_TRUE(saved.Groups[0].Members.empty());
  EXPECT_EQ(saved.Groups[1].Members, (std::vector<uint16_t>{7, 12}));
}

}  // namespace
}  // namespace department_testing
