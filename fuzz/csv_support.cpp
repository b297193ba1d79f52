// What the harnesses of the two CSV readers share.
#include "csv_support.h"

#include <cstdio>

#include "fuzz_support.h"
#include "platform/text.h"

namespace zep_fuzz {

void CheckCsvHeap(size_t peak, size_t size, size_t allowance) {
  // An empty file may hold 65536 bytes, and one of 1000 bytes 65536 + 48000 = 113536, before the
  // allowance.
  const size_t limit = kCsvHeapFixed + kCsvHeapPerByte * size + allowance;
  if (peak > limit) {
    std::fprintf(stderr, "a file of %zu bytes held %zu bytes of heap at once (limit %zu)\n", size,
                 peak, limit);
    Fail("reading holds more memory than a small multiple of the file");
  }
}

void CheckCsvMessage(const std::string& message) {
  if (!platform::IsValidUtf8(message)) Fail("a fault is not UTF-8");
  if (message.size() > kCsvMessageLimit) {
    std::fprintf(stderr, "a fault of %zu bytes: %.200s...\n", message.size(), message.c_str());
    Fail("a fault quotes too much of the file");
  }
}

std::optional<std::string> AsWindows1252(const std::string& bytes) {
  std::string text = bytes;
  // The mark has no character in Windows-1252, so left in place it would rule out the whole file
  // below.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (!platform::IsValidUtf8(text) ||
      platform::FirstCharacterWithoutAnsi(text) != std::string::npos) {
    return std::nullopt;
  }
  std::string ansi = platform::Utf8ToAnsi(text);
  // Plain ASCII converts to itself, and a second reading of the same bytes would compare nothing.
  if (ansi == text) return std::nullopt;
  for (size_t i = 0; i < ansi.size(); ++i) {
    if (static_cast<unsigned char>(ansi[i]) < 0x80) continue;
    // A character beyond ASCII takes two to four bytes in UTF-8, so these lengths suffice: "Ã¤"
    // becomes C3 A4, which is also "ä", and gives no result.
    for (size_t length = 2; length <= 4 && i + length <= ansi.size(); ++length) {
      if (platform::IsValidUtf8(std::string_view(ansi).substr(i, length))) return std::nullopt;
    }
  }
  return ansi;
}

}  // namespace zep_fuzz
