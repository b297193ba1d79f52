// The plan window and spreadsheets: "Als Tabelle exportieren..." writes the workbook the save
// dialog names.
#include "ui/plans/plan_spreadsheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <string>

#include "core/exports/plan_workbook.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "support/xlsx_reader.h"
#include "widgets/commands.h"

namespace {

using plan_testing::PlanWindowTest;

// In 1995, 1 January is a Sunday: days 2 to 6 are Monday to Friday.
constexpr int kYear = 1995;
const int kExport = platform::Id(platform::Command::ExportSpreadsheet);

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

TEST_F(PlanSpreadsheetTest, TheMenuItemFollowsTheICalendarExportAndThePlanWindow) {
  const QList<QAction*> items = main.Popup(1)->actions();
  const qsizetype ical =
      items.indexOf(main.Action(platform::Id(platform::Command::ExportICalendar)));
  ASSERT_GE(ical, 0);
  ASSERT_LT(ical + 1, items.size());
  EXPECT_EQ(items[ical + 1], main.Action(kExport));
  EXPECT_EQ(main.Action(kExport)->text(), QString::fromUtf8("Als Tabelle e&xportieren..."));
  EXPECT_TRUE(main.Action(kExport)->isEnabled());
  CloseWindow(window);
  EXPECT_FALSE(main.Action(kExport)->isEnabled());
}

TEST_F(PlanSpreadsheetTest, TheExportWritesTheWorkbookTheDialogNames) {
  // Leave on Tuesday 3 January for the second employee.
  grid->Restore(0, 0, QPoint(2, 1), QPoint(2, 1));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, 108));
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
  std::snprintf(fill, sizeof fill, "%06lX", zep::CellFill(zep::CellKind::Leave, -1) & 0xFFFFFF);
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

}  // namespace
