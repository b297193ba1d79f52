// The desktop records of the plan, group and evaluation windows and their grids, read by hand
// field by field as the file keeps them, and cut short at every byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include "core/common/texts.h"
#include "plan_fixture.h"
#include "platform/log_font.h"
#include "ui/plans/evaluation_window.h"
#include "ui/plans/group_window.h"
#include "widgets/desktop_stream.h"
#include "widgets/qt_text.h"

namespace {

using plan_testing::PlanWindowTest;

// A field of size bytes: its text up to the first zero, which the field must hold.
std::string FixedText(platform::ByteReader& in, size_t size) {
  const std::string field = in.Bytes(size);
  EXPECT_EQ(field.size(), size);
  EXPECT_NE(field.find('\0'), std::string::npos);
  return field.substr(0, field.find('\0'));
}

// The fields every grid's record starts with, after its window record.
void ExpectGridBase(platform::ByteReader& in, const zep::TDocumentGrid& grid) {
  EXPECT_EQ(platform::ReadLogFont(in), platform::FromQFont(grid.Font()));
  EXPECT_EQ(in.I16(), grid.CellWidth());
  EXPECT_EQ(in.I16(), grid.CellHeight());
  EXPECT_EQ(in.U16(), grid.YearWord);
  EXPECT_EQ(in.I16(), grid.HeadingLineCount());
  EXPECT_EQ(in.ShortString(), grid.Plan()->FileName);
}

// The fields every document window's record starts with, after its window record.
void ExpectDocumentBase(platform::ByteReader& in, const zep::TDocumentWindow& window) {
  EXPECT_EQ(in.U16(), 1);  // the grid child
  EXPECT_EQ(in.I16(), window.CharWidth());
  EXPECT_EQ(in.I16(), window.LineHeight());
  EXPECT_EQ(in.I16(), window.Year());
  EXPECT_EQ(in.U8(), 0);  // not minimised
  EXPECT_EQ(platform::ReadLogFont(in), platform::FromQFont(window.Font()));
  EXPECT_EQ(in.ShortString(), window.Plan()->FileName);
}

// The heading lines in 367 bytes each and their labels.
void ExpectHeadings(platform::ByteReader& in, const zep::TDocumentWindow& window) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(FixedText(in, 367), window.HeadingLine(i)) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(in.LongString(), window.HeadingLabel(i)) << i;
}

class DocumentDesktopTest : public PlanWindowTest {
 protected:
  ~DocumentDesktopTest() override {
    // The loaders of the planner come back in place of the test's own.
    zep::RegisterPlanWindows();
    zep::RegisterEvaluationWindows();
  }

  // The record of a window as the desktop writes it.
  static std::string RecordOf(const platform::TDesktopObject& window) {
    platform::TDesktopWriter writer;
    writer.WriteObject(&window);
    return writer.Out().Take();
  }

  // Reads a record through hand-written loaders of its grid's and its window's type: each
  // reads the help-aware window record, then checks its fields; the record must end there.
  void ReadByHand(const std::string& record, uint16_t gridType, uint16_t windowType,
                  int32_t context, const std::function<void(platform::ByteReader&)>& grid,
                  const std::function<void(platform::ByteReader&)>& window) {
    int read = 0;
    const auto loader = [&](const std::function<void(platform::ByteReader&)>& fields) {
      return [&read, &fields, context](platform::TDesktopReader& reader,
                                       platform::TLoadedObject& object) {
        std::vector<platform::TLoadedObject> children;
        int32_t kept = 0;
        if (!reader.ReadHelpWindowRecord(object.Record, children, kept)) return false;
        EXPECT_EQ(kept, context);
        fields(reader.In());
        ++read;
        return reader.In().ok();
      };
    };
    platform::RegisterDesktopType(gridType, loader(grid));
    platform::RegisterDesktopType(windowType, loader(window));
    platform::ByteReader in(record);
    platform::TDesktopReader reader(in);
    platform::TLoadedObject loaded;
    EXPECT_TRUE(reader.ReadObject(loaded));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read, 2);
  }

  // A record cut short anywhere is refused, and the whole one restores a window.
  static void ExpectEveryCutRefused(const std::string& record) {
    for (size_t size = 0; size < record.size(); ++size) {
      const std::string cut = record.substr(0, size);
      platform::ByteReader in(cut);
      platform::TDesktopReader reader(in);
      platform::TLoadedObject loaded;
      ASSERT_FALSE(reader.ReadObject(loaded)) << size << " of " << record.size();
      EXPECT_FALSE(loaded.Window) << size;
    }
    platform::ByteReader in(record);
    platform::TDesktopReader reader(in);
    platform::TLoadedObject loaded;
    EXPECT_TRUE(reader.ReadObject(loaded));
    EXPECT_TRUE(loaded.Window);
  }
};

TEST_F(DocumentDesktopTest, ThePlanWindowsRecordHoldsItsFieldsInTheirPlaces) {
  SetUpPlan(60, 1996);  // more rows than fit, so that the view can scroll down
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  zep::TPlanGrid* grid = window->PlanGrid();
  grid->Restore(40, 1, QPoint(45, 2), QPoint(42, 1));
  // Cursor and anchor differ, so that fields that changed places would show.
  ASSERT_NE(grid->Cursor(), grid->Anchor());
  zep::RegisterPlanWindows();
  const std::string record = RecordOf(*window);
  ReadByHand(
      record, zep::kPlanGridType, zep::kPlanWindowType, 1006,
      [&](platform::ByteReader& in) {
        ExpectGridBase(in, *grid);
        EXPECT_EQ(platform::ReadLogFont(in), platform::FromQFont(grid->UnderlinedFont()));
        EXPECT_EQ(platform::ReadLogFont(in), platform::FromQFont(grid->ItalicFont()));
        EXPECT_EQ(in.I16(), 366);
        EXPECT_EQ(in.I16(), grid->Cursor().x());
        EXPECT_EQ(in.I16(), grid->Cursor().y());
        EXPECT_EQ(in.I16(), grid->Anchor().x());
        EXPECT_EQ(in.I16(), grid->Anchor().y());
        // The marked range in the viewport's pixels, and whether it is shown.
        const zep::TCellRange marked = grid->MarkedCells();
        EXPECT_EQ(in.I16(), (marked.FirstColumn - 40) * grid->CellWidth());
        EXPECT_EQ(in.I16(), (marked.FirstRow - 1) * grid->CellHeight());
        EXPECT_EQ(in.I16(), (marked.LastColumn - 40 + 1) * grid->CellWidth());
        EXPECT_EQ(in.I16(), (marked.LastRow - 1 + 1) * grid->CellHeight());
        EXPECT_EQ(in.U8(), grid->SelectionVisible() ? 1 : 0);
      },
      [&](platform::ByteReader& in) {
        ExpectDocumentBase(in, *window);
        EXPECT_EQ(in.LongString(), window->WindowName());
        EXPECT_EQ(in.ShortString(), dir.File("X.ABT"));
        ExpectHeadings(in, *window);
      });
  zep::RegisterPlanWindows();
  ExpectEveryCutRefused(record);
}

TEST_F(DocumentDesktopTest, TheGroupWindowsRecordHoldsItsFieldsInTheirPlaces) {
  SetUpPlan(3, 1996, {zep::TGroup("Team")});
  ASSERT_TRUE(zep::OpenGroupWindow(planFile));
  auto* window = dynamic_cast<zep::TGroupWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(window);
  main.show();
  QApplication::processEvents();
  zep::RegisterEvaluationWindows();
  const std::string record = RecordOf(*window);
  ReadByHand(
      record, zep::kGroupGridType, zep::kGroupWindowType, zep::kGroupHelpContext,
      [&](platform::ByteReader& in) {
        ExpectGridBase(in, *window->GroupGrid());
        EXPECT_EQ(in.I16(), 366);
      },
      [&](platform::ByteReader& in) {
        ExpectDocumentBase(in, *window);
        EXPECT_EQ(in.I16(), 366);
        ExpectHeadings(in, *window);
      });
  zep::RegisterEvaluationWindows();
  ExpectEveryCutRefused(record);
}

TEST_F(DocumentDesktopTest, TheEvaluationWindowsRecordHoldsItsFieldsInTheirPlaces) {
  SetUpPlan(3, 1996);
  ASSERT_TRUE(zep::OpenEvaluationWindow(planFile, 2));
  auto* window = dynamic_cast<zep::TEvaluationWindow*>(platform::FrameChildren().back());
  ASSERT_TRUE(window);
  main.show();
  QApplication::processEvents();
  zep::RegisterEvaluationWindows();
  const std::string record = RecordOf(*window);
  ReadByHand(
      record, zep::kEvaluationGridType, zep::kEvaluationWindowType,
      zep::kMonthEvaluationHelpContext,
      [&](platform::ByteReader& in) { ExpectGridBase(in, *window->EvaluationGrid()); },
      [&](platform::ByteReader& in) {
        ExpectDocumentBase(in, *window);
        EXPECT_EQ(FixedText(in, 21), window->Headings().NameTitle);
        EXPECT_EQ(FixedText(in, 64), zep::GetText(zep::Text::EvaluationHeading1));
        EXPECT_EQ(FixedText(in, 64), zep::GetText(zep::Text::EvaluationHeading2));
        EXPECT_EQ(in.I16(), 2);   // February
        EXPECT_EQ(in.I16(), 32);  // its first day
        EXPECT_EQ(in.I16(), 60);  // and its last in a leap year
      });
  zep::RegisterEvaluationWindows();
  ExpectEveryCutRefused(record);
}

}  // namespace
