// The month sheet window.
#include "ui/calendar/calendar_grid_window.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/common/format.h"
#include "platform/qt/help.h"
#include "platform/qt/qt_text.h"
#include "ui/calendar/bitmap_button.h"

namespace zep {

namespace {

constexpr int16_t kBitmapBase = 1200;
constexpr int kButtonHeight = 20;
constexpr int kListWidth = 200;
// The frame of the sheet begins this far below the pane's top; the header
// row of weekday names is drawn this far down.
constexpr int kFrameTop = 8;
constexpr int kHeaderTop = 12;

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
}

std::vector<std::string> THolidayListBox::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < count(); ++i) lines.push_back(platform::FromQString(item(i)->text()));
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
  holidayList_->clear();
  std::vector<std::string> lines;
  Calendar().HolidayListOfMonth(lines);
  // The list draws once, when all lines are in.
  holidayList_->setUpdatesEnabled(false);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 == lines.size()) holidayList_->setUpdatesEnabled(true);
    holidayList_->addItem(platform::ToQString(lines[i]));
  }
  holidayList_->setUpdatesEnabled(true);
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
  const int y = pos.y() - (cellHeight_ + 11);
  if (x < 0 || y < 0) return std::nullopt;
  return std::make_pair(x / cellWidth_ + 1, y / cellHeight_ + 1);
}

void TCalendarGridPane::paintEvent(QPaintEvent*) {
  EnsureSheet();
  QPainter p(this);
  const QPalette& pal = palette();
  const int k = Calendar().WeekdayCount();
  const int r = Calendar().WeekRows();
  const int left = weekColumn_;
  const int right = left + k * cellWidth_;
  const int bottom = height() - 1;

  // The frame, thick while the pane has the focus.
  p.setPen(QPen(pal.color(QPalette::Text), hasFocus_ ? 3 : 1));
  p.setBrush(Qt::NoBrush);
  const int inset = hasFocus_ ? 1 : 0;
  p.drawRect(QRect(QPoint(inset, kFrameTop + inset), QPoint(right - inset, bottom - inset)));
  p.setPen(QPen(pal.color(QPalette::Text), 1));
  // The column lines, the line between week numbers and days, the row lines.
  for (int n = 1; n < k; ++n) {
    p.drawLine(left + n * cellWidth_, kFrameTop, left + n * cellWidth_, bottom);
  }
  p.setPen(QPen(pal.color(QPalette::Mid), 1));
  p.drawLine(left, kFrameTop, left, bottom);
  p.setPen(QPen(pal.color(QPalette::Text), 1));
  for (int n = 1; n <= r; ++n) {
    const int y = kFrameTop + 3 + n * cellHeight_;
    p.drawLine(0, y, right, y);
  }

  // The title sits on the frame's top line.
  const QString title = PaneText(TitleText());
  const QFontMetrics metrics(font());
  const int titleWidth = metrics.horizontalAdvance(title);
  const QRect titleRect((right - titleWidth) / 2, std::max(0, kFrameTop - textHeight_ / 2),
                        titleWidth, textHeight_);
  p.fillRect(titleRect, pal.color(QPalette::Base));
  p.setPen(pal.color(QPalette::Text));
  p.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop, title);

  // The header row of weekday names.
  const std::vector<std::string> header = HeaderTexts();
  for (int j = 0; j < k && j < static_cast<int>(header.size()); ++j) {
    // The names are centred in their cells, the day numbers set right:
    // two characters of a proportional font may be wider than the cell
    // less a margin.
    const QRect cell(left + j * cellWidth_ + 1, kHeaderTop, cellWidth_ - 1, textHeight_);
    p.setPen(Calendar().IsWeekendDay(j) ? pal.color(QPalette::PlaceholderText)
                                        : pal.color(QPalette::Text));
    p.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, PaneText(header[j]));
  }

  // The rows of days, each with its week number at the left.
  QFont bold = font();
  bold.setBold(true);
  for (int i = 1; i <= r; ++i) {
    const int y = kHeaderTop + i * cellHeight_;
    if (const int week = RowWeek(i); week != 0) {
      p.setFont(font());
      p.setPen(pal.color(QPalette::PlaceholderText));
      p.drawText(QRect(0, y, weekColumn_ - 3, textHeight_), Qt::AlignRight | Qt::AlignTop,
                 QString::number(week));
    }
    for (int j = 1; j <= k; ++j) {
      if (SheetDay(monthSheet_, j, i) == 0) continue;
      const QRect cell(left + (j - 1) * cellWidth_ + 2, y, cellWidth_ - 4, textHeight_);
      const QString text = PaneText(CellText(j, i));
      switch (CellMark(j, i)) {
        case SheetMark::Current:
          p.fillRect(cell.adjusted(-1, -1, 2, 0), Qt::black);
          p.setFont(font());
          p.setPen(Qt::white);
          break;
        case SheetMark::Holiday:
          p.setFont(bold);
          p.setPen(pal.color(QPalette::Link));
          break;
        case SheetMark::Weekend:
          p.setFont(font());
          p.setPen(pal.color(QPalette::PlaceholderText));
          break;
        case SheetMark::Plain:
          p.setFont(font());
          p.setPen(pal.color(QPalette::Text));
          break;
      }
      p.drawText(cell, Qt::AlignRight | Qt::AlignTop, text);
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
  gridPane_ = new TCalendarGridPane(this, Sheet(), calendar, holidayList_);
  const int w = gridPane_->CellWidth();
  const int h = QFontMetrics(gridPane_->font()).height();
  const int k = calendar.WeekdayCount();
  const int r = calendar.WeekRows();
  const int sheetWidth = gridPane_->WeekColumnWidth() + k * w;
  gridPane_->setGeometry(1, 1, sheetWidth, (r + 1) * h + 20);
  const QRect paneRect(1, 1, sheetWidth, (r + 1) * h + 20);
  const int buttonsTop = (r + 1) * h + 23;
  BuildCalendarButtons(*this, 1, buttonsTop, sheetWidth / 2, kButtonHeight, false);
  const int changeDateTop = buttonsTop + 4 * kButtonHeight;
  holidayList_->setGeometry(sheetWidth + 11, 9, kListWidth, changeDateTop + 10);
  SetLayout(gridPane_, paneRect, TCalendarGridPane::kId,
            QSize(sheetWidth + 222, changeDateTop + kButtonHeight + 10));
  ApplyTabOrder();
}

void TCalendarGridWindow::HolidaysChanged() {
  gridPane_->ClearSheet();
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
  if (!CurrentCalendar) return true;
  auto window = std::make_unique<TCalendarGridWindow>(nullptr, *CurrentCalendar);
  window->RestoreFields(fields);
  object.Window = std::move(window);
  return true;
}

}  // namespace zep
