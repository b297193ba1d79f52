// The day marks of a plan: the flags of a day word, the user-defined kind it carries and its
// symbol.
#include "core/plans/day_kind.h"

namespace zep {

int UserKindIndex(DayWord f) {
  const unsigned high = static_cast<unsigned>(f) >> 8;
  if (high == 0) return -1;
  int index = 0;
  while (((high >> index) & 1u) == 0) ++index;
  return index;
}

const TUserKind* UserKindOf(DayWord f) {
  const int index = UserKindIndex(f);
  return index < 0 ? nullptr : &UserKinds[static_cast<size_t>(index)];
}

uint8_t SymbolOf(DayWord f, const TSymbolTable& symbols) {
  if (const TUserKind* kind = UserKindOf(f)) return kind->Symbol;
  if (f & dkHalfDay) return symbols[kSymbolHalfDay];
  if (f & dkWorkday) {
    if (f & dkAbsence) return symbols[kSymbolAbsence];
    if (f & dkLeave) return symbols[kSymbolLeave];
    if (f & dkSpecialLeave) return symbols[kSymbolSpecialLeave];
    if (f & dkHoliday) return symbols[kSymbolHolidayWork];
    if (f & dkWeekend) return symbols[kSymbolWeekendWork];
    return symbols[kSymbolWorkingDay];
  }
  if (f & dkHoliday) return symbols[kSymbolHoliday];
  if (f & dkWeekend) return symbols[kSymbolWeekend];
  return symbols[kSymbolFree];
}

}  // namespace zep
