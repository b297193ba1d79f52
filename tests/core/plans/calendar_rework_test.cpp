// The rework of a plan after its calendar changed: on the days whose free state changed the
// employee's weekdays decide anew whether he works, explicit marks stay, and leave on a day that
// became a holiday goes and is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/text.h"
#include "support/calendar_builders.h"

namespace zep {
namespace {

using testing_support::FixedHoliday;

constexpr int kYear = 2027;  // 1 January 2027 is a Friday, 6 January a Wednesday
constexpr int kWednesday = 2;
constexpr int kFriday = 4;

class CalendarReworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Meier works Monday to Friday; Adam as well; Ost is off on Wednesdays and Fridays too.
    department_.FileName = "/nowhere/VERKAUF.ABT";
    TEmployee ost = plan_fixture::Employee(3, "Ost");
    ost.DaysOff = static_cast<uint8_t>(ost.DaysOff | (1 << kWednesday) | (1 << kFriday));
    department_.Employees = {plan_fixture::Employee(1, "Meier"), plan_fixture::Employee(2, "Adam"),
                             ost};
  }

  // The holidays of the small calendar with those days of the year switched on as well.
  void Holidays(const std::vector<int>& extra, bool newYear = true) {
    std::vector<THoliday> holidays = {FixedHoliday("Neujahr", 1, newYear),
                                      FixedHoliday("Maifeiertag", 121)};
    for (int d : extra) holidays.push_back(FixedHoliday("Extra " + std::to_string(d), d));
    CurrentCalendar()->SetHolidays(holidays);
  }

  plan_fixture::PlanWorld world_;
  TDepartment department_;
};

TEST_F(CalendarReworkTest, NewFormerAndMovedHolidaysTakeTheWeekdayRuleAndExplicitMarksStay) {
  struct Mark {
    int row;
    int day;
    DayWord set;
  };
  const struct Case {
    const char* what;
    std::vector<int> before;  // extra holidays when the plan was made
    bool newYearBefore;
    std::vector<int> after;  // and now
    bool newYearAfter;
    std::vector<Mark> marks;
    // Expected per row: whether day 6, day 7 and day 1 are working days, and the leave left.
    struct Row {
      bool work6, work7, work1;
      DayWord leave6, leave7;
    } rows[3];
    std::string message;
  } cases[] = {
      {"6.1. becomes a holiday, with leave, a half day and explicit work on it",
       {},
       true,
       {6},
       true,
       {{0, 6, dkLeave}, {1, 6, dkHalfDay | dkLeave}, {2, 6, dkWorkday}},
       {{false, true, false, 0, 0}, {false, true, false, 0, 0}, {true, true, false, 0, 0}},
       "Urlaub an Tagen, die jetzt Feiertage sind, wurde entfernt: Meier, Vorname, 1: 6.1.; "
       "Adam, Vorname, 2: 6.1."},
      {"New Year is no holiday any more; Adam's work on it was marked",
       {},
       true,
       {},
       false,
       {{1, 1, dkWorkday}},
       {{true, true, true, 0, 0}, {true, true, true, 0, 0}, {false, true, false, 0, 0}},
       ""},
      {"the holiday moves from 6.1. to 7.1.; leave on 7.1. goes, leave elsewhere stays",
       {6},
       true,
       {7},
       true,
       {{0, 7, dkLeave}, {0, 11, dkLeave}},
       {{true, false, false, 0, 0}, {true, false, false, 0, 0}, {false, false, false, 0, 0}},
       "Urlaub an Tagen, die jetzt Feiertage sind, wurde entfernt: Meier, Vorname, 1: 7.1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Holidays(c.before, c.newYearBefore);
    TPlan plan;
    ASSERT_TRUE(plan.Init("/nowhere/VERKAUF.027", "", 3, kYear, &department_));
    for (const Mark& m : c.marks) {
      DayWord& f = plan.Rows[m.row].Days[static_cast<size_t>(m.day)];
      f = static_cast<DayWord>(f | m.set);
    }
    const DayWord unrelated = plan.Rows[0].Days[11];
    Holidays(c.after, c.newYearAfter);
    const std::vector<TLeaveOnNewHoliday> removed = ReworkForCalendar(plan);
    EXPECT_TRUE(plan.Modified);
    EXPECT_EQ(platform::AnsiToUtf8(LeaveOnNewHolidaysText(plan, removed)), c.message);
    for (int r = 0; r < 3; ++r) {
      SCOPED_TRACE(r);
      const auto& days = plan.Rows[r].Days;
      EXPECT_EQ((days[6] & dkWorkday) != 0, c.rows[r].work6);
      EXPECT_EQ((days[7] & dkWorkday) != 0, c.rows[r].work7);
      EXPECT_EQ((days[1] & dkWorkday) != 0, c.rows[r].work1);
      EXPECT_EQ(days[6] & (dkLeave | dkHalfDay), c.rows[r].leave6);
      EXPECT_EQ(days[7] & (dkLeave | dkHalfDay), c.rows[r].leave7);
      // The flags of the calendar are the new ones, also on a day that is no holiday any more.
      const bool holiday6 = std::find(c.after.begin(), c.after.end(), 6) != c.after.end();
      EXPECT_EQ((days[6] & dkHoliday) != 0, holiday6);
      EXPECT_EQ((days[1] & dkHoliday) != 0, c.newYearAfter);
    }
    // A mark on a day whose free state stayed is kept as it was.
    EXPECT_EQ(plan.Rows[0].Days[11], unrelated);
    // The figures follow the days: leave taken counts what is left.
    double leave = 0;
    for (const Mark& m : c.marks)
      if (m.row == 0 && m.day == 11) leave += 1;
    EXPECT_DOUBLE_EQ(plan.Rows[0].LeaveTaken, leave);
  }
}

}  // namespace
}  // namespace zep
