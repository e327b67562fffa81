// Distortion maps: a shift in red and green around 0.5, blue full.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "core/Angles.h"

namespace {

constexpr int kBumpSize = 256;

// The slopes of a height field that repeats over the unit square, scaled so
// that the steepest slope reaches the edge of the range.
template <class Height>
Image SlopeMap(Height height, float gain) {
  Image image(kBumpSize, kBumpSize);
  const float step = 1.0f / kBumpSize;
  image.Fill([&](float x, float y) {
    const float u = x / kBumpSize, v = y / kBumpSize;
    const float dx = (height(u + step, v) - height(u - step, v)) / (2.0f * step);
    const float dy = (height(u, v + step) - height(u, v - step)) / (2.0f * step);
    return Opaque(std::clamp(0.5f + dx * gain, 0.0f, 1.0f), std::clamp(0.5f + dy * gain, 0.0f, 1.0f), 1.0f);
  });
  return image;
}

}  // namespace

Image DrawFlameBump() {
  // Two unrelated soft fields: the haze shifts both ways independently.
  const PeriodicNoise across(101, 4, 4);
  const PeriodicNoise along(103, 4, 4);
  Image image(kBumpSize, kBumpSize);
  image.Fill([&](float x, float y) {
    const float u = x / kBumpSize, v = y / kBumpSize;
    return Opaque(across.Fractal(u, v, 4, 0.5f), along.Fractal(u, v, 4, 0.5f), 1.0f);
  });
  return image;
}

Image DrawWaterBump() {
  const PeriodicNoise chop(107, 8, 8);
  // Whole numbers of waves over the square, in a few directions, plus chop.
  const auto height = [&](float u, float v) {
    return 0.30f * std::sin(2.0f * kPi * (3.0f * u + 2.0f * v)) + 0.22f * std::sin(2.0f * kPi * (-2.0f * u + 5.0f * v) + 1.1f) +
           0.15f * std::sin(2.0f * kPi * (7.0f * u - 1.0f * v) + 2.3f) + 0.9f * chop.Fractal(u, v, 4, 0.5f);
  };
  return SlopeMap(height, 0.012f);
}
