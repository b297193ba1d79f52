// The checked printf of the numbered texts.
#include "core/common/format.h"

#include <gtest/gtest.h>

#include "core/common/texts.h"
#include "platform/text.h"

namespace {

using zep::FormatArg;

TEST(Format, Conversions) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  };
  // Some results depend on rounding. 2.45 is stored as a double slightly above that value, so
  // "%.1f" gives 2.5, while 2.5 is an exact tie and "%.f" rounds it to the even 2. A star takes
  // its number from the arguments before the value itself: 4 and 9 give a 9 in a field of four.
  const Case cases[] = {
      {"%d Tage", {int64_t{42}}, "42 Tage"},
      {"[%5d]", {int64_t{-7}}, "[   -7]"},
      {"[%-4d]", {int64_t{7}}, "[7   ]"},
      {"%i/%ld/%li", {int64_t{1}, int64_t{2}, int64_t{3}}, "1/2/3"},
      {"%u", {int64_t{65535}}, "65535"},
      {"%x %X %04x", {int64_t{255}, int64_t{255}, int64_t{10}}, "ff FF 000a"},
      {"%c%c", {int64_t{'O'}, int64_t{'K'}}, "OK"},
      {"%.1f", {2.45}, "2.5"},
      {"%3.1f", {0.5}, "0.5"},
      {"%5.1f|", {1.0}, "  1.0|"},
      {"%g", {0.25}, "0.25"},
      {"Datei %s!", {std::string("A.ABT")}, "Datei A.ABT!"},
      {"[%6s][%-6s]", {std::string("ab"), std::string("cd")}, "[    ab][cd    ]"},
      {"%.3s", {std::string("abcdef")}, "abc"},
      {"%*d", {int64_t{4}, int64_t{9}}, "   9"},
      // A negative width from the arguments left-justifies, a negative precision is none.
      {"[%*d]", {int64_t{-4}, int64_t{9}}, "[9   ]"},
      {"%.*f|%.*s", {int64_t{-1}, 0.5, int64_t{-1}, std::string("ganz")}, "0.500000|ganz"},
      {"%.f|%.s|", {2.5, std::string("weg")}, "2||"},
      {"%s\t%5s Tage =\t%5s%%",
       {std::string("U:"), std::string("1.0"), std::string("50.0")},
       "U:\t  1.0 Tage =\t 50.0%"},
      {"100%%", {}, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(zep::FormatV(c.format, c.args), c.expected);
  }
}

// A missing argument or one of the wrong type turns its whole conversion into a single question
// mark, and the text around it is kept. Nothing is converted between types: an integer does not
// serve "%f", nor the string "12" a "%d".
TEST(Format, FaultyArgumentsShowAsQuestionMarks) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%s und %s", {std::string("eins")}, "eins und ?"},
      {"%d", {}, "?"},
      {"%d", {std::string("12")}, "?"},
      {"%s", {int64_t{12}}, "?"},
      {"%f", {int64_t{1}}, "?"},
      {"%d", {1.5}, "?"},
      {"%*d", {std::string("x"), int64_t{1}}, "?"},
      // Arguments left over are ignored.
      {"nur %d", {int64_t{1}, int64_t{2}}, "nur 1"},
      // What is no conversion is kept as written and takes no argument.
      {"%y %d", {int64_t{3}}, "%y 3"},
      {"Rest %", {int64_t{1}}, "Rest %"},
      // No conversion may write through a pointer.
      {"%n%d", {int64_t{5}}, "%n5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(zep::FormatV(c.format, c.args), c.expected);
  }
}

TEST(Format, TemplateTakesNativeArguments) {
  // The numbered texts are in the ANSI code page, so the inserted word must be converted too, or
  // the result would mix two encodings.
  EXPECT_EQ(zep::Format(zep::GetText(zep::Text::InvalidEntryRange),
                        platform::Utf8ToAnsi("Namenslänge"), 0, 255),
            platform::Utf8ToAnsi("Namenslänge: ungültige Angabe (0 bis 255)!"));
  // The template turns short, float, char and C strings into FormatArg values: -3 keeps its sign,
  // and 'A' fits "%c" as an integer.
  EXPECT_EQ(zep::Format("%d %s %.1f %c", short{-3}, "x", 2.0f, 'A'), "-3 x 2.0 A");
  // Results of 301 and 400 characters show that neither a long argument nor a wide field is cut
  // off.
  const std::string longText(300, 'a');
  EXPECT_EQ(zep::Format("%s.", longText), longText + ".");
  EXPECT_EQ(zep::Format("%400d", 1).size(), 400u);
}

// A fault and what followed from it make one text with one full stop between them, whether the
// fault ends with its own stop or not.
TEST(JoinSentences, PutsOneSentenceEndBetweenTheTwo) {
  const struct Case {
    const char* first;
    const char* expected;
  } cases[] = {
      {"Zeile 3: die Datei muss durchgehend eines sein.",
       "Zeile 3: die Datei muss durchgehend eines sein. Es wurde nichts geschrieben."},
      {"Zeile 2: kein Mitarbeiter mit der Nummer 8",
       "Zeile 2: kein Mitarbeiter mit der Nummer 8. Es wurde nichts geschrieben."},
      {"Zeile 2: Mitarbeiternummer ist bereits vergeben!",
       "Zeile 2: Mitarbeiternummer ist bereits vergeben! Es wurde nichts geschrieben."},
      {"Spalte fehlt (erwartet: Nummer;Name)",
       "Spalte fehlt (erwartet: Nummer;Name). Es wurde nichts geschrieben."},
      {"", "Es wurde nichts geschrieben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(zep::JoinSentences(c.first, "Es wurde nichts geschrieben."), c.expected);
  }
}

// Quoted input keeps its first 60 characters, counted as characters and never cut in the middle
// of one, and shows by "…" that there was more.
TEST(InputForMessage, KeepsSixtyCharactersAndMarksTheCut) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string umlaut = "\xC3\xBC";    // ü, two bytes
  const std::string euro = "\xE2\x82\xAC";  // €, three bytes
  auto times = [](const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
  };
  const struct Case {
    const char* what;
    std::string input;
    std::string expected;
  } cases[] = {
      {"empty", "", ""},
      {"short", "Kur", "Kur"},
      {"exactly sixty", times("a", 60), times("a", 60)},
      {"sixty-one", times("a", 61), times("a", 60) + ellipsis},
      {"a megabyte", times("x", 1 << 20), times("x", 60) + ellipsis},
      {"sixty two-byte characters", times(umlaut, 60), times(umlaut, 60)},
      {"more two-byte characters", times(umlaut, 100), times(umlaut, 60) + ellipsis},
      {"the cut after a three-byte character", times("a", 59) + euro + "bc",
       times("a", 59) + euro + ellipsis},
      {"the cut before a three-byte character", times("a", 60) + euro, times("a", 60) + ellipsis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string got = zep::InputForMessage(c.input);
    EXPECT_EQ(got, c.expected);
    EXPECT_TRUE(platform::IsValidUtf8(got));
  }

  // Windows-1252 has one byte a character and its own "…".
  EXPECT_EQ(zep::AnsiInputForMessage("Sonntag"), "Sonntag");
  EXPECT_EQ(zep::AnsiInputForMessage(times("\xFC", 60)), times("\xFC", 60));
  EXPECT_EQ(zep::AnsiInputForMessage(times("\xFC", 61)), times("\xFC", 60) + "\x85");
  EXPECT_EQ(platform::AnsiToUtf8("\x85"), ellipsis);
}

}  // namespace
