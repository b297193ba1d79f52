// "Als iCalendar exportieren..." in the plan window: the marked range's employees, or all of them
// for a single cell, written to the file the save dialog names.
#include "ui/plans/plan_ical_export.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "plan_fixture.h"
#include "platform/files.h"
#include "widgets/commands.h"

namespace {

using plan_testing::PlanWindowTest;

// In 1995, 1 January is a Sunday: days 2 to 6 are Monday to Friday.
constexpr int kYear = 1995;

class PlanICalendarExportTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    SetUpPlan(3, kYear);
    window = OpenWindow();
    ASSERT_TRUE(window);
    grid = window->PlanGrid();
    // Leave on Tuesday 3 January for every employee.
    Mark(0, 3, 2, 3);
    ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::Leave)));
    host.TakeMessages();
  }
  void Mark(int firstRow, int firstDay, int lastRow, int lastDay) {
    grid->Restore(0, 0, QPoint(firstDay - 1, firstRow), QPoint(firstDay - 1, firstRow));
    for (int d = firstDay; d < lastDay; ++d)
      QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    for (int r = firstRow; r < lastRow; ++r) QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
  }
  // The summaries of the events of a written file, checked by libical's parser.
  std::vector<std::string> Summaries(const std::string& file) {
    std::string text;
    EXPECT_EQ(platform::ReadWholeFile(file, text), platform::dos::kOk);
    std::vector<std::string> summaries;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    if (!calendar) return summaries;
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      summaries.push_back(icalcomponent_get_summary(e));
    }
    icalcomponent_free(calendar);
    return summaries;
  }

  zep::TPlanWindow* window = nullptr;
  zep::TPlanGrid* grid = nullptr;
};

TEST_F(PlanICalendarExportTest, TheMenuItemFollowsThePrintItemAndThePlanWindow) {
  QAction* action = main.Action(platform::Id(platform::Command::ExportICalendar));
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->text(), QString::fromUtf8("Als &iCalendar exportieren..."));
  EXPECT_TRUE(action->isEnabled());
  // In "&Planung" right after "&Drucken...".
  const QList<QAction*> items = main.Popup(1)->actions();
  const qsizetype print = items.indexOf(main.Action(platform::Id(platform::Command::PrintPlan)));
  ASSERT_GE(print, 0);
  ASSERT_LT(print + 1, items.size());
  EXPECT_EQ(items[print + 1], action);
  host.QueueAnswer(platform::Answer::No);  // the changed plan is not saved
  CloseWindow(window);
  host.TakeMessages();
  EXPECT_FALSE(action->isEnabled());
}

TEST_F(PlanICalendarExportTest, TheMarkedRowsOrAllRowsForOneCell) {
  // Rows 1 and 2 marked over two days: their employees only.
  Mark(1, 2, 2, 3);
  host.QueueSaveFile(dir.File("zwei"));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::ExportICalendar)));
  EXPECT_EQ(Summaries(dir.File("zwei.ics")),
            (std::vector<std::string>{"Urlaub: Name2, Vor2", "Urlaub: Name3, Vor3"}));

  // One cell: every employee.
  Mark(1, 5, 1, 5);
  host.QueueSaveFile(dir.File("alle.ics"));
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::ExportICalendar)));
  EXPECT_EQ(Summaries(dir.File("alle.ics")),
            (std::vector<std::string>{"Urlaub: Name1, Vor1", "Urlaub: Name2, Vor2",
                                      "Urlaub: Name3, Vor3"}));

  // Abbruch in the save dialog writes nothing.
  host.QueueSaveFile(std::nullopt);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::ExportICalendar)));
  EXPECT_FALSE(platform::FileExists(dir.File("nichts.ics")));
  EXPECT_TRUE(host.Messages().empty());
}

// The save dialog proposes NAME-YEAR.ics; a file of the system is refused even under an
// ending of .ics, and an existing file of another program is replaced after the question.
TEST_F(PlanICalendarExportTest, TheTargetIsProposedAndTheSystemsFilesAreRefused) {
  const std::string copy = dir.Write("kopie.ics", dir.Read("X.ABT"));
  host.QueueSaveFile(copy);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::ExportICalendar)));
  ASSERT_EQ(host.SaveDialogs().size(), 1u);
  EXPECT_EQ(host.SaveDialogs()[0].pattern, "*.ics");
  EXPECT_EQ(platform::FileNamePart(host.SaveDialogs()[0].suggestion), "X-1995.ics");
  EXPECT_EQ(dir.Read("kopie.ics"), dir.Read("X.ABT"));
  EXPECT_EQ(
      host.MessageTexts(),
      std::vector<std::string>{copy + " ist eine Abteilungsdatei und wird nicht überschrieben!"});
  host.TakeMessages();

  // Nein to the question opens the dialog again with the name; Abbrechen there writes nothing.
  const std::string old = dir.Write("alt.ics", "alt");
  host.QueueSaveFile(old);
  host.QueueAnswer(platform::Answer::No);
  host.QueueSaveFile(std::nullopt);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::ExportICalendar)));
  EXPECT_EQ(dir.Read("alt.ics"), "alt");
  EXPECT_EQ(host.SaveDialogs().back().suggestion, old);
  host.QueueSaveFile(old);
  host.QueueAnswer(platform::Answer::Yes);
  ASSERT_TRUE(platform::RouteCommandFrom(grid, platform::Id(platform::Command::ExportICalendar)));
  EXPECT_EQ(Summaries(old).size(), 3u);
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Datei " + old + " überschreiben?",
                                                           "Datei " + old + " überschreiben?"}));
  host.TakeMessages();
}

}  // namespace
