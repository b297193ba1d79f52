// The 6-byte real of the plan files: exponent byte, 39-bit mantissa, sign in the top bit.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

using Real48 = std::array<uint8_t, 6>;

// Every finite Real48 value converts exactly; exponent byte 0 is zero.
double Real48ToDouble(const Real48& r);
// Rounds the mantissa to 39 bits (to nearest, ties to even); a value too
// small becomes zero, a value too large or not finite the largest value of
// its sign. Zero is six zero bytes; 1.0 is 81 00 00 00 00 00.
Real48 DoubleToReal48(double value);
// The same written to six bytes at to, as a record of a file holds them.
void WriteReal48(double value, uint8_t* to);

}  // namespace platform
