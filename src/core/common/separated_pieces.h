// The pieces of a text between the occurrences of a separator, as lists of names, numbers and
// fields are split.
#pragma once

#include <string_view>

namespace zep {

// The pieces of a text one at a time: one more piece than the text holds separators, empty
// pieces included, so that "a,,b" gives "a", "" and "b", "a," gives "a" and "", and an empty
// text one empty piece. The pieces point into the text. A reader that stops at a bad piece has
// split no further, which keeps a long text of separators from costing more than its bytes.
class SeparatedPieces {
 public:
  SeparatedPieces(std::string_view text, char separator) : text_(text), separator_(separator) {}
  // The next piece; false after the last.
  bool Next(std::string_view& piece);
  // Whether the piece Next gave last was the last one.
  bool AtEnd() const { return done_; }

 private:
  std::string_view text_;
  char separator_;
  size_t start_ = 0;
  bool done_ = false;
};

}  // namespace zep
