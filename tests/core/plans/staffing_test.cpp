// Minimum staffing of a group per day, with its cache per plan year.
#include "core/plans/staffing.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "core/plans/plan.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;

class StaffingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    department_.Employees = {plan_fixture::Employee(1, "A"), plan_fixture::Employee(2, "B"),
                             plan_fixture::Employee(70000, "C"), plan_fixture::Employee(4, "D")};
    TGroup group("Team");
    for (int m : {1, 2, 99, 70000}) group.AddMember(static_cast<uint16_t>(m));
    group.MinStaff = 2;
    department_.Groups = {group};
    ASSERT_TRUE(plan_.Init("/nowhere/A.023", "", 4, 2023, &department_));
  }
  TGroup& Group() { return department_.Groups[0]; }

  plan_fixture::PlanWorld world_;
  TDepartment department_;
  TPlan plan_;
};

TEST_F(StaffingTest, CountsPresentMembersAgainstTheMinimum) {
  const int day = Doy(7, 3, 2023);  // Tuesday
  EXPECT_TRUE(IsFullyStaffed(Group(), plan_, day));
  EXPECT_FALSE(IsFullyStaffed(Group(), plan_, Doy(11, 3, 2023)));  // Saturday: nobody works

  // One of three members present: understaffed, whoever else is present.
  plan_.Rows[1].Days[day] |= dkLeave;
  plan_.Rows[2].Days[day] |= dkAbsence;
  InvalidateStaffing(department_);
  EXPECT_FALSE(IsFullyStaffed(Group(), plan_, day));
  EXPECT_TRUE(IsFullyStaffed(Group(), plan_, day + 1));

  // A user-defined kind that counts as present fills the gap.
  UserKinds()[0].Present = 1;
  plan_.Rows[2].Days[day] |= dkUserKind1;
  InvalidateStaffing(Group());
  EXPECT_TRUE(IsFullyStaffed(Group(), plan_, day));

  for (int16_t minimum : {0, -3}) {
    Group().MinStaff = minimum;
    InvalidateStaffing(Group());
    EXPECT_TRUE(IsFullyStaffed(Group(), plan_, Doy(11, 3, 2023)));
    EXPECT_TRUE(IsFullyStaffed(Group(), plan_, 365));
  }
}

TEST_F(StaffingTest, AnswersComeFromTheCacheUntilItIsDroppedOrAnotherYearIsAsked) {
  const int day = Doy(7, 3, 2023);
  ASSERT_TRUE(IsFullyStaffed(Group(), plan_, day));
  EXPECT_EQ(Group().StaffedYear, 2023);
  plan_.Rows[0].Days[day] |= dkAbsence;
  plan_.Rows[1].Days[day] |= dkAbsence;
  EXPECT_TRUE(IsFullyStaffed(Group(), plan_, day));  // still the cached answer

  TPlan other;
  ASSERT_TRUE(other.Init("/nowhere/A.024", "", 4, 2024, &department_));
  EXPECT_TRUE(IsFullyStaffed(Group(), other, Doy(7, 3, 2024)));
  EXPECT_EQ(Group().StaffedYear, 2024);
  EXPECT_FALSE(IsFullyStaffed(Group(), plan_, day));  // recomputed for 2023
}

TEST_F(StaffingTest, MembersWithoutEmployeeOrRowAreNotPresent) {
  TPlan shorter;
  ASSERT_TRUE(shorter.Init("/nowhere/A.023", "", 2, 2023, &department_));
  EXPECT_TRUE(IsFullyStaffed(Group(), shorter, Doy(7, 3, 2023)));
  Group().MinStaff = 3;  // employee C has no row in this plan, member 99 no employee
  InvalidateStaffing(Group());
  EXPECT_FALSE(IsFullyStaffed(Group(), shorter, Doy(7, 3, 2023)));
  InvalidateStaffing(Group());
  EXPECT_TRUE(IsFullyStaffed(Group(), plan_, Doy(7, 3, 2023)));
  EXPECT_FALSE(IsFullyStaffed(Group(), plan_, 0));
}

// Three groups over a department of sixty, with leave, absence and user-defined kinds on random
// days: every answer agrees with counting the present members day by day, and asking one group
// works out the others as well.
TEST(Staffing, EveryGroupAndDayAgreesWithCountingTheMembers) {
  plan_fixture::PlanWorld world;
  TDepartment department;
  for (int k = 0; k < 60; ++k)
    department.Employees.push_back(plan_fixture::Employee(k + 1, "M" + std::to_string(k)));
  // The employee number 65537 shares its low bits with number 1: the first one is the member.
  department.Employees.push_back(plan_fixture::Employee(65537, "Doppelt"));
  TGroup even("Gerade"), odd("Ungerade"), all("Alle");
  for (int k = 1; k <= 61; ++k) {
    (k % 2 ? odd : even).AddMember(static_cast<uint16_t>(k));
    all.AddMember(static_cast<uint16_t>(k));
  }
  even.MinStaff = 20;
  odd.MinStaff = 25;
  all.MinStaff = 45;
  department.Groups = {even, odd, all};
  TPlan plan;
  ASSERT_TRUE(plan.Init("/nowhere/A.024", "", 61, 2024, &department));
  UserKinds()[0].Present = 1;
  UserKinds()[1].Present = 0;
  std::mt19937 random(24);
  const DayWord marks[] = {dkLeave, dkAbsence, dkSpecialLeave, dkUserKind1, UserKindBit(1)};
  for (TPlanRow& row : plan.Rows) {
    for (int n = 0; n < 120; ++n) {
      const size_t d = 1 + random() % 366;
      row.Days[d] |= marks[random() % std::size(marks)];
    }
  }
  ASSERT_EQ(department.Groups[1].StaffedYear, 0);
  IsFullyStaffed(department.Groups[0], plan, 1);
  for (const TGroup& g : department.Groups) EXPECT_EQ(g.StaffedYear, 2024) << g.Name;
  int understaffed = 0;
  for (TGroup& g : department.Groups) {
    for (int d = 1; d <= 366; ++d) {
      int present = 0;
      for (uint16_t member : g.Members) {
        if (member <= 60 && plan.Rows[member - 1].IsPresent(d)) ++present;
      }
      ASSERT_EQ(IsFullyStaffed(g, plan, d), present >= g.MinStaff) << g.Name << " " << d;
      understaffed += present < g.MinStaff;
    }
  }
  // Weekends and the random marks leave both answers among the days.
  EXPECT_GT(understaffed, 300);
  EXPECT_LT(understaffed, 3 * 366);
}

}  // namespace
}  // namespace zep
