// The pictures of the particle templates: creatures and lights drawn on
// transparency, each facing right and standing upright, since the particle
// kinds mirror and slant them.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "core/Angles.h"

namespace {

// Signed distance (pixels, about) to an ellipse with semi-axes a (x) and b (y).
float EllipseDistance(float x, float y, float cx, float cy, float a, float b) {
  return (std::hypot((x - cx) / a, (y - cy) / b) - 1.0f) * std::min(a, b);
}

// One bird seen from the side, its wings at lift -1 (down) .. 1 (up), in a
// frame of w x h whose left edge is at x0.
void PaintBird(Image& image, float x0, float w, float h, float lift) {
  const float cx = x0 + w * 0.5f, cy = h * 0.55f;
  const Rgba ink = Opaque(0.12f, 0.12f, 0.14f);
  const float tipY = cy - lift * h * 0.38f;
  const float elbowY = cy - lift * h * 0.22f;
  const auto wings = [=](float x, float y) {
    const float d = std::min({SegmentDistance(x, y, cx, cy, cx - w * 0.2f, elbowY),
                              SegmentDistance(x, y, cx - w * 0.2f, elbowY, cx - w * 0.42f, tipY),
                              SegmentDistance(x, y, cx, cy, cx + w * 0.2f, elbowY),
                              SegmentDistance(x, y, cx + w * 0.2f, elbowY, cx + w * 0.42f, tipY)});
    return Inside(d - h * 0.045f);
  };
  image.Paint(wings, [=](float, float) { return ink; });
  image.Paint([=](float x, float y) { return Inside(EllipseDistance(x, y, cx + w * 0.04f, cy, w * 0.14f, h * 0.07f)); },
              [=](float, float) { return ink; });
}

}  // namespace

Image DrawBirdStrip() {
  constexpr int kFrame = 96, kHeight = 64, kFrames = 4;
  const float lifts[kFrames] = {1.0f, 0.3f, -0.6f, 0.3f};
  Image image(kFrame * kFrames, kHeight);
  for (int k = 0; k < kFrames; ++k)
    PaintBird(image, static_cast<float>(k * kFrame), static_cast<float>(kFrame), static_cast<float>(kHeight), lifts[k]);
  return image;
}

Image DrawFish() {
  constexpr float kW = 128, kH = 64;
  Image image(static_cast<int>(kW), static_cast<int>(kH));
  const auto body = [](float x, float y) { return Inside(EllipseDistance(x, y, 72, 32, 48, 20)); };
  // The tail: a triangle behind the body, pointing left.
  const auto tail = [](float x, float y) {
    const float reach = (30.0f - x) / 26.0f;
    return reach < 0.0f || reach > 1.0f ? 0.0f : Inside(std::fabs(y - 32.0f) - 4.0f - reach * 20.0f);
  };
  const auto scales = [](float, float y) {
    // Orange on the back fading to pale gold under the belly.
    const float belly = std::clamp((y - 18.0f) / 30.0f, 0.0f, 1.0f);
    return Mix(Opaque(0.95f, 0.45f, 0.1f), Opaque(1.0f, 0.85f, 0.55f), belly);
  };
  image.Paint(tail, [](float, float) { return Opaque(0.9f, 0.4f, 0.08f); });
  image.Paint(body, scales);
  image.Paint([](float x, float y) { return Inside(std::hypot(x - 104, y - 27) - 4.0f); },
              [](float, float) { return Opaque(0.05f, 0.05f, 0.05f); });
  return image;
}

Image DrawGhost() {
  constexpr int kW = 96, kH = 128;
  Image image(kW, kH);
  // A round head on a sheet whose hem waves.
  const auto sheet = [](float x, float y) {
    const float head = EllipseDistance(x, y, 48, 46, 36, 38);
    const float hem = 112.0f + 8.0f * std::sin((x - 12.0f) / 72.0f * 3.0f * 2.0f * kPi);
    const float side = std::max(std::fabs(x - 48.0f) - 36.0f, y - hem);
    return Inside(y < 46.0f ? head : side);
  };
  image.Paint(sheet, [](float, float y) { return Grey(0.96f, 0.95f - 0.35f * (y / kH)); });
  for (float eye : {36.0f, 60.0f})
    image.Paint([=](float x, float y) { return Inside(EllipseDistance(x, y, eye, 44, 5, 8)); },
                [](float, float) { return Grey(0.1f); });
  return image;
}

Image DrawSparkle() {
  constexpr int kSide = 64;
  constexpr float c = kSide / 2.0f;
  Image image(kSide, kSide);
  image.Fill([=](float x, float y) {
    const float dx = std::fabs(x - c) / c, dy = std::fabs(y - c) / c;
    const float glow = std::exp(-10.0f * (dx * dx + dy * dy));
    // Four thin rays along the axes.
    const float rays = std::max(std::exp(-60.0f * dy) * (1.0f - dx), std::exp(-60.0f * dx) * (1.0f - dy));
    return Rgba{1.0f, 1.0f, 0.95f, std::clamp(glow + rays, 0.0f, 1.0f)};
  });
  return image;
}

Image DrawFogCloud() {
  constexpr int kSide = 256;
  const PeriodicNoise noise(29, 4, 4);
  Image image(kSide, kSide);
  image.Fill([&](float x, float y) {
    const float u = x / kSide, v = y / kSide;
    const float r = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
    const float body = 1.0f - SmoothStep(0.3f, 1.0f, r);
    return Grey(0.92f, std::clamp(body * (0.35f + 0.65f * noise.Fractal(u, v, 4)), 0.0f, 1.0f) * 0.8f);
  });
  return image;
}

Image DrawLightningBolt() {
  constexpr int kW = 128, kH = 256;
  // The bolt's corners from the top down.
  const float points[][2] = {{70, 0}, {52, 70}, {78, 96}, {46, 170}, {72, 188}, {58, 256}};
  Image image(kW, kH);
  image.Fill([&](float x, float y) {
    float d = 1e9f;
    for (std::size_t k = 0; k + 1 < std::size(points); ++k)
      d = std::min(d, SegmentDistance(x, y, points[k][0], points[k][1], points[k + 1][0], points[k + 1][1]));
    const float core = Inside(d - 2.5f);
    const float glow = std::exp(-d / 9.0f);
    return Mix(Rgba{0.55f, 0.65f, 1.0f, glow}, Rgba{1.0f, 1.0f, 1.0f, 1.0f}, core);
  });
  return image;
}

Image DrawLightRay() {
  constexpr int kW = 64, kH = 256;
  Image image(kW, kH);
  image.Fill([](float x, float y) {
    const float across = std::fabs(x / kW - 0.5f) * 2.0f;
    const float band = std::cos(std::min(across, 1.0f) * kPi * 0.5f);
    // Brightest near the top, where the light comes in.
    const float along = 1.0f - y / kH;
    return Rgba{1.0f, 1.0f, 0.9f, band * band * (0.25f + 0.75f * along)};
  });
  return image;
}

Image DrawRainDrop() {
  constexpr int kW = 16, kH = 64;
  Image image(kW, kH);
  // A thin streak, faint at its top and densest at the drop's head below.
  image.Fill([](float x, float y) {
    const float core = Inside(SegmentDistance(x, y, kW * 0.5f, 4.0f, kW * 0.5f, kH - 6.0f) - 1.5f);
    return Rgba{0.8f, 0.88f, 1.0f, core * (0.2f + 0.8f * y / kH)};
  });
  return image;
}

Image DrawGrassBlade() {
  constexpr float kW = 32, kH = 128;
  Image image(static_cast<int>(kW), static_cast<int>(kH));
  // A blade rooted at the bottom middle, narrowing and bending to its tip.
  const auto blade = [](float x, float y) {
    const float up = 1.0f - y / kH;
    const float middle = kW * 0.5f + 6.0f * up * up;
    return Inside(std::fabs(x - middle) - 5.0f * (1.0f - up) - 0.5f);
  };
  image.Paint(blade, [](float, float y) { return Mix(Opaque(0.1f, 0.35f, 0.08f), Opaque(0.45f, 0.75f, 0.2f), 1.0f - y / kH); });
  return image;
}

Image DrawFlower() {
  constexpr float kW = 96, kH = 192;
  Image image(static_cast<int>(kW), static_cast<int>(kH));
  // A stem standing on the bottom edge and a blossom of five petals on top.
  image.Paint([](float x, float y) { return Inside(SegmentDistance(x, y, 48, 190, 48, 60) - 2.5f); },
              [](float, float) { return Opaque(0.2f, 0.5f, 0.15f); });
  for (int k = 0; k < 5; ++k) {
    const float angle = static_cast<float>(k) * 2.0f * kPi / 5.0f;
    const float px = 48.0f + 20.0f * std::cos(angle), py = 44.0f + 20.0f * std::sin(angle);
    image.Paint([=](float x, float y) { return Inside(std::hypot(x - px, y - py) - 15.0f); },
                [](float, float) { return Opaque(0.95f, 0.35f, 0.55f); });
  }
  image.Paint([](float x, float y) { return Inside(std::hypot(x - 48, y - 44) - 9.0f); },
              [](float, float) { return Opaque(1.0f, 0.85f, 0.2f); });
  return image;
}

Image DrawDischargeStrip() {
  constexpr int kFrame = 128, kFrames = 4;
  Image image(kFrame * kFrames, kFrame);
  // Each frame a different jagged spark from the left edge to the right.
  for (int k = 0; k < kFrames; ++k) {
    float points[6][2];
    for (int i = 0; i < 6; ++i) {
      const float wobble = std::sin(static_cast<float>(i * 7 + k * 13)) * 30.0f;
      points[i][0] = static_cast<float>(k * kFrame) + static_cast<float>(i) * (kFrame - 1) / 5.0f;
      points[i][1] = kFrame * 0.5f + (i == 0 || i == 5 ? 0.0f : wobble);
    }
    const float left = static_cast<float>(k * kFrame), right = left + kFrame;
    image.Paint(
        [=](float x, float y) {
          if (x < left || x >= right) return 0.0f;
          float d = 1e9f;
          for (int i = 0; i + 1 < 6; ++i)
            d = std::min(d, SegmentDistance(x, y, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]));
          return std::clamp(Inside(d - 1.5f) + std::exp(-d / 6.0f), 0.0f, 1.0f);
        },
        [](float, float) { return Rgba{0.75f, 0.85f, 1.0f, 1.0f}; });
  }
  return image;
}
