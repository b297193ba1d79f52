// A plan that another running planner holds open: its window says so, carries the mark in its
// title, and saving it leaves the file as the other planner has it.
#include <gtest/gtest.h>

#include "plan_fixture.h"
#include "platform/file_lock.h"
#include "platform/text.h"
#include "ui/plans/plan_window.h"

namespace {

using plan_testing::PlanWindowTest;

TEST_F(PlanWindowTest, APlanHeldByAnotherPlannerOpensReadOnly) {
  SetUpPlan(2, 1995);
  dir.Write("X.995.~LK", "anna\nbuero-pc\n4242\n");
  const std::string before = dir.Read("X.995");
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            "Datei " + dir.File("X.995") +
                " wird von anna auf buero-pc bearbeitet und wird schreibgeschützt geöffnet.");
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Information);
  host.TakeMessages();
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (schreibgeschützt)")))
      << window->windowTitle().toStdString();

  Plan()->Rows[0].Days[3] |= zep::dkLeave;
  Plan()->Modified = true;
  window->Command(107);  // F2, save the plan
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            "Datei " + dir.File("X.995") + " wird von anna auf buero-pc bearbeitet!");
  host.TakeMessages();
  EXPECT_EQ(dir.Read("X.995"), before);
  EXPECT_EQ(dir.Read("X.995.~LK"), "anna\nbuero-pc\n4242\n");
  Plan()->Modified = false;
  CloseWindow(window);
}

}  // namespace
