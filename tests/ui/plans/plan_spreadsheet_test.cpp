// The plan window and spreadsheets: "Als Tabelle exportieren..." writes the workbook the save
// dialog names, "Abwesenheiten importieren..." marks the absences of a CSV file as one change.
#include "ui/plans/plan_spreadsheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "core/departments/kind_colours.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/xlsx_reader.h"
#include "ui/plans/import_summary_dialog.h"
#include "ui/plans/plan_history.h"
#include "widgets/commands.h"

namespace {

using plan_testing::PlanWindowTest;

// In 1995, 1 January is a Sunday: days 2 to 6 are Monday to Friday.
constexpr int kYear = 1995;
const int kExport = platform::Id(platform::Command::ExportSpreadsheet);
const int kImport = platform::Id(platform::Command::ImportAbsences);

class PlanSpreadsheetTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    zep::RegisterPlanSpreadsheetCommands();
    SetUpPlan(3, kYear);
    window = OpenWindow();
    ASSERT_TRUE(window);
    grid = window->PlanGrid();
  }

  zep::TPlanWindow* window = nullptr;
  zep::TPlanGrid* grid = nullptr;
};

TEST_F(PlanSpreadsheetTest, BothMenuItemsFollowTheICalendarExportAndThePlanWindow) {
  const QList<QAction*> items = main.Popup(1)->actions();
  const qsizetype ical =
      items.indexOf(main.Action(platform::Id(platform::Command::ExportICalendar)));
  ASSERT_GE(ical, 0);
  ASSERT_LT(ical + 2, items.size());
  EXPECT_EQ(items[ical + 1], main.Action(kExport));
  EXPECT_EQ(items[ical + 2], main.Action(kImport));
  EXPECT_EQ(main.Action(kImport)->text(), QString::fromUtf8("Abwesenheiten impor&tieren..."));
  EXPECT_EQ(main.Action(kExport)->text(), QString::fromUtf8("Als Tabelle e&xportieren..."));
  for (int command : {kExport, kImport}) EXPECT_TRUE(main.Action(command)->isEnabled());
  CloseWindow(window);
  for (int command : {kExport, kImport}) EXPECT_FALSE(main.Action(command)->isEnabled());
}

TEST_F(PlanSpreadsheetTest, TheExportWritesTheWorkbookTheDialogNames) {
  // Leave on Tuesday 3 January for the second employee.
  grid->Restore(0, 0, QPoint(2, 1), QPoint(2, 1));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::Leave)));
  host.TakeMessages();

  host.QueueSaveFile(dir.File("jahr"));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kExport));
  std::string bytes;
  ASSERT_EQ(platform::ReadWholeFile(dir.File("jahr.xlsx"), bytes), platform::dos::kOk);
  testing_support::Workbook book(bytes);
  std::map<std::string, testing_support::Cell> cells = book.Cells(1);
  EXPECT_EQ(cells["A6"].text, "Name2, Vor2, 2");
  EXPECT_EQ(cells["D6"].text, "U");
  char fill[8];
  std::snprintf(fill, sizeof fill, "%06X",
                static_cast<unsigned>(zep::KindColours()[zep::kSymbolLeave] & 0xFFFFFF));
  EXPECT_EQ(cells["D6"].fill, fill);
  EXPECT_NE(book.files["xl/workbook.xml"].find("<sheet name=\"X 1995\""), std::string::npos);

  // Abbruch in the save dialog writes nothing and says nothing.
  host.QueueSaveFile(std::nullopt);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kExport));
  EXPECT_TRUE(host.Messages().empty());

  // A folder that is not there is an error offered for retry; Abbrechen gives up.
  host.QueueSaveFile(dir.File("fehlt/jahr.xlsx"));
  host.QueueAnswer(platform::Answer::Cancel);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kExport));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].buttons, platform::Buttons::YesNoCancel);
  EXPECT_FALSE(platform::FileExists(dir.File("fehlt/jahr.xlsx")));
  host.TakeMessages();
}

TEST_F(PlanSpreadsheetTest, TheImportIsOneChangeWithASummary) {
  // Leave for the first employee on Monday 2 to Wednesday 4 January, a half day
  // for the third on Friday 6 January.
  host.QueueOpenFile(dir.Write(
      "abwesend.csv", "Nummer;Art;Von;Bis\n1;urlaub;2.1.95;4.1.95\n3;halbtag;1995-01-06;\n"));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kImport));
  const std::vector<platform::RecordedMessage> summary = host.TakeMessages();
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0].text,
            platform::Utf8ToAnsi("2 Zeilen aus abwesend.csv übernommen, 4 Tage geändert."));
  EXPECT_EQ(summary[0].caption, "Abwesenheiten importieren");
  EXPECT_EQ(summary[0].icon, platform::Icon::Information);
  for (int d = 2; d <= 4; ++d) EXPECT_TRUE(Day(0, d) & zep::dkLeave) << d;
  EXPECT_TRUE(Day(2, 6) & zep::dkHalfDay);
  EXPECT_TRUE(Plan()->Modified);

  // Rückgängig takes the whole import back at once; afterwards, and after Wiederherstellen,
  // the range marked is the one the import changed (rows 1 to 3, 2 to 6 January), not the
  // whole plan, so that a Strg+U that follows touches nothing else.
  const zep::TCellRange changed{1, 0, 5, 2};
  ASSERT_TRUE(zep::HistoryOf(*Plan()).CanUndo());
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::Undo)));
  for (int d = 2; d <= 4; ++d) EXPECT_FALSE(Day(0, d) & zep::dkLeave) << d;
  EXPECT_FALSE(Day(2, 6) & zep::dkHalfDay);
  EXPECT_EQ(grid->MarkedCells(), changed);
  EXPECT_EQ(grid->CursorCell(), QPoint(1, 0));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::Redo)));
  for (int d = 2; d <= 4; ++d) EXPECT_TRUE(Day(0, d) & zep::dkLeave) << d;
  EXPECT_TRUE(Day(2, 6) & zep::dkHalfDay);
  EXPECT_EQ(grid->MarkedCells(), changed);
  host.TakeMessages();
}

TEST_F(PlanSpreadsheetTest, TheSummaryCarriesTheWarningsOfTheDayKindCommands) {
  // Leave on the 65 working days from Monday 2 January to Friday 31 March is 35 more than the
  // 30 days of the entitlement.
  host.QueueOpenFile(dir.Write("lang.csv", "2;urlaub;1995-01-02;1995-03-31\n"));
  std::string summary;
  std::vector<std::string> warnings;
  host.QueueDialog([&](platform::ModalDialog& modal) {
    platform::THelpDialog* d = platform::AsHelpDialog(modal);
    EXPECT_NE(d, nullptr);
    if (!d) return platform::kIdCancel;
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Abwesenheiten importieren"));
    summary = d->Text(zep::TImportSummaryDialog::kSummary);
    for (int i = 0; i < d->ItemCount(zep::TImportSummaryDialog::kWarnings); ++i)
      warnings.push_back(d->ItemText(zep::TImportSummaryDialog::kWarnings, i));
    return d->Press(platform::kIdOk);
  });
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kImport));
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(summary, platform::Utf8ToAnsi("1 Zeile aus lang.csv übernommen, 65 Tage geändert."));
  EXPECT_EQ(warnings, std::vector<std::string>{
                          platform::Utf8ToAnsi("Mitarbeiter Name2: 35.0 Tag(e) Urlaub zuviel!")});
}

// A refused file's fault and "Es wurde nichts übernommen." stand apart by one full stop, whether
// the fault ends with its own or not.
TEST_F(PlanSpreadsheetTest, ARefusedImportSaysSoAfterOneFullStop) {
  const struct Case {
    std::string csv;
    const char* message;
  } cases[] = {
      {"1;urlaub;2.1.95;4.1.95\n2;M\xC3\xBCller \xFC;2.1.95;\n",
       "Zeile 2: UTF-8 und Windows-1252 gemischt; die Datei muss durchgehend eines sein. Es wurde "
       "nichts übernommen."},
      {"1;urlaub;2.1.95;\"4.1.95\n",
       "Zeile 1: ein Anführungszeichen wird nicht geschlossen. Es wurde nichts übernommen."},
      {"1;Kur;2.1.95;4.1.95\n",
       "Zeile 1: unbekannte Art \"Kur\" (erwartet: urlaub, sonderurlaub, arbeitstag, halbtag, "
       "frei, fehltag, sperre, sperre-aufheben, 1 bis 8 oder der Name einer eigenen Art). Es "
       "wurde nichts übernommen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    host.QueueOpenFile(dir.Write("falsch.csv", c.csv));
    ASSERT_TRUE(platform::RouteCommandFrom(grid, kImport));
    EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{c.message});
    host.TakeMessages();
  }
  EXPECT_FALSE(Plan()->Modified);
}

TEST_F(PlanSpreadsheetTest, ARefusedImportNamesTheLineAndChangesNothing) {
  host.QueueOpenFile(dir.Write("falsch.csv", "1;urlaub;2.1.95;4.1.95\n4;urlaub;2.1.95;4.1.95\n"));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kImport));
  const std::vector<platform::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, platform::Utf8ToAnsi("Zeile 2: kein Mitarbeiter mit der Nummer 4. "
                                                   "Es wurde nichts übernommen."));
  EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  EXPECT_FALSE(Day(0, 2) & zep::dkLeave);
  EXPECT_FALSE(Plan()->Modified);
  EXPECT_FALSE(zep::HistoryOf(*Plan()).CanUndo());

  // Abbruch in the file dialog does nothing.
  host.QueueOpenFile(std::nullopt);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, kImport));
  EXPECT_TRUE(host.Messages().empty());
}

// Hundreds of warnings: the summary dialog, as the screen shows it, fits the screen, its list
// scrolls, and OK can be clicked.
class ManyWarningsTest : public PlanWindowTest {
 protected:
  static constexpr int kEmployees = 500;
  void SetUp() override {
    zep::RegisterPlanSpreadsheetCommands();
    SetUpPlan(kEmployees, kYear);
    window = OpenWindow();
    ASSERT_TRUE(window);
  }
  zep::TPlanWindow* window = nullptr;
};

TEST_F(ManyWarningsTest, TheSummaryFitsTheScreenAndItsOkCanBeClicked) {
  // Leave from 2 January to 31 March for everyone is 35 days beyond each entitlement.
  std::string csv;
  for (int n = 1; n <= kEmployees; ++n) csv += std::to_string(n) + ";urlaub;2.1.95;31.3.95\n";
  host.QueueOpenFile(dir.Write("alle.csv", csv));
  bool checked = false;
  host.QueueDialog([&](platform::ModalDialog& modal) {
    platform::THelpDialog* d = platform::AsHelpDialog(modal);
    EXPECT_NE(d, nullptr);
    if (!d) return platform::kIdCancel;
    d->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
    const QRect screen = d->screen()->availableGeometry();
    EXPECT_LE(d->frameGeometry().height(), screen.height());
    EXPECT_LE(d->frameGeometry().width(), screen.width());

    auto* list = d->ControlAs<QListWidget>(zep::TImportSummaryDialog::kWarnings);
    EXPECT_NE(list, nullptr);
    if (!list) return platform::kIdCancel;
    EXPECT_EQ(list->count(), kEmployees);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    // The last warning can be scrolled to.
    list->scrollToBottom();
    QApplication::processEvents();
    EXPECT_TRUE(
        list->viewport()->rect().intersects(list->visualItemRect(list->item(kEmployees - 1))));

    auto* ok = d->ControlAs<QPushButton>(platform::kIdOk);
    EXPECT_NE(ok, nullptr);
    if (!ok) return platform::kIdCancel;
    EXPECT_TRUE(ok->isVisible());
    const QRect okOnScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    EXPECT_TRUE(screen.contains(okOnScreen)) << "OK lies beyond the screen";
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(d->Ended());
    checked = true;
    return d->EndedWith();
  });
  ASSERT_TRUE(platform::RouteCommandFrom(window->PlanGrid(), kImport));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_TRUE(Day(kEmployees - 1, 2) & zep::dkLeave);
}

}  // namespace
