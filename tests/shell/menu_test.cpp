// The main frame's menu: graying, the user-kind items, accelerators and help mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "core/departments/user_kinds.h"
#include "shell/main_window.h"
#include "shell/plan_menu.h"
#include "shell/workspace_client.h"
#include "shell_fixture.h"
#include "support/skip.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"
#include "widgets/help.h"
#include "widgets/help_window.h"

namespace {

using platform::HelpCommand;
using shell_testing::Listener;
using shell_testing::ShellTest;

class MenuTest : public ShellTest {
 protected:
  // The menu exists only after SetupWindow, so each test starts with it filled. Google Test's
  // ASSERT macros cannot be used in a constructor, hence EXPECT.
  MenuTest() { EXPECT_TRUE(window.SetupWindow({}, {})); }

  // The action is used without a null check, so pass only commands that have one.
  bool Enabled(int command) const { return window.Action(command)->isEnabled(); }
  // Searches the actions attached to the window itself, where the shortcuts live, and gives null
  // if no action has exactly this key.
  QAction* Accelerator(const QKeySequence& key) const {
    for (QAction* action : window.actions()) {
      if (action->shortcut() == key) return action;
    }
    return nullptr;
  }

  zep::TMainWindow window;
};

// Every command item of the menu bar with the popup it sits in (its position on the bar).
struct MenuEntry {
  // Counted from 0 at the left of the bar, matching the numbers PopupOfCommand returns.
  int popup;
  int command;
  // The full item text, with the mnemonic's ampersand and, after a tab, the key's name.
  std::string text;
};
// Walks submenus recursively but passes the same popup number down, so a nested command counts as
// belonging to the popup on the bar.
void CollectItems(const QMenu* menu, int popup, std::vector<MenuEntry>& entries) {
  for (const QAction* action : menu->actions()) {
    if (action->menu()) {
      CollectItems(action->menu(), popup, entries);
    } else if (!action->isSeparator() && action->data().isValid()) {
      // Separators and actions without data are left out, because they carry no command number.
      entries.push_back({popup, action->data().toInt(), action->text().toStdString()});
    }
  }
}

// The popup a command belongs in: the department's commands, the plan's, the evaluation's,
// the calendar's, the options, the window arrangements and the help.
int PopupOfCommand(int command) {
  using platform::Command;
  // Both ends are included. The ranges compare numeric ids, so a command given a number inside a
  // range is assigned to that popup without further change here.
  auto in = [command](Command first, Command last) {
    return command >= Id(first) && command <= Id(last);
  };
  if (in(Command::EditDepartment, Command::SortDepartment) || command == Id(Command::Exit))
    return 0;
  // The planning popup also holds the user-defined kinds and the exports, whose numbers lie apart
  // from the plan's own range.
  if (in(Command::NewPlan, Command::LiftLeaveLock) || command == Id(Command::PrintPlan) ||
      in(Command::EditUserKinds, Command::Redo) ||
      in(Command::ExportICalendar, Command::ImportAbsences))
    return 1;
  if (in(Command::YearEvaluation, Command::ChangeRemainingLeave) ||
      command == Id(Command::CheckGroups) || command == Id(Command::PrintEvaluation) ||
      command == Id(Command::PrintEmployeePlans) || command == Id(Command::Statistics) ||
      command == Id(Command::MonthEvaluation))
    return 2;
  if (in(Command::ShowCalendar, Command::SaveCalendar)) return 3;
  if (command == Id(Command::EditSymbols) || command == Id(Command::ScreenFont) ||
      command == Id(Command::NameDisplay) || command == Id(Command::ColourDisplay))
    return 4;
  if (in(Command::ArrangeIcons, Command::CloseAll)) return 5;
  if (in(Command::HelpIndex, Command::HelpPlanning)) return 6;
  // Positions start at 0, so -1 matches no popup and a command not listed above fails the
  // comparison in the test.
  return -1;
}

class MenuRulesTest : public MenuTest {
 protected:
  // The base constructor has already run SetupWindow, so the bar is complete when the items are
  // collected.
  MenuRulesTest() {
    for (int p = 0; p < static_cast<int>(window.menuBar()->actions().size()); ++p)
      CollectItems(window.menuBar()->actions()[p]->menu(), p, entries);
  }
  // The pointer refers into entries and stays valid as long as that vector is not changed. Null
  // means the menu has no such item.
  const MenuEntry* EntryOf(int command) const {
    for (const MenuEntry& e : entries)
      if (e.command == command) return &e;
    return nullptr;
  }
  std::vector<MenuEntry> entries;
};

TEST_F(MenuRulesTest, SevenPopupsEachHoldingItsOwnCommandsOnce) {
  std::vector<std::string> titles;
  for (const QAction* popup : window.menuBar()->actions())
    titles.push_back(popup->text().toStdString());
  // The order matters as much as the names: PopupOfCommand and window.Popup() address the popups
  // by these positions.
  EXPECT_EQ(titles, (std::vector<std::string>{"&Abteilung", "&Planung", "A&uswertung", "&Kalender",
                                              "&Optionen", "&Fenster", "&Hilfe"}));
  std::set<int> seen;
  for (const MenuEntry& e : entries) {
    SCOPED_TRACE(e.text);
    // The second member of insert's result is false if the command was already seen, in this popup
    // or an earlier one.
    EXPECT_TRUE(seen.insert(e.command).second) << "twice in the menu: " << e.command;
    EXPECT_EQ(e.popup, PopupOfCommand(e.command)) << e.command;
    // Every item but the user-defined kinds, which show the kinds' names, has a mnemonic.
    const std::string label = e.text.substr(0, e.text.find('\t'));
    if (e.command < Id(platform::Command::FirstUserKind) ||
        e.command > Id(platform::Command::LastUserKind)) {
      // Counted in the label before the tab. A doubled ampersand, which Qt shows as a literal one,
      // would count as two and fail.
      EXPECT_EQ(std::count(label.begin(), label.end(), '&'), 1) << e.command;
    }
  }
  // The eight user-defined kinds all have their items.
  for (int i = 0; i < zep::kUserKindCount; ++i)
    EXPECT_NE(EntryOf(Id(platform::Command::FirstUserKind) + i), nullptr) << i;
}

TEST_F(MenuRulesTest, EveryCommandIsReachableFromTheMenu) {
  // Gathers commands from each place that can graze or start one: the graying lists, the
  // accelerators and the registered frame commands. Duplicates do no harm, as each number is
  // merely looked up.
  std::vector<int> commands(std::begin(platform::PlanCommands), std::end(platform::PlanCommands));
  commands.insert(commands.end(), std::begin(platform::EvaluationCommands),
                  std::end(platform::EvaluationCommands));
  commands.insert(commands.end(), std::begin(platform::WindowListCommands),
                  std::end(platform::WindowListCommands));
  for (const zep::TAccelerator& accelerator : zep::AcceleratorTable())
    commands.push_back(accelerator.Command);
  // Tries each number up to and including Exit and keeps those with a registered handler, so a
  // newly registered command in this range is checked without being listed here.
  for (int command = 1; command <= Id(platform::Command::Exit); ++command) {
    if (platform::HasFrameCommand(command)) commands.push_back(command);
  }
  for (int command : commands) {
    SCOPED_TRACE(command);
    // Both lookups are needed: the item must be in the menu, and the window must find its action
    // by number to gray or trigger it.
    EXPECT_NE(EntryOf(command), nullptr);
    EXPECT_NE(window.Action(command), nullptr);
  }
}

TEST_F(MenuRulesTest, KeysAreDeclaredOnceAndNamedByTheirItems) {
  // No key triggers two commands or is bound twice.
  std::set<std::string> bound;
  for (const zep::TAccelerator& accelerator : zep::AcceleratorTable()) {
    // Compared as text, so the same key bound to two commands and the same binding given twice
    // both fail.
    EXPECT_TRUE(bound.insert(accelerator.Key.toString().toStdString()).second)
        << accelerator.Key.toString().toStdString();
  }
  // An item names after its tab exactly the key declared as named for its command.
  for (const MenuEntry& e : entries) {
    SCOPED_TRACE(e.text);
    std::string named;
    for (const zep::TCommandKey& key : zep::CommandKeys()) {
      // Keys marked Bound work without being named, which lets a command have a second key that
      // its item does not show.
      if (Id(key.Command) == e.command && key.Use != zep::KeyUse::Bound) {
        // A second named key would silently replace the first, so it is reported before the
        // assignment.
        EXPECT_TRUE(named.empty()) << "two keys named";
        named = zep::KeyText(key.Key);
      }
    }
    const size_t tab = e.text.find('\t');
    // An item without a tab compares as an empty name. This fails both for a declared key missing
    // from the item and for a shown key that is not declared.
    EXPECT_EQ(tab == std::string::npos ? std::string() : e.text.substr(tab + 1), named);
  }
  struct Case {
    QKeySequence key;
    const char* text;
  };
  // The menu shows German modifier names, whereas Qt's portable text would give Ctrl and Shift.
  const Case cases[] = {
      {QKeySequence(Qt::Key_F3), "F3"},
      {QKeySequence(Qt::CTRL | Qt::Key_U), "Strg+U"},
      {QKeySequence(Qt::CTRL | Qt::Key_1), "Strg+1"},
      {QKeySequence(Qt::SHIFT | Qt::Key_F9), "Umschalt+F9"},
      {QKeySequence(Qt::CTRL | Qt::Key_F9), "Strg+F9"},
  };
  for (const Case& c : cases) EXPECT_EQ(zep::KeyText(c.key), c.text);
}

TEST_F(MenuTest, SetUpGraysPlanAndEvaluationCommands) {
  // Popup 2 is "A&uswertung". The popup as a whole is grayed through its menu action, apart from
  // the commands inside it.
  EXPECT_FALSE(window.Popup(2)->menuAction()->isEnabled());
  for (int command : platform::PlanCommands) EXPECT_FALSE(Enabled(command)) << command;
  for (int command : platform::EvaluationCommands) EXPECT_FALSE(Enabled(command)) << command;
  // The exports and the import need a plan window.
  for (int command : {170, 171, 172}) EXPECT_FALSE(Enabled(command)) << command;
  // These remain usable with no child window open.
  for (int command : {101, 105, 106, 121, 131, 140, 200, 24340})
    EXPECT_TRUE(Enabled(command)) << command;
  // Grayed because no window is minimised, as there are no windows yet.
  EXPECT_FALSE(Enabled(Id(platform::Command::ArrangeIcons)));
}

TEST_F(MenuTest, CommandListsStopAtZeroAndAfterFifteen) {
  // The zero ends the list: 101 and 102 are grayed, while 103 after it is not reached and stays
  // enabled.
  const int withZero[] = {101, 102, 0, 103};
  platform::EnableMenuCommands(withZero, false);
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::EditDepartment)));
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::NewDepartment)));
  EXPECT_TRUE(Enabled(platform::Id(platform::Command::EditGroups)));
  // The fifteenth entry, 131, is still applied; the sixteenth, 133, is ignored. A longer list
  // would have to be passed in parts.
  const int sixteen[] = {101, 102, 103, 104, 105, 106, 121, 122,
                         124, 126, 127, 128, 129, 130, 131, 133};
  platform::EnableMenuCommands(sixteen, false);
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::EditSymbols)));
  EXPECT_TRUE(Enabled(platform::Id(platform::Command::ScreenFont)));
}

// "Symbole anordnen" is offered while any window is an icon: restoring or closing one of two
// minimised windows keeps it, restoring or closing the last one grays it.
TEST_F(MenuTest, ArrangeIconsStaysEnabledWhileAnyWindowIsAnIcon) {
  QMdiSubWindow* a = window.AddChildWindow(new QWidget);
  QMdiSubWindow* b = window.AddChildWindow(new QWidget);
  QMdiSubWindow* c = window.AddChildWindow(new QWidget);
  for (QMdiSubWindow* sub : {a, b, c}) sub->show();
  a->showMinimized();
  b->showMinimized();
  // Read without calling UpdateMenuState first, so minimising a window must enable the item by
  // itself.
  EXPECT_TRUE(Enabled(Id(platform::Command::ArrangeIcons)));
  a->showNormal();
  window.UpdateMenuState();
  // Window b is still an icon, so restoring a must not gray the item.
  EXPECT_TRUE(Enabled(Id(platform::Command::ArrangeIcons)));
  b->showNormal();
  window.UpdateMenuState();
  EXPECT_FALSE(Enabled(Id(platform::Command::ArrangeIcons)));
  // Closing a minimised window clears the flag only when it was the last icon.
  b->showMinimized();
  c->showMinimized();
  // Deleting the sub-window takes effect at once, without the event loop. With c still minimised
  // the flag has to stay set.
  delete b;
  EXPECT_TRUE(window.IconicChildFlag());
  delete c;
  EXPECT_FALSE(window.IconicChildFlag());
  // The flag is cleared by the deletion, and the item is read after this refresh.
  window.UpdateMenuState();
  EXPECT_FALSE(Enabled(Id(platform::Command::ArrangeIcons)));
}

TEST_F(MenuTest, CascadeKeepsTheWindowsLargeAndTheirOrder) {
  // A fixed size gives the workspace room enough for the proportions checked below.
  window.resize(900, 640);
  window.show();
  std::vector<QMdiSubWindow*> subs;
  for (int i = 0; i < 3; ++i) {
    // A widget without a size hint of its own, as the grids are.
    subs.push_back(window.AddChildWindow(new QWidget));
    subs.back()->show();
  }
  // Starts one window maximised, so the cascade has to restore it before placing it.
  subs[0]->showMaximized();
  // Activating a window raises it, so this must come before the stacking order is recorded.
  window.Client()->setActiveSubWindow(subs[1]);
  const QList<QMdiSubWindow*> before = window.Client()->subWindowList(QMdiArea::StackingOrder);
  window.DispatchCommand(Id(platform::Command::Cascade));

  const QRect area = window.Client()->viewport()->rect();
  // Stops here if the workspace is too small, since two thirds of a tiny area would prove little.
  ASSERT_GT(area.height(), 300);
  for (size_t i = 0; i < subs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(subs[i]->isMaximized());
    // Integer arithmetic: an area 900 wide asks for at least 600. A window without a size hint
    // could otherwise shrink to almost nothing.
    EXPECT_GE(subs[i]->width(), area.width() * 2 / 3);
    EXPECT_GE(subs[i]->height(), area.height() * 2 / 3);
    // The last window's offset must not push its far edge out of the workspace.
    EXPECT_TRUE(area.contains(subs[i]->geometry())) << subs[i]->geometry().x();
  }
  // Each window one step further down and right, in the order they are stacked.
  const QList<QMdiSubWindow*> after = window.Client()->subWindowList(QMdiArea::StackingOrder);
  // Checked before the positions, because the loop below relies on this order.
  EXPECT_EQ(after, before);
  // Starts at 1, as each window is compared with the one stacked below it.
  for (int i = 1; i < after.size(); ++i) {
    EXPECT_GT(after[i]->x(), after[i - 1]->x());
    EXPECT_GT(after[i]->y(), after[i - 1]->y());
  }
  // Arranging must leave the active window as it was.
  EXPECT_EQ(window.Client()->activeSubWindow(), subs[1]);
}

TEST_F(MenuTest, WindowListCommandsNeedAChildWindow) {
  window.UpdateMenuState();
  for (int command : platform::WindowListCommands) EXPECT_FALSE(Enabled(command)) << command;
  // One child window is enough, and it need not declare a menu of its own.
  window.AddChildWindow(new QWidget)->show();
  window.UpdateMenuState();
  for (int command : platform::WindowListCommands) EXPECT_TRUE(Enabled(command)) << command;
}

TEST_F(MenuTest, AcceleratorOfAGrayedItemDoesNothing) {
  // Taken from the window's actions, so the test shows that graying reaches the action that
  // carries the key.
  QAction* index = Accelerator(QKeySequence(Qt::CTRL | Qt::Key_F1));
  ASSERT_NE(index, nullptr);
  const int onlyIndex[] = {200};
  platform::EnableMenuCommands(onlyIndex, false);
  // Qt ignores trigger() on a disabled action, so no help request may arise.
  index->trigger();
  EXPECT_TRUE(host.HelpRequests().empty());
  platform::EnableMenuCommands(onlyIndex, true);
  // The same call now succeeds, which shows that the silence before came from the graying.
  index->trigger();
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].command, HelpCommand::Index);
  // Backspace is the control character of Ctrl+H and sets half days as well.
  EXPECT_NE(Accelerator(QKeySequence(Qt::Key_Backspace)), nullptr);
}

TEST_F(MenuTest, KeysReachTheirCommands) {
  // In help mode a key shows its command's topic, which tells the command
  // the key reached without carrying it out.
  auto* focus = new QWidget;
  focus->setFocusPolicy(Qt::StrongFocus);
  window.AddChildWindow(focus)->show();
  window.show();
  // Shortcuts and focus depend on the active window, so the frame is made active before the focus
  // is set.
  QApplication::setActiveWindow(&window);
  focus->setFocus();
  if (QApplication::focusWidget() != focus)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
  // SetupWindow grayed these commands, and the shortcut of a disabled action does not fire.
  platform::EnableMenuCommands(platform::PlanCommands, true);
  // The user-defined kinds are enabled one by one, because none needs to be active for this test.
  for (int command = 141; command <= 148; ++command) window.Action(command)->setEnabled(true);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;  // 0: no command
  };
  // Ctrl+H and Backspace both lead to 111, and Ctrl+1 to Ctrl+8 cover the ends of 141 to 148. The
  // two cases with 0 are keys that must stay unbound.
  const Case cases[] = {
      {Qt::Key_F3, Qt::NoModifier, 106},        {Qt::Key_F2, Qt::NoModifier, 107},
      {Qt::Key_U, Qt::ControlModifier, 108},    {Qt::Key_S, Qt::ControlModifier, 109},
      {Qt::Key_A, Qt::ControlModifier, 110},    {Qt::Key_H, Qt::ControlModifier, 111},
      {Qt::Key_Backspace, Qt::NoModifier, 111}, {Qt::Key_F, Qt::ControlModifier, 112},
      {Qt::Key_E, Qt::ControlModifier, 113},    {Qt::Key_1, Qt::ControlModifier, 141},
      {Qt::Key_8, Qt::ControlModifier, 148},    {Qt::Key_F9, Qt::NoModifier, 121},
      {Qt::Key_F9, Qt::ControlModifier, 122},   {Qt::Key_F9, Qt::ShiftModifier, 124},
      {Qt::Key_F2, Qt::ShiftModifier, 130},     {Qt::Key_F1, Qt::ControlModifier, 200},
      {Qt::Key_F5, Qt::ShiftModifier, 0},       {Qt::Key_F4, Qt::ShiftModifier, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    // Set for each case, since a key that reaches a command ends help mode.
    platform::SetHelpMode(true);
    // The host keeps the requests of all cases, so each case compares with the count before its
    // key.
    const size_t before = host.HelpRequests().size();
    QTest::keyClick(focus, c.key, c.modifiers);
    if (c.command == 0) {
      EXPECT_EQ(host.HelpRequests().size(), before);
      // An unbound key reaches no command, so nothing ends help mode.
      EXPECT_TRUE(platform::HelpMode());
    } else {
      // Must hold before back() is read, or an earlier case's request would be checked.
      ASSERT_EQ(host.HelpRequests().size(), before + 1);
      EXPECT_EQ(host.HelpRequests().back().context, c.command);
      EXPECT_FALSE(platform::HelpMode());
    }
  }
  // The last cases leave help mode on, and the MDI keys below are to be tested without it.
  platform::SetHelpMode(false);

  // The framework's MDI keys: Ctrl+F6 activates the next window, Ctrl+F4 closes the active one.
  QMdiSubWindow* first = platform::SubWindowOf(focus);
  QMdiSubWindow* second = window.AddChildWindow(new QWidget);
  second->show();
  // With the second window active, Ctrl+F6 has to lead to the first, which Ctrl+F4 then closes.
  window.Client()->setActiveSubWindow(second);
  QTest::keyClick(window.Client()->activeSubWindow(), Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(window.Client()->activeSubWindow(), first);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  // Lets pending events of the closing run before the windows are counted.
  QApplication::processEvents();
  ASSERT_EQ(platform::FrameChildren().size(), 1u);
  EXPECT_EQ(platform::SubWindowOf(platform::FrameChildren()[0]), second);
}

TEST_F(MenuTest, UserKindItemsShowTheEditedNamesGrayed) {
  // Bit 2 of the mask makes the third kind active. Its command is 141 + 2 = 143, so 143 becomes
  // enabled and 141 stays gray.
  dir.Write("userdata.zep", shell_testing::UserKindFile({}, 0b100));
  ASSERT_TRUE(zep::LoadUserKinds());
  window.RefreshUserKindMenu(true);
  EXPECT_EQ(window.Action(platform::Id(platform::Command::FirstUserKind))->text().toStdString(),
            "0\tStrg+1");
  EXPECT_TRUE(Enabled(143));
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::FirstUserKind)));

  // The dialog opens inside DispatchCommand, so this handler and the answer below must both be
  // queued first.
  host.QueueDialog([](platform::ModalDialog& d) {
    EXPECT_EQ(d.DialogName(), "130");
    platform::THelpDialog* dialog = platform::AsHelpDialog(d);
    dialog->Focus(101);
    // Entry 2 is the third kind, counted from 0, which is why the new name appears on 143 and in
    // stored[2].
    dialog->Select(101, 2);
    dialog->TypeText(101, "Kur");
    return dialog->Press(platform::kIdOk);
  });
  host.QueueAnswer(platform::Answer::Yes);  // "Änderungen speichern?"
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Änderungen speichern?"});
  // The key's name is put after the new name again, so renaming a kind keeps its Strg+3.
  EXPECT_EQ(window.Action(143)->text().toStdString(), "Kur\tStrg+3");
  EXPECT_EQ(window.Action(platform::Id(platform::Command::LastUserKind))->text().toStdString(),
            "7\tStrg+8");
  // Even 143, which was enabled before the edit, is gray now, since no plan window is open to use
  // the kinds.
  for (int command = 141; command <= 148; ++command) EXPECT_FALSE(Enabled(command)) << command;
  zep::TUserKindTable stored{};
  // Reads the file back, so the check covers what was saved and not just the table in memory.
  ASSERT_TRUE(zep::ParseUserKinds(dir.Read("userdata.zep"), stored));
  EXPECT_EQ(stored[2].NameText(), "Kur");
  // Renaming the kind has left its active mark alone.
  EXPECT_EQ(stored[2].Active, 1);
}

TEST_F(MenuTest, UserKindsChangedGoesToTheFocusedWindow) {
  auto* listener = new Listener;
  listener->setFocusPolicy(Qt::StrongFocus);
  window.AddChildWindow(listener)->show();
  window.show();
  QApplication::setActiveWindow(&window);
  listener->setFocus();
  if (QApplication::focusWidget() != listener)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
  // The dialog is cancelled, yet the notice is expected all the same.
  host.QueueDialog([](platform::ModalDialog&) { return platform::kIdCancel; });
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  // Runs pending events, so a notice that was posted has arrived before the check.
  QApplication::processEvents();
  // Comparing the whole list also catches a notice delivered twice.
  EXPECT_EQ(listener->received, std::vector<int>{platform::um_UserKindsChanged});
}

TEST_F(MenuTest, HelpModeShowsTheNextCommandsTopicInstead) {
  QMdiSubWindow* child = window.AddChildWindow(new QWidget);
  child->show();
  struct Case {
    int command;
    bool topic;
  };
  // 131 would open a dialog and 24338 close the window if they were carried out.
  for (const Case c : {Case{131, true}, Case{24338, true}, Case{150, true}, Case{24340, true},
                       Case{300, false}, Case{24339, false}}) {
    SCOPED_TRACE(c.command);
    // Beeps and requests add up over the cases, so each case works with the difference.
    const int beeps = host.Beeps();
    const size_t requests = host.HelpRequests().size();
    platform::SetHelpMode(true);
    window.DispatchCommand(c.command);
    // Holds for both kinds of case: a command without a topic uses up help mode too.
    EXPECT_FALSE(platform::HelpMode());
    if (c.topic) {
      ASSERT_EQ(host.HelpRequests().size(), requests + 1);
      EXPECT_EQ(host.HelpRequests().back().command, HelpCommand::Context);
      EXPECT_EQ(host.HelpRequests().back().context, c.command);
      EXPECT_EQ(host.Beeps(), beeps);
    } else {
      EXPECT_EQ(host.HelpRequests().size(), requests);
      // A command without a topic answers with one beep and makes no help request.
      EXPECT_EQ(host.Beeps(), beeps + 1);
    }
  }
  // The child is still open, so 24338 showed its topic without closing anything.
  EXPECT_EQ(platform::FrameChildren().size(), 1u);
  // Out of help mode the command is carried out again.
  window.DispatchCommand(platform::Id(platform::Command::CloseAll));
  QApplication::processEvents();
  EXPECT_TRUE(platform::FrameChildren().empty());
}

// A window whose command runs out of memory.
class Exhausted : public QWidget, public platform::TCommandTarget {
 public:
  // Stands for any allocation that fails while a command is being carried out.
  bool Command(int) override { throw std::bad_alloc(); }
};

TEST_F(MenuTest, CommandOutOfMemoryIsReportedAndAbandoned) {
  auto* exhausted = new Exhausted;
  exhausted->setFocusPolicy(Qt::StrongFocus);
  window.AddChildWindow(exhausted)->show();
  window.show();
  QApplication::setActiveWindow(&window);
  exhausted->setFocus();
  if (QApplication::focusWidget() != exhausted)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
  // The command goes to the focused widget, whose exception must be caught on the way back; if it
  // escaped, the test would fail here.
  window.DispatchCommand(platform::Id(platform::Command::SavePlan));
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Zuwenig Speicherplatz!"});
}

TEST_F(MenuTest, HelpCommandsAskForIndexHelpOnHelpAndKeywords) {
  // Each command makes one request, so r[0] belongs to 200, r[1] to 203 and r[2] to r[6] to 204 to
  // 208.
  for (int command : {200, 203, 204, 205, 206, 207, 208}) window.DispatchCommand(command);
  const std::vector<platform::HelpRequest>& r = host.HelpRequests();
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0].command, HelpCommand::Index);
  EXPECT_EQ(r[1].command, HelpCommand::HelpOnHelp);
  // In the order of the commands 204 to 208; the keywords must match these strings exactly.
  const char* keywords[] = {"Schnelleinstieg", "Kalendarium", "Abteilungen", "Gruppen", "Planung"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r[2 + i].command, HelpCommand::Keyword);
    EXPECT_EQ(r[2 + i].keyword, keywords[i]);
  }
}

TEST_F(MenuTest, WorkspaceKeysAndClicksOfHelpMode) {
  zep::TWorkspaceClient* client = window.Client();
  // Calls the key handler directly, so this test needs no keyboard focus.
  EXPECT_TRUE(client->HandleHelpKey(Qt::Key_F1, Qt::ShiftModifier));
  EXPECT_TRUE(platform::HelpMode());
  client->HandleHelpKey(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(platform::HelpMode());
  // Leaving help mode with Esc gives one beep.
  EXPECT_EQ(host.Beeps(), 1);
  // Given straight to the workspace, Esc beeps outside help mode as well. The test with a focused
  // document shows that there it stays silent.
  client->HandleHelpKey(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(host.Beeps(), 2);

  // F1 with no help-aware window in the focus shows the index.
  client->HandleHelpKey(Qt::Key_F1, Qt::NoModifier);
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].command, HelpCommand::Index);

  // A click into the workspace in help mode ends it and shows the index.
  window.show();
  platform::SetHelpMode(true);
  // QMdiArea is a scroll area and gets its mouse events through the viewport, so the click has to
  // go there.
  QTest::mouseClick(client->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(platform::HelpMode());
  ASSERT_EQ(host.HelpRequests().size(), 2u);
  EXPECT_EQ(host.HelpRequests()[1].command, HelpCommand::Index);

  // A click on a help-aware window shows its topic.
  auto* document = new platform::THelpWindow(nullptr, QStringLiteral("Plan"), 1006);
  window.AddChildWindow(document)->show();
  platform::SetHelpMode(true);
  // The window's own context, 1006, is shown instead of the index, and the click ends help mode in
  // the same way.
  QTest::mouseClick(document, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(platform::HelpMode());
  ASSERT_EQ(host.HelpRequests().size(), 3u);
  EXPECT_EQ(host.HelpRequests()[2].context, 1006);
}

TEST_F(MenuTest, EscInADocumentWindowBeepsOnlyInHelpMode) {
  auto* document = new QWidget;
  document->setFocusPolicy(Qt::StrongFocus);
  window.AddChildWindow(document)->show();
  window.show();
  QApplication::setActiveWindow(&window);
  document->setFocus();
  if (QApplication::focusWidget() != document)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
  QTest::keyClick(document, Qt::Key_Escape);
  // Outside help mode Esc is left to the document.
  EXPECT_EQ(host.Beeps(), 0);
  platform::SetHelpMode(true);
  // In help mode the same key is taken by the frame although the document has the focus.
  QTest::keyClick(document, Qt::Key_Escape);
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_FALSE(platform::HelpMode());
  // F1 in a window without a topic of its own still reaches the workspace.
  QTest::keyClick(document, Qt::Key_F1);
  // The document has no topic, so F1 falls back to the index.
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].command, HelpCommand::Index);
}

TEST_F(MenuTest, F1OnAHighlightedItemShowsItsTopic) {
  window.show();
  // Popup 4 is "&Optionen", which holds the font command used below.
  QMenu* options = window.Popup(4);
  // popup() returns at once, whereas exec() would block until the menu closes.
  options->popup(QPoint(0, 0));
  // Highlights the item without triggering it, as moving through the menu with the arrow keys
  // would.
  options->setActiveAction(window.Action(platform::Id(platform::Command::ScreenFont)));
  QTest::keyClick(options, Qt::Key_F1);
  QApplication::processEvents();
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  // The topic number is the command number of the highlighted item.
  EXPECT_EQ(host.HelpRequests()[0].context, 133);
  EXPECT_FALSE(platform::HelpMode());
  // The menu has to close, or it would keep the keyboard and mouse while help is shown.
  EXPECT_FALSE(options->isVisible());
}

TEST_F(MenuTest, F1OnAnItemOfAMenuOpenedByKeyGivesTheKeysBackToTheWindow) {
  auto* focus = new QWidget;
  focus->setFocusPolicy(Qt::StrongFocus);
  window.AddChildWindow(focus)->show();
  window.show();
  // This test follows the focus through the menu bar and back, so it waits for real activation by
  // the platform.
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window))
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no active window on this platform";
  focus->setFocus();
  if (QApplication::focusWidget() != focus)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";
  // Alt+O opens "&Optionen" and takes the keyboard into the menu bar.
  QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
  auto* options = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Also stops the test if no popup opened, since the cast then gives null and the next line would
  // use it.
  ASSERT_EQ(options, window.Popup(4));
  options->setActiveAction(window.Action(platform::Id(platform::Command::ScreenFont)));
  QTest::keyClick(options, Qt::Key_F1);
  QApplication::processEvents();
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].context, 133);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // The window's keyboard is with the widget that had it, not with the menu
  // bar (the platform may still be busy activating the popup that has gone).
  EXPECT_EQ(window.focusWidget(), focus);
}

}  // namespace

namespace {

TEST_F(MenuTest, WindowPopupListsTheOpenWindows) {
  auto* first = new QWidget;
  first->setWindowTitle(QStringLiteral("Planung - VERKAUF.996"));
  auto* second = new QWidget;
  second->setWindowTitle(QStringLiteral("Planung - F&E.996"));
  window.AddChildWindow(first)->show();
  // The sub-window is kept so that it can be compared with the active one and deleted later.
  QMdiSubWindow* secondSub = window.AddChildWindow(second);
  secondSub->show();
  window.UpdateMenuState();
  QStringList texts;
  for (QAction* action : window.Popup(5)->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  // The first four entries are the fixed window commands. In a title the ampersand is doubled, so
  // that Qt shows "F&E" instead of making E a mnemonic.
  EXPECT_EQ(texts.mid(4), (QStringList{QStringLiteral("&1 Planung - VERKAUF.996"),
                                       QStringLiteral("&2 Planung - F&&E.996")}));
  // Choosing an entry activates its window; the list is rebuilt, not extended.
  window.Popup(5)->actions().at(5)->trigger();
  window.UpdateMenuState();
  // Four commands, one separator and two windows. A list that was extended instead of rebuilt
  // would be longer.
  EXPECT_EQ(window.Popup(5)->actions().size(), 4 + 1 + 2);
  // In help mode an entry has no topic: it beeps and leaves the active window.
  QMdiSubWindow* active = window.Client()->activeSubWindow();
  platform::SetHelpMode(true);
  // Index 5 is the first window and 6 the second, after four commands and the separator. The entry
  // of the inactive window is chosen, so a wrong activation would show.
  window.Popup(5)->actions().at(active == secondSub ? 5 : 6)->trigger();
  EXPECT_FALSE(platform::HelpMode());
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_TRUE(host.HelpRequests().empty());
  EXPECT_EQ(window.Client()->activeSubWindow(), active);
  window.UpdateMenuState();
  // The list must drop the entry of a destroyed window, or choosing it would use a dangling
  // pointer.
  delete secondSub;
  window.UpdateMenuState();
  // Four commands, the separator and the one window that is left.
  EXPECT_EQ(window.Popup(5)->actions().size(), 4 + 1 + 1);
}

TEST_F(MenuTest, HelpModeClicksOnAWindowFrameShowItsPart) {
  window.resize(800, 600);
  window.show();
  QMdiSubWindow* sub = window.AddChildWindow(new QWidget);
  // A fixed place and size inside the frame keep both click positions within reach.
  sub->setGeometry(50, 50, 300, 200);
  sub->show();
  QApplication::processEvents();
  struct Case {
    QPoint pos;
    int32_t context;
  };
  // The space above the inner widget is the title bar, so its height is taken from the real layout
  // and not assumed.
  const QRect inner = sub->widget()->geometry();
  // The first point lies in the middle of the title bar, at x = 150 for a width of 300. The second
  // is at the lower left corner, at y = 199 for a height of 200.
  for (const Case c : {Case{QPoint(sub->width() / 2, inner.top() / 2), 10},
                       Case{QPoint(1, sub->height() - 1), 14}}) {
    SCOPED_TRACE(c.context);
    platform::SetHelpMode(true);
    const size_t before = host.HelpRequests().size();
    QTest::mouseClick(sub, Qt::LeftButton, {}, c.pos);
    EXPECT_FALSE(platform::HelpMode());
    // Exactly one request for each click, so the frame's part is not reported together with
    // another topic.
    ASSERT_EQ(host.HelpRequests().size(), before + 1);
    EXPECT_EQ(host.HelpRequests().back().context, c.context);
  }
}

}  // namespace

namespace {

// A child window that declares a menu of its own.
class DeclaringWindow : public platform::TChildWindow {
 public:
  explicit DeclaringWindow(platform::TMenuState state) : state_(std::move(state)) {}
  const char* WindowClass() const override { return "Probe"; }
  // Gives the frame the state passed in by the test, so one class can play a plan, an evaluation
  // or a calendar.
  platform::TMenuState MenuState() const override { return state_; }

 private:
  platform::TMenuState state_;
};

TEST_F(MenuTest, MenuFollowsTheActiveChildWindow) {
  // Makes the third kind active. With UserKinds set in a window's state, 143 is then enabled and
  // 141 stays gray.
  zep::UserKinds()[2].Active = 1;
  platform::TMenuState planState;
  planState.Commands.assign(std::begin(platform::PlanCommands), std::end(platform::PlanCommands));
  planState.EvaluationPopup = true;
  planState.UserKinds = true;
  platform::TMenuState evaluationState;
  evaluationState.Commands = {135};
  evaluationState.EvaluationPopup = true;
  window.show();
  QMdiSubWindow* plan = window.AddChildWindow(new DeclaringWindow(planState));
  QMdiSubWindow* evaluation = window.AddChildWindow(new DeclaringWindow(evaluationState));
  // An empty state asks for nothing, so activating this window must gray what the others enabled.
  QMdiSubWindow* calendar = window.AddChildWindow(new DeclaringWindow({}));
  for (QMdiSubWindow* sub : {plan, evaluation, calendar}) sub->show();
  struct Case {
    QMdiSubWindow* active;
    std::vector<int> enabled, grayed;
    bool popup;
  };
  // The plan comes first and last: the final case shows that its commands return and that 135 from
  // the evaluation does not linger.
  const Case cases[] = {
      {plan, {107, 108, 117, 132, 150, 143}, {118, 135, 141}, true},
      {evaluation, {135}, {107, 108, 118, 119, 143}, true},
      {calendar, {}, {107, 135, 143}, false},
      {plan, {107, 143}, {135}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active->widget()->windowTitle().toStdString());
    // Activation alone has to bring the menu up to date; the test does not call UpdateMenuState.
    window.Client()->setActiveSubWindow(c.active);
    for (int command : c.enabled) EXPECT_TRUE(Enabled(command)) << command;
    for (int command : c.grayed) EXPECT_FALSE(Enabled(command)) << command;
    EXPECT_EQ(window.Popup(2)->menuAction()->isEnabled(), c.popup);
  }
  // Without a window nothing of the plans is offered.
  window.Client()->closeAllSubWindows();
  // Lets the remaining events of the closing run before the menu is read.
  QApplication::processEvents();
  EXPECT_FALSE(Enabled(platform::Id(platform::Command::SavePlan)));
  EXPECT_FALSE(window.Popup(2)->menuAction()->isEnabled());
}

TEST_F(MenuTest, RegisteredFrameCommandsRunAndMissingOnesAreNotHandled) {
  int runs = 0;
  // The handler refers to the local counter, so it must be unregistered before the test returns.
  platform::RegisterFrameCommand(platform::Command::EditDepartment, [&runs] { ++runs; });
  // The result tells whether a handler was found; 101 is the number of EditDepartment.
  EXPECT_TRUE(platform::RouteCommand(101));
  EXPECT_EQ(runs, 1);
  platform::UnregisterFrameCommand(platform::Command::EditDepartment);
  // A command whose dialog or window is not there is not carried out.
  EXPECT_FALSE(platform::RouteCommand(101));
  // Unchanged, so the removed handler was not called again.
  EXPECT_EQ(runs, 1);
  // A command that cannot be carried out is passed over without a message to the user.
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
