// The pictures of the catalogue's butterflies and falling leaves: a wing and
// an autumn leaf.
#include <algorithm>
#include <cmath>

#include "Pictures.h"
#include "core/Angles.h"

namespace {

}  // namespace

Image DrawButterflyWing() {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  image.Fill([&](float x, float y) {
    const float u = x / kSize, v = y / kSize;
    // Distance and direction from the wing's root.
    const float reach = std::hypot(u, v - 0.5f);
    const float angle = std::atan2(v - 0.5f, u);
    Rgba colour = Mix(Opaque(0.75f, 0.3f, 0.05f), Opaque(0.98f, 0.6f, 0.12f), SmoothStep(0.05f, 0.5f, reach));
    // Dark veins fanning out from the root.
    const float vein = std::abs(std::sin(angle * 7.0f)) * reach * kSize;
    colour = Mix(colour, Opaque(0.08f, 0.05f, 0.03f), Inside(vein - 3.0f));
    // A black border with a row of white spots.
    if (reach > 0.78f) {
      const float spot = std::hypot(reach - 0.86f, std::fmod(angle + kPi, 0.16f) - 0.08f) * kSize;
      colour = Mix(Opaque(0.06f, 0.04f, 0.04f), Opaque(0.95f, 0.93f, 0.88f), Inside(spot - 5.0f));
    }
    return colour;
  });
  return image;
}

Image DrawLeaf() {
  constexpr int kSize = 128;
  constexpr float c = kSize * 0.5f;
  Image image(kSize, kSize, Grey(0.0f, 0.0f));
  // The blade: widest a little below the middle, pointed at the tip (top).
  const auto halfWidth = [](float t) {
    return t <= 0.0f || t >= 1.0f ? 0.0f : 0.42f * std::pow(std::sin(kPi * std::pow(t, 0.8f)), 0.9f);
  };
  image.Paint(
      [&](float x, float y) {
        const float t = 1.0f - (y - 8.0f) / (kSize - 20.0f);
        return Inside((std::abs(x - c) - halfWidth(t) * kSize) * 1.0f);
      },
      [&](float x, float y) {
        const float t = 1.0f - (y - 8.0f) / (kSize - 20.0f);
        const Rgba autumn = Mix(Opaque(0.85f, 0.25f, 0.05f), Opaque(0.95f, 0.7f, 0.1f), t);
        const float side = std::abs(x - c);
        // Midrib and side veins running out towards the tip.
        const float vein = std::min(side, std::abs(std::fmod(y - 8.0f + side * 0.8f, 18.0f) - 9.0f) * 0.6f);
        return Mix(autumn, Opaque(0.55f, 0.2f, 0.05f), Inside(vein - 1.0f) * 0.8f);
      });
  // The stalk.
  image.Paint([&](float x, float y) { return Inside(SegmentDistance(x, y, c, kSize - 14.0f, c, kSize - 2.0f) - 1.5f); },
              [](float, float) { return Opaque(0.45f, 0.25f, 0.08f); });
  return image;
}
