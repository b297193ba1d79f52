// Holidays and the rules that place them in every year.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_stream.h"

namespace zep {

// The kinds of rule a holiday can have (the RuleKind byte).
namespace rule_kind {
constexpr char kNone = 0;           // a holiday just added: it falls on no day
constexpr char kFixedDate = 'D';    // DayValue = day of year in a common year
constexpr char kWeekdayFrom = 'W';  // the first RuleWeekday on or after DayValue
constexpr char kFromEaster = 'O';   // Easter Sunday + DayValue days
constexpr char kFromAdvent = 'A';   // first Sunday of Advent + DayValue days
constexpr char kLeapDay = 'S';      // 29 February, in leap years only
}  // namespace rule_kind

// The 11 bytes of a rule, stored field by field in the calendar file.
struct THolidayRule {
  uint8_t Active = 0;     // 0 or 1: only an active holiday makes its day free
  int16_t FirstYear = 0;  // 0 = no lower bound
  int16_t LastYear = 0;   // 0 = no upper bound
  char RuleKind = rule_kind::kNone;
  int16_t DayValue = 0;     // day of year ('D', 'W') or offset in days ('O', 'A')
  uint16_t Reserved = 0;    // kept as read
  uint8_t RuleWeekday = 0;  // 0 = Monday .. 6 = Sunday, for 'W'

  static constexpr size_t kSize = 11;
  bool operator==(const THolidayRule&) const = default;
};

void WriteHolidayRule(platform::ByteWriter& out, const THolidayRule& rule);
THolidayRule ReadHolidayRule(platform::ByteReader& in);

struct THoliday {
  THolidayRule Rule;
  std::string Name;  // Windows-1252, at most 255 characters
  bool operator==(const THoliday&) const = default;
};

// The holidays recorded for one day: up to four indices into the holiday
// list, filled from the first slot on; -1 marks an empty slot.
constexpr int kMaxDayHolidays = 4;
using TDayHolidays = std::array<int16_t, kMaxDayHolidays>;
constexpr TDayHolidays kNoDayHolidays = {-1, -1, -1, -1};

}  // namespace zep
