// One run of the group dialog.
#include "ui/departments/group_edit_run.h"

#include <new>

#include "core/common/messages.h"
#include "ui/departments/employee_dialog.h"

namespace zep {

// Carries out the changes of the group dialog directly in the department object, after copying its
// groups so that Cancel can put them back. Groups and employees are addressed by their current
// position, members by the low 16 bits of the employee's number. The changing methods set
// Modified, by which the caller decides whether to write the file. ShownMembers and Candidates
// split the employees by those same 16 bits.
GroupEditRun::GroupEditRun(TDepartment& department)
    : department_(department), before_(department.Groups) {}

GroupEditRun::Buttons GroupEditRun::Visible(int selected) const {
  Buttons b;
  const auto& groups = department_.Groups;
  if (groups.empty()) return b;
  b.Delete = true;
  b.Change = true;
  // A selection of -1 or past the end counts as no group, so the tests below never index outside
  // the list.
  const TGroup* group = selected >= 0 && static_cast<size_t>(selected) < groups.size()
                            ? &groups[static_cast<size_t>(selected)]
                            : nullptr;
  // Without a chosen group Hinzu stays shown and only beeps.
  b.Add = !group || group->Members.size() < department_.Employees.size();
  // Counts stored members, also those without an employee, so the button can be shown while the
  // member list is empty.
  b.Remove = group && !group->Members.empty();
  return b;
}

// Walks the members and looks up the employee of each. A value that no employee has yields no
// entry, so the result can be shorter than Members and its index is no index into Members.
std::vector<GroupEditRun::Member> GroupEditRun::ShownMembers(size_t group) const {
  std::vector<Member> shown;
  if (group >= department_.Groups.size()) return shown;
  const std::vector<TEmployee>& employees = department_.Employees;
  for (uint16_t value : department_.Groups[group].Members) {
    // A member is the low 16 bits of its employee's number, so a negative
    // number (40000 typed becomes -25536) is found by those bits too, as
    // the staffing check and the choice of candidates find it.
    for (size_t k = 0; k < employees.size(); ++k) {
      if (static_cast<uint16_t>(employees[k].Number) == value) {
        shown.push_back({value, k});
        // The first employee with these bits stands for the member, so one member never gives two
        // entries.
        break;
      }
    }
  }
  return shown;
}

std::vector<size_t> GroupEditRun::Candidates(size_t group) const {
  std::vector<size_t> candidates;
  if (group >= department_.Groups.size()) return candidates;
  const TGroup& g = department_.Groups[group];
  for (size_t k = 0; k < department_.Employees.size(); ++k) {
    if (!g.IsMember(static_cast<uint16_t>(department_.Employees[k].Number))) {
      candidates.push_back(k);
    }
  }
  return candidates;
}

bool GroupEditRun::NewGroup(const std::string& name) {
  try {
    department_.Groups.emplace_back(name);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return false;
  }
  // Reached only after the append succeeded; a failed one leaves Modified as it was.
  department_.Modified = true;
  return true;
}

void GroupEditRun::DeleteGroup(size_t group) {
  if (group >= department_.Groups.size()) return;
  // Later groups move down one position, so a position held from before the call may now mean
  // another group.
  department_.Groups.erase(department_.Groups.begin() + static_cast<std::ptrdiff_t>(group));
  department_.Modified = true;
}

bool GroupEditRun::AddMember(size_t group, size_t employee) {
  if (group >= department_.Groups.size() || employee >= department_.Employees.size()) {
    return false;
  }
  const uint16_t value = static_cast<uint16_t>(department_.Employees[employee].Number);
  department_.Groups[group].AddMember(value);
  department_.Modified = true;
  return true;
}

bool GroupEditRun::RemoveMember(size_t group, uint16_t value) {
  if (group >= department_.Groups.size()) return false;
  department_.Groups[group].RemoveMember(value);
  department_.Modified = true;
  return true;
}

void GroupEditRun::SetMinStaff(size_t group, int16_t value) {
  if (group >= department_.Groups.size()) return;
  department_.Groups[group].MinStaff = value;
  department_.Groups[group].InvalidateStaffing();
  department_.Modified = true;
}

void GroupEditRun::Cancel() {
  // Copied, not moved, so the backup stays intact. Positions taken during the run no longer need
  // to fit the restored list.
  department_.Groups = before_;
  department_.Modified = false;
}

std::optional<int16_t> ParseMinStaff(const std::string& text) {
  const std::optional<long> value = ParseDecimal(text);
  // The sign is tested before the cut to 16 bits, so -1 is refused. A value above 65535 wraps:
  // 70000 would be kept as 4464.
  if (!value || *value < 0) return std::nullopt;
  return Low16(*value);
}

}  // namespace zep
