// Conversion between the 6-byte real and double.
#include "platform/real48.h"

namespace platform {

double Real48ToDouble(const Real48& r) {
  return ReadReal48(r.data());
}

Real48 DoubleToReal48(double value) {
  Real48 r;
  WriteReal48(value, r.data());
  return r;
}

}  // namespace platform
