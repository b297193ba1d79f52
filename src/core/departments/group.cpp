// A group record and its member list, kept ascending and without repeats.
#include "core/departments/group.h"

#include <algorithm>

namespace zep {

bool TGroup::Load(platform::ByteReader& in) {
  Name = in.ShortString();
  MinStaff = in.I16();
  const int16_t count = in.I16();
  if (!in.ok()) return false;
  if (count < 0 || !in.Need(2 * static_cast<size_t>(count))) {
    in.Fail();
    return false;
  }
  Members.clear();
  Members.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) Members.push_back(in.U16());
  // A file written by this program holds the members in ascending order;
  // any other order is put right so that the lookups can rely on it.
  std::sort(Members.begin(), Members.end());
  Members.erase(std::unique(Members.begin(), Members.end()), Members.end());
  StaffedDays.fill(false);
  StaffedYear = 0;
  return in.ok();
}

void TGroup::Store(platform::ByteWriter& out) const {
  out.ShortString(Name);
  out.I16(MinStaff);
  out.I16(static_cast<int16_t>(Members.size()));
  for (uint16_t m : Members) out.U16(m);
}

bool TGroup::IsMember(uint16_t value) const {
  return std::binary_search(Members.begin(), Members.end(), value);
}

void TGroup::AddMember(uint16_t value) {
  auto it = std::lower_bound(Members.begin(), Members.end(), value);
  if (it == Members.end() || *it != value) Members.insert(it, value);
}

void TGroup::RemoveMember(uint16_t value) {
  auto it = std::lower_bound(Members.begin(), Members.end(), value);
  if (it != Members.end() && *it == value) Members.erase(it);
}

}  // namespace zep
