// The water's height field without a device: the grid that the settings
// give, the triangle strip that covers it, rings that spread from a drop and
// fade, a surface that stays level, and settings far beyond what the editor
// offers, which must still give a usable grid and never read outside the
// shading table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "render/RippleField.h"
#include "render/WaterShading.h"

namespace {

// --- the grid --------------------------------------------------------------------

struct GridCase {
  const char* what;
  float width, height, rowsScale, density;
  int columns, rows;
};

const GridCase kGridCases[] = {
    {"4:3 picture, settings 0", 40, 30, 1, 1, 128, 96},
    {"4:3 picture, settings 100: capped at 65536 cells", 40, 30, 2, 2, 170, 384},
    {"square picture", 30, 30, 1, 1, 128, 128},
    {"odd counts are made even", 30, 30, 1, 1.01f, 128, 128},
    {"very wide picture keeps rows for drops", 3000, 30, 1, 1, 128, 4},
    {"very tall picture keeps columns for drops", 0.25f, 30, 1, 1, 4, 15360},
    {"density beyond any slider", 40, 30, 1, 4.0e7f, 4, 12288},
    {"rows factor beyond any slider", 40, 30, 4.0e7f, 1, 4, 16384},
    {"zero density", 40, 30, 1, 0, 4, 4},
    {"not a number", 40, 30, std::numeric_limits<float>::quiet_NaN(), 1, 128, 4},
};

TEST(RippleGrid, SizeFollowsPictureAndSettingsWithinLimits) {
  for (const GridCase& c : kGridCases) {
    SCOPED_TRACE(c.what);
    const RippleGridSize size = RippleGridSizeFor(c.width, c.height, c.rowsScale, c.density);
    EXPECT_EQ(size.columns, c.columns);
    EXPECT_EQ(size.rows, c.rows);
    EXPECT_LE(size.Cells(), kMaxRippleCells);
    EXPECT_EQ(size.columns % 2, 0);
    EXPECT_EQ(size.rows % 2, 0);
  }
}

TEST(RippleGrid, SetupMakesALevelFieldOfThatGrid) {
  RippleField field;
  EXPECT_EQ(field.Columns(), 4);
  EXPECT_EQ(field.CellCount(), 16);
  field.Setup(40, 30, 1, 1);
  EXPECT_EQ(field.Columns(), 128);
  EXPECT_EQ(field.Rows(), 96);
  EXPECT_EQ(field.VertexCount(), 128 * 96);
  EXPECT_EQ(field.HeightSum(), 0.0);
  EXPECT_EQ(field.DropCount(), 0);
}

// --- the triangle strip -----------------------------------------------------------

struct Corner {
  int row, column;
};

// Which halves of each grid cell the strip's triangles cover: a cell is
// covered when two triangles of its corners meet along one of its diagonals.
class StripCoverage {
 public:
  StripCoverage(int columns, int rows) : columns_(columns), rows_(rows), halves_(Cells() * 4, false) {}

  // False for a triangle that is not degenerate and leaves its cell.
  bool Add(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const Corner p[3] = {At(a), At(b), At(c)};
    const int cross = (p[1].column - p[0].column) * (p[2].row - p[0].row) -
                      (p[1].row - p[0].row) * (p[2].column - p[0].column);
    if (cross == 0) return true;  // degenerate: draws nothing
    int top = rows_, left = columns_;
    for (const Corner& q : p) {
      top = std::min(top, q.row);
      left = std::min(left, q.column);
    }
    int seen = 0;
    for (const Corner& q : p) {
      if (q.row - top > 1 || q.column - left > 1) return false;
      seen |= 1 << ((q.row - top) * 2 + (q.column - left));
    }
    // The corner that the triangle leaves out names the half it covers.
    const int leftOut = 0xF & ~seen;
    for (int corner = 0; corner < 4; ++corner)
      if (leftOut == (1 << corner)) halves_[Cell(top, left) * 4 + static_cast<std::size_t>(corner)] = true;
    return true;
  }

  bool Covered(int row, int column) const {
    const std::size_t base = Cell(row, column) * 4;
    // Corners 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    return (halves_[base + 0] && halves_[base + 3]) || (halves_[base + 1] && halves_[base + 2]);
  }

 private:
  std::size_t Cells() const { return static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_); }
  std::size_t Cell(int row, int column) const { return static_cast<std::size_t>(row * columns_ + column); }
  Corner At(std::uint16_t index) const { return {index / columns_, index % columns_}; }

  int columns_, rows_;
  // Per cell and corner: a triangle without that corner was drawn.
  std::vector<bool> halves_;
};

TEST(RippleGrid, TheStripCoversEveryCellAndNothingElse) {
  const int sizes[][2] = {{4, 4}, {128, 96}, {96, 128}, {170, 384}, {4, 96}, {96, 4}, {16384, 4}};
  for (const auto& size : sizes) {
    const int columns = size[0], rows = size[1];
    SCOPED_TRACE(testing::Message() << columns << " x " << rows);
    std::vector<std::uint16_t> strip(SpiralStripLength(columns, rows));
    WriteSpiralStrip(strip, columns, rows);
    StripCoverage coverage(columns, rows);
    bool inside = true;
    for (std::size_t i = 0; i + 2 < strip.size(); ++i) {
      ASSERT_LT(strip[i], columns * rows);
      inside = coverage.Add(strip[i], strip[i + 1], strip[i + 2]) && inside;
    }
    EXPECT_TRUE(inside) << "a triangle leaves its cell";
    int uncovered = 0;
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c + 1 < columns; ++c) uncovered += coverage.Covered(r, c) ? 0 : 1;
    EXPECT_EQ(uncovered, 0);
  }
}

// One index pair per vertex would stop the spiral short of the middle rings
// and leave a hole in the water.
TEST(RippleGrid, TheStripIsLongerThanTwoIndicesPerVertex) {
  for (const auto& [columns, rows] : {std::pair{128, 96}, std::pair{4, 4}, std::pair{170, 384}})
    EXPECT_GT(SpiralStripLength(columns, rows), 2u * static_cast<std::size_t>(columns * rows));
}

TEST(RippleGrid, AShortBufferTakesTheStripsStartAndZeros) {
  std::vector<std::uint16_t> whole(SpiralStripLength(4, 4));
  WriteSpiralStrip(whole, 4, 4);
  // Along the top row: each column's vertex and the one below it.
  EXPECT_EQ((std::vector<std::uint16_t>(whole.begin(), whole.begin() + 8)),
            (std::vector<std::uint16_t>{0, 4, 1, 5, 2, 6, 3, 7}));
  std::vector<std::uint16_t> part(6);
  WriteSpiralStrip(part, 4, 4);
  EXPECT_EQ(part, (std::vector<std::uint16_t>{0, 4, 1, 5, 2, 6}));
  std::vector<std::uint16_t> longer(whole.size() + 3, 7);
  WriteSpiralStrip(longer, 4, 4);
  EXPECT_EQ(longer.back(), 0);
}

// --- the simulation -------------------------------------------------------------

// A 64 x 64 field with a drop in its middle.
RippleField DroppedField(float damping = 0.99f) {
  RippleField field;
  field.Setup(30, 30, 1, 0.5f);
  field.settings.damping = damping;
  field.AddDropAt(32, 32);
  return field;
}

// How far from the drop the field's movement lies: the distance of every cell
// weighted by its squared height.
double SpreadRadius(const RippleField& field) {
  double weighted = 0, total = 0;
  for (int r = 0; r < field.Rows(); ++r) {
    for (int c = 0; c < field.Columns(); ++c) {
      const double h = field.At(c, r).height;
      weighted += std::hypot(c - 32.0, r - 32.0) * h * h;
      total += h * h;
    }
  }
  return total > 0 ? weighted / total : 0;
}

double PeakHeight(const RippleField& field) {
  double peak = 0;
  for (int r = 0; r < field.Rows(); ++r)
    for (int c = 0; c < field.Columns(); ++c) peak = std::max(peak, std::abs(double{field.At(c, r).height}));
  return peak;
}

TEST(RippleSimulation, ADropTakesVelocityFromItsCellAndNeighbours) {
  RippleField field;
  field.Setup(30, 30, 1, 0.5f);
  field.settings.dropStrength = 0.8f;
  field.AddDropAt(10, 20);
  EXPECT_FLOAT_EQ(field.At(10, 20).velocity, -0.2f);
  EXPECT_FLOAT_EQ(field.At(11, 20).velocity, -0.1f);
  EXPECT_FLOAT_EQ(field.At(10, 19).velocity, -0.1f);
  EXPECT_FLOAT_EQ(field.At(9, 21).velocity, -0.05f);
  EXPECT_FLOAT_EQ(field.At(12, 20).velocity, 0.0f);
  EXPECT_EQ(field.DropCount(), 1);
  // Cells on the held border take no drop.
  field.AddDropAt(0, 20);
  field.AddDropAt(10, 63);
  field.AddDropAt(63, 20);
  EXPECT_EQ(field.DropCount(), 1);
}

// On the smallest grid only the four inner cells take drops; every share of
// every drop lands inside the grid, none wraps round or falls off it.
TEST(RippleSimulation, RandomDropsLandWholeInsideTheGrid) {
  std::srand(7);
  RippleField field;
  field.settings.dropStrength = 0.5f;
  for (int i = 0; i < 200; ++i) field.AddDrop();
  EXPECT_EQ(field.DropCount(), 200);
  double total = 0;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) total += field.At(c, r).velocity;
  EXPECT_NEAR(total, -0.5 * 200, 1e-3);
  for (int c = 0; c < 4; ++c) EXPECT_LT(field.At(c, 0).velocity, 0.0f);
}

TEST(RippleSimulation, RingsSpreadOutwardFromTheDrop) {
  RippleField field = DroppedField();
  field.Step();
  const double early = SpreadRadius(field);
  for (int i = 0; i < 4; ++i) field.Step();
  const double later = SpreadRadius(field);
  for (int i = 0; i < 5; ++i) field.Step();
  const double latest = SpreadRadius(field);
  EXPECT_LT(early, 3.0);
  EXPECT_GT(later, early + 2.0);
  EXPECT_GT(latest, later + 2.0);
  // The middle has calmed while the ring moves on.
  EXPECT_LT(std::abs(field.At(32, 32).height), PeakHeight(field));
}

TEST(RippleSimulation, TheSurfaceStaysLevel) {
  RippleField field = DroppedField();
  for (int i = 0; i < 200; ++i) {
    field.Step();
    ASSERT_LT(std::abs(field.HeightSum()), 1e-2) << "frame " << i;
  }
}

TEST(RippleSimulation, TheHeldBorderStaysAtTheLevelOfTheLastStep) {
  RippleField field = DroppedField();
  for (int i = 0; i < 30; ++i) field.Step();
  for (int i = 0; i < field.Columns(); ++i) {
    EXPECT_EQ(field.At(i, 0).velocity, 0.0f);
    EXPECT_EQ(field.At(i, 0).height, -field.Mean());
    EXPECT_EQ(field.At(i, field.Rows() - 1).height, -field.Mean());
  }
  for (int r = 0; r < field.Rows(); ++r) EXPECT_EQ(field.At(0, r).height, -field.Mean());
}

TEST(RippleSimulation, StrongerDampingFadesTheRingsSooner) {
  RippleField soft = DroppedField(0.999f), hard = DroppedField(0.9f);
  for (int i = 0; i < 100; ++i) {
    soft.Step();
    hard.Step();
  }
  EXPECT_LT(PeakHeight(hard), PeakHeight(soft) / 4);
}

TEST(RippleSimulation, CalmLevelsEverything) {
  RippleField field = DroppedField();
  field.Step();
  field.Calm();
  EXPECT_EQ(PeakHeight(field), 0.0);
  EXPECT_EQ(field.At(32, 32).velocity, 0.0f);
}

// --- the mesh ----------------------------------------------------------------------

constexpr WaterPoint kEye{0, 120, 0};

TEST(RippleMesh, LevelWaterShowsThePictureAlmostUnbent) {
  RippleField field;
  field.Setup(40, 30, 1, 1);
  std::vector<WaterVertex> vertices(static_cast<std::size_t>(field.VertexCount()));
  field.WriteVertices(vertices, kEye);
  for (int r = 0; r < field.Rows(); r += 5) {
    for (int c = 0; c < field.Columns(); c += 7) {
      const WaterVertex& v = vertices[static_cast<std::size_t>(r * field.Columns() + c)];
      const float fx = static_cast<float>(c) / static_cast<float>(field.Columns() - 1);
      const float fz = static_cast<float>(r) / static_cast<float>(field.Rows() - 1);
      ASSERT_NEAR(v.x, -20 + 40 * fx, 1e-4);
      ASSERT_NEAR(v.z, -15 + 30 * fz, 1e-4);
      ASSERT_EQ(v.y, 0.0f);
      ASSERT_EQ(v.ny, 1.0f);
      // A 1 % smaller picture, bent a little more towards the edges.
      ASSERT_NEAR(v.u, fx, 0.012) << c << ", " << r;
      ASSERT_NEAR(v.v, fz, 0.012) << c << ", " << r;
    }
  }
  // Straight below the eye the view is steepest: the lightest shade.
  const WaterVertex& middle = vertices[static_cast<std::size_t>(48 * 128 + 64)];
  EXPECT_NEAR(middle.u, 0.5f, 0.005);
  EXPECT_EQ(middle.diffuse >> 24, 0u);
}

TEST(RippleMesh, ASlopeBendsThePictureUnderIt) {
  RippleField field;
  field.Setup(40, 30, 1, 1);
  field.settings.dropStrength = 20;
  field.AddDropAt(64, 48);
  field.Step();
  std::vector<WaterVertex> level(static_cast<std::size_t>(field.VertexCount()));
  std::vector<WaterVertex> bent(level.size());
  field.WriteVertices(bent, kEye);
  field.Calm();
  field.WriteVertices(level, kEye);
  const std::size_t nearDrop = 48 * 128 + 66, farAway = 10 * 128 + 10;
  EXPECT_GT(std::abs(bent[nearDrop].u - level[nearDrop].u), 0.002f);
  EXPECT_LT(bent[nearDrop].ny, 1.0f);
  EXPECT_NEAR(bent[farAway].u, level[farAway].u, 1e-4);
}

// Settings that no slider gives make the field run away to infinities and
// NaN; the mesh still takes its shades from inside the table.
TEST(RippleMesh, RunawayFieldStillShadesFromTheTable) {
  RippleField field;
  field.Setup(40, 30, 1, 1);
  field.settings = {1.0e6f, 1.0e6f, 40.0f, 1.0e6f};
  field.AddDropAt(64, 48);
  for (int i = 0; i < 20; ++i) field.Step();
  std::vector<WaterVertex> vertices(static_cast<std::size_t>(field.VertexCount()));
  field.WriteVertices(vertices, kEye);
  std::set<std::uint32_t> shades;
  for (const WaterShade& shade : BuildShadingTable()) shades.insert(shade.colour);
  for (const WaterVertex& v : vertices) ASSERT_TRUE(shades.count(v.diffuse));
}

TEST(WaterShading, TableRunsFromGrazingToStraightDown) {
  const WaterShadingTable& table = BuildShadingTable();
  EXPECT_EQ(&table, &BuildShadingTable());
  EXPECT_EQ(table[0].colour, 0xFD000000u);
  EXPECT_EQ(table[255].colour, 0x00000000u);
  EXPECT_EQ(table[128].colour & 0x00FFFFFFu, 0u);
  EXPECT_NEAR(table[0].normalWeight, std::cos(std::asin(0.75f)) / 0.75f, 1e-3);
  for (const WaterShade& shade : table) EXPECT_NEAR(shade.rayScale, -1 / 1.333f, 1e-5);
  for (int i = 1; i < kWaterShadeSteps; ++i) EXPECT_LE(table[i].colour, table[i - 1].colour);
}

}  // namespace
