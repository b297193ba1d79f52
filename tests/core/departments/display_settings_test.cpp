// Symbols(), font records and the name display as the settings file gives them.
#include "core/departments/display_settings.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

// Checks that plan symbols, font records and the name display survive the way to and from
// ZEPW.INI. Symbols(), ScreenFont(), MaxNameLength() and NameParts() hand out program-wide values
// that the read functions overwrite, so the tests change them, read the file and look at them
// again. Reading or writing a font also carries the name length and name parts along. The scratch
// folder acts as the program directory, which is where the settings file is looked up.
class DisplaySettingsTest : public ::testing::Test {
 protected:
  // ScreenFont() is not reset here, so a test has to call ReadScreenFont() before relying on it.
  void SetUp() override {
    Symbols() = DefaultSymbols();
    MaxNameLength() = 20;
    NameParts() = 7;
  }
  // Puts the defaults back for whatever test runs next in the same process.
  void TearDown() override { SetUp(); }
  TestHost host;
  ScratchDir dir{ScratchDir::AsProgramDirectory::Yes};
};

TEST_F(DisplaySettingsTest, WithoutSettingsFileTheDefaultsHold) {
  ReadSymbols();
  EXPECT_EQ(Symbols(),
            (TSymbolTable{'U', 'S', 'F', 'W', 'w', 'f', '\\', 'A', 0xBD, '*', 'X', 0xB0}));
  // A leftover value that reading must replace even when there is no file.
  ScreenFont().Height = 99;
  ReadScreenFont();
  platform::LogFont fixed;
  fixed.PitchAndFamily = 1;
  EXPECT_EQ(ScreenFont(), fixed);
  EXPECT_EQ(MaxNameLength(), 20);
  EXPECT_EQ(NameParts(), 7);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(DisplaySettingsTest, ValuesAreCutAsTheSettingsFileGivesThem) {
  dir.Write("ZEPW.INI",
            "[Symbol]\r\nSymbolFrei=300\r\nSymbolUrlaub=120\r\nSymbolHalberTag=-1\r\n"
            "SymbolFehltag=abc\r\n"
            "[Anzeige]\r\nNamensl\xE4nge=999\r\nAusgabe des Namens=13\r\n");
  ReadSymbols();
  // Numbers are cut to one byte: 300 is 0x12C, which leaves 0x2C, the comma, and -1 becomes 0xFF.
  EXPECT_EQ(Symbols()[kSymbolFree], ',');
  EXPECT_EQ(Symbols()[kSymbolLeave], 'x');
  EXPECT_EQ(Symbols()[kSymbolHalfDay], 0xFF);
  // Text that is no number gives the default symbol, not 0.
  EXPECT_EQ(Symbols()[kSymbolAbsence], '\\');
  EXPECT_EQ(Symbols()[kSymbolSpecialLeave], 'S');
  ReadScreenFont();
  // The length is capped at 255. Of the parts only the low three bits stay: 13 is 8 + 4 + 1,
  // leaving 5, name and number.
  EXPECT_EQ(MaxNameLength(), 255);
  EXPECT_EQ(NameParts(), 5);
}

TEST_F(DisplaySettingsTest, NegativeNameLengthIsKeptAndShowsNoName) {
  dir.Write("ZEPW.INI", "[Anzeige]\nNamensl\xE4nge=-4\n");
  ReadScreenFont();
  EXPECT_EQ(MaxNameLength(), -4);
  TEmployee e(1);
  e.Name = "Meier";
  // Called without a length, DisplayName takes the one from the settings, and a negative one
  // yields no text.
  EXPECT_EQ(DisplayName(e), "");
}

TEST_F(DisplaySettingsTest, SymbolsAndFontsGoBackAndForth) {
  Symbols()[kSymbolLeave] = 'x';
  Symbols()[kSymbolGroupShort] = 0xB0;
  WriteSymbols();
  // Symbols are stored as decimal character codes, 'x' as 120.
  EXPECT_EQ(platform::GetProfileInt(dir.File("ZEPW.INI"), "Symbol", "SymbolUrlaub", 0), 120);
  Symbols() = DefaultSymbols();
  ReadSymbols();
  EXPECT_EQ(Symbols()[kSymbolLeave], 'x');

  platform::LogFont font;
  font.Height = -13;
  font.Width = 7;
  font.Escapement = -900;
  font.Weight = 700;
  font.Italic = 1;
  font.CharSet = 255;
  font.PitchAndFamily = 0x31;
  font.FaceName = "Courier New mit einem viel zu langen Namen";
  // Set before writing, because WriteFontSettings stores both values together with the font.
  MaxNameLength() = 12;
  NameParts() = 3;
  WriteFontSettings("PlanDruckFont", font);
  EXPECT_EQ(platform::GetProfileString(dir.File("ZEPW.INI"), "PlanDruckFont", "Height", ""), "-13");

  // Changed again so that the 12 and 3 expected below can only come from the file.
  MaxNameLength() = 20;
  NameParts() = 7;
  platform::LogFont back;
  back.Quality = 2;  // no key of the section is missing, so nothing of it stays
  ReadFontSettings("PlanDruckFont", back);
  platform::LogFont expected = font;
  // Face names are limited to 31 characters, as in a Windows LOGFONT with its terminating zero.
  expected.FaceName.resize(31);
  EXPECT_EQ(back, expected);
  EXPECT_EQ(MaxNameLength(), 12);
  EXPECT_EQ(NameParts(), 3);
}

// Nearly every key has its own number, so two swapped fields would show up.
TEST_F(DisplaySettingsTest, EachFontKeyFillsItsOwnField) {
  dir.Write("ZEPW.INI",
            "[DruckFont]\nHeight=-11\nWidth=12\nEscapement=13\nOrientation=14\nWeight=700\n"
            "Italic=1\nUnderline=2\nStrikeOut=3\nCharSet=4\nOutPrecision=5\nClipPrecision=6\n"
            "Quality=7\nFamily=49\nFaceName=Courier\n");
  platform::LogFont font;
  ReadFontSettings("DruckFont", font);
  platform::LogFont expected;
  expected.Height = -11;
  expected.Width = 12;
  expected.Escapement = 13;
  expected.Orientation = 14;
  expected.Weight = 700;
  expected.Italic = 1;
  expected.Underline = 2;
  expected.StrikeOut = 3;
  expected.CharSet = 4;
  expected.OutPrecision = 5;
  expected.ClipPrecision = 6;
  expected.Quality = 7;
  expected.PitchAndFamily = 49;
  expected.FaceName = "Courier";
  EXPECT_EQ(font, expected);
}

TEST_F(DisplaySettingsTest, MissingKeysKeepTheFontsValuesAndTheScreenFontIsFixedPitch) {
  dir.Write("ZEPW.INI", "[BildschirmFont]\nHeight=-16\nFamily=50\nFaceName=DejaVu Sans Mono\n");
  platform::LogFont font;
  font.Weight = 400;
  ReadFontSettings("BildschirmFont", font);
  EXPECT_EQ(font.Height, -16);
  EXPECT_EQ(font.Weight, 400);
  EXPECT_EQ(font.FaceName, "DejaVu Sans Mono");
  ReadScreenFont();
  EXPECT_EQ(ScreenFont().Height, -16);
  // ReadScreenFont starts from a blank record, so the missing weight is 0, whereas
  // ReadFontSettings above kept the caller's 400.
  EXPECT_EQ(ScreenFont().Weight, 0);
  // Family 50 is 0x32; its pitch bits are replaced by 1, fixed pitch, which gives 0x31 or 49.
  EXPECT_EQ(ScreenFont().PitchAndFamily, 49);
}

}  // namespace
}  // namespace zep
