// zep department: show a department file, and import employees from a CSV file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/common/csv_text.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/plans/plan_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {

std::string DepartmentName(const std::string& name) {
  const std::string last = platform::FileNamePart(name);
  if (last.find('.') == std::string::npos) return name + ".ABT";
  if (zep::IsDepartmentFile(name)) return name;
  zep::ShowText(zep::Format(zep::GetText(zep::Text::WrongDepartmentExtension), ".ABT"),
                zep::GetText(zep::Text::Attention), platform::Icon::Stop);
  return std::string();
}

namespace {

const char* const kWeekdays[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
// The field "Freie Tage" of an employee who works on every weekday; an empty
// field gives Saturday and Sunday, as a new employee of the department dialog has.
constexpr const char* kNoDaysOff = "-";

void PrintLine(const std::vector<std::string>& fieldsUtf8) {
  std::string line;
  for (size_t i = 0; i < fieldsUtf8.size(); ++i) {
    if (i) line += '\t';
    line += fieldsUtf8[i];
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

std::string Joined(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

int RunShow(const Arguments& args) {
  zep::TDepartment* d = zep::OpenDepartment(args.Text("DATEI"));
  if (!d) return kExitError;
  if (d->LoadedVersion != zep::TDepartment::Version::Current) {
    std::fprintf(stderr, "zep: %s ist eine Abteilungsdatei der älteren Version %d\n",
                 d->FileName.c_str(), static_cast<int>(d->LoadedVersion));
  }
  // The days off are written as the import reads them, so that a shown
  // department can be edited and imported again.
  for (const zep::TEmployee& e : d->Employees) {
    std::vector<std::string> days;
    for (int w = 0; w < 7; ++w) {
      if (e.IsOff(w)) days.push_back(kWeekdays[w]);
    }
    PrintLine({"E", std::to_string(e.Number), platform::AnsiToUtf8(e.Name),
               platform::AnsiToUtf8(e.FirstName), std::to_string(e.LeaveDays),
               days.empty() ? std::string(kNoDaysOff) : Joined(days, ',')});
  }
  for (const zep::TGroup& g : d->Groups) {
    std::vector<std::string> members;
    for (uint16_t m : g.Members) members.push_back(std::to_string(m));
    PrintLine(
        {"G", platform::AnsiToUtf8(g.Name), std::to_string(g.MinStaff), Joined(members, ',')});
  }
  return kExitOk;
}

// The largest CSV file the import reads; a department holds at most 16 380
// employees, whose lines come nowhere near it.
constexpr uint64_t kMaxCsvSize = 64ull << 20;

// The weekdays off from text such as "Sa, So" or "Sa So": the days stand
// apart by commas or blanks; false for an unknown day or an empty place
// between two commas.
bool ParseDaysOff(const std::string& text, uint8_t& daysOff, std::string& unknown) {
  if (Trim(text).empty()) {
    daysOff = zep::kDaysOffSaturdaySunday;
    return true;
  }
  daysOff = 0;
  if (Trim(text) == kNoDaysOff) return true;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string piece = Trim(text.substr(start, end - start));
    if (piece.empty() && end < text.size()) {
      unknown = piece;
      return false;
    }
    size_t at = 0;
    while (at < piece.size()) {
      const size_t wordEnd = std::min(piece.find_first_of(" \t", at), piece.size());
      const std::string day = piece.substr(at, wordEnd - at);
      at = piece.find_first_not_of(" \t", wordEnd);
      if (at == std::string::npos) at = piece.size();
      int found = -1;
      for (int w = 0; w < 7; ++w) {
        if (platform::AnsiCompareNoCase(day, kWeekdays[w]) == 0) found = w;
      }
      if (found < 0) {
        unknown = day;
        return false;
      }
      daysOff = static_cast<uint8_t>(daysOff | (1 << found));
    }
    start = end + 1;
  }
  return true;
}

// The first character of a UTF-8 line that Windows-1252, the character set
// of the department file, cannot hold; empty when there is none.
std::string FirstCharacterWithoutAnsi(const std::string& utf8) {
  const size_t at = platform::FirstCharacterWithoutAnsi(utf8);
  if (at == std::string::npos) return std::string();
  const unsigned char lead = static_cast<unsigned char>(utf8[at]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return utf8.substr(at, length);
}

bool ParseInt16(const std::string& text, int16_t& value) {
  int v = 0;
  if (!ParseInt(text, v) || v < -32768 || v > 32767) return false;
  value = static_cast<int16_t>(v);
  return true;
}

int RunImport(const Arguments& args) {
  const std::string name = DepartmentName(args.Text("DATEI"));
  if (name.empty()) return kExitError;
  // The calendar gives the rows that existing plan files gain their holidays.
  if (!OpenToolCalendar(args, MissingCalendar::Ignore)) return kExitError;

  const std::string& csvName = args.Text("CSV");
  std::string csv;
  const int readCode = platform::ReadWholeFile(csvName, csv, kMaxCsvSize);
  if (readCode == platform::kFileTooLarge) {
    return Fail("Datei " + csvName + " ist größer als 64 MiB. Es wurde nichts geschrieben.");
  }
  if (readCode != platform::dos::kOk) {
    return Fail("Datei " + csvName + " kann nicht gelesen werden");
  }
  if (csv.rfind("\xEF\xBB\xBF", 0) == 0) csv.erase(0, 3);
  if (const std::string fault = zep::CsvTextFault(csv); !fault.empty()) {
    return Fail(fault + " Es wurde nichts geschrieben.");
  }
  // UTF-8 when the file is valid UTF-8, Windows-1252 otherwise.
  const bool utf8 = platform::IsValidUtf8(csv);

  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < csv.size()) {
    size_t end = csv.find('\n', start);
    if (end == std::string::npos) end = csv.size();
    std::string line = csv.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (utf8) {
      const std::string lost = FirstCharacterWithoutAnsi(line);
      if (!lost.empty()) {
        return Fail("Zeile " + std::to_string(rows.size() + 1) + ": das Zeichen \"" + lost +
                    "\" kann eine Abteilungsdatei nicht aufnehmen. Es wurde nichts geschrieben.");
      }
      line = platform::Utf8ToAnsi(line);
    }
    rows.push_back(zep::SplitCsvLine(line));
    start = end + 1;
  }
  if (rows.empty()) return Fail("Datei " + csvName + " ist leer");

  // The columns are found by their names in the first line.
  const char* const columns[5] = {"Nummer", "Name", "Vorname", "Urlaubstage", "Freie Tage"};
  int index[5] = {-1, -1, -1, -1, -1};
  for (size_t i = 0; i < rows[0].size(); ++i) {
    for (int c = 0; c < 5; ++c) {
      if (platform::AnsiCompareNoCase(Trim(rows[0][i]), columns[c]) == 0 && index[c] < 0) {
        index[c] = static_cast<int>(i);
      }
    }
  }
  for (int c = 0; c < 5; ++c) {
    if (index[c] >= 0) continue;
    // A file saved with commas or tabs between its fields has one field in
    // its first line; that is said rather than a missing column.
    if (rows[0].size() == 1 && rows[0][0].find_first_of(",\t") != std::string::npos) {
      return Fail(
          "die Felder der ersten Zeile stehen nicht durch Semikolon getrennt (erwartet: "
          "Nummer;Name;Vorname;Urlaubstage;Freie Tage). Es wurde nichts geschrieben.");
    }
    return Fail(std::string("die erste Zeile nennt die Spalte \"") + columns[c] +
                "\" nicht (erwartet: Nummer;Name;Vorname;Urlaubstage;Freie Tage)");
  }

  zep::TDepartment* d = nullptr;
  if (platform::FileExists(platform::ResolvePath(platform::ExpandPath(name)))) {
    d = zep::OpenDepartment(name);
  } else {
    d = zep::NewDepartment(name);
  }
  if (!d) return kExitError;

  // Every line is checked before anything is written.
  zep::TDepartment work = *d;
  const size_t first = work.Employees.size();
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    // A line without any text, such as the ";;;;" that spreadsheets leave
    // behind their last row, is no employee.
    if (std::all_of(row.begin(), row.end(), [](const std::string& f) { return Trim(f).empty(); })) {
      continue;
    }
    auto field = [&](int c) {
      const size_t i = static_cast<size_t>(index[c]);
      return i < row.size() ? row[i] : std::string();
    };
    const std::string where = "Zeile " + std::to_string(r + 1) + ": ";
    auto refuse = [&](const std::string& ansi) {
      return Fail(where + platform::AnsiToUtf8(ansi) + " Es wurde nichts geschrieben.");
    };
    // More fields than the first line names, as an unquoted "Sa;So" gives,
    // would silently lose the rest of the line.
    if (row.size() > rows[0].size()) {
      return refuse(platform::Utf8ToAnsi(
          "Die Zeile hat " + std::to_string(row.size()) + " Felder, die erste Zeile nennt " +
          std::to_string(rows[0].size()) +
          " Spalten (ein Feld mit Semikolon gehört in doppelte Anführungszeichen)."));
    }

    const std::string numberText = Trim(field(0));
    int16_t number = 0;
    if (numberText.empty()) {
      number = zep::NextFreeNumber(work);
    } else if (!ParseInt16(numberText, number)) {
      return refuse(platform::Utf8ToAnsi("Nummer \"") + numberText +
                    platform::Utf8ToAnsi("\": ganze Zahl von -32768 bis 32767 erwartet."));
    }
    if (zep::FindEmployee(work, number)) return refuse(zep::GetText(zep::Text::NumberInUse));

    zep::TEmployee e(number);
    e.Name = Trim(field(1));
    e.FirstName = Trim(field(2));
    if (e.Name.size() > 255 || e.FirstName.size() > 255) {
      return refuse(platform::Utf8ToAnsi("Name oder Vorname ist länger als 255 Zeichen."));
    }
    const std::string leave = Trim(field(3));
    // Leave days keep to the three digits of the employee dialog's field.
    if (!leave.empty() &&
        (!ParseInt16(leave, e.LeaveDays) || e.LeaveDays < 0 || e.LeaveDays > 999)) {
      return refuse(platform::Utf8ToAnsi("Urlaubstage \"") + leave +
                    platform::Utf8ToAnsi("\": ganze Tage als Zahl von 0 bis 999 erwartet."));
    }
    if (leave.empty()) e.LeaveDays = 0;
    std::string unknown;
    if (!ParseDaysOff(field(4), e.DaysOff, unknown)) {
      return refuse(platform::Utf8ToAnsi("Freie Tage: unbekannter Wochentag \"") + unknown +
                    platform::Utf8ToAnsi("\" (erlaubt: Mo, Di, Mi, Do, Fr, Sa, So)."));
    }
    if (work.Employees.size() >= static_cast<size_t>(platform::kMaxListEntries)) {
      return refuse("Zu viele Mitarbeiter.");
    }
    work.Employees.push_back(e);
  }

  // A file with no employee in it, as a header line alone, changes nothing: no file is
  // written, so that plans and department keep their bytes and times.
  if (work.Employees.size() == first) {
    std::printf("0 Mitarbeiter an %s angefügt; es wurde nichts geschrieben\n",
                platform::ResolvePath(d->FileName).c_str());
    return kExitOk;
  }
  d->Employees = std::move(work.Employees);
  d->Modified = true;
  // The plan files of the department gain a row for each new employee, as
  // the department dialog's "Neu" gives them; plans and department file
  // change together or not at all.
  if (!zep::AppendEmployeesAndWriteDepartment(*d, first)) {
    // The reason has been told; the files all stay as they were.
    return Fail(d->FileName + " und ihre Pläne bleiben unverändert; es wurde nichts geschrieben.");
  }
  const size_t added = d->Employees.size() - first;
  std::printf("%zu Mitarbeiter an %s angefügt\n", added, d->FileName.c_str());
  return kExitOk;
}

const Registrar kShow(Command("department show",
                              "zeigt die Mitarbeiter (E) und Gruppen (G) einer Abteilungsdatei")
                          .Arg("DATEI")
                          .Note("Je Zeile: E, Nummer, Name, Vorname, Urlaubstage, freie Tage; oder")
                          .Note("G, Name der Gruppe, Mindestbesetzung, Nummern der Mitglieder.")
                          .Example("zep department show VERKAUF.ABT")
                          .Run(RunShow));
const Registrar kImport(
    Command("department import",
            "fügt Mitarbeiter aus einer CSV-Datei an; legt die Abteilungsdatei an, wenn es sie "
            "nicht gibt")
        .Arg("DATEI")
        .Arg("CSV")
        .CalendarOption()
        .Note("CSV: Felder durch Semikolon getrennt, in UTF-8 oder Windows-1252; die erste")
        .Note("Zeile nennt die Spalten Nummer;Name;Vorname;Urlaubstage;Freie Tage in beliebiger")
        .Note("Reihenfolge. Ein Feld mit Semikolon steht in doppelten Anführungszeichen.")
        .Note("Nummer leer: die nächste freie Nummer. Urlaubstage: eine ganze Zahl von 0 bis")
        .Note("999, keine halben Tage. Freie Tage: Mo, Di, Mi, Do, Fr, Sa, So,")
        .Note("durch Komma oder Leerzeichen getrennt; leer: Sa,So; \"-\": kein freier Tag.")
        .Note("Es wird alles oder nichts geschrieben; bestehende Pläne der Abteilung erhalten")
        .Note("für jeden neuen Mitarbeiter eine Zeile.")
        .Example("zep department import VERKAUF.ABT BEISPIEL.CSV")
        .Example("  mit der Kopfzeile Nummer;Name;Vorname;Urlaubstage;Freie Tage und Zeilen")
        .Example("  wie 1;Berger;Anna;30;Sa,So")
        .Run(RunImport));

}  // namespace
}  // namespace tool
