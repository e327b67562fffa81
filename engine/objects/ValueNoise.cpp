#include "ValueNoise.h"

#include <cmath>
#include <cstdint>
#include "core/EngineMath.h"

namespace {

// The single-precision pi, widened: the signal is defined with it.

}  // namespace

std::int32_t TruncateToInt32(double x) {
  // Truncation is exact and in range exactly for -2^31 - 1 < x < 2^31.
  if (x > -2147483649.0 && x < 2147483648.0) return static_cast<std::int32_t>(x);
  return INT32_MIN;
}

double NoiseLattice(std::int32_t n) {
  // The signal is defined by 32-bit two's-complement arithmetic that wraps on
  // overflow. Unsigned 32-bit arithmetic wraps modulo 2^32 by definition and
  // yields the same bits for +, -, * and << as the wrapped signed operations,
  // and XOR and AND act on those bits alike, so every intermediate below has
  // the bit pattern of the signed original. The final AND clears the sign bit,
  // so v is the same non-negative value in both readings.
  std::uint32_t u = static_cast<std::uint32_t>(n);
  u ^= u << 13;
  const std::uint32_t v = (u * (u * u * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
  return 1.0 - static_cast<double>(v) / 1073741824.0;  // v x 2^-30
}

double ValueNoise1D(double x) {
  const std::int32_t i = TruncateToInt32(x);
  const double a = static_cast<double>(i);
  const double f = (1.0 - std::cos((x - a) * static_cast<double>(kPi))) * 0.5;
  return NoiseLattice(i) * (1.0 - f) + NoiseLattice(TruncateToInt32(a + 1.0)) * f;
}

double OctaveNoise1D(double x, double period, double persistence, int octaves) {
  if (period == 0) return 0;
  double sum = 0;
  for (int k = 0; k < octaves; ++k) sum += std::pow(persistence, k) * ValueNoise1D(std::ldexp(x, k) / period);
  return sum;
}
