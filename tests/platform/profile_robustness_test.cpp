// Damaged and hostile settings files: every cut, thousands of changed bytes and extreme lengths are
// read without a crash, and a value written into such a file reads back.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "support/damaged_files.h"
#include "support/test_host.h"

namespace platform {
namespace {

using testing_support::ForEachCut;
using testing_support::ForEachRandomChange;
using testing_support::ScratchDir;
using namespace std::string_literals;

// Reads keys the good file holds and one it lacks, writes a value
// into the file as it is and checks that it reads back: a damaged file may
// lose its own entries, but never the ability to take new ones. Sections
// and keys are Windows-1252, as everywhere in the settings.
void UseProfile(const std::string& file) {
  GetProfileInt(file,
                "Oberfl\xE4"
                "che",
                "Speichern", -1);
  GetProfileString(file, "Schrift", "Name", "Vorgabe");
  GetProfileString(file, "Fehlt", "Fehlt", "Vorgabe");
  ASSERT_TRUE(WriteProfileString(file, "Schrift", "Groesse", "12"));
  ASSERT_EQ(GetProfileString(file, "Schrift", "Groesse", ""), "12");
  ASSERT_EQ(GetProfileInt(file, "Schrift", "Groesse", 0), 12);
  ASSERT_TRUE(WriteProfileString(file, "Neu", "Wert", "neu"));
  ASSERT_EQ(GetProfileString(file, "Neu", "Wert", ""), "neu");
  ASSERT_EQ(GetProfileString(file, "Schrift", "Groesse", ""), "12");
}

TEST(DamagedProfiles, EveryCutAndChangedByteIsReadAndTakesNewValues) {
  ScratchDir dir;
  const std::string file = dir.File("ZEPW.INI");
  ASSERT_TRUE(WriteProfileString(file,
                                 "Oberfl\xE4"
                                 "che",
                                 "Speichern", "1"));
  ASSERT_TRUE(WriteProfileString(file, "Schrift", "Name", "Courier New"));
  ASSERT_TRUE(WriteProfileString(file, "Schrift", "Groesse", "10"));
  ASSERT_TRUE(WriteProfileString(file, "Benutzerdatei", "Schluessel", "geheim"));
  const std::string ansi = dir.Read("ZEPW.INI");
  // The same settings as a UTF-8 editor saves them, with a byte order mark,
  // so that cuts and changes also fall inside multi-byte characters.
  const std::string utf8 =
      "\xEF\xBB\xBF[Oberfl\xC3\xA4"
      "che]\nSpeichern=1\n[Schrift]\nName=Courier New\nGroesse=10\n";
  uint32_t seed = 1252;
  for (const std::string& good : {ansi, utf8}) {
    // A text has no binary counts to set to extremes; its extreme lengths
    // are the next test's cases.
    const auto use = [&](const std::string& bytes, const std::string& what) {
      SCOPED_TRACE(what);
      dir.Write("ZEPW.INI", bytes);
      UseProfile(file);
    };
    ForEachCut(good, use);
    ForEachRandomChange(good, seed++, 300, use);
  }
}

TEST(DamagedProfiles, ExtremeLengthsAndNumbersAreReadAndTakeNewValues) {
  ScratchDir dir;
  const std::string file = dir.File("ZEPW.INI");
  std::string manySections;
  for (int i = 0; i < 0x8000; ++i) manySections += "[S" + std::to_string(i) + "]\r\n";
  std::string manyKeys = "[Schrift]\n";
  for (int i = 0; i < 0x8000; ++i)
    manyKeys += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  const struct {
    const char* name;
    std::string bytes;
    std::optional<int>
        groesse;  // what GetProfileInt gives for Schrift/Groesse before it is written
  } cases[] = {
      {"long value", "[Schrift]\r\nGroesse=" + std::string(0xFFFF, '7') + "\r\n", INT_MAX},
      {"long line without an end", "[Schrift]\r\nName=" + std::string(0x100000, 'x'), -1},
      {"long section name", "[" + std::string(0x8000, 'S') + "]\r\nGroesse=1\r\n", -1},
      {"many sections", manySections + "[Schrift]\r\nGroesse=3\r\n", 3},
      {"many keys", manyKeys, -1},
      {"largest number", "[Schrift]\nGroesse=2147483647\n", INT_MAX},
      {"beyond the largest", "[Schrift]\nGroesse=99999999999999999999\n", INT_MAX},
      {"below the smallest", "[Schrift]\nGroesse=-2147483649\n", INT_MIN},
      {"sign alone", "[Schrift]\nGroesse=-\n", -1},
      {"zero bytes",
       "[Sch\0rift]\0\nGroesse=\0"
       "5\n"s,
       std::nullopt},
      {"carriage returns only", "[Schrift]\rGroesse=5\r\r\r", std::nullopt},
      {"unclosed section", "[Schrift\nGroesse=8\n", std::nullopt},
      {"blanks only", std::string(0x8000, ' '), -1},
      {"line breaks only", std::string(0x8000, '\n'), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("ZEPW.INI", c.bytes);
    const int groesse = GetProfileInt(file, "Schrift", "Groesse", -1);
    if (c.groesse) {
      EXPECT_EQ(groesse, *c.groesse);
    }
    UseProfile(file);
  }
}

}  // namespace
}  // namespace platform
