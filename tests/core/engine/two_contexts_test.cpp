// Two engine contexts in one process: each thread opens, marks, evaluates and saves the plan of
// its own department with its own calendar and host, and sees nothing of the other's.
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../plans/plan_fixture.h"
#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/engine/engine_context.h"
#include "core/plans/day_kind.h"
#include "core/plans/day_marks.h"
#include "core/plans/evaluation.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "platform/host.h"
#include "support/calendar_builders.h"
#include "support/test_host.h"

namespace {

using namespace zep;
using plan_fixture::Doy;
using testing_support::FixedHoliday;

constexpr int kYear = 2028;  // 6 January is a Thursday, 31 October a Tuesday
constexpr int kRounds = 300;

// One department with the calendar it is planned with: a region that keeps Epiphany
// ("Heilige Drei Könige") and one that keeps Reformation Day instead.
struct Region {
  std::string name;
  bool epiphany = false;
  uint8_t leaveSymbol = 'U';
};

std::unique_ptr<TCalendar> RegionCalendar(const Region& region) {
  auto calendar = std::make_unique<TCalendar>();
  calendar->SetHolidays(
      {FixedHoliday("Neujahr", 1), FixedHoliday("Heilige Drei Könige", 6, region.epiphany),
       FixedHoliday("Reformationstag", 304, !region.epiphany), FixedHoliday("Weihnachten", 359)});
  calendar->SetModified(false);
  return calendar;
}

// What one thread found in its own context, round after round.
struct Findings {
  int rounds = 0;
  double leaveTakenMarked = -1;
  std::string januaryEvaluation;
  double leaveTakenRead = -1;
  bool epiphanyIsHoliday = false;
  bool leaveOnEpiphany = false;
  bool reformationDayIsHoliday = false;
  bool onlyOwnPlansAndDepartments = true;
  int planChangesSeen = 0;
};

// The work of one user: a context of its own with its own folder, calendar, symbols and host;
// the department's plan is made, then opened, marked with leave from Monday 3 to Friday
// 7 January, evaluated and saved, read back from its file and checked, and the leave taken away
// again and saved, so that every round starts from the same file.
void WorkAsOneUser(const Region& region, const std::string& folder,
                   const std::string& departmentFile, std::latch& start, Findings& found) {
  TEngineContext context;
  context.SetProgramDirectory(folder);
  context.SetUserDirectories(folder + "config", folder + "data");
  context.Calendar.Calendar = RegionCalendar(region);
  const TEngineContext::TBinding bound(context);
  testing_support::TestHost host;
  EXPECT_EQ(&platform::CurrentHost(), &host);
  UserKinds() = TUserKindTable{};
  Symbols()[kSymbolLeave] = region.leaveSymbol;
  const auto subscription =
      PlanChanges().Subscribe([&found](const TPlanChanged&) { ++found.planChangesSeen; });

  TDepartment* department = OpenDepartment(departmentFile);
  std::string path;
  const bool ready = department && CreatePlanFile(*department, kYear, NewPlan::Yes, &path);
  const TMarkedRange week{0, 0, Doy(3, 1, kYear), Doy(7, 1, kYear), false};
  const int epiphany = Doy(6, 1, kYear);
  const int reformationDay = Doy(31, 10, kYear);

  // Both users start together; one whose plan could not be made still arrives, so that the
  // other is not left waiting.
  start.arrive_and_wait();
  ASSERT_TRUE(ready);
  for (int round = 0; round < kRounds; ++round) {
    TPlan* plan = OpenPlan(path);
    ASSERT_NE(plan, nullptr);
    found.onlyOwnPlansAndDepartments = found.onlyOwnPlansAndDepartments &&
                                       OpenPlans().size() == 1 && LoadedDepartments().size() == 1;
    SetDayMark(*plan, week, dkLeave);
    found.leaveTakenMarked = plan->Rows[0].LeaveTaken;
    found.januaryEvaluation = EvaluationLine(plan->Rows[0], Doy(1, 1, kYear), Doy(31, 1, kYear));
    ASSERT_TRUE(SavePlan(*plan));
    ClosePlan(plan);

    plan = OpenPlan(path);
    ASSERT_NE(plan, nullptr);
    const TPlanRow& row = plan->Rows[0];
    found.leaveTakenRead = row.LeaveTaken;
    found.epiphanyIsHoliday = (row.Day(epiphany) & dkHoliday) != 0;
    found.leaveOnEpiphany = (row.Day(epiphany) & dkLeave) != 0;
    found.reformationDayIsHoliday = (row.Day(reformationDay) & dkHoliday) != 0;
    SetDayMark(*plan, week, dkWorkday);
    ASSERT_TRUE(SavePlan(*plan));
    ClosePlan(plan);
    found.rounds = round + 1;
  }
  EXPECT_EQ(Symbols()[kSymbolLeave], region.leaveSymbol);
  EXPECT_EQ(CurrentCalendar()->IsFreeDay(epiphany, 6, 1, kYear), region.epiphany);
  EXPECT_TRUE(host.Messages().empty());
}

TEST(TwoEngineContexts, EachThreadPlansWithItsOwnCalendarAndSeesOnlyItsOwnState) {
  const Region regions[2] = {{"SUED.ABT", true, 'U'}, {"NORD.ABT", false, 'V'}};
  std::vector<std::unique_ptr<testing_support::ScratchDir>> folders;
  std::vector<std::string> departmentFiles;
  for (const Region& region : regions) {
    folders.push_back(std::make_unique<testing_support::ScratchDir>());
    departmentFiles.push_back(plan_fixture::WriteDepartment(
        *folders.back(), region.name,
        {plan_fixture::Employee(1, "Huber"), plan_fixture::Employee(2, "Meier")}));
  }
  const size_t openBefore = OpenPlans().size();

  Findings found[2];
  std::latch start(2);
  std::vector<std::thread> users;
  for (size_t i = 0; i < 2; ++i) {
    users.emplace_back(WorkAsOneUser, std::cref(regions[i]), std::cref(folders[i]->Path()),
                       std::cref(departmentFiles[i]), std::ref(start), std::ref(found[i]));
  }
  for (std::thread& user : users) user.join();

  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(regions[i].name);
    EXPECT_EQ(found[i].rounds, kRounds);
    EXPECT_TRUE(found[i].onlyOwnPlansAndDepartments);
    // Every mark tells the subscribers of its own context only: two marks a round.
    EXPECT_EQ(found[i].planChangesSeen, 2 * kRounds);
  }
  // The leave on 6 January counts where it is a working day, and is no leave where it is a
  // holiday; the saved file holds what the marking computed.
  EXPECT_TRUE(found[0].epiphanyIsHoliday);
  EXPECT_FALSE(found[0].leaveOnEpiphany);
  EXPECT_FALSE(found[0].reformationDayIsHoliday);
  EXPECT_DOUBLE_EQ(found[0].leaveTakenMarked, 4);
  EXPECT_DOUBLE_EQ(found[0].leaveTakenRead, 4);
  EXPECT_EQ(found[0].januaryEvaluation.substr(5, 7), "    4.0");
  EXPECT_FALSE(found[1].epiphanyIsHoliday);
  EXPECT_TRUE(found[1].leaveOnEpiphany);
  EXPECT_TRUE(found[1].reformationDayIsHoliday);
  EXPECT_DOUBLE_EQ(found[1].leaveTakenMarked, 5);
  EXPECT_DOUBLE_EQ(found[1].leaveTakenRead, 5);
  EXPECT_EQ(found[1].januaryEvaluation.substr(5, 7), "    5.0");
  // Nothing of the two users reached the process's default context.
  EXPECT_EQ(OpenPlans().size(), openBefore);
}

}  // namespace
