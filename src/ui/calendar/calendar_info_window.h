// The information and calculation windows: facts about the current day, and distances between days.
#pragma once

#include <string>
#include <vector>

#include "ui/calendar/calendar_window.h"

namespace zep {

// The start day of the calculations, one for the whole program; 0 until the
// first calculation pane is made, which sets it to the current day.
extern JulianDay StartDay;

// The six lines of the information pane for the calendar's current day (Windows-1252).
std::vector<std::string> InfoLines(const TCalendar& calendar);
// The lines of the calculation pane from the start day to the current day;
// the second line is empty. A start day outside the range gives the one
// line "Datum ungültig!".
std::vector<std::string> CalcLines(const TCalendar& calendar, JulianDay startDay);
// The width of the information pane in a font: the measuring text, or more
// when the calendar's weekday and holiday names make the first line longer.
int InfoPaneWidth(const TCalendar& calendar, const QFont& font);

class TCalendarInfoPane : public TCalendarPane {
 public:
  static constexpr int kId = 312;
  static constexpr uint16_t kDesktopType = 105;
  TCalendarInfoPane(TCalendarWindow* window, QWidget* parent, TCalendar& calendar);
  std::vector<std::string> Lines() const { return InfoLines(Calendar()); }
  uint16_t DesktopType() const override { return kDesktopType; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TCalendarCalcPane : public TCalendarPane {
 public:
  static constexpr int kId = 313;
  static constexpr uint16_t kDesktopType = 106;
  TCalendarCalcPane(TCalendarWindow* window, QWidget* parent, TCalendar& calendar);
  std::vector<std::string> Lines() const { return CalcLines(Calendar(), StartDay); }
  uint16_t DesktopType() const override { return kDesktopType; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The window of command 122 (Ctrl+F9).
class TCalendarInfoWindow : public TCalendarWindow {
 public:
  static constexpr uint16_t kDesktopType = 107;
  static constexpr const char* kClassName = "ZEPKalInfoWin";
  static constexpr int32_t kHelpContext = 1002;
  // The text whose width is the pane's width.
  static constexpr const char* kMeasure = "88. Wmmmm  mmmm mmmmmmmmmm  M: 88 MM: 88";

  TCalendarInfoWindow(QWidget* parent, TCalendar& calendar);
  TCalendarInfoPane* Pane() const { return infoPane_; }

  uint16_t DesktopType() const override { return kDesktopType; }
  static bool Load(platform::TDesktopReader& in, platform::TLoadedObject& object);

 protected:
  void ContentChanged() override;

 private:
  QSize SheetSize(int paneWidth) const;
  TCalendarInfoPane* infoPane_;
};

// The window of command 124 (Shift+F9).
class TCalendarCalcWindow : public TCalendarWindow {
 public:
  static constexpr uint16_t kDesktopType = 108;
  static constexpr const char* kClassName = "ZEPCalcKal";
  static constexpr int32_t kHelpContext = 1003;
  static constexpr const char* kMeasure = "MMM 88. 88. -8888 MMM 88. 88. -8888";

  TCalendarCalcWindow(QWidget* parent, TCalendar& calendar);
  TCalendarCalcPane* Pane() const { return calcPane_; }

  // "&Startdatum" makes the current day the start day of every calculation window.
  void ButtonClicked(int id) override;
  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;

  uint16_t DesktopType() const override { return kDesktopType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;
  static bool Load(platform::TDesktopReader& in, platform::TLoadedObject& object);

 private:
  TCalendarCalcPane* calcPane_;
};

bool LoadInfoPaneRecord(platform::TDesktopReader& in, platform::TLoadedObject& object);

}  // namespace zep
