// The 6-byte real: known values, rounding, limits and a round trip of every exponent.
#include "platform/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform {
namespace {

struct Case {
  double value;
  Real48 bytes;
};

TEST(Real48, KnownValuesConvertBothWays) {
  const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
  const Case cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {2.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {10.0, {0x84, 0x00, 0x00, 0x00, 0x00, 0x20}},
      {-30.0, {0x85, 0x00, 0x00, 0x00, 0x00, 0xF0}},
      {1.0 + std::ldexp(1.0, -39), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {std::ldexp(1.0, -128), {0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {largest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-largest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DoubleToReal48(c.value), c.bytes);
    EXPECT_EQ(Real48ToDouble(c.bytes), c.value);
    // A field holds the same bytes and reads back the value.
    const Real48Field field(c.value);
    Real48 held;
    std::memcpy(held.data(), &field, held.size());
    EXPECT_EQ(held, c.bytes);
    EXPECT_EQ(double(field), c.value);
    EXPECT_EQ(ReadReal48(c.bytes.data()), c.value);
  }
}

// A field is used like a double, rounded to the real on every store, and compares by value.
TEST(Real48, AFieldCountsAndComparesLikeADouble) {
  Real48Field days{};
  EXPECT_EQ(days, 0.0);
  for (int k = 0; k < 365; ++k) days += 0.5;
  EXPECT_EQ(days, 182.5);
  days -= 200;
  EXPECT_EQ(days, -17.5);
  days = 0.1;
  EXPECT_NE(double(days), 0.1);  // 39 bits of mantissa
  EXPECT_EQ(double(days), Real48ToDouble(DoubleToReal48(0.1)));

  // Zero is any bytes with exponent byte 0, as a file may hold them.
  Real48Field zero{};
  Real48Field storedZero;
  const Real48 bytes = {0x00, 0x12, 0x34, 0x00, 0x00, 0x80};
  std::memcpy(&storedZero, bytes.data(), bytes.size());
  EXPECT_TRUE(storedZero == zero);
}

TEST(Real48, InexactValuesRoundToNearestEven) {
  // Near 1.0 the last stored bit is worth 2^-39, so 2^-40 is half a unit. 1 + 3 * 2^-40 lies
  // halfway between mantissas 1 and 2 and goes to the even 2.
  const struct {
    double value;
    Real48 bytes;
  } cases[] = {
      // 0.1 needs rounding up in its last stored bit.
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      // Exactly half a unit: to the even neighbour, down from an even and up from an odd one.
      {1.0 + std::ldexp(1.0, -40), {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1.0 + 3 * std::ldexp(1.0, -40), {0x81, 0x02, 0x00, 0x00, 0x00, 0x00}},
      // Rounding up carries into the exponent.
      {2.0 - std::ldexp(1.0, -41), {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {1e30, {0xE4, 0x04, 0xCD, 0xC9, 0xF2, 0x49}},
      {-1e-30, {0x1D, 0x5E, 0xF7, 0x5F, 0x42, 0xA2}},
      // Negative zero is zero.
      {-0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Only this direction is compared, because the bytes hold the rounded value and not always the
    // one in the table.
    EXPECT_EQ(DoubleToReal48(c.value), c.bytes);
  }
}

TEST(Real48, ValuesOutsideTheRangeAreClamped) {
  const Real48 largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Real48 lowest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const Real48 zero{};
  EXPECT_EQ(DoubleToReal48(1e300), largest);
  EXPECT_EQ(DoubleToReal48(-1e300), lowest);
  EXPECT_EQ(DoubleToReal48(std::numeric_limits<double>::infinity()), largest);
  EXPECT_EQ(DoubleToReal48(-std::numeric_limits<double>::infinity()), lowest);
  // NaN has no form of its own in six bytes and is stored as the largest positive value.
  EXPECT_EQ(DoubleToReal48(std::numeric_limits<double>::quiet_NaN()), largest);
  EXPECT_EQ(DoubleToReal48(1e-300), zero);
  // This is half the smallest value, 2^-128. It becomes plain zero, without a sign bit.
  EXPECT_EQ(DoubleToReal48(-std::ldexp(1.0, -129)), zero);
  // A value just below the smallest one rounds up to it.
  EXPECT_EQ(DoubleToReal48(std::ldexp(1.0 - std::ldexp(1.0, -42), -128)),
            (Real48{0x01, 0, 0, 0, 0, 0}));
}

TEST(Real48, ExponentByteZeroIsZeroWhateverTheMantissa) {
  EXPECT_EQ(Real48ToDouble({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
}

TEST(Real48, EveryExponentRoundTrips) {
  // No bits, the lowest bit, two alternating patterns, the top bit alone and all 39 bits.
  const uint64_t mantissas[] = {0, 1, 0x2AAAAAAAAA, 0x4000000000, 0x5555555555, 0x7FFFFFFFFF};
  // Byte 0 is left out because it means zero for any mantissa, so its bytes would not come back.
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (const uint64_t mantissa : mantissas) {
      for (const bool negative : {false, true}) {
        Real48 r{};
        r[0] = static_cast<uint8_t>(exponent);
        // The last step, i = 4, stores the top 7 bits, at most 0x7F, which leaves bit 7 of byte 5
        // free for the sign.
        for (int i = 0; i < 5; ++i) r[1 + i] = static_cast<uint8_t>(mantissa >> (8 * i));
        if (negative) r[5] |= 0x80;
        const double value = Real48ToDouble(r);
        const double expected =
            std::ldexp(1.0 + std::ldexp(static_cast<double>(mantissa), -39), exponent - 129);
        ASSERT_EQ(value, negative ? -expected : expected) << exponent << " " << mantissa;
        ASSERT_EQ(DoubleToReal48(value), r) << exponent << " " << mantissa;
      }
    }
  }
}

}  // namespace
}  // namespace platform
