// New and full moon: published times, the choice of lunations, and the ends of the range.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

#include "core/dates/dates.h"

namespace zep {
namespace {

// Minutes since the start of day number 0, for comparing phase times.
int64_t Minutes(const TMoonPhase& p) {
  return (static_cast<int64_t>(DateToJulianDay(p.Day, p.Month, p.Year)) * 24 + p.Hour) * 60 +
         p.Minute;
}

int64_t Minutes(int d, int m, int y, int hour, int minute) {
  return (static_cast<int64_t>(DateToJulianDay(d, m, y)) * 24 + hour) * 60 + minute;
}

bool IsZero(const TMoonPhase& p) {
  return p.Day == 0 && p.Month == 0 && p.Year == 0;
}

TEST(MoonPhases, PublishedTimesInUniversalTime) {
  // Times of the almanacs, rounded to the minute.
  struct Case {
    bool fullMoon;
    int d, m, y, hour, minute;
  };
  const Case cases[] = {
      {false, 18, 2, 1977, 3, 37},  // the worked example of the algorithm
      {false, 11, 8, 1999, 11, 8},  // total solar eclipse
      {false, 6, 1, 2000, 18, 14},  {true, 21, 1, 2000, 4, 40},    // total lunar eclipse
      {true, 7, 8, 2017, 18, 11},   {false, 21, 8, 2017, 18, 30},  // total solar eclipse
      {false, 11, 1, 2024, 11, 57}, {true, 25, 1, 2024, 17, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.d << "." << c.m << "." << c.y << (c.fullMoon ? " VM" : " NM"));
    TMoonPhaseBlock block;
    MoonPhases(c.m, c.y, block);
    const int64_t expected = Minutes(c.d, c.m, c.y, c.hour, c.minute);
    int64_t best = INT64_MAX;
    for (int i = c.fullMoon ? 3 : 0; i < (c.fullMoon ? 6 : 3); ++i) {
      best = std::min<int64_t>(best, std::llabs(Minutes(block[i]) - expected));
    }
    EXPECT_LE(best, 3);
  }
}

// Every month of the range: the records are three lunations in order, and
// every phase that falls into the month is among the month's own records.
TEST(MoonPhases, EveryMonthHoldsAllItsPhases) {
  std::set<std::tuple<bool, int64_t>> all;
  std::vector<std::pair<int, int>> months;
  for (int y = kFirstYear; y <= kLastYear; ++y) {
    for (int m = 1; m <= 12; ++m) months.emplace_back(m, y);
  }
  std::vector<TMoonPhaseBlock> blocks(months.size());
  for (size_t i = 0; i < months.size(); ++i) {
    MoonPhases(months[i].first, months[i].second, blocks[i]);
    const TMoonPhaseBlock& b = blocks[i];
    for (int k = 0; k < 6; ++k) {
      if (IsZero(b[k])) continue;
      ASSERT_LT(b[k].Hour, 24);
      ASSERT_LT(b[k].Minute, 60);
      all.emplace(k >= 3, Minutes(b[k]));
    }
    for (int k = 0; k < 3; ++k) {
      if (IsZero(b[k]) || IsZero(b[k + 3])) continue;
      // The full moon comes 13.9 to 15.6 days after the new moon of its lunation.
      const int64_t gap = Minutes(b[k + 3]) - Minutes(b[k]);
      ASSERT_GT(gap, 13 * 1440 + 1200) << months[i].first << "/" << months[i].second;
      ASSERT_LT(gap, 15 * 1440 + 900) << months[i].first << "/" << months[i].second;
      if (k > 0 && !IsZero(b[k - 1])) {
        const int64_t lunation = Minutes(b[k]) - Minutes(b[k - 1]);
        ASSERT_GT(lunation, 29 * 1440 + 360);  // 29.27 to 29.83 days
        ASSERT_LT(lunation, 29 * 1440 + 1200);
      }
    }
  }
  for (size_t i = 0; i < months.size(); ++i) {
    const auto [m, y] = months[i];
    const int64_t start = Minutes(1, m, y, 0, 0);
    const int64_t end = start + DaysInMonth(m, y) * 1440;
    int newMoons = 0, fullMoons = 0;
    for (int k = 0; k < 6; ++k) {
      if (blocks[i][k].Month == m && blocks[i][k].Year == y) ++(k < 3 ? newMoons : fullMoons);
    }
    auto count = [&](bool fullMoon) {
      int n = 0;
      for (auto it = all.lower_bound({fullMoon, start});
           it != all.end() && std::get<0>(*it) == fullMoon && std::get<1>(*it) < end; ++it) {
        ++n;
      }
      return n;
    };
    const int expectedNew = count(false), expectedFull = count(true);
    ASSERT_EQ(newMoons, expectedNew) << m << "/" << y;
    ASSERT_EQ(fullMoons, expectedFull) << m << "/" << y;
    // Only February is shorter than a lunation and may miss a phase.
    if (m != 2) {
      ASSERT_GE(newMoons, 1) << m << "/" << y;
      ASSERT_GE(fullMoons, 1) << m << "/" << y;
    }
  }
}

TEST(MoonPhases, PhasesOutsideTheRangeHoldZeros) {
  TMoonPhaseBlock block;
  MoonPhases(12, 2399, block);
  int zeros = 0;
  for (const TMoonPhase& p : block) {
    if (IsZero(p)) {
      ++zeros;
      EXPECT_EQ(p.Hour, 0);
      EXPECT_EQ(p.Minute, 0);
    } else {
      EXPECT_LE(p.Year, 2399);
    }
  }
  EXPECT_GE(zeros, 1);

  // The first lunation searched for January 1582 begins in December 1581.
  MoonPhases(1, 1582, block);
  EXPECT_TRUE(IsZero(block[0]));
  EXPECT_FALSE(IsZero(block[1]));
}

}  // namespace
}  // namespace zep
