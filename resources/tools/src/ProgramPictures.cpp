// The pictures of the programs' own resources: the lake's wave heights and the
// edit handles.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "core/Angles.h"

namespace {

constexpr int kHandleSize = 64;

// A bracket into the corner (dx, dy) (each -1 or 1): two bars along the
// picture's edges, white with a dark outline so that it shows on any picture.
Image CornerHandle(int dx, int dy) {
  Image image(kHandleSize, kHandleSize);
  const float c = kHandleSize / 2.0f;
  const auto distance = [=](float x, float y) {
    // Mirror into the left-top case.
    const float u = dx < 0 ? x : kHandleSize - x;
    const float v = dy < 0 ? y : kHandleSize - y;
    const float corner = 10.0f, length = c + 4.0f;
    const float across = SegmentDistance(u, v, corner, corner, length, corner);
    const float down = SegmentDistance(u, v, corner, corner, corner, length);
    return std::min(across, down);
  };
  image.Paint([&](float x, float y) { return Inside(distance(x, y) - 6.0f); },
              [](float, float) { return Grey(0.1f, 0.8f); });
  image.Paint([&](float x, float y) { return Inside(distance(x, y) - 3.5f); },
              [](float, float) { return Grey(1.0f); });
  return image;
}

}  // namespace

Image DrawWaveHeights() {
  const PeriodicNoise swell(211, 4, 4);
  Image image(256, 256);
  image.Fill([&](float x, float y) {
    const float u = x / 256.0f, v = y / 256.0f;
    // Whole numbers of waves across the square, so the pattern tiles.
    const float waves = 0.25f * std::sin(2.0f * kPi * (4.0f * u + 1.0f * v)) +
                        0.15f * std::sin(2.0f * kPi * (-3.0f * u + 6.0f * v) + 0.7f);
    const float h = std::clamp(0.5f + waves + 0.5f * (swell.Fractal(u, v, 4) - 0.5f), 0.0f, 1.0f);
    return Grey(h);
  });
  return image;
}

Image DrawHandleLeftTop() { return CornerHandle(-1, -1); }
Image DrawHandleRightTop() { return CornerHandle(1, -1); }
Image DrawHandleRightBottom() { return CornerHandle(1, 1); }
Image DrawHandleLeftBottom() { return CornerHandle(-1, 1); }

Image DrawHandleRing() {
  Image image(kHandleSize, kHandleSize);
  const float c = kHandleSize / 2.0f;
  const auto ring = [=](float x, float y) { return std::abs(std::hypot(x - c, y - c) - 18.0f); };
  image.Paint([&](float x, float y) { return Inside(ring(x, y) - 6.0f); }, [](float, float) { return Grey(0.1f, 0.8f); });
  image.Paint([&](float x, float y) { return Inside(ring(x, y) - 3.5f); }, [](float, float) { return Grey(1.0f); });
  return image;
}
