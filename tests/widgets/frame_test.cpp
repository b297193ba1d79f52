// Private messages to the frame's children, and commands routed from the focus up to the frame.
#include "widgets/frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "support/test_host.h"
#include "widgets/help.h"
#include "widgets/help_window.h"
#include "widgets/window_message.h"

namespace {

// The least frame: a workspace and nothing of a menu.
class FakeFrame : public QWidget, public platform::TMainFrame, public platform::TCommandTarget {
 public:
  // Constructing the fake registers it as the process-wide main frame, so the platform functions
  // under test find it without being handed a pointer. Two of them alive at once would displace
  // each other.
  FakeFrame() : area(new QMdiArea(this)) { platform::SetMainFrame(this); }
  // Clearing the registration keeps a dead frame from being used by later tests.
  // ServicesWithoutAFrameDoNothing asserts that none is left.
  ~FakeFrame() override { platform::SetMainFrame(nullptr); }

  QWidget* FrameWidget() override { return this; }
  QMdiArea* Workspace() override { return area; }
  void EnableMenuCommands(std::span<const int>, bool) override {}
  void EnableMenuPopup(int, bool) override {}
  bool IsCommandEnabled(int) const override { return true; }
  // The workspace takes ownership of the window through its subwindow, so the tests create
  // children with new and leave them to the frame.
  QMdiSubWindow* AddChildWindow(QWidget* window) override {
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->show();
    return sub;
  }
  void SetIconicChildFlag(bool) override {}
  bool IconicChildFlag() const override { return false; }
  void RefreshUserKindMenu(bool) override {}
  void UpdateCommandStates() override {}
  // Claims command 3 and no other, which leaves 4 as a command that is asked for everywhere and
  // handled nowhere.
  bool Command(int command) override {
    handled.push_back("frame " + std::to_string(command));
    return command == 3;
  }

  QMdiArea* area;
  std::vector<std::string> handled;
};

// A child window that records messages and answers queries as told, and
// handles the commands it is given.
class Child : public QWidget, public platform::TMessageReceiver, public platform::TCommandTarget {
 public:
  // The log is borrowed and may be shared by several children, so one vector shows the order in
  // which windows were asked. It must be alive whenever a message or command reaches the child.
  Child(std::string name, long answer, int command, std::vector<std::string>* log,
        QWidget* parent = nullptr)
      : QWidget(parent), name_(std::move(name)), answer_(answer), command_(command), log_(log) {}
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override {
    // The entry holds the message as its offset from WM_USER: um_HelpRequest with 0 and 7, sent to
    // "a", is logged as "a 11 0 7".
    log_->push_back(name_ + " " + std::to_string(message - platform::WM_USER) + " " +
                    std::to_string(wParam) + " " + std::to_string(lParam));
    return answer_;
  }
  bool Command(int command) override {
    // Logged before the answer is decided, so a refused command leaves a trace too.
    log_->push_back(name_ + " command " + std::to_string(command));
    return command == command_;
  }

 private:
  std::string name_;
  long answer_;
  int command_;
  std::vector<std::string>* log_;
};

TEST(Frame, BroadcastIsPostedToEveryChild) {
  FakeFrame frame;
  std::vector<std::string> log;
  frame.AddChildWindow(new Child("a", 0, 0, &log));
  frame.AddChildWindow(new Child("b", 0, 0, &log));
  frame.AddChildWindow(new QWidget);  // takes no messages
  platform::BroadcastToChildren(platform::um_CalendarChanged, 1, 42);
  EXPECT_TRUE(log.empty());  // nothing waits for the windows
  // Delivery happens in the event loop, so the entries appear only after this call.
  QApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"a 0 1 42", "b 0 1 42"}));
}

TEST(Frame, PostedMessageToAClosedWindowIsDropped) {
  FakeFrame frame;
  std::vector<std::string> log;
  QPointer<QMdiSubWindow> sub = frame.AddChildWindow(new Child("a", 0, 0, &log));
  platform::BroadcastToChildren(platform::um_Repaint);
  // Deletes the child along with its subwindow while the message is still queued. The log lives
  // outside both, so a late delivery would show up there.
  delete sub;
  QApplication::processEvents();
  EXPECT_TRUE(log.empty());
}

TEST(Frame, QueryStopsAtTheFirstWindowAnsweringMinusFive) {
  FakeFrame frame;
  std::vector<std::string> log;
  frame.AddChildWindow(new Child("a", 0, 0, &log));
  // Kept for comparing the result: the query gives back the child widget itself, not the
  // QMdiSubWindow around it.
  auto* b = new Child("b", platform::kQueryAnswered, 0, &log);
  frame.AddChildWindow(b);
  frame.AddChildWindow(new Child("c", platform::kQueryAnswered, 0, &log));
  // Stacking order: the window shown last is on top; a is at the bottom.
  frame.area->setActiveSubWindow(nullptr);
  EXPECT_EQ(platform::QueryChildren(platform::um_HelpRequest, 0, 7), b);
  // c would answer as well, so its absence from the log proves that the search ended at b.
  EXPECT_EQ(log, (std::vector<std::string>{"a 11 0 7", "b 11 0 7"}));
}

TEST(Frame, QueryWithoutAnAnswerGivesNone) {
  FakeFrame frame;
  std::vector<std::string> log;
  frame.AddChildWindow(new Child("a", 0, 0, &log));
  EXPECT_EQ(platform::QueryChildren(platform::um_HelpRequest), nullptr);
  // The window was asked once; its answer of 0 does not count as taking the query.
  EXPECT_EQ(log.size(), 1u);
}

TEST(Frame, CommandsClimbFromTheFocusToTheFrame) {
  FakeFrame frame;
  std::vector<std::string> log;
  auto* window = new Child("window", 0, 2, &log);
  auto* grid = new Child("grid", 0, 1, &log, window);
  // Routing starts here, at a widget that is no command target, and has to pass over it to reach
  // the grid.
  auto* plain = new QWidget(grid);  // handles nothing itself
  frame.AddChildWindow(window);
  struct Case {
    int command;
    bool handled;
    std::vector<std::string> asked;
  };
  // The grid takes 1, the window 2 and the frame 3. Command 2, for example, is refused by the
  // grid, accepted by the window and does not reach the frame.
  const Case cases[] = {
      {1, true, {"grid command 1"}},
      {2, true, {"grid command 2", "window command 2"}},
      {3, true, {"grid command 3", "window command 3"}},
      {4, false, {"grid command 4", "window command 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    log.clear();
    frame.handled.clear();
    EXPECT_EQ(platform::RouteCommandFrom(plain, c.command), c.handled);
    EXPECT_EQ(log, c.asked);
    // The frame is both an ancestor of these widgets and the registered main frame, yet it must be
    // asked just once.
    EXPECT_EQ(frame.handled.size(), c.command >= 3 ? 1u : 0u);
  }
  // Without any focus the frame alone is asked.
  frame.handled.clear();
  EXPECT_TRUE(platform::RouteCommandFrom(nullptr, 3));
  EXPECT_EQ(frame.handled, std::vector<std::string>{"frame 3"});
}

TEST(Frame, ServicesWithoutAFrameDoNothing) {
  // A precondition: a frame still registered by another test would make the calls below act on it.
  ASSERT_EQ(platform::MainFrame(), nullptr);
  const int commands[] = {107};
  platform::EnableMenuCommands(commands, false);
  platform::SetIconicChildFlag(true);
  platform::RefreshUserKindMenu(true);
  platform::BroadcastToChildren(platform::um_Repaint);
  EXPECT_EQ(platform::QueryChildren(platform::um_HelpRequest), nullptr);
  EXPECT_EQ(platform::AddChildWindow(nullptr), nullptr);
  EXPECT_FALSE(
      platform::RouteCommandFrom(nullptr, platform::Id(platform::Command::EditDepartment)));
}

TEST(HelpWindow, ShowsItsOwnTopicOnF1AndOnRequest) {
  testing_support::TestHost host;
  platform::THelpWindow window(nullptr, QStringLiteral("Plan"), 1006);
  // The message and the F1 key below are two separate ways to the same topic; the host records one
  // request for each.
  EXPECT_EQ(platform::SendWindowMessage(&window, platform::um_HelpRequest), platform::kHelpShown);
  QTest::keyClick(&window, Qt::Key_F1);
  ASSERT_EQ(host.HelpRequests().size(), 2u);
  for (const platform::HelpRequest& r : host.HelpRequests()) EXPECT_EQ(r.context, 1006);
  // Esc in help mode ends it with a beep.
  platform::SetHelpMode(true);
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(platform::HelpMode());
  EXPECT_EQ(host.Beeps(), 1);
  // Declared after the window, so it is destroyed first and the parent does not delete an object
  // on the stack. Having no context of its own, it gets 1006 from its parent, while a widget
  // without such a parent gives -1.
  QWidget inner(&window);
  EXPECT_EQ(platform::HelpContextAt(&inner), 1006);
  QWidget outside;
  EXPECT_EQ(platform::HelpContextAt(&outside), -1);
}

}  // namespace
