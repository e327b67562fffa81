#include "LakeGeometry.h"

#include <algorithm>
#include <initializer_list>

namespace {

// A negative fraction (a water height beyond the slider's range) is no water,
// not water below the picture.
float WaterFraction(float underWater) { return std::max(underWater, 0.0f); }

// The vertex order of the two triangles, as corners of a ScreenQuad.
constexpr ScreenQuad::Corner kTriangleCorners[kLakeWaveVertices] = {
    ScreenQuad::kLeftTop, ScreenQuad::kLeftBottom, ScreenQuad::kRightBottom,
    ScreenQuad::kLeftTop, ScreenQuad::kRightBottom, ScreenQuad::kRightTop};

}  // namespace

ScreenQuad LakeWaterQuad(float w, float h, float underWater) {
  const float f = WaterFraction(underWater);
  ScreenQuad quad;
  quad.SetRect(0, (1 - f) * h, w, h);
  // Picture v is y / H: the row at the waterline meets itself, and each row
  // below shows the row as far above it.
  for (const auto corner : {ScreenQuad::kLeftTop, ScreenQuad::kRightTop}) quad.corner[corner].v = 1 - f;
  for (const auto corner : {ScreenQuad::kLeftBottom, ScreenQuad::kRightBottom}) quad.corner[corner].v = 1 - 2 * f;
  return quad;
}

ScreenQuad LakeEdgeQuad(float w, float h, float underWater, unsigned edgeSize) {
  const float f = WaterFraction(underWater);
  const float waterline = (1 - f) * h;
  const float band = f > 0 ? static_cast<float>(edgeSize) : 0.0f;
  ScreenQuad quad;
  quad.SetRect(0, waterline - band, w, waterline);
  return quad;
}

void WriteLakeWaveMirror(std::span<DX_V::PT2, kLakeWaveVertices> vertices, const ScreenQuad& water) {
  for (unsigned i = 0; i < kLakeWaveVertices; ++i) {
    const GridVertex& c = water.corner[kTriangleCorners[i]];
    DX_V::PT2& v = vertices[i];
    v.x = c.x;
    v.y = c.y;
    v.z = 0;
    v.u1 = c.u;
    v.v1 = c.v;
  }
}

void WriteLakeWaveBumpCoordinates(std::span<DX_V::PT2, kLakeWaveVertices> vertices, float s) {
  constexpr float kNear = 0.01f;
  for (unsigned i = 0; i < kLakeWaveVertices; ++i) {
    const ScreenQuad::Corner corner = kTriangleCorners[i];
    const bool right = corner == ScreenQuad::kRightTop || corner == ScreenQuad::kRightBottom;
    const bool bottom = corner == ScreenQuad::kLeftBottom || corner == ScreenQuad::kRightBottom;
    vertices[i].u0 = right ? s : kNear;
    vertices[i].v0 = bottom ? s : kNear;
  }
}
