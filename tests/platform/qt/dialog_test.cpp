// The dialog builder: controls by id, buttons through their click handler, checks that keep a
// dialog open.
#include "platform/qt/dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_host.h"
#include "support/test_host.h"

namespace {

using platform::ControlEvent;
using platform::kIdCancel;
using platform::kIdHelp;
using platform::kIdOk;

// A dialog whose OK is refused until the edit holds text, and that records
// what it hears of its controls.
class SampleDialog : public platform::THelpDialog {
 public:
  // The tests rely on both values: DialogName() gives back "900", and Help passes context 77 to
  // the host.
  SampleDialog() : THelpDialog(nullptr, "900", "Probe", 77) {
    // The 5 limits what can be typed: "abcdefgh" leaves "abcde".
    AddLabelledEdit(0, "&Name:", 101, 5);
    AddCheckBox(102, "&Aktiv");
    // It has to be editable, because a later test works on its lineEdit(), which Qt provides only
    // for an editable combo box.
    AddComboBox(103, true, 20);
    AddListBox(104);
    AddButton(105, "&Mehr");
    // Enter in the edit presses OK, the first of this row, although button 105 was added before
    // it.
    AddButtonRow({{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}, {kIdHelp, "&Hilfe"}});
    for (const char* item : {"eins", "zwei", "drei"}) {
      AddItem(103, item);
      AddItem(104, item);
    }
  }

  std::vector<std::pair<int, ControlEvent>> events;
  std::vector<int> buttons;

 protected:
  // The id is noted before the base class acts on it, so a refused OK is listed too.
  void OnButton(int id) override {
    buttons.push_back(id);
    THelpDialog::OnButton(id);
  }
  void OnControl(int id, ControlEvent event) override { events.emplace_back(id, event); }
  // This holds back OK but not Cancel: reject() ends the dialog even while the edit is empty.
  bool CanClose() override { return !Text(101).empty(); }
};

TEST(Dialog, ButtonsGoThroughTheClickHandler) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // Press gives 0 while the dialog stays open, otherwise the id it ended with.
  EXPECT_EQ(dialog.Press(kIdOk), 0);  // refused: the edit is empty
  EXPECT_FALSE(dialog.Ended());
  EXPECT_EQ(dialog.Press(kIdHelp), 0);
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].command, platform::HelpCommand::Context);
  EXPECT_EQ(host.HelpRequests()[0].context, 77);
  dialog.TypeText(101, "Anna");
  EXPECT_EQ(dialog.Press(kIdOk), kIdOk);
  EXPECT_EQ(dialog.buttons, (std::vector<int>{kIdOk, kIdHelp, kIdOk}));
}

TEST(Dialog, EscapeAndClosingCountAsCancel) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // Qt calls reject() for Escape. It has to arrive in OnButton like a pressed Cancel, so the id
  // shows up in buttons.
  dialog.reject();
  EXPECT_TRUE(dialog.Ended());
  EXPECT_EQ(dialog.EndedWith(), kIdCancel);
  EXPECT_EQ(dialog.buttons, std::vector<int>{kIdCancel});
}

TEST(Dialog, DisabledControlsIgnoreTheUser) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // With text in the edit OK would be accepted, so the 0 below can only come from the disabled
  // button.
  dialog.TypeText(101, "x");
  // Typing has itself raised TextChanged. Without clearing it, the check for no events at the end
  // would fail.
  dialog.events.clear();
  dialog.EnableControl(kIdOk, false);
  EXPECT_EQ(dialog.Press(kIdOk), 0);
  dialog.EnableControl(102, false);
  dialog.Click(102);
  EXPECT_FALSE(dialog.IsChecked(102));
  dialog.EnableControl(103, false);
  dialog.Select(103, 1);
  EXPECT_TRUE(dialog.events.empty());
}

TEST(Dialog, UserActionsNotifyAndProgramChangesDoNot) {
  testing_support::TestHost host;
  SampleDialog dialog;
  dialog.SetText(101, "ab");
  dialog.SetSelection(103, 1);
  dialog.SetSelection(104, 2);
  dialog.SetChecked(102, true);
  EXPECT_TRUE(dialog.events.empty());

  // SetChecked left the box checked, so this click clears it, which IsChecked confirms below.
  dialog.Click(102);
  dialog.Select(103, 2);
  dialog.Select(104, 0);
  // Eight characters typed in one call are expected as a single TextChanged.
  dialog.TypeText(101, "abcdefgh");
  dialog.Focus(103);
  const std::vector<std::pair<int, ControlEvent>> expected = {{102, ControlEvent::Clicked},
                                                              {103, ControlEvent::SelectionChanged},
                                                              {104, ControlEvent::SelectionChanged},
                                                              {101, ControlEvent::TextChanged},
                                                              {103, ControlEvent::FocusIn}};
  EXPECT_EQ(dialog.events, expected);
  EXPECT_FALSE(dialog.IsChecked(102));
  EXPECT_EQ(dialog.Text(101), "abcde");  // the length limit holds for typing
  EXPECT_EQ(dialog.Text(103), "drei");
  EXPECT_EQ(dialog.Selection(104), 0);
  EXPECT_EQ(dialog.Text(104), "eins");
}

TEST(Dialog, EnterPressesTheFocusedButtonElseTheFirst) {
  testing_support::TestHost host;
  struct Case {
    int focused;  // the control Enter is pressed in
    int endedWith;
  };
  for (const Case c : {Case{101, kIdOk}, Case{kIdOk, kIdOk}, Case{kIdCancel, kIdCancel}}) {
    SCOPED_TRACE(c.focused);
    SampleDialog dialog;
    // Without a text OK would be refused and the first two cases would not end the dialog.
    dialog.TypeText(101, "Anna");
    dialog.show();
    QTest::keyClick(dialog.Control(c.focused), Qt::Key_Return);
    EXPECT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.EndedWith(), c.endedWith);
  }
}

TEST(Dialog, TextsAreWindows1252) {
  testing_support::TestHost host;
  SampleDialog dialog;
  const std::string umlauts = "Gr\xFC\xDF";  // "Grüß"
  dialog.SetText(101, umlauts);
  EXPECT_EQ(dialog.Text(101), umlauts);
  EXPECT_EQ(dialog.ControlAs<QLineEdit>(101)->text(), QString::fromUtf8("Grüß"));
  dialog.SetItemText(103, 0, umlauts);
  EXPECT_EQ(dialog.ItemText(103, 0), umlauts);
  EXPECT_EQ(dialog.ItemCount(104), 3);
  // An index past the three entries gives an empty text.
  EXPECT_EQ(dialog.ItemText(104, 5), "");
}

TEST(Dialog, EditedComboEntryKeepsTheEditField) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // Entry 1 must be the current one, since only the current entry's text is mirrored in the edit
  // field.
  dialog.SetSelection(103, 1);
  auto* edit = dialog.ControlAs<QComboBox>(103)->lineEdit();
  edit->setText(QStringLiteral("zwo"));
  // Setting a line edit's text moves its cursor to the end, here 3. Finding it still at 1 shows
  // that the user's place in the field survives the change of the entry.
  edit->setCursorPosition(1);
  dialog.SetItemText(103, 1, "zwo");
  EXPECT_EQ(edit->text().toStdString(), "zwo");
  EXPECT_EQ(edit->cursorPosition(), 1);
  EXPECT_EQ(dialog.ItemText(103, 1), "zwo");
}

TEST(Dialog, ScriptedRunModalGetsTheDialogItself) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // The script is queued before Execute, which hands it the dialog; what it returns becomes
  // Execute's result.
  host.QueueDialog([&dialog](platform::ModalDialog& d) {
    EXPECT_EQ(platform::AsHelpDialog(d), &dialog);
    EXPECT_EQ(d.DialogName(), "900");
    dialog.TypeText(101, "x");
    return dialog.Press(kIdOk);
  });
  EXPECT_EQ(dialog.Execute(), kIdOk);
}

TEST(Dialog, QtHostRunsTheDialogUntilAButtonEndsIt) {
  platform::QtHost qtHost;
  platform::Host* previous = platform::SetHost(&qtHost);
  SampleDialog dialog;
  // Execute blocks, so the presses are scheduled beforehand. The zero timer fires once the event
  // loop runs.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.Press(kIdOk);  // refused
    dialog.TypeText(101, "x");
    // This button is recorded but leaves the dialog open.
    dialog.Press(105);
    dialog.Press(kIdOk);
  });
  EXPECT_EQ(dialog.Execute(), kIdOk);
  EXPECT_EQ(dialog.buttons, (std::vector<int>{kIdOk, 105, kIdOk}));
  // qtHost is local, so the previous host must be back in place before it is destroyed.
  platform::SetHost(previous);
}

}  // namespace
