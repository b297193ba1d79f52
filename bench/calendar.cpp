// Classifying the days of a year and counting working days across the whole range.
#include "core/calendar/calendar.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

zep::THoliday Holiday(const char* name, char kind, int value, bool active = true, int first = 0,
                      int last = 0, int weekday = 0) {
  zep::THoliday h;
  h.Name = name;
  h.Rule.Active = active ? 1 : 0;
  h.Rule.RuleKind = kind;
  h.Rule.DayValue = static_cast<int16_t>(value);
  h.Rule.FirstYear = static_cast<int16_t>(first);
  h.Rule.LastYear = static_cast<int16_t>(last);
  h.Rule.RuleWeekday = static_cast<uint8_t>(weekday);
  return h;
}

// A calendar as large as the shipped German one: 25 holidays of every rule kind.
std::vector<zep::THoliday> Holidays() {
  return {Holiday("Neujahr", 'D', 1),
          Holiday("Heilige Drei Koenige", 'D', 6, false),
          Holiday("Frauentag", 'D', 67, false, 2019),
          Holiday("Karfreitag", 'O', -2),
          Holiday("Ostersonntag", 'O', 0),
          Holiday("Ostermontag", 'O', 1),
          Holiday("Maifeiertag", 'D', 121),
          Holiday("Christi Himmelfahrt", 'O', 39),
          Holiday("Pfingstsonntag", 'O', 49),
          Holiday("Pfingstmontag", 'O', 50),
          Holiday("Fronleichnam", 'O', 60, false),
          Holiday("17. Juni", 'D', 168, true, 1954, 1990),
          Holiday("Friedensfest", 'D', 220, false),
          Holiday("Mariae Himmelfahrt", 'D', 227, false),
          Holiday("Weltkindertag", 'D', 263, false, 2019),
          Holiday("3. Oktober", 'D', 276, true, 1990),
          Holiday("Reformationstag", 'D', 304, false),
          Holiday("Reformationstag 2017", 'D', 304, true, 2017, 2017),
          Holiday("Allerheiligen", 'D', 305, false),
          Holiday("Buss- und Bettag", 'W', 320, true, 0, 1994, 2),
          Holiday("Totensonntag", 'A', -7, false),
          Holiday("Heiligabend", 'D', 358, false),
          Holiday("1. Weihnachtstag", 'D', 359),
          Holiday("2. Weihnachtstag", 'D', 360),
          Holiday("Silvester", 'D', 365, false)};
}

template <class Calendar>
std::unique_ptr<zep::TCalendar> Make() {
  auto c = std::make_unique<Calendar>();
  c->SetHolidays(Holidays());
  return c;
}

// One pass over a year as a plan makes it: IsFreeDay and GetDayHolidays per
// day. Each pass takes the next year, so the day cache is rebuilt every time.
template <class Calendar>
void ClassifyYear(benchmark::State& state) {
  const auto calendar = Make<Calendar>();
  int year = 1990;
  for (auto _ : state) {
    int free = 0;
    int n = 0;
    for (int16_t m = 1; m <= 12; ++m) {
      const int days = zep::DaysInMonth(m, year);
      for (int16_t d = 1; d <= days; ++d) {
        ++n;
        if (calendar->IsFreeDay(n, d, m, year)) {
          const zep::TDayHolidays h = calendar->GetDayHolidays(n, year);
          if (h[0] != -1 && calendar->IsHolidayActive(h[0])) ++free;
        }
      }
    }
    benchmark::DoNotOptimize(free);
    if (++year > 2100) year = 1990;
  }
  state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK_TEMPLATE(ClassifyYear, zep::TCalendar);
BENCHMARK_TEMPLATE(ClassifyYear, zep::TSubstituteCalendar);

// The working days between 1 January 1582 and 31 December 2399 with every
// cache dropped before each count (a changed holiday list) ...
template <class Calendar>
void WorkdaysWholeRangeCold(benchmark::State& state) {
  const auto calendar = Make<Calendar>();
  const std::vector<zep::THoliday> holidays = Holidays();
  for (auto _ : state) {
    state.PauseTiming();
    calendar->SetHolidays(holidays);
    state.ResumeTiming();
    benchmark::DoNotOptimize(calendar->WorkdaysBetween(zep::kFirstJulianDay, zep::kLastJulianDay));
  }
}
BENCHMARK_TEMPLATE(WorkdaysWholeRangeCold, zep::TCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(WorkdaysWholeRangeCold, zep::TSubstituteCalendar)->Unit(benchmark::kMillisecond);

// ... and with warm caches, as at every repaint of the calculation window.
template <class Calendar>
void WorkdaysWholeRangeWarm(benchmark::State& state) {
  const auto calendar = Make<Calendar>();
  benchmark::DoNotOptimize(calendar->WorkdaysBetween(zep::kFirstJulianDay, zep::kLastJulianDay));
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar->WorkdaysBetween(zep::kFirstJulianDay, zep::kLastJulianDay));
  }
}
BENCHMARK_TEMPLATE(WorkdaysWholeRangeWarm, zep::TCalendar)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(WorkdaysWholeRangeWarm, zep::TSubstituteCalendar)->Unit(benchmark::kMicrosecond);

// Pairs of random days of the whole range, the same in every run.
const std::vector<std::pair<zep::JulianDay, zep::JulianDay>>& RandomPairs() {
  static const auto pairs = [] {
    std::mt19937 random(2027);
    std::uniform_int_distribution<zep::JulianDay> anyDay(zep::kFirstJulianDay, zep::kLastJulianDay);
    std::vector<std::pair<zep::JulianDay, zep::JulianDay>> v(4096);
    for (auto& p : v) p = {anyDay(random), anyDay(random)};
    return v;
  }();
  return pairs;
}

// The working days between two random days with warm caches, as the calculation window and
// the evaluations ask ...
template <class Calendar>
void WorkdaysRandomPairsWarm(benchmark::State& state) {
  const auto calendar = Make<Calendar>();
  const auto& pairs = RandomPairs();
  benchmark::DoNotOptimize(calendar->WorkdaysBetween(zep::kFirstJulianDay, zep::kLastJulianDay));
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& [a, b] : pairs) sum += calendar->WorkdaysBetween(a, b);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}
BENCHMARK_TEMPLATE(WorkdaysRandomPairsWarm, zep::TCalendar);
BENCHMARK_TEMPLATE(WorkdaysRandomPairsWarm, zep::TSubstituteCalendar);

// ... beside the least such a count can cost: the same pairs looked up in a plain array of
// cumulative working days, ordered first as the calendar orders them.
void PrefixSumRandomPairs(benchmark::State& state) {
  const auto calendar = Make<zep::TCalendar>();
  std::vector<int32_t> prefix(static_cast<size_t>(zep::kLastJulianDay - zep::kFirstJulianDay + 2));
  for (zep::JulianDay jd = zep::kFirstJulianDay; jd <= zep::kLastJulianDay; ++jd) {
    const size_t i = static_cast<size_t>(jd - zep::kFirstJulianDay);
    prefix[i + 1] = prefix[i] + calendar->WorkdaysBetween(jd - (jd > zep::kFirstJulianDay), jd);
  }
  const auto& pairs = RandomPairs();
  for (auto _ : state) {
    int64_t sum = 0;
    for (auto [a, b] : pairs) {
      if (a > b) std::swap(a, b);
      sum += prefix[static_cast<size_t>(b - zep::kFirstJulianDay + 1)] -
             prefix[static_cast<size_t>(a - zep::kFirstJulianDay + 1)];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}
BENCHMARK(PrefixSumRandomPairs);

// The first count after a change of the holidays: whatever the calendar keeps is made anew.
template <class Calendar>
void FirstCountAfterChange(benchmark::State& state) {
  const auto calendar = Make<Calendar>();
  const std::vector<zep::THoliday> holidays = Holidays();
  const auto& pairs = RandomPairs();
  size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    calendar->SetHolidays(holidays);
    state.ResumeTiming();
    const auto& [a, b] = pairs[next++ % pairs.size()];
    benchmark::DoNotOptimize(calendar->WorkdaysBetween(a, b));
  }
}
BENCHMARK_TEMPLATE(FirstCountAfterChange, zep::TCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(FirstCountAfterChange, zep::TSubstituteCalendar)->Unit(benchmark::kMillisecond);

}  // namespace
