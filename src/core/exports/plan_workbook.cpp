// The year plan as an XLSX workbook, written with libxlsxwriter.
#include "core/exports/plan_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "core/calendar/calendar.h"
#include "core/dates/dates.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "core/plans/day_kind.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

namespace {

// The rows above the employees: month, day, weekday and ISO week.
constexpr lxw_row_t kHeadingRows = 4;
constexpr int kFigureColumns = 4;
// Excel's limit for the name of a worksheet.
constexpr size_t kMaxSheetName = 31;

// The widths of the name column and of a day's column, in characters.
constexpr size_t kMaxNameWidth = 40;
constexpr double kDayWidth = 3.3;

// The print scale (percent) at which the names and 31 days fit the width of
// a landscape A4 page with the margins below. A column of width w takes
// about 7w + 5 pixels of 1/96 inch in the workbook's font (Calibri); where a
// program lacks it, the font it takes instead may run up to 40% wider (DejaVu
// Sans), which the scale leaves room for.
uint16_t MonthPageScale(size_t nameWidth) {
  const double pageWidth = (11.69 - 0.8) * 96;
  const double tableWidth = 7.0 * static_cast<double>(nameWidth) + 5 + 31 * (7 * kDayWidth + 5);
  const int scale = static_cast<int>(100 * pageWidth / (1.4 * tableWidth));
  return static_cast<uint16_t>(std::clamp(scale, 40, 100));
}

const char* const kMonthNames[12] = {"Januar",    "Februar", "März",     "April",
                                     "Mai",       "Juni",    "Juli",     "August",
                                     "September", "Oktober", "November", "Dezember"};
const char* const kWeekdayNames[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// A text of the program's character set (Windows-1252) as the workbook's UTF-8.
std::string Utf8(const std::string& ansi) {
  return platform::AnsiToUtf8(ansi);
}

// An employee's name as the plan window puts it together, whole: a cell of the sheet has room
// for all of it, where the window cuts it to the length of its name column.
std::string WholeName(const TEmployee& employee) {
  return DisplayName(employee, std::numeric_limits<int>::max(), NameParts());
}

std::string MonthName(const TCalendar* calendar, int month) {
  if (calendar && !calendar->MonthName(month).empty()) return Utf8(calendar->MonthName(month));
  return kMonthNames[month - 1];
}

// The first two letters of the weekday's name, as calendars print them.
std::string WeekdayShort(const TCalendar* calendar, int weekday) {
  if (calendar && !calendar->WeekdayName(weekday).empty())
    return Utf8(calendar->WeekdayName(weekday).substr(0, 2));
  return kWeekdayNames[weekday];
}

// The name of a plan's worksheet: the department file's base name and the
// year, without the characters a sheet name may not hold, and made unique
// among the names already taken.
std::string SheetName(const TPlan& plan, std::set<std::string>& taken) {
  std::string base =
      platform::FileNamePart(plan.Department ? plan.Department->FileName : plan.FileName);
  if (const size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0) base.resize(dot);
  for (char& c : base) {
    if (std::string_view("[]:*?/\\'").find(c) != std::string_view::npos) c = '_';
  }
  base = Utf8(base);
  const std::string year = " " + std::to_string(plan.Year);
  for (int n = 1;; ++n) {
    const std::string suffix = n == 1 ? year : year + " (" + std::to_string(n) + ")";
    std::string name = base;
    // Cut at a character boundary of the UTF-8 text.
    while (name.size() + suffix.size() > kMaxSheetName) {
      name.pop_back();
      while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
        name.pop_back();
      if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
    }
    name += suffix;
    if (name.size() > kMaxSheetName) name = name.substr(name.size() - kMaxSheetName);
    if (taken.insert(name).second) return name;
  }
}

// A colour as libxlsxwriter takes it, which reads 0 as "no colour".
lxw_color_t CellColour(TRgb colour) {
  return colour == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(colour);
}

// The formats of a workbook, each made once: libxlsxwriter keeps every
// format it is asked for, and a year holds thousands of cells.
class Formats {
 public:
  explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {
    heading_ = Add(true, LXW_ALIGN_CENTER);
    label_ = Add(true, LXW_ALIGN_LEFT);
    name_ = Add(false, LXW_ALIGN_LEFT);
    figureHeading_ = Add(true, LXW_ALIGN_CENTER);
    format_set_text_wrap(figureHeading_);
    whole_ = Add(false, LXW_ALIGN_RIGHT);
    format_set_num_format(whole_, "0");
    decimal_ = Add(false, LXW_ALIGN_RIGHT);
    format_set_num_format(decimal_, "0.0");
  }
  lxw_format* Heading() const { return heading_; }
  lxw_format* Label() const { return label_; }
  lxw_format* Name() const { return name_; }
  lxw_format* FigureHeading() const { return figureHeading_; }
  lxw_format* Whole() const { return whole_; }
  lxw_format* Decimal() const { return decimal_; }

  // The format of a day's cell: the fill of its place in the colour table,
  // underlined under a lock.
  lxw_format* Day(int colourIndex, bool locked) {
    lxw_format*& format = days_[colourIndex * 2 + (locked ? 1 : 0)];
    if (!format) {
      format = Add(false, LXW_ALIGN_CENTER);
      const TRgb fill = colourIndex >= 0 && colourIndex < kColourCount
                            ? KindColours()[static_cast<size_t>(colourIndex)]
                            : kNoFill;
      if (fill != kNoFill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, CellColour(fill));
        format_set_font_color(format, CellColour(ReadableTextOn(fill, 0x000000)));
      }
      if (locked) format_set_underline(format, LXW_UNDERLINE_SINGLE);
    }
    return format;
  }

 private:
  lxw_format* Add(bool bold, uint8_t align) {
    lxw_format* format = workbook_add_format(workbook_);
    if (bold) format_set_bold(format);
    format_set_align(format, align);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_border_color(format, 0xA0A0A0);
    return format;
  }

  lxw_workbook* workbook_;
  lxw_format* heading_;
  lxw_format* label_;
  lxw_format* name_;
  lxw_format* figureHeading_;
  lxw_format* whole_;
  lxw_format* decimal_;
  std::map<int, lxw_format*> days_;
};

// A text over the columns first..last of a row, merged when it spans more than one.
void WriteAcross(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t first, lxw_col_t last,
                 const std::string& text, lxw_format* format) {
  if (first == last) {
    worksheet_write_string(sheet, row, first, text.c_str(), format);
  } else {
    worksheet_merge_range(sheet, row, first, row, last, text.c_str(), format);
  }
}

// A symbol character of the program's character set as a cell text; a day
// without a symbol (a user-defined kind that has none) is an empty text.
std::string SymbolText(uint8_t symbol) {
  if (symbol == 0 || symbol == ' ') return std::string();
  return Utf8(std::string(1, static_cast<char>(symbol)));
}

void WriteDayCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, DayWord f, Formats& formats) {
  lxw_format* format = formats.Day(ColourIndexOf(f), (f & dkLeaveLock) != 0);
  const std::string text = SymbolText(SymbolOf(f, Symbols()));
  if (text.empty()) {
    worksheet_write_blank(sheet, row, col, format);
  } else {
    worksheet_write_string(sheet, row, col, text.c_str(), format);
  }
}

void WritePlanSheet(lxw_worksheet* sheet, const TPlan& plan, const TCalendar* calendar,
                    Formats& formats) {
  const int year = plan.Year;
  const int days = DaysInYear(year);
  const auto dayColumn = [](int day) { return static_cast<lxw_col_t>(day); };
  const lxw_col_t firstFigure = dayColumn(days) + 1;
  const lxw_col_t lastColumn = firstFigure + kFigureColumns - 1;

  // The name column is as wide as the longest name, within limits.
  size_t nameWidth = 14;
  for (int r = 0; r < plan.Rows.Count(); ++r) {
    if (plan.Department && r < static_cast<int>(plan.Department->Employees.size()))
      nameWidth = std::max(nameWidth, WholeName(plan.Department->Employees[r]).size() + 1);
  }
  nameWidth = std::min<size_t>(nameWidth, kMaxNameWidth);
  worksheet_set_column(sheet, 0, 0, static_cast<double>(nameWidth), nullptr);
  worksheet_set_column(sheet, dayColumn(1), dayColumn(days), kDayWidth, nullptr);
  worksheet_set_column(sheet, firstFigure, lastColumn, 10, nullptr);

  const char* const labels[kHeadingRows] = {"Monat", "Tag", "Wochentag", "Kalenderwoche"};
  for (lxw_row_t r = 0; r < kHeadingRows; ++r)
    worksheet_write_string(sheet, r, 0, labels[r], formats.Label());

  // Month names over their days, the day of the month and the weekday over
  // each day, the ISO week over the days of each week within the year.
  std::vector<lxw_col_t> monthStarts;
  int weekStart = 1;
  for (int d = 1; d <= days; ++d) {
    int16_t day, month;
    DayOfYearToDate(d, day, month, year);
    if (day == 1) {
      monthStarts.push_back(dayColumn(d));
      const int last = d + DaysInMonth(month, year) - 1;
      WriteAcross(sheet, 0, dayColumn(d), dayColumn(last), MonthName(calendar, month),
                  formats.Heading());
    }
    worksheet_write_number(sheet, 1, dayColumn(d), day, formats.Heading());
    const int weekday = Weekday(day, month, year);
    worksheet_write_string(sheet, 2, dayColumn(d), WeekdayShort(calendar, weekday).c_str(),
                           formats.Heading());
    if (weekday == kDaysPerWeek - 1 || d == days) {
      int16_t startDay, startMonth;
      DayOfYearToDate(weekStart, startDay, startMonth, year);
      const int week = WeekOfYear(startDay, startMonth, year);
      // A week of one day at the end of the year shows the number alone.
      const std::string text =
          d - weekStart >= 2 ? "KW " + std::to_string(week) : std::to_string(week);
      WriteAcross(sheet, 3, dayColumn(weekStart), dayColumn(d), text, formats.Heading());
      weekStart = d + 1;
    }
  }

  const char* const figureTitles[kFigureColumns] = {"Urlaub/Jahr", "Urlaub genommen", "Resturlaub",
                                                    "Rest Vorjahr"};
  for (int i = 0; i < kFigureColumns; ++i) {
    worksheet_merge_range(sheet, 0, firstFigure + i, kHeadingRows - 1, firstFigure + i,
                          figureTitles[i], formats.FigureHeading());
  }

  for (int r = 0; r < plan.Rows.Count(); ++r) {
    const TPlanRow& row = plan.Rows[r];
    const lxw_row_t at = kHeadingRows + static_cast<lxw_row_t>(r);
    const bool hasEmployee =
        plan.Department && r < static_cast<int>(plan.Department->Employees.size());
    const std::string name =
        hasEmployee ? Utf8(WholeName(plan.Department->Employees[static_cast<size_t>(r)])) : "";
    worksheet_write_string(sheet, at, 0, name.c_str(), formats.Name());
    for (int d = 1; d <= days; ++d) WriteDayCell(sheet, at, dayColumn(d), row.Day(d), formats);
    worksheet_write_number(sheet, at, firstFigure, row.Entitlement, formats.Whole());
    worksheet_write_number(sheet, at, firstFigure + 1, row.LeaveTaken, formats.Decimal());
    worksheet_write_number(sheet, at, firstFigure + 2, row.LeaveRemaining, formats.Decimal());
    worksheet_write_number(sheet, at, firstFigure + 3, row.CarriedOver, formats.Decimal());
  }

  worksheet_freeze_panes(sheet, kHeadingRows, 1);

  // Printed on landscape A4 pages, a month to a page and the figures on a
  // page of their own, each with the headings and the names.
  const lxw_row_t lastRow =
      kHeadingRows + static_cast<lxw_row_t>(std::max(plan.Rows.Count(), 1)) - 1;
  worksheet_print_area(sheet, 0, 0, lastRow, lastColumn);
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, 9);
  worksheet_set_margins(sheet, 0.4, 0.4, 0.6, 0.6);
  worksheet_set_print_scale(sheet, MonthPageScale(nameWidth));
  worksheet_repeat_rows(sheet, 0, kHeadingRows - 1);
  worksheet_repeat_columns(sheet, 0, 0);
  std::vector<lxw_col_t> breaks(monthStarts.begin() + 1, monthStarts.end());
  breaks.push_back(firstFigure);
  breaks.push_back(0);
  worksheet_set_v_pagebreaks(sheet, breaks.data());
  worksheet_set_header(sheet, "&L&A&RSeite &P von &N");
}

void WriteLegendSheet(lxw_worksheet* sheet, Formats& formats) {
  worksheet_set_column(sheet, 0, 0, 9, nullptr);
  worksheet_set_column(sheet, 1, 1, 34, nullptr);
  worksheet_write_string(sheet, 0, 0, "Zeichen", formats.Heading());
  worksheet_write_string(sheet, 0, 1, "Art", formats.Label());
  // The kinds of day in the order of the plan menu, each by its symbol;
  // the lock shows the symbol of a working day, underlined.
  static constexpr int kEntries[] = {
      kSymbolWorkingDay, kSymbolLeave,   kSymbolSpecialLeave, kSymbolHalfDay,
      kSymbolAbsence,    kSymbolFree,    kSymbolWeekendWork,  kSymbolHolidayWork,
      kSymbolWeekend,    kSymbolHoliday, kColourLeaveLock,
  };
  lxw_row_t row = 1;
  for (const int index : kEntries) {
    const bool lock = index == kColourLeaveLock;
    lxw_format* format = formats.Day(index, lock);
    const std::string symbol =
        SymbolText(Symbols()[static_cast<size_t>(lock ? kSymbolWorkingDay : index)]);
    const std::string name = Utf8(ColourKindName(index)) + (lock ? " (unterstrichen)" : "");
    worksheet_write_string(sheet, row, 0, symbol.c_str(), format);
    worksheet_write_string(sheet, row, 1, name.c_str(), formats.Name());
    ++row;
  }
  for (int k = 0; k < kUserKindCount; ++k) {
    const TUserKind& kind = UserKinds()[static_cast<size_t>(k)];
    if (!kind.Active) continue;
    lxw_format* format = formats.Day(kColourFirstUserKind + k, false);
    const std::string symbol = SymbolText(kind.Symbol);
    if (symbol.empty()) {
      worksheet_write_blank(sheet, row, 0, format);
    } else {
      worksheet_write_string(sheet, row, 0, symbol.c_str(), format);
    }
    worksheet_write_string(sheet, row, 1, Utf8(kind.NameText()).c_str(), formats.Name());
    ++row;
  }
}

}  // namespace

std::optional<std::string> PlansAsWorkbook(const std::vector<const TPlan*>& plans,
                                           const TCalendar* calendar, std::string& error) {
  // libxlsxwriter writes a file of its own; the workbook is made in the
  // temporary folder and handed back as bytes, so that the caller writes it
  // wherever files go (atomically, to standard output).
  std::error_code code;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(code);
  const std::string temporary = platform::TempFileName(code ? "/tmp" : folder.string(), "zepx");
  lxw_workbook_options options{};
  options.constant_memory = 0;
  lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
  if (!workbook) {
    error = "Arbeitsmappe kann nicht angelegt werden";
    return std::nullopt;
  }
  Formats formats(workbook);
  std::set<std::string> taken{"Legende"};
  for (const TPlan* plan : plans) {
    if (!plan) continue;
    const std::string name = SheetName(*plan, taken);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
    if (sheet) WritePlanSheet(sheet, *plan, calendar, formats);
  }
  if (lxw_worksheet* legend = workbook_add_worksheet(workbook, "Legende"))
    WriteLegendSheet(legend, formats);

  const lxw_error closed = workbook_close(workbook);
  std::string bytes;
  const int read =
      closed == LXW_NO_ERROR ? platform::ReadWholeFile(temporary, bytes) : platform::dos::kOk;
  std::remove(temporary.c_str());
  if (closed != LXW_NO_ERROR) {
    error = lxw_strerror(closed);
    return std::nullopt;
  }
  if (read != platform::dos::kOk) {
    error = "Arbeitsmappe kann nicht gelesen werden";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace zep
