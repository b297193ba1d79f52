// Builders of department file bytes for the tests, independent of the writer under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

namespace department_bytes {

// Assembles the bytes of department files field by field, so that tests have input and expected
// output that do not come from the code they check. The list builders write a common head and then
// the entries, each led by a type number. The file signatures and a hex converter supply the other
// pieces.
struct Employee {
  int32_t number;
  std::string name;
  std::string firstName;
  int16_t leaveDays = 30;
  uint8_t daysOff = 0x60;
};

struct Group {
  std::string name;
  int16_t minStaff;
  std::vector<uint16_t> members;
};

// The head is three 16-bit values. The limit is written as given and does not grow with count, so
// more than 20 entries need a larger one if the two are to agree.
inline void ListHead(platform::ByteWriter& out, size_t count, int16_t limit = 20,
                     int16_t delta = 10) {
  out.I16(static_cast<int16_t>(count));
  out.I16(limit);
  out.I16(delta);
}

inline std::string EmployeeList(const std::vector<Employee>& employees) {
  platform::ByteWriter out;
  ListHead(out, employees.size());
  for (const Employee& e : employees) {
    out.U16(11001);
    out.I32(e.number);
    out.ShortString(e.name);
    out.ShortString(e.firstName);
    out.I16(e.leaveDays);
    out.U8(e.daysOff);
  }
  return out.Take();
}

inline std::string GroupList(const std::vector<Group>& groups) {
  platform::ByteWriter out;
  ListHead(out, groups.size());
  for (const Group& g : groups) {
    out.U16(11000);
    out.ShortString(g.name);
    out.I16(g.minStaff);
    // The member count precedes the numbers because nothing marks their end.
    out.I16(static_cast<int16_t>(g.members.size()));
    for (uint16_t m : g.members) out.U16(m);
  }
  return out.Take();
}

inline const std::string kCurrent = "Absenzia f. Windows Abteilungsdefinition V.2.0\x1A";
inline const std::string kVersion1 = "Absenzia - Abteilungs-Definition\x1A";
inline const std::string kVersion2 = "Absenzia - Abteilungsdefinition V 2.0\x1A";

// Bytes from hexadecimal text such as "01 00 14".
inline std::string Hex(const std::string& text) {
  std::string out;
  // -1 means that no first digit is waiting. Other characters are skipped even inside a pair, so
  // "1 4" gives the byte 0x14, and a single digit left at the end is dropped.
  int value = -1;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) continue;
    if (value < 0) {
      value = digit;
    } else {
      out.push_back(static_cast<char>(value * 16 + digit));
      value = -1;
    }
  }
  return out;
}

}  // namespace department_bytes
