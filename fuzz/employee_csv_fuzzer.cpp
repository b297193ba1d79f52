// Feeds the employee import arbitrary CSV files beside a department of three employees. A file it
// takes must give employees the department can hold and store: new and distinct numbers of 16
// bits, names of at most 255 characters without blanks around them, leave days from 0 to 999,
// one employee for every line with text. A file it refuses gives no employee and names its fault
// in UTF-8 with the line, in a message of bounded length. The same file in Windows-1252 must read
// as its UTF-8 original, and the reading may hold only a small multiple of the file in memory.
#include <algorithm>
#include <set>
#include <string>

#include "core/departments/department.h"
#include "core/departments/employee_csv.h"
#include "csv_support.h"
#include "fuzz_support.h"
#include "platform/byte_stream.h"
#include "platform/text.h"
#include "seed_files.h"

namespace {

using zep::EmployeeCsvFault;
using zep_fuzz::Fail;

const zep::TDepartment& Department() {
  static const zep::TDepartment department = [] {
    zep_fuzz::Workspace();
    zep::TDepartment d;
    const std::string bytes = zep_fuzz::SeedDepartment(zep::TDepartment::Version::Current);
    platform::ByteReader in(bytes);
    if (d.LoadBytes(in) != zep::TDepartment::LoadResult::Ok) Fail("the department is unusable");
    return d;
  }();
  return department;
}

bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r") == std::string::npos;
}

bool HasText(const zep::TCsvLine& line) {
  return !std::all_of(line.Fields.begin(), line.Fields.end(), Blank);
}

struct Outcome {
  zep::TEmployeeTable table;
  zep::TNewEmployees added;
};

Outcome Read(const std::string& bytes) {
  const zep::TDepartment& department = Department();
  const zep_fuzz::HeapMeter meter;
  Outcome outcome;
  outcome.table = zep::ReadEmployeeTable(bytes);
  outcome.added = zep::NewEmployeesOf(outcome.table, department);
  // The employees that lines with text give are bounded by the most a department holds, not by
  // the lines' bytes: a short line makes a whole employee, held in the department's copy as it
  // grows.
  const size_t lines =
      static_cast<size_t>(std::count_if(outcome.table.Lines.begin(), outcome.table.Lines.end(),
                                        [](const zep::TCsvLine& line) { return HasText(line); }));
  const size_t employees =
      std::min(lines + department.Employees.size(), static_cast<size_t>(platform::kMaxListEntries));
  zep_fuzz::CheckCsvHeap(meter.Peak(), bytes.size(), 4 * sizeof(zep::TEmployee) * employees);
  return outcome;
}

// Whether a message names its line as "Zeile N: ".
bool NamesLine(const std::string& error, int line) {
  return error.rfind("Zeile " + std::to_string(line) + ": ", 0) == 0;
}

void CheckTable(const zep::TEmployeeTable& table) {
  zep_fuzz::CheckCsvMessage(table.Error);
  if (table.Fault != EmployeeCsvFault::None) {
    if (!table.Lines.empty()) Fail("a refused file keeps its lines");
    if ((table.Fault == EmployeeCsvFault::Empty) != table.Error.empty()) {
      Fail("a refused file has no message, or an empty one has");
    }
    return;
  }
  if (!table.Error.empty() || table.ErrorLine != 0) Fail("a file taken has a fault");
  if (table.Lines.empty() || table.Lines[0].Number != 1) Fail("a file taken has no first line");
  for (size_t i = 1; i < table.Lines.size(); ++i) {
    if (table.Lines[i].Number <= table.Lines[i - 1].Number) Fail("lines out of order");
  }
  for (const zep::TCsvLine& line : table.Lines) {
    for (const std::string& field : line.Fields) {
      if (field.find_first_of(std::string("\n\0", 2)) != std::string::npos) {
        Fail("a field holds a line end or a NUL");
      }
    }
  }
  // Every column names its own field of the first line, by its name.
  static const char* const kNames[5] = {"Nummer", "Name", "Vorname", "Urlaubstage", "Freie Tage"};
  const std::vector<std::string>& names = table.Lines[0].Fields;
  std::set<size_t> distinct;
  for (size_t c = 0; c < 5; ++c) {
    const size_t at = table.Columns[c];
    if (at >= names.size()) Fail("a column beyond the first line");
    distinct.insert(at);
    std::string name = names[at];
    name.erase(0, name.find_first_not_of(" \t\r"));
    name.erase(name.find_last_not_of(" \t\r") + 1);
    if (platform::AnsiCompareNoCase(name, kNames[c]) != 0) Fail("a column under another name");
  }
  if (distinct.size() != 5) Fail("two columns in one field");
}

void CheckEmployees(const zep::TEmployeeTable& table, const zep::TNewEmployees& added) {
  const zep::TDepartment& department = Department();
  zep_fuzz::CheckCsvMessage(added.Error);
  if (table.Fault != EmployeeCsvFault::None) {
    if (!added.Employees.empty() || added.Fault != EmployeeCsvFault::None) {
      Fail("a refused file gives employees or faults");
    }
    return;
  }
  if (added.Fault != EmployeeCsvFault::None) {
    if (added.Fault != EmployeeCsvFault::Refused) Fail("a line has the fault of a file");
    if (!added.Employees.empty()) Fail("a refused file gives employees");
    const bool known =
        std::any_of(table.Lines.begin() + 1, table.Lines.end(),
                    [&](const zep::TCsvLine& l) { return l.Number == added.ErrorLine; });
    if (!known || !NamesLine(added.Error, added.ErrorLine)) Fail("a fault names no line of text");
    return;
  }
  if (!added.Error.empty() || added.ErrorLine != 0) Fail("a file taken has a fault");
  const auto lines = std::count_if(table.Lines.begin() + 1, table.Lines.end(), HasText);
  if (static_cast<size_t>(lines) != added.Employees.size()) {
    Fail("not one employee for every line with text");
  }
  if (department.Employees.size() + added.Employees.size() >
      static_cast<size_t>(platform::kMaxListEntries)) {
    Fail("more employees than a department holds");
  }
  std::set<int32_t> numbers;
  for (const zep::TEmployee& e : department.Employees) numbers.insert(e.Number);
  for (const zep::TEmployee& e : added.Employees) {
    if (e.Number < -32768 || e.Number > 32767) Fail("a number beyond 16 bits");
    if (!numbers.insert(e.Number).second) Fail("a number that is taken");
    for (const std::string* name : {&e.Name, &e.FirstName}) {
      if (name->size() > 255) Fail("a name longer than 255 characters");
      if (!name->empty() && (Blank(name->substr(0, 1)) || Blank(name->substr(name->size() - 1)))) {
        Fail("a name with blanks around it");
      }
    }
    if (e.LeaveDays < 0 || e.LeaveDays > 999) Fail("leave days beyond 0 to 999");
    if (e.DaysOff > 0x7F) Fail("a day off beyond Sunday");
  }
  // The department with the new employees stores and reads them back unchanged.
  if (added.Employees.empty()) return;
  zep::TDepartment grown = department;
  grown.Employees.insert(grown.Employees.end(), added.Employees.begin(), added.Employees.end());
  platform::ByteWriter out;
  grown.Write(out);
  zep::TDepartment again;
  platform::ByteReader in(out.Data());
  if (again.LoadBytes(in) != zep::TDepartment::LoadResult::Ok ||
      again.Employees != grown.Employees) {
    Fail("the new employees do not read back from the department file");
  }
}

bool SameTable(const zep::TEmployeeTable& a, const zep::TEmployeeTable& b) {
  if (a.Fault != b.Fault || a.Error != b.Error || a.ErrorLine != b.ErrorLine ||
      a.Columns != b.Columns || a.Lines.size() != b.Lines.size()) {
    return false;
  }
  for (size_t i = 0; i < a.Lines.size(); ++i) {
    if (a.Lines[i].Number != b.Lines[i].Number || a.Lines[i].Fields != b.Lines[i].Fields) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Outcome outcome = Read(bytes);
  CheckTable(outcome.table);
  CheckEmployees(outcome.table, outcome.added);
  if (const std::optional<std::string> ansi = zep_fuzz::AsWindows1252(bytes)) {
    const Outcome other = Read(*ansi);
    if (!SameTable(outcome.table, other.table) || outcome.added.Fault != other.added.Fault ||
        outcome.added.Error != other.added.Error ||
        outcome.added.Employees != other.added.Employees) {
      Fail("the file in Windows-1252 reads otherwise than in UTF-8");
    }
  }
  return 0;
}
