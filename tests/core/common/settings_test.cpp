// The settings file, addressed by the string-table numbers of its sections and keys.
#include "core/common/settings.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/test_host.h"

namespace {

using testing_support::ScratchDir;

constexpr int kSurface = 308;     // "Oberfläche"
constexpr int kSave = 309;        // "Speichern"
constexpr int kAsk = 310;         // "Fragen ob speichern"
constexpr int kDisplay = 251;     // "Anzeige"
constexpr int kNameLength = 252;  // "Namenslänge"

TEST(Settings, MissingFileOrKeyGivesTheDefault) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  EXPECT_EQ(zep::SettingsFileName(), dir.File("ZEPW.INI"));
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, 1), 1);
  EXPECT_EQ(zep::ReadIniInt(kDisplay, kNameLength, 20), 20);
  EXPECT_EQ(zep::ReadIniString(267, 247, "Courier"), "Courier");
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.INI")));
}

TEST(Settings, ValuesAreWrittenUnderTheNamesOfTheTable) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  zep::WriteIniInt(kSurface, kSave, 0);
  zep::WriteIniInt(kDisplay, kNameLength, 30);
  zep::WriteIniString(267, 247, "DejaVu Sans Mono");
  zep::WriteIniInt("Symbol", 217, 42);
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, 1), 0);
  EXPECT_EQ(zep::ReadIniInt(kDisplay, kNameLength, 20), 30);
  EXPECT_EQ(zep::ReadIniString(267, 247, ""), "DejaVu Sans Mono");
  EXPECT_EQ(zep::ReadIniInt("Symbol", 217, 0), 42);
  const std::string file = dir.Read("ZEPW.INI");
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
  dir.Write("zepw.ini",
            "[OBERFL\xC4"
            "CHE]\nspeichern=ja\nFragen ob speichern=5\n");
  EXPECT_EQ(zep::SettingsFileName(), dir.File("zepw.ini"));
  EXPECT_EQ(zep::ReadIniInt(kSurface, kSave, 1), 1);
  EXPECT_EQ(zep::ReadIniInt(kSurface, kAsk, 1), 5);
}

TEST(Settings, NumbersWithoutTextTouchNothing) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  EXPECT_EQ(zep::ReadIniInt(18, kSave, 7), 7);
  zep::WriteIniInt(kSurface, 18, 1);
  zep::WriteIniString(18, kSave, "x");
  EXPECT_FALSE(platform::FileExists(dir.File("ZEPW.INI")));
}

}  // namespace
