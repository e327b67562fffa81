// The height field under the water-rings light: a grid of cells, each with a
// height and a vertical velocity, on which drops push rings that spread, damp
// and keep the surface level. It also turns the field into the vertices and
// the triangle strip of the water mesh; putting them on the device is
// RippleSimulation's part.
//
// The water lies in the x-z plane of its own world (y up), width x height
// units centred on the origin; cells are stored row by row, row 0 at z =
// -height / 2. The first and last rows and the first column are held at rest;
// columns wrap, so the last column's right-hand neighbours are the first
// column's cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "WaterShading.h"

struct RippleCell {
  float height = 0;
  float velocity = 0;
};

// One vertex of the water mesh as the device reads it.
struct WaterVertex {
  // D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1
  static constexpr std::uint32_t FVF = 0x152;
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse;
  float u, v;
};
static_assert(sizeof(WaterVertex) == 36);

struct WaterPoint {
  float x = 0, y = 0, z = 0;
};

// How the field moves, from the light's settings.
struct RippleSettings {
  // Scales each sub-step's velocity into height.
  float waveFactor = 1;
  // The velocity a drop takes from the cell it hits, times 4.
  float dropStrength = 0.5f;
  // Share of its velocity a cell keeps per sub-step.
  float damping = 0.99f;
  // How far the picture under the water is bent.
  float refractionScale = 0.2f;
};

struct RippleGridSize {
  int columns = 0;
  int rows = 0;
  int Cells() const { return columns * rows; }
};

// 16-bit indices: at most this many cells.
inline constexpr int kMaxRippleCells = 65536;
// The smallest side that leaves a cell off the held border for drops (and
// the size of the field before its first setup).
inline constexpr int kMinRippleSide = 4;

// The grid for water of width x height units: about density x 128 columns and
// as many rows as keep the cells square, times rowsFactor, both even, at most
// kMaxRippleCells cells and at least kMinRippleSide on each side.
RippleGridSize RippleGridSizeFor(float width, float height, float rowsFactor, float density);

// The triangle strip that covers a columns x rows grid: a spiral from the
// outside in, one band of cells per side and ring. Its length in indices.
std::size_t SpiralStripLength(int columns, int rows);
// Writes as much of the strip as fits; entries beyond its end are 0.
void WriteSpiralStrip(std::span<std::uint16_t> indices, int columns, int rows);

class RippleField {
 public:
  static constexpr int kSubSteps = 4;
  // Where the refracted view rays end: a bowl of this radius around the point
  // this far above the surface.
  static constexpr float kBowlRadius = 35.0f;
  static constexpr float kBowlCentreHeight = 20.0f;

  // A fresh, level field on the grid that RippleGridSizeFor gives.
  void Setup(float width, float height, float rowsFactor, float density);
  // Every cell at rest at height 0.
  void Calm();
  // A drop on a random cell off the border.
  void AddDrop();
  // A drop on the given cell (1 .. columns - 2, 1 .. rows - 2): it and its
  // neighbours lose velocity, the cell most.
  void AddDropAt(int column, int row);
  // The four sub-steps of one frame.
  void Step();
  // One sub-step: velocities from the neighbours, then heights, less the mean.
  void SubStep();

  // The lit, refracting mesh of the current field seen from eye: one vertex per
  // cell (vertices must hold VertexCount()).
  void WriteVertices(std::span<WaterVertex> vertices, const WaterPoint& eye) const;

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellCount() const { return columns_ * rows_; }
  int VertexCount() const { return CellCount(); }
  std::size_t IndexCount() const { return SpiralStripLength(columns_, rows_); }
  float Width() const { return width_; }
  float Height() const { return height_; }
  float Mean() const { return mean_; }
  int DropCount() const { return drops_; }
  const RippleCell& At(int column, int row) const { return cells_[Index(column, row)]; }
  // Sum of all heights (the level the field keeps).
  double HeightSum() const;

  RippleSettings settings;

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  // Column indices wrap round the grid.
  int WrapColumn(int column) const { return (column % columns_ + columns_) % columns_; }
  float HeightAt(int column, int row) const;
  void UpdateVelocities();
  void UpdateHeights();
  WaterVertex MakeVertex(int column, int row, const WaterPoint& eye) const;

  float width_ = 30;
  float height_ = 30;
  float inverseWidth_ = 1.0f / 30;
  float inverseHeight_ = 1.0f / 30;
  float mean_ = 0;
  int columns_ = kMinRippleSide;
  int rows_ = kMinRippleSide;
  std::vector<RippleCell> cells_ = std::vector<RippleCell>(kMinRippleSide * kMinRippleSide);
  int drops_ = 0;
};
