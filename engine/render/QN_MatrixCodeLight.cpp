/*
 * Draws falling columns of glyphs from a glyph strip texture over the slide, either on top of the
 * slide's picture or on black with the picture's brightness showing through the glyphs' alpha. The
 * stored settings are clamped into `settings_`, and each setter rebuilds the `GlyphColumns`
 * simulation and, where the grid size changes, the quad batch that holds one quad per picture
 * cell. `FrameMove` only records the time. `DrawBackground` then advances the columns, writes
 * every quad's position, colour and strip band under the current camera and layout zoom, draws the
 * background and blends the glyphs over it. Changes to the picture or its position rebuild the
 * columns and batches from the published picture layout.
 */
#include "QN_MatrixCodeLight.h"

#include <algorithm>

#include "DrawStates.h"
#include "PictureLayout.h"
#include "PictureSource.h"
#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StoredChoice.h"
#include "core/StreamChecks.h"

namespace {

IOF_Virtual_ReaderT_II<QN_MatrixCodeLight, QN_2D_Light> g_QN_MatrixCodeLightReader(QN_MatrixCodeLight::kTag);

// How the camera and the layout's zoom move the picture on the back buffer: a
// scale about the fitted quad's top-left corner, then a shift in back-buffer
// pixels. In render-target mode the layout leaves the camera out, and so do
// the glyphs.
struct ViewZoom {
  float sx = 1, sy = 1;
  float dx = 0, dy = 0;
};

// The camera is placed ahead of the layout's translation and scaling only outside render-target
// stretch mode. The translation row is turned from picture pixels into back-buffer pixels by the
// fitted quad's size over the picture's; a zero-sized picture gives no shift.
ViewZoom CurrentViewZoom(const PictureLayout& picture) {
  const ScreenLayout& layout = ScreenLayout::Instance();
  D3DXMATRIX m = layout.ZoomTranslation() * layout.ZoomScaling();
  if (layout.Mode() != kRenderTargetStretch) m = layout.Camera() * m;
  const float pw = static_cast<float>(picture.pictureWidth);
  const float ph = static_cast<float>(picture.pictureHeight);
  ViewZoom zoom;
  zoom.sx = m._11;
  zoom.sy = m._22;
  // The chain's translation is in picture pixels.
  zoom.dx = pw > 0 ? m._41 * picture.quad.Width() / pw : 0;
  zoom.dy = ph > 0 ? m._42 * picture.quad.Height() / ph : 0;
  return zoom;
}

// A Windows colour (red in the low byte) with an alpha factor as a vertex
// colour; the factor is cut to 0..1 first, so that no opacity value from a
// file can leave the byte's range.
D3DCOLOR VertexColour(unsigned long windowsColour, float alpha) {
  // Example: colour 0x00FF8040 with alpha 0.5 gives a = 127 (127.5 truncated), red 0x40, green
  // 0x80, blue 0xFF, so the result is 0x7F4080FF.
  const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
  const std::uint32_t r = windowsColour & 0xFFu;
  const std::uint32_t g = (windowsColour >> 8) & 0xFFu;
  const std::uint32_t b = (windowsColour >> 16) & 0xFFu;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// The extra cell covers a partial cell at the right or bottom edge; a zero cell counts as 1.
// Example: 1080 pixels with cell 16 gives 67 + 1 = 68.
std::uint32_t CellCount(std::uint32_t pixels, std::uint32_t cell) { return pixels / std::max(cell, 1u) + 1; }

}  // namespace

ResourceKey QN_MatrixCodeLight::DefaultGlyphKey() { return ResourceKey{L"Lorvask.dll", 40}; }

// The columns start from the default settings; CreateDeviceObjects rebuilds them with the stored
// ones.
QN_MatrixCodeLight::QN_MatrixCodeLight()
    : columns_(settings_, PublishedPictureLayout().pictureWidth, PublishedPictureLayout().pictureHeight) {}

QN_MatrixCodeLight::~QN_MatrixCodeLight() = default;

std::unique_ptr<QN_MatrixCodeLight> CreateMatrixCodeLight(const qn_string& /*name*/) {
  auto light = std::make_unique<QN_MatrixCodeLight>();
  light->CreateDeviceObjects();
  return light;
}

// --- record ------------------------------------------------------------------

void QN_MatrixCodeLight::Write(QN_IOF_Virtual& stream) const {
  // The field order must match ReadFields, which reads the glyph link only from version 2 on.
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteUInt(cellSize.Value());
  stream.WriteUInt(density.Value());
  stream.WriteUInt(spinners.Value());
  stream.WriteULong(static_cast<unsigned long>(glints.Value()));
  stream.WriteULong(static_cast<unsigned long>(background.Value()));
  stream.WriteULong(static_cast<unsigned long>(dropMode.Value()));
  stream.WriteInt(static_cast<int>(normalColour.Value()));
  stream.WriteInt(static_cast<int>(brightColour.Value()));
  stream.WriteUInt(opacity.Value());
  glyphLink.Write(stream);
  QN_2D_Light::Write(stream);
}

void QN_MatrixCodeLight::ReadFields(QN_IOF_Virtual& stream, QN_MatrixCodeLight& light, int version) {
  // Every field is read before any is clamped and stored, so the stream position does not depend
  // on the values read.
  if (version < 1 || version > kVersion) FailRead(stream, "QN_MatrixCodeLight version not known");
  unsigned int cell = 0, dens = 0, spin = 0, opacityValue = 0;
  unsigned long glintFlag = 0, backgroundKind = 0, mode = 0;
  int normal = 0, bright = 0;
  stream.ReadUInt(cell);
  stream.ReadUInt(dens);
  stream.ReadUInt(spin);
  stream.ReadULong(glintFlag);
  stream.ReadULong(backgroundKind);
  stream.ReadULong(mode);
  stream.ReadInt(normal);
  stream.ReadInt(bright);
  stream.ReadUInt(opacityValue);
  light.cellSize.StoreQuietly(kCellSizeRange.Hold(cell));
  light.density.StoreQuietly(kDensityRange.Hold(dens));
  light.spinners.StoreQuietly(kSpinnersRange.Hold(spin));
  // The window's check box and its two lists; a value they never give takes
  // the setting's default.
  light.glints.StoreQuietly(glintFlag != 0 ? 1 : 0);
  light.background.StoreQuietly(HeldChoice(backgroundKind, kBackgrounds, kPictureUnder));
  light.dropMode.StoreQuietly(HeldChoice(mode, GlyphColumns::kDropModes, GlyphColumns::kEither));
  light.normalColour.StoreQuietly(static_cast<unsigned long>(normal));
  light.brightColour.StoreQuietly(static_cast<unsigned long>(bright));
  // Told, so that the scaled opacity follows.
  light.opacity.SetValue(kOpacityRange.Hold(opacityValue), nullptr);
  if (version >= 2) light.glyphLink.Read(stream);
  Read2DLightFields(stream, light);
}

// --- settings ------------------------------------------------------------------

void QN_MatrixCodeLight::SetCellSize(unsigned int cell) {
  // The cell size changes the grid, so the quad batch is rebuilt as well as the columns.
  settings_.cellSize = kCellSizeRange.Hold(cell);
  ResetColumns();
  CreateGlyphBatches();
}

void QN_MatrixCodeLight::SetDensity(unsigned int value) {
  settings_.density = kDensityRange.Hold(value);
  ResetColumns();
}

void QN_MatrixCodeLight::SetSpinnerCount(unsigned int count) {
  settings_.spinners = kSpinnersRange.Hold(count);
  ResetColumns();
}

void QN_MatrixCodeLight::SetGlints(int on) {
  settings_.glints = on;
  ResetColumns();
}

void QN_MatrixCodeLight::SetDropMode(int mode) {
  settings_.dropMode = mode;
  ResetColumns();
}

std::uint32_t QN_MatrixCodeLight::DrawnCellSize() const {
  const PictureLayout& picture = PublishedPictureLayout();
  // ResetColumns and CreateGlyphBatches both take their grid from this value, so the simulated
  // grid and the quad count agree. The cell chosen depends on the picture size and kMaxGlyphQuads
  // as well as the setting.
  return SmallestGlyphCell(picture.pictureWidth, picture.pictureHeight, kMaxGlyphQuads, settings_.cellSize);
}

void QN_MatrixCodeLight::ResetColumns() {
  const PictureLayout& picture = PublishedPictureLayout();
  // Only the copy gets the drawn cell; settings_ keeps the stored value, so a later picture size
  // can give a different drawn cell.
  GlyphSettings drawn = settings_;
  drawn.cellSize = DrawnCellSize();
  columns_ = GlyphColumns(drawn, picture.pictureWidth, picture.pictureHeight);
}

void QN_MatrixCodeLight::CreateGlyphBatches() {
  const PictureLayout& picture = PublishedPictureLayout();
  const std::uint32_t cell = DrawnCellSize();
  // Example: a 1920 x 1080 picture with cell 16 gives 68 rows x 121 columns = 8228 quads.
  glyphQuads_.Build(CellCount(picture.pictureHeight, cell) * CellCount(picture.pictureWidth, cell));
}

void QN_MatrixCodeLight::BuildGlyphTable() {
  // The luminance table is built only for the black background and emptied for the picture one;
  // any other value leaves it as it was.
  switch (background.Value()) {
    case kPictureUnder:
      luminance_.Clear();
      break;
    case kLuminanceOnBlack:
      luminance_.Build(GetPictureQuad().Texture());
      break;
    default:
      break;
  }
}

// --- device objects ----------------------------------------------------------

// The strip holds square glyph images; it is cut into height / width + 2
// bands, one per glyph number.
void QN_MatrixCodeLight::CreateDeviceObjects() {
  QN_2D_Light::CreateDeviceObjects();
  QN_2D_Light::Resize(1, 1);
  glyphs_ = LoadPictureTexture(glyphLink.Key());
  // An empty strip leaves the glyph count unchanged. Example: a 64 x 640 strip gives 640 / 64 + 2
  // = 12 bands.
  if (!glyphs_.IsEmpty())
    settings_.glyphCount = std::clamp(glyphs_.height / glyphs_.width + 2, 1u, GlyphColumns::kMaxGlyphs);
  glyphQuads_.SetTexture(glyphs_.texture.Get());
  // Each setter clamps the stored value into settings_ and rebuilds the columns, so the columns
  // end up built with every stored setting.
  SetCellSize(cellSize.Value());
  SetDensity(density.Value());
  SetSpinnerCount(spinners.Value());
  SetGlints(glints.Value());
  SetDropMode(dropMode.Value());
  CreateGlyphBatches();
  BuildGlyphTable();
}

void QN_MatrixCodeLight::ResetLightDeviceObjects() {
  if (!g_D3DDevice) return;
  // Texture times vertex colour for both colour and alpha, which the glyph colours rely on.
  g_D3DDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

// --- drawing -------------------------------------------------------------------

void QN_MatrixCodeLight::FrameMove(double t) { time_ = t; }

void QN_MatrixCodeLight::SetPicturePosition(int mode) {
  // A new position changes the published picture layout that the columns and the batch are sized
  // from.
  QN_2D_Light::SetPicturePosition(mode);
  ResetColumns();
  CreateGlyphBatches();
}

void QN_MatrixCodeLight::ReloadPicture() {
  // The luminance table is rebuilt first, from the new picture; the columns and quads then follow
  // its size.
  QN_2D_Light::ReloadPicture();
  BuildGlyphTable();
  ResetColumns();
  CreateGlyphBatches();
}

void QN_MatrixCodeLight::DrawTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh) {
  QN_2D_Light::DrawTexturedQuad(mesh);
  // The base draw may leave another alpha operation behind; modulate is put back for the glyphs.
  if (g_D3DDevice) g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

D3DCOLOR QN_MatrixCodeLight::GlyphColour(const GlyphQuad& quad) const {
  const bool bright = quad.brightness == GlyphQuad::kBright;
  float alpha = opacity.Scaled();
  // Fading glyphs draw at half the opacity.
  if (quad.brightness == GlyphQuad::kFading) alpha /= 2;
  // Over black the picture shows through the glyphs' brightness; bright heads
  // stay bright.
  if (background.Value() == kLuminanceOnBlack && !bright && !luminance_.IsEmpty()) {
    const auto side = LuminanceTable::kSide;
    // The glyph's cell is mapped onto the table's square grid. Example: side 64, 68 rows, row 34
    // reads table row 34 * 64 / 68 = 32.
    const auto row = static_cast<std::size_t>(quad.row) * side / static_cast<std::size_t>(columns_.Rows());
    const auto column = static_cast<std::size_t>(quad.column) * side / static_cast<std::size_t>(columns_.Columns());
    alpha = luminance_.At(row, column) * opacity.Scaled();
  }
  return VertexColour(bright ? brightColour.Value() : normalColour.Value(), alpha);
}

void QN_MatrixCodeLight::UpdateGlyphQuads(double t) {
  camera.FrameMove(t);
  const PictureLayout& picture = PublishedPictureLayout();
  const ScreenQuad& fitted = picture.quad;
  const float pw = static_cast<float>(picture.pictureWidth);
  const float ph = static_cast<float>(picture.pictureHeight);
  const float cell = static_cast<float>(columns_.Settings().cellSize);
  // Half a cell in back-buffer pixels.
  const float hw = pw > 0 ? cell * (fitted.Width() / 2) / pw : 0;
  const float hh = ph > 0 ? cell * (fitted.Height() / 2) / ph : 0;

  // The columns are told whether last frame's glyphs used every quad.
  columns_.AdvanceColumns(glyphsLastFrame_ >= glyphQuads_.QuadCount());
  columns_.SpawnDrops();
  const ViewZoom zoom = CurrentViewZoom(picture);
  const float bands = static_cast<float>(settings_.glyphCount);
  const D3DXVECTOR3 none(0, 0, 0);
  GlyphWalk walk;
  glyphQuads_.LockAll();
  for (std::uint32_t i = 0; i < glyphQuads_.QuadCount(); ++i) {
    GlyphQuad glyph;
    if (!columns_.NextQuad(walk, glyph)) {
      // Quads past the last glyph draw nothing.
      glyphQuads_.SetQuad(i, none, none, none);
      glyphQuads_.SetQuadColour(i, 0);
      continue;
    }
    const float cx = hw + static_cast<float>(glyph.column) * 2 * hw;  // from the fitted quad's left
    const float cy = hh + static_cast<float>(glyph.row) * 2 * hh;     // from its top
    // Offsets from the fitted quad's corner are scaled by the zoom first and then shifted, as in
    // ViewZoom.
    const D3DXVECTOR3 centre(cx * zoom.sx + fitted.Left() + zoom.dx, cy * zoom.sy + fitted.Top() + zoom.dy, 0);
    glyphQuads_.SetQuad(i, centre, D3DXVECTOR3(hw * zoom.sx, 0, 0), D3DXVECTOR3(0, hh * zoom.sy, 0));
    glyphQuads_.SetQuadColour(i, GlyphColour(glyph));
    // Glyph numbers count from 1, and glyph g takes band g - 1 of the strip. Example: glyph 3 of
    // 12 bands uses v from 2/12 to 3/12.
    glyphQuads_.SetQuadUVs(i, 0, static_cast<float>(glyph.glyph - 1) / bands, 1,
                           static_cast<float>(glyph.glyph) / bands);
  }
  glyphQuads_.UnlockAll();
  glyphsLastFrame_ = walk.count;
}

// Texture times vertex colour, colour and alpha, blended over the target.
void QN_MatrixCodeLight::DrawGlyphQuads() {
  // With no strip loaded the glyphs are skipped; the background has already been drawn.
  if (glyphs_.IsEmpty()) return;
  IDirect3DDevice9* d = g_D3DDevice;
  SetBlendedTextureStates(D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  glyphQuads_.Draw();
  // Blending is switched off again so that later draws are opaque.
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

void QN_MatrixCodeLight::DrawBackground(bool /*clear*/) {
  if (!g_D3DDevice) return;
  // The quads are rebuilt on every draw from the time FrameMove stored, because their positions
  // follow the camera.
  UpdateGlyphQuads(time_);
  switch (background.Value()) {
    case kPictureUnder:
      QN_2D_Light::DrawBackground(false);
      break;
    case kLuminanceOnBlack:
      // On black only the glyphs carry the picture, through their luminance alpha. Any other
      // background value draws nothing under the glyphs.
      g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0);
      break;
    default:
      break;
  }
  DrawGlyphQuads();
}

// Ties the reader registration above into the build.
ENGINE_READER_ANCHOR(QN_MatrixCodeLight)
