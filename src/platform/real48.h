// The 6-byte real of the plan files: exponent byte, 39-bit mantissa, sign in the top bit.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace platform {

using Real48 = std::array<uint8_t, 6>;

// Every finite Real48 value converts exactly; exponent byte 0 is zero.
double Real48ToDouble(const Real48& r);
// Rounds the mantissa to 39 bits (to nearest, ties to even); a value too
// small becomes zero, a value too large or not finite the largest value of
// its sign. Zero is six zero bytes; 1.0 is 81 00 00 00 00 00.
Real48 DoubleToReal48(double value);
// The same written to six bytes at to, as a record of a file holds them. Straight from the bits
// of the double, whose significand is 1 + 52 fraction bits: they are rounded to the 39 the real
// keeps, and the exponent is moved from bias 1023 to bias 129.
inline void WriteReal48(double value, uint8_t* to) {
  constexpr int kBias = 129;
  constexpr int kMantissaBits = 39;
  constexpr uint64_t kHidden = uint64_t{1} << kMantissaBits;
  constexpr uint64_t kFractionMask = kHidden - 1;
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const uint64_t sign = (bits >> 63) << 47;
  const int doubleExponent = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t word = 0;  // the six bytes, the exponent byte lowest; zero below the smallest real
  if (doubleExponent == 0x7FF) {
    word = 255 | (kFractionMask << 8) | sign;  // not finite: the largest real of its sign
  } else if (doubleExponent != 0) {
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
    if (exponent > 255)
      word = 255 | (kFractionMask << 8) | sign;
    else if (exponent >= 1)
      word = static_cast<uint64_t>(exponent) | ((kept & kFractionMask) << 8) | sign;
  }
  for (int i = 0; i < 6; ++i) to[i] = static_cast<uint8_t>(word >> (8 * i));
}

// The value of the six bytes at from. A Real48 is 1.f × 2^(e − 129) with a 39-bit fraction f,
// which a double holds exactly: its bits are put together directly.
inline double ReadReal48(const uint8_t* from) {
  const uint64_t exponent = from[0];
  if (exponent == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) fraction |= uint64_t{from[1 + i]} << (8 * i);
  fraction &= (uint64_t{1} << 39) - 1;
  const uint64_t sign = (from[5] & 0x80) ? uint64_t{1} << 63 : 0;
  const uint64_t bits = sign | ((exponent - 129 + 1023) << 52) | (fraction << (52 - 39));
  return std::bit_cast<double>(bits);
}

// A Real48 kept in its six bytes and used like a double: a figure that lives in memory as a file
// holds it, so that a record of such figures is read and written as a block of bytes. Assigning
// a double rounds it as DoubleToReal48 does; default construction leaves the bytes undefined,
// value initialisation ({}) makes it zero.
class Real48Field {
 public:
  Real48Field() = default;
  explicit Real48Field(double value) { WriteReal48(value, bytes_); }
  Real48Field& operator=(double value) {
    WriteReal48(value, bytes_);
    return *this;
  }
  operator double() const { return ReadReal48(bytes_); }
  Real48Field& operator+=(double value) { return *this = double(*this) + value; }
  Real48Field& operator-=(double value) { return *this = double(*this) - value; }
  // Equal by value: the bytes of zero, for one, need not be all zero.
  friend bool operator==(Real48Field a, Real48Field b) { return double(a) == double(b); }

 private:
  uint8_t bytes_[6];
};
static_assert(sizeof(Real48Field) == 6 && alignof(Real48Field) == 1);

}  // namespace platform
