// The periods of an employee's absences: runs of one kind over weekends and holidays.
#include "core/plans/absence_periods.h"

#include <gtest/gtest.h>

#include "core/plans/plan_row.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;

class AbsencePeriodsTest : public ::testing::Test {
 protected:
  // A row of 2024 (1 January is a Monday) for an employee who works Monday to Friday.
  TPlanRow Row() { return plan_fixture::Row(2024, plan_fixture::Employee(1, "Meier")); }
  static void Mark(TPlanRow& row, int day, int month, DayWord bits) {
    row.Days[static_cast<size_t>(Doy(day, month, 2024))] |= bits;
  }
  static void Clear(TPlanRow& row, int day, int month, DayWord bits) {
    row.Days[static_cast<size_t>(Doy(day, month, 2024))] &= static_cast<DayWord>(~bits);
  }
  plan_fixture::PlanWorld world_;
};

TEST_F(AbsencePeriodsTest, PlainWorkingYearHasNoPeriods) {
  EXPECT_TRUE(AbsencePeriods(Row()).empty());
}

TEST_F(AbsencePeriodsTest, WeekendsAndHolidaysInsideAPeriodNeitherEndNorCountIt) {
  TPlanRow row = Row();
  // Friday 8 March to Tuesday 12 March, the weekend between unmarked.
  for (int d : {8, 11, 12}) Mark(row, d, 3, dkLeave);
  // Thursday 2 and Friday 3 May before a weekend; 1 May is a holiday.
  for (int d : {2, 3}) Mark(row, d, 5, dkLeave);
  Mark(row, 30, 4, dkLeave);
  // A single day of special leave on Wednesday 10 July.
  Mark(row, 10, 7, dkSpecialLeave);
  const std::vector<TAbsencePeriod> expected = {
      {Doy(8, 3, 2024), Doy(12, 3, 2024), dkLeave, 3},
      // Tuesday 30 April, the holiday, Thursday and Friday, and the weekend up to the Monday.
      {Doy(30, 4, 2024), Doy(5, 5, 2024), dkLeave, 3},
      {Doy(10, 7, 2024), Doy(10, 7, 2024), dkSpecialLeave, 1},
  };
  EXPECT_EQ(AbsencePeriods(row), expected);
}

TEST_F(AbsencePeriodsTest, AChangeOfKindStartsANewPeriodAndSharedBitsContinueOne) {
  TPlanRow row = Row();
  Mark(row, 4, 3, dkLeave);         // Monday
  Mark(row, 5, 3, dkSpecialLeave);  // Tuesday
  Mark(row, 6, 3, dkAbsence);       // Wednesday
  Mark(row, 7, 3, dkHalfDay);       // Thursday
  // A user-defined kind marked over leave, then the leave alone: the day
  // of the kind is a period of that kind only, as the figures count it.
  Mark(row, 18, 3, dkLeave | dkUserKind2);
  Mark(row, 19, 3, dkLeave);
  // Leave from Monday to Friday with a day of the kind in the middle.
  for (int d : {25, 26, 27, 28, 29}) Mark(row, d, 3, dkLeave);
  Mark(row, 27, 3, dkUserKind2);
  const std::vector<TAbsencePeriod> expected = {
      {Doy(4, 3, 2024), Doy(4, 3, 2024), dkLeave, 1},
      {Doy(5, 3, 2024), Doy(5, 3, 2024), dkSpecialLeave, 1},
      {Doy(6, 3, 2024), Doy(6, 3, 2024), dkAbsence, 1},
      {Doy(7, 3, 2024), Doy(7, 3, 2024), dkHalfDay, 1},
      {Doy(18, 3, 2024), Doy(18, 3, 2024), dkUserKind2, 1},
      {Doy(19, 3, 2024), Doy(19, 3, 2024), dkLeave, 1},
      {Doy(25, 3, 2024), Doy(26, 3, 2024), dkLeave, 2},
      {Doy(27, 3, 2024), Doy(27, 3, 2024), dkUserKind2, 1},
      {Doy(28, 3, 2024), Doy(31, 3, 2024), dkLeave, 2},
  };
  EXPECT_EQ(AbsencePeriods(row), expected);
}

TEST_F(AbsencePeriodsTest, FreeDaysRunUntilAWorkedDayOrADayOfAnotherKind) {
  TPlanRow row = Row();
  // Free from Thursday 14 to Tuesday 19 November.
  for (int d : {14, 15, 18, 19}) Clear(row, d, 11, dkWorkday);
  // A half day on a free Thursday 28 November ends the free run of Wednesday 27.
  Clear(row, 27, 11, dkWorkday);
  Clear(row, 28, 11, dkWorkday);
  Mark(row, 28, 11, dkHalfDay);
  const std::vector<TAbsencePeriod> expected = {
      {Doy(14, 11, 2024), Doy(19, 11, 2024), 0, 4},
      {Doy(27, 11, 2024), Doy(27, 11, 2024), 0, 1},
      {Doy(28, 11, 2024), Doy(28, 11, 2024), dkHalfDay, 1},
  };
  EXPECT_EQ(AbsencePeriods(row), expected);
}

TEST_F(AbsencePeriodsTest, APeriodAtTheEndOfTheYearRunsToItsLastDay) {
  TPlanRow row = Row();
  // Friday 27 to Tuesday 31 December, with the weekend.
  for (int d : {27, 30, 31}) Mark(row, d, 12, dkLeave);
  const std::vector<TAbsencePeriod> expected = {{Doy(27, 12, 2024), 366, dkLeave, 3}};
  EXPECT_EQ(AbsencePeriods(row), expected);
}

TEST_F(AbsencePeriodsTest, KindTexts) {
  UserKinds()[1].SetName("Schulung");
  EXPECT_EQ(PeriodKindText(0), "Frei");
  EXPECT_EQ(PeriodKindText(dkLeave), "Urlaub");
  EXPECT_EQ(PeriodKindText(dkSpecialLeave), "Sonderurlaub");
  EXPECT_EQ(PeriodKindText(dkAbsence), "Fehltag(e)");
  EXPECT_EQ(PeriodKindText(dkHalfDay), "\xBD Tag(e)");
  EXPECT_EQ(PeriodKindText(dkUserKind2), "Schulung");
  EXPECT_EQ(PeriodKindText(dkLeave | dkUserKind2), "Urlaub + Schulung");
}

}  // namespace
}  // namespace zep
