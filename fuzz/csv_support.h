// What the harnesses of the two CSV readers share: the same file in the other character set, and
// the limit of the memory a reading may hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zep_fuzz {

// The most heap a CSV reader may hold at once: a small multiple of the file beside a fixed cost,
// so that the largest file the tool reads cannot take the machine's memory.
constexpr size_t kCsvHeapPerByte = 48;
constexpr size_t kCsvHeapFixed = 64 << 10;

// Fails unless the peak heap of a reading of size bytes keeps to the limit above, beside an
// allowance for what the reading makes that is bounded otherwise than by the file.
void CheckCsvHeap(size_t peak, size_t size, size_t allowance = 0);

// Fails unless a fault reads as a message: UTF-8, and short whatever the file holds, since it
// quotes at most the first characters of the fields it names.
void CheckCsvMessage(const std::string& message);
constexpr size_t kCsvMessageLimit = 1024;

// The file in Windows-1252 when it is UTF-8 (a byte order mark passed over) that Windows-1252 can
// hold and that differs from it, and when no byte sequence of the result happens to be UTF-8 as
// well, which would make the result read as UTF-8 again; otherwise empty.
std::optional<std::string> AsWindows1252(const std::string& bytes);

}  // namespace zep_fuzz
