// Flame shapes and the turbulence that bends them.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "core/Angles.h"

namespace {

// A picture of flame tongues: tongueHeight(u) in 0..1 is how far up the
// flames reach at u; brightness falls off from the foot to the tip.
template <class Reach>
Image DrawTongues(int width, int height, Reach tongueHeight, const PeriodicNoise& flicker) {
  Image image(width, height);
  image.Fill([&](float x, float y) {
    const float u = x / width, v = y / height;
    const float rise = 1.0f - v;  // 0 at the foot, 1 at the top
    const float reach = tongueHeight(u) * (0.8f + 0.4f * flicker.Fractal(u, v, 4));
    const float body = 1.0f - SmoothStep(reach * 0.55f, reach, rise);
    const float core = 1.0f - SmoothStep(0.0f, reach * 0.6f, rise);
    const float value = std::clamp(body * (0.55f + 0.45f * core), 0.0f, 1.0f);
    return Grey(value);
  });
  return image;
}

}  // namespace

Image DrawFlameBand() {
  const PeriodicNoise flicker(71, 24, 6);
  return DrawTongues(
      512, 256,
      [](float u) {
        // Whole numbers of waves across, so the band repeats seamlessly.
        const float a = 0.5f + 0.5f * std::sin(u * 2.0f * kPi * 9.0f);
        const float b = 0.5f + 0.5f * std::sin(u * 2.0f * kPi * 5.0f + 1.3f);
        const float c = 0.5f + 0.5f * std::sin(u * 2.0f * kPi * 14.0f + 0.4f);
        return 0.35f + 0.5f * (a * 0.5f + b * 0.3f + c * 0.2f);
      },
      flicker);
}

Image DrawFireShape() {
  const PeriodicNoise flicker(73, 8, 8);
  return DrawTongues(
      256, 256,
      [](float u) {
        const float a = std::pow(0.5f + 0.5f * std::cos((u - 0.5f) * 2.0f * kPi), 1.5f);
        const float b = 0.5f + 0.5f * std::cos(u * 2.0f * kPi * 3.0f);
        return 0.3f + 0.62f * (a * 0.7f + b * 0.3f);
      },
      flicker);
}

Image DrawFireNoise() {
  const PeriodicNoise clouds(79, 4, 4);
  Image image(256, 256);
  image.Fill([&](float x, float y) { return Grey(clouds.Fractal(x / 256.0f, y / 256.0f, 5, 0.55f)); });
  return image;
}

Image DrawStreakNoise() {
  // Four times finer across than along: streaks that run up the flames.
  const PeriodicNoise streaks(83, 16, 4);
  Image image(256, 256);
  image.Fill([&](float x, float y) {
    const float n = streaks.Fractal(x / 256.0f, y / 256.0f, 4, 0.6f);
    return Grey(SmoothStep(0.2f, 0.8f, n));
  });
  return image;
}
