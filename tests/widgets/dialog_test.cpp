// The dialog builder: controls by id, buttons through their click handler, checks that keep a
// dialog open.
#include "widgets/dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/text.h"
#include "support/test_host.h"
#include "widgets/qt_host.h"
#include "widgets/qt_text.h"

namespace {

using platform::ControlEvent;
using platform::kIdCancel;
using platform::kIdHelp;
using platform::kIdOk;

using platform::Validation;

// A dialog whose OK is refused until the edit holds text, and that records
// what it hears of its controls.
class SampleDialog : public platform::THelpDialog {
 public:
  // The tests rely on these values: context 77 is what a help request must carry, the edit 101
  // takes five characters, and the combo box 103 has an edit field. Both lists get the same three
  // items, so valid indexes run from 0 to 2.
  SampleDialog() : THelpDialog(nullptr, "900", "Probe", 77) {
    AddLabelledEdit(0, "&Name:", 101, 5);
    AddCheckBox(102, "&Aktiv");
    AddComboBox(103, true, 20);
    AddListBox(104);
    AddButton(105, "&Mehr");
    AddButtonRow({{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}, {kIdHelp, "&Hilfe"}});
    for (const char* item : {"eins", "zwei", "drei"}) {
      AddItem(103, item);
      AddItem(104, item);
    }
  }

  std::vector<std::pair<int, ControlEvent>> events;
  std::vector<int> buttons;

 protected:
  // Records the press before the base class acts on it, so a refused OK is listed too. The base
  // call does the real work; without it no button would end the dialog or ask for help.
  void OnButton(int id) override {
    buttons.push_back(id);
    THelpDialog::OnButton(id);
  }
  void OnControl(int id, ControlEvent event) override { events.emplace_back(id, event); }
  // Ignores which button asks. Cancel still works with an empty edit, because it isn't held back
  // by this check.
  platform::Validation Validate(int) override {
    return Text(101).empty() ? platform::Validation::Stay : platform::Validation::Ok;
  }
};

// Press returns the id the dialog ended with, or 0 while it stays open. The first OK therefore
// gives 0, and so does Hilfe, which only sends a request; OK with a name typed gives kIdOk.
TEST(Dialog, ButtonsGoThroughTheClickHandler) {
  testing_support::TestHost host;
  SampleDialog dialog;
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

// reject takes the same way through OnButton as the Abbruch button, so a derived dialog hears of
// it. The edit is empty here, which would have kept OK from closing.
TEST(Dialog, EscapeAndClosingCountAsCancel) {
  testing_support::TestHost host;
  SampleDialog dialog;
  dialog.reject();
  EXPECT_TRUE(dialog.Ended());
  EXPECT_EQ(dialog.EndedWith(), kIdCancel);
  EXPECT_EQ(dialog.buttons, std::vector<int>{kIdCancel});
}

TEST(Dialog, DisabledControlsIgnoreTheUser) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // With text in the edit OK would be accepted, so the 0 below can only come from the disabled
  // button. Typing leaves an event behind, which is cleared so that the final check sees just the
  // disabled controls.
  dialog.TypeText(101, "x");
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

// The Set calls come first and must stay silent, or a dialog that sets a control from OnControl
// would answer its own change. They also fix the start for the second half: the box is checked, so
// a single click leaves it unchecked.
TEST(Dialog, UserActionsNotifyAndProgramChangesDoNot) {
  testing_support::TestHost host;
  SampleDialog dialog;
  dialog.SetText(101, "ab");
  dialog.SetSelection(103, 1);
  dialog.SetSelection(104, 2);
  dialog.SetChecked(102, true);
  EXPECT_TRUE(dialog.events.empty());

  dialog.Click(102);
  dialog.Select(103, 2);
  dialog.Select(104, 0);
  dialog.TypeText(101, "abcdefgh");
  dialog.Focus(103);
  // One event for each action and in their order. Typing eight characters at once counts as a
  // single TextChanged.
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
  // From the edit, Enter goes to the first button, OK; from Abbruch it must press that button and
  // not the default. The name is typed so that OK passes its check.
  for (const Case c : {Case{101, kIdOk}, Case{kIdOk, kIdOk}, Case{kIdCancel, kIdCancel}}) {
    SCOPED_TRACE(c.focused);
    SampleDialog dialog;
    dialog.TypeText(101, "Anna");
    dialog.show();
    QTest::keyClick(dialog.Control(c.focused), Qt::Key_Return);
    EXPECT_TRUE(dialog.Ended());
    EXPECT_EQ(dialog.EndedWith(), c.endedWith);
  }
}

// F1 is turned into a press of kIdHelp, so it is recorded in buttons like a click. Four controls
// give four requests with context 77, and the dialog stays open.
TEST(Dialog, F1ShowsTheTopicOfTheHelpButtonFromAnyControl) {
  testing_support::TestHost host;
  SampleDialog dialog;
  dialog.show();
  for (int control : {101, 103, 104, kIdOk}) {
    SCOPED_TRACE(control);
    QTest::keyClick(dialog.Control(control), Qt::Key_F1);
  }
  ASSERT_EQ(host.HelpRequests().size(), 4u);
  for (const platform::HelpRequest& request : host.HelpRequests()) {
    EXPECT_EQ(request.command, platform::HelpCommand::Context);
    EXPECT_EQ(request.context, 77);
  }
  EXPECT_EQ(dialog.buttons, (std::vector<int>{kIdHelp, kIdHelp, kIdHelp, kIdHelp}));
  EXPECT_FALSE(dialog.Ended());

  // A grayed help button leaves F1 alone; a dialog without one shows the topic on input
  // dialogs (context 0).
  dialog.EnableControl(kIdHelp, false);
  QTest::keyClick(dialog.Control(101), Qt::Key_F1);
  EXPECT_EQ(host.HelpRequests().size(), 4u);
  // With context 0 this row gets no Hilfe button, yet F1 still sends a request. It is the fifth,
  // at index 4, as the disabled button before added none.
  platform::THelpDialog plain(nullptr, "903", "Ohne Hilfe", 0);
  plain.AddLabelledEdit(0, "&Name:", 101, 5);
  plain.AddButtons(platform::ButtonRow::OkCancelHelp);
  plain.show();
  QTest::keyClick(plain.Control(101), Qt::Key_F1);
  ASSERT_EQ(host.HelpRequests().size(), 5u);
  EXPECT_EQ(host.HelpRequests()[4].context, 0);
  EXPECT_FALSE(plain.Ended());
}

TEST(Dialog, TextsAreWindows1252) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // One byte for each character, four in all, where UTF-8 would need six. The dialog's interface
  // speaks these bytes, while the Qt control beneath holds Unicode, so both sides are checked.
  const std::string umlauts = "Gr\xFC\xDF";  // "Grüß"
  dialog.SetText(101, umlauts);
  EXPECT_EQ(dialog.Text(101), umlauts);
  EXPECT_EQ(dialog.ControlAs<QLineEdit>(101)->text(), QString::fromUtf8("Grüß"));
  dialog.SetItemText(103, 0, umlauts);
  EXPECT_EQ(dialog.ItemText(103, 0), umlauts);
  EXPECT_EQ(dialog.ItemCount(104), 3);
  // An index past the end, here 5 with three items, gives an empty string.
  EXPECT_EQ(dialog.ItemText(104, 5), "");
}

// Renaming the current entry while the user types in the edit field must not disturb the typing:
// the cursor stands after the first letter before the call and must still be there afterwards.
TEST(Dialog, EditedComboEntryKeepsTheEditField) {
  testing_support::TestHost host;
  SampleDialog dialog;
  dialog.SetSelection(103, 1);
  auto* edit = dialog.ControlAs<QComboBox>(103)->lineEdit();
  edit->setText(QStringLiteral("zwo"));
  edit->setCursorPosition(1);
  dialog.SetItemText(103, 1, "zwo");
  EXPECT_EQ(edit->text().toStdString(), "zwo");
  EXPECT_EQ(edit->cursorPosition(), 1);
  EXPECT_EQ(dialog.ItemText(103, 1), "zwo");
}

TEST(Dialog, ScriptedRunModalGetsTheDialogItself) {
  testing_support::TestHost host;
  SampleDialog dialog;
  // The queued function runs in place of the modal loop, and what it returns becomes the result of
  // Execute. Here that is the kIdOk from Press.
  host.QueueDialog([&dialog](platform::ModalDialog& d) {
    EXPECT_EQ(platform::AsHelpDialog(d), &dialog);
    EXPECT_EQ(d.DialogName(), "900");
    dialog.TypeText(101, "x");
    return dialog.Press(kIdOk);
  });
  EXPECT_EQ(dialog.Execute(), kIdOk);
}

// A dialog runs wide enough for its caption, which a title bar would otherwise cut short, as
// "Anwenderdefinierte Fehltage" was over the narrow kinds dialog.
TEST(Dialog, ADialogIsWideEnoughForItsCaption) {
  testing_support::TestHost host;
  SampleDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Anwenderdefinierte Fehltage"));
  int width = 0;
  // The width is taken while the dialog runs, after the longer caption has replaced the one from
  // the constructor. It is hidden again before the function returns.
  host.QueueDialog([&](platform::ModalDialog&) {
    dialog.show();
    width = dialog.width();
    dialog.hide();
    return kIdCancel;
  });
  dialog.Execute();
  EXPECT_GE(width, platform::WidthForCaption(dialog.windowTitle()));
  // Shows that the width really depends on the text; a constant would pass the check before.
  EXPECT_GT(platform::WidthForCaption(QStringLiteral("Anwenderdefinierte Fehltage")),
            platform::WidthForCaption(QStringLiteral("Probe")));
}

TEST(Dialog, QtHostRunsTheDialogUntilAButtonEndsIt) {
  platform::QtHost qtHost;
  platform::Host* previous = platform::SetHost(&qtHost);
  SampleDialog dialog;
  // Queued before Execute, the steps run inside the real event loop. The first OK is refused on
  // the empty edit, 105 is recorded without ending anything, and the second OK ends the loop.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.Press(kIdOk);  // refused
    dialog.TypeText(101, "x");
    dialog.Press(105);
    dialog.Press(kIdOk);
  });
  EXPECT_EQ(dialog.Execute(), kIdOk);
  EXPECT_EQ(dialog.buttons, (std::vector<int>{kIdOk, 105, kIdOk}));
  // qtHost is a local, so the former host has to be back before it is destroyed.
  platform::SetHost(previous);
}

// The fields a transfer dialog binds, as a caller's model would hold them.
struct Fields {
  std::string Name = "Meier";
  int16_t Margin = 5;
  int16_t Balance = -3;
  bool Active = true;
  // Bits 0x01 and 0x04 are set. The dialog below binds 0x01 and 0x02 only, so 0x04 shows whether
  // unbound bits survive the transfer.
  uint8_t Flags = 0x05;
  int Choice = 1;
  int16_t Month = 3;
};

// A dialog of the transfer kind: each control bound to a field, an own
// check that may keep the dialog open or cancel it.
class TransferDialog : public platform::THelpDialog {
 public:
  // Keeps hold of the caller's fields, which must outlive the dialog. Controls are added first and
  // bound afterwards by their ids; the order of the bindings is also the order in which numbers
  // are checked.
  TransferDialog(Fields& fields, int32_t context = 0)
      : THelpDialog(nullptr, "901", "Übertragung", context) {
    AddLabelledEdit(0, "&Name:", 101, 20);
    AddLabelledEdit(0, "&Rand:", 102, 3, "mm");
    AddLabelledEdit(0, "&Saldo:", 103, 6);
    AddCheckBox(104, "&Aktiv");
    AddCheckBox(105, "&Fett");
    AddCheckBox(106, "&Kursiv");
    AddRadioButton(110, "&Eins");
    AddRadioButton(111, "&Zwei");
    AddLabelledComboBox(0, "&Monat:", 109, false);
    for (const char* month : {"Januar", "Februar", "Mai", "April"}) AddItem(109, month);
    AddButtons(platform::ButtonRow::PrintOkCancelHelp);
    TransferText(101, fields.Name);
    // The name given here begins the message for a bad number. The caption after it is optional;
    // without one the message has an empty caption.
    TransferNumber(102, fields.Margin, 0, 999, "Linker Rand");
    TransferNumber(103, fields.Balance, -99, 99, "Saldo", "Achtung!");
    TransferCheck(104, fields.Active);
    // Both boxes share one byte, and each changes just the bit of its mask.
    TransferFlag(105, fields.Flags, 0x01);
    TransferFlag(106, fields.Flags, 0x02);
    // The field holds the position in this list: 0 for button 110, 1 for button 111.
    TransferRadio({110, 111}, fields.Choice);
    // The last argument is the value of the first entry, so 3 selects index 2 and index 0 is
    // written back as 1.
    TransferSelection(109, fields.Month, 1);
  }

  // What the own check returns, set by a test before it presses a button.
  Validation answer = Validation::Ok;
  int opened = 0;

 protected:
  void Opened() override { ++opened; }
  Validation Validate(int) override { return answer; }
};

TEST(Dialog, TransferListFillsOnOpenAndWritesBackOnlyAfterTheChecks) {
  testing_support::TestHost host;
  Fields fields;
  TransferDialog dialog(fields);
  // Fills the controls from the fields and calls Opened, without running the dialog.
  dialog.TransferIn();
  EXPECT_EQ(dialog.opened, 1);
  EXPECT_EQ(dialog.Text(101), "Meier");
  EXPECT_EQ(dialog.Text(102), "5");
  EXPECT_EQ(dialog.Text(103), "-3");
  EXPECT_TRUE(dialog.IsChecked(104));
  EXPECT_TRUE(dialog.IsChecked(105));
  EXPECT_FALSE(dialog.IsChecked(106));
  EXPECT_FALSE(dialog.IsChecked(110));
  EXPECT_TRUE(dialog.IsChecked(111));
  EXPECT_EQ(dialog.Text(109), "Mai");

  dialog.TypeText(101, "Schulz");
  // Leading blanks and a plus sign are accepted: the fields become 12 and 7.
  dialog.TypeText(102, " 12");
  dialog.TypeText(103, "+7");
  dialog.Click(104);
  dialog.Click(105);
  dialog.Click(106);
  dialog.Click(110);
  dialog.Select(109, 0);
  // The own check keeps the dialog open: nothing is taken yet.
  dialog.answer = Validation::Stay;
  EXPECT_EQ(dialog.Press(kIdOk), 0);
  EXPECT_EQ(fields.Name, "Meier");
  EXPECT_EQ(fields.Margin, 5);
  // "&Druck" accepts as OK does and ends with its own id.
  dialog.answer = Validation::Ok;
  EXPECT_EQ(dialog.Press(platform::kIdPrint), platform::kIdPrint);
  EXPECT_EQ(fields.Name, "Schulz");
  EXPECT_EQ(fields.Margin, 12);
  EXPECT_EQ(fields.Balance, 7);
  EXPECT_FALSE(fields.Active);
  // From 0x05, unchecking Fett clears 0x01 and leaves 0x04; checking Kursiv adds 0x02, which makes
  // 0x06.
  EXPECT_EQ(fields.Flags, 0x06);
  EXPECT_EQ(fields.Choice, 0);
  EXPECT_EQ(fields.Month, 1);
  EXPECT_TRUE(host.Messages().empty());
}

// Two ways to the same end: the Cancel button, and an OK whose check answers Cancel. Both return
// kIdCancel, and the edits made before are dropped.
TEST(Dialog, CancelAndACancellingCheckTouchNoField) {
  testing_support::TestHost host;
  for (bool byCheck : {false, true}) {
    SCOPED_TRACE(byCheck);
    Fields fields;
    TransferDialog dialog(fields);
    host.QueueDialog([&](platform::ModalDialog&) {
      dialog.TypeText(101, "Schulz");
      dialog.Click(104);
      dialog.answer = Validation::Cancel;
      return dialog.Press(byCheck ? kIdOk : kIdCancel);
    });
    EXPECT_EQ(dialog.Execute(), kIdCancel);
    EXPECT_EQ(fields.Name, "Meier");
    EXPECT_TRUE(fields.Active);
  }
}

TEST(Dialog, NumbersOutsideTheirRangeKeepTheDialogOpenInBindingOrder) {
  testing_support::TestHost host;
  struct Case {
    const char* margin;
    const char* balance;
    const char* message;  // empty: accepted
    const char* caption;
  };
  // Both limits count as valid: 999 passes and the complaint goes to the 100 after it, and -99 is
  // accepted. Blanks may lead but not follow, so "  0" is good and "12 " isn't. An empty text or a
  // lone minus is no number. With abc and x both wrong, just the first binding is reported.
  const Case cases[] = {
      {"-1", "0", "Linker Rand: ungültige Angabe (0 bis 999)!", ""},
      {"", "0", "Linker Rand: ungültige Angabe (0 bis 999)!", ""},
      {"12 ", "0", "Linker Rand: ungültige Angabe (0 bis 999)!", ""},
      {"abc", "x", "Linker Rand: ungültige Angabe (0 bis 999)!", ""},
      {"999", "100", "Saldo: ungültige Angabe (-99 bis 99)!", "Achtung!"},
      {"0", "-", "Saldo: ungültige Angabe (-99 bis 99)!", "Achtung!"},
      {"  0", "-99", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.margin) + "/" + c.balance);
    Fields fields;
    TransferDialog dialog(fields);
    dialog.TransferIn();
    dialog.TypeText(102, c.margin);
    dialog.TypeText(103, c.balance);
    // The host collects messages over the whole loop, so each case counts from here.
    const size_t before = host.Messages().size();
    const int ended = dialog.Press(kIdOk);
    if (*c.message == 0) {
      EXPECT_EQ(ended, kIdOk);
      EXPECT_EQ(host.Messages().size(), before);
      EXPECT_EQ(fields.Balance, -99);
      continue;
    }
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(host.Messages().size(), before + 1);
    EXPECT_EQ(platform::AnsiToUtf8(host.Messages().back().text), c.message);
    EXPECT_EQ(host.Messages().back().caption, c.caption);
    EXPECT_EQ(host.Messages().back().icon, platform::Icon::Exclamation);
    // The values stay as typed, and no field has changed.
    EXPECT_EQ(dialog.Text(102), c.margin);
    // Holds for 999 with 100 as well, where the margin itself was valid: no field is written until
    // all numbers have passed.
    EXPECT_EQ(fields.Margin, 5);
  }
}

// A character Windows-1252 has no place for would reach the files as '?': the
// dialog stays open with the character marked, and nothing is taken.
TEST(Dialog, ACharacterTheFilesCannotHoldKeepsTheDialogOpenWithItMarked) {
  testing_support::TestHost host;
  Fields fields;
  TransferDialog dialog(fields);
  dialog.TransferIn();
  auto* edit = qobject_cast<QLineEdit*>(dialog.Control(101));
  ASSERT_NE(edit, nullptr);
  // Set on the Qt control, since the dialog's own texts are Windows-1252 and couldn't carry these
  // characters. Two of them don't fit; the first, ş, is the one to be marked.
  edit->setText(QString::fromUtf8("Ayşe 😀"));
  EXPECT_EQ(dialog.Press(kIdOk), 0);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages().back().text),
            "Das markierte Zeichen kann in den Dateien nicht gespeichert werden. Bitte ersetzen "
            "Sie es.");
  EXPECT_EQ(edit->selectedText(), QString::fromUtf8("ş"));
  EXPECT_EQ(fields.Name, "Meier");
  // The next one is marked once the first is gone; umlauts are the files' own.
  edit->setText(QString::fromUtf8("Müller 😀"));
  EXPECT_EQ(dialog.Press(kIdOk), 0);
  // This character takes two QChar units in Qt, and the selection has to cover both, or the user
  // would replace half of it.
  EXPECT_EQ(edit->selectedText(), QString::fromUtf8("😀"));
  edit->setText(QString::fromUtf8("Müller"));
  EXPECT_EQ(dialog.Press(kIdOk), kIdOk);
  EXPECT_EQ(platform::AnsiToUtf8(fields.Name), "Müller");
}

TEST(Dialog, StandardButtonRows) {
  testing_support::TestHost host;
  struct Case {
    // The same row appears with context 5 and with context 0: without a topic of its own, the
    // dialog gets no Hilfe button.
    platform::ButtonRow row;
    int32_t context;
    std::vector<std::pair<int, std::string>> buttons;  // in order; the first is the default
  };
  const Case cases[] = {
      {platform::ButtonRow::Ok, 5, {{kIdOk, "O&k"}}},
      {platform::ButtonRow::OkCancel, 5, {{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}}},
      {platform::ButtonRow::OkCancelHelp,
       5,
       {{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}, {kIdHelp, "&Hilfe"}}},
      {platform::ButtonRow::OkCancelHelp, 0, {{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}}},
      {platform::ButtonRow::PrintOkCancelHelp,
       72,
       {{platform::kIdPrint, "&Druck"},
        {kIdOk, "O&k"},
        {kIdCancel, "&Abbruch"},
        {kIdHelp, "&Hilfe"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.row) * 100 + c.context);
    platform::THelpDialog dialog(nullptr, "902", "Knöpfe", c.context);
    dialog.AddButtons(c.row);
    for (int id : {kIdOk, kIdCancel, kIdHelp, platform::kIdPrint}) {
      bool expected = false;
      // True when the case lists the id, so buttons that must be absent are checked as well as
      // those that must be there.
      for (const auto& [button, text] : c.buttons) expected = expected || button == id;
      EXPECT_EQ(dialog.HasControl(id), expected) << id;
    }
    for (const auto& [id, text] : c.buttons) EXPECT_EQ(dialog.Text(id), text);
    auto* first = dialog.ControlAs<QPushButton>(c.buttons.front().first);
    ASSERT_NE(first, nullptr);
    // In the print row the default is Druck, not OK, because it comes first.
    EXPECT_TRUE(first->isDefault());
  }
}

}  // namespace
