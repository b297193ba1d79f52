// The keys of the department and option dialogs: mnemonics, frame mnemonics, where focus goes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <map>
#include <memory>

#include "core/common/journal.h"
#include "department_fixture.h"
#include "ui/departments/changes_warning_dialog.h"
#include "ui/departments/department_dialog.h"
#include "ui/departments/employee_choice_dialog.h"
#include "ui/departments/employee_dialog.h"
#include "ui/departments/groups_dialog.h"
#include "ui/departments/login_dialog.h"
#include "ui/departments/name_display_dialog.h"
#include "ui/departments/sort_dialog.h"
#include "ui/departments/symbols_dialog.h"
#include "ui/departments/user_kinds_dialog.h"

namespace department_testing {
namespace {

using plan_fixture::Employee;

// The mnemonic letter of a control text ("Än&dern" gives d), lower case; 0 when it has none.
QChar Mnemonic(const QString& text) {
  // The bound i + 1 < size keeps text[i + 1] in range, so a lone & at the very end counts as no
  // mnemonic and an empty text skips the loop.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // Qt shows && as a literal ampersand, so both characters are passed over: in "A && &B" the
    // scan skips the pair and returns b.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return QChar();
}

// Every mnemonic of the dialog with the texts that carry it: buttons, check
// boxes and radio buttons, frames, and labels that lead to a control. Hidden
// controls count, since they appear in other states of the dialog.
std::map<QChar, QStringList> Mnemonics(const QWidget& dialog) {
  // A key with more than one text in its list is a clash; the texts are kept so that a failing
  // test can name the controls.
  std::map<QChar, QStringList> keys;
  // findChildren goes down the whole widget tree, so controls inside frames are met too. At most
  // one of the three casts succeeds for a widget; other widgets leave the text empty, get a null
  // key and drop out.
  for (const QWidget* w : dialog.findChildren<QWidget*>()) {
    QString text;
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(w)) text = frame->title();
    // Qt gives a label's & a shortcut only when the label has a buddy, so a label without one
    // takes no key.
    if (auto* label = qobject_cast<const QLabel*>(w); label && label->buddy()) text = label->text();
    if (const QChar key = Mnemonic(text); !key.isNull()) keys[key].push_back(text);
  }
  return keys;
}

// The department is filled in memory and not written to disk. Meier is in the group and Adam is
// not, so the groups dialog has a member to remove and an employee still to add.
class DialogKeysTest : public DepartmentTest {
 protected:
  DialogKeysTest() {
    department.Employees = {Employee(1, "Meier", 30), Employee(3, "Adam", 25)};
    zep::TGroup team("Team");
    // Members holds employee numbers, not positions in Employees: 1 is Meier.
    team.Members = {1};
    department.Groups = {team};
  }
  zep::TDepartment department{dir.File("VERKAUF.ABT")};
};

TEST_F(DialogKeysTest, EveryDialogHasMnemonicsAndNoTwoControlsShareOne) {
  zep::DepartmentEditRun departmentRun(department, zep::PlanFileList());
  zep::GroupEditRun groupRun(department);
  struct Case {
    const char* name;
    std::unique_ptr<THelpDialog> dialog;
  };
  std::vector<Case> cases;
  cases.push_back({"300", std::make_unique<zep::TDepartmentDialog>(nullptr, departmentRun)});
  cases.push_back({"301", std::make_unique<zep::TChangesWarningDialog>(nullptr)});
  cases.push_back({"302", std::make_unique<zep::TEmployeeDialog>(nullptr, department, 0)});
  cases.push_back({"110", std::make_unique<zep::TGroupsDialog>(nullptr, groupRun)});
  cases.push_back({"112", std::make_unique<zep::TEmployeeChoiceDialog>(nullptr, department,
                                                                       std::vector<size_t>{0, 1})});
  cases.push_back({"141", std::make_unique<zep::TSortDialog>(nullptr, zep::TSortSettings{})});
  cases.push_back({"130", std::make_unique<zep::TUserKindsDialog>(nullptr, zep::UserKinds())});
  cases.push_back({"310", std::make_unique<zep::TSymbolsDialog>(nullptr, zep::Symbols())});
  cases.push_back({"120", std::make_unique<zep::TNameDisplayDialog>(nullptr, 20, 7)});
  cases.push_back({"login", std::make_unique<zep::TLoginDialog>(nullptr)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<QChar, QStringList> keys = Mnemonics(*c.dialog);
    // A dialog without any mnemonic would pass the check below without being usable by keys.
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, texts] : keys) {
      EXPECT_EQ(texts.size(), 1) << "Alt+" << QString(key).toStdString() << ": "
                                 << texts.join(" / ").toStdString();
    }
  }
  // The buttons keep their keys; the controls that had the same letter took another one.
  zep::TGroupsDialog groups(nullptr, groupRun);
  EXPECT_EQ(Utf8(groups.Text(platform::kIdHelp)), "&Hilfe");
  EXPECT_EQ(Utf8(groups.Text(zep::TGroupsDialog::kAdd)), "H&inzu");
  zep::TSymbolsDialog symbols(nullptr, zep::Symbols());
  EXPECT_EQ(Utf8(symbols.Text(platform::kIdCancel)), "&Abbruch");
  EXPECT_EQ(Utf8(symbols.Text(platform::kIdHelp)), "&Hilfe");
  zep::TNameDisplayDialog names(nullptr, 20, 7);
  EXPECT_EQ(Mnemonics(names)[QChar(u'm')], QStringList{"&Maximale Länge des Namens:"});
}

// Shows a dialog as the active window, so that its keys reach it as the user's would.
void ShowActive(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  // Without an active window Qt has no focus widget, and the key tests would prove nothing. The
  // ASSERT leaves only this helper when it fails; the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

TEST_F(DialogKeysTest, AFramesMnemonicLeadsToItsListAndNotToTheControlUsedLast) {
  zep::DepartmentEditRun departmentRun(department, zep::PlanFileList());
  zep::TDepartmentDialog employees(nullptr, departmentRun);
  ShowActive(employees);
  // The focus starts away from the list, so a key that did nothing would fail the check. QGroupBox
  // by itself hands the focus to the child that had it last, which is why a control is used before
  // each key.
  employees.Control(zep::TDepartmentDialog::kSearch)->setFocus();
  QTest::keyClick(&employees, Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), employees.Control(zep::TDepartmentDialog::kEmployees));
  // Hidden before the next dialog is shown, so that the two do not compete for being the active
  // window.
  employees.hide();

  zep::GroupEditRun groupRun(department);
  zep::TGroupsDialog groups(nullptr, groupRun);
  ShowActive(groups);
  groups.Control(zep::TGroupsDialog::kNew)->setFocus();
  QTest::keyClick(&groups, Qt::Key_G, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), groups.Control(zep::TGroupsDialog::kGroups));
  groups.Control(zep::TGroupsDialog::kAdd)->setFocus();
  QTest::keyClick(&groups, Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), groups.Control(zep::TGroupsDialog::kMembers));
  groups.hide();
}

TEST_F(DialogKeysTest, AButtonThatGoesHandsTheFocusToWhatIsLeftToDo) {
  zep::DepartmentEditRun departmentRun(department, zep::PlanFileList());
  {
    zep::TDepartmentDialog employees(nullptr, departmentRun);
    ShowActive(employees);
    // The button must hold the focus when it disappears, otherwise there is nothing to hand over.
    employees.Control(zep::TDepartmentDialog::kDelete)->setFocus();
    // One press for each of the two employees; with the list empty there is nothing left to
    // delete.
    employees.Press(zep::TDepartmentDialog::kDelete);
    employees.Press(zep::TDepartmentDialog::kDelete);
    ASSERT_FALSE(employees.IsShown(zep::TDepartmentDialog::kDelete));
    // Not O&k, which Enter would press.
    EXPECT_EQ(QApplication::focusWidget(), employees.Control(zep::TDepartmentDialog::kNew));
    employees.hide();
  }

  // The deletions took the members out of the group; a fresh department for the groups.
  zep::TDepartment fresh(dir.File("VERKAUF.ABT"));
  fresh.Employees = {Employee(1, "Meier", 30), Employee(3, "Adam", 25)};
  zep::TGroup team("Team");
  team.Members = {1};
  fresh.Groups = {team};
  zep::GroupEditRun groupRun(fresh);
  zep::TGroupsDialog groups(nullptr, groupRun);
  ShowActive(groups);
  // Meier is the only member, so removing him leaves kRemove without use, and adding is what
  // remains.
  groups.Select(zep::TGroupsDialog::kMembers, 0);
  groups.Control(zep::TGroupsDialog::kRemove)->setFocus();
  groups.Press(zep::TGroupsDialog::kRemove);
  ASSERT_FALSE(groups.IsShown(zep::TGroupsDialog::kRemove));
  EXPECT_EQ(QApplication::focusWidget(), groups.Control(zep::TGroupsDialog::kAdd));
  groups.Control(zep::TGroupsDialog::kDelete)->setFocus();
  // Team is the only group; once it is deleted, creating a new one is what remains.
  groups.Press(zep::TGroupsDialog::kDelete);
  ASSERT_FALSE(groups.IsShown(zep::TGroupsDialog::kDelete));
  EXPECT_EQ(QApplication::focusWidget(), groups.Control(zep::TGroupsDialog::kNew));
  groups.hide();
}

}  // namespace
}  // namespace department_testing
