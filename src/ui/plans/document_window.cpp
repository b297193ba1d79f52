// The base of the windows that show a plan.
#include "ui/plans/document_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/display_settings.h"
#include "core/plans/plan.h"
#include "platform/host.h"
#include "ui/plans/cell_text.h"
#include "ui/plans/plan_history.h"
#include "widgets/commands.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {}  // namespace

// Carries the windows that show a plan: the document window paints the heading lines and the
// names, and its grid child scrolls and paints the cells. Both measure the same fixed-pitch font,
// so headings and names stay in line with the grid at its scroll position. Scrolling reaches the
// window through GridScrolled, while a resize or a new font goes the other way through LayoutGrid.
// OpenDocumentPlan takes the plan that the destructor gives back, and a subscription reports
// changes of it in between. CanClose decides whether the user must be asked about unsaved changes.
bool RefuseChangeOfReadOnlyPlan(TPlan& plan) {
  const EditRefusal why = MayChangePlan(plan);
  // The result is true when the change was refused and the message shown, so a caller stops on
  // true.
  if (why == EditRefusal::None) return false;
  ShowText(EditRefusalMessage(plan, why), GetText(Text::Attention), platform::Icon::Exclamation);
  return true;
}

QSize CharacterCell(const QFont& font) {
  const QFontMetrics metrics(font);
  // The lower limit of 1 matters because both sides are used as divisors, as in PageWidth.
  return QSize(std::max(1, metrics.horizontalAdvance(QChar(u'M'))), std::max(1, metrics.height()));
}

namespace {

// The font itself when it has a fixed pitch, else a monospaced one of its size and weight.
QFont FixedPitch(const QFont& font) {
  // QFontInfo describes the font the system really matched, while the QFont itself would only
  // repeat what was requested.
  if (QFontInfo(font).fixedPitch()) return font;
  // The system's fixed font first, then the first monospaced family there is.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // When no family qualifies either, the system's fixed font stays as it is.
  if (!QFontInfo(fixed).fixedPitch()) {
    for (const QString& family : QFontDatabase::families()) {
      if (!QFontDatabase::isFixedPitch(family)) continue;
      fixed.setFamily(family);
      break;
    }
  }
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  // A font sized in points reports a pixel size of -1, and one sized in pixels a point size of -1,
  // so the size is carried over in the unit it was set in.
  if (font.pixelSize() > 0) {
    fixed.setPixelSize(font.pixelSize());
  } else if (font.pointSizeF() > 0) {
    fixed.setPointSizeF(font.pointSizeF());
  }
  fixed.setWeight(font.weight());
  fixed.setStrikeOut(font.strikeOut());
  return fixed;
}

}  // namespace

QFont DocumentFont() {
  platform::LogFont log = ScreenFont();
  // The grids place one character per cell and need a fixed pitch whatever
  // face the settings name: a face that has none, or a desktop whose fixed
  // font is none, would space the cells' letters apart.
  log.PitchAndFamily = static_cast<uint8_t>((log.PitchAndFamily & ~3) | 1);
  log.Underline = 0;
  log.Italic = 0;
  QFont font = FixedPitch(platform::ToQFont(log));
  font.setKerning(false);
  // This comes last: a later change of face or size would alter the advance the spacing was worked
  // out from.
  AlignToCells(font);
  return font;
}

// ---- TDocumentWindow --------------------------------------------------------

TDocumentWindow::TDocumentWindow(QWidget* parent, const QString& title, int32_t helpContext)
    : platform::TChildWindow(parent, title, helpContext), font_(DocumentFont()) {
  // Qt does not clear the background of such a widget, so paintEvent has to fill the whole dirty
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  MeasureFont();
  // plan_ is read at each notice, not captured, so subscribing before OpenDocumentPlan has run is
  // fine; until then every change is passed over.
  planChanges_ = PlanChanges().Subscribe([this](const TPlanChanged& change) {
    if (plan_ && change.Plan == plan_) PlanChanged(change);
  });
}

TDocumentWindow::~TDocumentWindow() {
  // The grid goes first: it refers to the plan that is given back below.
  delete grid_;
  grid_ = nullptr;
  if (plan_) {
    // The history of the day-kind commands goes with the last window of the plan.
    if (!PlanShownElsewhere(*plan_)) ForgetHistory(*plan_);
    // The plan is given back only after the history is dropped, because the calls above still take
    // a reference to it.
    ClosePlan(plan_);
  }
  plan_ = nullptr;
}

bool TDocumentWindow::OpenDocumentPlan(const std::string& path) {
  TPlan* plan = OpenPlan(path);
  if (!plan) return false;
  // An invalid plan is given back at once and never reaches plan_, so the destructor will not
  // close it a second time.
  if (!plan->IsValid()) {
    ClosePlan(plan);
    return false;
  }
  // Expects a window that holds no plan yet, as plan_ is simply overwritten.
  plan_ = plan;
  year_ = plan->Year;
  return true;
}

void TDocumentWindow::MeasureFont() {
  const QSize cell = CharacterCell(font_);
  charWidth_ = cell.width();
  lineHeight_ = cell.height();
  // The painter holds glyphs and a cell width for one font, so it is rebuilt with each
  // measurement.
  painter_ = std::make_unique<TCellPainter>(font_, charWidth_);
}

int TDocumentWindow::NamesWidth() const {
  // The extra cell separates the names from the days: 20 characters at 8 pixels give 21 * 8 = 168.
  return (std::max<int>(MaxNameLength(), 0) + 1) * charWidth_;
}

// With names 168 pixels wide, a window of 600 gives them all 168, and one of 200 only 100. One
// character's width is the least the limit falls to.
int TDocumentWindow::NameColumnWidth() const {
  // However long the names may be, the column takes at most half the window, so that the
  // days beside it stay in sight; the names are cut at its edge.
  return std::min(NamesWidth(), std::max(charWidth_, width() / 2));
}

// A row outside the employee list, or a plan without a department, gives an empty name.
std::string TDocumentWindow::RowName(int row) const {
  if (!plan_ || !plan_->Department) return {};
  const auto& employees = plan_->Department->Employees;
  if (row < 0 || row >= static_cast<int>(employees.size())) return {};
  return DisplayName(employees[static_cast<size_t>(row)]);
}

void TDocumentWindow::SetGrid(TDocumentGrid* grid) {
  grid_ = grid;
  // Focus given to the window lands on the grid, which handles the scrolling keys.
  setFocusProxy(grid_);
  LayoutGrid();
}

void TDocumentWindow::LayoutGrid() {
  if (!grid_) return;
  const int top = grid_->HeadingLineCount() * lineHeight_;
  const int left = NameColumnWidth();
  // In a window smaller than its headings the height would turn negative, hence the limits at 0.
  grid_->setGeometry(left, top, std::max(0, width() - left), std::max(0, height() - top));
  // setGeometry sends no resize event when the size stays the same, yet the cell size or the
  // number of rows may have changed, so the ranges are set here in any case.
  grid_->UpdateScrollRanges();
}

void TDocumentWindow::GridScrolled(int dx, int dy) {
  if (!grid_) return;
  const int top = grid_->HeadingLineCount() * lineHeight_;
  // A horizontal move shifts only the headings beside the name column, a vertical one only the
  // names below the headings; the rest of the window keeps its picture.
  if (dx != 0) update(QRect(NameColumnWidth(), 0, width(), top));
  if (dy != 0) update(QRect(0, top, NameColumnWidth(), height()));
}

void TDocumentWindow::RepaintAll(bool erase) {
  update();
  if (grid_) {
    // repaint() paints before it returns, whereas update() only queues a paint event.
    if (erase) grid_->viewport()->repaint();
    grid_->viewport()->update();
  }
}

// One hook serves all document windows. It is empty until assigned through the returned reference,
// and Command checks for that.
std::function<void(QWidget*, TPlan&)>& TDocumentWindow::StatisticsHook() {
  static std::function<void(QWidget*, TPlan&)> hook;
  return hook;
}

bool TDocumentWindow::Command(int command) {
  // F2 saves the plan from every window that shows it.
  if (command == platform::Id(platform::Command::SavePlan)) {
    if (plan_) SavePlan(*plan_);
    // The result says that the command was handled, not that there was a plan or that saving it
    // worked.
    return true;
  }
  if (command == platform::Id(platform::Command::Statistics)) {
    if (plan_ && StatisticsHook()) StatisticsHook()(this, *plan_);
    return true;
  }
  return false;
}

void TDocumentWindow::TakeDayHeadings(int year) {
  dayHeadings_ = PlanHeadings(year, CurrentCalendar().get());
  // The year is kept so that FontChanged can fetch the headings again.
  dayHeadingsYear_ = year;
  hasDayHeadings_ = true;
}

std::string TDocumentWindow::DayHeadingLabel(int line) const {
  if (line < 0 || line >= 3) return {};
  return dayHeadings_.Labels[static_cast<size_t>(line)];
}

std::string TDocumentWindow::DayHeadingLine(int line, int days) const {
  if (line < 0 || line >= 3) return {};
  // substr stops at the end of the line, so asking for more days than it holds is harmless.
  return dayHeadings_.Lines[static_cast<size_t>(line)].substr(0, static_cast<size_t>(days));
}

void TDocumentWindow::FontChanged() {
  if (hasDayHeadings_) TakeDayHeadings(dayHeadingsYear_);
  font_ = DocumentFont();
  // The measurement precedes the layout, because the heading height and the name column are
  // computed from lineHeight_ and charWidth_.
  MeasureFont();
  LayoutGrid();
  if (grid_) grid_->SetFont(font_);
  LayoutGrid();
  RepaintAll(true);
}

long TDocumentWindow::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::um_FontChanged:
      FontChanged();
      return 1;
    case platform::um_Repaint:
      RepaintAll(true);
      return 1;
    default:
      return platform::THelpWindow::WindowMessage(message, wParam, lParam);
  }
}

// The kind of change is not looked at: names, headings and cells are all repainted.
void TDocumentWindow::PlanChanged(const TPlanChanged&) {
  update();
  if (grid_) grid_->viewport()->update();
}

bool TDocumentWindow::ShowsDepartment(const TDepartment& department) const {
  return plan_ && plan_->Department == &department;
}

QWidget* WindowShowingPlan(const TPlan& plan, const QWidget* except) {
  for (QWidget* child : platform::FrameChildren()) {
    // The cast yields null for frame children that show no plan, and these are passed over. The
    // first match wins.
    const auto* shower = dynamic_cast<const TPlanShower*>(child);
    if (shower && child != except && shower->ShowsPlan(plan)) return child;
  }
  return nullptr;
}

QWidget* WindowShowingDepartment(const TDepartment& department, const QWidget* except) {
  for (QWidget* child : platform::FrameChildren()) {
    const auto* shower = dynamic_cast<const TPlanShower*>(child);
    if (shower && child != except && shower->ShowsDepartment(department)) return child;
  }
  return nullptr;
}

bool TDocumentWindow::CanClose() {
  if (!plan_ || !plan_->Modified) return true;
  // Another window still shows the plan and its changes, so the question is left to the last one.
  if (WindowShowingPlan(*plan_, this)) return true;
  // A plan held by a window that is not (or no longer) in the workspace
  // counts as shown elsewhere as well.
  if (PlanShownElsewhere(*plan_) && !platform::SubWindowOf(this)) return true;
  switch (ShowText(Format(GetText(Text::SaveChangesInFile), plan_->FileName),
                   GetText(Text::Attention), platform::Icon::Question,
                   platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
      // The window closes only if SavePlan reports success, so a failed save does not lose the
      // changes.
      return SavePlan(*plan_);
    case platform::Answer::No:
      // With the flag cleared, closing does not ask about the same changes again.
      plan_->Modified = false;
      return true;
    default:
      return false;
  }
}

void TDocumentWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  const TCellPainter& cells = *painter_;
  const int ascent = QFontMetrics(font_).ascent();
  const int lines = grid_ ? grid_->HeadingLineCount() : 0;
  const int left = NameColumnWidth();
  const int firstColumn = grid_ ? grid_->XPos() : 0;
  // Rounded up for a cell cut off at the edge, plus one: 100 pixels at 8 per cell give 107 / 8 + 1
  // = 14.
  const int columns = grid_ ? (grid_->viewport()->width() + charWidth_ - 1) / charWidth_ + 1 : 0;
  for (int i = 0; i < lines; ++i) {
    const QRect lineRect(0, i * lineHeight_, width(), lineHeight_);
    if (!lineRect.intersects(dirty)) continue;
    cells.Draw(painter, 0, i * lineHeight_ + ascent, HeadingLabel(i));
    const std::string line = HeadingLine(i);
    // A line may be shorter than the scroll position, and substr throws when its start lies beyond
    // the end.
    if (firstColumn < static_cast<int>(line.size())) {
      painter.save();
      // The headings end where the cells end, not above the grid's scroll bar.
      painter.setClipRect(QRect(left, 0, grid_->viewport()->width(), lines * lineHeight_));
      cells.Draw(painter, left, i * lineHeight_ + ascent,
                 std::string_view(line).substr(static_cast<size_t>(firstColumn),
                                               static_cast<size_t>(columns)));
      painter.restore();
    }
  }
  if (!grid_) return;
  // The names follow the grid's vertical scroll position.
  const int top = lines * lineHeight_;
  const int firstRow = grid_->YPos();
  const int rows = grid_->RowCount();
  // The names end where the cells end, not beside the grid's horizontal scroll bar.
  painter.setClipRect(QRect(0, top, left, grid_->viewport()->height()));
  for (int i = 0;; ++i) {
    const int y = top + i * lineHeight_;
    // The loop has no count of its own: it ends at the lower edge of the window or after the last
    // row.
    if (y >= height() || firstRow + i >= rows) break;
    // With lines of 16 pixels and a dirty area starting at 40, the row at 16 ends at 32 and is
    // skipped, while the row at 32 reaches 48 and is drawn.
    if (y + lineHeight_ <= dirty.top() || y > dirty.bottom()) continue;
    cells.Draw(painter, 0, y + ascent, RowName(firstRow + i));
  }
}

void TDocumentWindow::resizeEvent(QResizeEvent* event) {
  platform::THelpWindow::resizeEvent(event);
  LayoutGrid();
}

void TDocumentWindow::focusInEvent(QFocusEvent* event) {
  platform::THelpWindow::focusInEvent(event);
  if (grid_) grid_->setFocus(event->reason());
}

void TDocumentWindow::closeEvent(QCloseEvent* event) {
  if (CanClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TDocumentWindow::changeEvent(QEvent* event) {
  platform::THelpWindow::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) update();
}

// ---- TDocumentGrid ----------------------------------------------------------

TDocumentGrid::TDocumentGrid(TDocumentWindow* document, TPlan* plan, const QFont& font,
                             int headingLines)
    : QAbstractScrollArea(document), document_(document), plan_(plan), headingLines_(headingLines) {
  // A frame would inset the cells and put them out of line with the headings and names.
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Scroll bars that come and go would change the viewport, and with it the page sizes the ranges
  // are computed from.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // As in the document window, PaintCells must cover all of the area it is given.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  font_ = font;
  const QSize cell = CharacterCell(font_);
  cellWidth_ = cell.width();
  cellHeight_ = cell.height();
}

void TDocumentGrid::SetFont(const QFont& font) {
  font_ = font;
  const QSize cell = CharacterCell(font_);
  cellWidth_ = cell.width();
  cellHeight_ = cell.height();
  // The page sizes depend on the cell size, so a new font changes the ranges even when the grid
  // keeps its place.
  UpdateScrollRanges();
  viewport()->update();
}

int TDocumentGrid::MaxXPos() const {
  // Scrolling goes on until the last column stands at the left edge: 366 columns give 365.
  return std::max(0, ColumnCount() - 1);
}

int TDocumentGrid::MaxYPos() const {
  // Before the grid is shown its height says nothing about the page, so the range stays wide
  // enough to keep any row position set by then. With 50 rows and a page of 20, the limit is 49
  // while hidden and 30 once visible.
  if (!isVisible()) return std::max(0, RowCount() - 1);
  return std::max(0, RowCount() - PageHeight());
}

int TDocumentGrid::XPos() const {
  return horizontalScrollBar()->value();
}

int TDocumentGrid::YPos() const {
  return verticalScrollBar()->value();
}

int TDocumentGrid::PageWidth() const {
  // Only whole cells count: 100 pixels at 8 per cell make a page of 12. The limit of 1 keeps
  // paging moving in a very narrow view.
  return std::max(1, viewport()->width() / cellWidth_);
}

int TDocumentGrid::PageHeight() const {
  return std::max(1, viewport()->height() / cellHeight_);
}

void TDocumentGrid::UpdateScrollRanges() {
  // Setting a smaller range also pulls the current position back into it, which can scroll the
  // grid.
  horizontalScrollBar()->setRange(0, MaxXPos());
  verticalScrollBar()->setRange(0, MaxYPos());
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setPageStep(PageWidth());
  verticalScrollBar()->setPageStep(PageHeight());
}

void TDocumentGrid::ScrollTo(int x, int y) {
  // Callers may pass any position, even a negative one. A changed value leads through the scroll
  // bar to scrollContentsBy, which does the repainting.
  horizontalScrollBar()->setValue(std::clamp(x, 0, MaxXPos()));
  verticalScrollBar()->setValue(std::clamp(y, 0, MaxYPos()));
}

void TDocumentGrid::scrollContentsBy(int dx, int dy) {
  // The scroll bars count cells, so dx and dy are not pixels; the view is repainted as a whole
  // instead of being shifted.
  viewport()->update();
  document_->GridScrolled(dx, dy);
}

void TDocumentGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
}

void TDocumentGrid::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // Shown, the grid has the height of its view: the range of rows narrows to it.
  UpdateScrollRanges();
}

void TDocumentGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  PaintCells(painter, event->rect());
}

long TDocumentGrid::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  // A help request is the document window's: it shows its own topic.
  if (message == platform::um_HelpRequest) {
    return platform::SendWindowMessage(document_, message, wParam, lParam);
  }
  return 0;
}

void TDocumentGrid::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const int x = XPos();
  const int y = YPos();
  switch (event->key()) {
    case Qt::Key_Right:
      // Ctrl turns a step of one cell into a page. Near the edge ScrollTo cuts the target, so no
      // case here checks it.
      ScrollTo(x + (ctrl ? PageWidth() : 1), y);
      break;
    case Qt::Key_Left:
      ScrollTo(x - (ctrl ? PageWidth() : 1), y);
      break;
    case Qt::Key_Down:
      ScrollTo(x, y + (ctrl ? PageHeight() : 1));
      break;
    case Qt::Key_Up:
      ScrollTo(x, y - (ctrl ? PageHeight() : 1));
      break;
    case Qt::Key_PageDown:
      ScrollTo(x, ctrl ? MaxYPos() : y + PageHeight());
      break;
    case Qt::Key_PageUp:
      ScrollTo(x, ctrl ? 0 : y - PageHeight());
      break;
    case Qt::Key_Home:
      // Plain Home keeps the row; with Ctrl it goes to the first row as well, as End does towards
      // the last.
      ScrollTo(0, ctrl ? 0 : y);
      break;
    case Qt::Key_End:
      ScrollTo(MaxXPos(), ctrl ? MaxYPos() : y);
      break;
    default:
      // Everything else (F1 among them) goes on to the document window and the frame.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  // A handled key is accepted even when the grid already stands at the edge, so it does not travel
  // on to the parent.
  event->accept();
}

}  // namespace zep
