// The month sheet window.
#include "ui/calendar/calendar_grid_window.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/common/format.h"
#include "ui/calendar/bitmap_button.h"
#include "ui/plans/cell_colours.h"
#include "widgets/help.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

constexpr int16_t kBitmapBase = 1200;
constexpr int kButtonHeight = 20;

}  // namespace

TMonthSheet BuildMonthSheet(const TCalendar& calendar, int month, int year) {
  TMonthSheet sheet{};
  const int k = calendar.WeekdayCount();
  int column = calendar.Weekday(1, month, year) + 1;
  int row = 1;
  const int days = calendar.DaysInMonth(month, year);
  for (int d = 1; d <= days && row <= kSheetRows; ++d) {
    sheet[(column - 1) * kSheetRows + (row - 1)] = static_cast<uint8_t>(d);
    if (column < k) {
      ++column;
    } else {
      column = 1;
      ++row;
    }
  }
  return sheet;
}

// ---- The holiday list ------------------------------------------------------

THolidayListBox::THolidayListBox(QWidget* parent) : QListWidget(parent) {
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTextElideMode(Qt::ElideNone);
}

int THolidayListBox::WidthFor(const TCalendar& calendar) const {
  // The widest line any holiday of the calendar gives, with a date of the
  // widest figures, and room for the frame, the item margins and a
  // vertical scroll bar; never narrower than the usual 200 pixels, and
  // never so wide that one very long name makes the window unwieldy.
  const QFontMetrics metrics(font());
  int widest = 0;
  for (const THoliday& holiday : calendar.Holidays()) {
    widest = std::max(widest, metrics.horizontalAdvance(PaneText("28.12.: " + holiday.Name)));
  }
  const int chrome = 2 * frameWidth() + 8 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return std::clamp(widest + chrome, kMinimumWidth, kMaximumWidth);
}

void THolidayListBox::FitTo(const TCalendar& calendar) {
  fittingWidth_ = WidthFor(calendar);
}

void THolidayListBox::SetLines(const std::vector<std::string>& lines) {
  clear();
  // The list draws once, when all lines are in.
  setUpdatesEnabled(false);
  for (const std::string& line : lines) {
    // The padding blanks of the date become figure spaces, so that the
    // dates line up as the day numbers of the sheet do; the name after
    // the ": " is shown as it stands, and the line is kept as the calendar
    // formed it.
    const size_t name = line.find(": ");
    const QString shown = name == std::string::npos ? PaneText(line)
                                                    : PaneText(line.substr(0, name)) +
                                                          platform::ToQString(line.substr(name));
    auto* entry = new QListWidgetItem(shown, this);
    entry->setData(Qt::UserRole, QByteArray::fromStdString(line));
  }
  setUpdatesEnabled(true);
}

std::vector<std::string> THolidayListBox::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(count()));
  for (int i = 0; i < count(); ++i) {
    lines.push_back(item(i)->data(Qt::UserRole).toByteArray().toStdString());
  }
  return lines;
}

void THolidayListBox::StoreDesktop(platform::TDesktopWriter& out) const {
  out.WriteWindowRecord(ChildRecordOf(this, 311));
}

bool LoadHolidayListRecord(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  return in.ReadWindowRecord(object.Record, children);
}

// ---- The pane ----------------------------------------------------------------

TCalendarGridPane::TCalendarGridPane(TCalendarGridWindow* window, QWidget* parent,
                                     TCalendar& calendar, THolidayListBox* holidayList)
    : TCalendarPane(window, parent, calendar, kId), holidayList_(holidayList) {
  const QFontMetrics metrics(font());
  // A cell is as wide as "MM" and a few pixels more, so that two letters
  // of a weekday name fit between the lines in any proportional font.
  cellWidth_ = metrics.horizontalAdvance(QStringLiteral("MM")) + 4;
  textHeight_ = metrics.height();
  cellHeight_ = textHeight_ + 1;
  weekColumn_ = metrics.horizontalAdvance(QStringLiteral("88")) + 6;
}

int TCalendarGridPane::PaneWidth() const {
  // The frame's right line stands on the last pixel.
  return weekColumn_ + Calendar().WeekdayCount() * cellWidth_ + 1;
}

int TCalendarGridPane::PaneHeight() const {
  // The header row and the week rows, and the frame's bottom line below
  // the last of them.
  return HeaderTop() + (Calendar().WeekRows() + 1) * cellHeight_ + 1;
}

void TCalendarGridPane::EnsureSheet() {
  int16_t d, m, y;
  Calendar().GetDate(d, m, y);
  if (m == sheetMonth_ && y == sheetYear_) return;
  monthSheet_ = BuildMonthSheet(Calendar(), m, y);
  sheetMonth_ = m;
  sheetYear_ = y;
  RefillHolidayList();
}

void TCalendarGridPane::RefillHolidayList() {
  if (!holidayList_) return;
  std::vector<std::string> lines;
  Calendar().HolidayListOfMonth(lines);
  holidayList_->SetLines(lines);
}

std::string TCalendarGridPane::TitleText() const {
  return " " + Calendar().MonthName(sheetMonth_) + Format("%5d", sheetYear_) + " ";
}

std::vector<std::string> TCalendarGridPane::HeaderTexts() const {
  std::vector<std::string> texts;
  for (int j = 0; j < Calendar().WeekdayCount(); ++j) {
    std::string name = Calendar().WeekdayName(j).substr(0, 2);
    if (name.size() < 2) name.insert(0, 2 - name.size(), ' ');
    texts.push_back(name);
  }
  return texts;
}

std::string TCalendarGridPane::CellText(int column, int row) const {
  const int day = SheetDay(monthSheet_, column, row);
  return day == 0 ? std::string("  ") : Format("%2d", day);
}

SheetMark TCalendarGridPane::CellMark(int column, int row) const {
  const int day = SheetDay(monthSheet_, column, row);
  if (day == 0) return SheetMark::Plain;
  const TCalendar& c = Calendar();
  int16_t d, m, y;
  c.GetDate(d, m, y);
  if (day == d && m == sheetMonth_ && y == sheetYear_) return SheetMark::Current;
  for (int16_t slot : c.GetDayHolidays(c.DayOfYear(day, sheetMonth_, sheetYear_), sheetYear_)) {
    if (slot == -1) break;
    if (c.IsHolidayActive(slot)) return SheetMark::Holiday;
  }
  if (c.IsWeekendDay(column - 1)) return SheetMark::Weekend;
  return SheetMark::Plain;
}

int TCalendarGridPane::RowWeek(int row) const {
  for (int column = 1; column <= Calendar().WeekdayCount(); ++column) {
    const int day = SheetDay(monthSheet_, column, row);
    if (day != 0) return Calendar().WeekOfYear(day, sheetMonth_, sheetYear_);
  }
  return 0;
}

std::optional<std::pair<int, int>> TCalendarGridPane::CellAt(const QPoint& pos) const {
  const int x = pos.x() - weekColumn_;
  const int y = pos.y() - FirstDayRowTop();
  if (x < 0 || y < 0) return std::nullopt;
  return std::make_pair(x / cellWidth_ + 1, y / cellHeight_ + 1);
}

namespace {

// The colour of active holidays, and the tint behind the weekend columns.
const QColor kHolidayColor(192, 0, 0);

QColor Blend(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                          static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                          static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

// The colour itself where it reads on the background; else the colour moved toward white on a
// dark background or toward black on a light one, as far as it takes to read.
QColor ReadableOn(const QColor& colour, const QColor& background) {
  const TRgb behind = FromQColor(background);
  const QColor away = IsDark(behind) ? QColor(Qt::white) : QColor(Qt::black);
  constexpr int kSteps = 20;
  for (int step = 0; step < kSteps; ++step) {
    const QColor moved = Blend(colour, away, static_cast<double>(step) / kSteps);
    if (ContrastRatio(FromQColor(moved), behind) >= kReadableContrast) return moved;
  }
  return away;
}

// The week numbers stand back from the days: the text colour a third of the way to the base,
// or nearer the text where that would not read. A palette's placeholder colour is made for
// empty fields and may read at little more than 1 : 1 on a dark base.
QColor WeekNumberColour(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  return ReadableOn(Blend(palette.color(QPalette::Text), base, 0.35), base);
}

// The tint behind the weekend columns: the weekend's colour with the coloured display, else a
// trace of the holidays' red on the base, so that free days stand out without taking the
// colour of the holidays.
QColor WeekendTint(const QPalette& palette, const TCellColours& colours) {
  return colours.Filled(kSymbolWeekend) ? colours.Fill(kSymbolWeekend)
                                        : Blend(palette.color(QPalette::Base), kHolidayColor, 0.09);
}

}  // namespace

TCalendarGridPane::SheetLayout TCalendarGridPane::Layout() const {
  SheetLayout s{};
  s.columns = Calendar().WeekdayCount();
  s.rows = Calendar().WeekRows();
  s.left = weekColumn_;
  s.right = s.left + s.columns * cellWidth_;
  s.frameTop = FrameTop();
  s.gridTop = HeaderTop() - 1;
  s.bottom = PaneHeight() - 1;
  return s;
}

void TCalendarGridPane::paintEvent(QPaintEvent*) {
  EnsureSheet();
  QPainter p(this);
  const SheetLayout s = Layout();
  const TCellColours colours(palette());
  PaintWeekends(p, s, colours);
  PaintLines(p, s);
  PaintFrame(p, s);
  PaintTitle(p, s);
  PaintHeader(p, s);
  PaintDays(p, s, colours);
}

void TCalendarGridPane::PaintWeekends(QPainter& p, const SheetLayout& s,
                                      const TCellColours& colours) const {
  // The weekend columns are tinted from the header row down. With the
  // coloured display the weekends and the holidays take the colours the
  // plans give them.
  const QColor weekendTint = WeekendTint(palette(), colours);
  for (int j = 0; j < s.columns; ++j) {
    if (!Calendar().IsWeekendDay(j)) continue;
    p.fillRect(QRect(QPoint(s.left + j * cellWidth_ + 1, s.gridTop + 1),
                     QPoint(s.left + (j + 1) * cellWidth_ - 1, s.bottom - 1)),
               weekendTint);
  }
}

void TCalendarGridPane::PaintLines(QPainter& p, const SheetLayout& s) const {
  // The column lines and the row lines run below the title; the line
  // between week numbers and days is lighter.
  p.setPen(QPen(palette().color(QPalette::Text), 1));
  for (int n = 1; n < s.columns; ++n) {
    p.drawLine(s.left + n * cellWidth_, s.gridTop, s.left + n * cellWidth_, s.bottom);
  }
  for (int n = 1; n <= s.rows; ++n) {
    const int y = s.gridTop + n * cellHeight_;
    p.drawLine(0, y, s.right, y);
  }
  p.setPen(QPen(palette().color(QPalette::Mid), 1));
  p.drawLine(s.left, s.gridTop, s.left, s.bottom);
}

void TCalendarGridPane::PaintFrame(QPainter& p, const SheetLayout& s) const {
  // The frame, thick while the pane has the focus; its top line runs
  // through the middle of the title.
  p.setPen(QPen(palette().color(QPalette::Text), hasFocus_ ? 3 : 1));
  p.setBrush(Qt::NoBrush);
  const int inset = hasFocus_ ? 1 : 0;
  // A stroked rectangle reaches one pixel beyond its width and height, so
  // that these lines stand on the pane's last column and row.
  p.drawRect(
      QRect(inset, s.frameTop + inset, s.right - 2 * inset, s.bottom - s.frameTop - 2 * inset));
}

void TCalendarGridPane::PaintTitle(QPainter& p, const SheetLayout& s) const {
  // The title; a month name too long for the sheet is cut with an
  // ellipsis, the year always shows.
  const QFontMetrics metrics(font());
  QString title = PaneText(TitleText());
  if (metrics.horizontalAdvance(title) > s.right - 8) {
    const QString year = PaneText(Format("%5d ", sheetYear_));
    const QString month = platform::ToQString(Calendar().MonthName(sheetMonth_));
    title = " " +
            metrics.elidedText(month, Qt::ElideRight,
                               s.right - 8 - metrics.horizontalAdvance(" " + year)) +
            year;
  }
  const int titleWidth = metrics.horizontalAdvance(title);
  const QRect titleRect((s.right + 1 - titleWidth) / 2, 0, titleWidth, textHeight_);
  p.fillRect(titleRect, palette().color(QPalette::Base));
  p.setPen(palette().color(QPalette::Text));
  p.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop, title);
}

void TCalendarGridPane::PaintHeader(QPainter& p, const SheetLayout& s) const {
  // The header row of weekday names, centred in their cells: two
  // characters of a proportional font may be wider than the cell less the
  // margin the day numbers keep.
  p.setPen(palette().color(QPalette::Text));
  const std::vector<std::string> header = HeaderTexts();
  for (int j = 0; j < s.columns && j < static_cast<int>(header.size()); ++j) {
    const QRect cell(s.left + j * cellWidth_ + 1, HeaderTop(), cellWidth_ - 1, textHeight_);
    p.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, PaneText(header[j]));
  }
}

void TCalendarGridPane::PaintDays(QPainter& p, const SheetLayout& s,
                                  const TCellColours& colours) const {
  // The rows of days, each with its week number at the left.
  const QPalette& pal = palette();
  const QColor text = pal.color(QPalette::Text);
  // Today's cell is the text colour with the base's colour on it, as the
  // palette's own inverse, so that it stands out on a light sheet and on a
  // dark one alike.
  const QColor todayFill = text;
  const QColor todayText = ReadableOn(pal.color(QPalette::Base), todayFill);
  // The holidays' red, made to read on the base and on the weekend tint.
  const QColor holidayText =
      ReadableOn(ReadableOn(kHolidayColor, pal.color(QPalette::Base)), WeekendTint(pal, colours));
  QFont bold = font();
  bold.setBold(true);
  for (int i = 1; i <= s.rows; ++i) {
    const int y = HeaderTop() + i * cellHeight_;
    if (const int week = RowWeek(i); week != 0) {
      p.setFont(font());
      p.setPen(WeekNumberColour(pal));
      p.drawText(QRect(0, y, weekColumn_ - 3, textHeight_), Qt::AlignRight | Qt::AlignTop,
                 QString::number(week));
    }
    for (int j = 1; j <= s.columns; ++j) {
      if (SheetDay(monthSheet_, j, i) == 0) continue;
      const int cellLeft = s.left + (j - 1) * cellWidth_;
      const QRect textRect(cellLeft + 2, y, cellWidth_ - 4, textHeight_);
      switch (CellMark(j, i)) {
        case SheetMark::Current:
          p.fillRect(QRect(cellLeft + 1, y, cellWidth_ - 1, cellHeight_ - 1), todayFill);
          p.setFont(font());
          p.setPen(todayText);
          break;
        case SheetMark::Holiday:
          p.setFont(bold);
          if (colours.Filled(kSymbolHoliday)) {
            p.fillRect(QRect(cellLeft + 1, y, cellWidth_ - 1, cellHeight_ - 1),
                       colours.Fill(kSymbolHoliday));
            p.setPen(colours.Text(kSymbolHoliday));
          } else {
            p.setPen(holidayText);
          }
          break;
        case SheetMark::Weekend:
        case SheetMark::Plain:
          p.setFont(font());
          p.setPen(text);
          break;
      }
      p.drawText(textRect, Qt::AlignRight | Qt::AlignTop, PaneText(CellText(j, i)));
    }
  }
}

void TCalendarGridPane::mousePressEvent(QMouseEvent* event) {
  const std::optional<std::pair<int, int>> cell = CellAt(event->position().toPoint());
  if (!cell || platform::HelpMode() || event->button() != Qt::LeftButton) {
    TCalendarPane::mousePressEvent(event);
    return;
  }
  EnsureSheet();
  const auto [column, row] = *cell;
  if (column >= 1 && column <= kSheetColumns && row >= 1 && row <= kSheetRows) {
    const int day = SheetDay(monthSheet_, column, row);
    if (day != 0) {
      Calendar().SetDate(day, sheetMonth_, sheetYear_);
      if (Window()) Window()->PostDayChanged();
    }
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  event->accept();
}

void TCalendarGridPane::focusInEvent(QFocusEvent* event) {
  hasFocus_ = true;
  update();
  TCalendarPane::focusInEvent(event);
}

void TCalendarGridPane::focusOutEvent(QFocusEvent* event) {
  hasFocus_ = false;
  update();
  TCalendarPane::focusOutEvent(event);
}

void TCalendarGridPane::StoreDesktop(platform::TDesktopWriter& out) const {
  StorePaneRecord(out);
  platform::ByteWriter& o = out.Out();
  o.I16(static_cast<int16_t>(cellWidth_));
  o.I16(static_cast<int16_t>(cellHeight_));
  o.U8(hasFocus_ ? 1 : 0);
  o.U16(out.CreationOrderOf(holidayList_));
}

bool LoadGridPaneRecord(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  if (!ReadPaneRecord(in, object)) return false;
  platform::ByteReader& r = in.In();
  r.I16();
  r.I16();
  r.U8();
  r.U16();
  return in.ok();
}

// ---- The window ----------------------------------------------------------------

TCalendarGridWindow::TCalendarGridWindow(QWidget* parent, TCalendar& calendar)
    : TCalendarWindow(parent, calendar, Text::CalendarTitle, kHelpContext, kClassName,
                      kBitmapBase) {
  holidayList_ = new THolidayListBox(Sheet());
  holidayList_->FitTo(calendar);
  gridPane_ = new TCalendarGridPane(this, Sheet(), calendar, holidayList_);
  const int width = gridPane_->PaneWidth();
  const int height = gridPane_->PaneHeight();
  gridPane_->setGeometry(1, 1, width, height);
  BuildCalendarButtons(*this, 1, height + 3, width / 2, kButtonHeight, false);
  SetLayout(gridPane_, QRect(1, 1, width, height), TCalendarGridPane::kId, SheetSize());
  PlaceHolidayList();
  ApplyTabOrder();
}

QSize TCalendarGridWindow::SheetSize() const {
  const int changeDateTop = gridPane_->PaneHeight() + 3 + 4 * kButtonHeight;
  return QSize(gridPane_->PaneWidth() + 21 + holidayList_->FittingWidth(),
               changeDateTop + kButtonHeight + 10);
}

void TCalendarGridWindow::PlaceHolidayList() {
  // The list stands beside the sheet and reaches down to the "Datum
  // ändern" row; it is as wide as the longest holiday line needs.
  const int changeDateTop = gridPane_->PaneHeight() + 3 + 4 * kButtonHeight;
  holidayList_->setGeometry(gridPane_->PaneWidth() + 10, 9, holidayList_->FittingWidth(),
                            changeDateTop + 10);
}

void TCalendarGridWindow::HolidaysChanged() {
  gridPane_->ClearSheet();
  // A new or renamed holiday may need a wider list.
  holidayList_->FitTo(Calendar());
  PlaceHolidayList();
  ResizeSheet(SheetSize());
}

std::vector<const platform::TDesktopObject*> TCalendarGridWindow::DesktopChildren() const {
  std::vector<const platform::TDesktopObject*> children = TCalendarWindow::DesktopChildren();
  children.insert(children.begin() + 1, holidayList_);
  return children;
}

void TCalendarGridWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  StoreWindowRecord(out, DesktopChildren());
  out.Out().U16(out.CreationOrderOf(gridPane_));
}

bool TCalendarGridWindow::Load(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  TCalendarWindowFields fields;
  if (!ReadWindowFields(in, object, fields)) return false;
  in.In().U16();
  if (!in.ok()) return false;
  // Without a current calendar the window is not restored.
  if (!CurrentCalendar()) return true;
  auto window = std::make_unique<TCalendarGridWindow>(nullptr, *CurrentCalendar());
  window->RestoreFields(fields);
  object.Window = std::move(window);
  return true;
}

}  // namespace zep
