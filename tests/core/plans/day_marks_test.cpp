// The day-kind commands: the rule of every command value, both warnings, single cells against
// ranges.
#include "core/plans/day_marks.h"

#include <gtest/gtest.h>

#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "core/plans/staffing.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;
using testing_support::TestHost;

constexpr DayWord W = dkWorkday, L = dkLeave, S = dkSpecialLeave, A = dkAbsence, WE = dkWeekend,
                  H = dkHoliday, HD = dkHalfDay, LK = dkLeaveLock, K1 = dkUserKind1,
                  K2 = dkUserKind2, K3 = dkUserKind3;

class DayMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kind 1: present, counts as a working day, weekdays only. Kind 2: absent,
    // counts as leave, also on weekends. Kind 3: also on holidays.
    UserKinds()[0].Present = 1;
    UserKinds()[0].CountsAs = 0;
    UserKinds()[1].Present = 0;
    UserKinds()[1].CountsAs = 1;
    UserKinds()[1].OnWeekends = 1;
    UserKinds()[2].CountsAs = 3;
    UserKinds()[2].OnHolidays = 1;
  }
  plan_fixture::PlanWorld world_;
};

TEST_F(DayMarkTest, EveryCommandValueFollowsItsRule) {
  struct Case {
    DayWord before;
    DayWord value;
    bool single;
    DayWord after;
    bool warns;
  } cases[] = {
      // Leave and special leave land on working days only and clear half day and kind.
      {W | HD | K1 | LK, dkLeave, false, W | L | LK, true},
      {WE | HD, dkLeave, false, WE, false},
      {WE | LK, dkLeave, true, WE | LK, false},
      {W | S | A, dkLeave, false, W | L, false},
      {W | L | LK, dkSpecialLeave, false, W | S | LK, true},
      {0, dkSpecialLeave, false, 0, false},
      // Half day: not on weekends or holidays of a range; kinds stay.
      {W | L | K1, dkHalfDay, false, W | HD | K1, false},
      {H | L, dkHalfDay, false, H, false},
      {H, dkHalfDay, true, H | HD, false},
      {W | LK, dkHalfDay, false, W | LK | HD, false},
      // Working day: a weekend day only as a single cell.
      {WE | K1 | HD | L, dkWorkday, false, WE, false},
      {WE, dkWorkday, true, WE | W, false},
      {0, dkWorkday, false, W, false},
      // Absence on working days only.
      {W | L | K1, dkAbsence, false, W | A, false},
      {HD, dkAbsence, false, 0, false},
      // Free day keeps the leave flag stored.
      {W | L | HD | K2, kFreeDayCommand, false, L, false},
      // Lock: warns on leave, special leave and an absent kind, not on a half day.
      {W | HD, dkLeaveLock, false, W | HD | LK, false},
      {W | L, dkLeaveLock, false, W | L | LK, true},
      {W | S, dkLeaveLock, false, W | S | LK, true},
      {K2, dkLeaveLock, false, K2 | LK, true},
      {K1, dkLeaveLock, false, K1 | LK, false},
      {W | L | LK, kUnlockCommand, false, W | L, false},
      // User-defined kinds replace half day and kind; leave flags stay.
      {W | L | HD | K2, dkUserKind1, false, W | L | K1, false},
      {WE | HD, dkUserKind1, true, WE, false},
      {WE, dkUserKind2, false, WE | K2, false},
      {W | LK, dkUserKind2, false, W | LK | K2, true},
      {W | LK, dkUserKind1, false, W | LK | K1, false},
      {H, dkUserKind2, false, H, false},
      {H | WE, dkUserKind3, false, H | WE | K3, false},
      {WE | LK, dkUserKind3, false, WE | LK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "word " << c.before << " value " << c.value);
    bool warned = false;
    EXPECT_EQ(ApplyDayMark(c.before, c.value, c.single, warned), c.after);
    EXPECT_EQ(warned, c.warns);
  }
}

// Keeps the plans it is told of for as long as it lives.
class Recorder {
 public:
  Recorder()
      : subscription_(PlanChanges().Subscribe(
            [this](const TPlanChanged& change) { changed.push_back(change.Plan); })) {}
  std::vector<TPlan*> changed;

 private:
  TNotices<TPlanChanged>::TSubscription subscription_;
};

class SetDayMarkTest : public DayMarkTest {
 protected:
  void SetUp() override {
    DayMarkTest::SetUp();
    department_.FileName = "/nowhere/VERKAUF.ABT";
    department_.Employees = {plan_fixture::Employee(1, "Meier", 2),
                             plan_fixture::Employee(2, "Adam", 0)};
    TGroup group("Team");
    group.MinStaff = 1;
    group.AddMember(1);
    department_.Groups = {group};
    ASSERT_TRUE(plan_.Init("/nowhere/VERKAUF.023", "", 2, 2023, &department_));
  }

  TDepartment department_;
  TPlan plan_;
  Recorder recorder_;
  TestHost host_;
};

TEST_F(SetDayMarkTest, LeaveOverAWeekendWarnsOnceAboutLockedDays) {
  // Thursday 2 to Tuesday 7 March 2023; Friday and Monday are locked.
  const int thursday = Doy(2, 3, 2023);
  plan_.Rows[0].Days[thursday + 1] |= LK;
  plan_.Rows[0].Days[thursday + 4] |= LK;
  plan_.Rows[0].Days[thursday + 2] |= HD;  // Saturday: the half day goes
  EXPECT_TRUE(IsFullyStaffed(department_.Groups[0], plan_, thursday));
  ASSERT_EQ(department_.Groups[0].StaffedYear, 2023);

  SetDayMark(plan_, {0, 0, thursday, thursday + 5, false}, dkLeave);
  EXPECT_TRUE(plan_.Modified);
  EXPECT_EQ(department_.Groups[0].StaffedYear, 0);
  EXPECT_FALSE(IsFullyStaffed(department_.Groups[0], plan_, thursday));
  const TPlanRow& row = plan_.Rows[0];
  EXPECT_EQ(row.Days[thursday], W | L);
  EXPECT_EQ(row.Days[thursday + 1], W | L | LK);
  EXPECT_EQ(row.Days[thursday + 2], WE);
  EXPECT_EQ(row.Days[thursday + 3], WE);
  EXPECT_DOUBLE_EQ(row.LeaveTaken, 4);
  EXPECT_EQ(host_.MessageTexts(),
            (std::vector<std::string>{"Mitarbeiter Meier: 2.0 Tag(e) Urlaub zuviel!",
                                      "Mitarbeiter Meier: Urlaub trotz Urlaubssperre!"}));
  for (const auto& m : host_.Messages()) {
    EXPECT_EQ(m.caption, "Achtung!");
    EXPECT_EQ(m.icon, platform::Icon::Exclamation);
  }
  EXPECT_EQ(recorder_.changed, std::vector<TPlan*>{&plan_});
  EXPECT_TRUE(plan_.Rows[1].Days[thursday] == W);  // the other row is outside the range
}

TEST_F(SetDayMarkTest, ExcessIsShownWithOneDecimalAfterAHalfDayTooMany) {
  const int monday = Doy(6, 3, 2023);
  SetDayMark(plan_, TMarkedRange::Between(0, monday, 0, monday + 1), dkLeave);
  EXPECT_TRUE(host_.Messages().empty());
  SetDayMark(plan_, TMarkedRange::Between(0, monday + 2, 0, monday + 2), dkHalfDay);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Mitarbeiter Meier: 0.5 Tag(e) Urlaub zuviel!"});
  host_.TakeMessages();
  // A working day does not check the entitlement, though the plan is still beyond it.
  SetDayMark(plan_, TMarkedRange::Between(0, monday + 3, 0, monday + 3), dkWorkday);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(recorder_.changed.size(), 3u);
}

TEST_F(SetDayMarkTest, SpecialLeaveWarnsAboutTheLockButNeverAboutEntitlement) {
  const int monday = Doy(6, 3, 2023);
  plan_.Rows[1].Days[monday] |= LK;
  SetDayMark(plan_, {1, 1, monday, monday + 4, false}, dkSpecialLeave);
  EXPECT_EQ(plan_.Rows[1].SpecialLeave, 5);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Mitarbeiter Adam: Urlaub trotz Urlaubssperre!"});
}

TEST_F(SetDayMarkTest, EachEmployeeGetsHisMessagesRightAfterHisRow) {
  const int monday = Doy(6, 3, 2023);
  for (TPlanRow& row : plan_.Rows) row.Days[monday] |= LK;
  SetDayMark(plan_, TMarkedRange::Between(1, monday + 2, 0, monday), dkLeave);
  EXPECT_EQ(host_.MessageTexts(),
            (std::vector<std::string>{"Mitarbeiter Meier: 1.0 Tag(e) Urlaub zuviel!",
                                      "Mitarbeiter Meier: Urlaub trotz Urlaubssperre!",
                                      "Mitarbeiter Adam: 3.0 Tag(e) Urlaub zuviel!",
                                      "Mitarbeiter Adam: Urlaub trotz Urlaubssperre!"}));
}

TEST_F(SetDayMarkTest, SingleCellReachesWeekendsAndHolidaysARangeSkips) {
  const int saturday = Doy(4, 3, 2023);
  const int christmas = Doy(25, 12, 2023);  // Monday
  SetDayMark(plan_, TMarkedRange::Between(0, saturday - 1, 0, saturday), dkWorkday);
  EXPECT_EQ(plan_.Rows[0].Days[saturday], WE);
  SetDayMark(plan_, TMarkedRange::Between(0, saturday, 0, saturday), dkWorkday);
  EXPECT_EQ(plan_.Rows[0].Days[saturday], WE | W);
  EXPECT_DOUBLE_EQ(plan_.Rows[0].WorkDays, 257);  // a working Saturday is not counted

  SetDayMark(plan_, TMarkedRange::Between(1, christmas, 1, christmas + 1), dkHalfDay);
  EXPECT_EQ(plan_.Rows[1].Days[christmas], H);
  SetDayMark(plan_, TMarkedRange::Between(1, christmas, 1, christmas), dkHalfDay);
  EXPECT_EQ(plan_.Rows[1].Days[christmas], H | HD);
  EXPECT_EQ(plan_.Rows[1].HalfDays, 1);
  host_.TakeMessages();  // Adam has no leave days: the half day is too much
}

TEST_F(SetDayMarkTest, FreeDayOnLeaveStillCountsAsLeaveTaken) {
  const int monday = Doy(6, 3, 2023);
  SetDayMark(plan_, {0, 0, monday, monday, true}, dkLeave);
  SetDayMark(plan_, {0, 0, monday, monday, true}, static_cast<DayWord>(kFreeDayCommand));
  EXPECT_EQ(plan_.Rows[0].Days[monday], L);
  EXPECT_DOUBLE_EQ(plan_.Rows[0].LeaveTaken, 1);
  EXPECT_EQ(plan_.Rows[0].FreeDays, 0);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(SetDayMarkTest, RangeBeyondThePlanIsCut) {
  SetDayMark(plan_, {0, 7, 360, 400, false}, dkAbsence);
  EXPECT_EQ(plan_.Rows[1].Days[Doy(28, 12, 2023)], W | A);
  EXPECT_EQ(plan_.Rows[1].Days[365], WE);
  EXPECT_EQ(plan_.Rows[1].Days[366], 0);
  EXPECT_EQ(plan_.Rows[1].Absences, 3);  // 27 to 29 December
}

}  // namespace
}  // namespace zep
