// A named group of employees with its minimum staffing and the cache of its staffed days.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace zep {

class TGroup {
 public:
  TGroup() = default;
  explicit TGroup(std::string name) : Name(std::move(name)) {}

  // Reads the record (without its type number); false when the reader ran
  // short or the member count is negative. The members are brought into
  // ascending order without repeats, and the staffing cache is cleared.
  bool Load(platform::ByteReader& in);
  // Writes the record (without its type number).
  void Store(platform::ByteWriter& out) const;

  // Whether value is among the members.
  bool IsMember(uint16_t value) const;
  // Inserts value in ascending order; a value that is already a member stays once.
  void AddMember(uint16_t value);
  // Removes value; nothing changes when it is no member.
  void RemoveMember(uint16_t value);
  // Drops the cached staffing of the plan year.
  void InvalidateStaffing() { StaffedYear = 0; }

  std::string Name;  // Windows-1252
  int16_t MinStaff = 0;
  // The low 16 bits of the members' employee numbers, ascending, each once.
  std::vector<uint16_t> Members;
  // For StaffedYear: whether the group is fully staffed on day d (1..366).
  // Not stored; filled by the staffing question of the plans.
  std::array<bool, 367> StaffedDays{};
  int16_t StaffedYear = 0;
};

// The smallest size of a group entry in a list: type number, empty name,
// minimum staffing and member count.
constexpr size_t kMinGroupEntrySize = 2 + 1 + 2 + 2;

}  // namespace zep
