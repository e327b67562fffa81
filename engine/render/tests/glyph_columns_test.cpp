// The falling-code simulation on its own: the grid over the picture, how drops
// start, fall and erase, how cells brighten, fade and spin, and that no
// setting, however odd, divides by zero or loops for ever.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "render/GlyphColumns.h"

namespace {

// Copies the six values into a GlyphSettings unchanged, in the order cell size, density, spinners,
// glints, drop mode, glyph count. Any clamping is left to the grid, so tests that care read
// grid.Settings() after construction.
GlyphSettings Settings(std::uint32_t cell, std::uint32_t density, std::uint32_t spinners, int glints, int dropMode,
                       std::uint32_t glyphs) {
  GlyphSettings s;
  s.cellSize = cell;
  s.density = density;
  s.spinners = spinners;
  s.glints = glints;
  s.dropMode = dropMode;
  s.glyphCount = glyphs;
  return s;
}

// A grid that moves only when the test says so: no spinners, no glints, and
// every column busy with a drop that waits.
GlyphColumns StillGrid(std::uint32_t width, std::uint32_t height, int dropMode = GlyphColumns::kEither) {
  // Density 1 gives the largest spawn rarity (85), spinners 1 means no spinner draws, and glints 0
  // lights nothing.
  GlyphColumns grid(Settings(16, 1, 1, 0, dropMode, 8), width, height);
  // The fields are {dropLength, delay, position}. A nonzero length keeps SpawnDrops off the
  // column, and a delay of 2^20 means AdvanceColumns only counts it down.
  for (int c = 0; c < grid.Columns(); ++c) grid.Column(c) = {1, 1 << 20, 0};
  return grid;
}

// Sets the glyph and counter but does not mark the cell, so a walk leaves it alone unless the test
// calls Mark. A counter above 0 reads as bright, below 0 as fading, and 0 as normal.
void Plant(GlyphColumns& grid, int c, int r, int glyph, int counter = 0) {
  grid.Cell(c, r).SetGlyph(glyph);
  grid.Cell(c, r).SetCounter(counter);
}

TEST(GlyphColumns, TheGridHasOneCellMoreThanFitsEachWay) {
  struct Case {
    std::uint32_t width, height, cell;
    int columns, rows;
  };
  // Each count is size / cell + 1 in integer division. For example, 800 / 16 = 50 gives 51 columns
  // and 600 / 16 = 37 gives 38 rows. 15 / 16 = 0 and 0 / 16 = 0 each still give one column and one
  // row.
  const Case cases[] = {
      {800, 600, 16, 51, 38},  // 1938 cells
      {64, 48, 16, 5, 4},
      {15, 15, 16, 1, 1},
      {0, 0, 16, 1, 1},  // no picture yet
  };
  for (const Case& c : cases) {
    const GlyphColumns grid(Settings(c.cell, 20, 1, 0, 0, 8), c.width, c.height);
    EXPECT_EQ(grid.Columns(), c.columns) << c.width << " x " << c.height;
    EXPECT_EQ(grid.Rows(), c.rows) << c.width << " x " << c.height;
  }
}

TEST(GlyphColumns, SpawnRarityFollowsTheDensity) {
  // A step function: each pair gives one end of a density range, so 1 and 9 both map to 85, and 10
  // and 14 both map to 60.
  const std::pair<std::uint32_t, int> cases[] = {{1, 85},  {9, 85},  {10, 60}, {14, 60}, {15, 45}, {19, 45},
                                                 {20, 25}, {25, 20}, {30, 15}, {35, 10}, {44, 10}, {45, 8},
                                                 {50, 7},  {55, 5},  {64, 5},  {65, 3},  {79, 3},  {80, 2},
                                                 {89, 2},  {90, 1},  {100, 1}};
  for (const auto& [density, rarity] : cases) EXPECT_EQ(GlyphColumns::SpawnRarity(density), rarity) << density;
}

// With density 100 every idle column starts a drop at every step, so the
// starting rows show what the drop mode allows.
TEST(GlyphColumns, DropModeDecidesWhereDropsStart) {
  struct Case {
    int mode;
    bool top, randomRow;
  };
  const Case cases[] = {{GlyphColumns::kTopEntry, true, false},
                        {GlyphColumns::kRandomRow, false, true},
                        {GlyphColumns::kEither, true, true},
                        {7, true, false}};  // not a mode: drops enter at the top
  // A fixed seed for std::rand, so each run sees the same sequence.
  std::srand(11);
  for (const Case& c : cases) {
    GlyphColumns grid(Settings(16, 100, 1, 0, c.mode, 8), 320, 240);
    bool sawTop = false, sawRow = false;
    for (int step = 0; step < 50; ++step) {
      // Zeroing the length makes every column idle before each spawn. With rarity 1 every column
      // then starts a drop, and its position shows where.
      for (int col = 0; col < grid.Columns(); ++col) grid.Column(col).dropLength = 0;
      grid.SpawnDrops();
      for (int col = 0; col < grid.Columns(); ++col) {
        const int position = grid.Column(col).position;
        if (position == -1) {
          sawTop = true;
        } else {
          sawRow = true;
          EXPECT_GE(position, 0) << c.mode;
          // Position -1 means entry above the grid. For 320 x 240 there are 16 rows, so a random
          // start must lie in rows 0 to 7.
          EXPECT_LT(position, grid.Rows() / 2) << c.mode << ": only the upper half";
        }
      }
    }
    EXPECT_EQ(sawTop, c.top) << c.mode;
    EXPECT_EQ(sawRow, c.randomRow) << c.mode;
  }
}

TEST(GlyphColumns, NewDropsAreMostlyErasersAndOtherwiseLongerThanTwo) {
  std::srand(5);
  GlyphColumns grid(Settings(16, 100, 1, 0, GlyphColumns::kEither, 8), 320, 240);
  int erasers = 0, drops = 0;
  for (int step = 0; step < 200; ++step) {
    for (int col = 0; col < grid.Columns(); ++col) grid.Column(col).dropLength = 0;
    grid.SpawnDrops();
    for (int col = 0; col < grid.Columns(); ++col) {
      const GlyphColumn& column = grid.Column(col);
      EXPECT_GE(column.delay, 0);
      EXPECT_LE(column.delay, 8);
      // A drop of length 0 is an eraser. The others run from 3 up to Rows() + 2, that is 18 for
      // this 16-row grid.
      if (column.dropLength == 0) {
        ++erasers;
      } else {
        ++drops;
        EXPECT_GE(column.dropLength, 3);
        EXPECT_LT(column.dropLength, grid.Rows() + 3);
      }
    }
  }
  const double share = static_cast<double>(erasers) / (erasers + drops);
  EXPECT_NEAR(share, 0.75, 0.05);
}

TEST(GlyphColumns, BusyColumnsStartNothing) {
  GlyphColumns grid(Settings(16, 100, 1, 0, GlyphColumns::kRandomRow, 8), 320, 240);
  // A length of 4 makes every column busy, so SpawnDrops must leave the start row of 7 in place.
  for (int col = 0; col < grid.Columns(); ++col) grid.Column(col) = {4, 0, 7};
  grid.SpawnDrops();
  for (int col = 0; col < grid.Columns(); ++col) EXPECT_EQ(grid.Column(col).position, 7);
}

TEST(GlyphColumns, TopEntryPushesTheColumnDownAndTheTailFades) {
  // 80 / 16 + 1 gives 6 rows and 64 / 16 + 1 gives 5 columns; only column 2 is touched.
  GlyphColumns grid = StillGrid(64, 80);  // 6 rows
  Plant(grid, 2, 0, 3);
  Plant(grid, 2, 1, 4, 2);
  // Top entry shifts the whole column down one row: glyph 3 moves to row 1, and glyph 4 moves to
  // row 2 with its counter of 2. Every row that moved is marked changed.
  grid.DropInto(-1, 5, 2);
  EXPECT_EQ(grid.Cell(2, 0).Glyph(), 5);
  EXPECT_EQ(grid.Cell(2, 0).Counter(), 0) << "glyphs that enter at the top are not bright";
  EXPECT_EQ(grid.Cell(2, 1).Glyph(), 3);
  EXPECT_EQ(grid.Cell(2, 2).Glyph(), 4);
  EXPECT_EQ(grid.Cell(2, 2).Counter(), 2);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(grid.Cell(2, r).IsChanged()) << r;

  // An eraser enters: the glyph right under the new gap fades instead of moving.
  grid.DropInto(-1, 0, 2);
  EXPECT_EQ(grid.Cell(2, 0).Glyph(), 0);
  EXPECT_EQ(grid.Cell(2, 1).Glyph(), 5);
  EXPECT_EQ(grid.Cell(2, 2).Glyph(), 3);
  EXPECT_EQ(grid.Cell(2, 3).Glyph(), 4);
  // A second eraser: row 1 now lies under a gap, so glyph 5 stays where it is and its counter goes
  // to -1 (fading) instead of shifting.
  grid.DropInto(-1, 0, 2);
  EXPECT_EQ(grid.Cell(2, 1).Glyph(), 5);
  EXPECT_EQ(grid.Cell(2, 1).Counter(), -1);
  // Other columns are untouched.
  EXPECT_EQ(grid.Cell(1, 0).Word(), 0u);
  EXPECT_EQ(grid.Cell(3, 2).Word(), 0u);
}

TEST(GlyphColumns, AGlyphDroppedIntoARowIsABrightHeadAndRowsPastTheBottomTakeNothing) {
  std::srand(3);
  GlyphColumns grid = StillGrid(64, 80);
  for (int i = 0; i < 20; ++i) {
    // A drop into a row (not -1) writes a bright head whose counter is drawn as 1 or 2; twenty
    // tries with a fixed seed cover both.
    grid.DropInto(1, 6, 0);
    EXPECT_EQ(grid.Cell(0, 1).Glyph(), 6);
    EXPECT_GE(grid.Cell(0, 1).Counter(), 1);
    EXPECT_LE(grid.Cell(0, 1).Counter(), 2);
  }
  grid.DropInto(1, 0, 0);
  EXPECT_EQ(grid.Cell(0, 1).Glyph(), 0);
  // Rows at or past the bottom take nothing. Since row 1 was just erased, the whole column must
  // end up empty.
  grid.DropInto(grid.Rows(), 6, 0);
  grid.DropInto(grid.Rows() + 100, 6, 0);
  for (int r = 0; r < grid.Rows(); ++r) EXPECT_EQ(grid.Cell(0, r).Glyph(), 0) << r;
}

TEST(GlyphColumns, AColumnDropsItsLengthThenErases) {
  std::srand(9);
  // 160 / 16 + 1 gives 11 rows. The other columns keep their huge delay, so only column 1 moves.
  GlyphColumns grid = StillGrid(64, 160, GlyphColumns::kRandomRow);  // 11 rows
  // A length of 3 with no delay, starting at row 2, should leave glyphs in rows 2, 3 and 4 and
  // erase rows 5 to 10.
  grid.Column(1) = {3, 0, 2};
  int steps = 0;
  // The bound of 500 steps stops the loop if the position never reaches the bottom.
  while (grid.Column(1).position < grid.Rows() && steps < 500) {
    if (grid.Column(1).delay == 0) {
      const int row = grid.Column(1).position;
      const int length = grid.Column(1).dropLength;
      grid.AdvanceColumns(false);
      // While length remains the step writes a glyph; afterwards it writes an empty cell. In both
      // cases the position moves down one.
      EXPECT_EQ(grid.Cell(1, row).Glyph() != 0, length >= 1) << "row " << row;
      EXPECT_EQ(grid.Column(1).position, row + 1);
    } else {
      const GlyphColumn before = grid.Column(1);
      grid.AdvanceColumns(false);
      // A waiting column only counts its delay down and keeps its row.
      EXPECT_EQ(grid.Column(1).delay, before.delay - 1);
      EXPECT_EQ(grid.Column(1).position, before.position);
    }
    ++steps;
  }
  EXPECT_EQ(grid.Column(1).position, grid.Rows()) << "it stops below the last row";
  for (int r = 0; r < grid.Rows(); ++r) EXPECT_EQ(grid.Cell(1, r).Glyph() != 0, r >= 2 && r < 5) << r;
}

TEST(GlyphColumns, AFullGridOnlyErases) {
  GlyphColumns grid = StillGrid(64, 80, GlyphColumns::kRandomRow);
  grid.Column(0) = {5, 0, 0};
  // With the full flag set, the step writes an empty cell at row 0, yet it still uses up one unit
  // of length (5 to 4).
  grid.AdvanceColumns(true);
  EXPECT_EQ(grid.Cell(0, 0).Glyph(), 0);
  EXPECT_EQ(grid.Column(0).dropLength, 4);
}

TEST(GlyphColumns, TheWalkReportsGlyphCellsRowByRowWithTheirBrightness) {
  // The walk goes row by row, and left to right within a row. So (3,0) comes first and (0,3) last,
  // even though column 0 is planted last.
  GlyphColumns grid = StillGrid(64, 48);  // 5 x 4
  Plant(grid, 3, 0, 1);
  Plant(grid, 1, 2, 2, 3);
  Plant(grid, 4, 2, 3, -2);
  Plant(grid, 0, 3, 4);
  // A spinner reports as bright even with a counter of 0.
  grid.Cell(0, 3).SetSpinner(true);
  struct Expected {
    int column, row, glyph;
    GlyphQuad::Brightness brightness;
  };
  const Expected expected[] = {{3, 0, 1, GlyphQuad::kNormal},
                               {1, 2, 2, GlyphQuad::kBright},
                               {4, 2, 3, GlyphQuad::kFading},
                               {0, 3, 4, GlyphQuad::kBright}};
  GlyphWalk walk;
  for (const Expected& e : expected) {
    GlyphQuad quad;
    ASSERT_TRUE(grid.NextQuad(walk, quad));
    EXPECT_EQ(quad.column, e.column);
    EXPECT_EQ(quad.row, e.row);
    EXPECT_EQ(quad.glyph, e.glyph);
    EXPECT_EQ(quad.brightness, e.brightness);
  }
  GlyphQuad quad;
  // Once the walk is exhausted it keeps returning false, and count stays at the number of quads
  // reported.
  EXPECT_FALSE(grid.NextQuad(walk, quad));
  EXPECT_FALSE(grid.NextQuad(walk, quad));
  EXPECT_EQ(walk.count, 4u);
}

TEST(GlyphColumns, ChangedCellsCountTowardNormalAndFadedCellsEmpty) {
  GlyphColumns grid = StillGrid(64, 48);
  Plant(grid, 0, 0, 2, 2);
  Plant(grid, 1, 0, 2, -2);
  Plant(grid, 2, 0, 2, 5);  // not marked: stays as it is
  grid.Cell(0, 0).Mark();
  grid.Cell(1, 0).Mark();
  // Each full walk moves a marked counter one step toward 0: 2 to 1 to 0, and -2 to -1 to 0. A
  // fading cell that reaches 0 loses its glyph; a brightening one keeps it.
  const int expectedCounters[][2] = {{1, -1}, {0, 0}, {0, 0}};
  const bool expectedFadedGlyph[] = {true, false, false};
  for (int frame = 0; frame < 3; ++frame) {
    GlyphWalk walk;
    GlyphQuad quad;
    while (grid.NextQuad(walk, quad)) {
    }
    EXPECT_EQ(grid.Cell(0, 0).Counter(), expectedCounters[frame][0]) << frame;
    EXPECT_EQ(grid.Cell(1, 0).Counter(), expectedCounters[frame][1]) << frame;
    EXPECT_EQ(grid.Cell(1, 0).Glyph() != 0, expectedFadedGlyph[frame]) << frame;
    EXPECT_EQ(grid.Cell(0, 0).Glyph(), 2);
    EXPECT_EQ(grid.Cell(2, 0).Counter(), 5);
  }
}

// Its new glyph is drawn from 0..N-1, so now and then it empties itself; the
// test plants a glyph again whenever that happens.
TEST(GlyphColumns, ASpinnerKeepsChangingItsGlyph) {
  std::srand(21);
  GlyphColumns grid = StillGrid(64, 48);
  std::set<int> seen;
  for (int frame = 0; frame < 200; ++frame) {
    // A spinner draw of 0 empties the cell, which would stop it being walked, so the test plants
    // glyph 1 and marks it again.
    if (grid.Cell(2, 1).Glyph() == 0) {
      Plant(grid, 2, 1, 1);
      grid.Cell(2, 1).Mark();
    }
    grid.Cell(2, 1).SetSpinner(true);
    GlyphWalk walk;
    GlyphQuad quad;
    while (grid.NextQuad(walk, quad)) {
    }
    seen.insert(grid.Cell(2, 1).Glyph());
    EXPECT_LT(grid.Cell(2, 1).Glyph(), 8);
    EXPECT_TRUE(grid.Cell(2, 1).IsChanged() || grid.Cell(2, 1).Glyph() == 0);
  }
  // With a glyph count of 8 every value from 0 to 7 turns up in 200 walks.
  EXPECT_EQ(seen.size(), 8u);
}

TEST(GlyphColumns, SpinnersAreOneFewerThanTheSetting) {
  std::srand(17);
  for (std::uint32_t spinners : {0u, 1u, 2u, 6u, 100000u}) {
    const GlyphColumns grid(Settings(16, 20, spinners, 0, 0, 8), 800, 600);
    int count = 0;
    for (int c = 0; c < grid.Columns(); ++c)
      for (int r = 0; r < grid.Rows(); ++r) count += grid.Cell(c, r).IsSpinner() ? 1 : 0;
    // A setting of s makes s - 1 random draws. Draws can land on the same cell, so the count is at
    // most the number of draws, and settings of 0 and 1 give none.
    const int draws = spinners == 0 ? 0 : static_cast<int>(spinners) - 1;
    EXPECT_LE(count, draws) << spinners;
    if (draws > 0) {
      EXPECT_GE(count, 1) << spinners;
    }
    if (spinners == 6) {
      EXPECT_GE(count, 4) << "five draws over 1938 cells rarely meet";
    }
  }
}

TEST(GlyphColumns, GlintsLightNormalGlyphs) {
  std::srand(23);
  // Every column is busy, so SpawnDrops starts no drops here and only glints can change the
  // planted normal cells.
  GlyphColumns grid(Settings(16, 1, 1, 1, 0, 8), 320, 240);
  for (int c = 0; c < grid.Columns(); ++c) {
    grid.Column(c) = {1, 1 << 20, 0};
    for (int r = 0; r < grid.Rows(); ++r) Plant(grid, c, r, 1);
  }
  for (int step = 0; step < 50; ++step) grid.SpawnDrops();
  int lit = 0;
  for (int c = 0; c < grid.Columns(); ++c)
    for (int r = 0; r < grid.Rows(); ++r) {
      const GlyphCell& cell = grid.Cell(c, r);
      // A glint leaves counters from 0 up to 19 and marks the cell it lights.
      EXPECT_GE(cell.Counter(), 0);
      EXPECT_LT(cell.Counter(), 20);
      if (cell.IsChanged()) ++lit;
    }
  EXPECT_GT(lit, 0);
}

// One column, one row, no picture, huge or zero settings: every step runs and
// nothing divides by zero.
TEST(GlyphColumns, DegenerateGridsAndSettingsRun) {
  std::srand(1);
  // These cases include a cell size of 0, a density of 0, a glyph count of 0, all-ones sizes and
  // counts, and 255 glyphs, each run over empty, single-pixel and thin pictures.
  const GlyphSettings cases[] = {Settings(16, 100, 5, 1, 2, 8), Settings(0, 0, 0, 1, 1, 0),
                                 Settings(0xFFFFFFFFu, 100, 0xFFFFFFFFu, 1, 2, 1000),
                                 Settings(1, 100, 3, 1, 2, 255)};
  const std::pair<std::uint32_t, std::uint32_t> pictures[] = {{0, 0}, {1, 1}, {40, 3}, {3, 40}};
  for (const GlyphSettings& settings : cases) {
    for (const auto& [w, h] : pictures) {
      GlyphColumns grid(settings, w, h);
      // The grid clamps the glyph count into 1..kMaxGlyphs, so 0 becomes at least 1 and 1000 at
      // most kMaxGlyphs.
      EXPECT_GE(grid.Settings().glyphCount, 1u);
      EXPECT_LE(grid.Settings().glyphCount, GlyphColumns::kMaxGlyphs);
      for (int step = 0; step < 300; ++step) {
        // Every seventh step passes the full flag, so the erase-only path runs as well.
        grid.AdvanceColumns(step % 7 == 0);
        grid.SpawnDrops();
        GlyphWalk walk;
        GlyphQuad quad;
        while (grid.NextQuad(walk, quad)) {
          EXPECT_GE(quad.glyph, 1);
          EXPECT_LE(quad.glyph, static_cast<int>(grid.Settings().glyphCount));
        }
        EXPECT_LE(walk.count, static_cast<std::uint32_t>(grid.Columns() * grid.Rows()));
      }
    }
  }
}

TEST(GlyphColumns, CellWordsKeepTheirBits) {
  GlyphCell cell;
  cell.SetGlyph(200);
  cell.SetCounter(-3);
  cell.Mark();
  cell.SetSpinner(true);
  // The layout is glyph in bits 0 to 7, counter as a signed byte in bits 8 to 15 (-3 is 0xFD), the
  // mark in bit 16 and the spinner in bit 17.
  EXPECT_EQ(cell.Word(), 200u | (0xFDu << 8) | (1u << 16) | (1u << 17));
  EXPECT_EQ(cell.Glyph(), 200);
  EXPECT_EQ(cell.Counter(), -3);
  cell.ClearMark();
  cell.SetSpinner(false);
  cell.SetCounter(19);
  // Clearing the mark and spinner leaves only the glyph 200 and the counter 19 (0x13 in bits 8 to
  // 15).
  EXPECT_EQ(cell.Word(), 200u | (19u << 8));
}

}  // namespace
