// Conversions between Windows-1252, code page 850 and UTF-8, and the ANSI case rules.
#include "platform/text.h"

#include <array>

namespace platform {

namespace {

// The characters of Windows-1252 in 0x80..0x9F; 0 marks the five undefined codes.
constexpr std::array<char32_t, 32> kAnsiHigh = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,  //
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

// The characters of code page 850 in 0x80..0xFF.
constexpr std::array<char32_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  //
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  //
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  //
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  //
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  //
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  //
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  //
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t kNone = 0xFFFFFFFF;

// The character of a Windows-1252 byte, or kNone for an undefined code.
char32_t AnsiChar(uint8_t c) {
  if (c < 0x80 || c >= 0xA0) return c;
  const char32_t u = kAnsiHigh[c - 0x80];
  return u ? u : kNone;
}

// The Windows-1252 byte of a character, or -1 when the set has none.
int AnsiByte(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (size_t i = 0; i < kAnsiHigh.size(); ++i) {
    if (kAnsiHigh[i] == u && u != 0) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Byte-to-byte tables between the two code pages, built once from the character tables.
struct CodePageTables {
  std::array<uint8_t, 256> oemToAnsi;
  std::array<uint8_t, 256> ansiToOem;
  CodePageTables() {
    for (int c = 0; c < 256; ++c) {
      oemToAnsi[c] = c < 0x80 ? static_cast<uint8_t>(c) : '?';
      ansiToOem[c] = c < 0x80 ? static_cast<uint8_t>(c) : '?';
    }
    for (int o = 0x80; o < 0x100; ++o) {
      const int a = AnsiByte(kOemHigh[o - 0x80]);
      if (a >= 0x80) {
        oemToAnsi[o] = static_cast<uint8_t>(a);
        ansiToOem[a] = static_cast<uint8_t>(o);
      }
    }
  }
};

const CodePageTables& Tables() {
  static const CodePageTables tables;
  return tables;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one character at pos and advances pos. A malformed sequence gives
// kNone and advances past its longest well-formed beginning (at least one
// byte), so that each malformed sequence counts once.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
  const uint8_t lead = static_cast<uint8_t>(s[pos++]);
  if (lead < 0x80) return lead;
  int more;
  char32_t u;
  uint8_t lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    u = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    u = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    u = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;  // no overlong forms
    if (lead == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return kNone;
  }
  for (int i = 0; i < more; ++i) {
    if (pos >= s.size()) return kNone;
    const uint8_t c = static_cast<uint8_t>(s[pos]);
    const uint8_t min = i == 0 ? lo : 0x80;
    const uint8_t max = i == 0 ? hi : 0xBF;
    if (c < min || c > max) return kNone;
    u = (u << 6) | (c & 0x3F);
    ++pos;
  }
  return u;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size() + ansi.size() / 4);
  for (const char ch : ansi) {
    const char32_t u = AnsiChar(static_cast<uint8_t>(ch));
    AppendUtf8(out, u == kNone ? U'?' : u);
  }
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t u = DecodeUtf8(utf8, pos);
    const int b = u == kNone ? -1 : AnsiByte(u);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

size_t FirstCharacterWithoutAnsi(std::string_view utf8) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    const size_t start = pos;
    const char32_t u = DecodeUtf8(utf8, pos);
    if (u == kNone || AnsiByte(u) < 0) return start;
  }
  return std::string_view::npos;
}

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    if (DecodeUtf8(text, pos) == kNone) return false;
  }
  return true;
}

std::string OemToAnsi(std::string_view oem) {
  const auto& table = Tables().oemToAnsi;
  std::string out(oem.size(), '\0');
  for (size_t i = 0; i < oem.size(); ++i) {
    out[i] = static_cast<char>(table[static_cast<uint8_t>(oem[i])]);
  }
  return out;
}

size_t FirstCharacterWithoutOem(std::string_view ansi) {
  const auto& table = Tables().ansiToOem;
  for (size_t i = 0; i < ansi.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(ansi[i]);
    if (c != '?' && table[c] == '?') return i;
  }
  return std::string_view::npos;
}

std::string AnsiToOem(std::string_view ansi) {
  const auto& table = Tables().ansiToOem;
  std::string out(ansi.size(), '\0');
  for (size_t i = 0; i < ansi.size(); ++i) {
    out[i] = static_cast<char>(table[static_cast<uint8_t>(ansi[i])]);
  }
  return out;
}

// The letters of Windows-1252 come in pairs: a-z, š/Š, œ/Œ, ž/Ž and the
// accented letters 0xE0..0xFE over 0xC0..0xDE, except ÷ and × at 0xF7 and
// 0xD7. ß and ÿ have no upper-case letter in the set and stay.
uint8_t AnsiUpperChar(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<uint8_t>(c - 0x20);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<uint8_t>(c - 0x10);
  return c;
}

uint8_t AnsiLowerChar(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c + 0x20);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<uint8_t>(c + 0x20);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<uint8_t>(c + 0x10);
  return c;
}

std::string AnsiUpper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(AnsiUpperChar(static_cast<uint8_t>(ch)));
  return out;
}

std::string AnsiLower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(AnsiLowerChar(static_cast<uint8_t>(ch)));
  return out;
}

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int ca = AnsiUpperChar(static_cast<uint8_t>(a[i]));
    const int cb = AnsiUpperChar(static_cast<uint8_t>(b[i]));
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform
