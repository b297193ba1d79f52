// A plan that another running planner holds open: its window says so, carries the mark in its
// title, and saving it leaves the file as the other planner has it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/plans/plan_window.h"

namespace {

using plan_testing::PlanWindowTest;

TEST_F(PlanWindowTest, APlanHeldByAnotherPlannerOpensReadOnly) {
  SetUpPlan(2, 1995);
  dir.Write("X.995.~LK", "anna\nbuero-pc\n4242\n");
  const std::string before = dir.Read("X.995");
  // The message offers to remove the lock; the default, No, keeps it.
  host.QueueAnswer(platform::Answer::No);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(
      platform::AnsiToUtf8(host.Messages()[0].text)
          .rfind("Datei " + dir.File("X.995") + " wird von anna auf buero-pc (Prozess 4242, seit ",
                 0),
      0u)
      << platform::AnsiToUtf8(host.Messages()[0].text);
  EXPECT_NE(platform::AnsiToUtf8(host.Messages()[0].text)
                .find(") bearbeitet und wird schreibgeschützt geöffnet.\n\nNur wenn sicher ist, "
                      "dass sie dort nicht mehr geöffnet ist: Sperre aufheben und die Datei "
                      "bearbeiten?"),
            std::string::npos);
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNoDefaultNo);
  host.TakeMessages();
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (schreibgeschützt)")))
      << window->windowTitle().toStdString();

  Plan()->Rows[0].Days[3] |= zep::dkLeave;
  Plan()->Modified = true;
  window->Command(platform::Id(platform::Command::SavePlan));  // F2, save the plan
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            "Datei " + dir.File("X.995") + " wird von anna auf buero-pc bearbeitet!");
  host.TakeMessages();
  EXPECT_EQ(dir.Read("X.995"), before);
  EXPECT_EQ(dir.Read("X.995.~LK"), "anna\nbuero-pc\n4242\n");
  Plan()->Modified = false;
  CloseWindow(window);
}

// A lock whose holder is known to be gone (a machine that crashed) is removed from the same
// message: the plan then opens for editing and is saved.
TEST_F(PlanWindowTest, TheReadOnlyMessageRemovesTheLockWhenAsked) {
  SetUpPlan(2, 1995);
  dir.Write("X.995.~LK", "anna\nbuero-pc\n4242\n");
  const std::string before = dir.Read("X.995");
  host.QueueAnswer(platform::Answer::Yes);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(host.Messages().size(), 1u);
  host.TakeMessages();
  EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("schreibgeschützt")));
  EXPECT_NE(dir.Read("X.995.~LK").find(std::to_string(::getpid())), std::string::npos);
  Plan()->Rows[0].Days[3] |= zep::dkLeave;
  Plan()->Modified = true;
  window->Command(platform::Id(platform::Command::SavePlan));
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_NE(dir.Read("X.995"), before);
  CloseWindow(window);
}

// A file whose permissions forbid writing opens marked read-only, for root as well.
TEST_F(PlanWindowTest, AWriteProtectedPlanOpensReadOnly) {
  SetUpPlan(2, 1995);
  ASSERT_EQ(::chmod(dir.File("X.995").c_str(), 0444), 0);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (schreibgeschützt)")))
      << window->windowTitle().toStdString();
  EXPECT_TRUE(Plan()->ReadOnly);
  CloseWindow(window);
  ::chmod(dir.File("X.995").c_str(), 0644);
}

}  // namespace

namespace {

// Another machine removed the lock of an open plan (it took this planner for gone): at the next
// touch of the locks the window's title says so, and F2 asks before it writes; once saved, the
// lock is this planner's again and the mark goes.
TEST_F(PlanWindowTest, ALockTakenAwayShowsInTheTitleAndF2AsksFirst) {
  SetUpPlan(2, 1995);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(platform::FileExists(dir.File("X.995.~LK")));
  std::remove(dir.File("X.995.~LK").c_str());
  // What the main window does at each touch of the locks.
  ASSERT_TRUE(zep::NoticeLostLock(*Plan()));
  window->ShowLockState();
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (Sperre verloren)")))
      << window->windowTitle().toStdString();

  const std::string before = dir.Read("X.995");
  Plan()->Rows[0].Days[3] |= zep::dkLeave;
  Plan()->Modified = true;
  host.QueueAnswer(platform::Answer::Yes);
  window->Command(platform::Id(platform::Command::SavePlan));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNoDefaultNo);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            "Die Sperre der Datei " + dir.File("X.995") +
                " wurde von anderer Seite entfernt; dort kann die Datei inzwischen geändert "
                "worden sein. Trotzdem speichern?");
  host.TakeMessages();
  EXPECT_NE(dir.Read("X.995"), before);
  EXPECT_NE(dir.Read("X.995.~LK").find(std::to_string(::getpid())), std::string::npos);
  EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("Sperre verloren")));
  CloseWindow(window);
}

}  // namespace

namespace {

// A plan with more rows than its department has employees (a change of the department that did
// not reach it): the window says why it is read-only, offers no lock to remove, and F2 never
// writes it.
TEST_F(PlanWindowTest, APlanOutOfStepWithItsDepartmentOpensReadOnlyAndIsNeverSaved) {
  SetUpPlan(3, 1995);
  zep::TDepartment fewer = plan_testing::MakeDepartment(dir.File("X.ABT"), 2);
  dir.Write("X.ABT", plan_testing::DepartmentBytes(fewer));
  zep::ForgetLoadedDepartments();
  department = zep::OpenDepartment(dir.File("X.ABT"));
  ASSERT_NE(department, nullptr);
  const std::string counts = "Der Plan " + dir.File("X.995") + " hat 3 Zeilen, die Abteilung " +
                             dir.File("X.ABT") +
                             " aber 2 Mitarbeiter: Plan und Abteilung passen nicht zusammen.";
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            counts + " Der Plan wird schreibgeschützt geöffnet.");
  host.TakeMessages();
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (schreibgeschützt)")));
  EXPECT_FALSE(platform::FileExists(dir.File("X.995.~LK")));

  const std::string before = dir.Read("X.995");
  Plan()->Rows[0].Days[3] |= zep::dkLeave;
  Plan()->Modified = true;
  window->Command(platform::Id(platform::Command::SavePlan));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            counts + " Der Plan wird nicht gespeichert.");
  host.TakeMessages();
  EXPECT_EQ(dir.Read("X.995"), before);
  Plan()->Modified = false;
  CloseWindow(window);
}

}  // namespace

namespace {

// An edit in a window whose plan is read-only is refused at once, with the message that says why
// and how to come to a plan that can be changed, instead of being taken and refused only by F2.
// A planner that held the plan and has let go of it since leaves it to this window: the edit is
// taken, and the title loses its mark; one that saved it meanwhile leaves it read-only.
TEST_F(PlanWindowTest, AnEditOfAReadOnlyPlanIsRefusedAtOnceWithTheReason) {
  struct Case {
    const char* name;
    std::function<void()> beforeOpening;  // makes the plan read-only
    std::function<void()> afterOpening;   // what happens while the window is open
    std::string message;                  // "" when the edit is taken
    bool offersUnlock = true;             // whether the window offers to remove a lock
  };
  const auto lock = [this] { return platform::FileNamePart(planFile) + ".~LK"; };
  const auto heldByAnna = [this, lock] { dir.Write(lock(), "anna\nbuero-pc\n4242\n"); };
  const auto annaLetsGo = [this, lock] { std::remove(dir.File(lock()).c_str()); };
  const auto plan = [this](int ofYear) { return dir.File("X." + std::to_string(ofYear % 1000)); };
  const Case cases[] = {
      {"held by another planner", heldByAnna, [] {},
       "Datei " + plan(1995) +
           " ist schreibgeschützt geöffnet, weil anna auf buero-pc sie bearbeitet. Sobald sie "
           "dort geschlossen ist, kann der Plan hier geändert werden."},
      {"write-protected", [this] { ASSERT_EQ(::chmod(planFile.c_str(), 0444), 0); }, [] {},
       "Datei " + plan(1996) +
           " ist schreibgeschützt geöffnet, weil sie nicht beschrieben werden darf. Um den Plan "
           "zu ändern, das Fenster schließen, die Datei beschreibbar machen und den Plan neu "
           "öffnen.",
       false},
      {"let go of since", heldByAnna, annaLetsGo, ""},
      {"let go of, but saved there meanwhile", heldByAnna,
       [&] {
         annaLetsGo();
         dir.Write("X.998", dir.Read("X.998") + "x");
       },
       "Datei " + plan(1998) +
           " ist schreibgeschützt geöffnet und wurde inzwischen von anderer Seite gespeichert. Um "
           "den Plan zu ändern, das Fenster schließen und den Plan neu öffnen."},
  };
  int planYear = 1995;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpPlan(3, planYear++);
    c.beforeOpening();
    if (c.offersUnlock) host.QueueAnswer(platform::Answer::No);  // keep the other's lock
    zep::TPlanWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    host.TakeMessages();
    ASSERT_TRUE(Plan()->ReadOnly);
    c.afterOpening();
    zep::TPlanGrid* grid = window->PlanGrid();
    // Leave over the first row's first twelve days, by the key and by the menu's command.
    grid->Restore(0, 0, QPoint(11, 0), QPoint(0, 0));
    const std::vector<zep::TPlanRow> before(Plan()->Rows.begin(), Plan()->Rows.end());
    grid->Command(platform::Id(platform::Command::Leave));
    const std::vector<zep::TPlanRow> after(Plan()->Rows.begin(), Plan()->Rows.end());
    if (c.message.empty()) {
      EXPECT_TRUE(host.Messages().empty());
      EXPECT_NE(after, before);
      EXPECT_FALSE(Plan()->ReadOnly);
      EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("schreibgeschützt")));
      host.QueueAnswer(platform::Answer::No);  // the question whether to save the changed plan
    } else {
      ASSERT_EQ(host.Messages().size(), 1u);
      EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text), c.message);
      EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Exclamation);
      host.TakeMessages();
      EXPECT_EQ(after, before);
      EXPECT_FALSE(Plan()->Modified);
      // Backspace (half a day) and Rückgängig are refused as well.
      QTest::keyClick(grid, Qt::Key_Backspace);
      grid->Command(platform::Id(platform::Command::Undo));
      EXPECT_EQ(std::vector<zep::TPlanRow>(Plan()->Rows.begin(), Plan()->Rows.end()), before);
      host.TakeMessages();
    }
    CloseWindow(window);
    ::chmod(planFile.c_str(), 0644);
  }
}

}  // namespace
