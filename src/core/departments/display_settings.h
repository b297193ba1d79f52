// The display settings of plans and names: the twelve symbols, the screen font, the name display.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/departments/employee.h"
#include "platform/log_font.h"

namespace zep {

// Positions in Symbols(), as the plans' symbol lookup uses them.
constexpr int kSymbolLeave = 0;
constexpr int kSymbolSpecialLeave = 1;
constexpr int kSymbolHoliday = 2;
constexpr int kSymbolWeekend = 3;
constexpr int kSymbolWeekendWork = 4;
constexpr int kSymbolHolidayWork = 5;
constexpr int kSymbolAbsence = 6;
constexpr int kSymbolWorkingDay = 7;
constexpr int kSymbolHalfDay = 8;
constexpr int kSymbolFree = 9;
constexpr int kSymbolGroupFull = 10;
constexpr int kSymbolGroupShort = 11;
constexpr int kSymbolCount = 12;

using TSymbolTable = std::array<uint8_t, kSymbolCount>;

// U, S, F, W, w, f, backslash, A, one-half sign, *, X, degree sign (Windows-1252).
TSymbolTable DefaultSymbols();

// The settings of the engine context bound on this thread (of the running program, where it
// binds none).
TSymbolTable& Symbols();
platform::LogFont& ScreenFont();
int16_t& MaxNameLength();  // 0..255 as read; default 20
uint8_t& NameParts();      // kNamePart… bits; default 7

// The settings key of symbol index, in the section Text::SectionSymbol.
std::string SymbolKey(int index);

// Reads the twelve symbols from the settings file, each the low 8 bits of
// the number there, the current symbol where a key is missing.
void ReadSymbols();
// Writes the twelve symbols as their codes in decimal.
void WriteSymbols();

// Reads a font record from a section of the settings file: each of the
// thirteen numbers and the face name (at most 31 characters), the font's
// current value where a key is missing. Then reads MaxNameLength (default
// 20, above 255 taken as 255) and NameParts (default 7, the three low bits)
// from the section "Anzeige".
void ReadFontSettings(const std::string& section, platform::LogFont& font);
// Writes the font record into the section, then MaxNameLength() and NameParts()
// into the section "Anzeige".
void WriteFontSettings(const std::string& section, const platform::LogFont& font);

// Start-up: ScreenFont() from the section "BildschirmFont", always fixed pitch.
void ReadScreenFont();
// The section of the screen font.
std::string ScreenFontSection();

// The display name with the running program's MaxNameLength() and NameParts().
std::string DisplayName(const TEmployee& employee);

}  // namespace zep
