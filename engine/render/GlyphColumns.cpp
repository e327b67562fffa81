#include "GlyphColumns.h"

#include <algorithm>
#include <cstdlib>

namespace {

int GridCount(std::uint32_t pixels, std::uint32_t cell) { return static_cast<int>(pixels / std::max(cell, 1u) + 1); }

}  // namespace

GlyphColumns::GlyphColumns(const GlyphSettings& settings, std::uint32_t pictureWidth, std::uint32_t pictureHeight)
    : settings_(settings),
      width_(pictureWidth),
      height_(pictureHeight),
      columns_(GridCount(pictureWidth, settings.cellSize)),
      rows_(GridCount(pictureHeight, settings.cellSize)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)),
      states_(static_cast<std::size_t>(columns_)),
      randomRows_(settings.dropMode == kRandomRow || settings.dropMode == kEither),
      topEntry_(settings.dropMode == kTopEntry || settings.dropMode == kEither) {
  settings_.glyphCount = std::clamp(settings_.glyphCount, 1u, kMaxGlyphs);
  PickSpinners();
}

int GlyphColumns::SpawnRarity(std::uint32_t density) {
  struct Step {
    std::uint32_t below;
    int rarity;
  };
  static constexpr Step kSteps[] = {{10, 85}, {15, 60}, {20, 45}, {25, 25}, {30, 20}, {35, 15}, {45, 10},
                                    {50, 8},  {55, 7},  {65, 5},  {80, 3},  {90, 2}};
  for (const Step& step : kSteps)
    if (density < step.below) return step.rarity;
  return 1;
}

GlyphCell& GlyphColumns::RandomCell() {
  const int c = std::rand() % columns_;
  const int r = std::rand() % rows_;
  return Cell(c, r);
}

int GlyphColumns::RandomGlyph() const { return std::rand() % static_cast<int>(settings_.glyphCount) + 1; }

// A count of 0 would mean "minus one" draws; more draws than cells cannot mark
// more cells than the grid has but would cost as many rand() calls per pick.
void GlyphColumns::PickSpinners() {
  for (GlyphCell& cell : cells_) cell.SetSpinner(false);
  const std::size_t draws = std::min<std::size_t>(settings_.spinners > 0 ? settings_.spinners - 1 : 0, cells_.size());
  for (std::size_t i = 0; i < draws; ++i) RandomCell().SetSpinner(true);
}

void GlyphColumns::ShiftColumnDown(int column) {
  for (int r = rows_ - 1; r >= 1; --r) {
    GlyphCell& cell = Cell(column, r);
    const GlyphCell above = Cell(column, r - 1);
    if (kFadeOnShift && cell.Glyph() != 0 && above.Glyph() == 0) {
      cell.SetCounter(-1);
    } else {
      cell.SetGlyph(above.Glyph());
      cell.SetCounter(above.Counter());
    }
    cell.Mark();
  }
}

void GlyphColumns::DropInto(int row, int glyph, int column) {
  if (row >= rows_ || column < 0 || column >= columns_) return;
  const bool topEntry = row < 0;
  if (topEntry) ShiftColumnDown(column);
  GlyphCell& cell = Cell(column, topEntry ? 0 : row);
  cell.SetGlyph(glyph);
  cell.Mark();
  // A glyph that grows a drop in place is its bright head for a step or two.
  if (glyph != 0) cell.SetCounter(topEntry ? 0 : std::rand() % 2 + 1);
}

void GlyphColumns::AdvanceColumns(bool full) {
  for (int c = 0; c < columns_; ++c) {
    GlyphColumn& column = Column(c);
    if (column.delay > 0) {
      --column.delay;
      continue;
    }
    const int glyph = column.dropLength < 1 || full ? 0 : RandomGlyph();
    DropInto(column.position, glyph, c);
    if (column.dropLength >= 1) --column.dropLength;
    // Past the bottom nothing lands any more; stopping there keeps an idle
    // column's position from counting up for ever.
    if (column.position >= 0 && column.position < rows_) ++column.position;
    // Now and then a column pauses after a step, so drops fall unevenly.
    if (std::rand() % 10 == 0) column.delay = std::rand() % 5 + std::rand() % 5;
  }
}

void GlyphColumns::LightGlints() {
  const int range = (columns_ / 2) * kGlintDivisor;
  // A grid of one column has no glints (and nothing to divide by).
  const int count = range > 0 ? (std::rand() % range) / kGlintDivisor - 1 : 0;
  for (int i = 0; i < count; ++i) {
    GlyphCell& cell = RandomCell();
    if (cell.Glyph() == 0 || cell.Counter() != 0) continue;
    cell.SetCounter(std::rand() % 20);
    cell.Mark();
  }
}

// Three of four new drops are erasers. A drop starts at a random row of the
// upper half, or enters at the top, as the drop mode allows.
void GlyphColumns::StartDrop(GlyphColumn& column) {
  column.dropLength = std::rand() % rows_ + 3;
  column.delay = std::rand() % 5 + std::rand() % 5;
  if (std::rand() % 4 != 0) column.dropLength = 0;
  const bool randomRow = randomRows_ && (!topEntry_ || std::rand() % 2 == 1);
  column.position = randomRow ? std::rand() % std::max(rows_ / 2, 1) : -1;
}

void GlyphColumns::SpawnDrops() {
  if (settings_.glints != 0) LightGlints();
  const int rarity = SpawnRarity(settings_.density);
  for (GlyphColumn& column : states_) {
    if (column.dropLength >= 1 && !kRespawnWhenBusy) continue;
    if (std::rand() % rarity == 0) StartDrop(column);
  }
  if (std::rand() % 500 == 0) PickSpinners();
}

void GlyphColumns::Process(GlyphCell& cell) const {
  cell.ClearMark();
  const int counter = cell.Counter();
  if (counter > 0) {
    cell.SetCounter(counter - 1);
    cell.Mark();
  } else if (counter < 0) {
    cell.SetCounter(counter + 1);
    cell.Mark();
    if (counter == -1) cell.SetGlyph(0);
  }
  if (cell.IsSpinner() && cell.Glyph() != 0) {
    cell.SetGlyph(std::rand() % static_cast<int>(settings_.glyphCount));
    cell.Mark();
  }
}

bool GlyphColumns::NextQuad(GlyphWalk& walk, GlyphQuad& quad) {
  while (walk.row >= 0 && walk.row < rows_ && walk.column >= 0 && walk.column < columns_) {
    const int c = walk.column, r = walk.row;
    if (++walk.column == columns_) {
      walk.column = 0;
      ++walk.row;
    }
    GlyphCell& cell = Cell(c, r);
    const bool produced = cell.Glyph() != 0;
    if (produced) {
      ++walk.count;
      const int counter = cell.Counter();
      quad.column = c;
      quad.row = r;
      quad.glyph = cell.Glyph();
      if (counter > 0 || cell.IsSpinner())
        quad.brightness = GlyphQuad::kBright;
      else
        quad.brightness = counter == 0 ? GlyphQuad::kNormal : GlyphQuad::kFading;
    }
    if (cell.IsChanged()) Process(cell);
    if (produced) return true;
  }
  return false;
}
