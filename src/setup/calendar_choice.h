// The calendars the installer offers: the three countries and their states or cantons, each
// with the file that becomes the default calendar.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace setup {

enum class Country { Germany, Austria, Switzerland };

struct StateCalendar {
  const char* code;  // ISO 3166-2 without the country, as in the file name: "BY", "9", "ZH"
  const char* name;  // German name, as the list shows it
};

// The states of a country in the order of their German names.
const std::vector<StateCalendar>& StatesOf(Country country);

// "DE", "AT" or "CH".
const char* CountryCode(Country country);

struct CalendarChoice {
  Country country = Country::Germany;
  QString state;  // empty: the country's calendar with the nationwide holidays only

  // The calendar file in the program directory: Z_BRDKAL.KDF, Z_AKAL.KDF, Z_CHKAL.KDF, or the
  // state's Z_DE_BY.KDF and so on.
  QString FileName() const;
  // How the installer names the choice in its messages: "Deutschland", "Bayern".
  QString DisplayName() const;
};

// The choice of the unattended mode's option: "de", "at", "ch", or the country followed by a
// state's code, "de-by", "at-9", "ch-zh" (without regard to case); nothing for any other text.
std::optional<CalendarChoice> ParseCalendarOption(const QString& text);

}  // namespace setup
