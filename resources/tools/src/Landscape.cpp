// A lake between mountains under an evening sky: sky, sun and clouds, three
// mountain ranges fading into the haze, wooded hills, the lake mirroring all
// of it, and a meadow shore in front.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

namespace {

constexpr int kLandscapeWidth = 1024;
constexpr int kLandscapeHeight = 768;
// This is also the mirror line: DrawLake samples row 2 * kShoreY - y - 1 for lake row y.
constexpr float kShoreY = 500.0f;  // where the far shore meets the water
constexpr float kSunX = 700.0f, kSunY = 330.0f;

const PeriodicNoise kClouds(11, 6, 4);
const PeriodicNoise kRidges(23, 16, 1);
const PeriodicNoise kGround(37, 32, 24);

Rgba SkyAt(float x, float y) {
  // t is 0 at the top and 1 at the shore, with zenith to middle over the first 60% and middle to
  // horizon over the rest. For example, y = 400 gives t = 0.8, halfway from middle to horizon.
  const float t = y / kShoreY;
  const Rgba zenith = Opaque(0.16f, 0.30f, 0.58f);
  const Rgba middle = Opaque(0.55f, 0.68f, 0.86f);
  const Rgba horizon = Opaque(0.99f, 0.78f, 0.55f);
  Rgba sky = t < 0.6f ? Mix(zenith, middle, t / 0.6f) : Mix(middle, horizon, (t - 0.6f) / 0.4f);
  const float sunDistance = std::hypot(x - kSunX, y - kSunY);
  // A wide haze plus a tight halo, summing to 0.95 at the sun's centre.
  const float glow = std::exp(-sunDistance / 140.0f) * 0.55f + std::exp(-sunDistance / 40.0f) * 0.4f;
  sky = Mix(sky, Opaque(1.0f, 0.93f, 0.75f), std::min(glow, 1.0f));
  // The sun's disc is solid within 24.5 px, with a one-pixel ramp out to 25.5.
  if (sunDistance < 26.0f) sky = Mix(sky, Opaque(1.0f, 0.98f, 0.9f), Inside(sunDistance - 25.0f));
  return sky;
}

void DrawClouds(Image& image) {
  image.Paint(
      [](float x, float y) {
        // Clouds only appear above y = 375, and they fade out over y = 225 to 375.
        if (y > kShoreY * 0.75f) return 0.0f;
        const float n = kClouds.Fractal(x / kLandscapeWidth, y / (kLandscapeHeight * 1.6f), 5);
        const float fade = 1.0f - SmoothStep(kShoreY * 0.45f, kShoreY * 0.75f, y);
        return SmoothStep(0.55f, 0.75f, n) * 0.85f * fade;
      },
      [](float x, float y) {
        // Lit from the low sun: warm undersides, white tops.
        const float warmth = SmoothStep(100.0f, kShoreY * 0.7f, y) + 0.3f * std::exp(-std::abs(x - kSunX) / 300.0f);
        return Mix(Opaque(0.97f, 0.97f, 1.0f), Opaque(1.0f, 0.8f, 0.65f), std::min(warmth, 1.0f));
      });
}

// Height of a mountain range above the shore line at x.
float RidgeHeight(float x, int range) {
  // Index 0 is the farthest and highest range. DrawStockLandscape paints 0, 1, 2 in turn, so each
  // nearer range covers the one behind.
  const float base[] = {150.0f, 105.0f, 60.0f};
  const float relief[] = {120.0f, 90.0f, 55.0f};
  // Each range samples the noise at its own offset so the ridgelines differ. n = 0.5 gives the
  // base height, and n = 1 gives base + relief, e.g. 270 px for range 0.
  const float n = kRidges.Fractal(x / kLandscapeWidth + range * 0.31f, range * 0.17f, 6, 0.55f);
  return base[range] + relief[range] * (n - 0.5f) * 2.0f;
}

void DrawRange(Image& image, int range) {
  // The farther, the paler and bluer in the haze.
  const Rgba distant[] = {Opaque(0.55f, 0.60f, 0.75f), Opaque(0.36f, 0.43f, 0.55f), Opaque(0.16f, 0.28f, 0.22f)};
  const Rgba nearby[] = {Opaque(0.75f, 0.72f, 0.78f), Opaque(0.50f, 0.52f, 0.58f), Opaque(0.22f, 0.36f, 0.24f)};
  image.Paint(
      [range](float x, float y) { return Inside((kShoreY - RidgeHeight(x, range)) - y); },
      [&, range](float x, float y) {
        // depth is 0 on the ridgeline and 1 a full ridge height below it, so the colour moves from
        // distant to nearby down the slope.
        const float depth = (y - (kShoreY - RidgeHeight(x, range))) / RidgeHeight(x, range);
        const float texture = kGround.Fractal(x / kLandscapeWidth, y / kLandscapeHeight, 4) - 0.5f;
        return Mix(distant[range], nearby[range], std::clamp(depth + texture * 0.3f, 0.0f, 1.0f));
      });
}

// Dark firs on the near hills.
void DrawTrees(Image& image) {
  Random random(5);
  for (int i = 0; i < 70; ++i) {
    const float cx = random.Range(0.0f, kLandscapeWidth);
    // Each tree's foot lies between 10% and 90% of the nearest range's height above the shore.
    const float ground = kShoreY - RidgeHeight(cx, 2) * random.Range(0.1f, 0.9f);
    const float height = random.Range(14.0f, 30.0f);
    const float halfWidth = height * 0.28f;
    image.Paint(
        [=](float x, float y) {
          if (y > ground || y < ground - height) return 0.0f;
          // A triangle: it has no width at the tip and halfWidth at the ground, e.g. 5.6 px for a
          // 20 px tree.
          const float allowed = halfWidth * (y - (ground - height)) / height;
          return Inside(std::abs(x - cx) - allowed);
        },
        [](float, float y) { return Opaque(0.08f, 0.17f + y * 0.0001f, 0.12f); });
  }
}

// The lake mirrors what lies above the shore, broken by small ripples.
void DrawLake(Image& image) {
  const Image above = image;
  for (int y = static_cast<int>(kShoreY); y < kLandscapeHeight; ++y)
    for (int x = 0; x < kLandscapeWidth; ++x) {
      const float distance = (y - kShoreY) / (kLandscapeHeight - kShoreY);
      // Zero-centred noise is scaled by 2 at the shore, rising to 12 at the bottom, so reflections
      // break up more towards the viewer.
      const float ripple = (kGround.Fractal(x / static_cast<float>(kLandscapeWidth) * 0.25f, y / 40.0f, 3) - 0.5f) *
                           (2.0f + distance * 10.0f);
      const int mx = std::clamp(x + static_cast<int>(ripple), 0, kLandscapeWidth - 1);
      // Row 500 reflects row 499, and the bottom row, 767, reflects row 232.
      const int my = std::clamp(static_cast<int>(2.0f * kShoreY - y - 1.0f), 0, kLandscapeHeight - 1);
      const Rgba mirrored = above.At(mx, my);
      const Rgba deep = Opaque(0.10f, 0.22f, 0.30f);
      // The deep colour takes 15% at the shore, rising to about 50% at the bottom.
      image.At(x, y) = Mix(Scaled(mirrored, 0.82f), deep, 0.15f + distance * 0.35f);
    }
}

// Meadow in front, rising to the left and right corners.
void DrawShore(Image& image) {
  // The bank sits 40 px above the bottom near u = 0.45 and rises towards both sides. Leaving the
  // noise aside, it is about 94 px higher at u = 0 and about 147 px higher at u = 1.
  const auto bankTop = [](float x) {
    const float u = x / kLandscapeWidth;
    return kLandscapeHeight - 40.0f - 150.0f * (std::pow(std::abs(u - 0.45f) * 1.8f, 2.2f)) -
           25.0f * (kRidges.Fractal(u, 0.8f, 5) - 0.5f);
  };
  image.Paint([&](float x, float y) { return Inside(bankTop(x) - y); },
              [&](float x, float y) {
                const float grass = kGround.Fractal(x / kLandscapeWidth * 2.0f, y / kLandscapeHeight * 6.0f, 5);
                const float shade = SmoothStep(bankTop(x), bankTop(x) + 90.0f, y);
                const Rgba lit = Opaque(0.38f + grass * 0.18f, 0.55f + grass * 0.14f, 0.2f);
                const Rgba dark = Opaque(0.18f, 0.33f + grass * 0.1f, 0.12f);
                return Mix(lit, dark, shade);
              });
}

}  // namespace

Image DrawStockLandscape() {
  Image image(kLandscapeWidth, kLandscapeHeight);
  // Each step paints over the last. The lake must follow everything it reflects and come before
  // the shore that overlaps it.
  image.Fill([](float x, float y) { return SkyAt(x, y); });
  DrawClouds(image);
  for (int range = 0; range < 3; ++range) DrawRange(image, range);
  DrawTrees(image);
  DrawLake(image);
  DrawShore(image);
  return image;
}
