// Glyphs of the falling code: each one a few strokes on a 4 x 6 grid, all
// made up here (no alphabet of any script), white with a faint glow.
#include <cmath>
#include <vector>

#include "Noise.h"
#include "Pictures.h"

namespace {

// 32 glyphs: the light's slot count is height / width + 2 = 32 for a strip
// 32 pixels wide and 960 high, so each glyph has a 32 x 30 slot.
constexpr int kGlyphWidth = 32;
constexpr int kGlyphs = 32;
constexpr int kSlotHeight = kGlyphWidth * (kGlyphs - 2) / kGlyphs;
constexpr int kColumns = 4, kRows = 6;

struct Stroke {
  int x0, y0, x1, y1;  // grid points
};

std::vector<Stroke> GlyphStrokes(Random& random) {
  std::vector<Stroke> strokes;
  // A spine gives every glyph some weight, then a few random strokes.
  const int spine = random.Below(kColumns);
  strokes.push_back({spine, random.Below(2), spine, kRows - 1 - random.Below(2)});
  const int count = 2 + random.Below(3);
  for (int i = 0; i < count; ++i) {
    const int x0 = random.Below(kColumns), y0 = random.Below(kRows);
    const int kind = random.Below(3);
    const int length = 1 + random.Below(3);
    if (kind == 0) strokes.push_back({x0, y0, std::min(x0 + length, kColumns - 1), y0});
    if (kind == 1) strokes.push_back({x0, y0, x0, std::min(y0 + length, kRows - 1)});
    if (kind == 2) strokes.push_back({x0, y0, std::min(x0 + 1, kColumns - 1), std::min(y0 + length, kRows - 1)});
  }
  return strokes;
}

void DrawGlyph(Image& image, int slot, const std::vector<Stroke>& strokes) {
  const float left = 6.0f, top = slot * kSlotHeight + 4.0f;
  const float stepX = (kGlyphWidth - 12.0f) / (kColumns - 1), stepY = (kSlotHeight - 8.0f) / (kRows - 1);
  const float slotTop = slot * kSlotHeight, slotBottom = slotTop + kSlotHeight;
  image.Paint(
      [&](float x, float y) {
        if (y < slotTop || y >= slotBottom) return 0.0f;
        float nearest = 1e9f;
        for (const Stroke& s : strokes)
          nearest = std::min(nearest, SegmentDistance(x, y, left + s.x0 * stepX, top + s.y0 * stepY,
                                                      left + s.x1 * stepX, top + s.y1 * stepY));
        const float line = Inside(nearest - 1.3f);
        const float glow = std::exp(-nearest / 2.5f) * 0.35f;
        return std::max(line, glow);
      },
      [](float, float) { return Grey(1.0f); });
}

}  // namespace

Image DrawGlyphStrip() {
  Image image(kGlyphWidth, kSlotHeight * kGlyphs, Grey(1.0f, 0.0f));
  Random random(97);
  for (int slot = 0; slot < kGlyphs; ++slot) DrawGlyph(image, slot, GlyphStrokes(random));
  return image;
}
