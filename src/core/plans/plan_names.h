// The names of plan files: a department file's name with the last three digits of the year.
#pragma once

#include <string>

namespace zep {

// The plan year of a plan file's three-digit extension: the year ending in
// those digits that lies nearest to the current year (994 → 1994, 005 → 2005).
int PlanYearOfExtension(int digits, int currentYear);

// A plan file name as a user gives it (on the command line, say), read into
// what it names.
struct TPlanName {
  enum class Fault {
    None,
    PlanNotFound,        // no file of that name
    DepartmentNotFound,  // the plan's department file ("NAME.ABT") is missing
    NotAPlanName,        // the extension is not three digits
  };
  Fault Problem = Fault::None;
  std::string PlanFile;        // the plan file as found on disk
  std::string DepartmentFile;  // the department file beside it, as found on disk
  int Year = 0;                // the plan year, 0 when the extension is not three digits
};

// Reads a given plan file name (Windows-1252). The file name is taken in capitals, its
// folders as given, and found without regard to case; the department file is the same name
// with the extension "ABT". The checks run in this order: the plan file,
// the department file, the extension.
TPlanName ReadPlanName(const std::string& given, int currentYear);

}  // namespace zep
