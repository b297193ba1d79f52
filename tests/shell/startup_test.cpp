// Start-up of the planner: its order, and how each failure ends or continues it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "platform/instance_lock.h"
#include "shell/main_window.h"
#include "shell/planner_app.h"
#include "shell/workspace_client.h"
#include "shell_fixture.h"
#include "support/skip.h"
#include "widgets/dialog.h"

namespace {

using platform::Answer;
using platform::Icon;
using shell_testing::ShellTest;

// Runs TPlannerApp::Start against a scratch program directory and checks its answer, the messages
// on the test host and how far the window got. The files, the lock and the answers to dialogs must
// be in place before Start is called. The user kinds are loaded before the calendar; without them,
// or with the lock held elsewhere, Start fails and no window exists. A missing calendar gives a
// message and start-up goes on. A login that fails or is cancelled makes Start fail with the
// window already made but its workspace not visible.
class StartupTest : public ShellTest {};

TEST_F(StartupTest, StartsWithTheFullSetUp) {
  dir.Write("userdata.zep", shell_testing::UserKindFile({"Kur", "", "Schule"}, 0b101));
  zep::TPlannerApp app;
  ASSERT_TRUE(app.Start({}));
  zep::TMainWindow* window = app.MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(app.FirstInstance());
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_NE(zep::CurrentCalendar(), nullptr);
  EXPECT_EQ(window->windowTitle().toStdString(), "Ferienwerk");
  // The user-defined kinds are in the menu, grayed until a plan grid has the focus.
  EXPECT_EQ(window->Action(platform::Id(platform::Command::FirstUserKind))->text().toStdString(),
            "Kur\tStrg+1");
  EXPECT_EQ(window->Action(142)->text().toStdString(), "1\tStrg+2");
  for (int command = 141; command <= 148; ++command) {
    EXPECT_FALSE(window->Action(command)->isEnabled()) << command;
  }
  EXPECT_FALSE(window->Popup(2)->menuAction()->isEnabled());
  // Without a desktop the frame takes most of the screen, and never more than it.
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_GE(window->width(), room.width() * 85 / 100);
  EXPECT_GE(window->height(), room.height() * 85 / 100);
  EXPECT_LE(window->width(), room.width());
  EXPECT_LE(window->height(), room.height());
}

TEST_F(StartupTest, SecondInstanceEndsAtOnce) {
  // Declared before the application, so the lock is still held when the application is destroyed.
  platform::InstanceLock other;
  ASSERT_TRUE(other.Acquire(dir.File("ZEPW.LCK")));
  zep::TPlannerApp app;
  // Both must use the same path, set before Start, or the held lock would not be noticed.
  app.SetLockFile(dir.File("ZEPW.LCK"));
  EXPECT_FALSE(app.Start({}));
  EXPECT_FALSE(app.FirstInstance());
  EXPECT_EQ(app.MainWindow(), nullptr);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "ZEP darf nur einmal gestartet werden!");
  EXPECT_EQ(host.Messages()[0].icon, Icon::Stop);
}

// A program directory the user cannot write: the first start copies its settings into the
// user's configuration folder, and the single-start lock lives in the user's runtime folder
// and goes at a clean end.
TEST_F(StartupTest, AReadOnlyProgramDirectorySeedsTheUsersSettingsAtTheFirstStart) {
  const std::string shipped = "[Anzeige]\r\nNamensl\xE4nge=12\r\n";
  dir.Write("ZEPW.INI", shipped);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  const std::string lock = dir.UserRoot() + "runtime/zep/ZEPW.LCK";
  {
    zep::TPlannerApp app;
    ASSERT_TRUE(app.Start({}));
    EXPECT_TRUE(host.Messages().empty());
    std::string seeded;
    EXPECT_EQ(platform::ReadWholeFile(dir.UserRoot() + "config/zep/ZEPW.INI", seeded), 0);
    EXPECT_EQ(seeded, shipped);
    EXPECT_TRUE(platform::FileExists(lock));
    app.Finish();
  }
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_FALSE(platform::FileExists(lock));
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.LCK")));
}

TEST_F(StartupTest, MissingUserKindsEndBeforeAnyWindowOrCalendar) {
  platform::DeleteFileRaw(dir.File("userdata.zep"));
  platform::DeleteFileRaw(dir.File("Z_KAL.KDF"));
  host.QueueAnswer(Answer::No);  // no retry
  zep::TPlannerApp app;
  EXPECT_FALSE(app.Start({}));
  EXPECT_EQ(app.MainWindow(), nullptr);
  // Only the error of the kinds: the calendar was never looked for.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].caption),
            "Datei nicht gefunden - Wiederholen?");
  EXPECT_EQ(zep::CurrentCalendar(), nullptr);
}

TEST_F(StartupTest, WithoutCalendarTheCalendarCommandsAreInert) {
  platform::DeleteFileRaw(dir.File("Z_KAL.KDF"));
  zep::TPlannerApp app;
  ASSERT_TRUE(app.Start({}));
  ASSERT_EQ(host.MessageTexts(), std::vector<std::string>{"Datei Z_KAL.KDF nicht gefunden!"});
  EXPECT_EQ(zep::CurrentCalendar(), nullptr);
  // None of them shows anything or writes a calendar file.
  for (int command : {121, 122, 124, 126, 127, 128, 129, 130}) {
    app.MainWindow()->DispatchCommand(command);
  }
  EXPECT_EQ(host.Messages().size(), 1u);
  EXPECT_FALSE(platform::FileExists(dir.File("Z_KAL.KDF")));
}

TEST_F(StartupTest, CalendarSaveCommandWritesWithoutAsking) {
  zep::TPlannerApp app;
  ASSERT_TRUE(app.Start({}));
  platform::DeleteFileRaw(dir.File("Z_KAL.KDF"));
  app.MainWindow()->DispatchCommand(platform::Id(platform::Command::SaveCalendar));
  EXPECT_TRUE(platform::FileExists(dir.File("Z_KAL.KDF")));
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(StartupTest, FailedLoginQuits) {
  struct Case {
    const char* name;
    const char* password;
    int button;
    std::vector<std::string> messages;
  };
  // The name is typed in small letters and turned into capitals by the dialog. The rows then fail
  // on the password, on the name, and on Cancel with a correct pair, which quits without a
  // message.
  const Case cases[] = {
      {"anna", "falsch", platform::kIdOk, {"Ungültige Kombination Passwort/Benutzer!"}},
      {"bert", "geheim", platform::kIdOk, {"Ungültige Kombination Passwort/Benutzer!"}},
      {"anna", "geheim", platform::kIdCancel, {}},
  };
  dir.Write("PASSWORT.ZEP", shell_testing::UserFile(1, "ANNA", "geheim"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.password);
    // The host outlives the rows, so the messages of the previous one are cleared.
    host.TakeMessages();
    host.QueueDialog([&c](platform::ModalDialog& d) {
      EXPECT_EQ(d.DialogName(), "140");
      platform::THelpDialog* dialog = platform::AsHelpDialog(d);
      dialog->TypeText(101, c.name);
      dialog->TypeText(102, c.password);
      return dialog->Press(c.button);
    });
    zep::TPlannerApp app;
    EXPECT_FALSE(app.Start({}));
    EXPECT_EQ(host.MessageTexts(), c.messages);
    // The windows of the last session never came into sight.
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_FALSE(app.MainWindow()->Client()->isVisible());
  }
}

TEST_F(StartupTest, LoginTypesTheNameInCapitals) {
  dir.Write("PASSWORT.ZEP", shell_testing::UserFile(1, "ANNA", "geheim"));
  host.QueueDialog([](platform::ModalDialog& d) {
    platform::THelpDialog* dialog = platform::AsHelpDialog(d);
    dialog->TypeText(101, "anna");
    EXPECT_EQ(dialog->Text(101), "ANNA");
    // The password keeps its small letters and matches the stored one as typed.
    dialog->TypeText(102, "geheim");
    return dialog->Press(platform::kIdOk);
  });
  zep::TPlannerApp app;
  EXPECT_TRUE(app.Start({}));
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace

namespace {

// The program directory as the build lays it out: a new user's first start.
TEST_F(StartupTest, ShippedProgramDirectoryStartsCleanly) {
  for (const char* name : {"userdata.zep", "Z_KAL.KDF", "PASSWORT.ZEP", "ZEPW.HLP"}) {
    std::string bytes;
    if (platform::ReadWholeFile(std::string(ZEP_PROGRAM_DIR) + name, bytes) != 0) {
      ZEP_SKIP_OR_FAIL_UNDER_CI() << name << " has not been built";
    }
    dir.Write(name, bytes);
  }
  zep::TPlannerApp app;
  ASSERT_TRUE(app.Start({}));
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_NE(zep::CurrentCalendar(), nullptr);
  zep::TMainWindow* window = app.MainWindow();
  EXPECT_EQ(window->windowTitle().toStdString(), "Ferienwerk");
  EXPECT_EQ(window->Popup(6)->title().toStdString(), "&Hilfe");

  // Ctrl+F1 opens the help at its index.
  for (QAction* action : window->actions()) {
    if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F1)) action->trigger();
  }
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].command, platform::HelpCommand::Index);

  // Closing asks with the exit dialog.
  host.QueueDialog([](platform::ModalDialog& d) {
    EXPECT_EQ(platform::AsHelpDialog(d)->windowTitle().toStdString(), "ZEP beenden");
    return platform::AsHelpDialog(d)->Press(platform::kIdCancel);
  });
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
