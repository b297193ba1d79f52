// The base of the windows that show a plan: the document window with its name column and heading
// lines, and the scrolling grid beside them.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "core/common/wait.h"
#include "core/plans/plan_events.h"
#include "core/plans/plan_view.h"
#include "widgets/frame.h"
#include "widgets/help_window.h"
#include "widgets/window_message.h"

namespace zep {

class TDepartment;
class TCellPainter;
class TDocumentGrid;
class TPlan;

// A window that shows a plan, and so a department: the document windows, and whatever else
// stands for one. The workspace asks them before a plan or department goes away.
class TPlanShower {
 public:
  virtual ~TPlanShower() = default;
  virtual bool ShowsPlan(const TPlan& plan) const = 0;
  virtual bool ShowsDepartment(const TDepartment& department) const = 0;
};

// The window of the workspace, other than except, that shows the plan, or a plan of the
// department; nullptr when there is none.
QWidget* WindowShowingPlan(const TPlan& plan, const QWidget* except = nullptr);
QWidget* WindowShowingDepartment(const TDepartment& department, const QWidget* except = nullptr);

// Says why a plan shown read-only cannot be changed here, and how to come to one that can;
// true then, and the change is not made. A plan that its former holder has let go of becomes
// writable here instead (MayChangePlan).
bool RefuseChangeOfReadOnlyPlan(TPlan& plan);

// The font of the document windows: the screen font, always of fixed pitch.
QFont DocumentFont();

// A document window: an MDI child that shows one plan. It paints the fixed
// parts itself (the labels of the heading lines at the top left, the heading
// lines above the grid from the grid's first visible column, the names of
// the rows at the left from the grid's first visible row) and lays its grid
// out beside them. The plan is shared with every other window that shows it;
// the last window to close gives it back.
class TDocumentWindow : public platform::TChildWindow, public TPlanShower {
 public:
  TDocumentWindow(QWidget* parent, const QString& title, int32_t helpContext);
  ~TDocumentWindow() override;

  // Obtains the plan of the file through OpenPlan; false (the user has been
  // told why) when it cannot be read or is not valid.
  bool OpenDocumentPlan(const std::string& path);
  TPlan* Plan() const { return plan_; }
  int Year() const { return year_; }
  TDocumentGrid* Grid() const { return grid_; }

  const QFont& Font() const { return font_; }
  int CharWidth() const { return charWidth_; }
  int LineHeight() const { return lineHeight_; }
  // The width the names take: MaxNameLength() + 1 characters.
  int NamesWidth() const;
  // The width of the name column: the names' width, at most half the window.
  int NameColumnWidth() const;

  // What the fixed parts show. Heading line i (0-based) holds one character
  // per grid column; the labels stand in the name column beside them.
  virtual std::string HeadingLabel(int line) const = 0;
  virtual std::string HeadingLine(int line) const = 0;
  // The text in the name column beside grid row row (0-based, absolute):
  // the employee's display name by default.
  virtual std::string RowName(int row) const;

  // The grid scrolled: repaint the heading lines (dx) or the name column (dy).
  void GridScrolled(int dx, int dy);
  // Lays the grid out at the right of the name column below the heading lines.
  void LayoutGrid();

  // The commands of every document window: 138 opens the statistics.
  bool Command(int command) override;
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;
  // Asks whether to save a modified plan, unless another window shows it.
  bool CanClose() override;

  // Opens the statistics of a plan; installed by the evaluation windows.
  static std::function<void(QWidget* owner, TPlan& plan)>& StatisticsHook();

  // The whole window and its grid repaint.
  void RepaintAll(bool erase);

  bool ShowsPlan(const TPlan& plan) const override { return plan_ == &plan; }
  bool ShowsDepartment(const TDepartment& department) const override;

 protected:
  // The window that make gives, opened by open, both under the wait cursor; nullptr, the window
  // deleted again, when open fails (the user has been told why). Each kind's Create runs its
  // constructor and its opening through it.
  template <class Make, class Open>
  static auto CreateAndOpen(Make make, Open open) {
    WaitCursor wait;
    std::unique_ptr<std::remove_pointer_t<decltype(make())>> window(make());
    return open(*window) ? window.release() : nullptr;
  }

  // The grid is made by the kind once the plan is open; the window owns it.
  void SetGrid(TDocumentGrid* grid);
  // Takes the screen font anew, and the day headings with it, and passes it on to the grid.
  virtual void FontChanged();

  // The heading lines over the days of a year (calendar week, month, date) with their labels,
  // which the plan and group windows show. The labels are cut to the maximum name length, which
  // the name display options change with the font, so that they are taken anew with the font.
  void TakeDayHeadings(int year);
  int DayHeadingsYear() const { return dayHeadingsYear_; }
  const TPlanHeadings& DayHeadings() const { return dayHeadings_; }
  // Label line (0-based) of the day headings, and the line over the first days days of the
  // year; empty for any other line.
  std::string DayHeadingLabel(int line) const;
  std::string DayHeadingLine(int line, int days) const;

  // The window's plan changed: it repaints; kinds that show more than the days add to it.
  virtual void PlanChanged(const TPlanChanged& change);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Closing the window (its frame's close button, Ctrl+F4) asks CanClose.
  void closeEvent(QCloseEvent* event) override;

 private:
  void MeasureFont();

  TPlan* plan_ = nullptr;
  int year_ = 0;
  QFont font_;
  std::unique_ptr<TCellPainter> painter_;
  int charWidth_ = 8;
  int lineHeight_ = 16;
  TDocumentGrid* grid_ = nullptr;
  TNotices<TPlanChanged>::TSubscription planChanges_;
  TPlanHeadings dayHeadings_;
  int dayHeadingsYear_ = 0;
  bool hasDayHeadings_ = false;
};

// The scrolling part of a document window: rows of character cells on the
// viewport of a scroll area whose scroll bars count cells and lines. The
// base handles the keys of the grids without a cursor (they move the view)
// and passes the rest on to the document window.
class TDocumentGrid : public QAbstractScrollArea,
                      public platform::TMessageReceiver,
                      public platform::TCommandTarget {
 public:
  TDocumentGrid(TDocumentWindow* document, TPlan* plan, const QFont& font, int headingLines);

  TPlan* Plan() const { return plan_; }
  TDocumentWindow* Document() const { return document_; }
  const QFont& Font() const { return font_; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int HeadingLineCount() const { return headingLines_; }
  // The year of an evaluation grid; 0 in the others.
  uint16_t YearWord = 0;

  // The number of columns and rows of cells.
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  // The largest scroll positions: the last column may become the first
  // visible one; the view scrolls down no further than puts the last row at
  // its foot, so that it never shows fewer rows than fit. A grid not yet
  // shown (a window the desktop restores) has no view of its own height,
  // and any row may be the first until it is shown.
  int MaxXPos() const;
  int MaxYPos() const;

  // The first visible column and row (0-based).
  int XPos() const;
  int YPos() const;
  // Scrolls so that the cell is the first visible one, as far as the ranges allow.
  void ScrollTo(int x, int y);
  // The whole cells that fit across and down, at least 1.
  int PageWidth() const;
  int PageHeight() const;

  // The cell font becomes font; the cell size and the scroll units follow.
  virtual void SetFont(const QFont& font);
  // Sets the scroll ranges and page steps from the counts and the viewport.
  void UpdateScrollRanges();

  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;
  bool Command(int) override { return false; }

 protected:
  // Paints the cells that intersect dirty (viewport coordinates).
  virtual void PaintCells(QPainter& painter, const QRect& dirty) = 0;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  TDocumentWindow* document_;
  TPlan* plan_;
  QFont font_;
  int cellWidth_ = 8;
  int cellHeight_ = 16;
  int headingLines_;
};

// The width and height of "M" in a font, in logical pixels.
QSize CharacterCell(const QFont& font);

}  // namespace zep
