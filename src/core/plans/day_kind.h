// The day marks of a plan: the flags of a day word, the user-defined kind it carries and its
// symbol.
#pragma once

#include <cstdint>

#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"

namespace zep {

// One employee's marks on one day: a set of DayKind flags.
using DayWord = uint16_t;

// The low byte holds the eight fixed flags, the high byte the user-defined
// kinds, of which the editing commands keep at most one bit set.
enum DayKind : DayWord {
  dkLeave = 0x0001,
  dkSpecialLeave = 0x0002,
  dkWorkday = 0x0004,
  dkAbsence = 0x0008,
  dkWeekend = 0x0010,
  dkHoliday = 0x0020,
  dkHalfDay = 0x0040,
  dkLeaveLock = 0x0080,
  dkUserKind1 = 0x0100,
  dkUserKind2 = 0x0200,
  dkUserKind3 = 0x0400,
  dkUserKind4 = 0x0800,
  dkUserKind5 = 0x1000,
  dkUserKind6 = 0x2000,
  dkUserKind7 = 0x4000,
  dkUserKind8 = 0x8000,
};

constexpr DayWord kUserKindBits = 0xFF00;
// The flags that keep a day from counting as a free day: leave, special
// leave, absence, weekend and holiday.
constexpr DayWord kNotFreeMask = dkLeave | dkSpecialLeave | dkAbsence | dkWeekend | dkHoliday;

// The command values of the day-kind commands that are no single flag.
constexpr DayWord kFreeDayCommand = 0xFFFF;  // Freier Tag
constexpr DayWord kUnlockCommand = 0xFF7F;   // Urlaubssperre aufheben

// The flag of user-defined kind index (0..7).
constexpr DayWord UserKindBit(int index) {
  return static_cast<DayWord>(dkUserKind1 << index);
}

// The number 0..7 of the lowest user-kind bit; -1 when the high byte is 0.
int UserKindIndex(DayWord f);

// The entry of UserKinds() for the word's kind, or nullptr when it has none.
const TUserKind* UserKindOf(DayWord f);

// The position in the twelve symbols of the character that shows the day
// word, or -1 when the word carries a user-defined kind, which has a symbol
// of its own.
int SymbolIndexOf(DayWord f);

// The character that shows the day word, from the twelve symbols.
uint8_t SymbolOf(DayWord f, const TSymbolTable& symbols);

// The position in the colour table of the kind whose colour fills the day's
// cell: the kind its symbol shows, and the leave lock on a working day
// (a lock on any other kind keeps that kind's colour; the lock shows by
// its underline).
int ColourIndexOf(DayWord f);

}  // namespace zep
