// The text table: exact texts by enumerator and number, held as Windows-1252 bytes.
#include "core/common/texts.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

using zep::Text;

// Looks texts up by enumerator and by number and compares them in UTF-8 and in Windows-1252.
// TextNumber and NumberedText convert between the two kinds of key, and HasText tells whether a
// key has a text. Some texts have an enumerator but no number, so the final sweep runs once over
// the numbers and once over the unnumbered enumerators.
TEST(Texts, HoldsTheExactTexts) {
  struct Case {
    Text id;
    int number;  // 0 for a text without a number
    const char* utf8;
  };
  const Case cases[] = {
      {Text::IoFileNotFound, 1, "Datei nicht gefunden"},
      {Text::IoUnknownError, 17, "Unbekannter Fehler"},
      {Text::NoRoomForBackup, 19, "Nicht genügend Platz zum Anlegen einer .BAK - Datei!"},
      {Text::FileNotFound, 24, "Datei %s nicht gefunden!"},
      {Text::Attention, 40, "Achtung!"},
      {Text::InvalidEntryRange, 48, "%s: ungültige Angabe (%d bis %d)!"},
      {Text::FileExistsChange, 203, "Datei %s existiert bereits! \nÄndern?"},
      {Text::KeySymbolLeave, 208, "SymbolUrlaub"},
      {Text::KeySymbolGroupShort, 219, "SymbolGrpUnterbes"},
      {Text::KeyFontFaceName, 247, "FaceName"},
      {Text::EvaluationHeading1, 259,
       "Urlaub Urlaub Rest    Rest  Sond.-  Fehl- Freie Halbe Arbeits-"},
      {Text::PeriodHalfDay, 301, "½ Tag(e)"},
      {Text::SectionSurface, 308, "Oberfläche"},
      {Text::DuplicateNumberReplaced, 313,
       "Mitarbeiter %s: Mitarbeiternummer bereits vorhanden!\nNummer %d wird durch %d ersetzt!"},
      {Text::PlanTitle, 311, "Planung - "},
      {Text::SaveChanges, 322, "Änderungen speichern?"},
      // The one text whose typo is mended.
      {Text::PrintNoMemoryForSpooling, 65006, "Nicht genügend Speicher für Spooling"},
      {Text::PrintNoErrorProcedureCaption, 65015, "Fehler"},
      {Text::OutOfMemory, 0, "Zuwenig Speicherplatz!"},
      {Text::DateInvalid, 0, "Datum ungültig!"},
      {Text::CutOffPrompt, 0, "Datum, bis zu dem der Resturlaub genommen sein muß:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_TRUE(zep::HasText(c.id));
    EXPECT_EQ(zep::GetTextUtf8(c.id), c.utf8);
    EXPECT_EQ(zep::GetText(c.id), platform::Utf8ToAnsi(c.utf8));
    if (c.number != 0) {
      EXPECT_EQ(zep::TextNumber(c.id), c.number);
      // The conversion must work both ways: SectionSurface gives 308, and 308 gives
      // SectionSurface.
      EXPECT_EQ(zep::NumberedText(c.number), c.id);
    } else {
      // The 0 in the case list is only this test's mark; the table itself answers nullopt.
      EXPECT_EQ(zep::TextNumber(c.id), std::nullopt);
    }
  }
}

TEST(Texts, KeepsWindows1252Bytes) {
  EXPECT_EQ(zep::GetText(Text::SectionSurface),
            "Oberfl\xE4"
            "che");
  EXPECT_EQ(zep::GetText(Text::PeriodHalfDay), "\xBD Tag(e)");
}

TEST(Texts, UnknownNumbersGiveNothing) {
  for (int id : {0, 18, 206, 999, 65016, -1}) {
    SCOPED_TRACE(id);
    // NumberedText accepts any number, even -1, so its result alone does not prove that a text
    // exists. HasText decides that, and GetText gives an empty string.
    EXPECT_FALSE(zep::HasText(zep::NumberedText(id)));
    EXPECT_EQ(zep::GetText(zep::NumberedText(id)), "");
  }
}

// Every text must survive the conversion to Windows-1252: a character without a counterpart
// would turn into '?', which no text of the table holds except at the end of a question.
TEST(Texts, EveryTextIsRepresentableInWindows1252) {
  int count = 0;
  // Returns whether the text exists. The first loop ignores this and passes over gaps; the second
  // one stops on it.
  auto check = [&count](int id) {
    const Text t = static_cast<Text>(id);
    if (!zep::HasText(t)) return false;
    ++count;
    const std::string& text = zep::GetText(t);
    EXPECT_FALSE(text.empty()) << id;
    // A '?' is accepted only as the last character. "Oberfl?che" would fail, with the mark at
    // position 6 of 10 characters.
    const size_t q = text.find('?');
    EXPECT_TRUE(q == std::string::npos || q + 1 == text.size()) << id << ": " << text;
    return true;
  };
  for (int id = 0; id <= 65535; ++id) check(id);
  const int numbered = count;
  // Relies on the unnumbered enumerators being consecutive: a gap would end the loop and leave the
  // texts behind it unchecked.
  for (int id = zep::kFirstUnnumberedText; check(id); ++id) {
  }
  // The lower bounds keep the sweep from passing merely because it found no texts.
  EXPECT_GT(numbered, 100);
  EXPECT_GT(count - numbered, 20);
}

}  // namespace
