// The totals of a plan over all employees, and their texts for the statistics dialog and its
// printout.
#include "core/plans/statistics.h"

#include "core/common/format.h"
#include "core/common/texts.h"
#include "core/plans/plan.h"

namespace zep {

// Adds up the rows of a plan into one TStatistics and turns that record into text twice, for the
// dialog and for the printout. ComputeStatistics comes first; the text functions read only its
// result and the table of user kinds. Both line builders take their figures from the same helper
// and so show the same ones in the same order. Working days are summed over the rows, so two
// employees with 250 each give 500, and percentages refer to that sum.
TStatistics ComputeStatistics(const TPlan& plan) {
  TStatistics s;
  s.PlanFile = plan.FileName;
  s.DepartmentFile = plan.Department ? plan.Department->FileName : std::string();
  s.Employees = plan.Rows.Count();
  s.Year = plan.Year;
  for (const TPlanRow& row : plan.Rows) {
    // A day count outside 0..kMaxDays is taken as 0, which keeps the loop inside Days; the row's
    // stored totals are still added below.
    const int days =
        row.DaysInYear >= 0 && row.DaysInYear <= TPlanRow::kMaxDays ? row.DaysInYear : 0;
    for (int d = 1; d <= days; ++d) {
      // A leave lock does not change what the day is.
      const DayWord f = static_cast<DayWord>(row.Days[static_cast<size_t>(d)] & ~dkLeaveLock);
      if (!(f & (dkWeekend | dkHoliday))) ++s.WorkingDaysOfYear;
      // The user kind is asked first: one that counts as neither a working day nor a half day adds
      // nothing and does not reach the tests below.
      if (const TUserKind* kind = UserKindOf(f)) {
        if (kind->Counts() == UserKindCount::WorkingDay)
          s.DaysWorked += 1;
        else if (kind->Counts() == UserKindCount::HalfDay)
          s.DaysWorked += 0.5;
      } else if (f == dkWorkday) {
        s.DaysWorked += 1;
      } else if (f & dkHalfDay) {
        s.DaysWorked += 0.5;
      }
      if (row.IsPresent(d)) ++s.PresenceDays;
    }
    // These totals come from the row as stored and are not recounted from its days.
    s.LeaveDays += row.LeaveTaken;
    s.SpecialLeave += row.SpecialLeave;
    s.Absences += row.Absences;
    s.FreeDays += row.FreeDays;
    s.HalfDays += row.HalfDays;
    for (size_t k = 0; k < s.UserKindDays.size(); ++k) s.UserKindDays[k] += row.UserKindCounts[k];
  }
  return s;
}

std::string OneDecimal(double value) {
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0.0".
  return Format("%.1f", value + 0.0);
}

std::string StatisticsHeading(const TStatistics& s) {
  return Format(GetText(Text::StatisticsHeading), s.PlanFile, s.Employees, s.Year);
}

namespace {

std::string Share(const TStatistics& s, double value) {
  // Without working days there is no percentage, and the column stays empty instead of dividing by
  // zero.
  if (s.WorkingDaysOfYear == 0) return std::string();
  return OneDecimal(value * 100.0 / s.WorkingDaysOfYear);
}

// The seven figures below the first line, then the active kinds, as label and value; every
// label ends with a colon.
std::vector<std::pair<std::string, double>> Figures(const TStatistics& s) {
  std::vector<std::pair<std::string, double>> figures = {
      {"geleistete Arbeitstage:", s.DaysWorked},
      {"Anwesenheitstage:", s.PresenceDays},
      {"Urlaubstage:", s.LeaveDays},
      {"Sonderurlaubstage:", s.SpecialLeave},
      {"Fehltage:", s.Absences},
      {"Freie Tage:", s.FreeDays},
      {"Halbe Tage:", s.HalfDays},
  };
  for (size_t k = 0; k < UserKinds().size(); ++k) {
    // An inactive kind is skipped but still uses up its k, so names and UserKindDays stay matched.
    if (!UserKinds()[k].Active) continue;
    figures.emplace_back(UserKinds()[k].NameText() + ":", s.UserKindDays[k]);
  }
  return figures;
}

}  // namespace

std::vector<TStatisticsLine> StatisticsLines(const TStatistics& s) {
  std::vector<TStatisticsLine> lines;
  lines.push_back({"Arbeitstage/Jahr:", Format("%d", s.WorkingDaysOfYear),
                   s.Employees > 0
                       ? OneDecimal(static_cast<double>(s.WorkingDaysOfYear) / s.Employees)
                       : std::string()});
  for (const auto& [label, value] : Figures(s))
    lines.push_back({label, OneDecimal(value), Share(s, value)});
  return lines;
}

std::vector<std::string> StatisticsPrintLines(const TStatistics& s) {
  std::vector<std::string> lines;
  lines.push_back(
      Format(GetText(Text::StatisticsPrintHeading), s.DepartmentFile, s.Employees, s.Year));
  // The cast keeps the fraction: 501 days for 2 employees give 250.5, where integer division would
  // give 250.
  const std::string perEmployee =
      s.Employees > 0 ? OneDecimal(static_cast<double>(s.WorkingDaysOfYear) / s.Employees)
                      : std::string();
  lines.push_back(
      Format("Arbeitstage/Jahr:\t%5d Tage =\t%5s T./Mitarb.", s.WorkingDaysOfYear, perEmployee));
  for (const auto& [label, value] : Figures(s))
    lines.push_back(Format("%s\t%5s Tage =\t%5s%%", label, OneDecimal(value), Share(s, value)));
  return lines;
}

}  // namespace zep
