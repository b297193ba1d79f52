// The symbols, the screen font and the name display, read from and written to the settings file.
#include "core/departments/display_settings.h"

#include <algorithm>

#include "core/common/settings.h"
#include "core/common/texts.h"
#include "core/common/wait.h"
#include "core/departments/department_state.h"
#include "platform/profile.h"

namespace zep {

namespace {

// Moves the symbols, the font records and the name display options between the settings file and
// the display part of the bound context's state. The accessors hand out references into that
// state, so the readers assign through them and the writers take their values from them. One table
// of member pointers drives both font loops, which keeps reading and writing on the same keys.
// Reading or writing a font record also reads or writes the name length and name parts, whichever
// font is passed.
constexpr size_t kMaxFaceName = 31;

// The thirteen numbers of a font record, in the order of their keys.
struct FontField {
  // Exactly one of the two pointers is set in each entry: the loops test wide and otherwise use
  // narrow unchecked.
  int16_t platform::LogFont::*wide = nullptr;
  uint8_t platform::LogFont::*narrow = nullptr;
};

// Entry i belongs to the key TextAt(Text::KeyFontHeight, i), so reordering entries would put
// values under the wrong keys.
constexpr FontField kFontFields[13] = {
    {&platform::LogFont::Height, nullptr},         {&platform::LogFont::Width, nullptr},
    {&platform::LogFont::Escapement, nullptr},     {&platform::LogFont::Orientation, nullptr},
    {&platform::LogFont::Weight, nullptr},         {nullptr, &platform::LogFont::Italic},
    {nullptr, &platform::LogFont::Underline},      {nullptr, &platform::LogFont::StrikeOut},
    {nullptr, &platform::LogFont::CharSet},        {nullptr, &platform::LogFont::OutPrecision},
    {nullptr, &platform::LogFont::ClipPrecision},  {nullptr, &platform::LogFont::Quality},
    {nullptr, &platform::LogFont::PitchAndFamily},
};

}  // namespace

TSymbolTable DefaultSymbols() {
  return {'U', 'S', 'F', 'W', 'w', 'f', '\\', 'A', 0xBD, '*', 'X', 0xB0};
}

TSymbolTable& Symbols() {
  return TDepartmentSlot::Current().Display.Symbols;
}

platform::LogFont& ScreenFont() {
  return TDepartmentSlot::Current().Display.ScreenFont;
}

int16_t& MaxNameLength() {
  return TDepartmentSlot::Current().Display.MaxNameLength;
}

uint8_t& NameParts() {
  return TDepartmentSlot::Current().Display.NameParts;
}

std::string SymbolKey(int index) {
  return GetText(TextAt(Text::KeySymbolLeave, index));
}

void ReadSymbols() {
  WaitCursor wait;
  const std::string file = SettingsFileName();
  for (int i = 0; i < kSymbolCount; ++i) {
    uint8_t& symbol = Symbols()[static_cast<size_t>(i)];
    // The current symbol is passed as the default before being overwritten; a stored 300 becomes
    // 44.
    symbol = static_cast<uint8_t>(
        platform::GetProfileInt(file, GetText(Text::SectionSymbol), SymbolKey(i), symbol) & 0xFF);
  }
}

void WriteSymbols() {
  WaitCursor wait;
  for (int i = 0; i < kSymbolCount; ++i) {
    // The byte is promoted to int, so 'U' is written as 85, not as a letter.
    WriteIniValue(GetText(Text::SectionSymbol), SymbolKey(i),
                  std::to_string(Symbols()[static_cast<size_t>(i)]));
  }
}

void ReadFontSettings(const std::string& section, platform::LogFont& font) {
  const std::string file = SettingsFileName();
  for (int i = 0; i < 13; ++i) {
    const std::string& key = GetText(TextAt(Text::KeyFontHeight, i));
    const FontField& field = kFontFields[i];
    if (field.wide) {
      font.*field.wide =
          static_cast<int16_t>(platform::GetProfileInt(file, section, key, font.*field.wide));
    } else {
      font.*field.narrow =
          static_cast<uint8_t>(platform::GetProfileInt(file, section, key, font.*field.narrow));
    }
  }
  std::string face =
      platform::GetProfileString(file, section, GetText(Text::KeyFontFaceName), font.FaceName);
  if (face.size() > kMaxFaceName) face.resize(kMaxFaceName);
  font.FaceName = face;

  // A negative length is kept as read; DisplayName treats it as 0.
  const int length = ReadIniInt(Text::SectionDisplay, Text::NameLength, 20);
  // The limit applies before the narrowing: 40000 gives 255, where the cast alone would make it
  // negative.
  MaxNameLength() = static_cast<int16_t>(std::min(length, 255));
  // The mask drops unknown bits: 9 becomes 1, the last name alone.
  NameParts() =
      static_cast<uint8_t>(ReadIniInt(Text::SectionDisplay, Text::KeyNameParts, kNamePartsAll) & 7);
}

void WriteFontSettings(const std::string& section, const platform::LogFont& font) {
  for (int i = 0; i < 13; ++i) {
    const std::string& key = GetText(TextAt(Text::KeyFontHeight, i));
    const FontField& field = kFontFields[i];
    // Both branches widen to int, so the byte fields are written as numbers from 0 to 255.
    const int value = field.wide ? font.*field.wide : font.*field.narrow;
    WriteIniValue(section, key, std::to_string(value));
  }
  WriteIniValue(section, GetText(Text::KeyFontFaceName), font.FaceName.substr(0, kMaxFaceName));
  WriteIniInt(Text::SectionDisplay, Text::NameLength, MaxNameLength());
  WriteIniInt(Text::SectionDisplay, Text::KeyNameParts, NameParts());
}

std::string ScreenFontSection() {
  return GetText(Text::SectionScreenFont);
}

void ReadScreenFont() {
  // The reset must come first, because ReadFontSettings keeps the font's present value for a
  // missing key. The pitch is set after reading, which would overwrite it; 34 becomes 33, with the
  // bits above the lowest two kept.
  ScreenFont() = platform::LogFont{};
  ReadFontSettings(ScreenFontSection(), ScreenFont());
  // The grids need a fixed-pitch font, whatever the settings say.
  ScreenFont().PitchAndFamily = static_cast<uint8_t>((ScreenFont().PitchAndFamily & ~3) | 1);
}

std::string DisplayName(const TEmployee& employee) {
  return DisplayName(employee, MaxNameLength(), NameParts());
}

}  // namespace zep
