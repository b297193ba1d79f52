// The group occupancy window and its grid.
#include "ui/plans/group_window.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/common/texts.h"
#include "core/dates/dates.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "print/print_commands.h"
#include "ui/plans/cell_colours.h"
#include "ui/plans/cell_text.h"
#include "ui/plans/workspace_placement.h"
#include "widgets/commands.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"

namespace zep {

// ---- TGroupGrid -------------------------------------------------------------

TGroupGrid::TGroupGrid(TGroupWindow* window, TPlan* plan, const QFont& font, int daysInYear)
    : TDocumentGrid(window, plan, font, 3), daysInYear_(daysInYear) {
  // From this body on, virtual calls reach this class's RowCount and ColumnCount; during the base
  // constructor they would not, and daysInYear_, which ColumnCount returns, was not yet set.
  UpdateScrollRanges();
}

// Zero without a plan or department, which ends the paint loop at once and makes StaffedDays
// refuse every index.
int TGroupGrid::RowCount() const {
  return Plan() && Plan()->Department ? static_cast<int>(Plan()->Department->Groups.size()) : 0;
}

// Asks IsFullyStaffed once for each day of the year, so a call costs 365 or 366 queries. Day d
// lands at index d - 1. A group out of range gives an empty vector, not a year of unstaffed days.
std::vector<bool> TGroupGrid::StaffedDays(int group) const {
  if (!Plan() || !Plan()->Department || group < 0 || group >= RowCount()) return {};
  TGroup& g = Plan()->Department->Groups[static_cast<size_t>(group)];
  std::vector<bool> full(static_cast<size_t>(daysInYear_));
  for (int d = 1; d <= daysInYear_; ++d)
    full[static_cast<size_t>(d - 1)] = IsFullyStaffed(g, *Plan(), d);
  return full;
}

// One character per day, so an index into the line is also an index into the days; PaintCells
// relies on this when it cuts runs out of the line.
std::string TGroupGrid::LineOf(const std::vector<bool>& full) {
  std::string line(full.size(), ' ');
  for (size_t d = 0; d < full.size(); ++d)
    line[d] =
        static_cast<char>(full[d] ? Symbols()[kSymbolGroupFull] : Symbols()[kSymbolGroupShort]);
  return line;
}

std::string TGroupGrid::LineOf(int group) const {
  return LineOf(StaffedDays(group));
}

// Draws the visible part of the rows that touch the dirty area. The whole area gets the base
// colour first, so a run whose state has no fill of its own keeps that background.
void TGroupGrid::PaintCells(QPainter& painter, const QRect& dirty) {
  painter.fillRect(dirty, palette().color(QPalette::Base));
  const TCellColours colours(palette());
  const TCellPainter cells(Font(), CellWidth());
  const int ascent = QFontMetrics(Font()).ascent();
  const int first = XPos();
  // The division rounds down, so the extra columns cover a cell cut off at the right edge: 105
  // pixels at 10 per cell give 10 + 2 = 12 columns.
  const int count = viewport()->width() / CellWidth() + 2;
  for (int i = 0;; ++i) {
    const int g = YPos() + i;
    const int y = i * CellHeight();
    if (g >= RowCount() || y >= viewport()->height()) break;
    // QRect::bottom() is the last row of pixels inside the rectangle, hence > and not >=. Skipping
    // here comes before StaffedDays, which would go through the whole year for a row that needs no
    // painting.
    if (y + CellHeight() <= dirty.top() || y > dirty.bottom()) continue;
    const std::vector<bool> full = StaffedDays(g);
    const std::string line = LineOf(full);
    if (first >= static_cast<int>(line.size())) continue;
    const size_t last = std::min(line.size(), static_cast<size_t>(first + count));
    // Runs of days of one state: a fill and one string each.
    for (size_t start = static_cast<size_t>(first); start < last;) {
      // Here end is one past the run. With first = 10, days 10 to 12 full and 13 short, the first
      // run is 10 to 13: drawn at x = 0, three cells wide, and the next starts at three cells.
      size_t end = start + 1;
      while (end < last && full[end] == full[start]) ++end;
      const int kind = full[start] ? kSymbolGroupFull : kSymbolGroupShort;
      const int x = static_cast<int>(start - static_cast<size_t>(first)) * CellWidth();
      if (colours.Filled(kind))
        painter.fillRect(QRect(x, y, static_cast<int>(end - start) * CellWidth(), CellHeight()),
                         colours.Fill(kind));
      painter.setPen(colours.Text(kind));
      cells.Draw(painter, x, y + ascent, std::string_view(line).substr(start, end - start));
      start = end;
    }
  }
}

void TGroupGrid::focusInEvent(QFocusEvent* event) {
  TDocumentGrid::focusInEvent(event);
  platform::UpdateCommandStates();
}

// ---- TGroupWindow -----------------------------------------------------------

TGroupWindow::TGroupWindow(QWidget* parent)
    : TDocumentWindow(parent, QString(), kGroupHelpContext) {
  setObjectName(QLatin1String(kGroupWindowClass));
}

// The constructor and Open are private; the two lambdas can use them because they are written
// inside a member.
TGroupWindow* TGroupWindow::Create(const std::string& planFile, QWidget* parent) {
  return CreateAndOpen([&] { return new TGroupWindow(parent); },
                       [&](TGroupWindow& window) { return window.Open(planFile); });
}

// The plan has to be open before anything else, as the title, the headings and the grid all take
// their department or year from it. On failure groupGrid_ stays null, which HeadingLine and
// sizeHint allow for.
bool TGroupWindow::Open(const std::string& planFile) {
  if (!OpenDocumentPlan(planFile)) return false;
  TPlan* plan = Plan();
  const std::string department = plan->Department ? plan->Department->FileName : std::string();
  setWindowTitle(
      platform::ToQString(GetText(Text::GroupsTitle) + department + " " + std::to_string(Year())));
  TakeDayHeadings(Year());
  groupGrid_ = new TGroupGrid(this, plan, Font(), DaysInYear(Year()));
  SetGrid(groupGrid_);
  return true;
}

platform::TMenuState TGroupWindow::MenuState() const {
  // The statistics are offered by the popup of the evaluations; the plan is saved from here
  // too.
  platform::TMenuState state;
  state.EvaluationPopup = true;
  state.Commands = {platform::Id(platform::Command::SavePlan),
                    platform::Id(platform::Command::PrintPlan)};
  return state;
}

// Printing counts as handled even without a plan, so the base never sees that command; all others,
// saving included, go on to it.
bool TGroupWindow::Command(int command) {
  if (command == platform::Id(platform::Command::PrintPlan)) {
    if (Plan()) print::PrintPlan(this, *Plan(), print::PlanChart::Groups);
    return true;
  }
  return TDocumentWindow::Command(command);
}

std::string TGroupWindow::HeadingLabel(int line) const {
  return DayHeadingLabel(line);
}

std::string TGroupWindow::HeadingLine(int line) const {
  return DayHeadingLine(line, groupGrid_ ? groupGrid_->DaysInYear() : 0);
}

// Works on a copy, so cutting leaves the group's own name whole. A negative maximum counts as 0;
// cast to size_t unclamped, it would become huge and nothing would be cut.
std::string TGroupWindow::RowName(int row) const {
  if (!Plan() || !Plan()->Department) return {};
  const auto& groups = Plan()->Department->Groups;
  if (row < 0 || row >= static_cast<int>(groups.size())) return {};
  std::string name = groups[static_cast<size_t>(row)].Name;
  if (name.size() > static_cast<size_t>(std::max<int>(MaxNameLength(), 0)))
    name.resize(static_cast<size_t>(std::max<int>(MaxNameLength(), 0)));
  return name;
}

// Before the grid exists, the width assumes a leap year and no rows. With five groups the height
// is 3 + 5 + 1 = 9 lines plus the scroll bar.
QSize TGroupWindow::sizeHint() const {
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int days = groupGrid_ ? groupGrid_->DaysInYear() : 366;
  const int lines = 3 + (groupGrid_ ? groupGrid_->RowCount() : 0) + 1;
  const QSize wanted(NamesWidth() + (days + 1) * CharWidth() + scrollBar,
                     lines * LineHeight() + scrollBar);
  const QMdiSubWindow* sub = platform::SubWindowOf(const_cast<TGroupWindow*>(this));
  return wanted.boundedTo(ArrangedRoom(sub, wanted));
}

// The staffing is invalidated before the base handles the message, so that painting it sets off
// does not use the old results.
long TGroupWindow::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  if (message == platform::um_Repaint && Plan() && Plan()->Department)
    InvalidateStaffing(*Plan()->Department);
  return TDocumentWindow::WindowMessage(message, wParam, lParam);
}

// Same order as in WindowMessage: invalidate first, then let the base react to the change.
void TGroupWindow::PlanChanged(const TPlanChanged& change) {
  if (Plan()->Department) InvalidateStaffing(*Plan()->Department);
  TDocumentWindow::PlanChanged(change);
}

// Without a subwindow from the workspace the window is shown on its own, and that still counts as
// success. Otherwise it gets at least 400 by 160, each side taken separately: a hint of 300 by 500
// becomes 400 by 500.
bool OpenGroupWindow(const std::string& planFile) {
  TGroupWindow* window = TGroupWindow::Create(planFile);
  if (!window) return false;
  if (QMdiSubWindow* sub = platform::AddChildWindow(window)) {
    ShowInWorkspace(sub, sub->sizeHint().expandedTo(QSize(400, 160)), window);
  } else {
    window->show();
  }
  return true;
}

}  // namespace zep
