// Sorting a department with its plans, and the sort dialog.
#include "ui/departments/sort_dialog.h"

#include <gtest/gtest.h>

#include "department_fixture.h"

namespace department_testing {
namespace {

using plan_fixture::Employee;
using platform::Icon;
using platform::kIdCancel;
using platform::kIdOk;
using zep::TSortDialog;

class SortDialogTest : public DepartmentTest {
 protected:
  // SortSettings() hands out one object that outlives a single dialog, so it is put back to the
  // defaults before each test and again afterwards. Otherwise a choice kept by O&k in one test
  // would change the order another test expects.
  SortDialogTest() { zep::SortSettings() = {}; }
  ~SortDialogTest() override { zep::SortSettings() = {}; }
};

TEST_F(SortDialogTest, TheCaseBoxIsOnlyForNames) {
  zep::TSortSettings byNumber;
  byNumber.Key = zep::SortKey::Number;
  TSortDialog d(nullptr, byNumber);
  // The dialog is built but not run here, so the settings are moved into the controls by hand
  // before they are checked.
  d.TransferIn();
  EXPECT_TRUE(d.IsChecked(103));
  EXPECT_FALSE(d.IsControlEnabled(106));
  // 101, 102 and 103 choose the sort key. 106 has to follow each click at once: enabled for the
  // two name keys, disabled for the number.
  d.Click(102);
  EXPECT_TRUE(d.IsControlEnabled(106));
  d.Click(103);
  EXPECT_FALSE(d.IsControlEnabled(106));
  d.Click(101);
  EXPECT_TRUE(d.IsControlEnabled(106));
}

TEST_F(SortDialogTest, OkKeepsTheSettingsForTheProgramRunAndAbbruchDoesNot) {
  const std::string path = MakeDepartment({Employee(1, "Meier")});
  // Abbruch has to come first. The second pass then opens with the defaults only if the first kept
  // nothing; after O&k the checks at the top of the script would fail.
  for (int button : {kIdCancel, kIdOk}) {
    SCOPED_TRACE(button);
    ConfirmWarning();
    OnDialog("141", [button](THelpDialog& d) {
      // The dialog opens with the defaults.
      EXPECT_TRUE(d.IsChecked(101));
      EXPECT_TRUE(d.IsChecked(104));
      EXPECT_FALSE(d.IsChecked(106));
      // Each click moves one setting away from its default, so all three checks at the end can
      // tell kept settings from untouched ones.
      d.Click(102);
      d.Click(105);
      d.Click(106);
      return d.Press(button);
    });
    zep::SortDepartment(path);
  }
  EXPECT_EQ(zep::SortSettings().Key, zep::SortKey::FirstName);
  EXPECT_EQ(zep::SortSettings().Direction, zep::SortDirection::Descending);
  EXPECT_EQ(zep::SortSettings().Case, zep::CaseSensitivity::Sensitive);
}

TEST_F(SortDialogTest, PlansAndDepartmentAreSortedTogether) {
  MakeDepartment({Employee(1, "Meier", 30), Employee(2, "Adam", 25), Employee(3, "meier", 20)}, {},
                 {2024, 2025});
  ConfirmWarning();
  OnDialog("141", [](THelpDialog& d) { return d.Press(kIdOk); });
  zep::SortDepartment("verkauf");
  const zep::TDepartment sorted = FileDepartment();
  ASSERT_EQ(sorted.Employees.size(), 3u);
  // Not case-sensitive, so the two equal names come out in reverse order.
  EXPECT_EQ(sorted.Employees[0].Number, 2);
  EXPECT_EQ(sorted.Employees[1].Number, 3);
  EXPECT_EQ(sorted.Employees[2].Number, 1);
  for (const char* plan : {"VERKAUF.024", "VERKAUF.025"}) {
    // The first value is the employee's number + 9, the second the leave given above: number 2
    // with 25 gives {11, 25}. Rows that stayed behind would begin with {10, 30}.
    EXPECT_EQ(PlanRows(plan), (std::vector<RowSummary>{{11, 25}, {12, 20}, {10, 30}})) << plan;
  }
}

// Names go in the order German readers expect: umlauts with their base letters, ß as ss, not
// by their codes, which put "Özdemir" and "Ärger" after "Zander".
TEST_F(SortDialogTest, NamesTakeTheOrderOfTheGermanAlphabet) {
  MakeDepartment({Employee(1, platform::Utf8ToAnsi("Weiß")), Employee(2, "Zander"),
                  Employee(3, platform::Utf8ToAnsi("Özdemir")), Employee(4, "Ober"),
                  Employee(5, platform::Utf8ToAnsi("Ärger")), Employee(6, "Weiss")},
                 {}, {2024});
  ConfirmWarning();
  OnDialog("141", [](THelpDialog& d) { return d.Press(kIdOk); });
  zep::SortDepartment("verkauf");
  std::vector<std::string> names;
  for (const zep::TEmployee& e : FileDepartment().Employees) names.push_back(Utf8(e.Name));
  EXPECT_EQ(names,
            (std::vector<std::string>{"Ärger", "Ober", "Özdemir", "Weiss", "Weiß", "Zander"}));
  // The plan's rows follow: each row's leave day is its employee's number + 9.
  std::vector<int> leaveDays;
  for (const RowSummary& row : PlanRows("VERKAUF.024")) leaveDays.push_back(row.leaveDay);
  // The sorted numbers 5, 4, 3, 6, 1, 2 give 14, 13, 12, 15, 10, 11.
  EXPECT_EQ(leaveDays, (std::vector<int>{14, 13, 12, 15, 10, 11}));
}

TEST_F(SortDialogTest, AMissingFileIsAnErrorAndAbbruchChangesNothing) {
  zep::SortDepartment("fehlt");
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(Utf8(host.Messages()[0].text), "Datei " + dir.File("FEHLT.ABT") + " nicht gefunden!");
  EXPECT_EQ(host.Messages()[0].caption, "Fehler!");
  EXPECT_EQ(host.Messages()[0].icon, Icon::Stop);

  // Meier stands before Adam, so a sort that went through would swap them and show in the file
  // comparison.
  MakeDepartment({Employee(1, "Meier"), Employee(2, "Adam")}, {}, {2024});
  const std::string department = dir.Read("VERKAUF.ABT");
  const std::string plan = dir.Read("VERKAUF.024");
  // The first run stops at the warning, so no dialog 141 is queued for it; the second confirms the
  // warning and stops in the sort dialog.
  OnDialog("301", [](THelpDialog& d) { return d.Press(kIdCancel); });
  zep::SortDepartment("verkauf");
  ConfirmWarning();
  OnDialog("141", [](THelpDialog& d) { return d.Press(kIdCancel); });
  zep::SortDepartment("verkauf");
  EXPECT_EQ(dir.Read("VERKAUF.ABT"), department);
  EXPECT_EQ(dir.Read("VERKAUF.024"), plan);
}

}  // namespace
}  // namespace department_testing
