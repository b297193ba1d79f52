// The string table: exact texts by number, held as Windows-1252 bytes.
#include "core/common/string_table.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

TEST(StringTable, HoldsTheExactTexts) {
  struct Case {
    int id;
    const char* utf8;
  };
  const Case cases[] = {
      {1, "Datei nicht gefunden"},
      {17, "Unbekannter Fehler"},
      {19, "Nicht genügend Platz zum Anlegen einer .BAK - Datei!"},
      {24, "Datei %s nicht gefunden!"},
      {40, "Achtung!"},
      {48, "%s: ungültige Angabe (%d bis %d)!"},
      {203, "Datei %s existiert bereits! \nÄndern?"},
      {208, "SymbolUrlaub"},
      {219, "SymbolGrpUnterbes"},
      {247, "FaceName"},
      {259, "Urlaub Urlaub Rest    Rest  Sond.-  Fehl- Freie Halbe Arbeits-"},
      {301, "½ Tag(e)"},
      {308, "Oberfläche"},
      {313,
       "Mitarbeiter %s: Mitarbeiternummer bereits vorhanden!\nNummer %d wird durch %d ersetzt!"},
      {311, "Planung - "},
      {322, "Änderungen speichern?"},
      // The one text whose typo is mended.
      {65006, "Nicht genügend Speicher für Spooling"},
      {65015, "Fehler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(zep::HasString(c.id));
    EXPECT_EQ(zep::LoadStringUtf8(c.id), c.utf8);
    EXPECT_EQ(zep::LoadString(c.id), platform::Utf8ToAnsi(c.utf8));
  }
}

TEST(StringTable, KeepsWindows1252Bytes) {
  EXPECT_EQ(zep::LoadString(308),
            "Oberfl\xE4"
            "che");
  EXPECT_EQ(zep::LoadString(301), "\xBD Tag(e)");
}

TEST(StringTable, UnknownNumbersGiveNothing) {
  for (int id : {0, 18, 206, 999, 65016, -1}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(zep::HasString(id));
    EXPECT_EQ(zep::LoadString(id), "");
  }
}

// Every text must survive the conversion to Windows-1252: a character without a counterpart
// would turn into '?', which no text of the table holds except at the end of a question.
TEST(StringTable, EveryTextIsRepresentableInWindows1252) {
  int count = 0;
  for (int id = 0; id <= 65535; ++id) {
    if (!zep::HasString(id)) continue;
    ++count;
    const std::string& text = zep::LoadString(id);
    EXPECT_FALSE(text.empty()) << id;
    const size_t q = text.find('?');
    EXPECT_TRUE(q == std::string::npos || q + 1 == text.size()) << id << ": " << text;
  }
  EXPECT_GT(count, 100);
}

}  // namespace
