// The 50-byte logical font record that the settings file and the font dialog exchange.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

struct LogFont {
  int16_t Height = 0;  // negative: character height in pixels; positive: cell height
  int16_t Width = 0;
  int16_t Escapement = 0;
  int16_t Orientation = 0;
  int16_t Weight = 0;  // 400 normal, 700 bold
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = 0;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = 0;
  uint8_t PitchAndFamily = 0;
  std::string FaceName;  // Windows-1252, at most 31 characters

  bool operator==(const LogFont&) const = default;
};

class ByteReader;
class ByteWriter;

// The record's size in a file: five 16-bit numbers, eight bytes and a face
// name of 32 bytes ending in a zero.
constexpr size_t kLogFontSize = 50;

// Writes the record in its 50 bytes (the face name cut to 31 characters).
void WriteLogFont(ByteWriter& out, const LogFont& font);
// Reads a record of 50 bytes; the face name ends at its first zero.
LogFont ReadLogFont(ByteReader& in);

}  // namespace platform
