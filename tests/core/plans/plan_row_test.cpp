// Day words: symbols, presence and the counting order of a row's figures; the calendar and
// working-day flags.
#include "core/plans/plan_row.h"

#include <gtest/gtest.h>

#include "core/departments/kind_colours.h"
#include "core/plans/day_kind.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;

// Symbols() 'a'..'l' so that each position shows which rule chose it.
TSymbolTable Letters() {
  TSymbolTable t{};
  for (int i = 0; i < kSymbolCount; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>('a' + i);
  return t;
}

// Gives each of the first four user kinds a different CountsAs value, so that a test picks a way
// of counting by picking a kind. The member world_ is constructed before SetUp runs and empties
// the kind table, so fields not set here keep their defaults; its destructor brings the previous
// kinds back.
class DayWordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserKinds()[0].SetName("Schulung");
    UserKinds()[0].CountsAs = 0;  // working day
    UserKinds()[0].Present = 1;
    UserKinds()[0].Symbol = 'T';
    UserKinds()[1].CountsAs = 1;  // leave day
    UserKinds()[1].Symbol = 'K';
    UserKinds()[2].CountsAs = 2;  // half day
    UserKinds()[3].CountsAs = 3;  // nothing
  }
  plan_fixture::PlanWorld world_;
};

// Bits of the low byte alone name no user kind and give -1 or a null pointer. With several kinds
// set the lowest wins: kinds 3 and 5 give index 2.
TEST_F(DayWordTest, UserKindIndexIsTheLowestBitOfTheHighByte) {
  EXPECT_EQ(UserKindIndex(0x00FF), -1);
  EXPECT_EQ(UserKindIndex(dkUserKind1), 0);
  EXPECT_EQ(UserKindIndex(dkUserKind8 | dkLeave), 7);
  EXPECT_EQ(UserKindIndex(dkUserKind3 | dkUserKind5), 2);
  EXPECT_EQ(UserKindOf(dkWorkday), nullptr);
  EXPECT_EQ(UserKindOf(dkUserKind2 | dkUserKind4), &UserKinds()[1]);
}

// Most words also carry flags of weaker rules, so the letter shows which rule won: a half day on a
// working day with absence gives 'i', entry 8 of Letters(). After user kind and half day, a
// working day is tested for absence, leave, special leave, holiday, weekend and lock, in that
// order. Without a working day only holiday and weekend are looked at, so leave on a free day
// shows as free.
TEST_F(DayWordTest, SymbolTakesTheFirstRuleThatApplies) {
  struct Case {
    DayWord word;
    char symbol;
  } cases[] = {
      {dkUserKind1 | dkHalfDay | dkWorkday, 'T'},
      {dkUserKind2 | dkUserKind1, 'T'},
      {dkHalfDay | dkWorkday | dkAbsence, 'i'},
      {dkWorkday | dkAbsence | dkLeave, 'g'},
      {dkWorkday | dkLeave | dkSpecialLeave, 'a'},
      {dkWorkday | dkSpecialLeave | dkHoliday, 'b'},
      {dkWorkday | dkHoliday | dkWeekend, 'f'},
      {dkWorkday | dkWeekend, 'e'},
      {dkWorkday | dkLeaveLock, 'h'},
      {dkHoliday | dkWeekend | dkLeave, 'c'},
      {dkWeekend | dkLeave, 'd'},
      {dkLeave, 'j'},
      {0, 'j'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(SymbolOf(c.word, Letters()), static_cast<uint8_t>(c.symbol));
  }
}

// User kinds take consecutive colours from kColourFirstUserKind, so the eighth gets + 7. A lock
// comes last among the rules for a working day: with leave the leave colour stays, and on a free
// day or holiday the lock does not show.
TEST_F(DayWordTest, ColourFollowsTheSymbolAndALockOnlyFillsAWorkingDay) {
  struct Case {
    DayWord word;
    int colour;
  } cases[] = {
      {dkUserKind1 | dkHalfDay | dkWorkday, kColourFirstUserKind},
      {dkUserKind8 | dkLeaveLock, kColourFirstUserKind + 7},
      {dkHalfDay | dkWorkday | dkLeaveLock, kSymbolHalfDay},
      {dkWorkday | dkAbsence, kSymbolAbsence},
      {dkWorkday | dkLeave | dkLeaveLock, kSymbolLeave},
      {dkWorkday | dkSpecialLeave, kSymbolSpecialLeave},
      {dkWorkday | dkHoliday | dkWeekend, kSymbolHolidayWork},
      {dkWorkday | dkWeekend, kSymbolWeekendWork},
      {dkWorkday, kSymbolWorkingDay},
      {dkWorkday | dkLeaveLock, kColourLeaveLock},
      {dkHoliday | dkWeekend | dkLeaveLock, kSymbolHoliday},
      {dkWeekend, kSymbolWeekend},
      {dkLeaveLock, kSymbolFree},
      {0, kSymbolFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ColourIndexOf(c.word), c.colour);
  }
}

// A user kind decides alone, whatever the working-day flag says. Kind 2 counts as absent because
// SetUp leaves its Present at the default.
TEST_F(DayWordTest, PresenceFollowsTheKindOrTheWorkingDayWithoutAbsence) {
  struct Case {
    DayWord word;
    bool present;
  } cases[] = {
      {dkWorkday, true},
      {dkWorkday | dkHalfDay, true},
      {dkWorkday | dkWeekend | dkLeaveLock, true},
      {dkWorkday | dkLeave, false},
      {dkWorkday | dkSpecialLeave, false},
      {dkWorkday | dkAbsence, false},
      {0, false},
      {dkUserKind1, true},               // the kind is present, no working day needed
      {dkUserKind2 | dkWorkday, false},  // the kind is not present
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TPlanRow row;
    row.DaysInYear = 365;
    row.Days[7] = c.word;
    EXPECT_EQ(row.IsPresent(7), c.present);
  }
}

// A user kind is counted first and hides the other flags: kind 1 with leave is one work day and no
// leave. Otherwise a half day gives 0.5 work and 0.5 leave, and a leave flag beside it adds a
// whole day, hence 1.5. Leave goes before special leave, and that before absence, so a word with
// all three counts once.
TEST_F(DayWordTest, ComputeCountsEachWordInTheFixedOrder) {
  struct Case {
    DayWord word;
    double work, leave;
    int special, absences, free, half, kind1, kind2, kind4;
  } cases[] = {
      {dkWorkday, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {dkWorkday | dkWeekend, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {dkWorkday | dkHoliday, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // A leave lock changes nothing of what a day counts as.
      {dkWorkday | dkLeaveLock, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {dkLeaveLock, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {dkWeekend | dkLeaveLock, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {dkWorkday | dkHalfDay | dkLeaveLock, 0.5, 0.5, 0, 0, 0, 1, 0, 0, 0},
      {0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {dkWeekend, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {dkLeave, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // leave left on a day off still counts
      {dkWorkday | dkLeave | dkSpecialLeave | dkAbsence, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {dkWorkday | dkSpecialLeave | dkAbsence, 0, 0, 1, 0, 0, 0, 0, 0, 0},
      {dkWorkday | dkAbsence, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {dkWorkday | dkHalfDay, 0.5, 0.5, 0, 0, 0, 1, 0, 0, 0},
      {dkHalfDay | dkLeave, 0.5, 1.5, 0, 0, 0, 1, 0, 0, 0},
      {dkUserKind1 | dkLeave, 1, 0, 0, 0, 0, 0, 1, 0, 0},
      {dkUserKind2 | dkWeekend, 0, 1, 0, 0, 0, 0, 0, 1, 0},
      {dkUserKind3 | dkWorkday, 0.5, 0.5, 0, 0, 0, 1, 0, 0, 0},
      {dkUserKind4 | dkWorkday, 0, 0, 0, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    TPlanRow row;
    row.DaysInYear = 365;
    row.Days[10] = c.word;
    row.Days[11] = dkWorkday;  // outside the range: not counted
    // Both ends of the range are included, so 10 to 10 is exactly one day.
    row.Compute(10, 10);
    EXPECT_DOUBLE_EQ(row.WorkDays, c.work);
    EXPECT_DOUBLE_EQ(row.LeaveTaken, c.leave);
    EXPECT_EQ(row.SpecialLeave, c.special);
    EXPECT_EQ(row.Absences, c.absences);
    EXPECT_EQ(row.FreeDays, c.free);
    EXPECT_EQ(row.HalfDays, c.half);
    EXPECT_EQ(row.UserKindCounts[0], c.kind1);
    EXPECT_EQ(row.UserKindCounts[1], c.kind2);
    EXPECT_EQ(row.UserKindCounts[3], c.kind4);
  }
}

// Every day of a leap year of one kind: each figure counts to 366 without running into the next.
TEST_F(DayWordTest, EveryFigureCountsAWholeLeapYear) {
  const struct {
    DayWord word;
    // LeaveTaken can hold halves and is no int16_t, so this pointer type cannot name it.
    int16_t TPlanRow::*figure;  // nullptr: the leave taken
  } cases[] = {
      {0, &TPlanRow::FreeDays},
      {dkWorkday | dkSpecialLeave, &TPlanRow::SpecialLeave},
      {dkWorkday | dkAbsence, &TPlanRow::Absences},
      {dkWorkday | dkHalfDay, &TPlanRow::HalfDays},
      {dkWorkday | dkLeave, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    TPlanRow row;
    row.DaysInYear = 366;
    for (int d = 1; d <= 366; ++d) row.Days[static_cast<size_t>(d)] = c.word;
    // The range 0 to 0 stands for the whole year.
    row.Compute(0, 0);
    if (c.figure)
      EXPECT_EQ(row.*c.figure, 366);
    else
      EXPECT_DOUBLE_EQ(row.LeaveTaken, 366);
    // The sum catches a day counted under a second figure as well: 366 days must give 366 in
    // total, or 0 when all of them are leave.
    const int counted = row.FreeDays + row.SpecialLeave + row.Absences + row.HalfDays;
    EXPECT_EQ(counted, c.figure ? 366 : 0);
  }
}

// The whole year takes 1 + 0.5 + 1 = 2.5 days, leaving 30 + 2.5 - 2.5 = 30. February alone takes
// 1.5; had that range set the remainder too, it would have become 31.
TEST_F(DayWordTest, OnlyTheWholeYearSetsTheRemainingLeave) {
  TPlanRow row;
  row.Init(2023, plan_fixture::Employee(1, "Meier", 30));
  row.CarriedOver = 2.5;
  row.Days[Doy(14, 2, 2023)] |= dkLeave;
  row.Days[Doy(15, 2, 2023)] |= dkHalfDay;
  row.Days[Doy(3, 7, 2023)] |= dkLeave;
  row.Compute(0, 0);
  EXPECT_DOUBLE_EQ(row.LeaveTaken, 2.5);
  EXPECT_DOUBLE_EQ(row.LeaveRemaining, 30.0);

  row.Compute(Doy(1, 2, 2023), Doy(28, 2, 2023));
  EXPECT_DOUBLE_EQ(row.LeaveTaken, 1.5);
  EXPECT_DOUBLE_EQ(row.WorkDays, 18.5);  // 20 working days, one on leave, one half
  EXPECT_DOUBLE_EQ(row.LeaveRemaining, 30.0);
}

TEST_F(DayWordTest, NewRowCarriesCalendarFlagsWorkingDaysAndTheYearsFigures) {
  TPlanRow row;
  row.Init(2023, plan_fixture::Employee(1, "Meier", 28));
  EXPECT_EQ(row.DaysInYear, 365);
  // Day 366 does not exist in 2023 and must stay empty, though the array has room for it.
  EXPECT_EQ(row.Days[366], 0);
  EXPECT_EQ(row.Days[1], dkHoliday);                 // Neujahr on a Sunday
  EXPECT_EQ(row.Days[Doy(1, 5, 2023)], dkHoliday);   // Monday: no working day
  EXPECT_EQ(row.Days[Doy(3, 10, 2023)], dkWorkday);  // inactive holiday
  EXPECT_EQ(row.Days[Doy(7, 10, 2023)], dkWeekend);  // Saturday
  // 260 weekdays less three holidays on weekdays.
  EXPECT_DOUBLE_EQ(row.WorkDays, 257);
  // A free day is one with neither working-day, weekend nor holiday flag. Here the days off are
  // Saturday and Sunday, so no day is left without a flag.
  EXPECT_EQ(row.FreeDays, 0);
  EXPECT_EQ(row.Entitlement, 28);
  EXPECT_DOUBLE_EQ(row.LeaveRemaining, 28);

  TPlanRow leap;
  leap.Init(2024, plan_fixture::Employee(1, "Meier"));
  EXPECT_EQ(leap.DaysInYear, 366);
  EXPECT_EQ(leap.Days[366], dkWorkday);  // Tuesday, 31 December 2024
  EXPECT_EQ(leap.Days[60], dkWorkday);   // Thursday, 29 February
}

// The weekend and holiday flags are worked out anew, so wrong ones on Monday 2 January are
// cleared, while working day, leave and lock belong to the row and stay. 1 January 2023 is a
// Sunday but gets the holiday flag alone, without the weekend flag.
TEST_F(DayWordTest, CalendarFlagsTouchNothingElse) {
  TPlanRow row;
  row.DaysInYear = 365;
  const int monday = Doy(2, 1, 2023);
  row.Days[monday] = dkWorkday | dkWeekend | dkHoliday | dkLeave;
  row.Days[1] = dkWorkday | dkLeaveLock;
  row.SetCalendarFlags(2023);
  EXPECT_EQ(row.Days[monday], dkWorkday | dkLeave);
  EXPECT_EQ(row.Days[1], dkWorkday | dkLeaveLock | dkHoliday);  // keeps its working day
}

TEST_F(DayWordTest, WorkingDaysFollowTheWeekdaysOffAndSkipHolidays) {
  TEmployee saturdayWorker = plan_fixture::Employee(1, "Meier");
  // Bit 0 is Monday and bit 6 Sunday. Saturday, 0x20, is not set and so is worked; 0x60 further
  // down means Saturday and Sunday off.
  saturdayWorker.DaysOff = 0x40 | 0x01;  // Sunday and Monday off
  TPlanRow row;
  row.Init(2023, saturdayWorker);
  // The weekend flag comes from the calendar and the working day from the employee, so a worked
  // Saturday carries both.
  EXPECT_EQ(row.Days[Doy(7, 10, 2023)], dkWeekend | dkWorkday);
  EXPECT_EQ(SymbolOf(row.Days[Doy(7, 10, 2023)], Letters()), 'e');
  EXPECT_EQ(row.Days[Doy(9, 10, 2023)], 0);           // Monday off: a free day
  EXPECT_EQ(row.Days[Doy(26, 12, 2023)], dkHoliday);  // Tuesday, holiday
  row.Days[Doy(10, 10, 2023)] |= dkLeave;
  saturdayWorker.DaysOff = 0x60;
  // Changed days off rewrite only the working-day flag: Saturday loses it, Monday gains it, and
  // the leave entered on 10 October survives. Calling Init again is no substitute, as it makes a
  // new row.
  row.SetWorkingDays(2023, saturdayWorker);
  EXPECT_EQ(row.Days[Doy(7, 10, 2023)], dkWeekend);
  EXPECT_EQ(row.Days[Doy(9, 10, 2023)], dkWorkday);
  EXPECT_EQ(row.Days[Doy(10, 10, 2023)], dkWorkday | dkLeave);
}

}  // namespace
}  // namespace zep
