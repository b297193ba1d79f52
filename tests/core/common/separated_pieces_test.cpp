// The pieces of a text between its separators: every piece, empty ones included, and where the
// last one is.
#include "core/common/separated_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zep {
namespace {

// The pieces, and for each whether it was the last.
struct Pieces {
  std::vector<std::string> texts;
  std::vector<bool> last;
};

Pieces Split(std::string_view text, char separator) {
  Pieces pieces;
  SeparatedPieces cursor(text, separator);
  // Even an empty text has one piece, the empty one, so a new cursor is never at its end.
  EXPECT_FALSE(cursor.AtEnd());
  for (std::string_view piece; cursor.Next(piece);) {
    pieces.texts.emplace_back(piece);
    // Asked right after Next, AtEnd speaks of the piece just given: true means that no further one
    // follows.
    pieces.last.push_back(cursor.AtEnd());
  }
  std::string_view after;
  EXPECT_FALSE(cursor.Next(after));
  return pieces;
}

TEST(SeparatedPieces, EveryPieceBetweenTheSeparatorsIsGivenAndOnlyTheLastIsAtTheEnd) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> pieces;
  };
  // A text with n separators has n + 1 pieces. "Sa," gives "Sa" and an empty piece, and the three
  // colons of "/usr/bin::/bin:" give four pieces, two of them empty. Blanks around a piece are
  // kept.
  const Case cases[] = {
      {"", ',', {""}},
      {"Sa", ',', {"Sa"}},
      {"Sa,So", ',', {"Sa", "So"}},
      {"Sa,,So", ',', {"Sa", "", "So"}},
      {"Sa,", ',', {"Sa", ""}},
      {",Sa", ',', {"", "Sa"}},
      {",", ',', {"", ""}},
      {"4.1.2027", '.', {"4", "1", "2027"}},
      {"2027-01-04", '-', {"2027", "01", "04"}},
      {"plan new", ' ', {"plan", "new"}},
      {" G | 1.5. ", '|', {" G ", " 1.5. "}},
      {"/usr/bin::/bin:", ':', {"/usr/bin", "", "/bin", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Pieces pieces = Split(c.text, c.separator);
    EXPECT_EQ(pieces.texts, c.pieces);
    ASSERT_EQ(pieces.last.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.last.size(); ++i)
      EXPECT_EQ(pieces.last[i], i + 1 == pieces.last.size()) << i;
  }
}

TEST(SeparatedPieces, APieceHoldsAnyByteButTheSeparator) {
  // The length is passed because the text holds a zero byte; without it the string would end after
  // "a".
  const std::string text("a\0b;\xE4;\r\n", 8);
  EXPECT_EQ(Split(text, ';').texts,
            (std::vector<std::string>{std::string("a\0b", 3), "\xE4", "\r\n"}));
}

}  // namespace
}  // namespace zep
