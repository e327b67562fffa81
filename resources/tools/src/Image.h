// A picture being drawn: linear RGBA floats in 0..1, row by row from the top.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Opaque(float r, float g, float b) { return {r, g, b, 1.0f}; }
inline Rgba Grey(float v, float a = 1.0f) { return {v, v, v, a}; }
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Scaled(const Rgba& c, float k);

class Image {
 public:
  Image(int width, int height, Rgba fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Lays c over the pixel with c's alpha times coverage ("over").
  void Blend(int x, int y, const Rgba& c, float coverage = 1.0f);
  // Fills every pixel from a function of the pixel centre (x + 0.5, y + 0.5).
  template <class Shader>
  void Fill(Shader shader) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) At(x, y) = shader(x + 0.5f, y + 0.5f);
  }
  // Lays a shape over the picture: coverage(px, py) in 0..1 at each pixel
  // centre, colour(px, py) what it lays there.
  template <class Coverage, class Colour>
  void Paint(Coverage coverage, Colour colour) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const float k = coverage(x + 0.5f, y + 0.5f);
        if (k > 0.0f) Blend(x, y, colour(x + 0.5f, y + 0.5f), k);
      }
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Shape helpers: smooth edges one pixel wide.
float SmoothStep(float edge0, float edge1, float x);
// 1 inside a distance d < 0, 0 outside, a one-pixel ramp between.
float Inside(float signedDistance);
// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);
