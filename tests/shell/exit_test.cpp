// The end of a session: the calendar question, the exit dialog, the desktop and the document
// windows.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QPointer>

#include "core/common/settings.h"
#include "shell/main_window.h"
#include "shell_fixture.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"

namespace {

using platform::Answer;
using shell_testing::ShellTest;

constexpr zep::Text kSurface = zep::Text::SectionSurface;
constexpr zep::Text kSave = zep::Text::KeySave;
constexpr zep::Text kAsk = zep::Text::KeyAskSave;

// A document window that answers the exit's question as told and counts the questions.
class FakeDocument : public platform::TChildWindow {
 public:
  // The log belongs to the test and is held by plain pointer, so the vector must outlive the
  // window.
  FakeDocument(bool allow, std::vector<std::string>* log, std::string name)
      : allow_(allow), log_(log), name_(std::move(name)) {}
  const char* WindowClass() const override { return "ZEPWPLAN"; }
  // Logs the name before answering, so a document that refuses appears in the list too and the
  // list gives the order of asking.
  bool CanClose() override {
    log_->push_back(name_);
    return allow_;
  }
  // Lets the same window agree in a later round.
  void Allow() { allow_ = true; }

 private:
  bool allow_;
  std::vector<std::string>* log_;
  std::string name_;
};

// A calendar window, which the exit must not ask or close.
class FakeCalendar : public platform::TChildWindow {
 public:
  explicit FakeCalendar(std::vector<std::string>* log) : log_(log) {}
  const char* WindowClass() const override { return "ZEPKalenderGitter"; }
  bool CanClose() override {
    log_->push_back("calendar");
    return true;
  }

 private:
  std::vector<std::string>* log_;
};

class ExitTest : public ShellTest {
 protected:
  // Answers the exit dialog: checks its box as given and presses button.
  void QueueExitDialog(bool expectChecked, bool check, int button) {
    // The handler runs later, inside CanCloseProgram, so it captures the arguments by value and
    // must be queued before that call.
    host.QueueDialog([=](platform::ModalDialog& d) {
      EXPECT_EQ(d.DialogName(), "121");
      platform::THelpDialog* dialog = platform::AsHelpDialog(d);
      EXPECT_EQ(dialog->windowTitle().toStdString(), "ZEP beenden");
      // Read before SetChecked overwrites it, so this sees the state the program gave the box.
      EXPECT_EQ(dialog->IsChecked(101), expectChecked);
      dialog->SetChecked(101, check);
      return dialog->Press(button);
    });
  }
  bool DesktopWritten() const { return platform::FileExists(dir.File("ZEPW.DSK")); }
};

TEST_F(ExitTest, WithoutTheQuestionTheSettingDecides) {
  struct Case {
    int save;
    bool written;
  };
  // Any non-zero value tried here counts as on: 1 and 3 write the desktop, 0 does not.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.save);
    // Without this the desktop left by the first case would make the case with 0 fail.
    platform::DeleteFileRaw(dir.File("ZEPW.DSK"));
    WriteSettings("[Oberfläche]\nFragen ob speichern=0\nSpeichern=" + std::to_string(c.save) +
                  "\n");
    zep::TMainWindow window;
    EXPECT_TRUE(window.CanCloseProgram());
    EXPECT_EQ(DesktopWritten(), c.written);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(zep::ReadIniInt(kSurface, kAsk, -1), 0);
  }
}

TEST_F(ExitTest, QuestionValueIsNormalisedAndTheBoxWritesTheSetting) {
  WriteSettings("[Oberfläche]\nFragen ob speichern=5\nSpeichern=1\n");
  // The box is expected checked because Speichern is 1. It is then unchecked and confirmed, which
  // must turn Speichern into 0.
  QueueExitDialog(true, false, platform::kIdOk);
  zep::TMainWindow window;
  EXPECT_TRUE(window.CanCloseProgram());
  // The 5 from the settings has been written back as 1.
  EXPECT_EQ(zep::ReadIniInt(kSurface, kAsk, -1), 1);
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, -1), 0);
  EXPECT_FALSE(DesktopWritten());
  // OK also closes the help viewer of the program.
  ASSERT_FALSE(host.HelpRequests().empty());
  EXPECT_EQ(host.HelpRequests().back().command, platform::HelpCommand::Quit);

  // At the next exit the box starts unchecked; checking it saves the desktop.
  QueueExitDialog(false, true, platform::kIdOk);
  // The first exit left Speichern at 0, hence the unchecked box on this second call with the same
  // window.
  EXPECT_TRUE(window.CanCloseProgram());
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, -1), 1);
  EXPECT_TRUE(DesktopWritten());
}

TEST_F(ExitTest, CancelKeepsTheProgramOpenAndChangesNothing) {
  std::vector<std::string> asked;
  zep::TMainWindow window;
  window.AddChildWindow(new FakeDocument(true, &asked, "plan"));
  // No settings are written in this test, so the checked box is the default for a missing key.
  QueueExitDialog(true, false, platform::kIdCancel);
  EXPECT_FALSE(window.CanCloseProgram());
  // The dialog comes before the round of documents; after Cancel none of them has been asked.
  EXPECT_TRUE(asked.empty());
  // Still the default, so the unchecked box was not stored.
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, -1), -1);
  EXPECT_FALSE(DesktopWritten());
  EXPECT_EQ(platform::FrameChildren().size(), 1u);
}

TEST_F(ExitTest, RefusingDocumentStopsTheRoundAndEarlierOnesStayClosed) {
  WriteSettings("[Oberfläche]\nFragen ob speichern=0\nSpeichern=1\n");
  std::vector<std::string> asked;
  zep::TMainWindow window;
  // A QPointer turns null when its widget is destroyed, which lets the checks at the end tell
  // whether the window survived.
  QPointer<QWidget> calendar = new FakeCalendar(&asked);  // not asked, not closed
  window.AddChildWindow(calendar);
  window.AddChildWindow(new FakeDocument(true, &asked, "first"));
  QPointer<QWidget> refusing = new FakeDocument(false, &asked, "second");
  window.AddChildWindow(refusing);
  window.AddChildWindow(new FakeDocument(true, &asked, "third"));
  EXPECT_FALSE(window.CanCloseProgram());
  // The round ends at the refusal, so "third" is not asked.
  EXPECT_EQ(asked, (std::vector<std::string>{"first", "second"}));
  // The calendar, "second" and "third" remain; "first" had agreed and was closed before the
  // refusal.
  EXPECT_EQ(platform::FrameChildren().size(), 3u);
  EXPECT_TRUE(refusing);
  EXPECT_TRUE(calendar);
  // The desktop is written even though a document then stops the exit.
  EXPECT_TRUE(DesktopWritten());
}

TEST_F(ExitTest, CloseAllStopsAtTheFirstWindowThatRefuses) {
  std::vector<std::string> asked;
  zep::TMainWindow window;
  window.AddChildWindow(new FakeCalendar(&asked));
  window.AddChildWindow(new FakeDocument(true, &asked, "first"));
  QPointer<QWidget> refusing = new FakeDocument(false, &asked, "second");
  window.AddChildWindow(refusing);
  QPointer<QWidget> after = new FakeDocument(true, &asked, "third");
  window.AddChildWindow(after);
  window.DispatchCommand(Id(platform::Command::CloseAll));
  // Unlike the exit, this command asks the calendar window as well.
  EXPECT_EQ(asked, (std::vector<std::string>{"calendar", "first", "second"}));
  EXPECT_TRUE(refusing);
  EXPECT_TRUE(after);
  // Only "second" and "third" are left, since the calendar and "first" closed before the refusal.
  EXPECT_EQ(platform::FrameChildren().size(), 2u);
  // Asked again with everything agreeing, all close.
  static_cast<FakeDocument*>(refusing.data())->Allow();
  window.DispatchCommand(Id(platform::Command::CloseAll));
  EXPECT_TRUE(platform::FrameChildren().empty());
}

TEST_F(ExitTest, AllDocumentsAgreeingLetTheFrameClose) {
  WriteSettings("[Oberfläche]\nFragen ob speichern=0\n");
  std::vector<std::string> asked;
  zep::TMainWindow window;
  window.AddChildWindow(new FakeDocument(true, &asked, "a"));
  window.AddChildWindow(new FakeDocument(true, &asked, "b"));
  window.show();
  // Goes through Qt's close event instead of calling CanCloseProgram directly; close() returns
  // true when the event was accepted.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ExitTest, ModifiedCalendarIsOfferedFirstAndCancelStopsTheExit) {
  zep::CurrentCalendar() = std::make_unique<zep::TCalendar>();
  zep::CurrentCalendar()->SetFileName(dir.File("Z_KAL.KDF"));
  zep::CurrentCalendar()->SetModified(true);
  // No exit dialog is queued, so Cancel has to end the exit before that dialog would open.
  host.QueueAnswer(Answer::Cancel);
  zep::TMainWindow window;
  EXPECT_FALSE(window.CanCloseProgram());
  ASSERT_EQ(host.Messages().size(), 1u);
  // A search with rfind from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(host.MessageTexts()[0].rfind("Änderungen in Datei", 0), 0u) << host.MessageTexts()[0];
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNoCancel);
}

}  // namespace
