// Turns a country's calendar source with its states into the plain source that "zep calendar
// build" reads: either the country's own calendar, or the calendar of one state, in which the
// holidays that state keeps are active for the years it keeps them and every other regional
// holiday of the country is inactive. It also writes the table of states and their files for
// the manual.
//
// Besides the lines of the plain source, a country's source has these lines:
//   country: DE                      the country's code (first part of the state file names)
//   state holidays: inactive         a state's own holidays stay inactive in its file, with
//                                    the years it keeps them, to be switched on there
//                                    (without this line they are active)
//   state: BY | Bayern               a state with its code and name
//   states: BW BY, ST 1991-          after a holiday: the states that keep it, each group of
//                                    codes with the years it holds there ("all" names every
//                                    state, "-XX" takes one away again)
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Years {
  int first = 0;  // 0: no first year
  int last = 0;   // 0: no last year
};

struct State {
  std::string code;
  std::string name;
};

struct Holiday {
  std::string line;  // the holiday line as the source has it
  std::string active, name, rule;
  Years years;
  bool regional = false;              // a "states:" line follows
  std::map<std::string, Years> kept;  // state code -> years it keeps the holiday
};

struct Source {
  std::string country;
  std::string stateHolidays = "active";  // how a state's own holidays stand in its file
  std::vector<std::string> head;         // every line before the first holiday but the state lines
  std::vector<State> states;
  std::vector<Holiday> holidays;
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(separator, start);
    parts.push_back(
        Trim(s.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

bool ParseYear(const std::string& s, int& year) {
  if (s.empty()) {
    year = 0;
    return true;
  }
  if (s.size() != 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  year = std::stoi(s);
  return true;
}

// "1990-", "-1994", "1954-1990" or "2017".
bool ParseYears(const std::string& text, Years& years) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseYear(text, years.first) || years.first == 0) return false;
    years.last = years.first;
    return true;
  }
  if (!ParseYear(Trim(text.substr(0, dash)), years.first) ||
      !ParseYear(Trim(text.substr(dash + 1)), years.last)) {
    return false;
  }
  return (years.first || years.last) && (!years.first || !years.last || years.first <= years.last);
}

std::string YearsText(const Years& y) {
  if (y.first && y.first == y.last) return std::to_string(y.first);
  std::string text;
  if (y.first) text += std::to_string(y.first);
  text += '-';
  if (y.last) text += std::to_string(y.last);
  return text;
}

// The years common to both ranges; false when they have none.
bool Intersect(const Years& a, const Years& b, Years& out) {
  out.first = std::max(a.first, b.first);
  if (!a.last || !b.last)
    out.last = std::max(a.last, b.last);
  else
    out.last = std::min(a.last, b.last);
  return !out.first || !out.last || out.first <= out.last;
}

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  return false;
}

bool IsStateLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// One "states:" line: groups separated by commas, each of codes and optional years.
bool ParseStates(const std::string& where, const std::string& text, const Source& source,
                 Holiday& h) {
  std::set<std::string> known;
  for (const State& s : source.states) known.insert(s.code);
  for (const std::string& group : Split(text, ',')) {
    std::istringstream words(group);
    std::vector<std::string> add, remove;
    Years years;
    bool haveYears = false;
    for (std::string w; words >> w;) {
      // Years have four digits, so "-2003" is a last year and "-2" takes state 2 away.
      Years y;
      if (w == "all") {
        for (const State& s : source.states) add.push_back(s.code);
      } else if (ParseYears(w, y)) {
        if (haveYears) return Fail(where, "zweimal Jahre in einer Gruppe: " + group);
        years = y;
        haveYears = true;
      } else if (w.size() > 1 && w[0] == '-') {
        if (!known.count(w.substr(1))) return Fail(where, "unbekanntes Land " + w.substr(1));
        remove.push_back(w.substr(1));
      } else {
        if (!known.count(w)) return Fail(where, "unbekanntes Land " + w);
        add.push_back(w);
      }
    }
    if (add.empty()) return Fail(where, "Gruppe ohne Land: " + group);
    for (const std::string& code : add) {
      bool removed = false;
      for (const std::string& r : remove) removed = removed || r == code;
      if (removed) continue;
      if (h.kept.count(code)) return Fail(where, "Land doppelt genannt: " + code);
      h.kept[code] = years;
    }
  }
  return true;
}

bool Read(const std::string& path, Source& source) {
  std::ifstream in(path);
  if (!in) return Fail(path, "kann nicht gelesen werden");
  int lineNumber = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++lineNumber;
    const std::string where = path + ":" + std::to_string(lineNumber);
    const std::string line = Trim(raw);
    const size_t colon = line.find(':');
    const std::string key = colon == std::string::npos ? "" : Trim(line.substr(0, colon));
    const std::string value = colon == std::string::npos ? "" : Trim(line.substr(colon + 1));
    if (line.empty() || line[0] == '#' || colon == std::string::npos) {
      if (source.holidays.empty()) source.head.push_back(raw);
      continue;
    }
    if (key == "country") {
      source.country = value;
    } else if (key == "state holidays") {
      if (value != "active" && value != "inactive")
        return Fail(where, "\"state holidays: active|inactive\" erwartet");
      source.stateHolidays = value;
    } else if (key == "state") {
      const std::vector<std::string> fields = Split(value, '|');
      if (fields.size() != 2 || fields[0].empty() || fields[1].empty())
        return Fail(where, "\"state: KÜRZEL | NAME\" erwartet");
      for (char c : fields[0]) {
        if (!IsStateLetter(c)) return Fail(where, "Kürzel aus Großbuchstaben und Ziffern erwartet");
      }
      source.states.push_back({fields[0], fields[1]});
    } else if (key == "holiday") {
      const std::vector<std::string> fields = Split(value, '|');
      if (fields.size() < 3 || fields.size() > 4)
        return Fail(where, "\"active|inactive | NAME | REGEL [| JAHRE]\" erwartet");
      Holiday h;
      h.line = raw;
      h.active = fields[0];
      h.name = fields[1];
      h.rule = fields[2];
      if (fields.size() == 4 && !ParseYears(fields[3], h.years))
        return Fail(where, "Jahre nicht verstanden: " + fields[3]);
      source.holidays.push_back(h);
    } else if (key == "states") {
      if (source.holidays.empty() || source.holidays.back().regional)
        return Fail(where, "\"states:\" gehört unter genau eine Feiertagszeile");
      source.holidays.back().regional = true;
      if (!ParseStates(where, value, source, source.holidays.back())) return false;
    } else {
      // Every other key belongs to the plain source and is checked when it is built.
      if (!source.holidays.empty()) return Fail(where, "Schlüssel " + key + " nach den Feiertagen");
      source.head.push_back(raw);
    }
  }
  if (source.country.empty() || source.states.empty())
    return Fail(path, "\"country:\" und \"state:\" fehlen");
  return true;
}

std::string HolidayLine(const std::string& active, const Holiday& h, const Years& years) {
  std::string line = "holiday: " + active + " | " + h.name + " | " + h.rule;
  if (years.first || years.last) line += " | " + YearsText(years);
  return line;
}

bool WritePlain(const Source& source, const std::string& stateCode, const std::string& out) {
  const State* state = nullptr;
  for (const State& s : source.states) {
    if (s.code == stateCode) state = &s;
  }
  if (!stateCode.empty() && !state) return Fail(out, "unbekanntes Land " + stateCode);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  if (!file) return Fail(out, "kann nicht geschrieben werden");
  if (state) {
    file << "# Kalender von " << state->name << " (" << source.country << "-" << state->code
         << "), aus der Quelle des Landes gemacht.\n";
  }
  for (const std::string& line : source.head) file << line << '\n';
  for (const Holiday& h : source.holidays) {
    if (!state || !h.regional) {
      file << h.line << '\n';
      continue;
    }
    const auto kept = h.kept.find(state->code);
    Years years;
    if (kept != h.kept.end() && Intersect(h.years, kept->second, years)) {
      file << HolidayLine(source.stateHolidays, h, years) << '\n';
    } else {
      file << HolidayLine("inactive", h, h.years) << '\n';
    }
  }
  file.flush();
  return file.good() || Fail(out, "kann nicht geschrieben werden");
}

// The table of the manual: one row per state with its file, the holidays it keeps beyond the
// country's active ones, and the country's active holidays it does not keep.
std::string YearsInWords(const Years& years) {
  if (years.first && years.first == years.last) return " (nur " + std::to_string(years.first) + ")";
  if (years.first && years.last)
    return " (" + std::to_string(years.first) + " bis " + std::to_string(years.last) + ")";
  if (years.first) return " (ab " + std::to_string(years.first) + ")";
  if (years.last) return " (bis " + std::to_string(years.last) + ")";
  return "";
}

// Whether a state keeps a holiday of the same rule on another row for all the years of h, as
// the eastern states keep the Reformationstag in the year of its nationwide one-off.
bool KeptOnOtherRow(const Source& source, const State& state, const Holiday& h) {
  for (const Holiday& g : source.holidays) {
    if (&g == &h || g.rule != h.rule) continue;
    const auto kept = g.kept.find(state.code);
    Years years;
    if (kept == g.kept.end() || !Intersect(g.years, kept->second, years)) continue;
    const bool fromFirst = !years.first || (h.years.first && years.first <= h.years.first);
    const bool toLast = !years.last || (h.years.last && years.last >= h.years.last);
    if (fromFirst && toLast) return true;
  }
  return false;
}

bool WriteTable(const std::vector<std::string>& paths, const std::string& out) {
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  if (!file) return Fail(out, "kann nicht geschrieben werden");
  for (const std::string& path : paths) {
    Source source;
    if (!Read(path, source)) return false;
    for (const State& s : source.states) {
      std::string added, missing;
      for (const Holiday& h : source.holidays) {
        if (!h.regional) continue;
        const auto kept = h.kept.find(s.code);
        Years years;
        const bool keeps = kept != h.kept.end() && Intersect(h.years, kept->second, years);
        if (h.active == "inactive" && keeps) {
          added += (added.empty() ? "" : ", ") + h.name + YearsInWords(years);
        } else if (h.active == "active" && !keeps && !KeptOnOtherRow(source, s, h)) {
          missing += (missing.empty() ? "" : ", ") + h.name;
        }
      }
      // Holidays that stand switched off in the state's file are said to be so.
      if (!added.empty() && source.stateHolidays == "inactive")
        added = "ausgeschaltet, einschaltbar: " + added;
      file << "<tr><td>" << s.name << "</td><td><code>Z_" << source.country << "_" << s.code
           << ".KDF</code></td><td>" << added;
      if (!missing.empty()) file << (added.empty() ? "" : "; ") << "ohne " << missing;
      file << "</td></tr>\n";
    }
  }
  file.flush();
  return file.good() || Fail(out, "kann nicht geschrieben werden");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "--table") {
    return WriteTable(std::vector<std::string>(args.begin() + 1, args.end() - 1), args.back()) ? 0
                                                                                               : 1;
  }
  if (args.size() != 2 && args.size() != 3) {
    std::fprintf(stderr,
                 "Aufruf: make_calendar_source QUELLE ZIEL [LAND]\n"
                 "        make_calendar_source --table QUELLE... ZIEL\n");
    return 2;
  }
  Source source;
  if (!Read(args[0], source)) return 1;
  return WritePlain(source, args.size() == 3 ? args[2] : std::string(), args[1]) ? 0 : 1;
}
