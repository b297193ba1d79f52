// An employee of a department: number, names, leave entitlement and weekdays off.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_stream.h"

namespace zep {

// Stream type numbers of the department file's records.
constexpr uint16_t kTypeGroup = 11000;
constexpr uint16_t kTypeEmployee = 11001;
constexpr uint16_t kTypeDepartment = 11002;
constexpr uint16_t kTypeEmployeeList = 11003;
constexpr uint16_t kTypeGroupList = 11004;

// Bits of TEmployee::DaysOff: bit w is weekday w, 0 Monday … 6 Sunday.
constexpr uint8_t kDaysOffSaturdaySunday = 0x60;

// The low 16 bits of a number taken as a signed value, as the 16-bit fields of the department
// file (leave days, minimum staffing) keep a number typed into a dialog.
constexpr int16_t Low16(long value) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu));
}

// The parts of a display name (NameParts()): last name, first name, number.
constexpr int kNamePartLast = 1;
constexpr int kNamePartFirst = 2;
constexpr int kNamePartNumber = 4;
constexpr int kNamePartsAll = 7;

class TEmployee {
 public:
  // A new employee: the number, one blank as name and first name, no leave
  // days, Saturday and Sunday off.
  explicit TEmployee(int32_t number = 0);

  // Reads the record (without its type number); false when the reader ran
  // short. The names stay in the character set of the file.
  bool Load(platform::ByteReader& in);
  // Writes the record (without its type number); names beyond 255 characters are cut.
  void Store(platform::ByteWriter& out) const;

  bool IsOff(int weekday) const { return (DaysOff >> weekday) & 1; }

  bool operator==(const TEmployee&) const = default;

  int32_t Number = 0;
  std::string Name;       // Windows-1252
  std::string FirstName;  // Windows-1252
  int16_t LeaveDays = 0;
  uint8_t DaysOff = kDaysOffSaturdaySunday;
};

// The smallest size of an employee entry in a list: type number, number,
// two empty names, leave days and days off.
constexpr size_t kMinEmployeeEntrySize = 2 + 4 + 1 + 1 + 2 + 1;

// The name as lists, plans, evaluations and print-outs show it: the parts
// chosen by parts (kNamePart…), in the order last name, first name, number,
// joined by ", ", cut to maxLength characters. A negative maxLength acts as 0.
std::string DisplayName(const TEmployee& employee, int maxLength, int parts);

}  // namespace zep
