// Feeds the absence import arbitrary CSV files for two plans of a department of three employees:
// one of the leap year 1996 with a row for each, one of 1997 whose last employee has no row. A
// file it takes must name only rows the plan has, days of the plan's year that do not run
// backwards and kinds that can be marked; applied, it may change only the days its lines name.
// A file it refuses gives no line and names its fault in UTF-8 with the line, in a message of
// bounded length. The same file in Windows-1252 must read as its UTF-8 original, and the reading
// may hold only a small multiple of the file in memory.
#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/csv_text.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/absence_import.h"
#include "core/plans/kind_words.h"
#include "core/plans/plan.h"
#include "csv_support.h"
#include "fuzz_support.h"
#include "platform/byte_stream.h"
#include "platform/text.h"
#include "seed_files.h"

namespace {

using zep_fuzz::Fail;

zep::TDepartment& Department() {
  static zep::TDepartment department = [] {
    zep_fuzz::Workspace();
    zep::CurrentCalendar() = zep_fuzz::SeedCalendar();
    zep::UserKinds() = zep_fuzz::SeedUserKinds();
    zep::TDepartment d;
    const std::string bytes = zep_fuzz::SeedDepartment(zep::TDepartment::Version::Current);
    platform::ByteReader in(bytes);
    if (d.LoadBytes(in) != zep::TDepartment::LoadResult::Ok) Fail("the department is unusable");
    return d;
  }();
  return department;
}

// Whether value is what a kind word can name: a fixed kind, or a user-defined kind in use.
bool MarkableKind(zep::DayWord value) {
  for (const zep::TKindWord& word : zep::kKindWords) {
    if (word.Value == value) return true;
  }
  for (int k = 0; k < zep::kUserKindCount; ++k) {
    if (zep::UserKinds()[static_cast<size_t>(k)].Active && value == zep::UserKindBit(k))
      return true;
  }
  return false;
}

zep::TAbsenceList Read(const std::string& bytes, const zep::TPlan& plan) {
  const zep_fuzz::HeapMeter meter;
  zep::TAbsenceList list = zep::ReadAbsenceList(bytes, plan);
  zep_fuzz::CheckCsvHeap(meter.Peak(), bytes.size());
  return list;
}

void CheckList(const zep::TAbsenceList& list, const zep::TPlan& plan, int lineCount) {
  zep_fuzz::CheckCsvMessage(list.Error);
  if (!list.Error.empty()) {
    if (!list.Lines.empty()) Fail("a refused file keeps lines");
    // The fault names a line of the file.
    int line = 0;
    if (std::sscanf(list.Error.c_str(), "Zeile %d: ", &line) != 1 || line < 1 || line > lineCount ||
        list.Error.rfind("Zeile " + std::to_string(line) + ": ", 0) != 0) {
      Fail("a fault names no line of the file");
    }
    return;
  }
  const int employees = static_cast<int>(plan.Department->Employees.size());
  int previous = 0;
  for (const zep::TAbsenceLine& line : list.Lines) {
    if (line.Line <= previous || line.Line > lineCount) Fail("a line out of the file's order");
    previous = line.Line;
    if (line.Row < 0 || line.Row >= plan.Rows.Count() || line.Row >= employees) {
      Fail("a line for a row the plan does not have");
    }
    if (line.FirstDay < 1 || line.LastDay < line.FirstDay ||
        line.LastDay > plan.Rows[line.Row].DaysInYear) {
      Fail("days outside the plan's year, or running backwards");
    }
    if (!MarkableKind(line.Value)) Fail("a kind that cannot be marked");
  }
}

// Applies the lines to the plan and checks that only the days they name have changed.
void CheckApplied(zep::TPlan& plan, const std::vector<zep::TAbsenceLine>& lines) {
  std::vector<zep::TPlanRow> before(plan.Rows.begin(), plan.Rows.end());
  const zep::TAbsenceImport done = zep::ApplyAbsenceList(plan, lines);
  if (plan.Rows.Count() != static_cast<int>(before.size())) Fail("the plan's rows changed count");
  int changed = 0;
  for (int r = 0; r < plan.Rows.Count(); ++r) {
    const zep::TPlanRow& row = plan.Rows[r];
    for (size_t d = 0; d < row.Days.size(); ++d) {
      if (row.Days[d] == before[static_cast<size_t>(r)].Days[d]) continue;
      ++changed;
      const int day = static_cast<int>(d);
      const bool named = std::any_of(lines.begin(), lines.end(), [&](const zep::TAbsenceLine& l) {
        return l.Row == r && l.FirstDay <= day && day <= l.LastDay;
      });
      if (!named || day < 1 || day > row.DaysInYear) Fail("a day changed that no line names");
    }
  }
  if (changed != done.ChangedDays) Fail("the changed days are miscounted");
  if (!lines.empty() && !plan.Modified) Fail("an applied import leaves the plan unmodified");
}

bool SameList(const zep::TAbsenceList& a, const zep::TAbsenceList& b) {
  if (a.Error != b.Error || a.Lines.size() != b.Lines.size()) return false;
  for (size_t i = 0; i < a.Lines.size(); ++i) {
    const zep::TAbsenceLine& x = a.Lines[i];
    const zep::TAbsenceLine& y = b.Lines[i];
    if (x.Line != y.Line || x.Row != y.Row || x.Value != y.Value || x.FirstDay != y.FirstDay ||
        x.LastDay != y.LastDay) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  zep::TDepartment& department = Department();
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const int lineCount = static_cast<int>(zep::CsvLines(text).size());
  const std::optional<std::string> ansi = zep_fuzz::AsWindows1252(bytes);
  const int rows[2] = {3, 2};
  const int years[2] = {1996, 1997};
  for (int p = 0; p < 2; ++p) {
    zep::TPlan plan;
    if (!plan.Init("VERKAUF.99" + std::to_string(6 + p), "", rows[p], years[p], &department)) {
      Fail("the plan cannot be made");
    }
    const zep::TAbsenceList list = Read(bytes, plan);
    CheckList(list, plan, lineCount);
    if (ansi && !SameList(list, Read(*ansi, plan))) {
      Fail("the file in Windows-1252 reads otherwise than in UTF-8");
    }
    CheckApplied(plan, list.Lines);
  }
  return 0;
}
