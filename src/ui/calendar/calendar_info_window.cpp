// The information and calculation windows.
#include "ui/calendar/calendar_info_window.h"

#include <QPainter>
#include <algorithm>

#include "core/common/format.h"
#include "core/common/texts.h"
#include "platform/text.h"
#include "ui/calendar/bitmap_button.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace zep {

// Shared by all calculation windows. It changes when the start day button is clicked, when a
// stored window is loaded, or when a pane is built while it is still 0. A value already set
// therefore survives the opening of further windows.
JulianDay StartDay = 0;

namespace {

constexpr int kButtonHeight = 20;

// The phases of one kind (new moons in records 0..2, full moons in 3..5)
// that fall in the month, as ' 8. 1. 1993, 12:28', separated by ", ".
std::string PhaseList(const TMoonPhaseBlock& phases, int first, int month) {
  // Records of a neighbouring month are skipped, so the result holds between zero and three
  // entries. With no match it is empty, and the separator goes only between entries.
  std::string text;
  for (int i = first; i < first + 3; ++i) {
    const TMoonPhase& phase = phases[i];
    if (phase.Month != month) continue;
    if (!text.empty()) text += ", ";
    text += DateText(phase.Day, phase.Month, phase.Year);
    text += Format(", %02d:%02d", static_cast<int>(phase.Hour), static_cast<int>(phase.Minute));
  }
  return text;
}

// While the pane has the focus, a focus frame runs around it, so that the
// user sees where the keys go.
void DrawFocusFrame(QWidget* pane, QPainter& p) {
  if (!pane->hasFocus()) return;
  p.save();
  p.setPen(QPen(pane->palette().color(QPalette::Highlight), 1));
  p.setBrush(Qt::NoBrush);
  // A one pixel pen draws the right and bottom lines at x + width and y + height. Without the -1
  // they would fall just outside the pane and be clipped.
  p.drawRect(pane->rect().adjusted(0, 0, -1, -1));
  p.restore();
}

// The pane's lines, drawn from (x, 2) down, one every line height + 2.
void DrawLines(QWidget* pane, const std::vector<std::string>& lines, int x) {
  QPainter p(pane);
  DrawFocusFrame(pane, p);
  p.setPen(pane->palette().color(QPalette::Text));
  const QFontMetrics metrics(pane->font());
  const int step = metrics.height() + 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The index alone sets the height, so an empty line still takes up its row. With a font height
    // of 16 the step is 18, and the lines start at y = 2, 20, 38 and so on.
    const QRect line(x, 2 + static_cast<int>(i) * step, pane->width() - x, metrics.height());
    p.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, PaneText(lines[i]));
  }
}

}  // namespace

std::vector<std::string> InfoLines(const TCalendar& c) {
  int16_t d, m, y;
  c.GetDate(d, m, y);
  const JulianDay jd = c.CurrentDay();
  std::vector<std::string> lines;

  // The first holiday recorded for the day names it, active or not.
  const TDayHolidays holidays = c.GetDayHolidays(c.DayOfYear(d, m, y), y);
  // The entry is an index into the calendar's holiday list. Both bounds are tested because a
  // negative or too large value would read outside the list; such a day gets the text for no
  // holiday.
  const bool named = holidays[0] >= 0 && holidays[0] < static_cast<int>(c.Holidays().size());
  const std::string holiday = named ? c.Holidays()[holidays[0]].Name : GetText(Text::NoHoliday);
  lines.push_back(c.WeekdayName(c.Weekday(d, m, y)) + ", " + c.DateText(d, m, y) + " (" + holiday +
                  ")");

  // One call fills the records of both kinds. PhaseList then picks the full moons from record 3 on
  // and the new moons from record 0 on.
  TMoonPhaseBlock phases;
  c.MoonPhases(m, y, phases);
  lines.push_back(GetText(Text::InfoFullMoons) + PhaseList(phases, 3, m));
  lines.push_back(GetText(Text::InfoNewMoons) + PhaseList(phases, 0, m));

  lines.push_back(Format(GetText(Text::InfoDayOfYear), c.DayOfYear(d, m, y),
                         c.WorkdayOfMonth(d, m, y), c.WorkdayOfYear(d, m, y)));

  std::string fifth = Format(GetText(Text::InfoWeek), c.WeekOfYear(d, m, y));
  if (!c.IsLeapYear(y)) fifth += GetText(Text::InfoNoLeapYear);
  // The indiction is taken from the Julian year of the day, while the golden number below takes
  // the year of the date.
  fifth += Format(GetText(Text::InfoIndiction), c.Indiction(c.JulianYear(jd)));
  // Only the plain calendar shows the golden number.
  if (c.Kind() == calendar_kind::kPlain) {
    fifth += Format(GetText(Text::InfoGoldenNumber), c.GoldenNumber(y));
  }
  lines.push_back(fifth);

  lines.push_back(Format(GetText(Text::InfoJulian), static_cast<int>(jd), c.JulianYear(jd)));
  return lines;
}

std::vector<std::string> CalcLines(const TCalendar& c, JulianDay startDay) {
  // Tested before any counting. The pane recognises this case by the single line, so the normal
  // result must keep more than one.
  if (!c.IsJulianDayValid(startDay)) return {GetText(Text::DateInvalid)};
  const TDaySpan span = c.CountDays(startDay, c.CurrentDay());
  return {
      c.DateText(startDay) + " - " + c.DateText(c.CurrentDay()),
      "",
      Format(GetText(Text::CalcDays), static_cast<int>(span.Days)),
      Format(GetText(Text::CalcWorkdays), static_cast<int>(span.Workdays)),
      Format(GetText(Text::CalcWeeks), static_cast<int>(span.Weeks)),
  };
}

// ---- The panes ------------------------------------------------------------

TCalendarInfoPane::TCalendarInfoPane(TCalendarWindow* window, QWidget* parent, TCalendar& calendar)
    : TCalendarPane(window, parent, calendar, kId) {}

void TCalendarInfoPane::paintEvent(QPaintEvent*) {
  DrawLines(this, Lines(), 2);
}

TCalendarCalcPane::TCalendarCalcPane(TCalendarWindow* window, QWidget* parent, TCalendar& calendar)
    : TCalendarPane(window, parent, calendar, kId) {
  // Only an unset start day is filled in, so a new window does not disturb the calculation of
  // those already open.
  if (StartDay == 0) StartDay = calendar.CurrentDay();
}

void TCalendarCalcPane::paintEvent(QPaintEvent*) {
  const std::vector<std::string> lines = Lines();
  if (lines.size() == 1) {
    // This painter lives only inside the block. DrawLines opens its own on the same pane, and two
    // painters may not be active on one widget at once.
    QPainter p(this);
    DrawFocusFrame(this, p);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(2, 20, width() - 2, QFontMetrics(font()).height()),
               Qt::AlignLeft | Qt::AlignTop, PaneText(lines[0]));
    return;
  }
  DrawLines(this, lines, 20);
}

bool LoadInfoPaneRecord(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  return ReadPaneRecord(in, object);
}

// ---- The windows ------------------------------------------------------------

int InfoPaneWidth(const TCalendar& calendar, const QFont& font) {
  const QFontMetrics metrics(font);
  const int measure = metrics.horizontalAdvance(QString::fromLatin1(TCalendarInfoWindow::kMeasure));
  // The first line with the widest weekday name and the widest holiday
  // name; the date in the widest figures.
  int weekday = 0;
  for (const std::string& name : calendar.WeekdayNames()) {
    weekday = std::max(weekday, metrics.horizontalAdvance(PaneText(name)));
  }
  int holiday = metrics.horizontalAdvance(PaneText(GetText(Text::NoHoliday)));
  for (const THoliday& h : calendar.Holidays()) {
    holiday = std::max(holiday, metrics.horizontalAdvance(PaneText(h.Name)));
  }
  // The widest weekday and the widest holiday are added up even if they never meet on one day, so
  // the sum covers every combination.
  const int first = weekday + holiday + metrics.horizontalAdvance(PaneText(", 28.12. 2888 ()"));
  // A month with two phases of one kind.
  const int phases = metrics.horizontalAdvance(
      PaneText(GetText(Text::InfoFullMoons) + "28.12. 2888, 20:08, 28.12. 2888, 20:08"));
  // The lines start 2 pixels in; a few more keep the last letter off the edge.
  const int widest = std::max(first, phases) + 6;
  // With a measure of 300, a need of 250 gives 300, 340 stays 340, and 1000 is cut to 900, so one
  // very long holiday name cannot stretch the window without limit.
  return std::clamp(widest, measure, 3 * measure);
}

TCalendarInfoWindow::TCalendarInfoWindow(QWidget* parent, TCalendar& calendar)
    : TCalendarWindow(parent, calendar, Text::InformationTitle, kHelpContext, kClassName, 1210) {
  infoPane_ = new TCalendarInfoPane(this, Sheet(), calendar);
  const int h = QFontMetrics(infoPane_->font()).height();
  const int w = InfoPaneWidth(calendar, infoPane_->font());
  // Six lines drawn by DrawLines end at 6h + 12. With h = 16 that is 108 of the 112 pixels given
  // here.
  infoPane_->setGeometry(0, 0, w, 7 * h);
  BuildCalendarButtons(*this, 2, 7 * h + 2, w / 2, kButtonHeight, false);
  SetLayout(infoPane_, QRect(0, 0, w, 7 * h), TCalendarInfoPane::kId, SheetSize(w));
}

QSize TCalendarInfoWindow::SheetSize(int paneWidth) const {
  const int h = QFontMetrics(infoPane_->font()).height();
  return QSize(paneWidth + 4, 7 * h + 2 + 5 * kButtonHeight + 8);
}

void TCalendarInfoWindow::ContentChanged() {
  // Renamed weekdays or holidays may need a wider pane; it never shrinks
  // while the window is open.
  const int w = InfoPaneWidth(Calendar(), infoPane_->font());
  if (w <= infoPane_->width()) return;
  const int h = QFontMetrics(infoPane_->font()).height();
  infoPane_->setGeometry(0, 0, w, 7 * h);
  // The buttons are sized from half the pane's width, so they move along with it. The arguments
  // must match those in the constructor.
  PlaceCalendarButtons(*this, 2, 7 * h + 2, w / 2, kButtonHeight);
  SetPaneRect(QRect(0, 0, w, 7 * h));
  ResizeSheet(SheetSize(w));
}

bool TCalendarInfoWindow::Load(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  TCalendarWindowFields fields;
  if (!ReadWindowFields(in, object, fields)) return false;
  // The fields have been read by now, so the record is used up even when there is no calendar to
  // build a window for. This counts as success; only a failed read returns false.
  if (!CurrentCalendar()) return true;
  auto window = std::make_unique<TCalendarInfoWindow>(nullptr, *CurrentCalendar());
  window->RestoreFields(fields);
  object.Window = std::move(window);
  return true;
}

TCalendarCalcWindow::TCalendarCalcWindow(QWidget* parent, TCalendar& calendar)
    : TCalendarWindow(parent, calendar, Text::CalculationTitle, kHelpContext, kClassName, 1220) {
  calcPane_ = new TCalendarCalcPane(this, Sheet(), calendar);
  const QFontMetrics metrics(calcPane_->font());
  const int w = metrics.horizontalAdvance(QString::fromLatin1(kMeasure));
  const int h = metrics.height();
  // Five lines end at 5h + 10, which with h = 16 is 90 of the 97 pixels.
  calcPane_->setGeometry(0, 0, w, 6 * h + 1);
  BuildCalendarButtons(*this, 2, 6 * h + 2, w / 2, kButtonHeight, true);
  SetLayout(calcPane_, QRect(0, 0, w, 6 * h + 1), TCalendarCalcPane::kId,
            QSize(w + 4, 6 * h + 2 + 5 * kButtonHeight + 8));
}

void TCalendarCalcWindow::ButtonClicked(int id) {
  if (id != calendar_button::kStartDay) {
    TCalendarWindow::ButtonClicked(id);
    return;
  }
  // Set before the broadcast, because the panes read the shared value when they repaint and not
  // the one carried by the message.
  StartDay = Calendar().CurrentDay();
  platform::BroadcastToChildren(platform::um_StartDayChanged, 0, StartDay);
}

long TCalendarCalcWindow::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  if (message == platform::um_StartDayChanged) {
    InvalidatePane();
    return 0;
  }
  return TCalendarWindow::WindowMessage(message, wParam, lParam);
}

void TCalendarCalcWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  // The start day follows the fields of the base class, and Load reads them in this same order.
  TCalendarWindow::StoreDesktop(out);
  out.Out().I32(StartDay);
}

bool TCalendarCalcWindow::Load(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  TCalendarWindowFields fields;
  if (!ReadWindowFields(in, object, fields)) return false;
  const JulianDay start = in.In().I32();
  if (!in.ok()) return false;
  if (!CurrentCalendar()) return true;
  // Assigned only after the whole record was read, and before the window is made, so that the
  // pane's constructor finds the stored day and leaves it alone. A stored 0 counts as unset and
  // becomes the current day.
  StartDay = start;
  auto window = std::make_unique<TCalendarCalcWindow>(nullptr, *CurrentCalendar());
  window->RestoreFields(fields);
  object.Window = std::move(window);
  return true;
}

}  // namespace zep
