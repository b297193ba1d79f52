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
  Real48 r;
  WriteReal48(value, r.data());
  return r;
}

}  // namespace platform
