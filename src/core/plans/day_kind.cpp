// The day marks of a plan: the flags of a day word, the user-defined kind it carries and its
// symbol.
#include "core/plans/day_kind.h"

#include "core/departments/kind_colours.h"

namespace zep {

// Turns a day word into what the plan shows for it, a symbol and a cell colour. A user-defined
// kind is looked for first and wins over the fixed flags. Below it, SymbolIndexOf ranks the fixed
// flags by the order of its tests, and SymbolOf and ColourIndexOf build on its result.
int UserKindIndex(DayWord f) {
  const unsigned high = static_cast<unsigned>(f) >> 8;
  if (high == 0) return -1;
  int index = 0;
  while (((high >> index) & 1u) == 0) ++index;
  return index;
}

const TUserKind* UserKindOf(DayWord f) {
  const int index = UserKindIndex(f);
  return index < 0 ? nullptr : &UserKinds()[static_cast<size_t>(index)];
}

int SymbolIndexOf(DayWord f) {
  if (UserKindIndex(f) >= 0) return -1;
  if (f & dkHalfDay) return kSymbolHalfDay;
  if (f & dkWorkday) {
    // These three count only together with dkWorkday: 0x0005 gives the leave symbol, while 0x0001
    // falls through to free.
    if (f & dkAbsence) return kSymbolAbsence;
    if (f & dkLeave) return kSymbolLeave;
    if (f & dkSpecialLeave) return kSymbolSpecialLeave;
    if (f & dkHoliday) return kSymbolHolidayWork;
    if (f & dkWeekend) return kSymbolWeekendWork;
    return kSymbolWorkingDay;
  }
  if (f & dkHoliday) return kSymbolHoliday;
  if (f & dkWeekend) return kSymbolWeekend;
  return kSymbolFree;
}

uint8_t SymbolOf(DayWord f, const TSymbolTable& symbols) {
  const int index = SymbolIndexOf(f);
  // The index is negative only for a word with a user-kind bit, so UserKindOf finds an entry here.
  if (index < 0) return UserKindOf(f)->Symbol;
  return symbols[static_cast<size_t>(index)];
}

int ColourIndexOf(DayWord f) {
  const int user = UserKindIndex(f);
  if (user >= 0) return kColourFirstUserKind + user;
  const int index = SymbolIndexOf(f);
  if (index == kSymbolWorkingDay && (f & dkLeaveLock)) return kColourLeaveLock;
  return index;
}

}  // namespace zep
