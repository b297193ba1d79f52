// The totals of the statistics dialog and the lines of its printout.
#include "core/plans/statistics.h"

#include <gtest/gtest.h>

#include "core/plans/day_marks.h"
#include "core/plans/plan.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;

class StatisticsTest : public ::testing::Test {
 protected:
  // world_ is declared first, so the small calendar is in place when Init builds the ten rows of
  // 257 working days each.
  void SetUp() override {
    department_.FileName = "/daten/VERKAUF.ABT";
    for (int i = 1; i <= 10; ++i)
      department_.Employees.push_back(plan_fixture::Employee(i, "M", 30));
    ASSERT_TRUE(plan_.Init("/daten/VERKAUF.023", "", 10, 2023, &department_));
  }
  plan_fixture::PlanWorld world_;
  TDepartment department_;
  TPlan plan_;
};

TEST_F(StatisticsTest, TotalsOverAllEmployees) {
  const int monday = Doy(6, 3, 2023);
  plan_.Rows[0].Days[monday] |= dkHalfDay;
  plan_.Rows[1].Days[monday] |= dkLeave;
  plan_.Rows[2].Days[monday] |= dkAbsence;
  UserKinds()[0].CountsAs = 2;  // half day, absent
  plan_.Rows[3].Days[monday] |= dkUserKind1;
  for (TPlanRow& row : plan_.Rows) row.Compute(0, 0);

  const TStatistics s = ComputeStatistics(plan_);
  EXPECT_EQ(s.WorkingDaysOfYear, 2570);  // 257 per employee
  EXPECT_DOUBLE_EQ(s.DaysWorked, 2570 - 4 + 0.5 + 0.5);
  EXPECT_EQ(s.PresenceDays, 2570 - 3);
  EXPECT_DOUBLE_EQ(s.LeaveDays, 1 + 0.5 + 0.5);  // each half day is also half a day of leave
  EXPECT_EQ(s.Absences, 1);
  EXPECT_EQ(s.HalfDays, 2);
  EXPECT_EQ(s.UserKindDays[0], 1);
  EXPECT_EQ(StatisticsHeading(s), "Abteilung /daten/VERKAUF.023 mit 10 Mitarbeitern\n2023");

  const std::vector<TStatisticsLine> lines = StatisticsLines(s);
  ASSERT_EQ(lines.size(), 8u);  // no active kind
  EXPECT_EQ(lines[0].Value, "2570");
  EXPECT_EQ(lines[0].Share, "257.0");
  EXPECT_EQ(lines[3].Label, "Urlaubstage:");
  EXPECT_EQ(lines[3].Value, "2.0");
  EXPECT_EQ(lines[3].Share, "0.1");

  UserKinds()[0].Active = 1;
  UserKinds()[0].SetName("Arzt");
  const std::vector<std::string> printed = StatisticsPrintLines(ComputeStatistics(plan_));
  ASSERT_EQ(printed.size(), 10u);
  EXPECT_EQ(printed[0], "Abt. /daten/VERKAUF.ABT mit 10 Mitarbeitern, 2023");
  EXPECT_EQ(printed[1], "Arbeitstage/Jahr:\t 2570 Tage =\t257.0 T./Mitarb.");
  EXPECT_EQ(printed[4], "Urlaubstage:\t  2.0 Tage =\t  0.1%");
  EXPECT_EQ(printed[9], "Arzt:\t  1.0 Tage =\t  0.0%");
  // The window's label of a kind ends with a colon as the others do.
  const std::vector<TStatisticsLine> shown = StatisticsLines(ComputeStatistics(plan_));
  ASSERT_EQ(shown.size(), 9u);
  EXPECT_EQ(shown[8].Label, "Arzt:");
}

// A leave lock forbids leave; it does not change what a day is. Two weeks of it leave every
// figure as it was.
TEST_F(StatisticsTest, ATwoWeekLeaveLockChangesNoFigure) {
  const TStatistics before = ComputeStatistics(plan_);
  // This must be a copy: a reference would follow the row's changes and compare it with itself.
  const TPlanRow rowBefore = plan_.Rows[4];
  ASSERT_DOUBLE_EQ(rowBefore.WorkDays, 257);
  const int monday = Doy(6, 3, 2023);
  SetDayMark(plan_, TMarkedRange::Between(0, monday, 9, monday + 13), dkLeaveLock);
  // Without this check the comparisons below would also pass if no lock had been set. The marked
  // range is rows 0 to 9 over 14 days, and monday + 11 is the Friday of the second week.
  ASSERT_NE(plan_.Rows[4].Days[static_cast<size_t>(monday + 11)] & dkLeaveLock, 0);
  for (const TPlanRow& row : plan_.Rows) {
    EXPECT_DOUBLE_EQ(row.WorkDays, 257);
    EXPECT_EQ(row.FreeDays, rowBefore.FreeDays);
    EXPECT_DOUBLE_EQ(row.LeaveRemaining, rowBefore.LeaveRemaining);
  }
  const TStatistics after = ComputeStatistics(plan_);
  EXPECT_DOUBLE_EQ(after.DaysWorked, before.DaysWorked);
  EXPECT_EQ(after.WorkingDaysOfYear, before.WorkingDaysOfYear);
  EXPECT_EQ(after.FreeDays, before.FreeDays);
  EXPECT_EQ(after.PresenceDays, before.PresenceDays);
}

TEST_F(StatisticsTest, NoEmployeesLeavesThePerEmployeeValueEmpty) {
  TPlan empty;
  // The plan has no rows although its department has ten employees. The plan's own count is the
  // divisor, and a zero divisor gives an empty text.
  ASSERT_TRUE(empty.Init("/daten/VERKAUF.023", "", 0, 2023, &department_));
  const TStatistics s = ComputeStatistics(empty);
  const std::vector<TStatisticsLine> lines = StatisticsLines(s);
  EXPECT_EQ(lines[0].Value, "0");
  EXPECT_EQ(lines[0].Share, "");
  EXPECT_EQ(lines[1].Share, "");  // no working days to divide by
}

}  // namespace
}  // namespace zep
