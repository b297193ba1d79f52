// The totals of a plan over all employees, and their texts for the statistics dialog and its
// printout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/departments/user_kinds.h"

namespace zep {

class TPlan;

struct TStatistics {
  std::string PlanFile;
  std::string DepartmentFile;
  int Employees = 0;
  int Year = 0;
  int WorkingDaysOfYear = 0;  // days with neither dkWeekend nor dkHoliday
  double DaysWorked = 0;
  int PresenceDays = 0;
  double LeaveDays = 0;
  int SpecialLeave = 0;
  int Absences = 0;
  int FreeDays = 0;
  int HalfDays = 0;
  std::array<int, kUserKindCount> UserKindDays{};
};

TStatistics ComputeStatistics(const TPlan& plan);

// A number with one decimal, a point and no leading spaces ("230.0").
std::string OneDecimal(double value);

// One line of the dialog: label, value and the third column (per employee
// on the first line, a percentage of the working days on the others; empty
// when there is nothing to divide by).
struct TStatisticsLine {
  std::string Label;
  std::string Value;
  std::string Share;
};

// "Abteilung %s mit %ld Mitarbeitern\n%ld" filled in.
std::string StatisticsHeading(const TStatistics& s);
// The first line, the seven figures, then one line per active user-defined kind.
std::vector<TStatisticsLine> StatisticsLines(const TStatistics& s);
// The printed lines, with tabs where the printout has its tab stops.
std::vector<std::string> StatisticsPrintLines(const TStatistics& s);

}  // namespace zep
