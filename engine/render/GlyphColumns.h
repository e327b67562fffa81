// The simulation behind the falling-code light: a grid of cells over the
// picture (one cell per cell-size square, one extra column and row for the
// remainder), glyphs that drop down the columns, bright heads, glyphs that fade
// out, cells whose glyph keeps changing and random glints. It advances one step
// per drawn frame and knows nothing of the screen: the light turns the cells it
// reports into quads.
//
// Random numbers are the runtime library's rand(), as everywhere in the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a simulation is built from.
struct GlyphSettings {
  std::uint32_t cellSize = 16;  // picture pixels, at least 1 (the light holds it to its range)
  std::uint32_t density = 20;   // 1..100: how often idle columns start drops
  std::uint32_t spinners = 10;  // one more than the number of changing cells
  std::int32_t glints = 0;      // non-zero: random glyphs light up
  std::int32_t dropMode = 0;    // GlyphColumns::DropMode
  std::uint32_t glyphCount = 1; // glyph images in the strip, 1..kMaxGlyphs
};

// One cell as a 32-bit word: bits 0-7 the glyph (0 = empty, 1..N), bits 8-15
// a signed counter (positive: bright for that many more steps; 0: normal;
// negative: fading, the cell empties when the counter comes back from -1), bit
// 16 changed (needs processing), bit 17 spinner (its glyph is replaced at every
// processing).
class GlyphCell {
 public:
  std::uint32_t Word() const { return word_; }
  int Glyph() const { return static_cast<int>(word_ & kGlyphBits); }
  int Counter() const { return static_cast<std::int8_t>((word_ >> kCounterShift) & 0xFFu); }
  bool IsChanged() const { return (word_ & kChangedBit) != 0; }
  bool IsSpinner() const { return (word_ & kSpinnerBit) != 0; }

  void SetGlyph(int glyph) { word_ = (word_ & ~kGlyphBits) | (static_cast<std::uint32_t>(glyph) & kGlyphBits); }
  void SetCounter(int counter) {
    word_ = (word_ & ~kCounterBits) | ((static_cast<std::uint32_t>(counter) & 0xFFu) << kCounterShift);
  }
  void Mark() { word_ |= kChangedBit; }
  void ClearMark() { word_ &= ~kChangedBit; }
  void SetSpinner(bool on) { word_ = on ? (word_ | kSpinnerBit) : (word_ & ~kSpinnerBit); }

 private:
  static constexpr std::uint32_t kGlyphBits = 0xFFu;
  static constexpr int kCounterShift = 8;
  static constexpr std::uint32_t kCounterBits = 0xFFu << kCounterShift;
  static constexpr std::uint32_t kChangedBit = 1u << 16;
  static constexpr std::uint32_t kSpinnerBit = 1u << 17;

  std::uint32_t word_ = 0;
};

// One column's drop: cells still to drop (0 or less: the drop erases), steps
// to wait, and the row the next glyph lands on (-1: it enters at the top and
// pushes the column down).
struct GlyphColumn {
  int dropLength = 0;
  int delay = 0;
  int position = 0;
};

// Where a walk over the cells stands, and how many glyphs it met.
struct GlyphWalk {
  int column = 0;
  int row = 0;
  std::uint32_t count = 0;
};

// A cell that holds a glyph, as the walk reports it.
struct GlyphQuad {
  enum Brightness { kFading = 0, kNormal = 1, kBright = 2 };

  int column = 0;
  int row = 0;
  int glyph = 0;  // 1..N
  Brightness brightness = kNormal;
};

class GlyphColumns {
 public:
  enum DropMode { kTopEntry = 0, kRandomRow = 1, kEither = 2 };
  static constexpr int kDropModes = 3;
  // The glyph lives in 8 bits of its cell.
  static constexpr std::uint32_t kMaxGlyphs = 255;

  // An empty grid over a picture of the given size, with its spinners picked.
  GlyphColumns(const GlyphSettings& settings, std::uint32_t pictureWidth, std::uint32_t pictureHeight);

  // Out of 1 per idle column and step, the chance that a drop starts.
  static int SpawnRarity(std::uint32_t density);

  // One step: every column drops or waits (full: the grid was full of glyphs
  // last frame, so every drop erases), then new drops, glints and spinners.
  void AdvanceColumns(bool full);
  void SpawnDrops();
  // Marks spinners - 1 random cells (and no others) as spinners.
  void PickSpinners();
  // Glyph g into row r of column c; r < 0 pushes the column down one row and
  // fills the top. Rows past the bottom take nothing.
  void DropInto(int row, int glyph, int column);

  // The next cell with a glyph after where the walk stands, processing every
  // changed cell it passes (counters count toward 0, faded cells empty,
  // spinners change their glyph). False at the end of the grid.
  bool NextQuad(GlyphWalk& walk, GlyphQuad& quad);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  std::uint32_t PictureWidth() const { return width_; }
  std::uint32_t PictureHeight() const { return height_; }
  const GlyphSettings& Settings() const { return settings_; }
  bool AllowsRandomRows() const { return randomRows_; }
  bool AllowsTopEntry() const { return topEntry_; }
  const GlyphColumn& Column(int c) const { return states_[static_cast<std::size_t>(c)]; }
  GlyphColumn& Column(int c) { return states_[static_cast<std::size_t>(c)]; }
  const GlyphCell& Cell(int c, int r) const { return cells_[Index(c, r)]; }
  GlyphCell& Cell(int c, int r) { return cells_[Index(c, r)]; }

 private:
  // A glint lights up to this many tenths of half the columns per step.
  static constexpr int kGlintDivisor = 10;
  // A glyph whose cell above empties fades out instead of sliding on.
  static constexpr bool kFadeOnShift = true;
  // Drops start only in idle columns.
  static constexpr bool kRespawnWhenBusy = false;

  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
  }
  GlyphCell& RandomCell();
  int RandomGlyph() const;
  void ShiftColumnDown(int column);
  void LightGlints();
  void StartDrop(GlyphColumn& column);
  void Process(GlyphCell& cell) const;

  GlyphSettings settings_;
  std::uint32_t width_;
  std::uint32_t height_;
  int columns_;
  int rows_;
  std::vector<GlyphCell> cells_;
  std::vector<GlyphColumn> states_;
  bool randomRows_;
  bool topEntry_;
};
