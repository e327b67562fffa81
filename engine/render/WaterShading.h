// How a view ray meets the water surface, tabulated by the cosine of the angle
// between the view direction and the surface normal (256 steps over [0, 1)):
// the two factors of the refracted ray's direction for water of index 1.333,
// and a black vertex colour whose alpha falls from 253 (grazing view) to 0
// (looking straight down).
#pragma once

#include <array>
#include <cstdint>

struct WaterShade {
  // The refracted direction is rayScale x (normalWeight x normal + toEye).
  float normalWeight = 0;
  float rayScale = 0;
  std::uint32_t colour = 0;
};

inline constexpr int kWaterShadeSteps = 256;
using WaterShadingTable = std::array<WaterShade, kWaterShadeSteps>;

// The program's one table, computed on the first call.
const WaterShadingTable& BuildShadingTable();

// The entry of step i (0..255), as the table holds it.
WaterShade ComputeWaterShade(int i);
