// The words that name the kinds of day a plan's days are marked with, as the command line and
// imported files write them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/plans/day_kind.h"

namespace zep {

// A fixed kind and the command value that marks it.
struct TKindWord {
  const char* Word;
  DayWord Value;
};

// urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, sperre and
// sperre-aufheben; the words "1" to "8" stand for the user-defined kinds.
extern const std::array<TKindWord, 8> kKindWords;

// The command value a word names (UTF-8, without regard to case): one of
// the fixed words, "1" to "8", or the name of a user-defined kind (a fixed
// word goes first). Empty, and error set (UTF-8), for an unknown word or a
// kind that is not active.
std::optional<DayWord> KindOfWord(const std::string& word, std::string& error);

}  // namespace zep
