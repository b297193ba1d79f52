// The evaluation window and its grid, the remaining-leave commands and the month selection.
#include "ui/plans/evaluation_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "print/print_commands.h"
#include "ui/plans/cell_text.h"
#include "ui/plans/workspace_placement.h"
#include "widgets/commands.h"
#include "widgets/dialog.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// The grid's Command and the window's Command both test this id, so the table can be copied
// whichever of the two receives the command.
const int kCopyTable = platform::Id(platform::Command::CopyTable);

// The figure with one decimal and a comma, as a German spreadsheet reads it.
std::string DecimalComma(double value) {
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise be written "-0,0". A
  // value of 12.5 is formatted as "12.5" and leaves as "12,5".
  std::string text = Format("%.1f", value + 0.0);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Pairs a plan row with the employee at the same position in the department. The result is nullptr
// without a department or when the row has no employee. The pointer leads into the department's
// own vector, so it must not be kept across a change of that list.
const TEmployee* EmployeeAt(const TPlan& plan, int row) {
  if (!plan.Department) return nullptr;
  const auto& employees = plan.Department->Employees;
  if (row < 0 || row >= static_cast<int>(employees.size())) return nullptr;
  return &employees[static_cast<size_t>(row)];
}

}  // namespace

// ---- TEvaluationGrid --------------------------------------------------------

TEvaluationGrid::TEvaluationGrid(TEvaluationWindow* window, TPlan* plan, const QFont& font)
    : TDocumentGrid(window, plan, font, 2), window_(window) {
  // The window's plan must already be open here, since the year is taken from the window.
  YearWord = static_cast<uint16_t>(window->Year());
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // The ranges depend on ColumnCount and RowCount, which are overridden in this class and read
  // window_. They can therefore be set only now, not while the base is being constructed.
  UpdateScrollRanges();
}

// Columns are character cells, not figures: the first heading line sets how far the view scrolls
// sideways.
int TEvaluationGrid::ColumnCount() const {
  return static_cast<int>(window_->Headings().Line1.size());
}

int TEvaluationGrid::RowCount() const {
  return Plan() ? Plan()->Rows.Count() : 0;
}

// The line is built anew at each call from the plan's row and the window's day range, so a repaint
// shows the present figures. A row outside the plan gives an empty line.
std::string TEvaluationGrid::LineOf(int row) const {
  if (!Plan() || row < 0 || row >= RowCount()) return {};
  return EvaluationLine(Plan()->Rows[row], window_->FirstDay(), window_->LastDay());
}

bool TEvaluationGrid::IsNegative(int row) const {
  if (!Plan() || row < 0 || row >= RowCount()) return false;
  return Plan()->Rows[row].LeaveRemaining < 0;
}

// The background is filled before the plan is looked at, so the area is cleared even when there is
// nothing to draw. Each visible row is then drawn as one whole line of text.
void TEvaluationGrid::PaintCells(QPainter& painter, const QRect& dirty) {
  painter.fillRect(dirty, palette().color(QPalette::Base));
  if (!Plan()) return;
  const TCellPainter cells(Font(), CellWidth());
  const int ascent = QFontMetrics(Font()).ascent();
  // Scrolling sideways shifts the start of the whole line to the left: with XPos 5 and cells 8
  // pixels wide it starts at -40, which puts the sixth character at the left edge.
  const int x = -XPos() * CellWidth();
  const QColor normal = palette().color(QPalette::Text);
  // Excess leave shows at a glance in the colour of negative figures.
  const QColor negative = QColor(Qt::red);
  const int rows = RowCount();
  for (int i = 0;; ++i) {
    const int r = YPos() + i;
    const int y = i * CellHeight();
    if (r >= rows || y >= viewport()->height()) break;
    // Rows that do not touch the dirty area are skipped. With rows 16 high and dirty starting at
    // 32, the rows at 0 and 16 are passed over and the one at 32 is the first drawn.
    if (y + CellHeight() <= dirty.top() || y > dirty.bottom()) continue;
    painter.setPen(IsNegative(r) ? negative : normal);
    cells.Draw(painter, x, y + ascent, LineOf(r));
  }
}

// Builds one heading line and one line per plan row, with tabs between the fields. The loops over
// the user-defined kinds, here and in the rows, must skip the same kinds in the same order, or
// figures would stand under the wrong heading.
std::string TEvaluationGrid::CopyText() const {
  std::string text =
      "Nummer\tName\tVorname\tUrlaub/Jahr\tUrlaub genommen\tResturlaub\tRest Vorjahr\t"
      "Sonderurlaub\tFehltage\tFreie Tage\tHalbe Tage\tArbeitstage";
  text = platform::FromQString(QString::fromUtf8(text.c_str()));
  for (const TUserKind& kind : UserKinds()) {
    if (kind.Active) text += "\t" + kind.NameText();
  }
  text += "\n";
  if (!Plan()) return text;
  for (int r = 0; r < RowCount(); ++r) {
    TPlanRow& row = Plan()->Rows[r];
    const bool month = window_->FirstDay() != 0;
    // A month's figures are computed into the plan's own row, which other windows may be showing
    // too. The Compute(0, 0) at the end of the pass sets the row back to the whole year, so
    // nothing may leave the loop between the two calls.
    if (month) row.Compute(window_->FirstDay(), window_->LastDay());
    const TEmployee* e = EmployeeAt(*Plan(), r);
    // Without an employee the two tabs stand for three empty fields. The figures begin with a tab
    // of their own, so the entitlement still falls in the fourth column.
    std::string line = e ? Format("%d\t%s\t%s", e->Number, e->Name, e->FirstName) : "\t\t";
    line += Format("\t%d\t%s\t%s\t%s\t%d\t%d\t%d\t%d\t%s", row.Entitlement,
                   DecimalComma(row.LeaveTaken), DecimalComma(row.LeaveRemaining),
                   DecimalComma(row.CarriedOver), row.SpecialLeave, row.Absences, row.FreeDays,
                   row.HalfDays, DecimalComma(row.WorkDays));
    // The index runs over all kinds, inactive ones included, because UserKindCounts is indexed by
    // a kind's position in the full list.
    for (size_t k = 0; k < UserKinds().size(); ++k) {
      if (UserKinds()[k].Active) line += Format("\t%d", row.UserKindCounts[k]);
    }
    if (month) row.Compute(0, 0);
    text += line + "\n";
  }
  return text;
}

void TEvaluationGrid::CopyTable() {
  if (QClipboard* clipboard = QApplication::clipboard()) {
    clipboard->setText(platform::ToQString(CopyText()));
  }
}

bool TEvaluationGrid::Command(int command) {
  if (command == kCopyTable) {
    CopyTable();
    return true;
  }
  return false;
}

void TEvaluationGrid::keyPressEvent(QKeyEvent* event) {
  // Copying is caught before the base sees the key, since the base uses keys to move the view and
  // passes the rest on to the document window.
  if (event->matches(QKeySequence::Copy)) {
    CopyTable();
    event->accept();
    return;
  }
  TDocumentGrid::keyPressEvent(event);
}

void TEvaluationGrid::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(QStringLiteral("&Kopieren\tStrg+C"));
  // A menu closed without a choice returns nullptr, which never equals copy, so the clipboard then
  // stays as it was.
  if (menu.exec(event->globalPos()) == copy) CopyTable();
}

void TEvaluationGrid::focusInEvent(QFocusEvent* event) {
  TDocumentGrid::focusInEvent(event);
  // The frame sets the menu to the window's MenuState whenever another
  // window becomes the active one; the grid taking the focus back from a
  // dialog or another window of the frame asks for it as well.
  platform::UpdateCommandStates();
}

// ---- TEvaluationWindow ------------------------------------------------------

TEvaluationWindow::TEvaluationWindow(QWidget* parent, int month)
    : TDocumentWindow(parent, QString(),
                      month == 0 ? kYearEvaluationHelpContext : kMonthEvaluationHelpContext),
      month_(month),
      headings_(EvaluationHeadings()) {
  setObjectName(QLatin1String(platform::kEvaluationWindowClass));
}

TEvaluationWindow* TEvaluationWindow::Create(const std::string& planFile, int month,
                                             QWidget* parent) {
  // Month 0 stands for the whole year and 1 to 12 for a single month. Anything else is turned away
  // before a window is made.
  if (month < 0 || month > 12) return nullptr;
  return CreateAndOpen([&] { return new TEvaluationWindow(parent, month); },
                       [&](TEvaluationWindow& window) { return window.Open(planFile); });
}

// The order matters: the year and the title come from the opened plan, and the grid reads the
// year, the headings and the day range from this window. SetGrid then hands the grid to the
// window, while evaluationGrid_ keeps its exact type.
bool TEvaluationWindow::Open(const std::string& planFile) {
  if (!OpenDocumentPlan(planFile)) return false;
  range_ = MonthDays(month_, Year());
  setWindowTitle(platform::ToQString(EvaluationTitle(*Plan(), month_)));
  evaluationGrid_ = new TEvaluationGrid(this, Plan(), Font());
  SetGrid(evaluationGrid_);
  return true;
}

void TEvaluationWindow::FontChanged() {
  // The new headings must be in place before the base passes the font on to the grid, because the
  // grid's column count is the length of the first heading line.
  headings_ = EvaluationHeadings();
  TDocumentWindow::FontChanged();
}

// Gives the whole table as text, name column included, for all rows and not just the visible ones.
// Before the grid exists only the two heading lines come back.
std::vector<std::string> TEvaluationWindow::TextLines() const {
  const size_t nameWidth = static_cast<size_t>(std::max<int>(MaxNameLength(), 0) + 1);
  // Brings a text to exactly the name width. At a width of 21, a text of 25 characters loses its
  // last four and one of 10 gets 11 blanks, so the figures line up in every row.
  auto padded = [nameWidth](std::string text) {
    if (text.size() > nameWidth) text.resize(nameWidth);
    text.resize(nameWidth, ' ');
    return text;
  };
  std::vector<std::string> lines;
  lines.push_back(padded({}) + headings_.Line1);
  lines.push_back(padded(headings_.NameTitle) + headings_.Line2);
  if (!evaluationGrid_) return lines;
  for (int r = 0; r < evaluationGrid_->RowCount(); ++r) {
    lines.push_back(padded(RowName(r)) + evaluationGrid_->LineOf(r));
  }
  return lines;
}

// Asks for room for the whole table, with one spare column and one spare line. Thirty rows make 2
// + 30 + 1 = 33 lines, which is 528 pixels at a line height of 16, plus the scroll bar.
QSize TEvaluationWindow::sizeHint() const {
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int columns = static_cast<int>(headings_.Line1.size()) + 1;
  const int lines = 2 + (evaluationGrid_ ? evaluationGrid_->RowCount() : 0) + 1;
  const QSize wanted(NamesWidth() + columns * CharWidth() + scrollBar,
                     lines * LineHeight() + scrollBar);
  const QMdiSubWindow* sub = platform::SubWindowOf(const_cast<TEvaluationWindow*>(this));
  // Width and height are limited separately, so a long plan loses height without losing width.
  return wanted.boundedTo(ArrangedRoom(sub, wanted));
}

platform::TMenuState TEvaluationWindow::MenuState() const {
  platform::TMenuState state;
  state.EvaluationPopup = true;
  // This is the same condition under which Command carries out the remaining-leave commands; the
  // two must change together.
  if (month_ == 0) {
    state.Commands = {platform::Id(platform::Command::TakeOverRemainingLeave),
                      platform::Id(platform::Command::ClearRemainingLeave),
                      platform::Id(platform::Command::ChangeRemainingLeave),
                      platform::Id(platform::Command::PrintEvaluation)};
  } else {
    state.Commands = {platform::Id(platform::Command::PrintEvaluation)};
  }
  // The plan it evaluates is saved from here too.
  state.Commands.push_back(platform::Id(platform::Command::SavePlan));
  return state;
}

// The name title belongs beside the second heading line. The label beside the first stays blank,
// as in TextLines.
std::string TEvaluationWindow::HeadingLabel(int line) const {
  return line == 1 ? headings_.NameTitle : std::string();
}

std::string TEvaluationWindow::HeadingLine(int line) const {
  if (line == 0) return headings_.Line1;
  if (line == 1) return headings_.Line2;
  return {};
}

// The window's own commands are tried first and the rest go to the base, which is also the only
// one asked when there is no plan.
bool TEvaluationWindow::Command(int command) {
  TPlan* plan = Plan();
  if (!plan) return TDocumentWindow::Command(command);
  // The carried-over leave is managed from the year's evaluation only.
  if (month_ == 0) {
    const bool changes = command == platform::Id(platform::Command::TakeOverRemainingLeave) ||
                         command == platform::Id(platform::Command::ClearRemainingLeave) ||
                         command == platform::Id(platform::Command::ChangeRemainingLeave);
    // One check covers all three changing commands before any of them runs. A refusal counts as
    // handled, since the user has already been told why; if the plan has become writable instead,
    // the command goes on.
    if (changes && RefuseChangeOfReadOnlyPlan(*plan)) return true;
    switch (command) {
      case platform::Id(platform::Command::TakeOverRemainingLeave):
        TakeOverRemainingLeaveCommand(*plan);
        return true;
      case platform::Id(platform::Command::ClearRemainingLeave):
        CutRemainingLeaveCommand(*plan);
        return true;
      case platform::Id(platform::Command::ChangeRemainingLeave):
        EditRemainingLeave(this, *plan);
        return true;
      default:
        break;
    }
  }
  switch (command) {
    case platform::Id(platform::Command::PrintEvaluation):
      print::PrintEvaluation(this, *plan, range_.FirstDay, range_.LastDay);
      return true;
    case platform::Id(platform::Command::PrintEmployeePlans):
      print::PrintEmployeePlans(this, *plan);
      return true;
    default:
      break;
  }
  if (command == kCopyTable && evaluationGrid_) {
    evaluationGrid_->CopyTable();
    return true;
  }
  return TDocumentWindow::Command(command);
}

bool OpenEvaluationWindow(const std::string& planFile, int month) {
  TEvaluationWindow* window = TEvaluationWindow::Create(planFile, month);
  if (!window) return false;
  // Without a frame to take it as a child, the window is shown on its own.
  if (QMdiSubWindow* sub = platform::AddChildWindow(window)) {
    // The size is raised to at least 320 by 200, each side separately: a hint of 250 by 400
    // becomes 320 by 400.
    ShowInWorkspace(sub, sub->sizeHint().expandedTo(QSize(320, 200)), window);
  } else {
    window->show();
  }
  return true;
}

// ---- Remaining leave --------------------------------------------------------

void TakeOverRemainingLeaveCommand(TPlan& plan) {
  TakeOverRemainingLeave(plan);
}

namespace {

// Dialog 114 "Resturlaub Vorjahr editieren": the employees in department
// order and the carried-over leave of the selected one.
class TRemainingLeaveDialog : public platform::THelpDialog {
 public:
  // The dialog writes into the caller's entries by reference, so they must outlive it. The plan
  // itself is only read here, for the names.
  TRemainingLeaveDialog(QWidget* parent, const TPlan& plan, std::vector<TCarriedOverEntry>& entries)
      : THelpDialog(parent, "114", "Resturlaub Vorjahr editieren", 120), entries_(entries) {
    AddLabelledListBox(201, "&Mitarbeiter:", 101);
    AddLabelledEdit(202, "&Resturlaub:", 102, 7);
    AddButtons(platform::ButtonRow::OkCancelHelp, "&Ok");
    if (plan.Department) {
      // Stopping at the shorter of the two lists ensures that each position in names_ is also
      // valid in entries_; the rest of the dialog relies on that.
      for (size_t k = 0; k < plan.Department->Employees.size() && k < entries_.size(); ++k) {
        names_.push_back(DisplayName(plan.Department->Employees[k]));
      }
    }
  }

 protected:
  void Opened() override {
    ClearItems(101);
    for (const std::string& name : names_) AddItem(101, name);
    // With no names shown_ stays -1, and Store then has nothing to check and lets the dialog
    // close.
    if (!names_.empty()) {
      SetSelection(101, 0);
      shown_ = 0;
      SetText(102, entries_[0].Text());
    }
  }

  // A click on the list first brings the focus and then the new selection. The typed text is
  // therefore stored while shown_ still names the old employee, and only afterwards does shown_
  // move on.
  void OnControl(int id, platform::ControlEvent event) override {
    if (id == 101 && event == platform::ControlEvent::FocusIn) {
      // Leaving the edit for the list stores what was typed into the entry shown.
      refused_ = !Store();
      if (refused_) return;
    } else if (id == 101 && event == platform::ControlEvent::SelectionChanged) {
      if (refused_) {
        // The click that left a refused entry does not choose another
        // employee: the entry stays shown, so that its correction goes
        // where it was meant and is not dropped.
        refused_ = false;
        SetSelection(101, shown_);
        // The list's handling of the click goes on after this and marks the
        // clicked entry; the entry shown is marked again once it is done.
        QMetaObject::invokeMethod(
            this, [this] { SetSelection(101, shown_); }, Qt::QueuedConnection);
        return;
      }
      const int selected = Selection(101);
      // An empty selection leaves the entry shown and its text as they are.
      if (selected >= 0 && selected < static_cast<int>(names_.size())) {
        shown_ = selected;
        SetText(102, entries_[static_cast<size_t>(selected)].Text());
      }
      return;
    }
    THelpDialog::OnControl(id, event);
  }

  // The text typed last may still be only in the edit, as it is otherwise stored when the list
  // takes the focus. It is stored here too, and a refused text keeps the dialog open.
  platform::Validation Validate(int) override {
    return Store() ? platform::Validation::Ok : platform::Validation::Stay;
  }

 private:
  // Checks the edit's text into the entry it shows; false (with the
  // message, the focus back in the edit) when the text is refused.
  bool Store() {
    // Nothing is shown, so there is nothing to refuse.
    if (shown_ < 0 || shown_ >= static_cast<int>(names_.size())) return true;
    if (CheckCarriedOverText(Text(102), entries_[static_cast<size_t>(shown_)]) ==
        EntryCheck::Invalid) {
      Focus(102);
      ShowCarriedOverInvalid();
      return false;
    }
    return true;
  }

  std::vector<TCarriedOverEntry>& entries_;
  std::vector<std::string> names_;
  // Position of the employee whose leave is in the edit, counted from 0 in both names_ and
  // entries_; -1 while there is none.
  int shown_ = -1;
  // The list took the focus from an entry that was refused.
  bool refused_ = false;
};

// Dialog 142 "Monats-Auswertung": twelve months under "Monat:".
class TMonthDialog : public platform::THelpDialog {
 public:
  TMonthDialog(QWidget* parent, int& position)
      : THelpDialog(parent, "142", "Monats-Auswertung", 0) {
    static const char* const kMonths[] = {"&Januar",    "&Februar", "&März",     "&April",
                                          "Ma&i",       "J&uni",    "Ju&li",     "Au&gust",
                                          "&September", "&Oktober", "&November", "&Dezember"};
    BeginGroup(100, "Monat:");
    std::vector<int> ids;
    // The ids are collected in calendar order, so position 0 is January with id 101 and position
    // 11 is December with id 112.
    for (int m = 0; m < 12; ++m) {
      AddRadioButton(101 + m, kMonths[m]);
      ids.push_back(101 + m);
    }
    EndGroup();
    AddButtons(platform::ButtonRow::OkCancel, "&Ok");
    TransferRadio(ids, position);
  }
};

}  // namespace

// The dialog works on a separate list of entries, which goes into the plan only after OK.
// Cancelling therefore drops all edits, including those already stored while moving between
// employees.
void EditRemainingLeave(QWidget* parent, TPlan& plan) {
  std::vector<TCarriedOverEntry> entries = CarriedOverEntries(plan);
  TRemainingLeaveDialog dialog(parent, plan, entries);
  if (dialog.Execute() != platform::kIdOk) return;
  ApplyCarriedOverEntries(plan, entries);
}

// One value shared by all callers for as long as the program runs, beginning with January. The
// reference lets the caller set it as well as read it.
int& RememberedEvaluationMonth() {
  static int month = 1;
  return month;
}

// Returns 1 to 12, or 0 when the dialog is cancelled. Because 0 means the whole year to
// OpenEvaluationWindow, callers must test for it before passing the result on.
int ChooseEvaluationMonth(QWidget* parent) {
  // Months count from 1 and dialog positions from 0: a remembered 5 preselects position 4, May.
  // The clamp keeps the position within the twelve buttons whatever was put into the shared value.
  int position = std::clamp(RememberedEvaluationMonth(), 1, 12) - 1;
  TMonthDialog dialog(parent, position);
  if (dialog.Execute() != platform::kIdOk) return 0;
  RememberedEvaluationMonth() = position + 1;
  return position + 1;
}

}  // namespace zep
