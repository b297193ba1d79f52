// Holidays and the rules that place them in every year: the 11 bytes of a rule.
#include "core/calendar/holiday.h"

namespace zep {

void WriteHolidayRule(platform::ByteWriter& out, const THolidayRule& rule) {
  out.U8(rule.Active);
  out.I16(rule.FirstYear);
  out.I16(rule.LastYear);
  out.U8(static_cast<uint8_t>(rule.RuleKind));
  out.I16(rule.DayValue);
  out.U16(rule.Reserved);
  out.U8(rule.RuleWeekday);
}

THolidayRule ReadHolidayRule(platform::ByteReader& in) {
  THolidayRule rule;
  rule.Active = in.U8();
  rule.FirstYear = in.I16();
  rule.LastYear = in.I16();
  rule.RuleKind = static_cast<char>(in.U8());
  rule.DayValue = in.I16();
  rule.Reserved = in.U16();
  rule.RuleWeekday = in.U8();
  return rule;
}

}  // namespace zep
