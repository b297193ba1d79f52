// The desktop file: its envelope, the round trip of the main window and the rejection of damaged
// files.
#include "shell/desktop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMdiSubWindow>

#include "shell/main_window.h"
#include "shell/planner_app.h"
#include "shell/workspace_client.h"
#include "shell_fixture.h"
#include "widgets/desktop_stream.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"

namespace {

using shell_testing::ShellTest;

// A type number no window kind of the planner uses, so that start-up, which
// registers the real kinds, leaves the stand-in registered.
constexpr uint16_t kFakeType = 199;
// The whole text is compared with MessageTexts(), so the file name and the punctuation in it count
// too.
const char* const kInvalid = "Oberfläche kann nicht wiederhergestellt werden - ZEPW.DSK ungültig!";

// A window kind kept in the desktop: its window record and a name.
class FakeKind : public platform::TChildWindow {
 public:
  // The name doubles as the window title, so it reaches the file twice: as the title in the window
  // record and as the string after it.
  explicit FakeKind(std::string name) : name_(std::move(name)) {
    // Constructor and destructor keep the count, so a test can tell whether windows already built
    // from a file that turned out to be damaged were destroyed again.
    ++alive;
    setWindowTitle(QString::fromStdString(name_));
  }
  ~FakeKind() override { --alive; }
  const char* WindowClass() const override { return "FakeKind"; }
  uint16_t DesktopType() const override { return kFakeType; }
  // The order of the fields is the format: LoadFake must read the window record first and the name
  // second, exactly as they are written here. The list of children is stored empty.
  void StoreDesktop(platform::TDesktopWriter& out) const override {
    out.WriteHelpWindowRecord(platform::WindowRecordOf(this), {}, 1006);
    out.Out().ShortString(name_);
  }
  const std::string& Name() const { return name_; }

  static inline int alive = 0;

 private:
  std::string name_;
};

// Counterpart of StoreDesktop, called for each stored window of kFakeType. The window is created
// only after the last field has been read, so a file that ends early leaves nothing behind here.
bool LoadFake(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  // The children and the context have to be read to get past them, but this kind has no use for
  // either.
  if (!in.ReadHelpWindowRecord(object.Record, children, context)) return false;
  const std::string name = in.In().ShortString();
  // ShortString() returns text and no status, so a string cut off by the end of the file shows
  // only in the state of the reader.
  if (!in.ok()) return false;
  object.Window = std::make_unique<FakeKind>(name);
  return true;
}

// The normal place of a window that is then minimised or maximised. The tests expect this
// rectangle in the record, not the one of the icon or of the maximised window.
const QRect kLowerGeometry(20, 30, 250, 150);

// Each test gets a fresh fixture, so the loader is registered before the body runs and removed
// after it. Without the registration the files built here would be refused as holding an unknown
// type.
class DesktopTest : public ShellTest {
 protected:
  DesktopTest() { platform::RegisterDesktopType(kFakeType, LoadFake); }
  ~DesktopTest() override { platform::UnregisterDesktopType(kFakeType); }

  // A desktop of a frame at 10,20 (700 × 500), maximised, with two windows,
  // the lower one minimised from 20,30 (250 × 150).
  std::string TwoWindowDesktop() {
    // This frame lives only as long as the function and takes its windows with it, so callers
    // start with FakeKind::alive at 0.
    zep::TMainWindow window;
    window.setGeometry(10, 20, 700, 500);
    QMdiSubWindow* lower = window.AddChildWindow(new FakeKind("unten"));
    // The geometry is set before the window is minimised, which makes it the normal place that the
    // record has to keep.
    lower->setGeometry(kLowerGeometry);
    lower->show();
    lower->showMinimized();
    window.AddChildWindow(new FakeKind("oben"))->show();
    platform::TWindowRecord main = window.DesktopRecord();
    // Maximising is marked in the record only. The frame itself keeps its 700 × 500, so the file
    // holds the normal rectangle together with the maximised style.
    main.Style |= platform::kStyleMaximize;
    return zep::DesktopBytes(main, window.DesktopChildren(), 1);
  }

  // The caller owns the windows in restored until it moves them on to SetupWindow; if it does not,
  // they are destroyed with the vector.
  std::unique_ptr<zep::TMainWindow> Load(std::vector<platform::TLoadedObject>& restored) {
    return zep::LoadDesktop(restored);
  }
};

TEST_F(DesktopTest, EnvelopeStartsWithTheHeaderAndEndsWithListPositionAndZoom) {
  const std::string bytes = zep::DesktopBytes(platform::TWindowRecord{}, {}, 1);
  // The header has 16 bytes: 12 of text, the 1A byte and the 3 of the version. The literal is
  // split because a digit straight after \x1A would be read as part of the hexadecimal escape.
  EXPECT_EQ(bytes.substr(0, 16), std::string("ZEPW-Desktop\x1A"
                                             "2.0",
                                             16));
  // 16 bytes of header and 3 at the end. The check also keeps the subtraction in the next line
  // from wrapping around.
  ASSERT_GE(bytes.size(), 19u);
  // The explicit length is needed because the second byte is zero and would otherwise end the
  // string after one character.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\x05\x00\x01", 3));
}

TEST_F(DesktopTest, RoundTripRestoresFrameAndWindowsInStackingOrder) {
  dir.Write("ZEPW.DSK", TwoWindowDesktop());
  // The frame that produced the file is gone, so the windows found below can only come from
  // loading.
  ASSERT_EQ(FakeKind::alive, 0);
  std::vector<platform::TLoadedObject> restored;
  auto window = Load(restored);
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(window->WasZoomed(), 1);
  // The frame comes back at its normal rectangle although the record carries the maximised style;
  // maximising is left to a later step of the start.
  EXPECT_EQ(window->geometry(), QRect(10, 20, 700, 500));
  EXPECT_EQ(static_cast<FakeKind*>(restored[0].Window.get())->Name(), "unten");
  EXPECT_TRUE(restored[0].Record.Minimized());
  // The minimised window keeps the place it takes when restored, not its icon's.
  const platform::TWindowRecord& lower = restored[0].Record;
  EXPECT_EQ(QRect(lower.X, lower.Y, lower.W, lower.H), kLowerGeometry);
  EXPECT_FALSE(restored[1].Record.Minimized());
  // The lower window was added first, so it must carry the smaller number.
  EXPECT_LT(restored[0].Record.CreationOrder, restored[1].Record.CreationOrder);

  // The list is moved into the frame, so restored must not be used afterwards; the checks below go
  // through FrameChildren() instead.
  ASSERT_TRUE(window->SetupWindow(std::move(restored), {}));
  const std::vector<QWidget*> children = platform::FrameChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(static_cast<FakeKind*>(children[0])->Name(), "unten");
  EXPECT_EQ(static_cast<FakeKind*>(children[1])->Name(), "oben");
  QMdiSubWindow* restoredLower = platform::SubWindowOf(children[0]);
  EXPECT_TRUE(restoredLower->isMinimized());
  EXPECT_TRUE(window->IconicChildFlag());
  EXPECT_TRUE(host.Messages().empty());
  // Saved again, it still records that place; restored, it takes it.
  const platform::TWindowRecord again = platform::WindowRecordOf(children[0]);
  EXPECT_TRUE(again.Minimized());
  EXPECT_EQ(QRect(again.X, again.Y, again.W, again.H), kLowerGeometry);
  restoredLower->showNormal();
  EXPECT_EQ(restoredLower->geometry(), kLowerGeometry);
}

// The dialog handler runs in the middle of Start(), which is the only point where the state
// between restoring the windows and completing the login can be seen.
TEST_F(DesktopTest, StartRestoresWindowsBeforeTheLoginAndMaximisesAfterIt) {
  dir.Write("ZEPW.DSK", TwoWindowDesktop());
  dir.Write("PASSWORT.ZEP", shell_testing::UserFile(1, "ANNA", "geheim"));
  dir.Write("X.ABT", shell_testing::DepartmentFile());
  dir.Write("X.994", "plan");
  std::vector<int> openedYears;
  platform::PlanWindowOpenerHook() = [&](const std::string&, zep::TDepartment*, int year) {
    openedYears.push_back(year);
  };
  zep::TPlannerApp app;
  // The handler must be queued before Start(), because the login runs inside that call.
  host.QueueDialog([&](platform::ModalDialog& d) {
    // At the login the frame holds the restored windows, out of sight, not
    // yet maximised, and the plans of the command line wait.
    EXPECT_EQ(d.DialogName(), "140");
    EXPECT_TRUE(app.MainWindow()->isVisible());
    EXPECT_FALSE(app.MainWindow()->isMaximized());
    EXPECT_EQ(platform::FrameChildren().size(), 2u);
    EXPECT_FALSE(app.MainWindow()->Client()->isVisible());
    EXPECT_TRUE(openedYears.empty());
    platform::THelpDialog* dialog = platform::AsHelpDialog(d);
    dialog->TypeText(101, "ANNA");
    dialog->TypeText(102, "geheim");
    return dialog->Press(platform::kIdOk);
  });
  ASSERT_TRUE(app.Start({QString::fromStdString(dir.File("X.994"))}));
  EXPECT_TRUE(app.MainWindow()->Client()->isVisible());
  const std::vector<QWidget*> children = platform::FrameChildren();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_TRUE(platform::SubWindowOf(children[0])->isMinimized());
  EXPECT_TRUE(platform::SubWindowOf(children[1])->isVisible());
  // The plan is opened only after the login, and its year comes from the extension: X.994 gives
  // 1994.
  EXPECT_EQ(openedYears, std::vector<int>{1994});
  // The frame is expected to be maximised only once the pending events have been handled.
  QApplication::processEvents();
  EXPECT_TRUE(app.MainWindow()->isMaximized());
  EXPECT_TRUE(host.Messages().empty());
  // The hook outlives the test body and refers to openedYears, so it is cleared before that vector
  // goes.
  platform::PlanWindowOpenerHook() = nullptr;
}

TEST_F(DesktopTest, MaximisedWindowRecordsItsNormalPlace) {
  zep::TMainWindow window;
  // The frame is much larger than 250 × 150, so the maximised rectangle cannot be mistaken for the
  // normal one.
  window.resize(800, 600);
  window.show();
  QMdiSubWindow* sub = window.AddChildWindow(new FakeKind("plan"));
  sub->setGeometry(kLowerGeometry);
  sub->show();
  sub->showMaximized();
  platform::TWindowRecord record = platform::WindowRecordOf(sub->widget());
  EXPECT_TRUE(record.Maximized());
  EXPECT_EQ(QRect(record.X, record.Y, record.W, record.H), kLowerGeometry);
  // Minimised straight from maximised, it still records the normal place.
  sub->showMinimized();
  // The record is a snapshot and does not follow the window, so it is taken anew after the change
  // of state.
  record = platform::WindowRecordOf(sub->widget());
  EXPECT_TRUE(record.Minimized());
  EXPECT_EQ(QRect(record.X, record.Y, record.W, record.H), kLowerGeometry);
}

// Loading is all or nothing: whatever the damage, the caller gets a usable fresh frame, no windows
// and a single message.
TEST_F(DesktopTest, DamagedFilesAreRejectedWholeWithOneMessage) {
  const std::string good = TwoWindowDesktop();
  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"other header",
       "ZEPW-Desktop\x1A"
       "2.1" +
           good.substr(16)},
      {"header only", good.substr(0, 16)},
      {"lower case header",
       "zepw-desktop\x1A"
       "2.0" +
           good.substr(16)},
  };
  // Every cut through the file after the header, so that each field ends early once.
  for (size_t length = 17; length < good.size(); length += 3) {
    // The lengths run 17, 20, 23 and so on, staying below the full size, so the undamaged file is
    // not among the cases. The cut at 16 is the case with the header only.
    cases.push_back({"cut at " + std::to_string(length), good.substr(0, length)});
  }
  // A child of a kind that is not registered.
  std::string unknown = good;
  // The type 199 is C7 in hexadecimal and is stored with the low byte first. The search starts at
  // 16 to skip the header.
  const size_t typeAt = unknown.find(std::string("\xC7\x00", 2), 16);
  ASSERT_NE(typeAt, std::string::npos);
  // C8 makes it 200, which has no loader here. Only the first match is changed; the other window
  // keeps its valid type, and the file must still be refused as a whole.
  unknown[typeAt] = '\xC8';
  cases.push_back({"unknown type", unknown});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("ZEPW.DSK", c.bytes);
    std::vector<platform::TLoadedObject> restored;
    auto window = Load(restored);
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(restored.empty());
    // In the later cuts the first window is already complete when the damage is found, so this
    // shows that it was destroyed again.
    EXPECT_EQ(FakeKind::alive, 0);
    EXPECT_EQ(window->WasZoomed(), 0);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.MessageTexts()[0], kInvalid);
    EXPECT_EQ(host.Messages()[0].caption, "Fehler");
    EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Exclamation);
    // Emptying the list lets the next case expect exactly one message again.
    host.TakeMessages();
  }
}

TEST_F(DesktopTest, SettingOffOrNoFileGivesAFreshFrameSilently) {
  std::vector<platform::TLoadedObject> restored;
  // 0 marks the fresh frame; the same file loaded in the round trip gives 1.
  EXPECT_EQ(Load(restored)->WasZoomed(), 0);  // no file
  dir.Write("ZEPW.DSK", TwoWindowDesktop());
  WriteSettings("[Oberfläche]\nSpeichern=0\n");
  EXPECT_EQ(Load(restored)->WasZoomed(), 0);
  EXPECT_TRUE(restored.empty());
  // The setting is still 0, so even content without a valid header must not bring up the message.
  dir.Write("ZEPW.DSK", "damaged");
  Load(restored);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(DesktopTest, SaveDesktopWritesWhatLoadReads) {
  {
    // The inner block destroys the frame and its window before loading, so the values checked
    // below come from the file that SaveDesktop wrote.
    zep::TMainWindow window;
    window.setGeometry(30, 40, 640, 480);
    window.AddChildWindow(new FakeKind("plan"))->show();
    zep::SaveDesktop(window);
  }
  std::vector<platform::TLoadedObject> restored;
  auto window = Load(restored);
  EXPECT_EQ(window->geometry(), QRect(30, 40, 640, 480));
  ASSERT_EQ(restored.size(), 1u);
  // The title was set from the name in the constructor of FakeKind and travels in the window
  // record.
  EXPECT_EQ(restored[0].Record.Title, "plan");
  EXPECT_TRUE(host.Messages().empty());
}

// In a program directory the user cannot write, the desktop goes to the user's configuration
// folder and is read back from there; where that cannot be written either, the user is told
// once, naming the file, instead of the layout being lost without a word.
TEST_F(DesktopTest, AReadOnlyProgramDirectoryKeepsTheDesktopInTheUsersFolder) {
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  const std::string own = dir.UserRoot() + "config/zep/ZEPW.DSK";
  {
    zep::TMainWindow window;
    window.setGeometry(30, 40, 640, 480);
    zep::SaveDesktop(window);
  }
  EXPECT_TRUE(platform::FileExists(own));
  EXPECT_EQ(zep::DesktopFileName(), own);
  std::vector<platform::TLoadedObject> restored;
  EXPECT_EQ(Load(restored)->geometry(), QRect(30, 40, 640, 480));
  EXPECT_TRUE(host.Messages().empty());

  ASSERT_EQ(::chmod(own.c_str(), 0444), 0);
  ASSERT_EQ(::chmod((dir.UserRoot() + "config/zep").c_str(), 0555), 0);
  for (int i = 0; i < 2; ++i) {
    zep::TMainWindow window;
    zep::SaveDesktop(window);
  }
  ::chmod((dir.UserRoot() + "config/zep").c_str(), 0755);
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{"In die Datei " + own +
                                     " kann nicht geschrieben werden!\nDie Änderungen werden "
                                     "nicht gespeichert."});
}

}  // namespace
