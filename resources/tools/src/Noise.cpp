/*
 * Produces repeatable pseudo-randomness and tileable value noise. Random steps a 64-bit state by a
 * fixed odd constant and scrambles the result. PeriodicNoise hashes wrapped integer lattice points
 * to values in [0, 1], and At blends the four corners around a point. Fractal calls At once per
 * octave, giving each octave a doubled period.
 */
#include "Noise.h"

#include <cmath>

std::uint64_t Random::Next() {
  // SplitMix64.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits and divides by 2^24, which fits a float's mantissa exactly; the largest
// result is (2^24 - 1) / 2^24, so 1 is never reached.
float Random::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

PeriodicNoise::PeriodicNoise(std::uint32_t seed, int periodX, int periodY)
    : seed_(seed), periodX_(periodX), periodY_(periodY) {}

float PeriodicNoise::Lattice(int x, int y, int periodX, int periodY) const {
  // Needed because C++ % keeps the dividend's sign. For example, v = -1 with period 4 gives (-1 +
  // 4) % 4 = 3. The period must be positive.
  const auto wrap = [](int v, int period) { return ((v % period) + period) % period; };
  std::uint32_t h = static_cast<std::uint32_t>(wrap(x, periodX)) * 374761393u +
                    static_cast<std::uint32_t>(wrap(y, periodY)) * 668265263u + seed_ * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Dividing the low 24 bits by 0xFFFFFF makes both 0 and 1 reachable.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float PeriodicNoise::At(float x, float y, int periodX, int periodY) const {
  const auto lattice = [&](int lx, int ly) { return Lattice(lx, ly, periodX, periodY); };
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0);
  const float fy = y - static_cast<float>(y0);
  // The curve 3f² - 2f³ has zero slope at 0 and 1, so cells join without creases; f = 0.5 maps to
  // 0.5.
  const float sx = fx * fx * (3.0f - 2.0f * fx);
  const float sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * sx;
  const float bottom = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

float PeriodicNoise::Fractal(float u, float v, int octaves, float gain) const {
  float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
  for (int octave = 0, scale = 1; octave < octaves; ++octave, scale *= 2) {
    // Each octave's lattice repeats exactly once over the period, so the sum
    // repeats too, without the finer octaves repeating inside it.
    const int px = periodX_ * scale, py = periodY_ * scale;
    // An octave's own offset keeps lattice points of different octaves apart.
    sum += amplitude * At(u * px + 0.37f * octave, v * py + 0.61f * octave, px, py);
    weight += amplitude;
    amplitude *= gain;
  }
  // Divides by the summed amplitudes to stay in [0, 1]. For example, 3 octaves at gain 0.5 weigh 1
  // + 0.5 + 0.25 = 1.75.
  return sum / weight;
}
