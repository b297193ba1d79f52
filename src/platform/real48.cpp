// Conversion between the 6-byte real and double.
#include "platform/real48.h"

#include <bit>
#include <cmath>

namespace platform {

namespace {

constexpr int kBias = 129;         // exponent byte of 1.0 (2^0)
constexpr int kMantissaBits = 39;  // bits of the stored fraction
constexpr uint64_t kHidden = uint64_t{1} << kMantissaBits;
constexpr uint64_t kFractionMask = kHidden - 1;

// The six bytes in the low bits of a word, the exponent byte lowest.
uint64_t Pack(int exponent, uint64_t fraction, bool negative) {
  return static_cast<uint64_t>(exponent) | (fraction << 8) | (negative ? uint64_t{1} << 47 : 0);
}

}  // namespace

// The value is (-1)^sign × 1.fraction × 2^(exponent − 129). The 40-bit
// significand and every exponent in 2^-128..2^126 fit a double exactly.
double Real48ToDouble(const Real48& r) {
  if (r[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{r[1 + i]} << (8 * i);
  fraction &= kFractionMask;
  const double magnitude =
      std::ldexp(static_cast<double>(kHidden | fraction), r[0] - kBias - kMantissaBits);
  return (r[5] & 0x80) ? -magnitude : magnitude;
}

namespace {

// Straight from the bits of the double, whose significand is 1 + 52 fraction bits: they are
// rounded to the 39 the real keeps, and the exponent is moved from bias 1023 to bias 129.
uint64_t Real48Word(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int doubleExponent = static_cast<int>((bits >> 52) & 0x7FF);
  if (doubleExponent == 0x7FF) return Pack(255, kFractionMask, negative);  // not finite
  if (doubleExponent == 0) return 0;  // zero, or far below the smallest real
  constexpr int kDropped = 52 - kMantissaBits;
  constexpr uint64_t kHalf = uint64_t{1} << (kDropped - 1);
  const uint64_t significand = (uint64_t{1} << 52) | (bits & ((uint64_t{1} << 52) - 1));
  uint64_t kept = significand >> kDropped;  // [2^39, 2^40)
  const uint64_t rest = significand & ((uint64_t{1} << kDropped) - 1);
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;  // to nearest, ties to even
  int exponent = doubleExponent - 1023 + kBias;
  if (kept == 2 * kHidden) {
    kept = kHidden;
    ++exponent;
  }
  if (exponent < 1) return 0;
  if (exponent > 255) return Pack(255, kFractionMask, negative);
  return Pack(exponent, kept & kFractionMask, negative);
}

}  // namespace

Real48 DoubleToReal48(double value) {
  Real48 r;
  WriteReal48(value, r.data());
  return r;
}

void WriteReal48(double value, uint8_t* to) {
  const uint64_t word = Real48Word(value);
  for (int i = 0; i < 6; ++i) to[i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace platform
