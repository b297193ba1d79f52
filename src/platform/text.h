// Character sets of the system: Windows-1252 in memory, code page 850 in old files, UTF-8 at the
// edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 bytes to UTF-8. The five undefined codes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become '?'.
std::string AnsiToUtf8(std::string_view ansi);
// UTF-8 to Windows-1252; a character without a counterpart, and every
// malformed sequence, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);
// The byte offset of the first character of a UTF-8 text that Windows-1252
// cannot hold, or npos when it holds them all.
size_t FirstCharacterWithoutAnsi(std::string_view utf8);
// True when text is well-formed UTF-8 (pure ASCII included).
bool IsValidUtf8(std::string_view text);

// Code page 850 (the DOS character set) to Windows-1252 and back; a
// character with no counterpart becomes '?'. Codes below 128 stay.
std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);
// The offset of the first Windows-1252 character that code page 850 cannot
// hold (the euro sign, the dashes and curly quotes, Š and Œ among them), or
// npos when it holds them all.
size_t FirstCharacterWithoutOem(std::string_view ansi);

// Upper and lower case by the Windows ANSI rules: a-z, the accented letters
// and the umlauts (ä → Ä, ß and ÿ stay as they are, š → Š, œ → Œ, ž → Ž).
uint8_t AnsiUpperChar(uint8_t c);
uint8_t AnsiLowerChar(uint8_t c);
std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);
// Compares without regard to case by the rules above; <0, 0, >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);

}  // namespace platform
