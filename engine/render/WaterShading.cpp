#include "WaterShading.h"

#include <cmath>

namespace {

constexpr float kRefractiveIndex = 1.333f;

}  // namespace

// a: cosine of the incidence angle; b: its sine; c: the sine of the refracted
// angle (Snell); d: the refracted angle's cosine.
WaterShade ComputeWaterShade(int i) {
  const float a = static_cast<float>(i) / static_cast<float>(kWaterShadeSteps);
  const float b = std::sin(std::acos(a));
  const float c = b / kRefractiveIndex;
  const float d = std::cos(std::asin(c));
  const std::uint32_t dark = static_cast<std::uint32_t>(kWaterShadeSteps - 1 - i);
  WaterShade shade;
  shade.normalWeight = (b / c) * d - a;
  shade.rayScale = -c / b;
  // The cube fits in 24 bits: its top byte, moved up into the alpha byte, is
  // kept and everything below it cleared, so the colour is black.
  shade.colour = ((dark * dark * dark) & 0xFFFF0000u) << 8;
  return shade;
}

const WaterShadingTable& BuildShadingTable() {
  static const WaterShadingTable table = [] {
    WaterShadingTable entries;
    for (int i = 0; i < kWaterShadeSteps; ++i) entries[static_cast<std::size_t>(i)] = ComputeWaterShade(i);
    return entries;
  }();
  return table;
}
