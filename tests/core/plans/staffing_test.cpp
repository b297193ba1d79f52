// Minimum staffing of a group per day, with its cache per plan year.
#include "core/plans/staffing.h"

#include <gtest/gtest.h>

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
  UserKinds[0].Present = 1;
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

}  // namespace
}  // namespace zep
