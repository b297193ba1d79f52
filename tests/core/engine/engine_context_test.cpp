// The engine context: every accessor reaches the context bound on the thread, bindings nest,
// and a context's end gives up what it held.
#include "core/engine/engine_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../plans/plan_fixture.h"
#include "core/calendar/calendar.h"
#include "core/calendar/calendar_events.h"
#include "core/common/journal.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/scripted_host.h"
#include "platform/user_files.h"
#include "support/test_host.h"

namespace {

using namespace zep;

// Where each accessor of the layers leads, and where it should lead in a context.
void ExpectAccessorsReach(TEngineContext& context) {
  // Addresses are compared, not values: two fresh contexts may hold equal settings, and only the
  // address tells whose object was reached. For the calendar it is the address of the owning
  // pointer, so the check also works while no calendar is set.
  EXPECT_EQ(&CurrentCalendar(), &context.Calendar.Calendar);
  EXPECT_EQ(&HolidayChanges(), &context.Calendar.HolidayChanges);
  EXPECT_EQ(&UserKinds(), &context.Departments.UserKinds);
  EXPECT_EQ(&KindColours(), &context.Departments.Display.KindColours);
  EXPECT_EQ(&ColourDisplay(), &context.Departments.Display.ColourDisplay);
  EXPECT_EQ(&Symbols(), &context.Departments.Display.Symbols);
  EXPECT_EQ(&ScreenFont(), &context.Departments.Display.ScreenFont);
  EXPECT_EQ(&MaxNameLength(), &context.Departments.Display.MaxNameLength);
  EXPECT_EQ(&NameParts(), &context.Departments.Display.NameParts);
  EXPECT_EQ(&LoadedDepartments(), &context.Departments.Loaded);
  EXPECT_EQ(&OpenPlans(), &context.Plans.Open);
  EXPECT_EQ(&PlanChanges(), &context.Plans.Changes);
}

TEST(EngineContext, EveryAccessorReachesTheBoundContextAndBindingsNest) {
  // Declared before the contexts, so it outlives the one that keeps its address.
  platform::ScriptedHost innerHost;  // not installed: the context names it
  TEngineContext outer;
  TEngineContext inner;
  // One path is given without its closing slash and one with it; both must read back with exactly
  // one.
  outer.SetProgramDirectory("/outer");
  inner.SetProgramDirectory("/inner/");
  inner.SetUserDirectories("/inner/config", "/inner/data");
  inner.Common.UnderWayAnswer = ChangeUnderWayAnswer::Refuse;
  inner.SetHost(&innerHost);
  // Taken before anything is bound, as the yardstick for the checks after both bindings have
  // ended.
  const std::string processDirectory = platform::ProgramDirectory();
  platform::Host* const processHost = &platform::CurrentHost();
  const ChangeUnderWayAnswer processAnswer = GetChangeUnderWayAnswer();
  {
    // The binding needs a name: an unnamed temporary would end with its own statement and leave
    // the rest of the block unbound.
    const TEngineContext::TBinding outerBound(outer);
    ExpectAccessorsReach(outer);
    EXPECT_EQ(platform::ProgramDirectory(), "/outer/");
    {
      const TEngineContext::TBinding innerBound(inner);
      ExpectAccessorsReach(inner);
      EXPECT_EQ(platform::ProgramDirectory(), "/inner/");
      EXPECT_EQ(platform::UserConfigDirectory(), "/inner/config/");
      EXPECT_EQ(platform::UserDataDirectory(), "/inner/data/");
      EXPECT_EQ(&platform::CurrentHost(), &innerHost);
      EXPECT_EQ(GetChangeUnderWayAnswer(), ChangeUnderWayAnswer::Refuse);
    }
    ExpectAccessorsReach(outer);
    EXPECT_EQ(platform::ProgramDirectory(), "/outer/");
    // The outer context never set an answer, so a Refuse here would have leaked from the inner
    // one.
    EXPECT_EQ(GetChangeUnderWayAnswer(), ChangeUnderWayAnswer::OpenReadOnly);
  }
  // Unbound again, the thread works on the process's default as before.
  EXPECT_NE(&OpenPlans(), &outer.Plans.Open);
  EXPECT_EQ(platform::ProgramDirectory(), processDirectory);
  EXPECT_EQ(&platform::CurrentHost(), processHost);
  EXPECT_EQ(GetChangeUnderWayAnswer(), processAnswer);
}

TEST(EngineContext, ItsEndClosesItsPlansAndGivesTheirLocksUp) {
  // Folder and path stand outside the block because the lock is inspected after the context has
  // ended.
  const testing_support::ScratchDir dir;
  const std::string departmentFile =
      plan_fixture::WriteDepartment(dir, "LAGER.ABT", {plan_fixture::Employee(1, "Huber")});
  std::string path;
  {
    TEngineContext context;
    context.SetProgramDirectory(dir.Path());
    context.Calendar.Calendar = plan_fixture::SmallCalendar();
    // Locals end in reverse order: host, binding, then context. The context therefore closes its
    // plans when the thread is no longer bound to it.
    const TEngineContext::TBinding bound(context);
    // Created after the binding, so that it becomes the host of this context and not of the
    // process's default.
    const testing_support::TestHost host;
    TDepartment* department = OpenDepartment(departmentFile);
    ASSERT_NE(department, nullptr);
    ASSERT_TRUE(CreatePlanFile(*department, 2028, NewPlan::Yes, &path));
    // The plan is deliberately not closed here; closing it is left to the context's end.
    ASSERT_NE(OpenPlan(path), nullptr);
    // Without this check the test would also pass if no lock had ever been taken.
    EXPECT_EQ(platform::InspectLock(path).State, platform::LockState::Own);
  }
  EXPECT_EQ(platform::InspectLock(path).State, platform::LockState::None);
  EXPECT_FALSE(platform::FileExists(platform::LockFileName(path)));
}

}  // namespace
