// Conversion between the 6-byte real and double.
#include "platform/real48.h"

#include <cmath>

namespace platform {

namespace {

constexpr int kBias = 129;         // exponent byte of 1.0 (2^0)
constexpr int kMantissaBits = 39;  // bits of the stored fraction
constexpr uint64_t kHidden = uint64_t{1} << kMantissaBits;
constexpr uint64_t kFractionMask = kHidden - 1;

Real48 Pack(int exponent, uint64_t fraction, bool negative) {
  Real48 r{};
  r[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) r[1 + i] = static_cast<uint8_t>(fraction >> (8 * i));
  if (negative) r[5] |= 0x80;
  return r;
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

Real48 DoubleToReal48(double value) {
  const bool negative = std::signbit(value);
  if (!std::isfinite(value)) return Pack(255, kFractionMask, negative);
  if (value == 0.0) return Real48{};

  int exp2 = 0;
  const double m = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
  // m × 2^40 is exact; rounding it to an integer keeps 40 significant bits,
  // the hidden one and the 39 stored ones, ties going to the even neighbour.
  // (nearbyint rounds in the default mode, to nearest with ties to even.)
  const double significand = std::nearbyint(std::ldexp(m, kMantissaBits + 1));
  uint64_t bits = static_cast<uint64_t>(significand);  // [2^39, 2^40]
  int exponent = exp2 + kBias - 1;
  if (bits == 2 * kHidden) {
    bits = kHidden;
    ++exponent;
  }
  if (exponent < 1) return Real48{};
  if (exponent > 255) return Pack(255, kFractionMask, negative);
  return Pack(exponent, bits & kFractionMask, negative);
}

}  // namespace platform
