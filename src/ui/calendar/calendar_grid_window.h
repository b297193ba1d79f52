// The month sheet window: one month as a sheet of weeks, with the holidays of that month beside it.
#pragma once

#include <QListWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/calendar/calendar_window.h"

class QPainter;

namespace zep {

class TCalendarGridWindow;
class TCellColours;

// 10 columns × 6 rows of day numbers (0 = empty), column-major: the day of
// column c and row r (both from 1) is at (c - 1) × 6 + (r - 1). Only the
// columns 1 to the number of weekdays are used.
using TMonthSheet = std::array<uint8_t, 60>;
constexpr int kSheetColumns = 10;
constexpr int kSheetRows = 6;

// Lays out a month: the first day goes into the column of its weekday
// (Monday first), and every following day into the next column, the first
// column of the next row after the last weekday.
TMonthSheet BuildMonthSheet(const TCalendar& calendar, int month, int year);
inline uint8_t SheetDay(const TMonthSheet& sheet, int column, int row) {
  return sheet[(column - 1) * kSheetRows + (row - 1)];
}

// How a day of the sheet is shown.
enum class SheetMark { Plain, Weekend, Holiday, Current };

// The holidays of the sheet's month, one line each, as the calendar forms them.
class THolidayListBox : public QListWidget, public platform::TDesktopObject {
 public:
  static constexpr uint16_t kDesktopType = 100;
  static constexpr int kMinimumWidth = 200;
  static constexpr int kMaximumWidth = 600;
  explicit THolidayListBox(QWidget* parent);
  // Shows the lines of the month (Windows-1252), in order.
  void SetLines(const std::vector<std::string>& lines);
  // The lines shown, in order (Windows-1252).
  std::vector<std::string> Lines() const;
  // The width that shows every line the calendar's holidays can give.
  int WidthFor(const TCalendar& calendar) const;
  // Takes that width as the list's own; FittingWidth is what it came to.
  void FitTo(const TCalendar& calendar);
  int FittingWidth() const { return fittingWidth_; }
  uint16_t DesktopType() const override { return kDesktopType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

 private:
  int fittingWidth_ = kMinimumWidth;
};

// The sheet itself, control 310. It rebuilds the sheet and the holiday list
// whenever the current day has left the month it holds.
class TCalendarGridPane : public TCalendarPane {
 public:
  static constexpr int kId = 310;
  static constexpr uint16_t kDesktopType = 102;

  TCalendarGridPane(TCalendarGridWindow* window, QWidget* parent, TCalendar& calendar,
                    THolidayListBox* holidayList);

  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  // The width of the column of week numbers at the left of the sheet.
  int WeekColumnWidth() const { return weekColumn_; }
  // The title stands in a band of its own at the top, the frame's top line
  // through its middle; below it the header row of weekday names, then the
  // rows of days, each a cell high.
  int FrameTop() const { return textHeight_ / 2; }
  int HeaderTop() const { return textHeight_ + 1; }
  // The top of the first row of days, where clicks on days begin.
  int FirstDayRowTop() const { return HeaderTop() - 1 + cellHeight_; }
  // The size the pane needs for its frame around the week numbers, the
  // header row and the rows of days.
  int PaneWidth() const;
  int PaneHeight() const;
  bool HasFocus() const { return hasFocus_; }
  int SheetMonth() const { return sheetMonth_; }
  int SheetYear() const { return sheetYear_; }
  const TMonthSheet& MonthSheet() const { return monthSheet_; }
  // Makes the sheet and the holiday list hold the current day's month; the
  // painting does this first.
  void EnsureSheet();
  // Forgets the month held, so that sheet and list are built anew.
  void ClearSheet() {
    sheetMonth_ = 0;
    sheetYear_ = 0;
  }

  // What the pane paints (Windows-1252), for the painting and for tests.
  std::string TitleText() const;
  std::vector<std::string> HeaderTexts() const;
  std::string CellText(int column, int row) const;
  SheetMark CellMark(int column, int row) const;
  // The ISO week of a row, 0 for a row without days.
  int RowWeek(int row) const;

  // The cell under a point of the pane: (column, row), both from 1; empty
  // for a point above the first row of days or left of the first column.
  std::optional<std::pair<int, int>> CellAt(const QPoint& pos) const;

  uint16_t DesktopType() const override { return kDesktopType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void RefillHolidayList();

  // Where the sheet's parts stand: the columns of days between left and right, the grid from
  // gridTop (the line above the header row) to bottom.
  struct SheetLayout {
    int columns;
    int rows;
    int left;
    int right;
    int frameTop;
    int gridTop;
    int bottom;
  };
  SheetLayout Layout() const;
  // The painting in its order: the weekend tint, the grid's lines, the frame, the title, the
  // header row and the rows of days.
  void PaintWeekends(QPainter& p, const SheetLayout& s, const TCellColours& colours) const;
  void PaintLines(QPainter& p, const SheetLayout& s) const;
  void PaintFrame(QPainter& p, const SheetLayout& s) const;
  void PaintTitle(QPainter& p, const SheetLayout& s) const;
  void PaintHeader(QPainter& p, const SheetLayout& s) const;
  void PaintDays(QPainter& p, const SheetLayout& s, const TCellColours& colours) const;

  THolidayListBox* holidayList_;
  int cellWidth_;
  int cellHeight_;
  int textHeight_;
  int weekColumn_;
  bool hasFocus_ = false;
  TMonthSheet monthSheet_{};
  int sheetMonth_ = 0;
  int sheetYear_ = 0;
};

// The calendar window of command 121 (F9).
class TCalendarGridWindow : public TCalendarWindow {
 public:
  static constexpr uint16_t kDesktopType = 104;
  static constexpr const char* kClassName = "ZEPKalenderGitter";
  static constexpr int32_t kHelpContext = 1001;

  TCalendarGridWindow(QWidget* parent, TCalendar& calendar);

  TCalendarGridPane* Pane() const { return gridPane_; }
  THolidayListBox* HolidayList() const { return holidayList_; }

  uint16_t DesktopType() const override { return kDesktopType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;
  static bool Load(platform::TDesktopReader& in, platform::TLoadedObject& object);

 protected:
  std::vector<const platform::TDesktopObject*> DesktopChildren() const override;
  void HolidaysChanged() override;
  std::vector<QWidget*> TabChildren() const override { return {holidayList_}; }

 private:
  // The size of the scrolled sheet: the pane, the buttons below it and the list beside it.
  QSize SheetSize() const;
  void PlaceHolidayList();

  THolidayListBox* holidayList_;
  TCalendarGridPane* gridPane_;
};

bool LoadGridPaneRecord(platform::TDesktopReader& in, platform::TLoadedObject& object);
bool LoadHolidayListRecord(platform::TDesktopReader& in, platform::TLoadedObject& object);

}  // namespace zep
