// The calendar subcommands of zep: days, moon phases, working days, holidays, and building a
// calendar file.
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/file_services.h"
#include "core/common/messages.h"
#include "core/common/separated_pieces.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {
namespace {

using zep::JulianDay;
using zep::TCalendar;

// Calendar names are held in ANSI while the tool's own literals are UTF-8, so a name is converted
// here before it is joined to German text or printed.
std::string Utf8(const std::string& ansi) {
  return platform::AnsiToUtf8(ansi);
}

using tool::IsoDate;

// Formats a date given in parts by way of its day number, so one formatter decides how dates look.
// The using declaration above is needed: this overload would otherwise hide the one that takes a
// day number from the functions in this namespace.
std::string IsoDate(int d, int m, int y) {
  return tool::IsoDate(zep::DateToJulianDay(d, m, y));
}

// Writes one line for each day with both ends included, so 24.12.2027 to 1.1.2028 gives nine
// lines. The text is collected first and written in one piece after the loop, so its memory grows
// with the length of the range. With BIS before VON the loop does not run and the output is empty.
int Days(const Arguments& args) {
  std::unique_ptr<TCalendar> calendar = LoadToolCalendar(args, MissingCalendar::Report);
  if (!calendar) return Fail("kein Kalender");
  const JulianDay from = args.Date("VON");
  const JulianDay to = args.Date("BIS");
  std::string out;
  for (JulianDay jd = from; jd <= to; ++jd) {
    int16_t d, m, y;
    zep::JulianDayToDate(jd, d, m, y);
    const int n = calendar->DayOfYear(d, m, y);
    std::string names;
    // The entries are indices into Holidays(), and -1 ends the list early. It must be tested
    // before the entry is used as an index.
    for (int16_t slot : calendar->GetDayHolidays(n, y)) {
      if (slot == -1) break;
      if (!names.empty()) names += "; ";
      const std::string name = Utf8(calendar->Holidays()[slot].Name);
      // An inactive holiday is still named, but in parentheses, so the reader can tell it from an
      // active one.
      names += calendar->IsHolidayActive(slot) ? name : "(" + name + ")";
    }
    // The fixed buffer takes just the date and five numbers. Even numbers of eleven characters
    // with their tabs need no more than 60 bytes. The names have no such bound and are therefore
    // appended to out directly, where they cannot be cut off.
    char line[96];
    std::snprintf(line, sizeof line, "%s\t%d\t%d\t%d\t%d\t%d\t", IsoDate(jd).c_str(), jd,
                  calendar->Weekday(d, m, y), n, calendar->WeekOfYear(d, m, y),
                  calendar->IsFreeDay(n, d, m, y) ? 1 : 0);
    out += line;
    out += names;
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return kExitOk;
}

// A month of 0 means the whole year. The argument's range starts at 1, so 0 cannot collide with a
// month that was asked for. A whole year gives 12 blocks of six lines, 72 in all.
int Moon(const Arguments& args) {
  const int year = args.Number("JAHR");
  const int month = args.Number("MONAT");
  const int first = month ? month : 1;
  const int last = month ? month : 12;
  for (int m = first; m <= last; ++m) {
    zep::TMoonPhaseBlock block;
    zep::MoonPhases(m, year, block);
    // The position in the block tells the kind of phase: entries 0 to 2 are new moons, 3 to 5 full
    // moons. An entry with Day 0 is empty and is printed with dashes, so that each month keeps its
    // six lines.
    for (int i = 0; i < 6; ++i) {
      const zep::TMoonPhase& p = block[i];
      if (p.Day == 0) {
        std::printf("%04d-%02d\t%s\t-\t-\n", year, m, i < 3 ? "NM" : "VM");
      } else {
        // The first column is the month that was asked for, not that of the phase, because a phase
        // of the block can lie in a neighbouring month. The phase's own date follows in the third
        // column.
        std::printf("%04d-%02d\t%s\t%s\t%02d:%02d\n", year, m, i < 3 ? "NM" : "VM",
                    IsoDate(p.Day, p.Month, p.Year).c_str(), p.Hour, p.Minute);
      }
    }
  }
  return kExitOk;
}

// The command is registered without the Range that "calendar days" has, so the two dates reach
// CountDays in the order they were given, even when BIS is the earlier one.
int Workdays(const Arguments& args) {
  std::unique_ptr<TCalendar> calendar = LoadToolCalendar(args, MissingCalendar::Report);
  if (!calendar) return Fail("kein Kalender");
  const zep::TDaySpan span = calendar->CountDays(args.Date("VON"), args.Date("BIS"));
  std::printf("%d\t%d\t%d\n", span.Days, span.Workdays, span.Weeks);
  return kExitOk;
}

// Day 60 gives "1.3." because February has 28 days in 1999, and day 365 gives "31.12.". A value
// outside 1 to 365, such as 366, is shown as "Tag 366" instead of being converted.
std::string DayAndMonth(int dayValue) {
  // A day of the year in a common year, as the rules count it.
  if (dayValue < 1 || dayValue > 365) return "Tag " + std::to_string(dayValue);
  int16_t d, m;
  zep::DayOfYearToDate(dayValue, d, m, 1999);
  return std::to_string(d) + "." + std::to_string(m) + ".";
}

// Puts the sign between feast and number and chooses singular or plural: -2 gives "Ostersonntag -
// 2 Tage", 1 gives "Ostersonntag + 1 Tag", and 0 gives the feast alone.
std::string Offset(const std::string& feast, int days) {
  if (days == 0) return feast;
  const int n = days < 0 ? -days : days;
  return feast + (days < 0 ? " - " : " + ") + std::to_string(n) + (n == 1 ? " Tag" : " Tage");
}

// The rule of a holiday in words (UTF-8).
std::string RuleInWords(const TCalendar& calendar, const zep::THolidayRule& rule) {
  std::string words;
  // DayValue changes its meaning with the kind: a day of the common year for the fixed date and
  // the weekday rule, a signed distance in days for Easter and Advent. The leap day does not use
  // it.
  switch (rule.RuleKind) {
    case zep::rule_kind::kFixedDate:
      words = "am " + DayAndMonth(rule.DayValue);
      break;
    case zep::rule_kind::kWeekdayFrom: {
      std::string weekday = Utf8(calendar.WeekdayName(rule.RuleWeekday));
      // A calendar may give no name for the weekday; its number then keeps the rule readable.
      if (weekday.empty()) weekday = "Wochentag " + std::to_string(rule.RuleWeekday);
      words = "erster " + weekday + " ab " + DayAndMonth(rule.DayValue);
      break;
    }
    case zep::rule_kind::kFromEaster:
      words = Offset("Ostersonntag", rule.DayValue);
      break;
    case zep::rule_kind::kFromAdvent:
      words = Offset("1. Advent", rule.DayValue);
      break;
    case zep::rule_kind::kLeapDay:
      words = "Schalttag in Schaltjahren";
      break;
    case zep::rule_kind::kNone:
      words = "keine Regel";
      break;
    default:
      // A kind that is not known here is shown by its own character, so the listing goes on
      // instead of failing at one holiday.
      words = std::string("unbekannte Regel ") + rule.RuleKind;
      break;
  }
  // A year of 0 leaves that end open. The single year must be tested first, or 2017 to 2017 would
  // read "2017 bis 2017". The test against 0 is needed because two open ends are equal as well;
  // they add no words. 1990 and 0 give "ab 1990", 0 and 1994 give "bis 1994".
  if (rule.FirstYear != 0 && rule.FirstYear == rule.LastYear) {
    words += ", nur " + std::to_string(rule.FirstYear);
  } else if (rule.FirstYear != 0 && rule.LastYear != 0) {
    words += ", " + std::to_string(rule.FirstYear) + " bis " + std::to_string(rule.LastYear);
  } else if (rule.FirstYear != 0) {
    words += ", ab " + std::to_string(rule.FirstYear);
  } else if (rule.LastYear != 0) {
    words += ", bis " + std::to_string(rule.LastYear);
  }
  return words;
}

int Holidays(const Arguments& args) {
  std::unique_ptr<TCalendar> calendar = LoadToolCalendar(args, MissingCalendar::Report);
  if (!calendar) return Fail("kein Kalender");
  const int year = args.Number("JAHR");
  for (const zep::THoliday& h : calendar->Holidays()) {
    const int n = calendar->HolidayDayOfYear(h.Rule, year);
    std::string date = "-";
    // A result outside the days of the year means that the holiday has no date in it. The line is
    // still printed, with "-" for the date. The upper limit follows the year, so day 366 is
    // accepted in a leap year.
    if (n >= 1 && n <= zep::DaysInYear(year)) date = IsoDate(zep::DayOfYearToJulianDay(n, year));
    std::printf("%s\t%s\t%s\t%s\n", Utf8(h.Name).c_str(), date.c_str(),
                h.Rule.Active ? "aktiv" : "inaktiv", RuleInWords(*calendar, h.Rule).c_str());
  }
  return kExitOk;
}

// ---- Building a calendar file from its readable source -----------------

std::vector<std::string> SplitFields(const std::string& s) {
  // Blanks around the bars do not count: "Sa active | So active" gives "Sa active" and "So
  // active". A bar always separates, so no name can contain one.
  std::vector<std::string> fields;
  zep::SeparatedPieces pieces(s, '|');
  for (std::string_view field; pieces.Next(field);) fields.push_back(Trim(std::string(field)));
  return fields;
}

// The position in the table is the weekday's number, from 0 for Monday to 6 for Sunday. The
// spelling must match exactly, so "mo" gives -1. Callers must test for -1 before they narrow the
// result to uint8_t, where it would become 255.
int WeekdayByAbbreviation(const std::string& s) {
  static const char* const kNames[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  for (int i = 0; i < 7; ++i) {
    if (s == kNames[i]) return i;
  }
  return -1;
}

// "d.m." as its day of the year in a common year.
bool ParseDayAndMonth(const std::string& s, int16_t& dayValue) {
  const size_t dot = s.find('.');
  // Asks for a first dot, at least one character after it and a dot at the end. This also keeps
  // the length s.size() - dot - 2 below from wrapping round: "24." has size 3 and dot 2 and is
  // refused here. "24.12." passes and yields "24" and "12".
  if (dot == std::string::npos || s.size() < dot + 2 || s.back() != '.') return false;
  int d = 0, m = 0;
  if (!ParseInt(s.substr(0, dot), d) || !ParseInt(s.substr(dot + 1, s.size() - dot - 2), m))
    return false;
  // The month is checked before it is handed to DaysInMonth. Since 1999 is a common year, "29.2."
  // is refused; 29 February has the rule "leapday" instead. "28.2." gives day 59.
  if (m < 1 || m > 12 || d < 1 || d > zep::DaysInMonth(m, 1999)) return false;
  dayValue = static_cast<int16_t>(zep::DayOfYear(d, m, 1999));
  return true;
}

bool ParseOffset(const std::string& s, int16_t& offset) {
  int v = 0;
  std::string text = s;
  // A leading plus sign is dropped before the number is read, so "+39" and "39" mean the same. The
  // limit of 400 days either way lets the value fit into int16_t.
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  if (!ParseInt(text, v) || v < -400 || v > 400) return false;
  offset = static_cast<int16_t>(v);
  return true;
}

// A rule: "date D.M.", "weekday WD from D.M.", "easter N", "advent N", "leapday".
bool ParseRule(const std::string& text, zep::THolidayRule& rule) {
  // The text is cut at blanks and each form needs its exact number of words, so a stray word makes
  // the rule invalid. The kind is stored before its value is parsed: after a false result the rule
  // may be half filled and must be dropped, as Build does.
  std::istringstream in(text);
  std::string kind;
  in >> kind;
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (kind == "date" && words.size() == 1) {
    rule.RuleKind = zep::rule_kind::kFixedDate;
    return ParseDayAndMonth(words[0], rule.DayValue);
  }
  if (kind == "weekday" && words.size() == 3 && words[1] == "from") {
    const int wd = WeekdayByAbbreviation(words[0]);
    if (wd < 0) return false;
    rule.RuleKind = zep::rule_kind::kWeekdayFrom;
    rule.RuleWeekday = static_cast<uint8_t>(wd);
    return ParseDayAndMonth(words[2], rule.DayValue);
  }
  if ((kind == "easter" || kind == "advent") && words.size() == 1) {
    rule.RuleKind = kind == "easter" ? zep::rule_kind::kFromEaster : zep::rule_kind::kFromAdvent;
    return ParseOffset(words[0], rule.DayValue);
  }
  if (kind == "leapday" && words.empty()) {
    rule.RuleKind = zep::rule_kind::kLeapDay;
    return true;
  }
  return false;
}

// Years: "1990-", "-1994", "1954-1990" or "2017".
bool ParseYears(const std::string& text, zep::THolidayRule& rule) {
  // The first dash separates the two ends, and an empty side stays 0, which means open: "1990-"
  // gives 1990 and 0, "-1994" gives 0 and 1994. Without a dash both ends get the same year. A dash
  // alone is refused.
  const size_t dash = text.find('-');
  int first = 0, last = 0;
  if (dash == std::string::npos) {
    if (!ParseInt(text, first)) return false;
    last = first;
  } else {
    const std::string a = Trim(text.substr(0, dash)), b = Trim(text.substr(dash + 1));
    if (!a.empty() && !ParseInt(a, first)) return false;
    if (!b.empty() && !ParseInt(b, last)) return false;
    if (a.empty() && b.empty()) return false;
  }
  // An open end is excused from the check of the year and from the comparison, while "1990-1954"
  // is refused. The rule is written after this test, so a failure leaves its years as they were.
  if ((first != 0 && !zep::IsYearValid(first)) || (last != 0 && !zep::IsYearValid(last)) ||
      (first != 0 && last != 0 && last < first)) {
    return false;
  }
  rule.FirstYear = static_cast<int16_t>(first);
  rule.LastYear = static_cast<int16_t>(last);
  return true;
}

// The way back from Utf8(): the source file is UTF-8, but the calendar takes its names in ANSI.
std::vector<std::string> AnsiNames(const std::vector<std::string>& utf8) {
  std::vector<std::string> names;
  names.reserve(utf8.size());
  for (const std::string& n : utf8) names.push_back(platform::Utf8ToAnsi(n));
  return names;
}

// The largest calendar source and its longest line: the longest holiday
// line (a name of 255 characters, its rule and years) stays far below them.
constexpr uint64_t kMaxCalendarSourceSize = 1u << 20;
constexpr size_t kMaxCalendarSourceLine = 4096;

// Parses the whole source before it touches the target, so an error in any line leaves an existing
// calendar as it was. A repeated kind, weekdays, months or weekend line replaces the earlier one,
// while holiday lines add up in their order.
int Build(const Arguments& args) {
  const std::string& source = args.Text("QUELLE");
  const std::string& target = args.Text("ZIEL");
  // Only a regular file is read, and none beyond the limit: a device or a
  // pipe as the source is refused at once instead of being read without end.
  std::string text;
  const int readCode = platform::ReadWholeFile(source, text, kMaxCalendarSourceSize);
  if (readCode == platform::kFileTooLarge)
    return Fail("Quelle " + source + " ist größer als 1 MiB");
  if (readCode != platform::dos::kOk) {
    return Fail("Quelle " + source +
                " nicht lesbar: " + platform::AnsiToUtf8(zep::IOErrorMessage(readCode)));
  }
  std::istringstream in(text);

  char kind = zep::calendar_kind::kPlain;
  std::vector<std::string> weekdays, months;
  zep::TWeekend weekend;
  std::vector<zep::THoliday> holidays;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and comments are counted too, so that the number in a message is the one an
    // editor shows.
    ++lineNumber;
    const std::string where = source + ":" + std::to_string(lineNumber) + ": ";
    if (line.size() > kMaxCalendarSourceLine) {
      return Fail(where + "Zeile länger als " + std::to_string(kMaxCalendarSourceLine) +
                  " Zeichen");
    }
    line = Trim(line);
    // A "#" begins a comment only as the first character after the blanks; further on in a line it
    // belongs to the value. Comments are skipped before the UTF-8 check and may hold other bytes.
    if (line.empty() || line[0] == '#') continue;
    if (!platform::IsValidUtf8(line)) return Fail(where + "kein UTF-8");
    // The first colon ends the key; later ones stay in the value.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return Fail(where + "\"SCHLÜSSEL: WERT\" erwartet");
    const std::string key = Trim(line.substr(0, colon));
    const std::vector<std::string> fields = SplitFields(line.substr(colon + 1));
    if (key == "kind") {
      if (fields.size() != 1 || (fields[0] != "G" && fields[0] != "E"))
        return Fail(where + "Art G oder E erwartet");
      kind = fields[0][0];
    } else if (key == "weekdays") {
      if (fields.size() != 7) return Fail(where + "sieben Wochentage erwartet");
      weekdays = fields;
    } else if (key == "months") {
      if (fields.size() != 12) return Fail(where + "zwölf Monate erwartet");
      months = fields;
    } else if (key == "weekend") {
      if (fields.size() != 2) return Fail(where + "zwei Wochenendtage erwartet");
      for (int i = 0; i < 2; ++i) {
        // A day without its state leaves state empty and is refused by the test below. The first
        // field fills Day1 and Active1, the second Day2 and Active2.
        std::istringstream words(fields[i]);
        std::string day, state;
        words >> day >> state;
        const int wd = WeekdayByAbbreviation(day);
        if (wd < 0 || (state != "active" && state != "inactive")) {
          return Fail(where + "Wochenendtag als \"Sa active\" erwartet");
        }
        (i == 0 ? weekend.Day1 : weekend.Day2) = static_cast<uint8_t>(wd);
        (i == 0 ? weekend.Active1 : weekend.Active2) = state == "active";
      }
    } else if (key == "holiday") {
      if (fields.size() < 3 || fields.size() > 4) {
        return Fail(where + "\"active|inactive | NAME | REGEL [| JAHRE]\" erwartet");
      }
      zep::THoliday h;
      if (fields[0] != "active" && fields[0] != "inactive")
        return Fail(where + "active oder inactive erwartet");
      h.Rule.Active = fields[0] == "active" ? 1 : 0;
      h.Name = platform::Utf8ToAnsi(fields[1]);
      // The length is measured after the conversion, in ANSI bytes: an "ä" takes two bytes in
      // UTF-8 but counts once here.
      if (h.Name.empty() || h.Name.size() > 255)
        return Fail(where + "Name von 1 bis 255 Zeichen erwartet");
      if (!ParseRule(fields[2], h.Rule))
        return Fail(where + "Regel nicht verstanden: " + fields[2]);
      if (fields.size() == 4 && !ParseYears(fields[3], h.Rule))
        return Fail(where + "Jahre nicht verstanden: " + fields[3]);
      holidays.push_back(std::move(h));
    } else {
      return Fail(std::string(where).append("unbekannter Schlüssel ").append(key));
    }
  }
  // Each list was accepted only at its full length, so a list that is not empty is complete. The
  // kind, the weekend and the holidays may be left out; the kind is then plain and the other two
  // keep their initial values.
  if (weekdays.empty() || months.empty()) return Fail(source + ": Wochentage und Monate fehlen");

  std::unique_ptr<TCalendar> calendar;
  if (kind == zep::calendar_kind::kSubstitute) {
    calendar = std::make_unique<zep::TSubstituteCalendar>();
  } else {
    calendar = std::make_unique<TCalendar>();
  }
  calendar->SetWeekdayNames(AnsiNames(weekdays));
  calendar->SetMonthNames(AnsiNames(months));
  calendar->SetWeekend(weekend);
  calendar->SetHolidays(std::move(holidays));
  // A calendar that is there already keeps its former state as a backup (Z_KAL.~DF beside
  // Z_KAL.KDF), as the planner's save of a calendar does: it may hold holidays edited by hand.
  const std::string existing = platform::ResolvePath(target);
  const bool replaces = platform::FileExists(existing);
  // The backup must be made before the write, which replaces the very contents it is to keep. If
  // it cannot be made, the command stops with the calendar unwritten.
  if (replaces && zep::PrepareOverwrite(existing, zep::AskFirst::No) != zep::Overwrite::GoAhead)
    return Fail(target + " nicht geschrieben: die Sicherungskopie ließ sich nicht anlegen");
  // An existing file is written under its resolved path, the same one the backup was made for; a
  // new file gets the name as it was typed.
  const int code = platform::AtomicWriteFile(replaces ? existing : target, calendar->FileImage());
  if (code != platform::dos::kOk)
    return Fail(target + " nicht geschrieben: " + platform::AnsiToUtf8(zep::IOErrorMessage(code)));
  // Success is reported only when a file was replaced, to tell where the former state went. A new
  // file is written without a message.
  if (replaces) {
    std::printf("%s geschrieben; die vorige Fassung ist als %s gesichert\n", existing.c_str(),
                platform::ResolvePath(zep::BackupName(existing)).c_str());
  }
  return kExitOk;
}

// Shared by the moon and holidays commands, so that both accept the same years.
ValueKind Year() {
  return ValueKind::Number(1582, 2399, "Jahr");
}

// The names given to Arg are the strings by which Days asks for its values; a name changed here
// must be changed there too. The same holds for the commands below.
const Registrar kDays(
    Command("calendar days",
            "je Tag: Datum, Tagesnummer, Wochentag, Tag des Jahres, Woche, frei, Feiertage")
        .Arg("VON", ValueKind::Date())
        .Arg("BIS", ValueKind::Date())
        .Range("VON", "BIS")
        .CalendarOption()
        .Note("Spalten (durch Tabulatoren getrennt): Datum, Tagesnummer (julianischer Tag),")
        .Note("Wochentag (0 = Montag bis 6 = Sonntag), Tag des Jahres, Kalenderwoche, frei")
        .Note("(1: Wochenende oder Feiertag, 0: Werktag), die Namen der Feiertage des Tages.")
        .Example("zep calendar days 24.12.2027 1.1.2028")
        .Run(Days));
// MONAT is optional, which is why Moon has to handle a month of 0.
const Registrar kMoon(Command("calendar moon", "Neumond und Vollmond der Monate (Weltzeit)")
                          .Arg("JAHR", Year())
                          .OptionalArg("MONAT", ValueKind::Number(1, 12, "Monat"))
                          .Note("Je Monat sechs Zeilen wie im Info-Fenster: die drei Neumonde (NM)")
                          .Note("und die drei Vollmonde (VM) um den Monat herum, je mit Monat,")
                          .Note("Art, Datum und Uhrzeit (Weltzeit); \"-\" steht für keinen.")
                          .Example("zep calendar moon 2027 8")
                          .Run(Moon));
const Registrar kWorkdays(
    Command("calendar workdays", "Tage, Werktage und Wochen zwischen zwei Tagen")
        .Arg("VON", ValueKind::Date())
        .Arg("BIS", ValueKind::Date())
        .CalendarOption()
        .Note("Gezählt werden die Tage nach VON bis einschließlich BIS, wie im Fenster")
        .Note("\"Berechnungen\"; steht BIS vor VON, wird rückwärts gezählt.")
        .Note("Ausgabe (durch Tabulatoren getrennt): Tage, Werktage, Wochen.")
        .Example("zep calendar workdays 1.8.2027 31.8.2027   ergibt 31  22  4")
        .Run(Workdays));
const Registrar kHolidays(Command("calendar holidays",
                                  "die Feiertage des Kalenders mit Datum, Zustand und Regel")
                              .Arg("JAHR", Year())
                              .CalendarOption()
                              .Example("zep calendar holidays 2027 --calendar Z_DE_BY.KDF")
                              .Run(Holidays));
// QUELLE and ZIEL have no value kind, so Build itself finds out whether they can be read and
// written. There is no calendar option because this command makes a calendar instead of loading
// one.
const Registrar kBuild(
    Command("calendar build", "Kalenderdatei aus ihrer lesbaren Quelle erzeugen")
        .Arg("QUELLE")
        .Arg("ZIEL")
        .Note("QUELLE ist eine Textdatei in UTF-8; \"#\" beginnt einen Kommentar.")
        .Note("  kind: G (oder E)")
        .Note("  weekdays: Montag | Dienstag | ... | Sonntag")
        .Note("  months: Januar | ... | Dezember")
        .Note("  weekend: Sa active | So active")
        .Note("  holiday: active|inactive | Name | Regel [| Jahre]")
        .Note("Regeln: date T.M. (festes Datum), weekday WT from T.M. (erster")
        .Note("Wochentag WT an oder nach dem Datum), easter N (N Tage nach")
        .Note("Ostersonntag, negativ davor), advent N (N Tage nach dem 1. Advent),")
        .Note("leapday (29. Februar). Jahre: 1990- (ab), -1994 (bis), 1954-1990,")
        .Note("2017 (nur). Das Handbuch beschreibt den Aufbau im Abschnitt")
        .Note("\"Kalenderdateien aus Textquellen\".")
        .Note("Ein vorhandenes ZIEL bleibt als Sicherung erhalten (Z_KAL.KDF als Z_KAL.~DF).")
        .Example("zep calendar build mein-kalender.txt Z_KAL.KDF")
        .Run(Build));

}  // namespace
}  // namespace tool
