/*
 * Maps a country and an optional state code to a calendar file name, a display name and back from
 * a typed option. The state tables are the shared source: ParseCalendarOption accepts only codes
 * found in them, and DisplayName looks its text up there. An empty state stands for the whole
 * country throughout. Germany is the fallback of each switch, reached by leaving the switch rather
 * than by a return inside it.
 */
#include "setup/calendar_choice.h"

namespace setup {

// The tables are function-local statics, built once on the first call, so the returned reference
// stays valid for callers to loop over. Codes are unique only within one country: "BE" is Berlin
// in the German table and Bern in the Swiss one, so a code must be looked up together with its
// country.
const std::vector<StateCalendar>& StatesOf(Country country) {
  static const std::vector<StateCalendar> kGermany = {{"BW", "Baden-Württemberg"},
                                                      {"BY", "Bayern"},
                                                      {"BE", "Berlin"},
                                                      {"BB", "Brandenburg"},
                                                      {"HB", "Bremen"},
                                                      {"HH", "Hamburg"},
                                                      {"HE", "Hessen"},
                                                      {"MV", "Mecklenburg-Vorpommern"},
                                                      {"NI", "Niedersachsen"},
                                                      {"NW", "Nordrhein-Westfalen"},
                                                      {"RP", "Rheinland-Pfalz"},
                                                      {"SL", "Saarland"},
                                                      {"SN", "Sachsen"},
                                                      {"ST", "Sachsen-Anhalt"},
                                                      {"SH", "Schleswig-Holstein"},
                                                      {"TH", "Thüringen"}};
  // The Austrian codes are digits held as text, so they are compared as strings like the letter
  // codes.
  static const std::vector<StateCalendar> kAustria = {
      {"1", "Burgenland"},     {"2", "Kärnten"},    {"3", "Niederösterreich"},
      {"4", "Oberösterreich"}, {"5", "Salzburg"},   {"6", "Steiermark"},
      {"7", "Tirol"},          {"8", "Vorarlberg"}, {"9", "Wien"}};
  static const std::vector<StateCalendar> kSwitzerland = {{"AG", "Aargau"},
                                                          {"AI", "Appenzell Innerrhoden"},
                                                          {"AR", "Appenzell Ausserrhoden"},
                                                          {"BL", "Basel-Landschaft"},
                                                          {"BS", "Basel-Stadt"},
                                                          {"BE", "Bern"},
                                                          {"FR", "Freiburg"},
                                                          {"GE", "Genf"},
                                                          {"GL", "Glarus"},
                                                          {"GR", "Graubünden"},
                                                          {"JU", "Jura"},
                                                          {"LU", "Luzern"},
                                                          {"NE", "Neuenburg"},
                                                          {"NW", "Nidwalden"},
                                                          {"OW", "Obwalden"},
                                                          {"SH", "Schaffhausen"},
                                                          {"SZ", "Schwyz"},
                                                          {"SO", "Solothurn"},
                                                          {"SG", "St. Gallen"},
                                                          {"TG", "Thurgau"},
                                                          {"TI", "Tessin"},
                                                          {"UR", "Uri"},
                                                          {"VD", "Waadt"},
                                                          {"VS", "Wallis"},
                                                          {"ZG", "Zug"},
                                                          {"ZH", "Zürich"}};
  switch (country) {
    case Country::Austria:
      return kAustria;
    case Country::Switzerland:
      return kSwitzerland;
    case Country::Germany:
      break;
  }
  // Stands after the switch so that the function returns a table for any value of country.
  return kGermany;
}

// The result is a string literal, so callers need not free or copy it. FileName puts it into the
// names of the state calendars, which ties those file names to these codes.
const char* CountryCode(Country country) {
  switch (country) {
    case Country::Austria:
      return "AT";
    case Country::Switzerland:
      return "CH";
    case Country::Germany:
      break;
  }
  return "DE";
}

// With a state, the name is put together from both codes: Austria with "9" gives Z_AT_9.KDF.
// Without one, the country has a fixed name that does not follow that pattern. The state is
// inserted unchecked and in the case it has, so it should be a code from StatesOf.
QString CalendarChoice::FileName() const {
  if (!state.isEmpty()) return QStringLiteral("Z_%1_%2.KDF").arg(CountryCode(country), state);
  switch (country) {
    case Country::Austria:
      return QStringLiteral("Z_AKAL.KDF");
    case Country::Switzerland:
      return QStringLiteral("Z_CHKAL.KDF");
    case Country::Germany:
      break;
  }
  return QStringLiteral("Z_BRDKAL.KDF");
}

QString CalendarChoice::DisplayName() const {
  // An empty state matches no code, so the loop runs through and the country's name is returned
  // below. A code unknown to this country ends there too. The comparison is case-sensitive against
  // upper-case codes.
  for (const StateCalendar& s : StatesOf(country)) {
    if (state == QLatin1String(s.code)) return QString::fromUtf8(s.name);
  }
  switch (country) {
    case Country::Austria:
      return QStringLiteral("Österreich");
    case Country::Switzerland:
      return QStringLiteral("Schweiz");
    case Country::Germany:
      break;
  }
  return QStringLiteral("Deutschland");
}

// Splits the text at its first hyphen, resolves the country first, and then checks the state
// against that country's table only. "ch-be" therefore gives Bern, while "at-be" gives nothing.
std::optional<CalendarChoice> ParseCalendarOption(const QString& text) {
  // Upper case makes the input comparable with the table codes, and the state is stored in that
  // form, as FileName and DisplayName need it.
  const QString upper = text.trimmed().toUpper();
  const QString countryPart = upper.section('-', 0, 0);
  // Takes everything after the first hyphen, so "de-by-x" yields "BY-X", which matches no code and
  // is rejected.
  const QString statePart = upper.section('-', 1);
  CalendarChoice choice;
  if (countryPart == "DE")
    choice.country = Country::Germany;
  else if (countryPart == "AT")
    choice.country = Country::Austria;
  else if (countryPart == "CH")
    choice.country = Country::Switzerland;
  else
    return std::nullopt;
  // Tests for the hyphen rather than for a non-empty state: "de-" has an empty state part, matches
  // no code and is refused instead of passing as "de".
  if (upper.contains('-')) {
    bool known = false;
    for (const StateCalendar& s : StatesOf(choice.country)) known = known || statePart == s.code;
    if (!known) return std::nullopt;
    choice.state = statePart;
  }
  return choice;
}

}  // namespace setup
