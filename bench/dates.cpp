// The date conversions beside the standard library's civil calendar.
#include "core/dates/dates.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

namespace chr = std::chrono;

// Times the zep date conversions against std::chrono over the same run of days. The conversions
// from dates walk the table that AllDays fills from JulianDayToDate, and the conversions to dates
// walk the day numbers themselves. Their results go into a sum handed to DoNotOptimize, so that
// the compiler cannot drop the calls. Week numbers and moon phases are timed alone.
struct Triple {
  int16_t d, m, y;
};

// Every day of 1582..2399 as a triple, in order.
const std::vector<Triple>& AllDays() {
  // Built on the first call and kept. The benchmarks fetch it before their timed loop, so filling
  // the table is not measured.
  static const std::vector<Triple> days = [] {
    std::vector<Triple> v;
    for (zep::JulianDay jd = zep::kFirstJulianDay; jd <= zep::kLastJulianDay; ++jd) {
      Triple t;
      zep::JulianDayToDate(jd, t.d, t.m, t.y);
      v.push_back(t);
    }
    return v;
  }();
  return days;
}

void DateToJulianDay(benchmark::State& state) {
  const auto& days = AllDays();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const Triple& t : days) sum += zep::DateToJulianDay(t.d, t.m, t.y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(DateToJulianDay);

void ChronoToSysDays(benchmark::State& state) {
  const auto& days = AllDays();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const Triple& t : days) {
      // chr::month and chr::day take unsigned, and braces reject the narrowing from int16_t, hence
      // the casts. The year widens to int without one.
      const chr::year_month_day ymd{chr::year{t.y}, chr::month{static_cast<unsigned>(t.m)},
                                    chr::day{static_cast<unsigned>(t.d)}};
      sum += chr::sys_days{ymd}.time_since_epoch().count();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(ChronoToSysDays);

void JulianDayToDate(benchmark::State& state) {
  for (auto _ : state) {
    int64_t sum = 0;
    for (zep::JulianDay jd = zep::kFirstJulianDay; jd <= zep::kLastJulianDay; ++jd) {
      int16_t d, m, y;
      zep::JulianDayToDate(jd, d, m, y);
      sum += d + m + y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (zep::kLastJulianDay - zep::kFirstJulianDay + 1));
}
BENCHMARK(JulianDayToDate);

void ChronoFromSysDays(benchmark::State& state) {
  // Subtracted because sys_days counts from 1970: day number 2440589 becomes 1, which is 2 January
  // 1970. Earlier days become negative, which sys_days accepts.
  constexpr int kEpoch = 2440588;  // 1 January 1970
  for (auto _ : state) {
    int64_t sum = 0;
    for (zep::JulianDay jd = zep::kFirstJulianDay; jd <= zep::kLastJulianDay; ++jd) {
      const chr::year_month_day ymd{chr::sys_days{chr::days{jd - kEpoch}}};
      sum += static_cast<unsigned>(ymd.day()) + static_cast<unsigned>(ymd.month()) +
             static_cast<int>(ymd.year());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (zep::kLastJulianDay - zep::kFirstJulianDay + 1));
}
BENCHMARK(ChronoFromSysDays);

void WeekOfYear(benchmark::State& state) {
  const auto& days = AllDays();
  for (auto _ : state) {
    int64_t sum = 0;
    // The table holds consecutive days, so a step of seven lands on the same weekday each time and
    // meets each week once.
    for (size_t i = 0; i < days.size(); i += 7)
      sum += zep::WeekOfYear(days[i].d, days[i].m, days[i].y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size() / 7));
}
BENCHMARK(WeekOfYear);

void MoonPhasesOfAYear(benchmark::State& state) {
  int year = zep::kFirstYear;
  for (auto _ : state) {
    for (int m = 1; m <= 12; ++m) {
      zep::TMoonPhaseBlock block;
      zep::MoonPhases(m, year, block);
      benchmark::DoNotOptimize(block);
    }
    // The year carries over between passes, so successive passes compute different years and start
    // again after the last one.
    if (++year > zep::kLastYear) year = zep::kFirstYear;
  }
}
BENCHMARK(MoonPhasesOfAYear);

}  // namespace
