// The falling-code light on a real device: glyphs drawn in their cells with
// their colours and glyph bands, what lies under them, the picture formed by
// their brightness, drops falling frame by frame, the picture layout, the
// settings the simulation is built from, and a lost and reset device.
//
// Most tests plant glyphs into a still grid (every column busy with a drop
// that waits, no spinners, no glints), so that a frame draws exactly them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/QN_MatrixCodeLight.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
// Windows colours (red in the low byte) and the RGB they draw.
constexpr unsigned long kGreen = 0x0000FF00u;
constexpr unsigned long kOrange = 0x000080FFu;
constexpr unsigned long kWhite = 0x00FFFFFFu;
constexpr std::uint32_t kGreenRgb = 0x00FF00u;
constexpr std::uint32_t kOrangeRgb = 0xFF8000u;
constexpr D3DCOLOR kMagenta = 0xFFFF00FFu;
constexpr D3DCOLOR kBlack = 0xFF000000u;

bool Near(std::uint32_t rgb, std::uint32_t expected, int tolerance = 3) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((rgb >> shift) & 0xFFu), b = static_cast<int>((expected >> shift) & 0xFFu);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

std::string Rgb(std::uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

// Four bands of four texel rows: red, green, blue, white. A strip 8 wide and
// 16 high is cut into 16 / 8 + 2 = 4 bands, so glyph g shows band g - 1.
D3DCOLOR BandColour(UINT, UINT y) {
  constexpr D3DCOLOR kBands[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  return kBands[(y / 4) % 4];
}

class MatrixCodeLight : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    std::srand(7);
    pictures_.AddSolid(L"grey", 0xFF808080u, kWidth, kHeight);
    pictures_.AddSolid(L"glyphs", 0xFFFFFFFFu, 8, 16);
    pictures_.Add(L"bands", MakeTexture(8, 16, BandColour), 8, 16);
    light_.picture.AssignKey(ResourceKey{L"grey", 0});
    light_.glyphLink.AssignKey(ResourceKey{L"glyphs", 0});
    light_.spinners.SetValue(1, nullptr);
    light_.density.SetValue(1, nullptr);
    light_.normalColour.SetValue(kGreen, nullptr);
    light_.brightColour.SetValue(kOrange, nullptr);
    light_.background.SetValue(QN_MatrixCodeLight::kGlyphsOnly, nullptr);
    MakeDeviceObjects();
  }

  void MakeDeviceObjects() {
    light_.CreateDeviceObjects();
    light_.ResetDeviceObjects();
    light_.Resize(kWidth, kHeight);
    light_.SetPicturePosition(kPictureFit);
  }

  void Still() {
    GlyphColumns& grid = light_.Columns();
    for (int c = 0; c < grid.Columns(); ++c) grid.Column(c) = {1, 1 << 20, 0};
  }

  void Plant(int c, int r, int glyph, int counter = 0) {
    light_.Columns().Cell(c, r).SetGlyph(glyph);
    light_.Columns().Cell(c, r).SetCounter(counter);
  }

  Pixels DrawFrame(D3DCOLOR clear) {
    return DrawnFrame(clear, [&] {
      light_.FrameMove(1.0f);
      light_.DrawBackground(false);
    });
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_MatrixCodeLight light_;
};

// Cells are 16 x 16 picture pixels, and the picture fills the output 1:1.
TEST_F(MatrixCodeLight, GlyphsCoverTheirCellsInTheColourOfTheirBrightness) {
  Still();
  Plant(0, 0, 1);
  Plant(2, 1, 2, 3);   // bright
  Plant(3, 2, 3, -2);  // fading: half the alpha
  const Pixels pixels = DrawFrame(kBlack);
  struct Expected {
    UINT x, y;
    std::uint32_t rgb;
  };
  const Expected expected[] = {
      {1, 1, kGreenRgb},      {14, 14, kGreenRgb}, {17, 8, 0x000000u}, {8, 17, 0x000000u},
      {40, 24, kOrangeRgb},   {33, 17, kOrangeRgb}, {47, 30, kOrangeRgb}, {24, 8, 0x000000u},
      {56, 40, 0x007F00u},    {60, 47, 0x007F00u},
  };
  for (const Expected& e : expected)
    EXPECT_TRUE(Near(pixels.RgbAt(e.x, e.y), e.rgb)) << e.x << "," << e.y << ": " << Rgb(pixels.RgbAt(e.x, e.y));
}

TEST_F(MatrixCodeLight, EachGlyphShowsItsBandOfTheStrip) {
  light_.glyphLink.AssignKey(ResourceKey{L"bands", 0});
  light_.normalColour.SetValue(kWhite, nullptr);
  MakeDeviceObjects();
  EXPECT_EQ(light_.Settings().glyphCount, 4u);
  Still();
  for (int glyph = 1; glyph <= 4; ++glyph) Plant(glyph - 1, 1, glyph);
  const Pixels pixels = DrawFrame(kBlack);
  const std::uint32_t bands[4] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu};
  for (int glyph = 1; glyph <= 4; ++glyph) {
    const UINT x = 16 * static_cast<UINT>(glyph - 1) + 8;
    EXPECT_TRUE(Near(pixels.RgbAt(x, 24), bands[glyph - 1])) << glyph << ": " << Rgb(pixels.RgbAt(x, 24));
  }
}

TEST_F(MatrixCodeLight, TheBackgroundKindDecidesWhatLiesUnderTheGlyphs) {
  struct Case {
    int background;
    std::uint32_t under;  // an empty cell
    std::uint32_t glyph;  // a normal glyph over the grey picture
  };
  const Case cases[] = {
      {QN_MatrixCodeLight::kPictureUnder, 0x808080u, kGreenRgb},
      // Black, and the glyph as bright as the picture under it (0.5).
      {QN_MatrixCodeLight::kLuminanceOnBlack, 0x000000u, 0x008000u},
      {QN_MatrixCodeLight::kGlyphsOnly, 0xFF00FFu, kGreenRgb},
  };
  for (const Case& c : cases) {
    light_.background.SetValue(c.background, nullptr);
    light_.BuildGlyphTable();
    Still();
    Plant(1, 1, 1);
    const Pixels pixels = DrawFrame(kMagenta);
    EXPECT_TRUE(Near(pixels.RgbAt(40, 8), c.under)) << c.background << ": " << Rgb(pixels.RgbAt(40, 8));
    EXPECT_TRUE(Near(pixels.RgbAt(24, 24), c.glyph)) << c.background << ": " << Rgb(pixels.RgbAt(24, 24));
  }
}

// Over black the glyphs take their brightness from the picture, so the
// picture shows through them: white on the left, black on the right. Bright
// heads keep their own colour.
TEST_F(MatrixCodeLight, OverBlackTheGlyphsFormThePicture) {
  pictures_.Add(L"half", MakeTexture(kWidth, kHeight, [](UINT x, UINT) { return x < 20 ? 0xFFFFFFFFu : kBlack; }),
                kWidth, kHeight);
  light_.picture.AssignKey(ResourceKey{L"half", 0});
  light_.background.SetValue(QN_MatrixCodeLight::kLuminanceOnBlack, nullptr);
  MakeDeviceObjects();
  ASSERT_FALSE(light_.Luminance().IsEmpty());
  EXPECT_NEAR(light_.Luminance().At(128, 10), 1.0f, 0.01f);
  EXPECT_NEAR(light_.Luminance().At(128, 200), 0.0f, 0.01f);
  Still();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) Plant(c, r, 1);
  Plant(3, 1, 1, 2);
  const Pixels pixels = DrawFrame(kMagenta);
  for (UINT y : {8u, 24u, 40u}) {
    EXPECT_TRUE(Near(pixels.RgbAt(8, y), kGreenRgb)) << y << ": " << Rgb(pixels.RgbAt(8, y));
    EXPECT_TRUE(Near(pixels.RgbAt(24, y), kGreenRgb)) << y << ": " << Rgb(pixels.RgbAt(24, y));
    EXPECT_TRUE(Near(pixels.RgbAt(40, y), 0x000000u)) << y << ": " << Rgb(pixels.RgbAt(40, y));
  }
  EXPECT_TRUE(Near(pixels.RgbAt(56, 8), 0x000000u)) << Rgb(pixels.RgbAt(56, 8));
  EXPECT_TRUE(Near(pixels.RgbAt(56, 24), kOrangeRgb)) << Rgb(pixels.RgbAt(56, 24));
}

// Drops that enter at the top push their column down one row per step (or
// wait a few steps): the lowest glyph of the column never climbs, never jumps
// more than a row, and reaches the bottom.
TEST_F(MatrixCodeLight, DropsFallDownTheirColumnFrameByFrame) {
  constexpr UINT cell = 12;
  light_.SetCellSize(cell);
  light_.SetDropMode(GlyphColumns::kTopEntry);
  Still();
  light_.Columns().Column(0) = {1000, 0, -1};
  int lowest = -1;
  int frames = 0;
  for (; frames < 200 && lowest < static_cast<int>(kHeight) - 1; ++frames) {
    const Pixels pixels = DrawFrame(kBlack);
    int now = -1;
    for (UINT y = 0; y < kHeight; ++y)
      if (Near(pixels.RgbAt(4, y), kGreenRgb)) now = static_cast<int>(y);
    EXPECT_GE(now, lowest) << "frame " << frames;
    EXPECT_LE(now - lowest, static_cast<int>(cell)) << "frame " << frames;
    if (now >= 0) {
      EXPECT_TRUE(Near(pixels.RgbAt(4, 0), kGreenRgb)) << "the column stays filled from the top";
    }
    lowest = now;
    EXPECT_EQ(pixels.CountRgb(kGreenRgb, cell, 0, kWidth, kHeight), 0u) << "other columns wait";
  }
  EXPECT_EQ(lowest, static_cast<int>(kHeight) - 1);
  EXPECT_GE(frames, static_cast<int>(kHeight / cell)) << "one row per frame at most";
}

// A drop that grows in place has a bright head for a step or two; behind it
// the glyphs turn normal. It stops after its length.
TEST_F(MatrixCodeLight, AGrowingDropHasABrightHead) {
  light_.SetDropMode(GlyphColumns::kRandomRow);
  Still();
  GlyphColumn& column = light_.Columns().Column(2);
  column = {2, 0, 0};
  const Pixels first = DrawFrame(kBlack);
  EXPECT_TRUE(Near(first.RgbAt(40, 8), kOrangeRgb)) << Rgb(first.RgbAt(40, 8));
  EXPECT_TRUE(Near(first.RgbAt(40, 24), 0x000000u)) << Rgb(first.RgbAt(40, 24));
  for (int frame = 0; frame < 50 && column.dropLength > 0; ++frame) DrawFrame(kBlack);
  ASSERT_EQ(column.dropLength, 0);
  // Idle now; kept waiting, so that no new drop can start in it.
  column = {1, 1 << 20, 5};
  Pixels later;
  for (int frame = 0; frame < 3; ++frame) later = DrawFrame(kBlack);
  EXPECT_TRUE(Near(later.RgbAt(40, 8), kGreenRgb)) << Rgb(later.RgbAt(40, 8));
  EXPECT_TRUE(Near(later.RgbAt(40, 24), kGreenRgb)) << Rgb(later.RgbAt(40, 24));
  EXPECT_TRUE(Near(later.RgbAt(40, 40), 0x000000u)) << Rgb(later.RgbAt(40, 40));
}

// The glyphs follow the picture as the layout places it: letterboxed in fit
// mode, stretched in stretch mode.
TEST_F(MatrixCodeLight, GlyphsFollowThePictureLayout) {
  pictures_.AddSolid(L"wide", 0xFF808080u, kWidth, 24);
  light_.picture.SetKey(ResourceKey{L"wide", 0}, nullptr);
  struct Case {
    int mode;
    UINT inside, outsideBelow, outsideAbove;  // y at x = 8
  };
  const Case cases[] = {{kPictureFit, 14, 30, 10}, {kPictureStretch, 30, 34, 0xFFFF}};
  for (const Case& c : cases) {
    light_.SetPicturePosition(c.mode);
    EXPECT_EQ(light_.Columns().Rows(), 2);
    Still();
    Plant(0, 0, 1);
    const Pixels pixels = DrawFrame(kBlack);
    EXPECT_TRUE(Near(pixels.RgbAt(8, c.inside), kGreenRgb)) << c.mode << ": " << Rgb(pixels.RgbAt(8, c.inside));
    EXPECT_TRUE(Near(pixels.RgbAt(8, c.outsideBelow), 0)) << c.mode;
    if (c.outsideAbove < kHeight) {
      EXPECT_TRUE(Near(pixels.RgbAt(8, c.outsideAbove), 0)) << c.mode;
    }
    EXPECT_TRUE(Near(pixels.RgbAt(20, c.inside), 0)) << c.mode << ": one cell wide";
  }
  light_.SetPicturePosition(kPictureFit);
}

TEST_F(MatrixCodeLight, DrawsTheSameAfterTheDeviceIsLostAndReset) {
  Still();
  Plant(0, 0, 1);
  Plant(3, 2, 1, 4);
  light_.background.SetValue(QN_MatrixCodeLight::kPictureUnder, nullptr);
  const Pixels before = DrawFrame(kMagenta);
  light_.LostDeviceObjects();
  ASSERT_EQ(device_.Reset(), D3D_OK) << "a default-pool object survived the loss";
  light_.ResetDeviceObjects();
  const Pixels after = DrawFrame(kMagenta);
  EXPECT_EQ(after.argb, before.argb);
  EXPECT_TRUE(Near(after.RgbAt(8, 8), kGreenRgb));
  EXPECT_TRUE(Near(after.RgbAt(56, 40), kOrangeRgb));
  EXPECT_TRUE(Near(after.RgbAt(30, 30), 0x808080u));
}

// The simulation takes its settings from the parameters when the device
// objects are made: a cell below the smallest that the largest picture allows
// acts as that smallest, the density is cut to 1..100, and
// the glyph strip gives the number of glyph bands.
TEST_F(MatrixCodeLight, DeviceObjectsTakeTheSettingsFromTheParameters) {
  pictures_.AddSolid(L"large", 0xFF808080u, 800, 600);
  pictures_.AddSolid(L"small", 0xFF808080u, 40, 30);
  pictures_.AddSolid(L"strip", 0xFFFFFFFFu, 64, 1024);
  pictures_.AddSolid(L"full hd", 0xFF808080u, 1920, 1080);
  struct Case {
    const wchar_t* picture;
    unsigned cell, density;
    std::uint32_t expectedCell, expectedDensity, drawnCell;
    int columns, rows;
  };
  const Case cases[] = {
      {L"large", 16, 20, 16, 20, 16, 51, 38},  // 1938 cells and quads
      {L"small", 0, 0, 1, 1, 1, 41, 31},       // a cell of 0 acts as 1
      {L"large", 32, 150, 32, 100, 32, 26, 19},
      {L"large", 1, 20, 1, 20, 1, 801, 601},
      // 1921 x 1081 cells would pass the quad budget: the smallest cell
      // within it is drawn, and the setting stays.
      {L"full hd", 1, 20, 1, 20, 2, 961, 541},
  };
  light_.glyphLink.AssignKey(ResourceKey{L"strip", 0});
  for (const Case& c : cases) {
    light_.picture.AssignKey(ResourceKey{c.picture, 0});
    light_.cellSize.SetValue(c.cell, nullptr);
    light_.density.SetValue(c.density, nullptr);
    light_.spinners.SetValue(9, nullptr);
    light_.glints.SetValue(1, nullptr);
    light_.dropMode.SetValue(GlyphColumns::kRandomRow, nullptr);
    light_.CreateDeviceObjects();
    const GlyphSettings& s = light_.Settings();
    EXPECT_EQ(s.cellSize, c.expectedCell);
    EXPECT_EQ(light_.DrawnCellSize(), c.drawnCell);
    EXPECT_EQ(light_.cellSize.Value(), c.cell) << "the stored cell stays as chosen";
    EXPECT_EQ(s.density, c.expectedDensity);
    EXPECT_EQ(s.spinners, 9u);
    EXPECT_EQ(s.glints, 1);
    EXPECT_EQ(s.dropMode, GlyphColumns::kRandomRow);
    EXPECT_EQ(s.glyphCount, 18u) << "a 64 x 1024 strip has 18 bands";
    EXPECT_EQ(light_.Columns().Columns(), c.columns);
    EXPECT_EQ(light_.Columns().Rows(), c.rows);
    EXPECT_EQ(light_.GlyphQuads().QuadCount(), static_cast<std::uint32_t>(c.columns * c.rows));
    ASSERT_FALSE(light_.GlyphQuads().Batches().empty());
    EXPECT_EQ(light_.GlyphTexture(), light_.GlyphQuads().Batches().front().texture.Get());
  }
}

// Without a glyph strip the light still draws the picture and runs its
// simulation; without a picture it draws nothing and fails nowhere.
TEST_F(MatrixCodeLight, MissingPicturesDrawWhatIsThere) {
  light_.glyphLink.AssignKey(ResourceKey{L"unknown", 0});
  light_.background.SetValue(QN_MatrixCodeLight::kPictureUnder, nullptr);
  MakeDeviceObjects();
  EXPECT_EQ(light_.GlyphTexture(), nullptr);
  Still();
  Plant(0, 0, 1);
  Pixels pixels = DrawFrame(kMagenta);
  EXPECT_EQ(pixels.CountRgb(0x808080u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);

  light_.picture.SetKey(ResourceKey{L"unknown", 0}, nullptr);
  light_.background.SetValue(QN_MatrixCodeLight::kLuminanceOnBlack, nullptr);
  light_.BuildGlyphTable();
  EXPECT_TRUE(light_.Luminance().IsEmpty());
  for (int frame = 0; frame < 20; ++frame) pixels = DrawFrame(kMagenta);
  EXPECT_EQ(pixels.CountRgb(0x000000u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);

  IDirect3DDevice9* device = g_D3DDevice;
  g_D3DDevice = nullptr;
  light_.DrawBackground(false);
  light_.CreateDeviceObjects();
  light_.ResetDeviceObjects();
  g_D3DDevice = device;
}

TEST_F(MatrixCodeLight, ItsOwnStatesDoNotLeakIntoTheNextDraw) {
  Still();
  Plant(1, 1, 1, -2);
  DrawFrame(kBlack);
  DWORD blend = TRUE;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(blend, static_cast<DWORD>(FALSE));
}

// One quad per cell: the drawing keeps to the quad budget by drawing a cell
// too small for the picture at the smallest cell that fits it; every cell the
// window offers is stored and offered (0 acts as 1).
TEST(MatrixCodeCells, ACellTooSmallForThePictureIsDrawnAtTheSmallestCellWithinTheQuadBudget) {
  constexpr std::uint32_t budget = QN_MatrixCodeLight::kMaxGlyphQuads;
  const auto cells = [](std::uint32_t w, std::uint32_t h, std::uint32_t cell) {
    return std::uint64_t{w / cell + 1} * (h / cell + 1);
  };
  struct Case {
    std::uint32_t width, height, asked, drawn;
  };
  const Case cases[] = {
      {800, 600, 1, 1},        {800, 600, 0, 1},          {1920, 1080, 1, 2},  {1920, 1080, 11, 11},
      {3840, 2160, 1, 4},      {kLargestPictureSide, kLargestPictureSide, 1, 12},
      {kLargestPictureSide, kLargestPictureSide, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", cell " << c.asked);
    const std::uint32_t drawn = SmallestGlyphCell(c.width, c.height, budget, c.asked);
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_LE(cells(c.width, c.height, drawn), budget);
    if (drawn > std::max(c.asked, 1u)) {
      EXPECT_GT(cells(c.width, c.height, drawn - 1), budget);
    }
  }
  EXPECT_EQ(QN_MatrixCodeLight::kCellSizeRange.Hold(0), 1u);
  EXPECT_EQ(QN_MatrixCodeLight::kCellSizeRange.Hold(11), 11u);
  EXPECT_EQ(QN_MatrixCodeLight::kCellSizeRange.Hold(0xFFFFFFFFu), 100u);
}

}  // namespace
