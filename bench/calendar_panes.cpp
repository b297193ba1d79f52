// What the information and calculation panes compute at every repaint, for days far apart.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/calendar/calendar.h"
#include "ui/calendar/calendar_info_window.h"

namespace {

zep::THoliday Holiday(const char* name, char kind, int value, bool active = true) {
  zep::THoliday h;
  h.Name = name;
  h.Rule.Active = active ? 1 : 0;
  h.Rule.RuleKind = kind;
  h.Rule.DayValue = static_cast<int16_t>(value);
  return h;
}

std::unique_ptr<zep::TCalendar> Calendar() {
  auto c = std::make_unique<zep::TCalendar>();
  c->SetWeekdayNames(
      {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"});
  c->SetMonthNames({"Januar", "Februar", "Maerz", "April", "Mai", "Juni", "Juli", "August",
                    "September", "Oktober", "November", "Dezember"});
  c->SetHolidays({Holiday("Neujahr", 'D', 1), Holiday("Karfreitag", 'O', -2),
                  Holiday("Ostermontag", 'O', 1), Holiday("Maifeiertag", 'D', 121),
                  Holiday("Christi Himmelfahrt", 'O', 39), Holiday("Pfingstmontag", 'O', 50),
                  Holiday("Fronleichnam", 'O', 60, false), Holiday("Tag der Einheit", 'D', 276),
                  Holiday("Buss- und Bettag", 'W', 320, false), Holiday("1. Advent", 'A', 0),
                  Holiday("1. Weihnachtstag", 'D', 359), Holiday("2. Weihnachtstag", 'D', 360)});
  return c;
}

// The calculation pane from the first to the last day of the range, as it
// is drawn after every key while the day moves (the working days of the
// years in between are cached after the first paint).
void BM_CalcLinesAcrossTheRange(benchmark::State& state) {
  auto c = Calendar();
  c->SetCurrentDay(zep::kLastJulianDay);
  zep::JulianDay day = zep::kLastJulianDay;
  for (auto _ : state) {
    c->SetCurrentDay(day);
    benchmark::DoNotOptimize(zep::CalcLines(*c, zep::kFirstJulianDay));
    day = day == zep::kLastJulianDay ? zep::kLastJulianDay - 400 : day + 1;
  }
}
BENCHMARK(BM_CalcLinesAcrossTheRange);

// The first paint after the holidays changed: no year is cached.
void BM_CalcLinesAfterAHolidayChange(benchmark::State& state) {
  auto c = Calendar();
  c->SetCurrentDay(zep::kLastJulianDay);
  for (auto _ : state) {
    state.PauseTiming();
    c->SetHolidays(c->Holidays());
    state.ResumeTiming();
    benchmark::DoNotOptimize(zep::CalcLines(*c, zep::kFirstJulianDay));
  }
}
BENCHMARK(BM_CalcLinesAfterAHolidayChange);

// The information pane of a day: moon phases, working days of month and year.
void BM_InfoLines(benchmark::State& state) {
  auto c = Calendar();
  zep::JulianDay day = zep::DateToJulianDay(1, 1, 1994);
  for (auto _ : state) {
    c->SetCurrentDay(day++);
    benchmark::DoNotOptimize(zep::InfoLines(*c));
  }
}
BENCHMARK(BM_InfoLines);

}  // namespace
