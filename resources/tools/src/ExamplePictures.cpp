// The backgrounds of the example projects. Each leaves room for what its
// light and objects add: open water for the fish, a still pond for the rain's
// rings, dark sky for the falling code, and a sea band for the mirror.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Lays a shape over the pixels of a box only (shapes are small; the whole
// picture would be slow to visit for each).
template <class Coverage, class Colour>
void PaintBox(Image& image, float left, float top, float right, float bottom, Coverage coverage, Colour colour) {
  const int x0 = std::max(0, static_cast<int>(left) - 1);
  const int y0 = std::max(0, static_cast<int>(top) - 1);
  const int x1 = std::min(image.Width(), static_cast<int>(right) + 2);
  const int y1 = std::min(image.Height(), static_cast<int>(bottom) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float k = coverage(x + 0.5f, y + 0.5f);
      if (k > 0.0f) image.Blend(x, y, colour(x + 0.5f, y + 0.5f), k);
    }
}

void FillEllipse(Image& image, float cx, float cy, float rx, float ry, const Rgba& colour) {
  PaintBox(
      image, cx - rx, cy - ry, cx + rx, cy + ry,
      [=](float x, float y) {
        const float d = std::hypot((x - cx) / rx, (y - cy) / ry);
        return Inside((d - 1.0f) * std::min(rx, ry));
      },
      [=](float, float) { return colour; });
}

// A fir: a triangle on a short trunk, standing on (cx, ground).
void Fir(Image& image, float cx, float ground, float height, const Rgba& colour) {
  const float halfWidth = height * 0.3f;
  PaintBox(
      image, cx - halfWidth, ground - height, cx + halfWidth, ground,
      [=](float x, float y) {
        const float allowed = halfWidth * (y - (ground - height)) / height;
        const float layered = allowed * (0.85f + 0.15f * std::sin((y - ground) * 0.35f));
        return Inside(std::abs(x - cx) - layered);
      },
      [=](float, float y) { return Scaled(colour, 0.85f + 0.15f * (ground - y) / height); });
}

// --- Aquarium -------------------------------------------------------------

const PeriodicNoise kSand(41, 24, 8);
const PeriodicNoise kShafts(43, 12, 1);

void DrawWeed(Image& image, Random& random) {
  for (int i = 0; i < 26; ++i) {
    const float root = random.Range(0.0f, kWidth);
    const float height = random.Range(120.0f, 320.0f);
    const float phase = random.Range(0.0f, 6.28f);
    const float ground = random.Range(640.0f, 740.0f);
    const Rgba colour = Opaque(random.Range(0.05f, 0.2f), random.Range(0.4f, 0.65f), random.Range(0.2f, 0.35f));
    PaintBox(
        image, root - 40.0f, ground - height, root + 40.0f, ground,
        [=](float x, float y) {
          const float along = (ground - y) / height;
          const float centre = root + 18.0f * std::sin(along * 4.0f + phase) * along;
          return Inside(std::abs(x - centre) - 5.0f * (1.0f - along));
        },
        [=](float, float y) { return Scaled(colour, 0.7f + 0.3f * (ground - y) / height); });
  }
}

}  // namespace

Image DrawAquarium() {
  Image image(kWidth, kHeight);
  image.Fill([](float x, float y) {
    const float t = y / kHeight;
    Rgba water = Mix(Opaque(0.10f, 0.55f, 0.75f), Opaque(0.02f, 0.16f, 0.34f), t);
    // Light falling in slanted shafts from the surface.
    const float shaft = kShafts.Fractal((x + y * 0.35f) / kWidth, 0.0f, 3);
    return Mix(water, Opaque(0.6f, 0.9f, 1.0f), SmoothStep(0.55f, 0.8f, shaft) * 0.35f * (1.0f - t));
  });
  // The sandy floor, rising in dunes.
  image.Paint([](float x, float y) { return Inside(600.0f + 40.0f * std::sin(x / 140.0f) - y); },
              [](float x, float y) {
                const float grain = kSand.Fractal(x / kWidth, y / kHeight, 5);
                return Opaque(0.62f + grain * 0.2f, 0.55f + grain * 0.16f, 0.36f + grain * 0.1f);
              });
  Random random(151);
  for (int i = 0; i < 9; ++i) {
    const float cx = random.Range(0.0f, kWidth);
    const float r = random.Range(30.0f, 80.0f);
    FillEllipse(image, cx, random.Range(650.0f, 720.0f), r * 1.4f, r, Grey(random.Range(0.25f, 0.45f)));
  }
  DrawWeed(image, random);
  return image;
}

// --- Forest ---------------------------------------------------------------

namespace {

const PeriodicNoise kMoss(53, 32, 24);
constexpr float kPondY = 560.0f;

}  // namespace

Image DrawForest() {
  Image image(kWidth, kHeight);
  image.Fill([](float, float y) {
    const float t = y / kPondY;
    return Mix(Opaque(0.62f, 0.78f, 0.90f), Opaque(0.90f, 0.93f, 0.85f), std::min(t, 1.0f));
  });
  // Rows of firs, the far ones pale in the mist, the near ones dark.
  Random random(152);
  const Rgba rows[] = {Opaque(0.52f, 0.64f, 0.60f), Opaque(0.30f, 0.45f, 0.36f), Opaque(0.10f, 0.26f, 0.16f)};
  for (int row = 0; row < 3; ++row) {
    const float ground = 430.0f + row * 60.0f;
    for (float x = -20.0f; x < kWidth + 20.0f; x += random.Range(18.0f, 34.0f) + row * 8.0f)
      Fir(image, x, ground + random.Range(-10.0f, 10.0f), random.Range(140.0f, 220.0f) + row * 60.0f, rows[row]);
  }
  // The mossy floor and a pond that mirrors the sky.
  image.Paint([](float, float y) { return Inside(kPondY - 40.0f - y); },
              [](float x, float y) {
                const float moss = kMoss.Fractal(x / kWidth, y / kHeight, 5);
                return Opaque(0.18f + moss * 0.15f, 0.34f + moss * 0.2f, 0.12f);
              });
  FillEllipse(image, 520.0f, 660.0f, 380.0f, 85.0f, Opaque(0.45f, 0.60f, 0.70f));
  FillEllipse(image, 520.0f, 655.0f, 340.0f, 65.0f, Opaque(0.55f, 0.70f, 0.80f));
  return image;
}

// --- Night city -----------------------------------------------------------

Image DrawNightCity() {
  Image image(kWidth, kHeight);
  image.Fill([](float, float y) {
    const float t = y / kHeight;
    return Mix(Opaque(0.0f, 0.02f, 0.04f), Opaque(0.04f, 0.12f, 0.10f), t);
  });
  Random random(153);
  for (float x = 0.0f; x < kWidth;) {
    const float width = random.Range(50.0f, 120.0f);
    const float top = random.Range(260.0f, 560.0f);
    const Rgba wall = Opaque(0.02f, 0.05f + random.Range(0.0f, 0.04f), 0.04f);
    PaintBox(
        image, x, top, x + width, kHeight, [=](float px, float py) { return px < x + width - 4.0f && py > top; },
        [=](float, float) { return wall; });
    // Lit windows, a few of them.
    for (float wy = top + 12.0f; wy < kHeight - 20.0f; wy += 22.0f)
      for (float wx = x + 8.0f; wx < x + width - 16.0f; wx += 16.0f)
        if (random.Unit() < 0.3f) {
          const Rgba light = Opaque(0.35f, random.Range(0.75f, 1.0f), 0.45f);
          PaintBox(
              image, wx, wy, wx + 7.0f, wy + 10.0f, [](float, float) { return 1.0f; },
              [=](float, float) { return light; });
        }
    x += width;
  }
  return image;
}

// --- Seascape -------------------------------------------------------------

namespace {

const PeriodicNoise kWaves(61, 48, 64);
const PeriodicNoise kCliffs(67, 8, 1);
constexpr float kHorizonY = 430.0f;

}  // namespace

Image DrawSeascape() {
  Image image(kWidth, kHeight);
  image.Fill([](float x, float y) {
    if (y < kHorizonY) {
      const float t = y / kHorizonY;
      Rgba sky = Mix(Opaque(0.20f, 0.42f, 0.75f), Opaque(0.85f, 0.88f, 0.92f), t);
      const float sun = std::exp(-std::hypot(x - 260.0f, y - 180.0f) / 60.0f);
      return Mix(sky, Opaque(1.0f, 0.97f, 0.85f), std::min(sun * 1.5f, 1.0f));
    }
    const float t = (y - kHorizonY) / (kHeight - kHorizonY);
    const float wave = kWaves.Fractal(x / kWidth, t * t, 4);
    return Mix(Opaque(0.18f, 0.45f, 0.62f), Opaque(0.05f, 0.22f, 0.35f), t * 0.7f + (wave - 0.5f) * 0.3f);
  });
  // Cliffs on the right, standing in the sea.
  image.Paint(
      [](float x, float y) {
        const float top = kHorizonY - 40.0f - 220.0f * SmoothStep(600.0f, 900.0f, x) -
                          30.0f * (kCliffs.Fractal(x / kWidth, 0.3f, 5) - 0.5f);
        // Only the headland: the open sea meets the sky on the left.
        return y < kHorizonY + 30.0f ? Inside(top - y) * SmoothStep(560.0f, 640.0f, x) : 0.0f;
      },
      [](float x, float y) {
        const float rock = kCliffs.Fractal(x / kWidth * 3.0f, y / kHeight, 4);
        return Opaque(0.45f + rock * 0.2f, 0.40f + rock * 0.18f, 0.34f + rock * 0.12f);
      });
  // A sail on the horizon.
  PaintBox(
      image, 380.0f, kHorizonY - 50.0f, 420.0f, kHorizonY,
      [](float x, float y) { return Inside(std::abs(x - 400.0f) - (y - (kHorizonY - 50.0f)) * 0.35f); },
      [](float, float) { return Grey(0.96f); });
  return image;
}
