// The evaluation's headings and lines, taking over and cutting the carried-over leave, and the
// entries of its editor.
#include "core/plans/evaluation.h"

#include <gtest/gtest.h>

#include "core/departments/display_settings.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;
using testing_support::ScratchDir;
using testing_support::TestHost;

// Counts the plan changes told while it lives.
class Counter {
 public:
  // The callback holds this object's address, so a Counter must stay where it was built. count is
  // declared before subscription_, so it is already zero when the subscription is made.
  Counter() : subscription_(PlanChanges().Subscribe([this](const TPlanChanged&) { ++count; })) {}
  int count = 0;

 private:
  TNotices<TPlanChanged>::TSubscription subscription_;
};

// Members are built in declaration order and destroyed in reverse, so world_ is set up before
// host_ and changes_ and outlasts both. changes_ therefore counts from before the test body runs,
// including any change told while a test prepares its plan.
class EvaluationTest : public ::testing::Test {
 protected:
  // MaxNameLength() hands out a setting shared by the whole process. The headings test lowers it
  // to 5, and without this reset later tests would get shortened names.
  void TearDown() override { MaxNameLength() = 20; }
  plan_fixture::PlanWorld world_;
  TestHost host_;
  Counter changes_;
};

// An active kind adds a blank and seven characters to both lines, with the name running on from
// the first into the second. "Schulung" gives "Schulun" above and a right-aligned "g" below;
// "Dienstreise Ausland" gives "Dienstr" and "eise Au", and the rest is dropped. The named but
// inactive kind adds no column.
TEST_F(EvaluationTest, HeadingsGrowByEightColumnsPerActiveKind) {
  TEvaluationHeadings plain = EvaluationHeadings();
  EXPECT_EQ(plain.Line1.size(), 62u);
  EXPECT_EQ(plain.Line2, "/Jahr  genom. Urlaub  Vorj. Urlaub  tage  Tage  tage  tage    ");
  EXPECT_EQ(plain.NameTitle, "Mitarbeiter");

  UserKinds()[0].SetName("Schulung");
  UserKinds()[0].Active = 1;
  UserKinds()[1].SetName("Inaktiv");
  UserKinds()[3].SetName("Dienstreise Ausland");
  UserKinds()[3].Active = 1;
  // Five characters cut the title "Mitarbeiter" to "Mitar"; the kind columns keep their width of
  // eight.
  MaxNameLength() = 5;
  TEvaluationHeadings h = EvaluationHeadings();
  EXPECT_EQ(h.Line1, plain.Line1 + " Schulun" + " Dienstr");
  EXPECT_EQ(h.Line2, plain.Line2 + "       g" + " eise Au");
  EXPECT_EQ(h.NameTitle, "Mitar");
}

// The fixed figures fill 5, five times 7... up to 62 columns, the same width as the plain heading,
// so kind columns start under their headings. The line prints the stored figures without
// recomputing them: the remaining leave stays 20.0, although 30 - 2.5 - 12.5 would be 15.
TEST_F(EvaluationTest, LineShowsTheFiguresInTheirColumns) {
  UserKinds()[0].Active = 1;
  UserKinds()[2].Active = 1;
  TPlanRow row;
  row.Entitlement = 30;
  row.LeaveTaken = 12.5;
  row.LeaveRemaining = 20;
  row.CarriedOver = -2.5;
  row.SpecialLeave = 2;
  row.Absences = 13;
  row.FreeDays = 4;
  row.HalfDays = 1;
  row.WorkDays = 240.5;
  // Only kinds 0 and 2 are active, so 5 and 7 appear side by side and the 9 of inactive kind 1 is
  // left out.
  row.UserKindCounts = {5, 9, 7, 0, 0, 0, 0, 0};
  EXPECT_EQ(EvaluationLine(row), std::string("   30") + "   12.5" + "   20.0" + "   -2.5" +
                                     "      2" + "     13" + "      4" + "     1" + "  240.5" +
                                     "  " + "       5" + "       7");
}

// Days are numbered from 1 within the year, so February of the leap year 2024 runs from 31 + 1 =
// 32 to 31 + 29 = 60. Month 0 stands for the whole year and yields a last day of 0, which the line
// function also takes as the whole year.
TEST_F(EvaluationTest, MonthLineCountsTheMonthAndKeepsTheYearsRemainingLeave) {
  EXPECT_EQ(MonthDays(2, 2024).FirstDay, 32);
  EXPECT_EQ(MonthDays(2, 2024).LastDay, 60);
  EXPECT_EQ(MonthDays(0, 2024).LastDay, 0);
  TPlanRow row;
  row.Init(2024, plan_fixture::Employee(1, "Meier", 30));
  row.Days[Doy(15, 1, 2024)] |= dkLeave;
  row.Days[Doy(29, 2, 2024)] |= dkLeave;
  row.Compute(0, 0);
  const std::string month = EvaluationLine(row, 32, 60);
  // Columns 5 to 18 hold leave taken and leave remaining. February has one leave day, but the
  // remainder is the year's: 30 - 2 = 28.
  EXPECT_EQ(month.substr(5, 14), "    1.0   28.0");
  EXPECT_EQ(month.substr(53, 7), "   20.0");  // 21 working days in February 2024, one on leave
  // Evaluating a month must not overwrite the row's yearly figures, so both leave days are still
  // there afterwards.
  EXPECT_DOUBLE_EQ(row.LeaveTaken, 2);
  EXPECT_EQ(EvaluationLine(row, 0, 0).substr(5, 14), "    2.0   28.0");
}

// Both employees come from a department file on disk, because the take-over finds the previous
// year's plan as a file beside it, named by the last three digits of the year.
class CarryOverTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    departmentFile_ = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(1, "Meier", 30), plan_fixture::Employee(2, "Adam", 25)});
  }
  ScratchDir dir_;
  std::string departmentFile_;
};

TEST_F(CarryOverTest, TakingOverAddsThePreviousYearsRemainingLeave) {
  std::vector<TPlanRow> previous = {plan_fixture::Row(2022, plan_fixture::Employee(1, "Meier", 30)),
                                    plan_fixture::Row(2022, plan_fixture::Employee(2, "Adam", 25))};
  // The remainders come from the figures a plan is computed from when it is opened.
  previous[0].CarriedOver = -31.5;
  // With entitlements of 30 and 25, these values leave -31.5 + 30 = -1.5 and -21 + 25 = 4, so one
  // debt and one credit are carried over.
  previous[1].CarriedOver = -21;
  for (TPlanRow& row : previous) row.Compute(0, 0);
  ASSERT_DOUBLE_EQ(previous[0].LeaveRemaining, -1.5);
  ASSERT_DOUBLE_EQ(previous[1].LeaveRemaining, 4);
  dir_.Write("VERKAUF.022",
             plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 2022, previous));
  TPlan* plan = OpenPlan(plan_fixture::MakePlanFile(departmentFile_, 2023));
  ASSERT_NE(plan, nullptr);

  // The remainder is added to the carried-over leave and the row is recomputed: 30 - 1.5 = 28.5
  // and 25 + 4 = 29. Two rows change, but only one notice is sent.
  ASSERT_TRUE(TakeOverRemainingLeave(*plan));
  EXPECT_DOUBLE_EQ(plan->Rows[0].CarriedOver, -1.5);
  EXPECT_DOUBLE_EQ(plan->Rows[0].LeaveRemaining, 28.5);
  EXPECT_DOUBLE_EQ(plan->Rows[1].LeaveRemaining, 29);
  EXPECT_TRUE(plan->Modified);
  EXPECT_EQ(changes_.count, 1);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Resturlaub aus 2022 wurde übernommen!"});
  EXPECT_EQ(host_.Messages()[0].icon, platform::Icon::Information);
  // Taking the messages empties the list, so the next comparison sees only what follows.
  host_.TakeMessages();
  EXPECT_EQ(OpenPlans().size(), 1u);  // the previous year's plan was given back

  // Once more asks first; No changes nothing, Yes adds again as the rule says.
  host_.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(TakeOverRemainingLeave(*plan));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{
                "Resturlaub aus 2022 wurde bereits übernommen. Nochmals übernehmen?"});
  EXPECT_EQ(host_.Messages()[0].buttons, platform::Buttons::YesNoDefaultNo);
  host_.TakeMessages();
  EXPECT_DOUBLE_EQ(plan->Rows[1].CarriedOver, 4);
  // The refusing form reports the repeat through its result, without a question or a message.
  EXPECT_EQ(TakeOverRemainingLeave(*plan, RepeatedTakeOver::Refuse),
            TakeOverResult::AlreadyTakenOver);
  EXPECT_TRUE(host_.Messages().empty());
  host_.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(TakeOverRemainingLeave(*plan));
  // Repeating adds the remainder again instead of replacing the figure: 4 + 4 = 8, and the next
  // round gives 12.
  EXPECT_DOUBLE_EQ(plan->Rows[1].CarriedOver, 8);
  host_.TakeMessages();
  // Twice the figures no longer equal the previous remainder: no question.
  EXPECT_EQ(TakeOverRemainingLeave(*plan, RepeatedTakeOver::Refuse), TakeOverResult::Done);
  EXPECT_DOUBLE_EQ(plan->Rows[1].CarriedOver, 12);
  // This form leaves the news of success to its caller, who tells it once the plan is saved.
  EXPECT_TRUE(host_.Messages().empty());
  ClosePlan(plan);
}

// A take-over is recognised by comparing each row's carried-over leave with the previous year's
// remainder. All zeros do not count as a match, or a plan with nothing to carry over would look as
// if it had been done already.
TEST_F(CarryOverTest, AlreadyTakenOverNeedsEveryFigureAndOneNotZero) {
  struct Case {
    const char* what;
    double remaining0, remaining1;  // of the previous year
    double carried0, carried1;      // in this year's plan
    bool takenOver;
  } cases[] = {
      {"every figure equal", 3, -1.5, 3, -1.5, true},
      {"one figure differs", 3, -1.5, 3, 0, false},
      {"nothing to take over", 0, 0, 0, 0, false},
      {"one zero, one equal", 0, 2.5, 0, 2.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlan previous, plan;
    TDepartment department;
    department.Employees = {plan_fixture::Employee(1, "Meier", 30),
                            plan_fixture::Employee(2, "Adam", 25)};
    plan.Department = &department;
    for (TPlan* p : {&previous, &plan}) {
      p->Rows.Append(plan_fixture::Row(2023, department.Employees[0]));
      p->Rows.Append(plan_fixture::Row(2023, department.Employees[1]));
    }
    // The remainders are set directly, with no Compute afterwards, since that would derive them
    // anew from the rows.
    previous.Rows[0].LeaveRemaining = c.remaining0;
    previous.Rows[1].LeaveRemaining = c.remaining1;
    plan.Rows[0].CarriedOver = c.carried0;
    plan.Rows[1].CarriedOver = c.carried1;
    EXPECT_EQ(RemainingLeaveTakenOver(plan, previous), c.takenOver);
  }
}

TEST_F(CarryOverTest, MissingPreviousYearChangesNothing) {
  TPlan* plan = OpenPlan(plan_fixture::MakePlanFile(departmentFile_, 2023));
  ASSERT_NE(plan, nullptr);
  EXPECT_FALSE(TakeOverRemainingLeave(*plan));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Datei mit Daten aus dem Vorjahr (" +
                                     dir_.File("VERKAUF.022") + ") nicht gefunden!"});
  EXPECT_EQ(host_.Messages()[0].icon, platform::Icon::Stop);
  host_.TakeMessages();
  EXPECT_FALSE(plan->Modified);
  EXPECT_EQ(changes_.count, 0);
  ClosePlan(plan);
}

// Leave before 31 March counts 1 for 2 January, 0.5 for the 4th and 1 for the 9th, so 2.5 of the 5
// carried days survive. The cut-off day itself no longer counts.
TEST_F(CarryOverTest, CutOffKeepsOnlyTheLeaveTakenBeforeTheDay) {
  TPlan* plan = OpenPlan(plan_fixture::MakePlanFile(departmentFile_, 2023));
  ASSERT_NE(plan, nullptr);
  TPlanRow& first = plan->Rows[0];
  first.CarriedOver = 5;
  first.Days[Doy(2, 1, 2023)] |= dkLeave;
  first.Days[Doy(3, 1, 2023)] |= dkLeave | dkSpecialLeave;  // not leave for the cut
  first.Days[Doy(4, 1, 2023)] |= dkHalfDay;
  first.Days[Doy(7, 1, 2023)] |= dkLeave;  // Saturday: not counted
  first.Days[Doy(9, 1, 2023)] |= dkLeave;
  first.Days[Doy(31, 3, 2023)] |= dkLeave;  // the cut-off day itself
  first.Days[Doy(3, 4, 2023)] |= dkLeave;
  // A negative figure is leave owed from the previous year, and the cut leaves it alone.
  plan->Rows[1].CarriedOver = -2;

  CutRemainingLeave(*plan, Doy(31, 3, 2023));
  EXPECT_DOUBLE_EQ(first.CarriedOver, 2.5);
  first.Compute(0, 0);
  // The yearly count is wider than the cut's: it includes the day that is also special leave and
  // the Saturday, giving six full days and a half, 6.5.
  EXPECT_DOUBLE_EQ(first.LeaveRemaining, 30 + 2.5 - 6.5);
  EXPECT_DOUBLE_EQ(plan->Rows[1].CarriedOver, -2);
  EXPECT_TRUE(plan->Modified);
  EXPECT_EQ(changes_.count, 1);

  // No day precedes day 1, so no leave can have used up the carried days and the positive figure
  // drops to zero.
  CutRemainingLeave(*plan, 1);
  EXPECT_DOUBLE_EQ(first.CarriedOver, 0);
  EXPECT_DOUBLE_EQ(plan->Rows[1].CarriedOver, -2);
  ClosePlan(plan);
}

TEST_F(CarryOverTest, CutOffCommandAsksForADateOfThePlansYear) {
  TPlan* plan = OpenPlan(plan_fixture::MakePlanFile(departmentFile_, 2023));
  ASSERT_NE(plan, nullptr);
  plan->Rows[0].CarriedOver = 3;
  // An input without a value ends the command silently; the single message checked below comes
  // from the date in the wrong year.
  host_.QueueInput(std::nullopt);
  EXPECT_FALSE(CutRemainingLeaveCommand(*plan));
  host_.QueueInput("1.1.2022");
  EXPECT_FALSE(CutRemainingLeaveCommand(*plan));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Der Stichtag liegt in einem anderen Jahr!"});
  EXPECT_EQ(host_.Messages()[0].caption, "Fehler!");
  host_.TakeMessages();
  EXPECT_DOUBLE_EQ(plan->Rows[0].CarriedOver, 3);
  host_.QueueInput("1.1.2023");
  EXPECT_TRUE(CutRemainingLeaveCommand(*plan));
  EXPECT_DOUBLE_EQ(plan->Rows[0].CarriedOver, 0);
  ClosePlan(plan);
}

// The sign is kept apart from the whole days because -0.5 has zero whole days, which could not
// carry it. The fraction is not rounded to the nearest half: 2.45 becomes 2.5, but 2.3 becomes
// 2.0.
TEST(CarriedOverEntry, ValueSplitsIntoWholeDaysHalfFlagAndSign) {
  struct Case {
    double value;
    TCarriedOverEntry entry;
    const char* text;
  } cases[] = {
      {12.5, {12, true, false}, "12.5"}, {-0.5, {0, true, true}, "-0.5"},
      {-1.5, {1, true, true}, "-1.5"},   {3, {3, false, false}, "3.0"},
      {2.45, {2, true, false}, "2.5"},   {2.3, {2, false, false}, "2.0"},
      {0, {0, false, false}, "0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TCarriedOverEntry::From(c.value), c.entry);
    EXPECT_EQ(c.entry.Text(), c.text);
  }
  EXPECT_DOUBLE_EQ((TCarriedOverEntry{0, true, true}).Value(), -0.5);
}

// Comma, point and semicolon all separate the fraction, which may be missing, 0 or 5. At least one
// digit is needed, so a lone sign or separator is refused. Empty and refused texts leave the entry
// as it was.
TEST(CarriedOverEntry, EnteredTextsAreAcceptedOrRefused) {
  struct Case {
    const char* text;
    EntryCheck result;
    double value;  // after the check, starting from 3.5
  } cases[] = {
      {"12,5", EntryCheck::Accepted, 12.5}, {"12.5", EntryCheck::Accepted, 12.5},
      {"12;5", EntryCheck::Accepted, 12.5}, {"12,", EntryCheck::Accepted, 12},
      {"12", EntryCheck::Accepted, 12},     {"12.0", EntryCheck::Accepted, 12},
      {"-0.5", EntryCheck::Accepted, -0.5}, {"+7", EntryCheck::Accepted, 7},
      {"7.5.", EntryCheck::Accepted, 7.5},  {"", EntryCheck::Unchanged, 3.5},
      {"12.3", EntryCheck::Invalid, 3.5},   {"1.25", EntryCheck::Invalid, 3.5},
      {"abc", EntryCheck::Invalid, 3.5},    {".", EntryCheck::Invalid, 3.5},
      {"-", EntryCheck::Invalid, 3.5},      {"1 2", EntryCheck::Invalid, 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh entry per text keeps an accepted value from leaking into the next case.
    TCarriedOverEntry entry = TCarriedOverEntry::From(3.5);
    EXPECT_EQ(CheckCarriedOverText(c.text, entry), c.result);
    EXPECT_DOUBLE_EQ(entry.Value(), c.value);
  }
}

TEST_F(EvaluationTest, AppliedEntriesChangeOnlyDifferingRows) {
  TDepartment department;
  department.Employees = {plan_fixture::Employee(1, "Meier", 30),
                          plan_fixture::Employee(2, "Adam", 20)};
  TPlan plan;
  ASSERT_TRUE(plan.Init("/nowhere/A.023", "", 2, 2023, &department));
  plan.Rows[1].CarriedOver = 2.5;
  std::vector<TCarriedOverEntry> entries = CarriedOverEntries(plan);
  // Entries just read from the plan match its rows, so applying them must neither mark the plan
  // modified nor send a notice.
  EXPECT_FALSE(ApplyCarriedOverEntries(plan, entries));
  EXPECT_FALSE(plan.Modified);
  EXPECT_EQ(changes_.count, 0);

  ASSERT_EQ(CheckCarriedOverText("-1,5", entries[0]), EntryCheck::Accepted);
  EXPECT_TRUE(ApplyCarriedOverEntries(plan, entries));
  EXPECT_TRUE(plan.Modified);
  // Applying also recomputes the changed row, 30 - 1.5 = 28.5, without a Compute call by the
  // caller.
  EXPECT_DOUBLE_EQ(plan.Rows[0].LeaveRemaining, 28.5);
  EXPECT_DOUBLE_EQ(plan.Rows[1].CarriedOver, 2.5);
  EXPECT_EQ(changes_.count, 1);
}

// Month 0 again means the whole year, so the title then names the year alone.
TEST_F(EvaluationTest, TitleNamesDepartmentMonthAndYear) {
  TDepartment department("/daten/VERKAUF.ABT");
  TPlan plan;
  ASSERT_TRUE(plan.Init("/daten/VERKAUF.996", "", 0, 1996, &department));
  EXPECT_EQ(EvaluationTitle(plan, 0), "Auswertung - /daten/VERKAUF.ABT 1996");
  EXPECT_EQ(EvaluationTitle(plan, 3), "Auswertung - /daten/VERKAUF.ABT 3/1996");
}

}  // namespace
}  // namespace zep
