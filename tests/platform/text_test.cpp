// Windows-1252, code page 850 and UTF-8 conversions, and the ANSI case rules.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

std::string Byte(int c) {
  return std::string(1, static_cast<char>(c));
}

bool IsUndefinedAnsi(int c) {
  return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

TEST(AnsiUtf8, EveryDefinedCharacterRoundTrips) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const std::string utf8 = AnsiToUtf8(Byte(c));
    EXPECT_TRUE(IsValidUtf8(utf8));
    if (IsUndefinedAnsi(c)) {
      EXPECT_EQ(utf8, "?");
    } else {
      EXPECT_EQ(Utf8ToAnsi(utf8), Byte(c));
    }
  }
}

TEST(AnsiUtf8, KnownCharacters) {
  EXPECT_EQ(AnsiToUtf8("M\xFCller \xC4nderung \xDF"), "Müller Änderung ß");
  EXPECT_EQ(AnsiToUtf8("\x80 \x84 \x8A \x9F \xA0"), "€ „ Š Ÿ \u00A0");
  EXPECT_EQ(Utf8ToAnsi("Grüße, 5 €"),
            "Gr\xFC\xDF"
            "e, 5 \x80");
}

TEST(AnsiUtf8, MalformedAndForeignInputBecomesQuestionMarks) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"a\xC3", "a?"},    // cut off after the lead byte
      {"\xC3(", "?("},    // continuation byte missing
      {"\xE2\x82", "?"},  // three-byte sequence cut off
      {"\xE2\x82x", "?x"},
      {"\xC0\xAF", "??"},            // overlong form of '/'
      {"\xE0\x80\xAF", "???"},       // overlong three-byte form
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xFF\xFE", "??"},
      {"\x80", "?"},                // lone continuation byte
      {"\xC2\x85", "?"},            // a C1 control has no 1252 code
      {"中文", "??"},               // characters beyond the set
      {"\xF0\x9F\x98\x80!", "?!"},  // one four-byte character is one '?'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Utf8ToAnsi(c.input), c.expected);
  }
}

TEST(AnsiUtf8, ValidityCheck) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain ASCII"));
  EXPECT_TRUE(IsValidUtf8("Müller € \xF0\x9F\x98\x80"));
  EXPECT_FALSE(IsValidUtf8("M\xFCller"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(IsValidUtf8("ab\xE2\x82"));
}

TEST(CodePage850, KnownPairs) {
  const struct {
    int oem;
    int ansi;
  } pairs[] = {
      {0x84, 0xE4},  // ä
      {0x94, 0xF6},  // ö
      {0x81, 0xFC},  // ü
      {0x8E, 0xC4},  // Ä
      {0x99, 0xD6},  // Ö
      {0x9A, 0xDC},  // Ü
      {0xE1, 0xDF},  // ß
      {0x82, 0xE9},  // é
      {0x9C, 0xA3},  // £
      {0x9F, 0x83},  // ƒ
      {0xF8, 0xB0},  // °
      {0xFF, 0xA0},  // no-break space
      {0xE6, 0xB5},  // µ
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.oem);
    EXPECT_EQ(OemToAnsi(Byte(p.oem)), Byte(p.ansi));
    EXPECT_EQ(AnsiToOem(Byte(p.ansi)), Byte(p.oem));
  }
  EXPECT_EQ(OemToAnsi("M\x81ller, Stra\xE1"
                      "e"),
            "M\xFCller, Stra\xDF"
            "e");
}

// The Windows-1252 byte of every code page 850 code from 0x80 on, row by row, taken from an
// independent conversion table; '?' marks a code without a counterpart.
TEST(CodePage850, EveryUpperCodeHasItsWindowsByte) {
  const std::string upper =
      "\xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE\xEC\xC4\xC5"  // 0x80
      "\xC9\xE6\xC6\xF4\xF6\xF2\xFB\xF9\xFF\xD6\xDC\xF8\xA3\xD8\xD7\x83"  // 0x90
      "\xE1\xED\xF3\xFA\xF1\xD1\xAA\xBA\xBF\xAE\xAC\xBD\xBC\xA1\xAB\xBB"  // 0xA0
      "?????\xC1\xC2\xC0\xA9????\xA2\xA5?"                                // 0xB0
      "??????\xE3\xC3???????\xA4"                                         // 0xC0
      "\xF0\xD0\xCA\xCB\xC8?\xCD\xCE\xCF????\xA6\xCC?"                    // 0xD0
      "\xD3\xDF\xD4\xD2\xF5\xD5\xB5\xFE\xDE\xDA\xDB\xD9\xFD\xDD\xAF\xB4"  // 0xE0
      "\xAD\xB1?\xBE\xB6\xA7\xF7\xB8\xB0\xA8\xB7\xB9\xB3\xB2?\xA0";       // 0xF0
  ASSERT_EQ(upper.size(), 128u);
  std::string oem;
  for (int c = 0x80; c < 0x100; ++c) oem += static_cast<char>(c);
  EXPECT_EQ(OemToAnsi(oem), upper);
  for (int c = 0x80; c < 0x100; ++c) {
    SCOPED_TRACE(c);
    const std::string ansi = upper.substr(c - 0x80, 1);
    if (ansi != "?") {
      EXPECT_EQ(AnsiToOem(ansi), Byte(c));
    }
  }
}

TEST(CodePage850, UnmappableCharactersBecomeQuestionMarks) {
  // Box drawing, shades and the dotless i have no Windows-1252 code.
  for (const int oem : {0xB0, 0xB3, 0xC4, 0xDB, 0xD5, 0xF2, 0xFE}) {
    SCOPED_TRACE(oem);
    EXPECT_EQ(OemToAnsi(Byte(oem)), "?");
  }
  // The euro sign, typographic quotes, Š and the undefined codes have no 850 code.
  for (const int ansi : {0x80, 0x81, 0x84, 0x8A, 0x93, 0x99, 0x9F}) {
    SCOPED_TRACE(ansi);
    EXPECT_EQ(AnsiToOem(Byte(ansi)), "?");
    EXPECT_EQ(FirstCharacterWithoutOem("Tag " + Byte(ansi)), 4u);
  }
  // What 850 holds, a question mark of its own included, is found whole.
  EXPECT_EQ(FirstCharacterWithoutOem(Utf8ToAnsi("Mariä Empfängnis? Weiß")), std::string::npos);
  EXPECT_EQ(FirstCharacterWithoutOem(Utf8ToAnsi("Mo – Fr")), 3u);
}

TEST(CodePage850, EveryMappedCharacterRoundTripsAndAsciiStays) {
  int mappedOem = 0;
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const std::string ansi = OemToAnsi(Byte(c));
    if (c < 0x80) {
      EXPECT_EQ(ansi, Byte(c));
      EXPECT_EQ(AnsiToOem(Byte(c)), Byte(c));
    }
    if (ansi != "?") {
      ++mappedOem;
      EXPECT_EQ(AnsiToOem(ansi), Byte(c));
    }
    const std::string oem = AnsiToOem(Byte(c));
    if (oem != "?") {
      EXPECT_EQ(OemToAnsi(oem), Byte(c));
    }
  }
  // The ASCII codes but '?' itself, and the 97 upper codes that are letters
  // and signs of Latin-1 or ƒ; the other 31 are box drawing, shades, ı, ‗ and ■.
  EXPECT_EQ(mappedOem, 127 + 97);
}

TEST(AnsiCase, UpperAndLowerFollowTheWindowsRules) {
  EXPECT_EQ(AnsiUpper("abc xyz \xE4\xF6\xFC \xE9\xE8\xEA \xE5\xE6\xF8\xFE"),
            "ABC XYZ \xC4\xD6\xDC \xC9\xC8\xCA \xC5\xC6\xD8\xDE");
  EXPECT_EQ(AnsiUpper("stra\xDF"
                      "e"),
            "STRA\xDF"
            "E");                                                    // ß stays
  EXPECT_EQ(AnsiUpper("\xFF \xF7 \xB5 1-9"), "\xFF \xF7 \xB5 1-9");  // ÿ, ÷, µ stay
  EXPECT_EQ(AnsiUpper("\x9A\x9C\x9E"), "\x8A\x8C\x8E");              // š œ ž
  EXPECT_EQ(AnsiLower("M\xDCLLER \xC4\xD6 \x8A\x8C\x8E \xD7"),
            "m\xFCller \xE4\xF6 \x9A\x9C\x9E \xD7");
}

TEST(AnsiCase, LettersComeInExactPairs) {
  int pairs = 0;
  for (int c = 0; c < 256; ++c) {
    const uint8_t upper = AnsiUpperChar(static_cast<uint8_t>(c));
    if (upper == c) continue;
    ++pairs;
    EXPECT_EQ(AnsiLowerChar(upper), c) << c;
    EXPECT_EQ(AnsiUpperChar(upper), upper) << c;
  }
  // a-z, the 30 accented small letters of 0xE0..0xFE without ÷, and š, œ, ž.
  EXPECT_EQ(pairs, 26 + 30 + 3);
}

TEST(AnsiCase, CompareWithoutRegardToCase) {
  EXPECT_EQ(AnsiCompareNoCase("B\xFCro", "B\xDCRO"), 0);
  EXPECT_EQ(AnsiCompareNoCase("", ""), 0);
  EXPECT_LT(AnsiCompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(AnsiCompareNoCase("abd", "ABC"), 0);
  EXPECT_LT(AnsiCompareNoCase("ab", "ABC"), 0);
  EXPECT_GT(AnsiCompareNoCase("\xE4", "Z"), 0);  // by character code, ä after Z
}

}  // namespace
}  // namespace platform
