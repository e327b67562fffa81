#include "RippleField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kColumnsPerDensity = 128;
constexpr float kMaxRippleSide = static_cast<float>(kMaxRippleCells / kMinRippleSide);

// Shares of a drop's strength: the cell hit, each edge neighbour, each
// diagonal neighbour.
constexpr float kDropCentre = 0.25f;
constexpr float kDropEdge = 0.125f;
constexpr float kDropDiagonal = 0.0625f;

// Weights of the neighbours' heights in a cell's rest level, and the share of
// the distance to it that a sub-step adds to the velocity.
constexpr float kDiagonalWeight = 1.0f / 12;
constexpr float kEdgeWeight = 1.0f / 6;
constexpr float kPull = 0.25f;

// An even grid side from a float count: truncated, then its lowest bit
// dropped, kept within the sides that a grid may have (so that no count,
// however absurd its settings, overflows an int or leaves no cell for drops).
int EvenSide(float count) {
  if (!(count >= static_cast<float>(kMinRippleSide))) return kMinRippleSide;
  if (count >= kMaxRippleSide) return static_cast<int>(kMaxRippleSide);
  return static_cast<int>(count) & ~1;
}

struct Vec3 {
  float x, y, z;
};

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(float k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(Vec3 a) {
  const float length = std::sqrt(Dot(a, a));
  return length > 0 ? (1.0f / length) * a : a;
}

// The table step of a cosine: to the nearest step, within 0..255 (a field
// that has run away to infinities gives a cosine of NaN, which takes step 0).
int ShadeStep(float cosine) {
  const float step = cosine * static_cast<float>(kWaterShadeSteps - 1);
  if (!(step > 0)) return 0;
  if (step >= static_cast<float>(kWaterShadeSteps - 1)) return kWaterShadeSteps - 1;
  return static_cast<int>(std::lround(step));
}

}  // namespace

RippleGridSize RippleGridSizeFor(float width, float height, float rowsFactor, float density) {
  RippleGridSize size;
  size.columns = EvenSide(density * kColumnsPerDensity);
  size.rows = EvenSide(static_cast<float>(size.columns) * (height / width) * rowsFactor);
  if (size.Cells() > kMaxRippleCells) size.columns = (kMaxRippleCells / size.rows) & ~1;
  return size;
}

// --- the mesh's triangle strip ------------------------------------------------

namespace {

// Walks the spiral: along the top from left to right (each column's vertex on
// the ring's row and the one below it), down the right side (each row's vertex
// on the ring's column and the one left of it), back along the bottom, up the
// left side; then the same one cell further in, until the rings meet.
template <class Emit>
void WalkSpiral(int columns, int rows, Emit emit) {
  auto at = [columns](int row, int column) { return row * columns + column; };
  for (int left = 0, top = 0, right = columns - 1, bottom = rows - 1; left < right && top < bottom;
       ++left, ++top, --right, --bottom) {
    auto emitPair = [&](int a, int b) {
      emit(a);
      emit(b);
    };
    for (int c = left; c <= right; ++c) emitPair(at(top, c), at(top + 1, c));
    for (int r = top; r <= bottom; ++r) emitPair(at(r, right), at(r, right - 1));
    for (int c = right; c >= left; --c) emitPair(at(bottom, c), at(bottom - 1, c));
    for (int r = bottom; r >= top; --r) emitPair(at(r, left), at(r, left + 1));
  }
}

}  // namespace

std::size_t SpiralStripLength(int columns, int rows) {
  std::size_t length = 0;
  WalkSpiral(columns, rows, [&length](int) { ++length; });
  return length;
}

void WriteSpiralStrip(std::span<std::uint16_t> indices, int columns, int rows) {
  const int cells = columns * rows;
  std::size_t n = 0;
  WalkSpiral(columns, rows, [&](int index) {
    if (n < indices.size()) indices[n++] = static_cast<std::uint16_t>(index < cells ? index : 0);
  });
  std::fill(indices.begin() + static_cast<std::ptrdiff_t>(n), indices.end(), std::uint16_t{0});
}

// --- the field ----------------------------------------------------------------------

void RippleField::Setup(float width, float height, float rowsFactor, float density) {
  const RippleGridSize size = RippleGridSizeFor(width, height, rowsFactor, density);
  columns_ = size.columns;
  rows_ = size.rows;
  width_ = width;
  height_ = height;
  inverseWidth_ = 1.0f / width;
  inverseHeight_ = 1.0f / height;
  mean_ = 0;
  drops_ = 0;
  cells_.assign(static_cast<std::size_t>(size.Cells()), RippleCell{});
}

void RippleField::Calm() {
  std::fill(cells_.begin(), cells_.end(), RippleCell{});
  mean_ = 0;
}

void RippleField::AddDrop() {
  const int column = 1 + std::rand() % (columns_ - 2);
  const int row = 1 + std::rand() % (rows_ - 2);
  AddDropAt(column, row);
}

void RippleField::AddDropAt(int column, int row) {
  if (column < 1 || column > columns_ - 2 || row < 1 || row > rows_ - 2) return;
  const float s = settings.dropStrength;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int away = (dr != 0) + (dc != 0);
      const float share = away == 0 ? kDropCentre : away == 1 ? kDropEdge : kDropDiagonal;
      cells_[Index(column + dc, row + dr)].velocity -= s * share;
    }
  }
  ++drops_;
}

void RippleField::Step() {
  for (int i = 0; i < kSubSteps; ++i) SubStep();
}

void RippleField::SubStep() {
  if (cells_.empty()) return;
  UpdateVelocities();
  UpdateHeights();
}

// In place, row by row: a held cell is set to rest where the walk meets it, so
// a neighbour read before that still sees what the last sub-step left there.
void RippleField::UpdateVelocities() {
  mean_ = 0;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      RippleCell& cell = cells_[Index(column, row)];
      if (row == 0 || row == rows_ - 1 || column == 0) {
        cell = RippleCell{};
        continue;
      }
      const int left = column - 1, right = WrapColumn(column + 1);
      const float diagonal = HeightAt(left, row - 1) + HeightAt(right, row - 1) + HeightAt(left, row + 1) +
                             HeightAt(right, row + 1);
      const float edge = HeightAt(column, row - 1) + HeightAt(column, row + 1) + HeightAt(left, row) +
                         HeightAt(right, row);
      const float target = diagonal * kDiagonalWeight + edge * kEdgeWeight;
      cell.velocity = cell.velocity * settings.damping + (target - cell.height) * kPull;
      mean_ += cell.velocity + cell.height;
    }
  }
}

// Subtracting the mean keeps the surface level: drops only push down.
void RippleField::UpdateHeights() {
  mean_ /= static_cast<float>(cells_.size());
  for (RippleCell& cell : cells_) cell.height = cell.height + cell.velocity * settings.waveFactor - mean_;
}

float RippleField::HeightAt(int column, int row) const { return cells_[Index(column, row)].height; }

double RippleField::HeightSum() const {
  double sum = 0;
  for (const RippleCell& cell : cells_) sum += cell.height;
  return sum;
}

// --- the mesh's vertices ----------------------------------------------------------

void RippleField::WriteVertices(std::span<WaterVertex> vertices, const WaterPoint& eye) const {
  if (cells_.empty() || vertices.size() < cells_.size()) return;
  std::size_t i = 0;
  for (int row = 0; row < rows_; ++row)
    for (int column = 0; column < columns_; ++column) vertices[i++] = MakeVertex(column, row, eye);
}

WaterVertex RippleField::MakeVertex(int column, int row, const WaterPoint& eye) const {
  // Rows beyond the grid count as the held border's rest level; columns wrap
  // as they do in the simulation.
  auto height = [this](int c, int r) { return r < 0 || r >= rows_ ? 0.0f : HeightAt(WrapColumn(c), r); };
  auto columnSum = [&](int c) { return height(c, row - 1) + height(c, row) + height(c, row + 1); };
  auto rowSum = [&](int r) { return height(column - 1, r) + height(column, r) + height(column + 1, r); };

  const float x = -width_ / 2 + static_cast<float>(column) * width_ / static_cast<float>(columns_ - 1);
  const float z = -height_ / 2 + static_cast<float>(row) * height_ / static_cast<float>(rows_ - 1);
  const Vec3 position{x, HeightAt(column, row), z};
  const Vec3 normal =
      Normalised({columnSum(column - 1) - columnSum(column + 1), 1, rowSum(row - 1) - rowSum(row + 1)});
  const Vec3 toEye = Normalised(Vec3{eye.x, eye.y, eye.z} - position);
  const WaterShade& shade = BuildShadingTable()[static_cast<std::size_t>(ShadeStep(Dot(toEye, normal)))];

  // The refracted ray runs on to the bowl; where it meets it is the point of
  // the picture seen through this vertex.
  const float refraction = settings.refractionScale;
  const Vec3 ray = shade.rayScale * (shade.normalWeight * normal + toEye);
  const Vec3 p{x, position.y - kBowlCentreHeight, z};
  const float b = 2 * Dot(ray, p);
  const float s = Dot(p, p) - kBowlRadius * kBowlRadius;
  // Outside the bowl (very wide pictures) the ray misses it: the root is
  // taken as 0 there.
  const float t = (std::sqrt(std::max(0.0f, b * b - 4 * s)) - b) / 2 * refraction;
  const float shrink = 1 - refraction * 0.05f;

  WaterVertex v{};
  v.x = position.x;
  v.y = position.y;
  v.z = position.z;
  v.nx = normal.x;
  v.ny = normal.y;
  v.nz = normal.z;
  v.diffuse = shade.colour;
  v.u = shrink * (ray.x * t + x) * inverseWidth_ + 0.5f;
  v.v = shrink * (ray.z * t + z) * inverseHeight_ + 0.5f;
  return v;
}
