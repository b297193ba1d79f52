// The option dialogs: name display, symbols and their colours, user-defined kinds, screen font,
// about box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "core/common/settings.h"
#include "core/departments/kind_colours.h"
#include "platform/profile.h"
#include "shell/about_dialog.h"
#include "shell/exit_dialog.h"
#include "shell/main_window.h"
#include "shell_fixture.h"
#include "ui/departments/login_dialog.h"
#include "ui/departments/name_display_dialog.h"
#include "ui/departments/symbols_dialog.h"
#include "ui/departments/user_kinds_dialog.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"

namespace {

using platform::Answer;
using platform::AsHelpDialog;
using platform::kIdCancel;
using platform::kIdOk;
using platform::ModalDialog;
using platform::THelpDialog;
using shell_testing::Listener;
using shell_testing::ShellTest;

constexpr zep::Text kDisplay = zep::Text::SectionDisplay;
constexpr zep::Text kNameLength = zep::Text::NameLength;
constexpr zep::Text kNameParts = zep::Text::KeyNameParts;

// Runs the option dialogs through a real main frame. A test first queues a handler with
// host.QueueDialog and then dispatches the menu command; the handler runs inside DispatchCommand
// while the dialog is open, so it may capture the test's locals by reference. The listener is a
// child window of the frame and records the messages that the commands send to such windows.
class DialogsTest : public ShellTest {
 protected:
  DialogsTest() {
    listener = new Listener;
    window.AddChildWindow(listener)->show();
  }
  // The messages the windows of the frame received by now.
  std::vector<int> Received() {
    // Runs the pending events first, so that a posted message counts as well as one sent directly.
    // The list is not emptied here: a second call returns the earlier messages again.
    QApplication::processEvents();
    return listener->received;
  }

  zep::TMainWindow window;
  Listener* listener;
};

// Each dialog is built without being run, and its caption, help context and control texts are
// compared with one row of the table.
TEST_F(DialogsTest, DialogsCarryTheirCaptionsContextsAndControlTexts) {
  struct Case {
    std::unique_ptr<THelpDialog> dialog;
    const char* caption;
    int32_t context;
    // Control id and expected text; an ampersand marks the access key and belongs to the
    // comparison.
    std::vector<std::pair<int, const char*>> texts;  // UTF-8
  };
  // The unique_ptr makes a Case move-only, so the rows are added with push_back; an initializer
  // list would have to copy them.
  std::vector<Case> cases;
  cases.push_back({std::make_unique<zep::TUserKindsDialog>(nullptr, zep::UserKinds()),
                   "Anwenderdefinierte Fehltage",
                   74,
                   {{102, "Ak&tivieren"},
                    {103, "A&rbeitstag"},
                    {104, "&Urlaubstag"},
                    {105, "&Halber Tag"},
                    {106, "&nichts"},
                    {107, "anw&esend"},
                    {108, "Auch an &Wochenenden gültig"},
                    {109, "Auch an &Feiertagen gültig"},
                    {110, "&Symbol:"},
                    {kIdOk, "O&k"},
                    {kIdCancel, "&Abbruch"},
                    {platform::kIdHelp, "Hilfe"}}});
  cases.push_back({std::make_unique<zep::TNameDisplayDialog>(nullptr, 20, 7),
                   "Ausgabe des Namens",
                   137,
                   {{102, "&Nachnamen ausgeben"},
                    {103, "&Vornamen ausgeben"},
                    {104, "M&itarbeiternummern ausgeben"},
                    {kIdOk, "O&k"},
                    {kIdCancel, "&Abbruch"},
                    {platform::kIdHelp, "&Hilfe"}}});
  cases.push_back({std::make_unique<zep::TSymbolsDialog>(nullptr, zep::Symbols()),
                   "Symbole ändern",
                   73,
                   {{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}, {platform::kIdHelp, "&Hilfe"}}});
  cases.push_back({std::make_unique<zep::TLoginDialog>(nullptr),
                   "Passwort eingeben",
                   0,
                   {{kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}}});
  cases.push_back(
      {std::make_unique<zep::TExitDialog>(nullptr, true),
       "ZEP beenden",
       0,
       {{101, "&Zustand der Oberfläche speichern"}, {kIdOk, "O&k"}, {kIdCancel, "&Abbruch"}}});
  cases.push_back({std::make_unique<zep::TAboutDialog>(nullptr),
                   "Über ZEP",
                   0,
                   {{101, "ZEP\nUrlaubsplaner für Abteilungen\nVersion 1.0"}, {kIdOk, "o&k"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Qt hands out the caption as UTF-8, while Text() gives ANSI bytes, so the control texts below
    // are converted before umlauts can compare equal.
    EXPECT_EQ(c.dialog->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(c.dialog->HelpContext(), c.context);
    // A dialog without a context has no help button.
    EXPECT_EQ(c.dialog->HasControl(platform::kIdHelp), c.context != 0);
    for (const auto& [id, text] : c.texts) {
      EXPECT_EQ(platform::AnsiToUtf8(c.dialog->Text(id)), text) << id;
    }
  }
  // The login's password is not shown, its name field takes capitals; both take 255 characters.
  zep::TLoginDialog login(nullptr);
  EXPECT_EQ(login.ControlAs<QLineEdit>(102)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(login.ControlAs<QLineEdit>(101)->maxLength(), 255);
  EXPECT_EQ(login.ControlAs<QLineEdit>(102)->maxLength(), 255);
}

// Drives one dialog through six refused entries and then an accepted one. Settings and messages
// are checked after the command returns, so they show the result of the last OK alone.
TEST_F(DialogsTest, NameLengthOutsideTheRangeKeepsTheDialogOpen) {
  // One above the upper bound, empty, letters, one below the lower bound, digits followed by a
  // letter, and a three-digit number that is too large.
  const char* const invalid[] = {"256", "", "abc", "-1", "12a", "999"};
  host.QueueDialog([&](ModalDialog& d) {
    EXPECT_EQ(d.DialogName(), "120");
    THelpDialog* dialog = AsHelpDialog(d);
    EXPECT_EQ(dialog->Text(101), "20");
    for (const char* text : invalid) {
      SCOPED_TRACE(text);
      dialog->TypeText(101, text);
      // Press returns 0 while the dialog stays open, which lets the loop type the next value into
      // the same dialog.
      EXPECT_EQ(dialog->Press(kIdOk), 0);
      EXPECT_EQ(host.MessageTexts().back(), "Namenslänge: ungültige Angabe (0 bis 255)!");
      EXPECT_EQ(host.Messages().back().caption, "");
      EXPECT_EQ(host.Messages().back().icon, platform::Icon::Exclamation);
    }
    // A leading blank is accepted and the value is stored as 30, whereas the trailing letter of
    // "12a" was refused.
    dialog->TypeText(101, " 30");
    dialog->Click(104);  // no numbers
    return dialog->Press(kIdOk);
  });
  window.DispatchCommand(platform::Id(platform::Command::NameDisplay));
  // One message for each refused entry, so the accepted " 30" brought none.
  EXPECT_EQ(host.Messages().size(), std::size(invalid));
  EXPECT_EQ(zep::MaxNameLength(), 30);
  // The name parts are a sum of bits. Clicking 104 off takes away the bit worth 4: 7 - 4 = 3.
  EXPECT_EQ(zep::NameParts(), 3);
  // The fallback of -1 lies outside the valid range, so a key that was not written cannot pass for
  // a stored value.
  EXPECT_EQ(zep::ReadIniInt(kDisplay, kNameLength, -1), 30);
  EXPECT_EQ(zep::ReadIniInt(kDisplay, kNameParts, -1), 3);
  // Exactly one message: the six refused attempts told the windows nothing.
  EXPECT_EQ(Received(), std::vector<int>{platform::um_FontChanged});
}

// Answers the question in three ways, each with a new dialog. No and Cancel must leave the parts
// at 7, Yes must store 0.
TEST_F(DialogsTest, HidingTheWholeNameAsksFirst) {
  struct Case {
    Answer answer;
    bool stored;
  };
  for (const Case c :
       {Case{Answer::No, false}, Case{Answer::Cancel, false}, Case{Answer::Yes, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // With 7 the three boxes start checked, so one click on each clears the whole name. Set anew
    // in each pass, so that no pass depends on the one before.
    zep::NameParts() = 7;
    // Drops the question of the previous pass; the comparison below expects a single message.
    host.TakeMessages();
    // Must be queued before the dispatch, since the question comes up during Press(kIdOk) inside
    // the handler.
    host.QueueAnswer(c.answer);
    host.QueueDialog([&](ModalDialog& d) {
      THelpDialog* dialog = AsHelpDialog(d);
      for (int id : {102, 103, 104}) dialog->Click(id);
      const int result = dialog->Press(kIdOk);
      // No reopens the dialog with what was entered; the user then gives up.
      if (c.answer == Answer::No) {
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(dialog->IsChecked(102));
        return dialog->Press(kIdCancel);
      }
      return result;
    });
    window.DispatchCommand(platform::Id(platform::Command::NameDisplay));
    EXPECT_EQ(host.MessageTexts(),
              std::vector<std::string>{"Soll der Name wirklich ganz ausgeblendet werden?"});
    EXPECT_EQ(host.Messages()[0].caption, "Achtung!");
    EXPECT_EQ(zep::NameParts(), c.stored ? 0 : 7);
  }
}

// Changes one symbol by its list index and follows it into the symbol table, the settings file and
// the message to the windows.
TEST_F(DialogsTest, SymbolListsOfferEveryCodeAndOkWritesTheChoice) {
  EXPECT_EQ(zep::TSymbolsDialog::EntryText(65), " A  (#65)");
  host.QueueDialog([](ModalDialog& d) {
    EXPECT_EQ(d.DialogName(), "310");
    THelpDialog* dialog = AsHelpDialog(d);
    // Code 0 is not offered, so the lists hold codes 1 to 255 and an entry's index is its code
    // less one: 'U' is 85 and stands at 84.
    EXPECT_EQ(dialog->ItemCount(101), 255);
    EXPECT_EQ(dialog->Selection(101), 'U' - 1);
    EXPECT_EQ(dialog->Selection(109), 189 - 1);  // the one-half sign
    // Index 119 is code 120, the 'x' expected below both as a character and as the number in the
    // settings file.
    dialog->Select(101, 119);
    return dialog->Press(kIdOk);
  });
  window.DispatchCommand(platform::Id(platform::Command::EditSymbols));
  EXPECT_EQ(zep::Symbols()[0], 'x');
  EXPECT_EQ(zep::ReadIniInt(zep::Text::SectionSymbol, zep::Text::KeySymbolLeave, -1), 120);
  // This symbol was not touched, yet its key is present: OK writes unchanged symbols too.
  EXPECT_EQ(zep::ReadIniInt(zep::Text::SectionSymbol, zep::Text::KeySymbolHalfDay, -1), 189);
  EXPECT_EQ(Received(), std::vector<int>{platform::um_Repaint});
}

// Follows Qt's focus chain from the first list and notes the ids in the order in which Tab would
// reach them.
TEST_F(DialogsTest, SymbolListsAreTabbedInTheOrderOfTheirIds) {
  zep::TSymbolsDialog dialog(nullptr, zep::Symbols());
  std::vector<int> order;
  QWidget* w = dialog.Control(101);
  // The focus chain is a ring, so the walk needs a bound: it ends after the 13 expected stops, the
  // twelve lists and OK, or after 40 widgets if one of them is not found.
  for (int steps = 0; steps < 40 && order.size() < 13; ++steps, w = w->nextInFocusChain()) {
    // The chain also links widgets that Tab does not stop at; they say nothing about the order.
    // Tab stops with ids other than those looked up below are passed over as well.
    if (!(w->focusPolicy() & Qt::TabFocus)) continue;
    for (int id = 101; id <= 112; ++id) {
      if (dialog.Control(id) == w) order.push_back(id);
    }
    if (dialog.Control(kIdOk) == w) order.push_back(kIdOk);
  }
  EXPECT_EQ(order,
            (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, kIdOk}));
}

TEST_F(DialogsTest, TypingACharacterChoosesItsEntry) {
  zep::TSymbolsDialog dialog(nullptr, zep::Symbols());
  // The dialog is not run modally here, so the current symbols are loaded into the lists by hand.
  dialog.TransferIn();
  QWidget* list = dialog.Control(101);
  QTest::keyClick(list, 'x');
  EXPECT_EQ(dialog.Selection(101), 'x' - 1);
  // Shift is no bar to a character, since many keyboard layouts need it to type one. '#' is 35 and
  // stands at index 34.
  QTest::keyClick(list, '#', Qt::ShiftModifier);
  EXPECT_EQ(dialog.Selection(101), '#' - 1);
  // A character beyond ASCII: the degree sign has code 176 and stands at index 175.
  QTest::keyClicks(list, QStringLiteral("°"));
  EXPECT_EQ(dialog.Selection(101), 176 - 1);
  // Keys with Ctrl or Alt are left to the shortcuts; the other lists keep their symbols.
  QTest::keyClick(list, 'a', Qt::AltModifier);
  // Had Alt+A been taken as a character, the selection would now be 'a' - 1 = 96.
  EXPECT_EQ(dialog.Selection(101), 176 - 1);
  EXPECT_EQ(dialog.Selection(102), 'S' - 1);
}

// The repaint message goes out after Cancel too, while the symbols keep their defaults and no
// settings file is created.
TEST_F(DialogsTest, CancelledSymbolsChangeNothingButRepaintAll) {
  host.QueueDialog([](ModalDialog& d) {
    AsHelpDialog(d)->Select(101, 119);
    return AsHelpDialog(d)->Press(kIdCancel);
  });
  window.DispatchCommand(platform::Id(platform::Command::EditSymbols));
  EXPECT_EQ(zep::Symbols(), zep::DefaultSymbols());
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.INI")));
  EXPECT_EQ(Received(), std::vector<int>{platform::um_Repaint});
}

// Edits two kinds in one run of the dialog and then reads the file back, to show that switching
// kinds loses no entry.
TEST_F(DialogsTest, UserKindDialogShowsOneKindAndTakesItBeforeTheNext) {
  // Bit i of the mask makes kind i active: 0b01 switches on "Kur" and leaves "Schule" off.
  dir.Write("userdata.zep", shell_testing::UserKindFile({"Kur", "Schule"}, 0b01));
  ASSERT_TRUE(zep::LoadUserKinds());
  host.QueueDialog([](ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    EXPECT_EQ(dialog->Text(101), "Kur");
    EXPECT_TRUE(dialog->IsChecked(102));
    EXPECT_TRUE(dialog->IsControlEnabled(104));
    // Kind 0: counts as leave day, symbol K.
    dialog->Click(104);
    dialog->TypeText(111, "K");
    // Choosing kind 1 stores kind 0 first; it is inactive and its controls gray.
    dialog->Focus(101);
    // Selecting another entry is what moves the dialog from kind 0 to kind 1; from here on the
    // same controls show and change kind 1.
    dialog->Select(101, 1);
    EXPECT_EQ(dialog->Text(101), "Schule");
    EXPECT_FALSE(dialog->IsChecked(102));
    EXPECT_FALSE(dialog->IsControlEnabled(104));
    EXPECT_FALSE(dialog->IsControlEnabled(111));
    dialog->Click(102);
    EXPECT_TRUE(dialog->IsControlEnabled(111));
    dialog->Click(107);
    // Clearing the name gives the kind its digit.
    dialog->TypeText(101, "");
    return dialog->Press(kIdOk);
  });
  // Answers the question whether to save, which OK asks because the kinds were changed.
  host.QueueAnswer(Answer::Yes);
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  // Parsed from the file into a table of its own, so the checks see what was written; the last one
  // compares it with the table in memory.
  zep::TUserKindTable stored{};
  ASSERT_TRUE(zep::ParseUserKinds(dir.Read("userdata.zep"), stored));
  EXPECT_EQ(stored[0].CountsAs, 1);
  EXPECT_EQ(stored[0].Symbol, 'K');
  EXPECT_EQ(stored[1].NameText(), "1");
  EXPECT_EQ(stored[1].Active, 1);
  EXPECT_EQ(stored[1].Present, 1);
  EXPECT_TRUE(zep::SameUserKinds(stored, zep::UserKinds()));
}

// A symbol the file cannot hold (an emoji, "Ł") is shown whole and marked with the message,
// at O&k and before another kind is chosen, and the kind keeps its symbol.
TEST_F(DialogsTest, UserKindSymbolTheFileCannotHoldIsMarkedAndNotStored) {
  // With 0b11 both kinds are active, so the symbol field can be edited.
  dir.Write("userdata.zep", shell_testing::UserKindFile({"Kur", "Schule"}, 0b11));
  ASSERT_TRUE(zep::LoadUserKinds());
  host.QueueDialog([this](ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    // The test works on the line edit itself and compares QStrings, because Text() gives ANSI
    // bytes, which cannot carry these two characters.
    auto* symbol = dialog->ControlAs<QLineEdit>(111);
    for (const char* typed : {"😀", "Ł"}) {
      SCOPED_TRACE(typed);
      symbol->clear();
      // insert() is held to the field's limits as typing is; setText() would bypass a validator.
      symbol->insert(QString::fromUtf8(typed));
      // The emoji takes two UTF-16 units, so a limit counted in units would split it.
      EXPECT_EQ(symbol->text(), QString::fromUtf8(typed));  // whole, not half an emoji
      EXPECT_EQ(dialog->Press(kIdOk), 0);
      EXPECT_EQ(symbol->selectedText(), QString::fromUtf8(typed));
      dialog->Focus(101);
      EXPECT_EQ(symbol->selectedText(), QString::fromUtf8(typed));
      // Two messages for each character: one from OK, one from moving the focus out of the symbol
      // field to the names.
      EXPECT_EQ(host.MessageTexts(),
                std::vector<std::string>(2,
                                         "Das markierte Zeichen kann in den Dateien nicht "
                                         "gespeichert werden. Bitte ersetzen Sie es."));
      host.TakeMessages();
    }
    // One character is the most the field takes.
    symbol->clear();
    // Two characters are refused together rather than cut to the first, so the field stays empty.
    symbol->insert(QStringLiteral("KX"));
    EXPECT_EQ(symbol->text(), QString());
    symbol->insert(QStringLiteral("K"));
    EXPECT_EQ(symbol->text(), QStringLiteral("K"));
    return dialog->Press(kIdOk);
  });
  host.QueueAnswer(Answer::Yes);
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  zep::TUserKindTable stored{};
  ASSERT_TRUE(zep::ParseUserKinds(dir.Read("userdata.zep"), stored));
  EXPECT_EQ(stored[0].Symbol, 'K');
}

// A window of the evaluation windows' class, which the main frame closes when
// the user-defined kinds change.
class EvaluationStandIn : public platform::TChildWindow {
 public:
  const char* WindowClass() const override { return platform::kEvaluationWindowClass; }
};

// OK without a change must neither ask nor write, but the open evaluation window closes all the
// same.
TEST_F(DialogsTest, UnchangedKindsAreNotWrittenButEvaluationsClose) {
  const std::string before = dir.Read("userdata.zep");
  ASSERT_TRUE(zep::LoadUserKinds());
  auto* evaluation = new EvaluationStandIn;
  // The QPointer turns null when the subwindow is destroyed, which makes the check at the end
  // possible without touching a dead object.
  QPointer<QMdiSubWindow> evaluationSub = window.AddChildWindow(evaluation);
  evaluationSub->show();
  host.QueueDialog([](ModalDialog& d) { return AsHelpDialog(d)->Press(kIdOk); });
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(dir.Read("userdata.zep"), before);
  // Closing may take more than one round of events; the loop stops as soon as the window is gone
  // and gives up after three.
  for (int i = 0; i < 3 && evaluationSub; ++i) QApplication::processEvents();
  EXPECT_FALSE(evaluationSub);
}

// Lets the write fail while the dialog is open: OK must then return 0, and the new name already
// stands in the table in memory.
TEST_F(DialogsTest, FailedSaveOfTheKindsKeepsTheDialogOpen) {
  ASSERT_TRUE(zep::LoadUserKinds());
  host.QueueDialog([this](ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    dialog->TypeText(101, "Kur");
    // The failure is switched on for this one Press and off again with -1 right after it. The
    // switch outlives the handler, so leaving it on would make later writes fail too.
    platform::SetAtomicWriteFailAfter(0);
    // The answers are used in the order they are queued: first the question about saving, then the
    // one about trying again.
    host.QueueAnswer(Answer::Yes);  // save the changes
    host.QueueAnswer(Answer::No);   // no retry of the write
    EXPECT_EQ(dialog->Press(kIdOk), 0);
    platform::SetAtomicWriteFailAfter(-1);
    EXPECT_EQ(zep::UserKinds()[0].NameText(), "Kur");
    return dialog->Press(kIdCancel);
  });
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  // Looks at the first message alone, because the failed write adds its own after the question.
  EXPECT_EQ(host.MessageTexts().front(), "Änderungen speichern?");
}

TEST_F(DialogsTest, ScreenFontIsWrittenOnlyWhenChosen) {
  // No value stands for a font dialog that was cancelled: neither a settings file nor a message
  // may follow.
  host.QueueFont(std::nullopt);
  window.DispatchCommand(platform::Id(platform::Command::ScreenFont));
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.INI")));
  EXPECT_TRUE(Received().empty());

  platform::LogFont font;
  // A negative height must keep its sign on the way through the settings file.
  font.Height = -15;
  font.Weight = 700;
  font.PitchAndFamily = 0x31;
  font.FaceName = "DejaVu Sans Mono";
  host.QueueFont(font);
  window.DispatchCommand(platform::Id(platform::Command::ScreenFont));
  EXPECT_EQ(zep::ScreenFont(), font);
  EXPECT_EQ(zep::ReadIniString(zep::Text::SectionScreenFont, zep::Text::KeyFontFaceName, ""),
            "DejaVu Sans Mono");
  EXPECT_EQ(zep::ReadIniInt(zep::Text::SectionScreenFont, zep::Text::KeyFontHeight, 0), -15);
  // The listener's list covers both commands, so a single entry also confirms that the cancelled
  // choice sent nothing.
  EXPECT_EQ(Received(), std::vector<int>{platform::um_FontChanged});
}

TEST_F(DialogsTest, AboutBoxShowsTheProgram) {
  host.QueueDialog([](ModalDialog& d) {
    EXPECT_EQ(d.DialogName(), "122");
    THelpDialog* dialog = AsHelpDialog(d);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Über ZEP");
    EXPECT_EQ(dialog->Text(kIdOk), "o&k");
    return dialog->Press(kIdOk);
  });
  window.DispatchCommand(platform::Id(platform::Command::About));
}

// The colour a colour button's swatch shows, as its tool tip names it.
std::string Swatch(THelpDialog* dialog, int id) {
  return dialog->ControlAs<QPushButton>(id)->toolTip().toStdString();
}

// Reads the raw text of a key in the colour section. The fallback "(fehlt)" tells a key that was
// never written from "keine", the stored form of no colour.
std::string StoredColour(const std::string& key) {
  return platform::GetProfileString(zep::SettingsFileName(), "Farben", key, "(fehlt)");
}

// Covers the three outcomes of a colour choice, a colour, no colour and a cancelled choice, and
// checks each in the dialog, the colour table or the settings file.
TEST_F(DialogsTest, SymbolsDialogKeepsTheChosenColoursOnOk) {
  host.QueueColour(0x112233);             // Urlaub
  host.QueueColour(platform::kNoColour);  // Urlaubssperre: no colour
  host.QueueColour(std::nullopt);         // Sonderurlaub: the dialog cancelled
  host.QueueDialog([](ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    EXPECT_EQ(Swatch(dialog, zep::TSymbolsDialog::kFirstColour), "#9BDB8F");
    EXPECT_EQ(Swatch(dialog, zep::TSymbolsDialog::kFirstColour + zep::kSymbolWorkingDay), "keine");
    // The three clicks use up the queued colours in order, so they must keep the order of the
    // queue above.
    dialog->Click(zep::TSymbolsDialog::kFirstColour + zep::kSymbolLeave);
    dialog->Click(zep::TSymbolsDialog::kLeaveLockColour);
    dialog->Click(zep::TSymbolsDialog::kFirstColour + zep::kSymbolSpecialLeave);
    EXPECT_EQ(Swatch(dialog, zep::TSymbolsDialog::kFirstColour), "#112233");
    EXPECT_EQ(Swatch(dialog, zep::TSymbolsDialog::kLeaveLockColour), "keine");
    // Nothing is the program's before OK.
    EXPECT_EQ(zep::KindColours()[zep::kSymbolLeave], zep::DefaultColours()[zep::kSymbolLeave]);
    return dialog->Press(kIdOk);
  });
  window.DispatchCommand(platform::Id(platform::Command::EditSymbols));
  EXPECT_EQ(zep::KindColours()[zep::kSymbolLeave], 0x112233u);
  EXPECT_EQ(zep::KindColours()[zep::kColourLeaveLock], zep::kNoFill);
  // The cancelled choice left this colour at its default, unlike "no colour", which is a value of
  // its own and is stored.
  EXPECT_EQ(zep::KindColours()[zep::kSymbolSpecialLeave],
            zep::DefaultColours()[zep::kSymbolSpecialLeave]);
  EXPECT_EQ(StoredColour("Urlaub"), "#112233");
  EXPECT_EQ(StoredColour("Urlaubssperre"), "keine");
  EXPECT_EQ(Received(), std::vector<int>{platform::um_Repaint});
}

// A colour is chosen before Cancel, so the dialog has a change to discard; neither the table nor
// the settings file may show it.
TEST_F(DialogsTest, CancelledSymbolsDialogKeepsTheColours) {
  host.QueueColour(0x112233);
  host.QueueDialog([](ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    dialog->Click(zep::TSymbolsDialog::kFirstColour);
    return dialog->Press(kIdCancel);
  });
  window.DispatchCommand(platform::Id(platform::Command::EditSymbols));
  EXPECT_EQ(zep::KindColours(), zep::DefaultColours());
  EXPECT_EQ(StoredColour("Urlaub"), "(fehlt)");
}

// Colours are kept in the settings file and not with the kinds, so changing one leaves the kinds'
// file as it was and raises no question.
TEST_F(DialogsTest, UserKindColourFollowsTheShownKindAndNeedsNoSaveQuestion) {
  // 0b101 activates kinds 0 and 2 and leaves kind 1 off between them.
  dir.Write("userdata.zep", shell_testing::UserKindFile({"Kur", "Schule", "Kurs"}, 0b101));
  ASSERT_TRUE(zep::LoadUserKinds());
  const std::string kindsBefore = dir.Read("userdata.zep");
  host.QueueColour(0x445566);
  host.QueueDialog([](ModalDialog& d) {
    THelpDialog* dialog = AsHelpDialog(d);
    using zep::TUserKindsDialog;
    // Kind 1 is inactive: its colour button is grayed with its other settings.
    dialog->Focus(TUserKindsDialog::kNames);
    dialog->Select(TUserKindsDialog::kNames, 1);
    EXPECT_FALSE(dialog->IsControlEnabled(TUserKindsDialog::kColour));
    dialog->Focus(TUserKindsDialog::kNames);
    dialog->Select(TUserKindsDialog::kNames, 2);
    EXPECT_TRUE(dialog->IsControlEnabled(TUserKindsDialog::kColour));
    EXPECT_EQ(Swatch(dialog, TUserKindsDialog::kColour), "#B2E1FD");
    dialog->Click(TUserKindsDialog::kColour);
    EXPECT_EQ(Swatch(dialog, TUserKindsDialog::kColour), "#445566");
    // Back at kind 0 the button shows that kind's colour.
    dialog->Focus(TUserKindsDialog::kNames);
    dialog->Select(TUserKindsDialog::kNames, 0);
    // Kind 2 was just given #445566; seeing another colour here shows that the change stayed with
    // its own kind.
    EXPECT_EQ(Swatch(dialog, TUserKindsDialog::kColour), "#F5B5D6");
    return dialog->Press(kIdOk);
  });
  window.DispatchCommand(platform::Id(platform::Command::EditUserKinds));
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(dir.Read("userdata.zep"), kindsBefore);
  EXPECT_EQ(zep::KindColours()[zep::kColourFirstUserKind + 2], 0x445566u);
  // The keys count from one while the kinds count from zero: kind 2 is stored under "Anwender3".
  EXPECT_EQ(StoredColour("Anwender3"), "#445566");
  const std::vector<int> received = Received();
  // Looks for the repaint among the messages instead of comparing the whole list, so other
  // messages sent by this command do not matter.
  EXPECT_NE(std::find(received.begin(), received.end(), platform::um_Repaint), received.end());
}

}  // namespace
