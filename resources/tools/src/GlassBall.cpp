// The glass ball's highlight, its rim shade and its stand.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

namespace {
constexpr int kDiscSize = 256;

// Distance from the centre of a kDiscSize square, 1 on the inscribed circle.
float DiscRadius(float x, float y) { return std::hypot(x / kDiscSize * 2.0f - 1.0f, y / kDiscSize * 2.0f - 1.0f); }
}  // namespace

Image DrawGlassHighlight() {
  Image image(kDiscSize, kDiscSize, Grey(1.0f, 0.0f));
  image.Fill([](float x, float y) {
    const float u = x / kDiscSize * 2.0f - 1.0f, v = y / kDiscSize * 2.0f - 1.0f;
    // A soft window reflection up and left, and a thin bright rim down right
    // where light leaves the glass.
    const float spot = std::exp(-(std::pow((u + 0.38f) / 0.28f, 2.0f) + std::pow((v + 0.42f) / 0.18f, 2.0f)));
    const float r = DiscRadius(x, y);
    const float rim = std::exp(-std::pow((r - 0.93f) / 0.03f, 2.0f)) * SmoothStep(0.1f, 0.8f, (u + v) * 0.7f);
    return Grey(1.0f, std::clamp(spot * 0.85f + rim * 0.6f, 0.0f, 1.0f) * (r < 1.0f ? 1.0f : 0.0f));
  });
  return image;
}

Image DrawGlassShade() {
  Image image(kDiscSize, kDiscSize);
  image.Fill([](float x, float y) {
    const float r = DiscRadius(x, y);
    // Glass looks thicker towards its edge: darker there, and more so below.
    const float below = 0.5f + 0.5f * (y / kDiscSize * 2.0f - 1.0f);
    const float alpha = SmoothStep(0.55f, 1.0f, r) * (0.45f + 0.3f * below) * Inside((r - 1.0f) * kDiscSize * 0.5f);
    return Rgba{0.02f, 0.04f, 0.08f, alpha};
  });
  return image;
}

Image DrawGlassStand() {
  constexpr int kWidth = 256, kHeight = 128;
  const PeriodicNoise grain(89, 4, 16);
  Image image(kWidth, kHeight, Grey(0.0f, 0.0f));
  // A turned wooden foot: a narrow cup at the top widening to a broad base.
  const auto halfWidthAt = [](float v) {
    if (v < 0.18f) return 0.30f + v * 0.3f;                  // cup rim
    if (v < 0.62f) return 0.22f + (v - 0.18f) * 0.25f;        // waist
    return 0.36f + SmoothStep(0.62f, 0.8f, v) * 0.12f;        // base
  };
  image.Paint(
      [&](float x, float y) {
        const float u = x / kWidth * 2.0f - 1.0f, v = y / kHeight;
        return Inside((std::abs(u) - halfWidthAt(v)) * kWidth * 0.5f) * Inside((v - 0.97f) * kHeight);
      },
      [&](float x, float y) {
        const float u = x / kWidth * 2.0f - 1.0f, v = y / kHeight;
        const float across = std::abs(u) / halfWidthAt(v);
        // Round wood: lit from the left, dark at the far edge, with grain
        // and turned rings.
        const float light = 0.45f + 0.55f * std::cos(std::clamp((u / halfWidthAt(v) + 0.35f) * 1.3f, -1.5f, 1.5f));
        const float rings = 0.9f + 0.1f * std::sin(v * 90.0f);
        const float wood = 0.85f + 0.3f * grain.Fractal(x / kWidth, y / kHeight, 4);
        const Rgba base = Opaque(0.45f, 0.27f, 0.13f);
        return Scaled(base, light * rings * wood * (1.0f - 0.25f * across * across));
      });
  return image;
}
