// The plan printout: a chart of names and one column of symbols per day, a month or a whole year.
#include "print/plan_printout.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/dates/dates.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "core/exports/export_target.h"
#include "core/plans/day_kind.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "print/print_geometry.h"

namespace zep::print {

namespace {

// Every month takes this many day columns.
constexpr int kMonthColumns = 31;
// Month name, tens and units of the day numbers above the rows.
constexpr int kHeadingRows = 3;

// What the lines of a chart show: the employees of a plan, or the groups of its department
// with their staffing.
class TChartRows {
 public:
  explicit TChartRows(const TPlan& plan) : plan_(plan) {}
  virtual ~TChartRows() = default;
  const TPlan& Plan() const { return plan_; }
  virtual int Count() const = 0;
  virtual std::string Name(int row, int nameLength) const = 0;
  virtual int WidestName(const TPrintDevice& device, int nameLength) const = 0;
  // The symbol (0 for none) and the colour table's index of a row's day of the year.
  virtual void Cell(int row, int dayOfYear, uint8_t& symbol, int& colour) const = 0;

 private:
  const TPlan& plan_;
};

class TEmployeeRows : public TChartRows {
 public:
  using TChartRows::TChartRows;
  int Count() const override { return Plan().Rows.Count(); }
  std::string Name(int row, int nameLength) const override {
    return PrintedName(Plan().Department, row, nameLength);
  }
  int WidestName(const TPrintDevice& device, int nameLength) const override {
    return print::WidestName(device, Plan().Department, nameLength);
  }
  void Cell(int row, int dayOfYear, uint8_t& symbol, int& colour) const override {
    const DayWord f = Plan().Rows[row].Day(dayOfYear);
    symbol = SymbolOf(f, Symbols());
    colour = ColourIndexOf(f);
  }
};

// The groups as the group window shows them: "Gruppe vollzählig" or "Gruppe
// unterbesetzt" on each day.
class TGroupRows : public TChartRows {
 public:
  using TChartRows::TChartRows;
  int Count() const override {
    return Plan().Department ? static_cast<int>(Plan().Department->Groups.size()) : 0;
  }
  std::string Name(int row, int nameLength) const override {
    std::string name = Group(row).Name;
    if (name.size() > static_cast<size_t>(std::max(nameLength, 0)))
      name.resize(static_cast<size_t>(std::max(nameLength, 0)));
    return name;
  }
  int WidestName(const TPrintDevice& device, int nameLength) const override {
    int widest = 0;
    for (int g = 0; g < Count(); ++g)
      widest = std::max(widest, device.TextWidth(Name(g, nameLength)));
    return widest;
  }
  void Cell(int row, int dayOfYear, uint8_t& symbol, int& colour) const override {
    // The staffing is asked of a plan the printout does not change.
    colour = IsFullyStaffed(Group(row), const_cast<TPlan&>(Plan()), dayOfYear) ? kSymbolGroupFull
                                                                               : kSymbolGroupShort;
    symbol = Symbols()[static_cast<size_t>(colour)];
  }

 private:
  TGroup& Group(int row) const { return Plan().Department->Groups[static_cast<size_t>(row)]; }
};

class TPlanChart {
 public:
  TPlanChart(TFontPrintDevice& device, const TChartRows& rows, const TPlanPrintSettings& settings)
      : d_(device), rows_(rows), plan_(rows.Plan()), s_(settings) {}

  bool LayOut();

 private:
  // One run through the chosen months for the rows first..last; false when a text could not be
  // placed.
  bool PrintBlock(int first, int last);
  bool PrintNames(int first, int last);
  bool PrintMonth(int month, int first, int last);
  // Whether the day is a day off, and whether a holiday falls on it.
  bool IsDayOff(int dayOfYear, int day, int month) const;
  bool IsHoliday(int dayOfYear) const;
  bool NewLine(int printedRows, int nextRows);
  // The kinds whose colours the chart showed, each with its symbol and
  // name, on a line below the last line of the chart.
  bool PrintLegend(int lastRows);
  // Selects a highlight unless it is selected already.
  void Select(int style);

  TFontPrintDevice& d_;
  const TChartRows& rows_;
  const TPlan& plan_;
  const TPlanPrintSettings& s_;
  int cw_ = 0, ch_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int names_ = 0;
  int x_ = 0, y_ = 0;
  int selected_ = -1;
  // The text colour of the printer font, 0xRRGGBB.
  TRgb fontColour_ = 0;
  // The kinds the chart filled cells of, by their place in the colour table.
  std::bitset<kColourCount> used_;
};

// 0x00BBGGRR, as the font dialog gives a colour, to 0xRRGGBB and back.
TRgb RgbOfFontColour(uint32_t colour) {
  return MakeRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                 static_cast<int>((colour >> 16) & 0xFF));
}
uint32_t FontColourOfRgb(TRgb rgb) {
  return static_cast<uint32_t>(BlueOf(rgb) << 16 | GreenOf(rgb) << 8 | RedOf(rgb));
}

void TPlanChart::Select(int style) {
  if (style == selected_) return;
  d_.SetStyle(style);
  selected_ = style;
}

bool TPlanChart::IsDayOff(int dayOfYear, int day, int month) const {
  return CurrentCalendar() && CurrentCalendar()->IsFreeDay(dayOfYear, day, month, plan_.Year);
}

bool TPlanChart::IsHoliday(int dayOfYear) const {
  if (!CurrentCalendar()) return false;
  for (int16_t index : CurrentCalendar()->GetDayHolidays(dayOfYear, plan_.Year))
    if (index >= 0 && CurrentCalendar()->IsHolidayActive(index)) return true;
  return false;
}

bool TPlanChart::LayOut() {
  fontColour_ = RgbOfFontColour(d_.FontColour);
  d_.SetStyle(s_.SymbolStyle);
  cw_ = d_.CellWidth;
  ch_ = d_.CellHeight;
  if (cw_ <= 0 || ch_ <= 0) return false;
  const TPageFrame frame = PageFrame(d_, s_.Margins);
  left_ = frame.Left;
  top_ = frame.Top;
  right_ = frame.Right - cw_;
  bottom_ = frame.Bottom - ch_;

  d_.SetStyle(s_.NameStyle);
  selected_ = s_.NameStyle;
  names_ = rows_.WidestName(d_, s_.NameLength) + cw_;
  if (left_ + names_ + kMonthColumns * cw_ > right_) {
    PageTooSmallMessage();
    return false;
  }
  const int rows = rows_.Count();
  const int k = (bottom_ - top_) / ch_ - kHeadingRows;
  if (k < 0 || (k == 0 && rows > 1)) {
    PageTooSmallMessage();
    return false;
  }
  // A page holds the rows 0..k below the heading rows; larger plans are
  // printed in blocks of that many rows, each block on a line of its own.
  const int perBlock = k + 1;
  x_ = left_;
  y_ = top_;
  int first = 0;
  int lastRows = 0;
  do {
    const int last = std::min(first + perBlock, std::max(rows, 1)) - 1;
    if (first > 0 && !NewLine(perBlock, last - first + 1)) return false;
    if (!PrintBlock(first, last)) return false;
    lastRows = last - first + 1;
    first = last + 1;
  } while (first < rows);
  return PrintLegend(lastRows);
}

bool TPlanChart::PrintLegend(int lastRows) {
  if (!s_.Colour || used_.none()) return true;
  int x = left_;
  int y = y_ + (lastRows + kHeadingRows + 1) * ch_;
  if (y > bottom_) {
    if (!d_.NewFrame()) return false;
    selected_ = -1;
    y = top_;
  }
  for (int index = 0; index < kColourCount; ++index) {
    if (!used_[static_cast<size_t>(index)]) continue;
    const int user = index - kColourFirstUserKind;
    const uint8_t symbol = index == kColourLeaveLock ? ' '
                           : user >= 0               ? UserKinds()[static_cast<size_t>(user)].Symbol
                                                     : Symbols()[static_cast<size_t>(index)];
    const std::string name = ColourKindName(index);
    Select(s_.DateStyle);
    const int width = 2 * cw_ + d_.TextWidth(name) + 2 * cw_;
    // An entry that would run past the right edge begins a new legend line.
    if (x > left_ && x + width - 2 * cw_ > right_ + cw_) {
      x = left_;
      y += ch_;
      if (y > bottom_) {
        if (!d_.NewFrame()) return false;
        selected_ = -1;
        y = top_;
      }
    }
    const TRgb fill = KindColours()[static_cast<size_t>(index)];
    if (fill != kNoFill) d_.FillRect(x, y, cw_, ch_, fill);
    // The frame of the entry's box, so that a kind without a fill shows too.
    d_.FillRect(x, y, cw_, 1, fontColour_);
    d_.FillRect(x, y + ch_ - 1, cw_, 1, fontColour_);
    d_.FillRect(x, y, 1, ch_, fontColour_);
    d_.FillRect(x + cw_ - 1, y, 1, ch_, fontColour_);
    if (!d_.TextOutAt(x + 2 * cw_, y, name)) return false;
    if (symbol != 0 && symbol != ' ') {
      Select(s_.SymbolStyle);
      const char c = static_cast<char>(symbol);
      d_.SetTextColour(
          FontColourOfRgb(ReadableTextOn(fill == kNoFill ? 0xFFFFFF : fill, fontColour_)));
      const bool placed = d_.TextCellsAt(x, y, std::string_view(&c, 1), cw_);
      d_.SetTextColour(d_.FontColour);
      if (!placed) return false;
    }
    x += width;
  }
  return true;
}

// Moves to a new line below the one printed (of printedRows rows), or to a
// new page when the next line's rows would end below the bottom.
bool TPlanChart::NewLine(int printedRows, int nextRows) {
  y_ += (printedRows + kHeadingRows + 1) * ch_;
  x_ = left_;
  if (y_ + (nextRows + kHeadingRows) * ch_ > bottom_) {
    if (!d_.NewFrame()) return false;
    y_ = top_;
  }
  return true;
}

bool TPlanChart::PrintBlock(int first, int last) {
  const int fromMonth = s_.WholeYear ? 1 : std::clamp<int>(s_.Month, 1, 12);
  const int toMonth = s_.WholeYear ? 12 : fromMonth;
  const int rows = last - first + 1;
  for (int m = fromMonth; m <= toMonth; ++m) {
    if (!PrintMonth(m, first, last)) return false;
    if (s_.WholeYear && m < 12 && x_ + kMonthColumns * cw_ > right_ && !NewLine(rows, rows))
      return false;
  }
  return true;
}

bool TPlanChart::PrintNames(int first, int last) {
  Select(s_.NameStyle);
  for (int r = first; r <= last && r < rows_.Count(); ++r) {
    const std::string name = rows_.Name(r, s_.NameLength);
    if (name.empty()) continue;
    if (!d_.TextOutAt(left_, y_ + (kHeadingRows + r - first) * ch_, name)) return false;
  }
  return true;
}

bool TPlanChart::PrintMonth(int month, int first, int last) {
  if (x_ == left_) {
    if (!PrintNames(first, last)) return false;
    x_ = left_ + names_;
  } else {
    x_ += cw_;
  }
  Select(s_.DateStyle);
  const std::string monthName = CurrentCalendar() ? CurrentCalendar()->MonthName(month) : "";
  if (!monthName.empty() && !d_.TextOutAt(x_, y_, monthName)) return false;

  // The style of each day's column: days off keep the style of their number
  // for the symbols too.
  const int length = DaysInMonth(month, plan_.Year);
  std::array<int, kMonthColumns> dayStyle{};
  std::array<int, kMonthColumns> symbolStyle{};
  std::array<int, kMonthColumns> dayOfYear{};
  for (int day = 1; day <= length; ++day) {
    const int n = DayOfYear(day, month, plan_.Year);
    const bool dayOff = IsDayOff(n, day, month);
    const int style = dayOff ? (IsHoliday(n) ? s_.HolidayStyle : s_.WeekendStyle) : s_.DateStyle;
    dayOfYear[static_cast<size_t>(day - 1)] = n;
    dayStyle[static_cast<size_t>(day - 1)] = style;
    symbolStyle[static_cast<size_t>(day - 1)] = dayOff ? style : s_.SymbolStyle;
  }

  // The day numbers: a run of days of one style is one run of units digits,
  // with the tens digits above the tenth, twentieth and thirtieth.
  static constexpr char kUnits[] = "1234567890123456789012345678901";
  for (int start = 1; start <= length;) {
    int end = start;
    while (end < length &&
           dayStyle[static_cast<size_t>(end)] == dayStyle[static_cast<size_t>(start - 1)])
      ++end;
    Select(dayStyle[static_cast<size_t>(start - 1)]);
    const int x = x_ + (start - 1) * cw_;
    for (int day = start; day <= end; ++day) {
      if (day % 10 != 0) continue;
      const char tens = static_cast<char>('0' + day / 10);
      if (!d_.TextOutAt(x_ + (day - 1) * cw_, y_ + ch_, std::string_view(&tens, 1))) return false;
    }
    if (!d_.TextCellsAt(x, y_ + 2 * ch_,
                        std::string_view(kUnits + start - 1, static_cast<size_t>(end - start + 1)),
                        cw_))
      return false;
    start = end + 1;
  }

  // The symbols of each row, and in colour the index of each cell's kind.
  const int rows = std::min(last, rows_.Count() - 1) - first + 1;
  std::vector<std::string> symbols(static_cast<size_t>(std::max(rows, 0)));
  std::vector<std::array<int8_t, kMonthColumns>> kinds(symbols.size());
  for (int r = 0; r < rows; ++r) {
    std::string& line = symbols[static_cast<size_t>(r)];
    line.assign(static_cast<size_t>(length), ' ');
    for (int day = 1; day <= length; ++day) {
      uint8_t symbol = 0;
      int colour = 0;
      rows_.Cell(first + r, dayOfYear[static_cast<size_t>(day - 1)], symbol, colour);
      line[static_cast<size_t>(day - 1)] = symbol == 0 ? ' ' : static_cast<char>(symbol);
      kinds[static_cast<size_t>(r)][static_cast<size_t>(day - 1)] = static_cast<int8_t>(colour);
    }
  }
  const auto fillOf = [&](int r, int day) {
    return KindColours()[static_cast<size_t>(
        kinds[static_cast<size_t>(r)][static_cast<size_t>(day - 1)])];
  };
  // The text colour that reads on a cell's fill.
  const auto textOf = [&](int r, int day) {
    if (!s_.Colour) return fontColour_;
    const TRgb fill = fillOf(r, day);
    return fill == kNoFill ? fontColour_ : ReadableTextOn(fill, fontColour_);
  };

  // In colour the fills come first, a run of cells of one colour as one
  // rectangle on the cell grid.
  if (s_.Colour) {
    for (int r = 0; r < rows; ++r) {
      const int y = y_ + (kHeadingRows + r) * ch_;
      for (int start = 1; start <= length;) {
        const TRgb fill = fillOf(r, start);
        int end = start;
        while (end < length && fillOf(r, end + 1) == fill) ++end;
        if (fill != kNoFill) {
          d_.FillRect(x_ + (start - 1) * cw_, y, (end - start + 1) * cw_, ch_, fill);
          for (int day = start; day <= end; ++day)
            used_.set(
                static_cast<size_t>(kinds[static_cast<size_t>(r)][static_cast<size_t>(day - 1)]));
        }
        start = end + 1;
      }
    }
  }

  // The symbols: each style is selected once, and a row's run of days of
  // that style and of one text colour is placed as one run of cells.
  std::array<int, 3> styles{};
  int styleCount = 0;
  for (int day = 1; day <= length; ++day) {
    const int style = symbolStyle[static_cast<size_t>(day - 1)];
    if (std::find(styles.begin(), styles.begin() + styleCount, style) ==
        styles.begin() + styleCount)
      styles[static_cast<size_t>(styleCount++)] = style;
  }
  TRgb textColour = fontColour_;
  for (int k = 0; k < styleCount; ++k) {
    const int style = styles[static_cast<size_t>(k)];
    Select(style);
    for (int r = 0; r < rows; ++r) {
      const int y = y_ + (kHeadingRows + r) * ch_;
      const std::string& line = symbols[static_cast<size_t>(r)];
      for (int start = 1; start <= length;) {
        if (symbolStyle[static_cast<size_t>(start - 1)] != style) {
          ++start;
          continue;
        }
        const TRgb text = textOf(r, start);
        int end = start;
        while (end < length && symbolStyle[static_cast<size_t>(end)] == style &&
               textOf(r, end + 1) == text)
          ++end;
        if (text != textColour) {
          d_.SetTextColour(FontColourOfRgb(text));
          textColour = text;
        }
        const std::string_view run = std::string_view(line).substr(
            static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
        if (run.find_first_not_of(' ') != std::string_view::npos &&
            !d_.TextCellsAt(x_ + (start - 1) * cw_, y, run, cw_))
          return false;
        start = end + 1;
      }
    }
  }
  if (textColour != fontColour_) d_.SetTextColour(d_.FontColour);
  x_ += kMonthColumns * cw_;
  return true;
}

}  // namespace

bool LayOutPlan(TFontPrintDevice& device, const TPlan& plan, const TPlanPrintSettings& settings,
                PlanChart chart) {
  if (chart == PlanChart::Groups) return TPlanChart(device, TGroupRows(plan), settings).LayOut();
  return TPlanChart(device, TEmployeeRows(plan), settings).LayOut();
}

bool RunPlanPrintout(TFontPrintDevice& device, const TPlan& plan,
                     const TPlanPrintSettings& settings, QWidget* owner, PlanChart chart) {
  device.Setup = settings.Setup;
  device.SetLogFont(settings.Font);
  device.SuggestFileName(PlanExportName(plan.FileName, plan.Year,
                                        chart == PlanChart::Groups ? "-Gruppen.pdf" : "-Plan.pdf"));
  if (!device.StartPrint(plan.FileName, owner)) return false;
  const bool complete = LayOutPlan(device, plan, settings, chart);
  device.EndDocument();
  return complete && !device.JobFailed;
}

}  // namespace zep::print
