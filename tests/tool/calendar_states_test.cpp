// The shipped calendars of the states and cantons keep their own holidays in the years they hold
// there, and never lose a nationwide one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "core/calendar/calendar.h"
#include "support/test_host.h"

namespace zep {
namespace {

std::unique_ptr<TCalendar> Load(const std::string& name) {
  testing_support::TestHost host;
  auto calendar = LoadCalendar(std::string(ZEP_PROGRAM_DIR) + name);
  EXPECT_TRUE(calendar && calendar->IsValid()) << name;
  return calendar;
}

bool IsFree(const TCalendar& c, int d, int m, int y) {
  return c.IsFreeDay(DayOfYear(d, m, y), d, m, y);
}

struct DayCase {
  const char* file;
  int d, m, y;
  bool free;
};

TEST(StateCalendars, KeepTheirOwnHolidaysInTheirYears) {
  // Every day below is a working weekday unless a holiday makes it free.
  const DayCase cases[] = {
      {"Z_DE_BY.KDF", 6, 1, 2027, true},     // Heilige Drei Könige
      {"Z_DE_BY.KDF", 27, 5, 2027, true},    // Fronleichnam
      {"Z_DE_BY.KDF", 15, 8, 2025, true},    // Mariä Himmelfahrt, held in most of Bavaria
      {"Z_DE_BY.KDF", 8, 8, 2025, false},    // the Augsburg Friedensfest holds in one city
      {"Z_DE_BY.KDF", 1, 11, 2027, true},    // Allerheiligen
      {"Z_DE_BY.KDF", 31, 10, 2018, false},  // no Reformationstag in Bavaria
      {"Z_DE_NI.KDF", 31, 10, 2016, false},  // Reformationstag in the north from 2018
      {"Z_DE_NI.KDF", 31, 10, 2017, true},   // the nationwide one-off of 2017
      {"Z_DE_NI.KDF", 31, 10, 2018, true},
      {"Z_DE_HB.KDF", 31, 10, 2018, true},
      {"Z_DE_HH.KDF", 31, 10, 2018, true},
      {"Z_DE_SH.KDF", 31, 10, 2018, true},
      {"Z_DE_HE.KDF", 31, 10, 2018, false},
      {"Z_DE_BB.KDF", 31, 10, 1995, true},  // Reformationstag in the eastern states
      {"Z_DE_ST.KDF", 6, 1, 2027, true},    // Heilige Drei Könige in Sachsen-Anhalt
      {"Z_DE_BE.KDF", 8, 3, 2018, false},   // Frauentag in Berlin from 2019
      {"Z_DE_BE.KDF", 8, 3, 2019, true},
      {"Z_DE_BE.KDF", 8, 5, 2020, true},  // the two anniversaries of the liberation
      {"Z_DE_BE.KDF", 8, 5, 2025, true},
      {"Z_DE_BE.KDF", 8, 5, 2024, false},
      {"Z_DE_MV.KDF", 8, 3, 2022, false},  // Frauentag in Mecklenburg-Vorpommern from 2023
      {"Z_DE_MV.KDF", 8, 3, 2023, true},
      {"Z_DE_TH.KDF", 20, 9, 2018, false},  // Weltkindertag in Thüringen from 2019
      {"Z_DE_TH.KDF", 20, 9, 2019, true},
      {"Z_DE_TH.KDF", 27, 5, 2027, false},  // Fronleichnam only in the Eichsfeld
      {"Z_DE_SN.KDF", 17, 11, 2027, true},  // Buß- und Bettag in Sachsen
      {"Z_DE_SN.KDF", 27, 5, 2027, false},  // Fronleichnam only in a few places
      {"Z_DE_NW.KDF", 17, 11, 2027, false},
      {"Z_DE_NW.KDF", 16, 11, 1994, true},  // nationwide until 1994
      {"Z_CH_ZH.KDF", 2, 1, 2026, true},    // Berchtoldstag
      {"Z_CH_ZH.KDF", 1, 5, 2026, true},    // Tag der Arbeit in Zurich
      {"Z_CH_TG.KDF", 1, 5, 2026, true},    // and in Thurgau
      {"Z_CH_SO.KDF", 1, 5, 2026, false},   // Solothurn keeps only the afternoon
      {"Z_CH_ZH.KDF", 27, 5, 2027, false},
      {"Z_CH_LU.KDF", 27, 5, 2027, true},   // Fronleichnam in the Catholic cantons
      {"Z_CH_VS.KDF", 29, 3, 2027, false},  // no Easter Monday in Valais
      {"Z_CH_VS.KDF", 19, 3, 2027, true},
      {"Z_CH_TI.KDF", 26, 3, 2027, false},  // no Good Friday in Ticino
      {"Z_CH_TI.KDF", 29, 6, 2027, true},
      {"Z_CH_GE.KDF", 10, 9, 2026, true},  // Jeûne genevois
      {"Z_CH_GE.KDF", 26, 12, 2025, false},
      {"Z_CH_GE.KDF", 31, 12, 2027, true},  // Restauration de la République
      {"Z_CH_VD.KDF", 21, 9, 2026, true},   // Lundi du Jeûne
      {"Z_CH_JU.KDF", 23, 6, 2026, true},
  };
  for (const DayCase& c : cases) {
    const auto calendar = Load(c.file);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(IsFree(*calendar, c.d, c.m, c.y), c.free)
        << c.file << " " << c.d << "." << c.m << "." << c.y;
  }
}

// A day that two rows of the source make a holiday shows one active holiday, not two: the
// Reformationstag of 2017 in the states that keep it anyway, and in those that do not.
TEST(StateCalendars, NameOneActiveHolidayForTheReformationDayOf2017) {
  for (const char* file : {"Z_DE_BB.KDF", "Z_DE_SN.KDF", "Z_DE_BY.KDF", "Z_DE_NI.KDF"}) {
    const auto calendar = Load(file);
    ASSERT_TRUE(calendar);
    int active = 0;
    for (int16_t slot : calendar->GetDayHolidays(DayOfYear(31, 10, 2017), 2017)) {
      if (slot == -1) break;
      if (calendar->IsHolidayActive(slot)) ++active;
    }
    EXPECT_EQ(active, 1) << file;
  }
}

// An Austrian state's calendar makes exactly the nationwide days free: the day of its patron
// is no statutory day off. It stands in the state's calendar switched off, with the years the
// state keeps it, so that switching it on makes it free there.
TEST(StateCalendars, KeepTheAustrianPatronDaysSwitchedOff) {
  const auto nationwide = Load("Z_AKAL.KDF");
  ASSERT_TRUE(nationwide);
  for (int state = 1; state <= 9; ++state) {
    const auto calendar = Load("Z_AT_" + std::to_string(state) + ".KDF");
    ASSERT_TRUE(calendar);
    for (int y = 1985; y <= 2030; ++y) {
      for (int n = 1; n <= DaysInYear(y); ++n) {
        int16_t d, m;
        DayOfYearToDate(n, d, m, y);
        ASSERT_EQ(calendar->IsFreeDay(n, d, m, y), nationwide->IsFreeDay(n, d, m, y))
            << state << ": " << d << "." << m << "." << y;
      }
    }
  }
  struct Case {
    const char* file;
    const char* patron;  // the beginning of the name of the holiday switched on
    int d, m, y;
    bool free;
  };
  const Case cases[] = {
      {"Z_AT_9.KDF", "Leopold", 15, 11, 2027, true},
      {"Z_AT_4.KDF", "Leopold", 15, 11, 2000, true},
      {"Z_AT_4.KDF", "Leopold", 15, 11, 2027, false},  // Upper Austria: Florian since 2004
      {"Z_AT_4.KDF", "Florian", 4, 5, 2027, true},
      {"Z_AT_4.KDF", "Florian", 4, 5, 2001, false},
      {"Z_AT_2.KDF", "Tag der Volksabstimmung", 10, 10, 2025, true},
      {"Z_AT_2.KDF", "Josef", 19, 3, 2027, true},
      {"Z_AT_5.KDF", "Rupert", 24, 9, 2027, true},
      {"Z_AT_1.KDF", "Martin", 11, 11, 2027, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.patron + " " + std::to_string(c.y));
    const auto calendar = Load(c.file);
    ASSERT_TRUE(calendar);
    std::vector<THoliday> holidays = calendar->Holidays();
    int found = 0;
    for (THoliday& h : holidays) {
      if (h.Name.rfind(c.patron, 0) != 0) continue;
      EXPECT_EQ(h.Rule.Active, 0);
      h.Rule.Active = 1;
      ++found;
    }
    ASSERT_EQ(found, 1);
    calendar->SetHolidays(holidays);
    EXPECT_EQ(IsFree(*calendar, c.d, c.m, c.y), c.free);
  }
}

// In Germany and Austria a state adds holidays to the nationwide ones and never takes one away.
TEST(StateCalendars, KeepEveryNationwideHoliday) {
  const struct {
    const char* country;
    const char* prefix;
    int states;
  } countries[] = {{"Z_BRDKAL.KDF", "Z_DE_", 16}, {"Z_AKAL.KDF", "Z_AT_", 9}};
  const char* const german[] = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV",
                                "NI", "NW", "RP", "SL", "SN", "ST", "SH", "TH"};
  for (const auto& country : countries) {
    const auto nationwide = Load(country.country);
    ASSERT_TRUE(nationwide);
    for (int i = 0; i < country.states; ++i) {
      const std::string code = country.states == 16 ? german[i] : std::to_string(i + 1);
      const auto state = Load(country.prefix + code + ".KDF");
      ASSERT_TRUE(state) << code;
      for (int y = 1985; y <= 2030; ++y) {
        for (int n = 1; n <= DaysInYear(y); ++n) {
          int16_t d, m;
          DayOfYearToDate(n, d, m, y);
          if (nationwide->IsFreeDay(n, d, m, y)) {
            ASSERT_TRUE(state->IsFreeDay(n, d, m, y)) << code << " " << d << "." << m << "." << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zep
