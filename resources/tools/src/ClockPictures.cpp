// The clock face and the hand.
#include <array>
#include <cmath>
#include <vector>

#include "Pictures.h"
#include "core/Angles.h"

namespace {

// A stroke from (x0, y0) to (x1, y1). Numerals give it in a 0..1 box; labels and marks give it in
// pixels.
struct Segment {
  float x0, y0, x1, y1;
};

// Numerals as strokes in a 0..1 box (y down): 1, 2, 3, 6, 9.
std::vector<Segment> Numeral(int value) {
  // Only digits 1, 2, 3, 6 and 9 have strokes. Any other value gives none and so draws nothing.
  switch (value) {
    case 1: return {{0.5f, 0.0f, 0.5f, 1.0f}, {0.5f, 0.0f, 0.3f, 0.2f}};
    case 2: return {{0.1f, 0.15f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.9f, 0.2f}, {0.9f, 0.2f, 0.9f, 0.4f},
                    {0.9f, 0.4f, 0.1f, 1.0f}, {0.1f, 1.0f, 0.9f, 1.0f}};
    case 3: return {{0.1f, 0.0f, 0.9f, 0.0f}, {0.9f, 0.0f, 0.4f, 0.45f}, {0.4f, 0.45f, 0.9f, 0.65f},
                    {0.9f, 0.65f, 0.8f, 0.95f}, {0.8f, 0.95f, 0.1f, 1.0f}};
    case 6: return {{0.8f, 0.0f, 0.2f, 0.5f}, {0.2f, 0.5f, 0.15f, 0.85f}, {0.15f, 0.85f, 0.5f, 1.0f},
                    {0.5f, 1.0f, 0.85f, 0.8f}, {0.85f, 0.8f, 0.75f, 0.5f}, {0.75f, 0.5f, 0.2f, 0.55f}};
    case 9: return {{0.2f, 1.0f, 0.8f, 0.5f}, {0.8f, 0.5f, 0.85f, 0.15f}, {0.85f, 0.15f, 0.5f, 0.0f},
                    {0.5f, 0.0f, 0.15f, 0.2f}, {0.15f, 0.2f, 0.25f, 0.5f}, {0.25f, 0.5f, 0.8f, 0.45f}};
    default: return {};
  }
}

// Strokes of the text at the given centre and glyph height, in pixels.
std::vector<Segment> Label(const std::vector<int>& digits, float cx, float cy, float height) {
  // A glyph is 0.55 of its height wide, and glyphs are 0.15 of the height apart. For two digits at
  // height 10 the total is 5.5 + 1.5 + 5.5 = 12.5, so the first glyph starts 6.25 left of cx.
  const float width = height * 0.55f, gap = height * 0.15f;
  const float total = digits.size() * width + (digits.size() - 1) * gap;
  std::vector<Segment> strokes;
  float left = cx - total * 0.5f;
  for (const int digit : digits) {
    for (const Segment& s : Numeral(digit))
      strokes.push_back({left + s.x0 * width, cy - height * 0.5f + s.y0 * height, left + s.x1 * width,
                         cy - height * 0.5f + s.y1 * height});
    left += width + gap;
  }
  return strokes;
}

// Starts at a distance that no stroke width reaches, so an empty list covers nothing.
float Nearest(const std::vector<Segment>& strokes, float x, float y) {
  float nearest = 1e9f;
  for (const Segment& s : strokes) nearest = std::min(nearest, SegmentDistance(x, y, s.x0, s.y0, s.x1, s.y1));
  return nearest;
}

}  // namespace

Image DrawClockFace() {
  constexpr int kSize = 512;
  constexpr float c = kSize * 0.5f, radius = kSize * 0.5f - 2.0f;
  Image image(kSize, kSize, Grey(1.0f, 0.0f));
  // Brass rim and a cream dial, a little darker towards the rim.
  image.Paint([&](float x, float y) { return Inside(std::hypot(x - c, y - c) - radius); },
              [&](float x, float y) {
                const float r = std::hypot(x - c, y - c) / radius;
                // The outer 8% of the radius is the brass rim. Its cosine bevel is brightest at r
                // = 0.96, where the argument is zero, and darkens towards both edges.
                if (r > 0.92f) {
                  const float bevel = std::cos((r - 0.96f) / 0.04f * 1.4f);
                  return Scaled(Opaque(0.78f, 0.6f, 0.3f), 0.55f + 0.45f * bevel);
                }
                return Mix(Opaque(0.98f, 0.96f, 0.9f), Opaque(0.88f, 0.84f, 0.74f), r * r);
              });
  std::vector<Segment> hourMarks, minuteMarks;
  // Angles run clockwise from twelve; y subtracts the cosine because y runs down. Every fifth
  // minute is an hour mark, starting at 0.76 of the radius instead of 0.84.
  for (int minute = 0; minute < 60; ++minute) {
    const float angle = minute * 2.0f * kPi / 60.0f;
    const bool hour = minute % 5 == 0;
    const float inner = radius * (hour ? 0.76f : 0.84f), outer = radius * 0.88f;
    (hour ? hourMarks : minuteMarks)
        .push_back({c + std::sin(angle) * inner, c - std::cos(angle) * inner, c + std::sin(angle) * outer,
                    c - std::cos(angle) * outer});
  }
  // Only 12, 3, 6 and 9 are labelled, at quarter turns. 12 is drawn as the digits 1 and 2.
  const std::array<std::pair<std::vector<int>, float>, 4> numerals = {
      {{{1, 2}, 0.0f}, {{3}, 0.25f}, {{6}, 0.5f}, {{9}, 0.75f}}};
  std::vector<Segment> text;
  for (const auto& [digits, turn] : numerals) {
    const float angle = turn * 2.0f * kPi;
    // Labels are centred at 0.6 of the radius and are 0.16 of the radius tall, about 41 pixels for
    // a radius of 254.
    const auto label = Label(digits, c + std::sin(angle) * radius * 0.6f, c - std::cos(angle) * radius * 0.6f,
                             radius * 0.16f);
    text.insert(text.end(), label.begin(), label.end());
  }
  image.Paint(
      [&](float x, float y) {
        // All three kinds share one colour, so the strongest of their coverages is used.
        return std::max({Inside(Nearest(hourMarks, x, y) - 4.5f), Inside(Nearest(minuteMarks, x, y) - 1.2f),
                         Inside(Nearest(text, x, y) - 3.5f)});
      },
      [](float, float) { return Opaque(0.12f, 0.12f, 0.16f); });
  return image;
}

Image DrawClockHands() {
  constexpr int kWidth = 64, kHeight = 256;
  // The hand meshes turn about the point 0.84 of the way down the picture;
  // the tip is at the top.
  constexpr float kPivot = 0.84f;
  // Every pixel has the hand's colour. Only the alpha set by Fill shapes the hand.
  Image image(kWidth, kHeight, Opaque(0.1f, 0.1f, 0.14f));
  image.Fill([&](float x, float y) {
    const float u = x / kWidth * 2.0f - 1.0f, v = y / kHeight;
    float halfWidth = 0.0f;
    // The blade widens from half width 0.12 at v 0.02 to 0.67 at the pivot, then narrows to 0.27
    // at v 0.97. Outside that range halfWidth stays 0, leaving only the hub.
    if (v > 0.02f && v < kPivot) halfWidth = 0.12f + 0.55f * (v - 0.02f) / (kPivot - 0.02f);
    if (v >= kPivot && v < 0.97f) halfWidth = 0.67f - 0.4f * (v - kPivot) / (0.97f - kPivot);
    // The hub is a disc around the pivot with radius 0.45 of the width, 28.8 pixels. The min joins
    // it to the blade, with both measured in pixels.
    const float hub = std::hypot(u * kWidth * 0.5f, (v - kPivot) * kHeight) - kWidth * 0.45f;
    const float edge = std::min((std::abs(u) - halfWidth) * kWidth * 0.5f, hub);
    return Rgba{0.1f, 0.1f, 0.14f, Inside(edge)};
  });
  return image;
}
