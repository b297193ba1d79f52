// Employees from a spreadsheet, checked against a department before any is added.
#include "core/departments/employee_csv.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "core/common/format.h"
#include "core/common/separated_pieces.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "platform/byte_stream.h"
#include "platform/text.h"

namespace zep {

const char* const kWeekdayAbbreviations[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

namespace {

// The columns in the order of TEmployeeTable::Columns.
constexpr const char* kColumns[5] = {"Nummer", "Name", "Vorname", "Urlaubstage", "Freie Tage"};

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseInt16(const std::string& text, int16_t& value) {
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -32768 || v > 32767) return false;
  value = static_cast<int16_t>(v);
  return true;
}

}  // namespace

bool ParseDaysOff(const std::string& text, uint8_t& daysOff, std::string& unknown) {
  if (Trimmed(text).empty()) {
    daysOff = kDaysOffSaturdaySunday;
    return true;
  }
  daysOff = 0;
  if (Trimmed(text) == kNoDaysOff) return true;
  SeparatedPieces pieces(text, ',');
  for (std::string_view between; pieces.Next(between);) {
    const std::string piece = Trimmed(std::string(between));
    if (piece.empty() && !pieces.AtEnd()) {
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
        if (platform::AnsiCompareNoCase(day, kWeekdayAbbreviations[w]) == 0) found = w;
      }
      if (found < 0) {
        unknown = day;
        return false;
      }
      daysOff = static_cast<uint8_t>(daysOff | (1 << found));
    }
  }
  return true;
}

TEmployeeTable ReadEmployeeTable(const std::string& bytes) {
  TEmployeeTable result;
  auto refuse = [&result](EmployeeCsvFault fault, std::string error, int line) {
    result.Lines.clear();
    result.Fault = fault;
    result.Error = std::move(error);
    result.ErrorLine = line;
    return result;
  };
  // Lines without text are no employees; the table need not hold them.
  TCsvTable table = ReadCsvTable(bytes, CsvSeparators::Semicolon, CsvCharset::Windows1252,
                                 CsvBlankLines::PassOver);
  if (!table.LostCharacter.empty()) {
    return refuse(EmployeeCsvFault::Refused,
                  "Zeile " + std::to_string(table.ErrorLine) + ": das Zeichen \"" +
                      table.LostCharacter + "\" kann eine Abteilungsdatei nicht aufnehmen.",
                  table.ErrorLine);
  }
  if (!table.Error.empty()) return refuse(EmployeeCsvFault::Refused, table.Error, table.ErrorLine);
  if (table.Lines.empty()) return refuse(EmployeeCsvFault::Empty, std::string(), 0);
  result.Lines = std::move(table.Lines);

  // The columns are found by their names in the first line.
  const std::vector<std::string>& names = result.Lines[0].Fields;
  int index[5] = {-1, -1, -1, -1, -1};
  for (size_t i = 0; i < names.size(); ++i) {
    for (int c = 0; c < 5; ++c) {
      if (platform::AnsiCompareNoCase(Trimmed(names[i]), kColumns[c]) == 0 && index[c] < 0) {
        index[c] = static_cast<int>(i);
      }
    }
  }
  for (int c = 0; c < 5; ++c) {
    if (index[c] >= 0) {
      result.Columns[static_cast<size_t>(c)] = static_cast<size_t>(index[c]);
      continue;
    }
    // A file saved with commas or tabs between its fields has one field in
    // its first line; that is said rather than a missing column.
    if (names.size() == 1 && names[0].find_first_of(",\t") != std::string::npos) {
      return refuse(EmployeeCsvFault::Refused,
                    "die Felder der ersten Zeile stehen nicht durch Semikolon getrennt (erwartet: "
                    "Nummer;Name;Vorname;Urlaubstage;Freie Tage).",
                    1);
    }
    return refuse(EmployeeCsvFault::MissingColumn,
                  std::string("die erste Zeile nennt die Spalte \"") + kColumns[c] +
                      "\" nicht (erwartet: Nummer;Name;Vorname;Urlaubstage;Freie Tage)",
                  1);
  }
  return result;
}

TNewEmployees NewEmployeesOf(const TEmployeeTable& table, const TDepartment& department) {
  TNewEmployees result;
  if (table.Lines.empty()) return result;
  TDepartment work = department;
  const size_t first = work.Employees.size();
  const size_t columns = table.Lines[0].Fields.size();
  // The numbers in use and the smallest free one are kept as the lines add employees, as
  // NextFreeNumber and FindEmployee would find them: asking the department anew for every line
  // took time growing with the square of the lines, seconds for a department's most employees.
  // Numbers are only added, so the smallest free number never goes back.
  std::unordered_set<int32_t> used;
  for (const TEmployee& e : work.Employees) used.insert(e.Number);
  int32_t nextFree = 1;
  for (size_t r = 1; r < table.Lines.size(); ++r) {
    const std::vector<std::string>& row = table.Lines[r].Fields;
    // A line without any text, such as the ";;;;" that spreadsheets leave
    // behind their last row, is no employee.
    if (std::all_of(row.begin(), row.end(),
                    [](const std::string& f) { return Trimmed(f).empty(); })) {
      continue;
    }
    auto field = [&](int c) {
      const size_t i = table.Columns[static_cast<size_t>(c)];
      return i < row.size() ? row[i] : std::string();
    };
    const int line = table.Lines[r].Number;
    auto refuse = [&](const std::string& ansi) {
      result.Employees.clear();
      result.Fault = EmployeeCsvFault::Refused;
      result.Error = "Zeile " + std::to_string(line) + ": " + platform::AnsiToUtf8(ansi);
      result.ErrorLine = line;
      return result;
    };
    // More fields than the first line names, as an unquoted "Sa;So" gives,
    // would silently lose the rest of the line.
    if (row.size() > columns) {
      return refuse(platform::Utf8ToAnsi(
          "Die Zeile hat " + std::to_string(row.size()) + " Felder, die erste Zeile nennt " +
          std::to_string(columns) +
          " Spalten (ein Feld mit Semikolon gehört in doppelte Anführungszeichen)."));
    }

    const std::string numberText = Trimmed(field(0));
    int16_t number = 0;
    if (numberText.empty()) {
      while (used.count(nextFree) && nextFree < 32767) ++nextFree;
      number = static_cast<int16_t>(nextFree);
    } else if (!ParseInt16(numberText, number)) {
      return refuse(platform::Utf8ToAnsi("Nummer \"") + AnsiInputForMessage(numberText) +
                    platform::Utf8ToAnsi("\": ganze Zahl von -32768 bis 32767 erwartet."));
    }
    if (used.count(number)) return refuse(GetText(Text::NumberInUse));

    TEmployee e(number);
    e.Name = Trimmed(field(1));
    e.FirstName = Trimmed(field(2));
    if (e.Name.size() > 255 || e.FirstName.size() > 255) {
      return refuse(platform::Utf8ToAnsi("Name oder Vorname ist länger als 255 Zeichen."));
    }
    const std::string leave = Trimmed(field(3));
    // Leave days keep to the three digits of the employee dialog's field.
    if (!leave.empty() &&
        (!ParseInt16(leave, e.LeaveDays) || e.LeaveDays < 0 || e.LeaveDays > 999)) {
      return refuse(platform::Utf8ToAnsi("Urlaubstage \"") + AnsiInputForMessage(leave) +
                    platform::Utf8ToAnsi("\": ganze Tage als Zahl von 0 bis 999 erwartet."));
    }
    if (leave.empty()) e.LeaveDays = 0;
    std::string unknown;
    if (!ParseDaysOff(field(4), e.DaysOff, unknown)) {
      return refuse(platform::Utf8ToAnsi("Freie Tage: unbekannter Wochentag \"") +
                    AnsiInputForMessage(unknown) +
                    platform::Utf8ToAnsi("\" (erlaubt: Mo, Di, Mi, Do, Fr, Sa, So)."));
    }
    if (work.Employees.size() >= static_cast<size_t>(platform::kMaxListEntries)) {
      return refuse("Zu viele Mitarbeiter.");
    }
    work.Employees.push_back(e);
    used.insert(e.Number);
  }
  result.Employees.assign(work.Employees.begin() + static_cast<std::ptrdiff_t>(first),
                          work.Employees.end());
  return result;
}

}  // namespace zep
