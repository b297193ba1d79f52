// The plan grid.
#include "ui/plans/plan_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/dates/dates.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "platform/host.h"
#include "ui/plans/cell_colours.h"
#include "ui/plans/plan_dialogs.h"
#include "ui/plans/plan_history.h"
#include "ui/plans/plan_ical_export.h"
#include "widgets/commands.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// The caret is a bar one cell wide and twice the border height of a window high.
constexpr int kCaretHeight = 2;
constexpr int kAutoScrollInterval = 60;  // milliseconds

// The value a day-kind command passes to SetDayMark, or 0 for another command.
DayWord DayKindValue(int command) {
  switch (command) {
    case platform::Id(platform::Command::Leave):
      return dkLeave;
    case platform::Id(platform::Command::SpecialLeave):
      return dkSpecialLeave;
    case platform::Id(platform::Command::WorkingDay):
      return dkWorkday;
    case platform::Id(platform::Command::HalfDay):
      return dkHalfDay;
    case platform::Id(platform::Command::FreeDay):
      return kFreeDayCommand;
    case platform::Id(platform::Command::Absence):
      return dkAbsence;
    case platform::Id(platform::Command::LeaveLock):
      return dkLeaveLock;
    case platform::Id(platform::Command::LiftLeaveLock):
      return kUnlockCommand;
    default:
      break;
  }
  if (command >= Id(platform::Command::FirstUserKind) &&
      command < Id(platform::Command::FirstUserKind) + kUserKindCount)
    return UserKindBit(command - Id(platform::Command::FirstUserKind));
  return 0;
}

// For each group of the department, whether the employee of a row is a
// member, and on which days of a span the group lacks its minimum staffing.
class StaffingView {
 public:
  StaffingView(const TPlan& plan, int firstDay, int lastDay) : firstDay_(firstDay) {
    if (!plan.Department || lastDay < firstDay) return;
    auto& groups = plan.Department->Groups;
    shortDays_.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      auto& days = shortDays_[g];
      days.resize(static_cast<size_t>(lastDay - firstDay + 1));
      for (int d = firstDay; d <= lastDay; ++d) {
        days[static_cast<size_t>(d - firstDay)] = !IsFullyStaffed(groups[g], plan, d);
      }
    }
    department_ = plan.Department;
  }

  // The groups the employee of the row belongs to.
  std::vector<size_t> GroupsOf(int row) const {
    std::vector<size_t> member;
    if (!department_ || row < 0 || row >= static_cast<int>(department_->Employees.size()))
      return member;
    const auto number =
        static_cast<uint16_t>(department_->Employees[static_cast<size_t>(row)].Number);
    for (size_t g = 0; g < department_->Groups.size(); ++g) {
      if (department_->Groups[g].IsMember(number)) member.push_back(g);
    }
    return member;
  }

  bool Short(const std::vector<size_t>& groups, int day) const {
    for (size_t g : groups) {
      if (shortDays_[g][static_cast<size_t>(day - firstDay_)]) return true;
    }
    return false;
  }

 private:
  int firstDay_;
  const TDepartment* department_ = nullptr;
  std::vector<std::vector<bool>> shortDays_;
};

CellFont FontOf(DayWord f, const StaffingView& staffing, const std::vector<size_t>& groups,
                int day) {
  if (f & dkLeaveLock) return CellFont::Underlined;
  if ((f & (dkWeekend | dkHoliday)) == 0 && !groups.empty() && staffing.Short(groups, day))
    return CellFont::Italic;
  return CellFont::Normal;
}

// The symbols, fonts and colour indexes (ColourIndexOf) of a span of a row's days.
void CellsOf(const TPlan& plan, const StaffingView& staffing, int row, int firstDay, int lastDay,
             std::string& symbols, std::vector<CellFont>& fonts, std::vector<int8_t>* colours) {
  symbols.clear();
  fonts.clear();
  if (colours) colours->clear();
  const TPlanRow* planRow = plan.Rows.At(row);
  if (!planRow) return;
  lastDay = std::min<int>(lastDay, planRow->DaysInYear);
  if (lastDay < firstDay) return;
  const std::vector<size_t> groups = staffing.GroupsOf(row);
  symbols.reserve(static_cast<size_t>(lastDay - firstDay + 1));
  fonts.reserve(static_cast<size_t>(lastDay - firstDay + 1));
  if (colours) colours->reserve(static_cast<size_t>(lastDay - firstDay + 1));
  for (int d = firstDay; d <= lastDay; ++d) {
    const DayWord f = planRow->Days[static_cast<size_t>(d)];
    const uint8_t symbol = SymbolOf(f, Symbols());
    symbols += symbol == 0 ? ' ' : static_cast<char>(symbol);
    fonts.push_back(FontOf(f, staffing, groups, d));
    if (colours) colours->push_back(static_cast<int8_t>(ColourIndexOf(f)));
  }
}

// The grid whose cursor the status line describes, so that the text goes
// when that grid does or another window of the workspace takes the focus.
TPlanGrid* statusOwner = nullptr;

QStatusBar* MainStatusBar() {
  if (!platform::MainFrame()) return nullptr;
  auto* main = qobject_cast<QMainWindow*>(platform::MainFrame()->FrameWidget());
  return main ? main->statusBar() : nullptr;
}

// A scroll bar that keeps the modifiers of the mouse or wheel event it is handling: from a
// button's press to its release, since the arrow and page steps of a held button repeat after
// the press, and for a wheel event's own steps. The grid asks its scroll bars whether Shift is
// held instead of asking the application, whose modifiers are those of the last input event
// anywhere, which may have left Shift down in another window. A scroll by the program, without
// an event of the bar's own, counts as one without modifiers.
class TScrollBarWithModifiers : public QScrollBar {
 public:
  explicit TScrollBarWithModifiers(Qt::Orientation orientation) : QScrollBar(orientation) {}

  bool ShiftHeld() const { return modifiers_.testFlag(Qt::ShiftModifier); }

 protected:
  bool event(QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool dragging =
        type == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || dragging ||
        type == QEvent::Wheel)
      modifiers_ = static_cast<QInputEvent*>(event)->modifiers();
    const bool handled = QScrollBar::event(event);
    if (type == QEvent::MouseButtonRelease || type == QEvent::Wheel) modifiers_ = Qt::NoModifier;
    return handled;
  }

 private:
  Qt::KeyboardModifiers modifiers_;
};

bool ShiftHeldOn(const QScrollBar* bar) {
  const auto* withModifiers = dynamic_cast<const TScrollBarWithModifiers*>(bar);
  return withModifiers && withModifiers->ShiftHeld();
}

}  // namespace

TGoToTarget& GoToTarget() {
  static TGoToTarget target;
  return target;
}

TPlanGrid::TPlanGrid(TDocumentWindow* document, TPlan* plan, const QFont& font)
    : TDocumentGrid(document, plan, font, 3), daysInYear_(zep::DaysInYear(plan->Year)) {
  MakeFonts(font);
  autoScroll_.setInterval(kAutoScrollInterval);
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScroll(); });
  // The scroll bars tell a scroll with Shift held by their own events (see scrollContentsBy).
  setHorizontalScrollBar(new TScrollBarWithModifiers(Qt::Horizontal));
  setVerticalScrollBar(new TScrollBarWithModifiers(Qt::Vertical));
  // Clicks on the scroll bars do not take the focus away from the cells.
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  UpdateScrollRanges();
}

TPlanGrid::~TPlanGrid() {
  ClearStatus();
}

int TPlanGrid::RowCount() const {
  return Plan() ? Plan()->Rows.Count() : 0;
}

void TPlanGrid::MakeFonts(const QFont& font) {
  underlined_ = font;
  underlined_.setUnderline(true);
  italic_ = font;
  italic_.setItalic(true);
  const int cellWidth = CharacterCell(font).width();
  painters_.clear();
  painters_.emplace_back(font, cellWidth);
  painters_.emplace_back(underlined_, cellWidth);
  painters_.emplace_back(italic_, cellWidth);
}

void TPlanGrid::SetFont(const QFont& font) {
  MakeFonts(font);
  TDocumentGrid::SetFont(font);
  PlaceCursor(true);
}

TCellRange TPlanGrid::MarkedCells() const {
  const QPoint cursor = CursorCell();
  TCellRange r;
  r.FirstColumn = std::min(anchorColumn_, cursor.x());
  r.LastColumn = std::max(anchorColumn_, cursor.x());
  r.FirstRow = std::min(anchorRow_, cursor.y());
  r.LastRow = std::max(anchorRow_, cursor.y());
  return r;
}

TMarkedRange TPlanGrid::MarkedRange() const {
  const QPoint cursor = CursorCell();
  return TMarkedRange::Between(anchorRow_, anchorColumn_ + 1, cursor.y(), cursor.x() + 1);
}

bool TPlanGrid::SelectionVisible() const {
  return Anchor() != CursorCell();
}

CellFont TPlanGrid::FontOfCell(int row, int day) const {
  std::string symbols;
  std::vector<CellFont> fonts;
  RowCells(row, day, day, symbols, fonts);
  return fonts.empty() ? CellFont::Normal : fonts.front();
}

void TPlanGrid::RowCells(int row, int firstDay, int lastDay, std::string& symbols,
                         std::vector<CellFont>& fonts) const {
  const StaffingView staffing(*Plan(), firstDay, lastDay);
  CellsOf(*Plan(), staffing, row, firstDay, lastDay, symbols, fonts, nullptr);
}

int TPlanGrid::ColourOfCell(int row, int day) const {
  const TPlanRow* planRow = Plan() ? Plan()->Rows.At(row) : nullptr;
  if (!planRow || day < 1 || day > planRow->DaysInYear) return TCellColours::kPlain;
  return ColourIndexOf(planRow->Days[static_cast<size_t>(day)]);
}

QRect TPlanGrid::CellsRect(const TCellRange& cells) const {
  if (cells.Empty()) return {};
  const int x0 = (cells.FirstColumn - XPos()) * CellWidth();
  const int y0 = (cells.FirstRow - YPos()) * CellHeight();
  const int x1 = (cells.LastColumn - XPos() + 1) * CellWidth();
  const int y1 = (cells.LastRow - YPos() + 1) * CellHeight();
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(viewport()->rect());
}

QRect TPlanGrid::CaretRect() const {
  return QRect(cursorColumn_ * CellWidth(), cursorRow_ * CellHeight() + CellHeight() / 2,
               CellWidth(), kCaretHeight);
}

void TPlanGrid::PaintCells(QPainter& painter, const QRect& dirty) {
  const QPalette& pal = palette();
  painter.fillRect(dirty, pal.color(QPalette::Base));
  if (!Plan()) return;
  const int cw = CellWidth();
  const int ch = CellHeight();
  const int firstColumn = std::max(0, dirty.left() / cw);
  const int lastColumn = dirty.right() / cw;
  const int firstLine = std::max(0, dirty.top() / ch);
  const int lastLine = dirty.bottom() / ch;
  const int firstDay = XPos() + firstColumn + 1;
  const int lastDay = std::min(daysInYear_, XPos() + lastColumn + 1);
  if (lastDay < firstDay) return;

  const int ascent = QFontMetrics(Font()).ascent();
  const TCellRange marked = SelectionVisible() ? MarkedCells() : TCellRange{};
  const TCellColours colours(pal);
  const int caretDay = XPos() + cursorColumn_ + 1;
  const bool caretShown = hasFocus();
  // What the caret's cell holds, for drawing it inverted at the end.
  struct {
    bool found = false;
    char symbol = ' ';
    CellFont font = CellFont::Normal;
    QColor fill, text;
  } caret;

  const StaffingView staffing(*Plan(), firstDay, lastDay);
  std::string symbols;
  std::vector<CellFont> cellFonts;
  std::vector<int8_t> cellColours;
  for (int line = firstLine; line <= lastLine; ++line) {
    const int row = YPos() + line;
    if (row >= RowCount()) break;
    CellsOf(*Plan(), staffing, row, firstDay, lastDay, symbols, cellFonts, &cellColours);
    const int y = line * ch;
    const bool rowMarked = !marked.Empty() && row >= marked.FirstRow && row <= marked.LastRow;
    const auto inRange = [&](size_t i) {
      const int column = firstDay - 1 + static_cast<int>(i);
      return rowMarked && column >= marked.FirstColumn && column <= marked.LastColumn;
    };
    const auto fillOf = [&](size_t i) -> const QColor& {
      return inRange(i) ? colours.MarkedFill(cellColours[i]) : colours.Fill(cellColours[i]);
    };
    const auto textOf = [&](size_t i) -> const QColor& {
      return inRange(i) ? colours.MarkedText(cellColours[i]) : colours.Text(cellColours[i]);
    };
    const auto xOf = [&](size_t i) { return (firstDay - 1 + static_cast<int>(i) - XPos()) * cw; };
    // The fills first, a run of cells of one colour as one rectangle; the
    // base is there already.
    const QColor& base = colours.Fill(TCellColours::kPlain);
    for (size_t start = 0; start < symbols.size();) {
      const QColor& fill = fillOf(start);
      size_t end = start + 1;
      while (end < symbols.size() && fillOf(end) == fill) ++end;
      if (fill != base)
        painter.fillRect(QRect(xOf(start), y, static_cast<int>(end - start) * cw, ch), fill);
      start = end;
    }
    // Inside the marked range a strip at the foot of each cell keeps the
    // colour of its kind in sight.
    const int strip = std::max(2, ch / 6);
    for (size_t start = 0; start < symbols.size();) {
      const int kind = static_cast<uint8_t>(cellColours[start]);  // [0, 127]
      size_t end = start + 1;
      while (end < symbols.size() && cellColours[end] == kind && inRange(end) == inRange(start))
        ++end;
      if (inRange(start) && colours.Filled(kind))
        painter.fillRect(
            QRect(xOf(start), y + ch - strip, static_cast<int>(end - start) * cw, strip),
            colours.Fill(kind));
      start = end;
    }
    // Then the symbols: runs of cells of one font and one text colour are
    // drawn as one string.
    for (size_t start = 0; start < symbols.size();) {
      const QColor& text = textOf(start);
      size_t end = start + 1;
      while (end < symbols.size() && cellFonts[end] == cellFonts[start] && textOf(end) == text)
        ++end;
      painter.setPen(text);
      painters_[static_cast<size_t>(cellFonts[start])].Draw(
          painter, xOf(start), y + ascent, std::string_view(symbols).substr(start, end - start));
      start = end;
    }
    if (caretShown && line == cursorRow_ && caretDay >= firstDay &&
        caretDay < firstDay + static_cast<int>(symbols.size())) {
      const auto i = static_cast<size_t>(caretDay - firstDay);
      caret = {true, symbols[i], cellFonts[i], fillOf(i), textOf(i)};
    }
  }
  if (caret.found) {
    // The caret shows its cell inverted: a bar in the cell's text colour with
    // the symbol's strokes under it in the cell's fill, so that it stands out
    // on any fill and the symbol stays readable.
    const QRect bar = CaretRect();
    painter.fillRect(bar, caret.text);
    painter.save();
    painter.setClipRect(bar, Qt::IntersectClip);
    painter.setPen(caret.fill);
    painters_[static_cast<size_t>(caret.font)].Draw(painter, bar.left(), cursorRow_ * ch + ascent,
                                                    std::string_view(&caret.symbol, 1));
    painter.restore();
  }
}

void TPlanGrid::PlaceCursor(bool extend) {
  cursorColumn_ = std::clamp(cursorColumn_, 0, std::max(0, daysInYear_ - 1 - XPos()));
  cursorRow_ = std::clamp(cursorRow_, 0, std::max(0, RowCount() - 1 - YPos()));
  if (!extend) {
    const QPoint cell = CursorCell();
    anchorColumn_ = cell.x();
    anchorRow_ = cell.y();
  }
  // Only the cells whose look changed are painted again: the range as it
  // was and as it is, and the old and new caret.
  const TCellRange range = SelectionVisible() ? MarkedCells() : TCellRange{};
  const QRect caret = CaretRect();
  if (!(range == shownRange_)) {
    viewport()->update(CellsRect(shownRange_));
    viewport()->update(CellsRect(range));
  }
  if (caret != shownCaret_) {
    viewport()->update(shownCaret_);
    viewport()->update(caret);
  }
  shownRange_ = range;
  shownCaret_ = caret;
  StatusChanged();
}

void TPlanGrid::scrollContentsBy(int dx, int dy) {
  TDocumentGrid::scrollContentsBy(dx, dy);
  // The cells all moved; what is shown is drawn anew.
  shownRange_ = TCellRange{};
  shownCaret_ = QRect();
  if (scrollingByGrid_ == 0) {
    // A scroll bar or the wheel keeps the cursor's place in the view; the
    // range collapses to it unless Shift is held in the scroll bar's or the wheel's event.
    PlaceCursor(ShiftHeldOn(horizontalScrollBar()) || ShiftHeldOn(verticalScrollBar()));
  }
}

void TPlanGrid::KeepCursorWhileTheRangeNarrows(const std::function<void()>& narrow) {
  const QPoint kept = CursorCell();
  const int yBefore = YPos();
  ++scrollingByGrid_;
  narrow();
  --scrollingByGrid_;
  if (YPos() != yBefore) {
    cursorRow_ = kept.y() - YPos();
    PlaceCursor(true);
  }
}

void TPlanGrid::showEvent(QShowEvent* event) {
  KeepCursorWhileTheRangeNarrows([&] { TDocumentGrid::showEvent(event); });
}

void TPlanGrid::resizeEvent(QResizeEvent* event) {
  // A taller view, or one shown for the first time, lowers the largest scroll
  // position, which may move the view up; the cursor and the range stay on
  // their cells.
  KeepCursorWhileTheRangeNarrows([&] { TDocumentGrid::resizeEvent(event); });
  // When the window is made smaller, the view follows the cursor, so that the
  // cell the commands change stays in sight; the cell and the range stay.
  const QSize before = event->oldSize();
  if (!isVisible() || !before.isValid()) return;
  const int overX = cursorColumn_ - (PageWidth() - 1);
  const int overY = cursorRow_ - (PageHeight() - 1);
  const bool narrower = event->size().width() < before.width() && overX > 0;
  const bool lower = event->size().height() < before.height() && overY > 0;
  if (!narrower && !lower) return;
  const QPoint cell = CursorCell();
  ++scrollingByGrid_;
  ScrollTo(XPos() + (narrower ? overX : 0), YPos() + (lower ? overY : 0));
  --scrollingByGrid_;
  cursorColumn_ = cell.x() - XPos();
  cursorRow_ = cell.y() - YPos();
  PlaceCursor(true);
}

void TPlanGrid::Restore(int xPos, int yPos, QPoint cursor, QPoint anchor) {
  // The ranges as they are now: a grid that is not shown lets any row be the first.
  UpdateScrollRanges();
  ++scrollingByGrid_;
  ScrollTo(xPos, yPos);
  --scrollingByGrid_;
  // Where the view cannot scroll as far as it was, the cursor stays on its cell.
  cursorColumn_ = cursor.x() + xPos - XPos();
  cursorRow_ = cursor.y() + yPos - YPos();
  anchorColumn_ = std::clamp(anchor.x(), 0, std::max(0, daysInYear_ - 1));
  anchorRow_ = std::clamp(anchor.y(), 0, std::max(0, RowCount() - 1));
  PlaceCursor(true);
  viewport()->update();
}

void TPlanGrid::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  // The last cell that lies wholly in the view.
  const int pageColumn = PageWidth() - 1;
  const int pageRow = PageHeight() - 1;
  int x = XPos();
  int y = YPos();
  switch (event->key()) {
    case Qt::Key_Right:
      if (ctrl)
        x += PageWidth();
      else if (cursorColumn_ < pageColumn)
        ++cursorColumn_;
      else
        ++x;
      break;
    case Qt::Key_Left:
      if (ctrl)
        x -= PageWidth();
      else if (cursorColumn_ > 0)
        --cursorColumn_;
      else
        --x;
      break;
    case Qt::Key_Down:
      if (ctrl)
        y += PageHeight();
      else if (cursorRow_ < pageRow)
        ++cursorRow_;
      else
        ++y;
      break;
    case Qt::Key_Up:
      if (ctrl)
        y -= PageHeight();
      else if (cursorRow_ > 0)
        --cursorRow_;
      else
        --y;
      break;
    case Qt::Key_PageDown:
      y = ctrl ? MaxYPos() : y + PageHeight();
      break;
    case Qt::Key_PageUp:
      y = ctrl ? 0 : y - PageHeight();
      break;
    case Qt::Key_Home:
      cursorColumn_ = 0;
      cursorRow_ = 0;
      if (ctrl) x = y = 0;
      break;
    case Qt::Key_End:
      cursorColumn_ = pageColumn;
      cursorRow_ = pageRow;
      if (ctrl) {
        x = MaxXPos();
        y = MaxYPos();
      }
      break;
    case Qt::Key_Backspace:
      // Backspace is the control character of Ctrl+H, half a day, while the
      // plan commands are enabled.
      if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (platform::MainFrame() &&
            platform::MainFrame()->IsCommandEnabled(platform::Id(platform::Command::HalfDay))) {
          ApplyDayKind(dkHalfDay);
          event->accept();
          return;
        }
      }
      TDocumentGrid::keyPressEvent(event);
      return;
    default:
      // F1 and the other keys go on to the document window and the frame.
      TDocumentGrid::keyPressEvent(event);
      return;
  }
  ++scrollingByGrid_;
  ScrollTo(x, y);
  --scrollingByGrid_;
  PlaceCursor(shift);
  event->accept();
}

void TPlanGrid::CursorToPoint(QPoint pos, bool extend) {
  // Inside the view the cell under the mouse; beyond an edge the last cell
  // that lies wholly in the view on that side.
  const QRect view = viewport()->rect();
  cursorColumn_ = pos.x() < 0              ? 0
                  : pos.x() > view.right() ? PageWidth() - 1
                                           : pos.x() / CellWidth();
  cursorRow_ = pos.y() < 0               ? 0
               : pos.y() > view.bottom() ? PageHeight() - 1
                                         : pos.y() / CellHeight();
  PlaceCursor(extend);
}

void TPlanGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    TDocumentGrid::mousePressEvent(event);
    return;
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  dragging_ = true;
  dragPos_ = event->position().toPoint();
  CursorToPoint(dragPos_, event->modifiers().testFlag(Qt::ShiftModifier));
  event->accept();
}

void TPlanGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  dragPos_ = event->position().toPoint();
  CursorToPoint(dragPos_, true);
  // Outside the view the grid scrolls toward the mouse until it comes back
  // or the button is let go.
  if (viewport()->rect().contains(dragPos_)) {
    autoScroll_.stop();
  } else if (!autoScroll_.isActive()) {
    autoScroll_.start();
  }
  event->accept();
}

void TPlanGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    autoScroll_.stop();
  }
  TDocumentGrid::mouseReleaseEvent(event);
}

void TPlanGrid::AutoScroll() {
  if (!dragging_) {
    autoScroll_.stop();
    return;
  }
  const QRect view = viewport()->rect();
  int dx = 0, dy = 0;
  if (dragPos_.x() < view.left()) dx = -1;
  if (dragPos_.x() > view.right()) dx = 1;
  if (dragPos_.y() < view.top()) dy = -1;
  if (dragPos_.y() > view.bottom()) dy = 1;
  if (dx == 0 && dy == 0) {
    autoScroll_.stop();
    return;
  }
  ++scrollingByGrid_;
  ScrollTo(XPos() + dx, YPos() + dy);
  --scrollingByGrid_;
  CursorToPoint(dragPos_, true);
}

void TPlanGrid::focusInEvent(QFocusEvent* event) {
  TDocumentGrid::focusInEvent(event);
  // The menu follows the active window; taking the focus makes sure it is this one's.
  platform::UpdateCommandStates();
  viewport()->update(CaretRect());
  shownCaret_ = CaretRect();
  StatusChanged();
}

void TPlanGrid::focusOutEvent(QFocusEvent* event) {
  TDocumentGrid::focusOutEvent(event);
  viewport()->update(CaretRect());
  dragging_ = false;
  autoScroll_.stop();
  // The status line keeps the day while a dialog or a menu has the focus, and
  // is cleared when another window of the workspace takes it.
  if (event->reason() == Qt::MenuBarFocusReason || event->reason() == Qt::PopupFocusReason) return;
  QTimer::singleShot(0, this, [this] {
    QWidget* now = QApplication::focusWidget();
    if (now == this || !now || !platform::MainFrame()) return;
    if (now->window() != platform::MainFrame()->FrameWidget()) return;
    ClearStatus();
  });
}

void TPlanGrid::ShowRange(const TCellRange& range) {
  ++scrollingByGrid_;
  ScrollTo(range.FirstColumn, range.FirstRow);
  --scrollingByGrid_;
  cursorColumn_ = range.FirstColumn - XPos();
  cursorRow_ = range.FirstRow - YPos();
  anchorColumn_ = std::clamp(range.LastColumn, 0, std::max(0, daysInYear_ - 1));
  anchorRow_ = std::clamp(range.LastRow, 0, std::max(0, RowCount() - 1));
  PlaceCursor(true);
}

void TPlanGrid::ShowChange(const TPlanChange& change) {
  TCellRange range;
  range.FirstColumn = std::clamp(change.FirstDay - 1, 0, std::max(0, daysInYear_ - 1));
  range.LastColumn =
      std::clamp(change.LastDay - 1, range.FirstColumn, std::max(0, daysInYear_ - 1));
  range.FirstRow = std::clamp(change.FirstRow, 0, std::max(0, RowCount() - 1));
  range.LastRow = std::clamp(change.FirstRow + static_cast<int>(change.Before.size()) - 1,
                             range.FirstRow, std::max(0, RowCount() - 1));
  // The range is marked as the command had it. The view moves only along the
  // direction in which its first cell is out of sight, and then puts it first.
  int x = XPos();
  int y = YPos();
  if (range.FirstColumn < x || range.FirstColumn >= x + PageWidth()) x = range.FirstColumn;
  if (range.FirstRow < y || range.FirstRow >= y + PageHeight()) y = range.FirstRow;
  ++scrollingByGrid_;
  ScrollTo(x, y);
  --scrollingByGrid_;
  cursorColumn_ = range.FirstColumn - XPos();
  cursorRow_ = range.FirstRow - YPos();
  anchorColumn_ = range.LastColumn;
  anchorRow_ = range.LastRow;
  PlaceCursor(true);
}

void TPlanGrid::GoTo(int column, int row) {
  ++scrollingByGrid_;
  ScrollTo(column, row);
  --scrollingByGrid_;
  cursorColumn_ = 0;
  cursorRow_ = 0;
  PlaceCursor(false);
}

void TPlanGrid::MarkRangeDialog() {
  TCellRange range = lastMarked_;
  if (range.Empty()) range = TCellRange{0, 0, 0, 0};
  if (!RunMarkRangeDialog(this, *Plan(), range)) return;
  lastMarked_ = range;
  ShowRange(range);
}

void TPlanGrid::GoToDialog() {
  TGoToTarget target = GoToTarget();
  if (!RunGoToDialog(this, *Plan(), target)) return;
  GoToTarget() = target;
  GoTo(target.Column, target.Row);
}

void TPlanGrid::ApplyDayKind(DayWord value) {
  if (!Plan() || RefuseChangeOfReadOnlyPlan(*Plan())) return;
  const TMarkedRange range = MarkedRange();
  changedFirstDay_ = range.FirstDay;
  changedLastDay_ = range.LastDay;
  QPointer<TPlanGrid> self(this);
  SetDayMarkWithUndo(*Plan(), range, value);
  if (self) StatusChanged();
}

void TPlanGrid::RepaintChanged() {
  if (changedLastDay_ >= changedFirstDay_) {
    // The changed days of every row: the staffing of the groups, and so the
    // fonts of other employees, can change on those days as well.
    const int x0 = (changedFirstDay_ - 1 - XPos()) * CellWidth();
    const int x1 = (changedLastDay_ - XPos()) * CellWidth();
    viewport()->update(QRect(x0, 0, x1 - x0, viewport()->height()));
    changedFirstDay_ = 0;
    changedLastDay_ = -1;
  } else {
    viewport()->update();
  }
}

bool TPlanGrid::Command(int command) {
  // A plan shown read-only refuses a change at once, with the reason, instead of taking it
  // and refusing only the save (the day kinds check in ApplyDayKind).
  const bool undoOrRedo = command == platform::Id(platform::Command::Undo) ||
                          command == platform::Id(platform::Command::Redo);
  if (undoOrRedo && Plan() && RefuseChangeOfReadOnlyPlan(*Plan())) return true;
  if (const DayWord value = DayKindValue(command)) {
    ApplyDayKind(value);
    return true;
  }
  switch (command) {
    case platform::Id(platform::Command::MarkRange):
      MarkRangeDialog();
      return true;
    case platform::Id(platform::Command::GoTo):
      GoToDialog();
      return true;
    case platform::Id(platform::Command::Undo):
    case platform::Id(platform::Command::Redo): {
      const TPlanChange* change = command == platform::Id(platform::Command::Undo)
                                      ? UndoDayMark(*Plan())
                                      : RedoDayMark(*Plan());
      if (change) {
        ShowChange(*change);
      } else {
        platform::CurrentHost().Beep();
      }
      return true;
    }
    default:
      return false;
  }
}

long TPlanGrid::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  if (message == platform::um_UserKindsChanged) {
    platform::UpdateCommandStates();
    return 1;
  }
  return TDocumentGrid::WindowMessage(message, wParam, lParam);
}

std::string TPlanGrid::CursorDescription() const {
  if (!Plan()) return {};
  const QPoint cell = CursorCell();
  const int dayOfYear = cell.x() + 1;
  const int year = Plan()->Year;
  int16_t day = 0, month = 0;
  DayOfYearToDate(dayOfYear, day, month, year);
  // The weekday by the calendar's names, or by the usual ones when it has none.
  static const char* const kWeekdays[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                          "Freitag", "Samstag",  "Sonntag"};
  const int weekday = Weekday(day, month, year);
  std::string text = CurrentCalendar() ? CurrentCalendar()->WeekdayName(weekday) : std::string();
  if (text.empty()) text = kWeekdays[weekday];
  text += ", ";
  text += Format("%d.%d.%d", day, month, year);
  if (CurrentCalendar()) {
    for (int16_t index : CurrentCalendar()->GetDayHolidays(dayOfYear, year)) {
      if (index < 0) break;
      if (!CurrentCalendar()->IsHolidayActive(index)) continue;
      text += " - " + CurrentCalendar()->Holidays()[static_cast<size_t>(index)].Name;
    }
  }
  if (Plan()->Department && cell.y() < static_cast<int>(Plan()->Department->Employees.size())) {
    const TEmployee& employee = Plan()->Department->Employees[static_cast<size_t>(cell.y())];
    text += "    " + employee.Name;
    if (!employee.FirstName.empty() && employee.FirstName != " ") text += ", " + employee.FirstName;
  }
  return text;
}

void TPlanGrid::StatusChanged() {
  if (!hasFocus()) return;
  QStatusBar* bar = MainStatusBar();
  if (!bar) return;
  if (!statusWatched_) {
    // The menu items, which have no status tips, blank the line as the mouse
    // passes over them; the day under the cursor stays instead.
    statusWatched_ = true;
    connect(bar, &QStatusBar::messageChanged, this, [this, bar](const QString& text) {
      if (text.isEmpty() && statusOwner == this)
        bar->showMessage(platform::ToQString(CursorDescription()));
    });
  }
  statusOwner = this;
  bar->showMessage(platform::ToQString(CursorDescription()));
  bar->show();
}

void TPlanGrid::ClearStatus() {
  if (statusOwner != this) return;
  statusOwner = nullptr;
  if (QStatusBar* bar = MainStatusBar()) bar->clearMessage();
}

}  // namespace zep
