/*
 * Holds the colour arithmetic and edge helpers that the pictures shade with, and the per-pixel
 * "over" blend that Image::Paint calls for each covered pixel.
 */
#include "Image.h"

#include <cmath>

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Scaled(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::Blend(int x, int y, const Rgba& c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba& d = At(x, y);
  // Coverage scales the source alpha, and the clamp keeps sa in 0..1 even if coverage overshoots.
  const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  const float outA = sa + d.a * (1.0f - sa);
  // When both layers are fully transparent the pixel is reset, rather than dividing by zero.
  if (outA <= 0.0f) {
    d = {};
    return;
  }
  // Non-premultiplied "over".
  const float keep = d.a * (1.0f - sa);
  d.r = (c.r * sa + d.r * keep) / outA;
  d.g = (c.g * sa + d.g * keep) / outA;
  d.b = (c.b * sa + d.b * keep) / outA;
  d.a = outA;
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float Inside(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float lengthSquared = dx * dx + dy * dy;
  // A zero-length segment falls back to t = 0, which gives the plain distance to a.
  float t = lengthSquared > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
