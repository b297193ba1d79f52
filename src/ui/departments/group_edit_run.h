// One run of the group dialog: groups, their members and minimum staffing, with the state before
// the dialog kept for Abbruch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/departments/department.h"

namespace zep {

// The group dialog works on the shared department at once; the run keeps a
// copy of the groups as they were when it began, so that Abbruch puts them
// back and nothing cancelled reaches the file later.
class GroupEditRun {
 public:
  explicit GroupEditRun(TDepartment& department);

  TDepartment& Department() { return department_; }
  const std::vector<TGroup>& Groups() const { return department_.Groups; }

  // Which of the buttons Löschen, Ändern, Hinzu and Entf are shown while
  // group `selected` is chosen (-1 for none).
  struct Buttons {
    bool Delete = false;
    bool Change = false;
    bool Add = false;
    bool Remove = false;
    bool operator==(const Buttons&) const = default;
  };
  Buttons Visible(int selected) const;

  // The members of a group that belong to an employee, in member order, as
  // the member list shows them: each member's value and the employee's position.
  struct Member {
    uint16_t Value;
    size_t Employee;
  };
  std::vector<Member> ShownMembers(size_t group) const;
  // The employees that are no members of the group, in list order.
  std::vector<size_t> Candidates(size_t group) const;

  // Neu: appends a group of that name; false when there is no room (the
  // user has been told).
  bool NewGroup(const std::string& name);
  // Löschen.
  void DeleteGroup(size_t group);
  // Hinzu: employee becomes a member; false when there is no room.
  bool AddMember(size_t group, size_t employee);
  // Entf: the member of that value leaves the group.
  bool RemoveMember(size_t group, uint16_t value);
  // Ändern.
  void SetMinStaff(size_t group, int16_t value);

  // Abbruch: the groups as they were when the run began, and not Modified.
  void Cancel();

 private:
  TDepartment& department_;
  std::vector<TGroup> before_;
};

// The minimum staffing typed into the input dialog: a decimal number of at
// least 0 after leading blanks, kept as its low 16 bits. Empty for anything
// else, a negative number included.
std::optional<int16_t> ParseMinStaff(const std::string& text);

}  // namespace zep
