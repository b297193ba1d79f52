// The evaluation window: the figures of every employee of a plan over the year or one month, with
// the commands that manage the leave carried over from the previous year.
#pragma once

#include <string>
#include <vector>

#include "core/plans/evaluation.h"
#include "ui/plans/document_window.h"
#include "widgets/commands.h"
#include "widgets/desktop_stream.h"

namespace zep {

constexpr uint16_t kEvaluationGridType = 122;
constexpr uint16_t kEvaluationWindowType = 123;
constexpr int32_t kYearEvaluationHelpContext = 1004;
// The month evaluation's help is that of its command.
constexpr int32_t kMonthEvaluationHelpContext = platform::Id(platform::Command::MonthEvaluation);

class TEvaluationWindow;

// The figures, one line per employee, drawn from the left edge of the grid.
// The grid has no cursor: its keys move the view.
class TEvaluationGrid : public TDocumentGrid {
 public:
  TEvaluationGrid(TEvaluationWindow* window, TPlan* plan, const QFont& font);

  int ColumnCount() const override;
  int RowCount() const override;

  // The line of figures of a row over the window's days; the row's stored
  // figures stay those of the year.
  std::string LineOf(int row) const;
  // Whether a row is drawn in the negative colour: its remaining leave is below zero.
  bool IsNegative(int row) const;

  // The table as tab-separated text for the clipboard: a header row, then
  // number, name, first name and the figures with a decimal comma.
  std::string CopyText() const;
  // Puts CopyText on the clipboard.
  void CopyTable();

  bool Command(int command) override;

 protected:
  void PaintCells(QPainter& painter, const QRect& dirty) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  TEvaluationWindow* window_;
};

class TEvaluationWindow : public TDocumentWindow {
 public:
  // The evaluation of a plan file over the year (month 0) or a month 1..12;
  // nullptr when the plan cannot be opened (the user has been told why).
  static TEvaluationWindow* Create(const std::string& planFile, int month,
                                   QWidget* parent = nullptr);

  int Month() const { return month_; }
  int FirstDay() const { return range_.FirstDay; }
  int LastDay() const { return range_.LastDay; }
  TEvaluationGrid* EvaluationGrid() const { return evaluationGrid_; }
  const TEvaluationHeadings& Headings() const { return headings_; }

  // The lines as they are painted: the heading lines and one line per
  // employee, each after the name column (MaxNameLength() + 1 characters).
  std::vector<std::string> TextLines() const;

  // Room for the names, every column and every employee, as far as the
  // workspace holds it; the workspace's arrangements size the window by it.
  QSize sizeHint() const override;

  const char* WindowClass() const override { return platform::kEvaluationWindowClass; }
  platform::TMenuState MenuState() const override;
  std::string HeadingLabel(int line) const override;
  std::string HeadingLine(int line) const override;

  // 118, 119 and 120 manage the carried-over leave of a year evaluation;
  // 135 and 136 print; 155 copies the table; the rest (138, the
  // statistics) goes to the base. The base repaints on the plan-changed
  // notification for this window's plan.
  bool Command(int command) override;

  uint16_t DesktopType() const override { return kEvaluationWindowType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

 protected:
  // The name title is cut to the maximum name length anew, which the name
  // display options change with the font.
  void FontChanged() override;

 private:
  TEvaluationWindow(QWidget* parent, int month);
  bool Open(const std::string& planFile);

  int month_;
  TDayRange range_;
  TEvaluationHeadings headings_;
  TEvaluationGrid* evaluationGrid_ = nullptr;
};

// Opens an evaluation window in the workspace; false when it could not be made.
bool OpenEvaluationWindow(const std::string& planFile, int month);

// The remaining-leave commands of a year evaluation, each repainting every
// window of the plan through the plan-changed notification.
void TakeOverRemainingLeaveCommand(TPlan& plan);
// Dialog 114: the carried-over leave of each employee, edited one by one.
void EditRemainingLeave(QWidget* parent, TPlan& plan);

// Dialog 142 "Monats-Auswertung": the month, remembered for the program run;
// 0 when the dialog was cancelled.
int ChooseEvaluationMonth(QWidget* parent);
int& RememberedEvaluationMonth();

// Registers what the evaluation windows bring: the commands 117, 139 and
// 132 of the plan windows, the statistics of every document window and the
// desktop records 120 to 123.
void RegisterEvaluationWindows();

}  // namespace zep
