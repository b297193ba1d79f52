// Test support: the damaged forms of a good file that the readers' robustness tests feed them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testing_support {

// Receives the bytes of one damaged form and a description of the damage.
using DamagedFormTest = std::function<void(const std::string& bytes, const std::string& what)>;

// Every proper prefix of good, the empty file included.
inline void ForEachCut(const std::string& good, const DamagedFormTest& damaged) {
  for (size_t length = 0; length < good.size(); ++length) {
    damaged(good.substr(0, length), "cut at " + std::to_string(length));
  }
}

// Trials copies of good in which one to four bytes get random values, from a
// fixed seed, so that every run sees the same files.
inline void ForEachRandomChange(const std::string& good, uint32_t seed, int trials,
                                const DamagedFormTest& damaged) {
  if (good.empty()) return;
  for (int trial = 0; trial < trials; ++trial) {
    std::string bytes = good;
    seed = seed * 1103515245u + 12345u;
    const int changes = 1 + static_cast<int>((seed >> 16) % 4);
    for (int c = 0; c < changes; ++c) {
      seed = seed * 1103515245u + 12345u;
      const size_t at = (seed >> 8) % bytes.size();
      bytes[at] = static_cast<char>(seed >> 24);
    }
    damaged(bytes, "trial " + std::to_string(trial));
  }
}

// Good with every offset from firstOffset on overwritten by the 16-bit values
// that break counts and lengths most often (0x7FFF, 0xFFFF, 0x8000, 0), and
// by a length byte of 255.
inline void ForEachExtremeValue(const std::string& good, const DamagedFormTest& damaged,
                                size_t firstOffset = 0) {
  for (const uint16_t value : {0x7FFF, 0xFFFF, 0x8000, 0x0000}) {
    for (size_t at = firstOffset; at + 2 <= good.size(); ++at) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(value & 0xFF);
      bytes[at + 1] = static_cast<char>(value >> 8);
      damaged(bytes, "value " + std::to_string(value) + " at " + std::to_string(at));
    }
  }
  for (size_t at = firstOffset; at < good.size(); ++at) {
    std::string bytes = good;
    bytes[at] = '\xFF';
    damaged(bytes, "255 at " + std::to_string(at));
  }
}

// All three: every cut, trials random changes and the extreme values from
// firstOffset on (a file's fixed header before it need not get them).
inline void ForEachDamagedForm(const std::string& good, uint32_t seed, int trials,
                               const DamagedFormTest& damaged, size_t firstOffset = 0) {
  ForEachCut(good, damaged);
  ForEachRandomChange(good, seed, trials, damaged);
  ForEachExtremeValue(good, damaged, firstOffset);
}

}  // namespace testing_support
