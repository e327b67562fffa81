#include "ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/EngineMath.h"

namespace {

// The first octave has 2^24 lattice cells in one span of the wrapped input,
// octave k 2^(24 + k): up to seven octaves keep their lattice index and the
// next one up inside 32 bits.
constexpr int kSpanCellBits = 24;

// Cosine interpolation from lattice(i), at x = a, toward lattice(next), at
// x = a + 1. The weight uses the single-precision pi, widened: the signal is
// defined with it.
double Interpolate(double x, double a, std::int32_t i, std::int32_t next) {
  const double f = (1.0 - std::cos((x - a) * static_cast<double>(kPi))) * 0.5;
  return NoiseLattice(i) * (1.0 - f) + NoiseLattice(next) * f;
}

// ValueNoise1D on a lattice that repeats every `cells` cells, for x in
// [0, cells]: the last cell leads back to lattice(0), so the signal goes on
// across the wrap without a step.
double PeriodicValueNoise(double x, std::int64_t cells) {
  if (x >= static_cast<double>(cells)) x -= static_cast<double>(cells);
  const std::int32_t i = TruncateToInt32(x);
  const std::int64_t up = static_cast<std::int64_t>(i) + 1;
  return Interpolate(x, static_cast<double>(i), i, up < cells ? static_cast<std::int32_t>(up) : 0);
}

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
  return Interpolate(x, a, i, TruncateToInt32(a + 1.0));
}

double OctaveNoiseSpan(double period) { return std::ldexp(std::fabs(period), kSpanCellBits); }

double OctaveNoise1D(double x, double period, double persistence, int octaves) {
  if (period == 0) return 0;
  // A clock that has run for years would carry the lattice index out of the
  // 32-bit range, where every input lands on the same two lattice values. The
  // input wraps after a whole number of every octave's cells instead, and the
  // lattice repeats with it. Inside the first span only the last cell of each
  // octave differs: it leads back to the first lattice value.
  const double span = OctaveNoiseSpan(period);
  const double wrapped = std::fabs(x) < span ? x : std::fmod(x, span);
  double sum = 0;
  for (int k = 0; k < octaves; ++k) {
    const double at = std::ldexp(wrapped, k) / period;
    const std::int64_t cells = std::int64_t{1} << std::min(kSpanCellBits + k, 62);
    const double noise = at < 0 ? ValueNoise1D(at) : PeriodicValueNoise(at, cells);
    sum += std::pow(persistence, k) * noise;
  }
  return sum;
}
