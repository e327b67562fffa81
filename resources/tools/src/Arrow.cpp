// The arrow of the editor's direction control.
#include <algorithm>

#include "Pictures.h"

// Draws a 64-pixel transparent square holding a blue arrow that points right.
Image DrawDirectionArrow() {
  constexpr int kSize = 64;
  Image image(kSize, kSize, Grey(0.0f, 0.0f));
  image.Paint(
      [](float x, float y) {
        const float shaft = SegmentDistance(x, y, 10, 32, 54, 32);
        const float upper = SegmentDistance(x, y, 54, 32, 38, 18);
        const float lower = SegmentDistance(x, y, 54, 32, 38, 46);
        // Coverage comes from the distance to the nearest of the three strokes minus 3.5, which
        // gives strokes about 7 pixels wide.
        return Inside(std::min({shaft, upper, lower}) - 3.5f);
      },
      [](float, float) { return Opaque(0.1f, 0.25f, 0.6f); });
  return image;
}
