// An employee record and the display name built from it.
#include "core/departments/employee.h"

#include <algorithm>

namespace zep {

// Builds an employee record, moves it to and from the bytes of the department file, and joins its
// parts into a display name. Load and Store handle the same five fields in the same order and
// widths, so they must change together.
TEmployee::TEmployee(int32_t number) : Number(number), Name(" "), FirstName(" ") {}

// The fields are overwritten before the reader's state is checked, so a record whose load returned
// false must not be used.
bool TEmployee::Load(platform::ByteReader& in) {
  Number = in.I32();
  Name = in.ShortString();
  FirstName = in.ShortString();
  LeaveDays = in.I16();
  DaysOff = in.U8();
  return in.ok();
}

void TEmployee::Store(platform::ByteWriter& out) const {
  out.I32(Number);
  out.ShortString(Name);
  out.ShortString(FirstName);
  out.I16(LeaveDays);
  out.U8(DaysOff);
}

std::string DisplayName(const TEmployee& employee, int maxLength, int parts) {
  if (maxLength <= 0) return std::string();
  std::string text;
  bool first = true;
  // The flag, not an empty text, decides on the separator, so an empty last name still gives ",
  // Anna".
  auto add = [&](const std::string& part) {
    if (!first) text += ", ";
    text += part;
    first = false;
  };
  if (parts & kNamePartLast) add(employee.Name);
  if (parts & kNamePartFirst) add(employee.FirstName);
  if (parts & kNamePartNumber) add(std::to_string(employee.Number));
  // The cut counts separators too: "Meier, Anna, 7" with maxLength 8 gives "Meier, A".
  if (text.size() > static_cast<size_t>(maxLength)) text.resize(static_cast<size_t>(maxLength));
  return text;
}

}  // namespace zep
