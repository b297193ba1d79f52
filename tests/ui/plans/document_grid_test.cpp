// The document window base with a grid that has no cursor: the keys move the view, and the name
// column and the heading lines follow it.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "core/departments/display_settings.h"
#include "plan_fixture.h"
#include "ui/plans/document_window.h"

namespace {

using plan_testing::PlanWindowTest;

constexpr int kColumns = 120;

// A grid of figures such as the evaluation windows show: 120 columns, one
// line per employee, two heading lines.
class FigureGrid : public zep::TDocumentGrid {
 public:
  FigureGrid(zep::TDocumentWindow* document, zep::TPlan* plan)
      : TDocumentGrid(document, plan, document->Font(), 2) {}
  int ColumnCount() const override { return kColumns; }
  int RowCount() const override { return Plan()->Rows.Count(); }

 protected:
  void PaintCells(QPainter& painter, const QRect& dirty) override {
    painter.fillRect(dirty, Qt::white);
  }
};

class FigureWindow : public zep::TDocumentWindow {
 public:
  explicit FigureWindow(const std::string& planFile) : TDocumentWindow(nullptr, "Zahlen", 1004) {
    if (OpenDocumentPlan(planFile)) {
      grid = new FigureGrid(this, Plan());
      SetGrid(grid);
    }
  }
  const char* WindowClass() const override { return "ZEPWTEST"; }
  std::string HeadingLabel(int line) const override { return line == 0 ? "Kopf" : "Spalte"; }
  std::string HeadingLine(int line) const override {
    std::string text;
    for (int c = 0; c < kColumns; ++c) text += static_cast<char>('A' + (c + line) % 26);
    return text;
  }
  FigureGrid* grid = nullptr;
};

class DocumentGridTest : public PlanWindowTest {};

TEST_F(DocumentGridTest, TheKeysOfAGridWithoutCursorMoveTheView) {
  SetUpPlan(60, 1995);
  auto* window = new FigureWindow(planFile);
  ASSERT_TRUE(window->grid);
  main.show();
  QMdiSubWindow* sub = main.AddChildWindow(window);
  sub->resize(700, 400);
  sub->show();
  QApplication::processEvents();
  FigureGrid* grid = window->grid;
  grid->setFocus();
  const int pw = grid->PageWidth();
  const int ph = grid->PageHeight();
  ASSERT_LT(pw, kColumns);
  ASSERT_LT(ph, 60);
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    int x, y;  // the view before
    int wantX, wantY;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Case cases[] = {
      {"Right", Qt::Key_Right, none, 0, 0, 1, 0},
      {"Ctrl+Right", Qt::Key_Right, ctrl, 0, 0, pw, 0},
      {"Left at the first column", Qt::Key_Left, none, 0, 3, 0, 3},
      {"Down", Qt::Key_Down, none, 2, 0, 2, 1},
      {"Ctrl+Up", Qt::Key_Up, ctrl, 0, ph + 1, 0, 1},
      {"Page Down", Qt::Key_PageDown, none, 4, 0, 4, ph},
      {"Ctrl+Page Down", Qt::Key_PageDown, ctrl, 4, 0, 4, 60 - ph},
      {"Ctrl+Page Up", Qt::Key_PageUp, ctrl, 4, 9, 4, 0},
      {"Home", Qt::Key_Home, none, 7, 5, 0, 5},
      {"Ctrl+Home", Qt::Key_Home, ctrl, 7, 5, 0, 0},
      {"End", Qt::Key_End, none, 0, 5, kColumns - 1, 5},
      {"Ctrl+End", Qt::Key_End, ctrl, 0, 0, kColumns - 1, 60 - ph},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->ScrollTo(c.x, c.y);
    QTest::keyClick(grid, static_cast<Qt::Key>(c.key), c.mods);
    EXPECT_EQ(grid->XPos(), c.wantX);
    EXPECT_EQ(grid->YPos(), c.wantY);
  }
  // The name column and the headings follow the view; the layout leaves
  // them their room.
  grid->ScrollTo(10, 20);
  EXPECT_EQ(window->RowName(grid->YPos()), "Name21, Vor21, 21");
  EXPECT_EQ(grid->x(), window->NameColumnWidth());
  EXPECT_EQ(grid->y(), 2 * window->LineHeight());
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), kColumns - 1);
  // F1 reaches the document window, which shows its topic.
  QTest::keyClick(grid, Qt::Key_F1);
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].context, 1004);
}

TEST_F(DocumentGridTest, TheHeadingLinesEndAboveTheLastVisibleCells) {
  SetUpPlan(5, 1995);
  auto* window = new FigureWindow(planFile);
  ASSERT_TRUE(window->grid);
  main.show();
  QMdiSubWindow* sub = main.AddChildWindow(window);
  sub->resize(700, 400);
  sub->show();
  QApplication::processEvents();
  FigureGrid* grid = window->grid;
  // Nothing of the headings stands above the vertical scroll bar, where no cells are.
  const QImage image = window->grab().toImage();
  const int cellsEnd = grid->x() + grid->viewport()->width();
  ASSERT_LT(cellsEnd, image.width());
  const QRgb background = window->palette().color(QPalette::Base).rgb();
  int inked = 0, inkedBeyond = 0;
  for (int y = 0; y < grid->y(); ++y) {
    for (int x = window->NameColumnWidth(); x < image.width(); ++x) {
      if (image.pixel(x, y) == background) continue;
      (x < cellsEnd ? inked : inkedBeyond)++;
    }
  }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(inkedBeyond, 0);
}

// Nothing of the names stands beside the horizontal scroll bar, below the last row of cells,
// whether the view shows the first rows or the last.
TEST_F(DocumentGridTest, TheNamesEndBesideTheLastVisibleCells) {
  SetUpPlan(200, 1995);
  auto* window = new FigureWindow(planFile);
  ASSERT_TRUE(window->grid);
  main.show();
  QMdiSubWindow* sub = main.AddChildWindow(window);
  sub->resize(700, 400);
  sub->show();
  QApplication::processEvents();
  FigureGrid* grid = window->grid;
  const int cellsEnd = grid->y() + grid->viewport()->height();
  const QRgb background = window->palette().color(QPalette::Base).rgb();
  for (const bool atEnd : {false, true}) {
    SCOPED_TRACE(atEnd ? "at the end" : "at the start");
    if (atEnd) QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    ASSERT_LT(cellsEnd, image.height());
    int inked = 0, inkedBeyond = 0;
    for (int y = grid->y(); y < image.height(); ++y) {
      for (int x = 0; x < window->NameColumnWidth(); ++x) {
        if (image.pixel(x, y) == background) continue;
        (y < cellsEnd ? inked : inkedBeyond)++;
      }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(inkedBeyond, 0);
  }
  // At the end the last name stands on the last whole line of the view.
  EXPECT_EQ(grid->YPos() + grid->PageHeight() - 1, 199);
}

// Names of up to 255 characters take at most half the window, so that days stay in sight beside
// them, however narrow the window; with short names the column is as wide as the names.
TEST_F(DocumentGridTest, TheNameColumnTakesAtMostHalfTheWindow) {
  const int16_t savedLength = zep::MaxNameLength();
  SetUpPlan(3, 1995);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_TRUE(window);
  struct Case {
    int16_t length;
    int width;  // of the window's frame
  };
  for (const Case c : {Case{255, 900}, Case{255, 300}, Case{20, 900}}) {
    SCOPED_TRACE(std::to_string(c.length) + " characters, " + std::to_string(c.width) + " wide");
    zep::MaxNameLength() = c.length;
    platform::SubWindowOf(window)->resize(c.width, 300);
    QApplication::processEvents();
    const int names = (c.length + 1) * window->CharWidth();
    EXPECT_EQ(window->NameColumnWidth(), std::min(names, window->width() / 2));
    EXPECT_EQ(window->PlanGrid()->x(), window->NameColumnWidth());
    EXPECT_GE(window->PlanGrid()->viewport()->width(), window->PlanGrid()->CellWidth());
  }
  zep::MaxNameLength() = savedLength;
  CloseWindow(window);
}

// The grids need one character per cell: a chosen face without a fixed pitch, a missing one and
// the desktop's own are all replaced by a monospaced font of the chosen size.
TEST_F(DocumentGridTest, TheScreenFontOfTheGridsIsAlwaysOfFixedPitch) {
  const platform::LogFont saved = zep::ScreenFont();
  for (const char* face : {"DejaVu Sans", "", "Keine Schrift"}) {
    SCOPED_TRACE(face);
    zep::ScreenFont().FaceName = face;
    zep::ScreenFont().PitchAndFamily = 2;  // variable pitch, as a proportional face reports
    zep::ScreenFont().Height = -17;
    const QFont font = zep::DocumentFont();
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    const QFontMetrics metrics(font);
    EXPECT_EQ(metrics.horizontalAdvance(QChar(u'i')), metrics.horizontalAdvance(QChar(u'M')));
    EXPECT_EQ(font.pixelSize(), 17);
  }
  zep::ScreenFont() = saved;
}

}  // namespace
