// Absences from a spreadsheet, checked against a plan and applied as one change.
#include "core/plans/absence_import.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "core/common/csv_text.h"
#include "core/common/format.h"
#include "core/dates/date_text.h"
#include "core/departments/department.h"
#include "core/plans/day_marks.h"
#include "core/plans/kind_words.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "core/plans/staffing.h"
#include "platform/text.h"

namespace zep {

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The day of the plan's year a date field names; 0 after setting error.
int DayOfField(const std::string& name, const std::string& text, int year, std::string& error) {
  JulianDay day = 0;
  if (!ParseDateText(text, day)) {
    error = name + " \"" + InputForMessage(text) +
            "\": Datum als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ erwartet";
    return 0;
  }
  int16_t d, m, y;
  JulianDayToDate(day, d, m, y);
  if (y != year) {
    error = name + " " + InputForMessage(text) + " liegt nicht im Jahr " + std::to_string(year) +
            " des Plans";
    return 0;
  }
  return DayOfYear(d, m, y);
}

}  // namespace

TAbsenceList ReadAbsenceList(const std::string& bytes, const TPlan& plan) {
  TAbsenceList list;
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  // Tabs separate the fields when the first line with text has a tab and no semicolon.
  char separator = ';';
  {
    CsvLineCursor cursor(text);
    for (std::string_view line; cursor.Next(line);) {
      if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
      if (line.find('\t') != std::string_view::npos && line.find(';') == std::string_view::npos)
        separator = '\t';
      break;
    }
  }
  if (std::string fault = CsvTextFault(text, separator); !fault.empty()) {
    list.Error = fault;
    return list;
  }
  // UTF-8 when the file is valid UTF-8, Windows-1252 otherwise; the fields are taken as UTF-8.
  const bool utf8 = platform::IsValidUtf8(text);
  bool first = true;
  // The lines are taken one at a time: a copy of all of them would cost a file of empty lines
  // tens of bytes for each of its bytes.
  CsvLineCursor cursor(text);
  size_t n = 0;
  for (std::string_view raw; cursor.Next(raw); ++n) {
    std::vector<std::string> fields =
        SplitCsvLine(utf8 ? std::string(raw) : platform::AnsiToUtf8(raw), separator);
    for (std::string& f : fields) f = Trimmed(f);
    // Spreadsheets leave empty fields behind the last column and ";;;" behind the last row.
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (fields.empty()) continue;
    const bool isFirst = first;
    first = false;
    if (isFirst && platform::AnsiCompareNoCase(fields[0], "Nummer") == 0) continue;

    const std::string where = "Zeile " + std::to_string(n + 1) + ": ";
    auto refuse = [&](const std::string& why) {
      list.Lines.clear();
      list.Error = where + why;
      return list;
    };
    if (fields.size() < 3 || fields.size() > 4) {
      return refuse("die Zeile hat " + std::to_string(fields.size()) +
                    (fields.size() == 1 ? " Feld" : " Felder") +
                    ", erwartet: Nummer;Art;Von;Bis (ein Feld mit Semikolon gehört in doppelte "
                    "Anführungszeichen)");
    }
    TAbsenceLine line;
    line.Line = static_cast<int>(n + 1);
    const std::string& number = fields[0];
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    const int row =
        number.empty() || *end != '\0' || value < -32768 || value > 32767
            ? -1
            : (plan.Department ? EmployeePosition(*plan.Department, static_cast<int32_t>(value))
                               : -1);
    if (row < 0) return refuse("kein Mitarbeiter mit der Nummer " + InputForMessage(number));
    if (row >= plan.Rows.Count())
      return refuse("der Plan hat keine Zeile für den Mitarbeiter " + InputForMessage(number));
    line.Row = row;
    std::string error;
    const std::optional<DayWord> kind = KindOfWord(fields[1], error);
    if (!kind) return refuse(error);
    line.Value = *kind;
    line.FirstDay = DayOfField("Von", fields[2], plan.Year, error);
    if (line.FirstDay == 0) return refuse(error);
    line.LastDay = line.FirstDay;
    if (fields.size() == 4 && !fields[3].empty()) {
      line.LastDay = DayOfField("Bis", fields[3], plan.Year, error);
      if (line.LastDay == 0) return refuse(error);
      if (line.LastDay < line.FirstDay)
        return refuse("Bis " + InputForMessage(fields[3]) + " liegt vor Von " +
                      InputForMessage(fields[2]));
    }
    list.Lines.push_back(line);
  }
  return list;
}

TAbsenceImport ApplyAbsenceList(TPlan& plan, const std::vector<TAbsenceLine>& lines) {
  TAbsenceImport result;
  plan.Modified = true;
  if (plan.Department) InvalidateStaffing(*plan.Department);
  // Per touched row: its days before, whether a line checks the entitlement,
  // and whether one gave leave despite a lock.
  struct Touched {
    std::array<DayWord, TPlanRow::kMaxDays + 1> before{};
    bool checksLeave = false;
    bool lockWarning = false;
  };
  std::map<int, Touched> touched;
  for (const TAbsenceLine& line : lines) {
    TPlanRow* row = plan.Rows.At(line.Row);
    if (!row) continue;
    const bool seen = touched.count(line.Row) != 0;
    Touched& t = touched[line.Row];
    if (!seen) t.before = row->Days;
    bool& checksLeave = t.checksLeave;
    bool& lockWarning = t.lockWarning;
    checksLeave = checksLeave || ChecksLeave(line.Value);
    const bool single = line.FirstDay == line.LastDay;
    for (int d = std::max(line.FirstDay, 1); d <= std::min<int>(line.LastDay, row->DaysInYear);
         ++d) {
      DayWord& f = row->Days[static_cast<size_t>(d)];
      f = ApplyDayMark(f, line.Value, single, lockWarning);
    }
  }
  for (const auto& [r, t] : touched) {
    TPlanRow& row = plan.Rows[r];
    for (size_t d = 1; d < row.Days.size(); ++d) result.ChangedDays += row.Days[d] != t.before[d];
    row.Compute(0, 0);
    for (std::string& warning : RowWarnings(plan, r, t.checksLeave, t.lockWarning))
      result.Warnings.push_back(std::move(warning));
  }
  NotifyPlanChanged(plan);
  return result;
}

}  // namespace zep
