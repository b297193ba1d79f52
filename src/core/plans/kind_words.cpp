// The words that name the kinds of day.
#include "core/plans/kind_words.h"

#include "core/common/format.h"
#include "core/departments/user_kinds.h"
#include "platform/text.h"

namespace zep {

// Turns a typed word into the value for a kind of day. The fixed words are tried first, then a
// single digit, then the names of the user-defined kinds; the last two give an index, which must
// belong to an active kind.
const std::array<TKindWord, 8> kKindWords = {{
    {"urlaub", dkLeave},
    {"sonderurlaub", dkSpecialLeave},
    {"arbeitstag", dkWorkday},
    {"halbtag", dkHalfDay},
    {"frei", kFreeDayCommand},
    {"fehltag", dkAbsence},
    {"sperre", dkLeaveLock},
    {"sperre-aufheben", kUnlockCommand},
}};

std::optional<DayWord> KindOfWord(const std::string& word, std::string& error) {
  // The comparisons need the ANSI form; the messages below quote the original UTF-8 word.
  const std::string ansi = platform::Utf8ToAnsi(word);
  for (const TKindWord& k : kKindWords) {
    if (platform::AnsiCompareNoCase(ansi, k.Word) == 0) return k.Value;
  }
  int index = -1;
  // A digit in range is taken as a position and not compared with names: "3" gives index 2.
  if (ansi.size() == 1 && ansi[0] >= '1' && ansi[0] < '1' + kUserKindCount) {
    index = ansi[0] - '1';
  } else {
    // An empty word skips the search, so it cannot match a kind whose name is empty, and ends as
    // unknown.
    for (int i = 0; i < kUserKindCount && !ansi.empty(); ++i) {
      if (platform::AnsiCompareNoCase(ansi, UserKinds()[static_cast<size_t>(i)].NameText()) == 0) {
        index = i;
        break;
      }
    }
  }
  if (index < 0) {
    error = "unbekannte Art \"" + InputForMessage(word) +
            "\" (erwartet: urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, sperre, "
            "sperre-aufheben, 1 bis 8 oder der Name einer eigenen Art)";
    return std::nullopt;
  }
  if (!UserKinds()[static_cast<size_t>(index)].Active) {
    error = "die Abwesenheitsart " + InputForMessage(word) + " ist nicht aktiv";
    return std::nullopt;
  }
  return UserKindBit(index);
}

}  // namespace zep
