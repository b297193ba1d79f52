// A workspace with a small German calendar, for the tests of the calendar windows and dialogs.
#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "platform/text.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"
#include "support/calendar_builders.h"
#include "ui/calendar/calendar_commands.h"

namespace calendar_testing {

using testing_support::Holiday;

// German names, Saturday and Sunday as weekend, and a few holidays:
// Neujahr (1 January), Karfreitag and Ostermontag (from Easter), Tag der
// Arbeit (1 May), Reformationstag (31 October, inactive), 1. Advent and a
// second holiday on 1 May, inactive, so that the day has two.
inline std::unique_ptr<zep::TCalendar> GermanCalendar() {
  auto c = std::make_unique<zep::TCalendar>();
  std::vector<std::string> weekdays, months;
  for (const char* n :
       {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"}) {
    weekdays.push_back(platform::Utf8ToAnsi(n));
  }
  months = testing_support::GermanMonthNames();
  c->SetWeekdayNames(weekdays);
  c->SetMonthNames(months);
  c->SetHolidays({
      Holiday("Neujahr", 'D', 1),
      Holiday("Karfreitag", 'O', -2),
      Holiday("Ostermontag", 'O', 1),
      Holiday("Tag der Arbeit", 'D', 121),
      Holiday("Reformationstag", 'D', 304, false),
      Holiday("Maibaumfest", 'D', 121, false),
  });
  c->SetFileName("/daten/Z_KAL.KDF");
  c->SetModified(false);
  return c;
}

// A scratch program directory, a main window with the calendar commands and
// the German calendar as the current one, on 15 June 1994.
class CalendarTest : public shell_testing::ShellTest {
 protected:
  CalendarTest() {
    zep::CurrentCalendar() = GermanCalendar();
    Calendar().SetDate(15, 6, 1994);
    frame = std::make_unique<zep::TMainWindow>();
    zep::RegisterCalendarWindows();
  }
  ~CalendarTest() override {
    frame.reset();
    QApplication::processEvents();
  }

  zep::TCalendar& Calendar() { return *zep::CurrentCalendar(); }
  void SetDate(int d, int m, int y) { Calendar().SetDate(d, m, y); }
  std::string Date() const { return platform::AnsiToUtf8(zep::CurrentCalendar()->DateText()); }
  // Delivers the posted messages.
  static void Deliver() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }

  std::unique_ptr<zep::TMainWindow> frame;
};

}  // namespace calendar_testing
