// Where the lake of a lake-mirror light lies on its picture, in picture pixels
// (x right, y down): the water from the waterline to the bottom edge shows the
// band of the same height just above the waterline, upside down.
//
// h is the fraction of the picture height under water; h <= 0 means no water
// (every quad is then empty).
#pragma once

#include <span>

#include "ScreenQuad.h"
#include "VertexFormats.h"

// The water: y from (1 - h) H (the waterline) to H, x from 0 to W. Its texture
// v runs from 1 - h at the waterline to 1 - 2h at the bottom, u from 0 to 1.
ScreenQuad LakeWaterQuad(float w, float h, float underWater);

// The soft band above the waterline: the full width, edgeSize pixels high.
ScreenQuad LakeEdgeQuad(float w, float h, float underWater, unsigned edgeSize);

// The water as a list of two triangles, (left-top, left-bottom, right-bottom)
// and (left-top, right-bottom, right-top), at z 0: positions and the second
// texture coordinate set (the mirrored picture) from the water quad.
inline constexpr unsigned kLakeWaveVertices = 6;
void WriteLakeWaveMirror(std::span<DX_V::PT2, kLakeWaveVertices> vertices, const ScreenQuad& water);

// The first texture coordinate set (the bump map over the water) for a wave
// scale s: (0.01, 0.01) at the left-top corner, (0.01, s) left-bottom, (s, s)
// right-bottom, (s, 0.01) right-top.
void WriteLakeWaveBumpCoordinates(std::span<DX_V::PT2, kLakeWaveVertices> vertices, float s);
