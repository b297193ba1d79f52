// F1 in every dialog of the planner, ours and Qt's standard ones, opens the fitting topic of the
// shipped help file, with or without a "&Hilfe" button.
#include "widgets/dialog_help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/common/texts.h"
#include "support/test_host.h"
#include "widgets/dialog.h"
#include "widgets/help.h"
#include "widgets/qt_host.h"

namespace {

using platform::StandardDialog;
using zep::GetText;
using zep::Text;

// Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty string and no
// error here.
std::string ShippedHelp() {
  std::ifstream in(std::string(ZEP_SOURCE_DIR) + "/data/help/zepw_help.html", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The planner's host with the shipped help file, and a main window the dialogs belong to.
class DialogHelpTest : public ::testing::Test {
 protected:
  // Installs host_ and keeps the host it replaces for the destructor. The help text is written
  // before a dialog runs, since F1 needs it to find a topic.
  DialogHelpTest() : previous_(platform::SetHost(&host_)) {
    dir_.Write("ZEPW.HLP", ShippedHelp());
    frame_.resize(400, 300);
    frame_.show();
    QApplication::setActiveWindow(&frame_);
  }
  // Runs before the members are destroyed, so the current host is no longer host_ when that goes.
  ~DialogHelpTest() override { platform::SetHost(previous_); }

  // Runs open (which shows a modal dialog and returns when it is closed),
  // presses F1 in the dialog's focused control, closes it, and returns the
  // id of the topic the help window then shows.
  std::string TopicOnF1(const std::function<void()>& open) {
    // The viewer can still show the topic of an earlier call; hidden first, it can't be taken for
    // the answer of this one.
    if (platform::THelpViewer* viewer = host_.HelpViewer()) viewer->hide();
    std::string shown;
    // open blocks in the dialog's event loop, so the key press is queued beforehand and fires once
    // that loop runs. The captures by reference stay valid because open returns only after the
    // dialog is closed.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return;
      QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
      QTest::keyClick(target, Qt::Key_F1);
      if (platform::THelpViewer* viewer = host_.HelpViewer())
        if (viewer->isVisible()) shown = viewer->ShownTopic();
      // The cast tells the planner's dialogs from Qt's own. The other branch relies on the modal
      // widget being a QDialog, as static_cast checks nothing.
      if (auto* help = dynamic_cast<platform::THelpDialog*>(dialog))
        help->End(platform::kIdCancel);
      else
        static_cast<QDialog*>(dialog)->reject();
    });
    open();
    return shown;
  }

  // Members are built in this order and destroyed in reverse: host_ must exist before the
  // initializer of previous_ installs it, and frame_ goes before the host and the directory.
  testing_support::ScratchDir dir_{testing_support::ScratchDir::AsProgramDirectory::Yes};
  platform::QtHost host_;
  platform::Host* previous_;
  QWidget frame_;
};

// Every dialog of the planner by its name, caption and help context (0: none of its own), with
// the topic its F1 opens.
TEST_F(DialogHelpTest, F1InEveryDialogOpensItsTopic) {
  // Contexts other than 0 settle the topic, as 72 does for both 115 and 147. With context 0 only
  // name and caption can tell dialogs apart: 121 gives programmende, 122 gives info, and 999 falls
  // back to eingabe.
  const struct Case {
    const char* name;
    const char* caption;
    int32_t context;
    const char* topic;
  } cases[] = {
      {"110", "Gruppen editieren", 70, "gruppen"},
      {"112", "Mitarbeiter auswählen", 0, "gruppen"},
      {"114", "Resturlaub Vorjahr editieren", 120, "resturlaub"},
      {"115", "Urlaubsplan drucken", 72, "drucken"},
      {"116", "Hervorhebungen", 72, "drucken"},
      {"117", "Auswertung drucken", 72, "drucken"},
      {"119", "Mitarbeitername", 72, "drucken"},
      {"120", "Ausgabe des Namens", 137, "optionen"},
      {"121", "ZEP beenden", 0, "programmende"},
      {"122", "Über ZEP", 0, "info"},
      {"130", "Anwenderdefinierte Fehltage", 74, "anwenderdefiniert"},
      {"131", "Statistik", 138, "statistik"},
      {"132", "Bereich markieren", 150, "bereich"},
      {"133", "Gehe zu ...", 151, "gehezu"},
      {"140", "Passwort eingeben", 0, "anmeldung"},
      {"141", "Abteilung sortieren", 0, "abt-sortieren"},
      {"142", "Monats-Auswertung", 0, "auswertung"},
      {"147", "Mitarbeiterplan drucken", 72, "drucken"},
      {"300", "Abteilung", 71, "abt-bearbeiten"},
      {"301", "ACHTUNG!", 0, "abt-bearbeiten"},
      {"302", "Mitarbeiter", 71, "abt-bearbeiten"},
      {"310", "Symbole ändern", 73, "optionen"},
      {"2001", "Abhängig von ...", 60, "feiertage"},
      {"2004", "Feiertage editieren", 60, "feiertage"},
      {"2008", "Monate editieren", 127, "monate"},
      {"2009", "Wochenende festlegen", 128, "wochenende"},
      {"2010", "Wochentage editieren", 126, "wochentage"},
      {"PrintDlgBox", "Drucke...", 0, "drucken"},
      {"999", "ein Dialog ohne eigenes Thema", 0, "eingabe"},
  };
  for (const Case& c : cases) {
    for (bool helpButton : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (helpButton ? " with Hilfe" : " without Hilfe"));
      platform::THelpDialog dialog(&frame_, c.name, c.caption, c.context);
      dialog.AddEdit(101, 10);
      // The row is spelled out because the standard row with help drops its Hilfe button at
      // context 0, which several cases have.
      if (helpButton)
        dialog.AddButtonRow({{platform::kIdOk, "O&k"}, {platform::kIdHelp, "&Hilfe"}});
      else
        dialog.AddButtons(platform::ButtonRow::OkCancel);
      EXPECT_EQ(TopicOnF1([&] { dialog.Execute(); }), c.topic);
    }
  }
}

// The calls pass no dialog name or context number, so the topic has to follow from the caption and
// the kind of dialog. Attention is the input caption without a topic of its own and gets the
// general eingabe.
TEST_F(DialogHelpTest, F1InTheStandardDialogsOpensTheTopicOfTheirCommand) {
  const struct Case {
    Text caption;
    const char* topic;
  } inputs[] = {
      {Text::NewDepartment, "abt-neu"},
      {Text::PlanYearCaption, "plan-oeffnen"},
      {Text::CutOffCaption, "resturlaub"},
      {Text::GroupNamePrompt, "gruppen"},
      {Text::MinimumStaffingCaption, "gruppen"},
      {Text::ChangeDateCaption, "kal-anzeigen"},
      {Text::ChangeWeekdaysCaption, "wochentage"},
      {Text::ChangeMonthsCaption, "monate"},
      {Text::ChangeHolidaysCaption, "feiertage"},
      {Text::Attention, "eingabe"},
  };
  for (const Case& c : inputs) {
    SCOPED_TRACE(GetText(c.caption));
    EXPECT_EQ(TopicOnF1([&] { host_.InputLine(GetText(c.caption), "Name", "", 10); }), c.topic);
  }
  // The caption Gruppen editieren doesn't lead to gruppen here: a file dialog gets dateien unless
  // its caption has its own topic, as the import and export captions below have.
  EXPECT_EQ(TopicOnF1([&] { host_.ChooseOpenFile("Abteilung bearbeiten", "*.ABT"); }), "dateien");
  EXPECT_EQ(TopicOnF1([&] { host_.ChooseOpenOrNewFile("Gruppen editieren", "*.ABT"); }), "dateien");
  EXPECT_EQ(TopicOnF1([&] { host_.ChooseOpenFile(GetText(Text::AbsenceImportCaption), "*.csv"); }),
            "abwesenheiten-import");
  EXPECT_EQ(TopicOnF1([&] {
              host_.ChooseSaveFile(GetText(Text::SpreadsheetExportCaption), "*.xlsx", "A.xlsx");
            }),
            "tabelle-export");
  EXPECT_EQ(TopicOnF1([&] {
              host_.ChooseSaveFile(GetText(Text::ICalendarExportCaption), "*.ics", "A.ics");
            }),
            "ical-export");
  EXPECT_EQ(
      TopicOnF1([&] { host_.ChooseSaveFile(GetText(Text::PdfFileCaption), "*.pdf", "A.pdf"); }),
      "drucken");
  platform::LogFont font;
  EXPECT_EQ(TopicOnF1([&] { host_.ChooseFont(font); }), "optionen");
  uint32_t colour = 0;
  EXPECT_EQ(TopicOnF1([&] { host_.ChoosePrintFont(font, colour); }), "drucken");
}

// The colour dialog shows the topic of the dialog whose colour button opened it.
TEST_F(DialogHelpTest, F1InTheColourDialogOpensTheTopicOfTheDialogThatAsks) {
  const struct Case {
    const char* name;
    const char* caption;
    int32_t context;
    const char* topic;
  } cases[] = {
      {"310", "Symbole ändern", 73, "optionen"},
      {"130", "Anwenderdefinierte Fehltage", 74, "anwenderdefiniert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::THelpDialog asking(&frame_, c.name, c.caption, c.context);
    asking.AddButtons(platform::ButtonRow::OkCancelHelp);
    std::string shown;
    // Two event loops nest. This timer fires in the loop of asking; TopicOnF1 queues another,
    // which fires in the colour dialog's loop and closes it. Only then is asking ended, which lets
    // Execute return. The colour caption is the same in both cases, so the topic can't come from
    // it.
    QTimer::singleShot(0, &asking, [&] {
      uint32_t colour = 0;
      shown = TopicOnF1([&] { host_.ChooseColour("Farbe für Urlaub", colour); });
      asking.End(platform::kIdCancel);
    });
    asking.Execute();
    EXPECT_EQ(shown, c.topic);
  }
}

// A grayed "&Hilfe" has no help to give at the moment: F1 does nothing then.
TEST_F(DialogHelpTest, AGrayedHelpButtonLeavesF1Alone) {
  // Name and context are those that open drucken in the table above, so the empty result is due to
  // the disabled button.
  platform::THelpDialog dialog(&frame_, "115", "Urlaubsplan drucken", 72);
  dialog.AddEdit(101, 10);
  dialog.AddButtons(platform::ButtonRow::OkCancelHelp);
  dialog.EnableControl(platform::kIdHelp, false);
  EXPECT_EQ(TopicOnF1([&] { dialog.Execute(); }), "");
}

}  // namespace
