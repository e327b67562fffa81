// The stock pattern of the pattern brush.
#include <algorithm>
#include <array>
#include <cmath>

#include "Pictures.h"
#include "core/Angles.h"

namespace {

constexpr int kTile = 128;

struct Flower {
  float x, y, radius, turn;
  Rgba petals;
};

// Two large and two small flowers; each is drawn at its place and at the
// places one tile away, so that the flowers cut by an edge go on at the
// opposite edge and the tiles join without a seam.
const std::array<Flower, 4> kFlowers = {{
    {34.0f, 36.0f, 27.0f, 0.2f, Opaque(0.95f, 0.55f, 0.7f)},
    {98.0f, 100.0f, 25.0f, 0.9f, Opaque(0.6f, 0.7f, 1.0f)},
    {100.0f, 30.0f, 14.0f, 0.5f, Opaque(1.0f, 0.95f, 0.85f)},
    {28.0f, 98.0f, 15.0f, 0.1f, Opaque(0.85f, 0.6f, 1.0f)},
}};

// Signed distance (pixels, about) to an ellipse with semi-axes a (along the
// angle) and b, centred at (cx, cy).
float EllipseDistance(float x, float y, float cx, float cy, float angle, float a, float b) {
  const float dx = x - cx, dy = y - cy;
  const float along = dx * std::cos(angle) + dy * std::sin(angle);
  const float across = -dx * std::sin(angle) + dy * std::cos(angle);
  return (std::hypot(along / a, across / b) - 1.0f) * std::min(a, b);
}

// The flower's coverage at (x, y): five petals round the heart.
float PetalCoverage(const Flower& f, float x, float y) {
  float nearest = 1e9f;
  for (int k = 0; k < 5; ++k) {
    const float angle = f.turn + 2.0f * kPi * static_cast<float>(k) / 5.0f;
    const float px = f.x + std::cos(angle) * f.radius * 0.55f;
    const float py = f.y + std::sin(angle) * f.radius * 0.55f;
    nearest = std::min(nearest, EllipseDistance(x, y, px, py, angle, f.radius * 0.45f, f.radius * 0.28f));
  }
  return Inside(nearest);
}

float HeartCoverage(const Flower& f, float x, float y) {
  return Inside(std::hypot(x - f.x, y - f.y) - f.radius * 0.22f);
}

// The coverage of a shape of the flower at the tile point (x, y), taking the
// flower's copies in the eight neighbouring tiles into account.
template <class Shape>
float Wrapped(const Flower& f, float x, float y, Shape shape) {
  float coverage = 0.0f;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      coverage = std::max(coverage, shape(f, x + static_cast<float>(i * kTile), y + static_cast<float>(j * kTile)));
  return coverage;
}

}  // namespace

Image DrawPatternTile() {
  Image image(kTile, kTile, Grey(0.0f, 0.0f));
  for (const Flower& flower : kFlowers) {
    image.Paint([&](float x, float y) { return Wrapped(flower, x, y, PetalCoverage); },
                [&](float x, float y) {
                  // Petals pale towards their tips.
                  const float reach = std::hypot(x - flower.x, y - flower.y) / flower.radius;
                  return Mix(flower.petals, Opaque(1.0f, 1.0f, 1.0f), std::clamp(reach - 0.4f, 0.0f, 0.5f));
                });
    image.Paint([&](float x, float y) { return Wrapped(flower, x, y, HeartCoverage); },
                [](float, float) { return Opaque(1.0f, 0.8f, 0.2f); });
  }
  return image;
}
