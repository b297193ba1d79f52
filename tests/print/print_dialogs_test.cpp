// The print dialogs and commands: entries checked and kept in the settings file, the highlight
// and name dialogs, the preview, the choice of employees, and the statistics' buttons.
#include "print/print_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/settings.h"
#include "print/print_commands.h"
#include "print/qt_printer_system.h"
#include "print/statistics_printout.h"
#include "print_fixture.h"

namespace zep::print {
namespace {

using platform::AsHelpDialog;
using platform::ModalDialog;
using platform::THelpDialog;
using print_fixture::Find;
using print_fixture::MakePlan;
using testing_support::ScratchDir;
using testing_support::TestHost;

// Runs the print commands with scripted dialogs. A test queues its scripts first and then calls
// the command, which opens the dialogs, reads and writes ZEPW.INI in the scratch directory and
// prints into system_. The results are checked by reading the settings back from the file and by
// searching the recording.
class PrintDialogTest : public ::testing::Test {
 protected:
  // Reading a printout's font also reads the name display: it stays at the last name alone.
  PrintDialogTest() : previous_(SetPrinterSystem(&system_)) { WriteIni(""); }
  // Printer system and preview runner are global. Left in place, the first would point to a
  // destroyed member and the second could refer to locals of a finished test.
  ~PrintDialogTest() override {
    SetPrinterSystem(previous_);
    SetPreviewRunner(nullptr);
  }
  // Queues a script for the next dialog, which must be the one named.
  void OnDialog(const std::string& name, std::function<int(THelpDialog&)> script) {
    // Name and script are captured by value because the dialog opens long after this function has
    // returned. Scripts are used in the order they were queued, and what a script returns is the
    // dialog's result.
    host_.QueueDialog([name, script](ModalDialog& modal) {
      THelpDialog* dialog = AsHelpDialog(modal);
      EXPECT_NE(dialog, nullptr);
      // EXPECT_NE notes the failure but goes on, and the ASSERT macros cannot be used in a
      // function that returns a value. Cancelling lets the command finish without touching the
      // null pointer.
      if (!dialog) return platform::kIdCancel;
      EXPECT_EQ(dialog->DialogName(), name);
      return script(*dialog);
    });
  }
  std::string Ini() const { return dir_.Read("ZEPW.INI"); }
  // Writes the whole file anew, with the name display always in front, so a test that sets its own
  // sections does not lose it.
  void WriteIni(const std::string& sections) {
    dir_.Write("ZEPW.INI", "[Anzeige]\r\nAusgabe des Namens=1\r\n" + sections);
  }

  ScratchDir dir_{ScratchDir::AsProgramDirectory::Yes};
  print_fixture::PrintWorld world_;
  TestHost host_;
  TRecordingPrinterSystem system_;
  // Declared after system_ because its initialiser already installs that system and keeps the one
  // that was active before.
  TPrinterSystem* previous_;
};

// A stored month of 13 is outside the list. The dialog then shows the whole year, although
// Ganzes_Jahr is 0, and puts the hidden month list on its first entry. The right margin is missing
// from the file and shows its default of 5.
TEST_F(PrintDialogTest, PlanDialogShowsTheStoredOptionsAndHidesTheMonthForTheWholeYear) {
  WriteIni("[Plan Drucken]\r\nMonat=13\r\nGanzes_Jahr=0\r\nRand Links=12\r\n");
  // Taken after the options were written, so the comparison at the end catches anything that a
  // cancelled dialog might store.
  const std::string before = Ini();
  auto p = MakePlan(2024, {"Meier"});
  OnDialog("115", [](THelpDialog& d) {
    EXPECT_TRUE(d.IsChecked(121));
    EXPECT_FALSE(d.IsChecked(122));
    EXPECT_EQ(d.Text(125), "12");
    EXPECT_EQ(d.Text(126), "5");
    EXPECT_EQ(d.ItemCount(124), 12);
    EXPECT_EQ(d.Selection(124), 0);
    // isHidden tells whether the control itself was hidden, whatever the state of the dialog
    // around it.
    EXPECT_TRUE(d.Control(124)->isHidden());
    EXPECT_TRUE(d.Control(123)->isHidden());
    d.Click(122);
    EXPECT_FALSE(d.Control(124)->isHidden());
    d.Select(124, 2);
    d.Click(121);
    EXPECT_TRUE(d.Control(124)->isHidden());
    d.Click(122);
    return d.Press(platform::kIdCancel);
  });
  PrintPlan(nullptr, *p.plan);
  // "&Abbruch" stores nothing and prints nothing.
  EXPECT_EQ(Ini(), before);
  EXPECT_TRUE(system_.Recording->Calls.empty());
}

// The settings file has no Farbig entry at first, so the ticked box is the default. Without colour
// the printout has no filled areas at all, but its texts are still there, which the search for
// "Januar" makes sure of.
TEST_F(PrintDialogTest, FarbigIsOnByDefaultAndKeptWithThePlanPrintout) {
  auto p = MakePlan(2024, {"Meier"});
  OnDialog("115", [](THelpDialog& d) {
    EXPECT_EQ(d.Control(TPlanPrintDialog::kIdColour)->property("text").toString(),
              QStringLiteral("&Farbig"));
    EXPECT_TRUE(d.IsChecked(TPlanPrintDialog::kIdColour));
    d.Click(TPlanPrintDialog::kIdColour);
    return d.Press(platform::kIdPrint);
  });
  PrintPlan(nullptr, *p.plan);
  // Read from the file into a new record, so the check covers what was stored and not what the
  // dialog still had in memory.
  TPlanPrintSettings stored;
  stored.Read();
  EXPECT_FALSE(stored.Colour);
  EXPECT_NE(Ini().find("Farbig=0"), std::string::npos);
  EXPECT_TRUE(system_.Recording->Fills().empty());
  EXPECT_FALSE(Find(*system_.Recording, "Januar").empty());

  // The next run of the dialog shows the box as it was left.
  system_.Recording->Calls.clear();
  OnDialog("115", [](THelpDialog& d) {
    EXPECT_FALSE(d.IsChecked(TPlanPrintDialog::kIdColour));
    d.Click(TPlanPrintDialog::kIdColour);
    return d.Press(platform::kIdPrint);
  });
  PrintPlan(nullptr, *p.plan);
  stored.Read();
  EXPECT_TRUE(stored.Colour);
  EXPECT_FALSE(system_.Recording->Fills().empty());
}

// Press returns 0 when an entry is refused and the dialog stays open. "&Druck" and "O&k" check
// alike: "x1" is no number and -1 is below the range, while 0 is still accepted. Nothing is stored
// or printed until a press succeeds.
TEST_F(PrintDialogTest, AFaultyMarginKeepsTheDialogOpenAndDruckStoresAndPrints) {
  auto p = MakePlan(2024, {"Meier"});
  OnDialog("115", [](THelpDialog& d) {
    d.TypeText(126, "x1");
    EXPECT_EQ(d.Press(platform::kIdPrint), 0);
    d.TypeText(126, "0");
    d.TypeText(128, "-1");
    EXPECT_EQ(d.Press(platform::kIdOk), 0);
    d.TypeText(128, "7");
    d.Click(122);
    // The list counts from 0 and the stored month from 1, so entry 1 is February and is kept as 2.
    d.Select(124, 1);
    return d.Press(platform::kIdPrint);
  });
  PrintPlan(nullptr, *p.plan);
  EXPECT_EQ(host_.MessageTexts(),
            (std::vector<std::string>{"Rechter Rand: ungültige Angabe (0 bis 999)!",
                                      "Unterer Rand: ungültige Angabe (0 bis 999)!"}));
  EXPECT_EQ(host_.Messages()[0].caption, "");
  host_.TakeMessages();
  TPlanPrintSettings stored;
  stored.Read();
  EXPECT_FALSE(stored.WholeYear);
  EXPECT_EQ(stored.Month, 2);
  EXPECT_EQ(stored.Margins.Right, 0);
  EXPECT_EQ(stored.Margins.Bottom, 7);
  EXPECT_EQ(Find(*system_.Recording, "Februar").size(), 1u);
  EXPECT_TRUE(Find(*system_.Recording, "Januar").empty());
  EXPECT_TRUE(system_.Recording->Has(TPrintCall::Kind::EndDoc));
}

// The field has to accept a fourth digit. If it stopped at three, a typed 1000 would become 100, a
// valid margin the user never meant. 999 is the largest value accepted.
TEST_F(PrintDialogTest, MarginsTakeFourDigitsSoThatTooLargeOnesAreRefused) {
  auto p = MakePlan(2024, {"Meier"});
  OnDialog("115", [](THelpDialog& d) {
    d.TypeText(125, "1000");
    EXPECT_EQ(d.Text(125), "1000");
    EXPECT_EQ(d.Press(platform::kIdOk), 0);
    d.TypeText(125, "999");
    return d.Press(platform::kIdOk);
  });
  PrintPlan(nullptr, *p.plan);
  EXPECT_EQ(host_.MessageTexts(),
            (std::vector<std::string>{"Linker Rand: ungültige Angabe (0 bis 999)!"}));
  host_.TakeMessages();
  TPlanPrintSettings stored;
  stored.Read();
  EXPECT_EQ(stored.Margins.Left, 999);
}

// The month is stored even when the whole year is printed. July, stored as 7, is shown as entry 6;
// the user picks entry 3 and goes back to the whole year, and the file then holds month 4, which
// the next run offers again.
TEST_F(PrintDialogTest, TheWholeYearKeepsTheMonthLastChosen) {
  WriteIni("[Plan Drucken]\r\nMonat=7\r\nGanzes_Jahr=1\r\n");
  auto p = MakePlan(2024, {"Meier"});
  OnDialog("115", [](THelpDialog& d) {
    EXPECT_EQ(d.Selection(124), 6);
    d.Click(122);
    d.Select(124, 3);
    d.Click(121);
    return d.Press(platform::kIdOk);
  });
  PrintPlan(nullptr, *p.plan);
  TPlanPrintSettings stored;
  stored.Read();
  EXPECT_TRUE(stored.WholeYear);
  EXPECT_EQ(stored.Month, 4);
  OnDialog("115", [](THelpDialog& d) {
    d.Click(122);
    EXPECT_EQ(d.Selection(124), 3);
    return d.Press(platform::kIdCancel);
  });
  PrintPlan(nullptr, *p.plan);
}

// The buttons open further dialogs while the first script is still running. The script for 116 is
// therefore queued second and runs inside the click on 111. All of it is kept when the first
// dialog is closed with "O&k".
TEST_F(PrintDialogTest, FontStyleAndFormatAreKeptWithTheOptions) {
  auto p = MakePlan(2024, {"Meier"});
  // The recording system hands this back as the user's choice when the format button is clicked.
  system_.SetupAnswer = TPrinterSetup{"", "A3", true};
  host_.QueueFont(platform::LogFont{.Height = -16, .Weight = 400, .FaceName = "Serif"});
  OnDialog("115", [](THelpDialog& d) {
    d.Click(109);  // Schrift
    d.Click(110);  // Format
    d.Click(111);  // Stil
    return d.Press(platform::kIdOk);
  });
  OnDialog("116", [](THelpDialog& d) {
    EXPECT_EQ(d.Text(116), "20");
    d.Click(101);  // names bold
    d.Click(108);  // holidays italic
    // Control numbers belong to their dialog: 109 is the font button in dialog 115 and underlining
    // for holidays here.
    d.Click(109);  // and underlined
    d.TypeText(116, "256");
    EXPECT_EQ(d.Press(platform::kIdOk), 0);
    d.TypeText(116, "12");
    return d.Press(platform::kIdOk);
  });
  PrintPlan(nullptr, *p.plan);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.MessageTexts()[0], "Länge des Namens: ungültige Angabe (0 bis 255)!");
  EXPECT_EQ(host_.Messages()[0].caption, "Achtung!");
  host_.TakeMessages();
  TPlanPrintSettings stored;
  stored.Read();
  EXPECT_EQ(stored.Font.Height, -50);  // 16 screen pixels at 96 dpi on a printer of 300
  EXPECT_EQ(stored.Font.FaceName, "Serif");
  EXPECT_EQ(stored.NameStyle, 1);
  // Italic counts 2 and underline 4, together 6.
  EXPECT_EQ(stored.HolidayStyle, 6);
  EXPECT_EQ(stored.NameLength, 12);
  EXPECT_EQ(stored.Setup, (TPrinterSetup{"", "A3", true}));
  EXPECT_TRUE(system_.Recording->Texts().empty());  // O&k prints nothing
}

// The preview of a printout that cannot be laid out (its message, "Das eingestellte
// Seitenformat ist zu klein …", has been shown) closes at once instead of showing an empty page;
// one that can stays open until the user closes it.
TEST_F(PrintDialogTest, APreviewWhoseJobCannotLayItsPagesOutCloses) {
  for (const bool laidOut : {false, true}) {
    SCOPED_TRACE(laidOut ? "laid out" : "not laid out");
    int runs = 0;
    bool stillOpen = false;
    // A preview still open after a while is closed here, and so found open.
    QTimer safety;
    // ShowPrintPreview does not return until the preview is closed, so the timer is started before
    // it and fires inside the preview's own event loop. If the preview has closed by itself, the
    // timer is destroyed at the end of the pass and cannot reach the next one.
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&stillOpen] {
      if (QWidget* preview = QApplication::activeModalWidget()) {
        stillOpen = true;
        preview->close();
      }
    });
    safety.start(1500);
    ShowPrintPreview(nullptr, TPrinterSetup{kPdfPrinterName, "A4", false}, [&](TFontPrintDevice&) {
      ++runs;
      return laidOut;
    });
    // The preview may run the job more than once to draw its pages, so the count has only a lower
    // limit.
    EXPECT_GE(runs, 1);
    EXPECT_EQ(stillOpen, laidOut);
  }
}

// The runner set here replaces the preview window and runs the job it is given on a second
// recording system. Both systems describe the same page, so preview and printout can be compared
// text by text, positions included.
TEST_F(PrintDialogTest, PreviewShowsThePagesTheJobWouldPrintAndReturnsToTheDialog) {
  auto p = MakePlan(2024, {"Meier"});
  auto previewed = std::make_shared<TRecordingPrinterSystem>();
  int previews = 0;
  SetPreviewRunner([&](QWidget*, const TPrinterSetup&, const PrintJob& job) {
    ++previews;
    TFontPrintDevice device(nullptr, previewed.get());
    job(device);
  });
  OnDialog("115", [](THelpDialog& d) {
    d.Click(122);
    d.Select(124, 4);
    // The preview ends this run of the dialog with a result of its own. The command then opens the
    // dialog again, which is why a second script is queued.
    return d.Press(kIdPreview);
  });
  OnDialog("115", [](THelpDialog& d) {
    // The entries are still those of before the preview.
    EXPECT_TRUE(d.IsChecked(122));
    EXPECT_EQ(d.Selection(124), 4);
    return d.Press(platform::kIdPrint);
  });
  PrintPlan(nullptr, *p.plan);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(print_fixture::PlacedTexts(previewed->Recording->Calls),
            print_fixture::PlacedTexts(system_.Recording->Calls));
  EXPECT_EQ(Find(*previewed->Recording, "Mai").size(), 1u);
}

// Checking stops at the first faulty entry, so one press gives one message. Both fields are wrong
// at first: the bottom margin is reported before the name length, although the name length was
// typed first. An empty field is refused and not read as 0.
TEST_F(PrintDialogTest, EvaluationDialogChecksItsEntriesInOrder) {
  auto p = MakePlan(2024, {"Meier"});
  OnDialog("117", [](THelpDialog& d) {
    EXPECT_EQ(d.Text(133), "20");
    d.TypeText(133, "-1");
    d.TypeText(123, "");
    EXPECT_EQ(d.Press(platform::kIdPrint), 0);
    d.TypeText(123, "5");
    EXPECT_EQ(d.Press(platform::kIdPrint), 0);
    d.TypeText(133, "30");
    d.Click(130);  // values bold
    return d.Press(platform::kIdPrint);
  });
  PrintEvaluation(nullptr, *p.plan, 0, 0);
  EXPECT_EQ(host_.MessageTexts(),
            (std::vector<std::string>{"Unterer Rand: ungültige Angabe (0 bis 999)!",
                                      "Länge des Namens: ungültige Angabe (0 bis 255)!"}));
  host_.TakeMessages();
  TEvaluationPrintSettings stored;
  stored.Read();
  EXPECT_EQ(stored.NameLength, 30);
  EXPECT_EQ(stored.ValueStyle, 1);
  ASSERT_EQ(Find(*system_.Recording, "2024").size(), 1u);
  // The value style 1 means bold, and the year is among the values it applies to.
  EXPECT_EQ(Find(*system_.Recording, "2024")[0].font.Weight, 700);
}

// The third employee is selected before the first, but the printout follows the list: Meier on
// page 1 and Wagner on page 2. Schulze was not selected and does not appear.
TEST_F(PrintDialogTest, EmployeePlansPrintTheSelectedEmployeesInListOrder) {
  auto p = MakePlan(2024, {"Meier", "Schulze", "Wagner"});
  OnDialog("147", [](THelpDialog& d) {
    EXPECT_EQ(d.ItemCount(146), 3);
    auto* list = d.ControlAs<QListWidget>(146);
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    return d.Press(platform::kIdPrint);
  });
  PrintEmployeePlans(nullptr, *p.plan);
  const TRecording& r = *system_.Recording;
  EXPECT_EQ(r.Pages(), 2);
  ASSERT_EQ(Find(r, "Meier").size(), 1u);
  ASSERT_EQ(Find(r, "Wagner").size(), 1u);
  EXPECT_EQ(Find(r, "Meier")[0].page, 1);
  EXPECT_EQ(Find(r, "Wagner")[0].page, 2);
  EXPECT_TRUE(Find(r, "Schulze").empty());
}

TEST_F(PrintDialogTest, WithoutASelectionTheFocusedEmployeeOrNobodyIsPrinted) {
  auto p = MakePlan(2024, {"Meier", "Schulze"});
  OnDialog("147", [](THelpDialog& d) {
    // NoUpdate moves the focus to the row without selecting it. This is the case where the focused
    // employee stands in for a missing selection.
    d.ControlAs<QListWidget>(146)->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    return d.Press(platform::kIdPrint);
  });
  PrintEmployeePlans(nullptr, *p.plan);
  EXPECT_EQ(system_.Recording->Pages(), 1);
  EXPECT_EQ(Find(*system_.Recording, "Schulze").size(), 1u);

  // With nobody chosen, "Druck" and "Vorschau" say so and the dialog stays open.
  system_.Recording->Calls.clear();
  int previews = 0;
  SetPreviewRunner([&](QWidget*, const TPrinterSetup&, const PrintJob&) { ++previews; });
  // This script neither selects nor focuses a row, so there is nobody to fall back on. Both
  // buttons return 0, and the preview is refused before its runner is called.
  OnDialog("147", [](THelpDialog& d) {
    EXPECT_EQ(d.Press(platform::kIdPrint), 0);
    EXPECT_EQ(d.Press(kIdPreview), 0);
    return d.Press(platform::kIdCancel);
  });
  PrintEmployeePlans(nullptr, *p.plan);
  EXPECT_TRUE(system_.Recording->Calls.empty());
  EXPECT_EQ(previews, 0);
  // One message for each of the two buttons pressed.
  EXPECT_EQ(host_.MessageTexts(), (std::vector<std::string>(2, "Kein Mitarbeiter ausgewählt!")));
  EXPECT_EQ(host_.Messages()[0].caption, "Achtung!");
  host_.TakeMessages();
}

// The name has a length, style, alignment and font of its own, set in dialog 119. That dialog
// opens inside the click on 112, so its script is queued after the one for 147.
TEST_F(PrintDialogTest, NameDialogSetsLengthStyleAlignmentAndFont) {
  auto p = MakePlan(2024, {"Meier"});
  host_.QueueFont(platform::LogFont{.Height = -32, .Weight = 700, .FaceName = "Sans"});
  OnDialog("147", [](THelpDialog& d) {
    d.Click(112);
    d.ControlAs<QListWidget>(146)->item(0)->setSelected(true);
    return d.Press(platform::kIdOk);
  });
  OnDialog("119", [](THelpDialog& d) {
    EXPECT_TRUE(d.IsChecked(160));
    d.Click(109);
    d.Click(162);  // m&ittig
    d.Click(102);  // italic
    d.TypeText(116, "300");
    EXPECT_EQ(d.Press(platform::kIdOk), 0);
    d.TypeText(116, "8");
    return d.Press(platform::kIdOk);
  });
  PrintEmployeePlans(nullptr, *p.plan);
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"Name: ungültige Angabe (0 bis 255)!"});
  host_.TakeMessages();
  TEmployeePlanPrintSettings stored;
  stored.Read();
  // The stored alignment is not the button's distance from the first one: 162 is two above 160 but
  // is kept as 1.
  EXPECT_EQ(stored.NameAlignment, 1);
  EXPECT_EQ(stored.NameStyle, 2);
  EXPECT_EQ(stored.NameLength, 8);
  // The height is converted from screen to printer units: -32 × 300 / 96 = -100. The plan's font
  // is a separate entry and stays without a height.
  EXPECT_EQ(stored.NameFont.Height, -100);
  EXPECT_EQ(stored.NameFont.FaceName, "Sans");
  EXPECT_EQ(stored.PlanFont.Height, 0);
}

// Each print dialog's buttons in their order: the row of its own, "&Schrift", "F&ormat" and
// "&Vorschau", then "&Druck" as the default button, "O&k", "&Abbruch" and "&Hilfe".
TEST_F(PrintDialogTest, EachPrintDialogHasItsButtonsInTheOrderOfItsTable) {
  auto p = MakePlan(2024, {"Meier"});
  struct Case {
    const char* dialog;
    std::function<void()> print;
    std::vector<std::pair<int, const char*>> buttons;
  };
  const Case cases[] = {
      {"115",
       [&] { PrintPlan(nullptr, *p.plan); },
       {{109, "&Schrift"}, {110, "F&ormat"}, {111, "S&til"}, {kIdPreview, "&Vorschau"}}},
      {"117",
       [&] { PrintEvaluation(nullptr, *p.plan, 0, 0); },
       {{109, "&Schrift"}, {110, "F&ormat"}, {kIdPreview, "&Vorschau"}}},
      {"147",
       [&] { PrintEmployeePlans(nullptr, *p.plan); },
       {{112, "&Name"}, {109, "&Schrift"}, {110, "F&ormat"}, {kIdPreview, "&Vorschau"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // The texts become std::string here, so that comparing compares their letters and not the
    // addresses of the literals.
    std::vector<std::pair<int, std::string>> wanted(c.buttons.begin(), c.buttons.end());
    for (const auto& button :
         {std::pair{platform::kIdPrint, "&Druck"}, std::pair{platform::kIdOk, "O&k"},
          std::pair{platform::kIdCancel, "&Abbruch"}, std::pair{platform::kIdHelp, "&Hilfe"}})
      wanted.emplace_back(button);
    // Capturing by reference works because c.print() below runs the script within the same pass of
    // the loop.
    OnDialog(c.dialog, [&wanted](THelpDialog& d) {
      // The buttons in the order the dialog made them, as far as they are the table's.
      std::vector<std::pair<int, std::string>> shown;
      for (const QPushButton* button : d.findChildren<QPushButton*>()) {
        // A button that is not in the table is passed over. One that is missing, renamed or out of
        // order makes the lists differ.
        for (const auto& entry : wanted)
          if (d.Control(entry.first) == button)
            shown.emplace_back(entry.first, button->text().toStdString());
      }
      EXPECT_EQ(shown, wanted);
      EXPECT_TRUE(d.ControlAs<QPushButton>(platform::kIdPrint)->isDefault());
      return d.Press(platform::kIdCancel);
    });
    c.print();
  }
}

// The chosen font lives in StatisticsPrintFont() for the whole run of the program. The height of
// -16 from the dialog is printed as -50, converted to the printer's units like the other fonts.
TEST_F(PrintDialogTest, StatisticsPrintInTheFontChosenForTheRestOfTheRun) {
  auto p = MakePlan(2024, {"Meier"});
  host_.QueueFont(platform::LogFont{.Height = -16, .FaceName = "Serif"});
  EXPECT_TRUE(ChooseStatisticsPrintFont(nullptr));
  PrintStatistics(nullptr, *p.plan);
  // Cleared before the first ASSERT, which would leave the test at once and hand the font on to
  // later tests.
  StatisticsPrintFont() = {};
  const auto texts = system_.Recording->Texts();
  ASSERT_EQ(texts.size(), 25u);
  EXPECT_EQ(texts[0].font.Height, -50);
  EXPECT_EQ(texts[0].font.FaceName, "Serif");
  // The first call recorded is the start of the document, which carries the job's title.
  EXPECT_EQ(system_.Recording->Calls[0].text, "Statistik");
}

}  // namespace
}  // namespace zep::print
