// The settings file, addressed by the texts of its sections and keys.
#include "core/common/settings.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_host.h"

namespace {

using testing_support::ScratchDir;

using zep::Text;

// Reads and writes settings in a scratch directory that takes the place of the program directory,
// so each test starts without a settings file. Callers name sections and keys by Text values, and
// the table's text for them is what stands in the file. Every read carries a default, which comes
// back when the entry is absent or unusable.
constexpr Text kSurface = Text::SectionSurface;
constexpr Text kSave = Text::KeySave;
constexpr Text kAsk = Text::KeyAskSave;
constexpr Text kDisplay = Text::SectionDisplay;
constexpr Text kNameLength = Text::NameLength;
// Number 18 has no text in the table, so it cannot name a section or key.
constexpr Text kNoText = zep::NumberedText(18);

TEST(Settings, MissingFileOrKeyGivesTheDefault) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  EXPECT_EQ(zep::SettingsFileName(), dir.File("ZEPW.INI"));
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, 1), 1);
  EXPECT_EQ(zep::ReadIniInt(kDisplay, kNameLength, 20), 20);
  EXPECT_EQ(zep::ReadIniString(Text::SectionScreenFont, Text::KeyFontFaceName, "Courier"),
            "Courier");
  // Reading alone must not create the file.
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.INI")));
}

TEST(Settings, ValuesAreWrittenUnderTheNamesOfTheTable) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  // The values written differ from the defaults used below (0 against 1, 30 against 20), so a read
  // that missed the file would show.
  zep::WriteIniInt(kSurface, kSave, 0);
  zep::WriteIniInt(kDisplay, kNameLength, 30);
  zep::WriteIniString(Text::SectionScreenFont, Text::KeyFontFaceName, "DejaVu Sans Mono");
  zep::WriteIniInt(Text::SectionSymbol, Text::KeySymbolFree, 42);
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, 1), 0);
  EXPECT_EQ(zep::ReadIniInt(kDisplay, kNameLength, 20), 30);
  EXPECT_EQ(zep::ReadIniString(Text::SectionScreenFont, Text::KeyFontFaceName, ""),
            "DejaVu Sans Mono");
  EXPECT_EQ(zep::ReadIniInt(Text::SectionSymbol, Text::KeySymbolFree, 0), 42);
  const std::string file = dir.Read("ZEPW.INI");
  // The umlaut is the single Windows-1252 byte 0xE4. The literal is split because the 'c' that
  // follows is a hex digit and would extend the escape.
  EXPECT_NE(file.find("[Oberfl\xE4"
                      "che]"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("Speichern=0"), std::string::npos) << file;
  EXPECT_NE(file.find("Namensl\xE4"
                      "nge=30"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("SymbolFrei=42"), std::string::npos) << file;
}

TEST(Settings, NonNumericValueAndOtherSpellingsOfTheFile) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  // Section and key are spelled in another case than in the table, including 0xC4 for 0xE4, so
  // matching has to fold umlauts too.
  dir.Write("zepw.ini",
            "[OBERFL\xC4"
            "CHE]\nspeichern=ja\nFragen ob speichern=5\n");
  EXPECT_EQ(zep::SettingsFileName(), dir.File("zepw.ini"));
  // "ja" is not a number, so the default 1 is returned and not 0.
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, 1), 1);
  // Getting 5 instead of the default 1 proves that the section was matched.
  EXPECT_EQ(zep::ReadIniInt(kSurface, kAsk, 1), 5);
}

TEST(Settings, NumbersWithoutTextTouchNothing) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  EXPECT_EQ(zep::ReadIniInt(kNoText, kSave, 7), 7);
  // A write needs a text for both section and key; these two calls lack one each.
  zep::WriteIniInt(kSurface, kNoText, 1);
  zep::WriteIniString(kNoText, kSave, "x");
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.INI")));
}

}  // namespace
