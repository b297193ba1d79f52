// The employee plan printout: one page per chosen employee with his absences of the year as
// periods and his remaining leave.
#include "print/employee_printout.h"

#include <algorithm>
#include <cmath>

#include "core/common/format.h"
#include "core/dates/dates.h"
#include "core/exports/export_target.h"
#include "core/plans/absence_periods.h"
#include "core/plans/plan.h"
#include "platform/text.h"
#include "print/print_geometry.h"

namespace zep::print {

namespace {

// The text cut by its last characters until it is at most width wide.
std::string Shortened(const TPrintDevice& device, std::string text, int width) {
  while (!text.empty() && device.TextWidth(text) > width) text.pop_back();
  // May be empty, when not even one character fits or width is negative, so callers test for that
  // before drawing.
  return text;
}

// LayOut measures the line heights once, then PrintPage draws each employee with them, moving y_
// down the page. The device keeps one current font, so each step selects its own before it
// measures or draws. Plan, settings and device are held by reference and must outlive the object.
class TEmployeePages {
 public:
  TEmployeePages(TFontPrintDevice& device, const TPlan& plan,
                 const TEmployeePlanPrintSettings& settings)
      : d_(device), plan_(plan), s_(settings) {}

  bool LayOut();

 private:
  void SelectNameFont() {
    d_.SetLogFont(s_.NameFont);
    d_.SetStyle(s_.NameStyle);
  }
  void SelectPlanFont(int style) {
    d_.SetLogFont(s_.PlanFont);
    d_.SetStyle(style);
  }
  // The date of a day of the year, one character per cell from x on, each
  // only where it still ends left of the right margin; x moves behind it
  // and one more cell.
  bool PutDate(int& x, int dayOfYear);
  bool PrintPage(int index);

  TFontPrintDevice& d_;
  const TPlan& plan_;
  const TEmployeePlanPrintSettings& s_;
  TPageFrame f_;
  // Height of a name line, height of a plan line, and the top of the line being printed.
  int nh_ = 0, dh_ = 0, y_ = 0;
};

bool TEmployeePages::PutDate(int& x, int dayOfYear) {
  int16_t day = 0, month = 0;
  DayOfYearToDate(dayOfYear, day, month, plan_.Year);
  const std::string text = DateText(day, month, plan_.Year);
  const int cw = d_.CellWidth;
  for (size_t k = 0; k < text.size(); ++k) {
    const int cx = x + static_cast<int>(k) * cw;
    // Skipped characters still count in the advance of x below, so what follows keeps its column
    // even when the date is cut at the margin.
    if (text[k] == ' ' || cx + cw > f_.Right) continue;
    if (!d_.TextOutAt(cx, y_, std::string_view(&text[k], 1))) return false;
  }
  x += static_cast<int>(text.size()) * cw + cw;
  return true;
}

bool TEmployeePages::LayOut() {
  f_ = PageFrame(d_, s_.Margins);
  SelectNameFont();
  nh_ = d_.CellHeight;
  SelectPlanFont(s_.DataStyle);
  dh_ = d_.CellHeight;
  d_.SetStyle(s_.KindStyle);
  // A period's line mixes both styles, so the taller one sets the line height.
  dh_ = std::max(dh_, d_.CellHeight);
  bool firstPage = true;
  for (int index : s_.Selection) {
    if (!firstPage && !d_.NewFrame()) return false;
    firstPage = false;
    if (!PrintPage(index)) return false;
  }
  return true;
}

bool TEmployeePages::PrintPage(int index) {
  // Without a row the page carries the name alone.
  const TPlanRow* row = plan_.Rows.At(index);
  y_ = f_.Top;
  SelectNameFont();
  const int width = f_.Right - f_.Left;
  const std::string name =
      Shortened(d_, PrintedName(plan_.Department, index, s_.NameLength), width);
  if (!name.empty() &&
      !d_.TextInRect(f_.Left, f_.Top, f_.Right, f_.Top + nh_ + 1, name, s_.NameAlignment))
    return false;
  y_ += nh_ + dh_;
  if (!row) return true;

  // The length of 1 January stands for every date; the colons line up only while DateText gives
  // all days of the year the same length.
  const int dateLength = static_cast<int>(DateText(1, 1, plan_.Year).size());
  for (const TAbsencePeriod& period : AbsencePeriods(*row)) {
    // With Bottom 1000 and dh_ 40, a line at 960 still fits and one at 961 goes to a new page,
    // which starts without the name.
    if (y_ + dh_ > f_.Bottom) {
      if (!d_.NewFrame()) return false;
      y_ = f_.Top;
    }
    int x = f_.Left;
    SelectPlanFont(s_.DataStyle);
    // Taken in the data style and kept for the whole line, since KindStyle, selected further down,
    // may have another cell width.
    const int cell = d_.CellWidth;
    if (!PutDate(x, period.FirstDay)) return false;
    if (period.FirstDay == period.LastDay) {
      // Blank where the second date would stand, so that the colons stay in one column.
      x += (dateLength + 3) * cell;
    } else {
      if (x + cell <= f_.Right && !d_.TextOutAt(x, y_, "-")) return false;
      x += 2 * cell;
      if (!PutDate(x, period.LastDay)) return false;
    }
    if (x + cell <= f_.Right && !d_.TextOutAt(x, y_, ":")) return false;
    x += 2 * cell;
    d_.SetStyle(s_.KindStyle);
    const std::string text = Shortened(d_, PeriodText(period.Kind, period.DayCount), f_.Right - x);
    if (!text.empty() && !d_.TextOutAt(x, y_, text)) return false;
    y_ += dh_;
  }

  const int previous = y_;
  y_ += dh_;
  // Room is needed for an empty line and the leave line. With Bottom 1000 and dh_ 40, 920 is the
  // last position that fits; after a page change the empty line is dropped.
  if (previous + 2 * dh_ > f_.Bottom) {
    if (!d_.NewFrame()) return false;
    y_ = f_.Top;
  }
  SelectPlanFont(s_.KindStyle);
  const std::string remaining = Shortened(d_, RemainingLeaveText(row->LeaveRemaining), width);
  return remaining.empty() || d_.TextOutAt(f_.Left, y_, remaining);
}

}  // namespace

std::string PeriodText(uint16_t kind, int days) {
  std::string text = PeriodKindText(kind) + Format("%4d", days) + " " + GetText(Text::Days);
  // The singular is made by cutting the plural's last letter ("Tage" to "Tag"), so the wording of
  // Text::Days must allow that. 0 days keep the plural.
  if (days == 1) text.pop_back();
  return text;
}

std::string RemainingLeaveText(double remaining) {
  // The sign is told by the choice of sentence: -2.5 prints as 2.5 with LeaveTooMuch, while 0
  // counts as remaining.
  const std::string days = Format("%3.1f", std::fabs(remaining));
  return Format(GetText(remaining < 0 ? Text::LeaveTooMuch : Text::LeaveRemaining), days);
}

bool LayOutEmployeePlans(TFontPrintDevice& device, const TPlan& plan,
                         const TEmployeePlanPrintSettings& settings) {
  return TEmployeePages(device, plan, settings).LayOut();
}

std::string EmployeePlansFileName(const TPlan& plan) {
  return PlanExportName(plan.FileName, plan.Year, platform::Utf8ToAnsi("-Mitarbeiterpläne.pdf"));
}

bool RunEmployeePlanPrintout(TFontPrintDevice& device, const TPlan& plan,
                             const TEmployeePlanPrintSettings& settings, QWidget* owner) {
  device.Setup = settings.Setup;
  device.SetLogFont(settings.PlanFont);
  device.SuggestFileName(EmployeePlansFileName(plan));
  if (!device.StartPrint(plan.FileName, owner)) return false;
  const bool complete = LayOutEmployeePlans(device, plan, settings);
  // A started job is ended even when the layout broke off. JobFailed is read only afterwards, so
  // an error recorded while ending counts too.
  device.EndDocument();
  return complete && !device.JobFailed;
}

}  // namespace zep::print
