// The table of the system's texts, turned into Windows-1252 once and looked up by enumerator.
#include "core/common/texts.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/text.h"

namespace zep {

namespace {

struct TextEntry {
  Text id;
  const char* utf8;
};

constexpr TextEntry kTexts[] = {
#define ZEP_NUMBERED(name, number, text) {Text::name, text},
#define ZEP_UNNUMBERED(name, text) {Text::name, text},
    ZEP_TEXT_TABLE(ZEP_NUMBERED, ZEP_UNNUMBERED)
#undef ZEP_NUMBERED
#undef ZEP_UNNUMBERED
};

// Two names for one number would make one of them unreachable; this fails the build instead.
constexpr bool NumbersUnique() {
  for (size_t i = 0; i < std::size(kTexts); ++i)
    for (size_t j = i + 1; j < std::size(kTexts); ++j)
      if (kTexts[i].id == kTexts[j].id) return false;
  return true;
}
static_assert(NumbersUnique(), "every text of the table needs a number of its own");

struct AnsiEntry {
  int id;
  std::string text;
};

// The table in Windows-1252 and sorted by value, made once; a function-local static is
// initialised safely even when two threads ask at once.
const std::vector<AnsiEntry>& AnsiTable() {
  static const std::vector<AnsiEntry> table = [] {
    std::vector<AnsiEntry> t;
    t.reserve(std::size(kTexts));
    for (const TextEntry& e : kTexts)
      t.push_back({static_cast<int>(e.id), platform::Utf8ToAnsi(e.utf8)});
    std::sort(t.begin(), t.end(),
              [](const AnsiEntry& a, const AnsiEntry& b) { return a.id < b.id; });
    return t;
  }();
  return table;
}

const AnsiEntry* Find(Text id) {
  const auto& table = AnsiTable();
  const int key = static_cast<int>(id);
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const AnsiEntry& e, int k) { return e.id < k; });
  if (it == table.end() || it->id != key) return nullptr;
  return &*it;
}

}  // namespace

const std::string& GetText(Text id) {
  static const std::string empty;
  const AnsiEntry* e = Find(id);
  return e ? e->text : empty;
}

std::string GetTextUtf8(Text id) {
  return platform::AnsiToUtf8(GetText(id));
}

bool HasText(Text id) {
  return Find(id) != nullptr;
}

}  // namespace zep
