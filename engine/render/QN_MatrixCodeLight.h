// The falling-code light: columns of glyphs fall over the picture. Every cell
// of the simulation's grid that holds a glyph is one screen quad of a quad
// batch list, textured with its band of a vertical strip of glyph images; the
// simulation advances one step per drawn frame, whatever the time. Under the
// glyphs the light draws the picture, nothing, or black, and in the last case
// the glyphs take their brightness from the picture, so that the picture shows
// as luminance on black.
//
// Record "QN_MatrixCodeLight", version 2 (versions 1 and 2 are read): cell
// size, density, spinners (unsigned int each); glints, background, drop mode
// (unsigned long each); normal and bright colour (int each); the opacity value
// (unsigned int); since version 2 the glyph link's key (string, int64); then
// the nested "QN_2D_Light" record. The reader holds the numbers to the
// settings window's ranges.
//
// The parameters are what the editor edits and the file keeps; the simulation
// is built from its own settings, which the setters (and the device-object
// creation) take from them.
#pragma once

#include <cstdint>
#include <memory>

#include "GlyphColumns.h"
#include "LuminanceTable.h"
#include "QN_2D_Light.h"
#include "QuadBatch.h"
#include "TextureInfo.h"
#include "core/MediaColor.h"
#include "core/MediaParamT.h"
#include "core/StoredRange.h"
#include "core/UINTSclaleTo.h"

// The smallest cell, no smaller than the one asked for (0 acts as 1), whose
// grid over a picture of this size (pixels / cell + 1 cells each way) has at
// most this many cells.
constexpr std::uint32_t SmallestGlyphCell(std::uint32_t width, std::uint32_t height, std::uint32_t cells,
                                          std::uint32_t asked = 1) {
  std::uint32_t cell = asked > 0 ? asked : 1;
  while (std::uint64_t{width / cell + 1} * (height / cell + 1) > cells) ++cell;
  return cell;
}

class QN_MatrixCodeLight : public QN_2D_Light {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_MatrixCodeLight";
  // What is drawn under the glyphs.
  enum Background { kPictureUnder = 0, kLuminanceOnBlack = 1, kGlyphsOnly = 2 };
  static constexpr int kBackgrounds = 3;

  // The stock strip of glyph images of the resource library.
  static ResourceKey DefaultGlyphKey();

  QN_MatrixCodeLight();
  ~QN_MatrixCodeLight() override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_MatrixCodeLight& light, int version);

  void CreateDeviceObjects() override;
  void ResetLightDeviceObjects() override;
  // clear is not read: the glyphs are the background.
  void DrawBackground(bool clear) override;
  // Keeps t; the camera moves when the glyphs are drawn.
  void FrameMove(double t) override;
  void SetPicturePosition(int mode) override;
  void DrawTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh) override;
  void ReloadPicture() override;

  // Setters of the simulation (each rebuilds it empty).
  void SetCellSize(unsigned int cell);        // 0 acts as 1
  void SetDensity(unsigned int value);        // clamped to 1..100
  void SetSpinnerCount(unsigned int count);
  void SetGlints(int on);
  void SetDropMode(int mode);

  // An empty simulation from the settings over the published picture size.
  void ResetColumns();
  // One quad per cell of the grid over the published picture size.
  void CreateGlyphBatches();
  // The luminance table that the background kind needs.
  void BuildGlyphTable();
  // One simulation step, written into the glyph quads (t moves the camera).
  void UpdateGlyphQuads(double t);

  const GlyphSettings& Settings() const { return settings_; }
  // The cell the glyphs are drawn at over the published picture: the cell
  // asked for, or the smallest one within the quad budget.
  std::uint32_t DrawnCellSize() const;
  GlyphColumns& Columns() { return columns_; }
  const GlyphColumns& Columns() const { return columns_; }
  const QuadBatchList& GlyphQuads() const { return glyphQuads_; }
  const LuminanceTable& Luminance() const { return luminance_; }
  IDirect3DTexture9* GlyphTexture() const { return glyphs_.texture.Get(); }
  double Time() const { return time_; }

  // One quad per cell is locked, filled and walked every frame: the drawing
  // keeps to 32 quad batches' worth (a few tens of megabytes of vertices).
  // A cell too small for the picture in hand is drawn at the smallest cell
  // that keeps its grid within them; the stored cell stays as the user chose.
  static constexpr std::uint32_t kMaxGlyphQuads = 32 * QuadBatch::kMaxQuads;
  // The settings window's ranges.
  static constexpr StoredRange<unsigned int> kCellSizeRange{1, 100};
  static constexpr StoredRange<unsigned int> kDensityRange{1, 100};
  static constexpr StoredRange<unsigned int> kSpinnersRange{1, 500};
  static constexpr StoredRange<unsigned int> kOpacityRange{0, 100};

  MediaParamT<unsigned int> cellSize{16};
  MediaParamT<unsigned int> density{20};
  MediaParamT<unsigned int> spinners{50};
  MediaParamT<int> glints{0};
  MediaParamT<int> background{kPictureUnder};
  MediaParamT<int> dropMode{GlyphColumns::kEither};
  MediaColor normalColour{0};
  MediaColor brightColour{0};
  // Scaled: 1 - value / 100, the glyphs' alpha factor.
  UINTSclaleTo<float> opacity{0, -0.01f, 1.0f};
  QN_ImageFileLink glyphLink{DefaultGlyphKey()};

 private:
  // The colour of a glyph of this brightness in this cell.
  D3DCOLOR GlyphColour(const GlyphQuad& quad) const;
  void DrawGlyphQuads();

  GlyphSettings settings_;
  QuadBatchList glyphQuads_;
  GlyphColumns columns_;
  TextureInfo glyphs_;
  LuminanceTable luminance_;
  // Glyphs the last walk met: when every quad held one, the columns erase.
  std::uint32_t glyphsLastFrame_ = 0;
  double time_ = 0;
};

// A falling-code light with its device objects made (the name is not read).
std::unique_ptr<QN_MatrixCodeLight> CreateMatrixCodeLight(const qn_string& name);
