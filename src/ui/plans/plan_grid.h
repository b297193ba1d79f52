// The plan grid: one line of day cells per employee, with the cursor, the marked range and the
// day-kind commands.
#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/plans/day_kind.h"
#include "core/plans/day_marks.h"
#include "ui/plans/cell_text.h"
#include "ui/plans/document_window.h"
#include "ui/plans/plan_dialogs.h"

namespace zep {

struct TPlanChange;

// The font a cell is drawn in.
enum class CellFont : uint8_t { Normal, Underlined, Italic };

TGoToTarget& GoToTarget();

// The help context of the plan window and its grid.
constexpr int32_t kPlanHelpContext = 1006;

class TPlanGrid : public TDocumentGrid {
 public:
  TPlanGrid(TDocumentWindow* document, TPlan* plan, const QFont& font);
  ~TPlanGrid() override;

  int ColumnCount() const override { return daysInYear_; }
  int RowCount() const override;
  int DaysInYear() const { return daysInYear_; }

  // The cursor relative to the view, the anchor absolute (0-based column and row).
  QPoint Cursor() const { return QPoint(cursorColumn_, cursorRow_); }
  QPoint CursorCell() const { return QPoint(XPos() + cursorColumn_, YPos() + cursorRow_); }
  QPoint Anchor() const { return QPoint(anchorColumn_, anchorRow_); }
  // The rectangle between the anchor and the cursor's cell, both inclusive.
  TCellRange MarkedCells() const;
  // The same as the day-kind commands take it.
  TMarkedRange MarkedRange() const;
  // Whether the marked range is more than one cell and so shown inverted.
  bool SelectionVisible() const;
  const TCellRange& LastMarkedRange() const { return lastMarked_; }

  // Puts the view, the cursor and the anchor where a desktop record had them.
  void Restore(int xPos, int yPos, QPoint cursor, QPoint anchor);

  // The symbols and fonts of days firstDay..lastDay (1-based, inclusive) of
  // a row, as the grid paints them.
  void RowCells(int row, int firstDay, int lastDay, std::string& symbols,
                std::vector<CellFont>& fonts) const;
  CellFont FontOfCell(int row, int day) const;
  // The position in the colour table of the kind that fills a cell (1-based
  // day), or TCellColours::kPlain outside the row.
  int ColourOfCell(int row, int day) const;

  void SetFont(const QFont& font) override;
  const QFont& UnderlinedFont() const { return underlined_; }
  const QFont& ItalicFont() const { return italic_; }

  // The day-kind commands, 150 Bereich markieren, 151 Gehe zu, undo and redo.
  bool Command(int command) override;
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;

  // Repaints after the plan changed: only the days a command of this grid
  // changed, or everything when the change came from elsewhere.
  void RepaintChanged();

  // The day under the cursor and its employee, for the status line.
  std::string CursorDescription() const;

 protected:
  void PaintCells(QPainter& painter, const QRect& dirty) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Clamps the cursor to the plan's days and rows, moves the anchor to it
  // unless the range is extended, and repaints what changed.
  void PlaceCursor(bool extend);
  // Runs narrow, which may lower the largest scroll position and so move the
  // view up, and keeps the cursor on its cell.
  void KeepCursorWhileTheRangeNarrows(const std::function<void()>& narrow);
  // The viewport rectangle of a range of absolute cells, and of the caret.
  QRect CellsRect(const TCellRange& cells) const;
  QRect CaretRect() const;
  // Marks a range as the command "Bereich markieren" does: its first cell at
  // the top left with the cursor, the anchor at its last cell.
  void ShowRange(const TCellRange& range);
  void GoTo(int column, int row);
  // Marks the cells a change taken back or done again touched, bringing them into view.
  void ShowChange(const TPlanChange& change);
  void MarkRangeDialog();
  void GoToDialog();
  void ApplyDayKind(DayWord value);
  // Moves the cursor to the cell under a viewport position, clamped to the view.
  void CursorToPoint(QPoint pos, bool extend);
  void AutoScroll();
  void StatusChanged();
  // Clears the status line when it describes this grid's cursor.
  void ClearStatus();

  // Makes the two copies of the cell font and their painters.
  void MakeFonts(const QFont& font);

  QFont underlined_;
  QFont italic_;
  // The painters of the normal, underlined and italic cells, by CellFont.
  std::vector<TCellPainter> painters_;
  int daysInYear_;
  int cursorColumn_ = 0;
  int cursorRow_ = 0;
  int anchorColumn_ = 0;
  int anchorRow_ = 0;
  TCellRange lastMarked_;
  // What was drawn as range and caret last, for repainting only what changes.
  TCellRange shownRange_;
  QRect shownCaret_;
  // Set while keys or the grid itself scroll, so that the scroll does not
  // count as one of the scroll bar's.
  int scrollingByGrid_ = 0;
  // Whether the grid follows the status line's changes (see StatusChanged).
  bool statusWatched_ = false;
  bool dragging_ = false;
  QPoint dragPos_;
  QTimer autoScroll_;
  // The days a day-kind command of this grid changed, for the repaint that follows.
  int changedFirstDay_ = 0;
  int changedLastDay_ = -1;
};

}  // namespace zep
