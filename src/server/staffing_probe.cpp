// What marking an employee's days does to the staffing of his groups.
#include "server/staffing_probe.h"

#include <algorithm>

#include "core/departments/department.h"
#include "core/plans/staffing.h"
#include "platform/text.h"
#include "server/leave_view.h"

namespace server {

namespace {

// The members of a group present on a day: each member is the first employee of the department
// whose number has the member's low 16 bits, as the plan's staffing counts them.
int PresentMembers(const zep::TGroup& group, const zep::TPlan& plan, int day) {
  int present = 0;
  for (const uint16_t member : group.Members) {
    const auto& employees = plan.Department->Employees;
    // The cast keeps the low 16 bits, so an employee numbered -1 is compared as 65535. With
    // duplicate numbers the search stops at the first one.
    const auto it = std::find_if(employees.begin(), employees.end(), [member](const auto& e) {
      return static_cast<uint16_t>(e.Number) == member;
    });
    // A member number with no employee behind it counts as not present.
    if (it == employees.end()) continue;
    // Rows of the plan run parallel to Employees, so the position in that list is the row index.
    const zep::TPlanRow* row = plan.Rows.At(static_cast<int>(it - employees.begin()));
    if (row && row->IsPresent(day)) ++present;
  }
  return present;
}

}  // namespace

// Keeps a reference to the plan and pointers into its department's Groups, so the plan must
// outlive the probe and Groups must not be rebuilt before After runs.
TStaffingProbe::TStaffingProbe(zep::TPlan& plan, int row, int firstDay, int lastDay)
    : plan_(plan), row_(row), firstDay_(firstDay), lastDay_(lastDay) {
  // Without a department or with a row out of range groups_ stays empty, and After then has
  // nothing to report.
  if (!plan.Department || row < 0 || row >= static_cast<int>(plan.Department->Employees.size()))
    return;
  const auto member =
      static_cast<uint16_t>(plan.Department->Employees[static_cast<size_t>(row)].Number);
  for (zep::TGroup& g : plan.Department->Groups) {
    if (g.IsMember(member) && g.MinStaff > 0) groups_.push_back(&g);
  }
  for (zep::TGroup* g : groups_) {
    std::vector<bool> staffed;
    // Entry 0 stands for firstDay; After reads the list back with d - firstDay_.
    for (int d = firstDay; d <= lastDay; ++d) staffed.push_back(zep::IsFullyStaffed(*g, plan, d));
    staffedBefore_.push_back(std::move(staffed));
  }
}

std::vector<TGroupStaffing> TStaffingProbe::After(const zep::TPlanRow& before) const {
  std::vector<TGroupStaffing> result;
  const zep::TPlanRow* after = plan_.Rows.At(row_);
  if (!after) return result;
  // Day numbers start at 1, hence the - 1: firstDay_ 186 in 2027 is 1 January plus 185, which is 5
  // July.
  const zep::JulianDay first = zep::DateToJulianDay(1, 1, plan_.Year) + (firstDay_ - 1);
  for (size_t g = 0; g < groups_.size(); ++g) {
    TGroupStaffing staffing;
    staffing.Group = platform::AnsiToUtf8(groups_[g]->Name);
    staffing.Minimum = groups_[g]->MinStaff;
    // Starts at the highest possible count, so that the first day of the range can only lower or
    // keep it.
    staffing.LowestPresent = static_cast<int>(groups_[g]->Members.size());
    for (int d = firstDay_; d <= lastDay_; ++d) {
      staffing.LowestPresent =
          std::min(staffing.LowestPresent, PresentMembers(*groups_[g], plan_, d));
      const bool wasStaffed = staffedBefore_[g][static_cast<size_t>(d - firstDay_)];
      // A day counts only if the employee himself went from present to absent; a group already
      // short before, or short without his change, is not reported.
      if (wasStaffed && before.IsPresent(d) && !after->IsPresent(d) &&
          !zep::IsFullyStaffed(*groups_[g], plan_, d)) {
        staffing.ShortDays.push_back(first + (d - firstDay_));
      }
    }
    result.push_back(std::move(staffing));
  }
  return result;
}

std::vector<std::string> StaffingWarnings(const std::vector<TGroupStaffing>& staffing,
                                          TStaffingTense tense) {
  std::vector<std::string> warnings;
  for (const TGroupStaffing& s : staffing) {
    const size_t count = s.ShortDays.size();
    if (count == 0) continue;
    std::string days;
    // At most five dates are written out; with 7 short days the text ends in "und 2 weitere Tage".
    for (size_t i = 0; i < count && i < 5; ++i)
      days += (i ? ", " : "") + GermanDate(s.ShortDays[i]);
    if (count > 5) days += " und " + std::to_string(count - 5) + " weitere Tage";
    warnings.push_back("Die Gruppe " + s.Group +
                       (tense == TStaffingTense::Would ? " hätte" : " hat") + " an " +
                       std::to_string(count) + (count == 1 ? " Tag" : " Tagen") + " weniger als " +
                       std::to_string(s.Minimum) + " anwesende Mitarbeiter: " + days + ".");
  }
  return warnings;
}

}  // namespace server
