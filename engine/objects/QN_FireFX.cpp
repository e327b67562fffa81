/*
 * Draws the fire: a 9 x 9 vertex grid spread over the four area corners, drawn through the fire
 * effect's "Main" technique. AcquireResources loads the effect and mask through the base, then the
 * pattern and noise pictures, then builds the managed grid and fills it from the corners;
 * UpdateQuadTransform refills it when the corners or the stretch change. Each Render uploads the
 * transforms, both pictures, the three noise offsets from the effect clock, the mask fit, the two
 * colours, brightness and density before one indexed draw. Records write the fire's own fields
 * first and the QN_FX_Constructor record last.
 */
#include "QN_FireFX.h"

#include <d3dx9math.h>

#include "EffectFields.h"
#include "FirstFrameTexture.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StreamChecks.h"
#include "render/Grid.h"
#include "render/MeshBuffers.h"
#include "render/QN_ABRender.h"
#include "render/ScreenLayout.h"

namespace {

IOF_Virtual_ReaderT<QN_FireFX> g_QN_FireFXReader(QN_FireFX::kTag);

// With 8 cells per side this is 9 x 9 = 81 vertices.
constexpr std::uint32_t kGridVertices = (QN_FireFX::kGridCells + 1) * (QN_FireFX::kGridCells + 1);
// Noise layers rise at these multiples of the effect clock.
constexpr float kLayerSpeeds[3] = {1.3f, 2.1f, 2.3f};
// Effect parameter names of the three layer offsets, in the same order as kLayerSpeeds.
constexpr const char* kLayerOffsets[3] = {"c11", "c12", "c13"};

void SetFloat2(ID3DXEffect* effect, const char* name, float x, float y) {
  const float value[2] = {x, y};
  effect->SetFloatArray(name, value, 2);
}

void SetColour(ID3DXEffect* effect, const char* name, const D3DXVECTOR3& colour) {
  // The vector converts to its three floats, uploaded as one float3.
  effect->SetFloatArray(name, colour, 3);
}

// A Windows colour (red in the low byte) as fractions of 255.
D3DXVECTOR3 ColourFractions(unsigned long colour) {
  // The default hot colour 0x0000FFFF gives (1, 1, 0) and the default cool 0x000000FF gives (1, 0,
  // 0).
  return {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
          static_cast<float>((colour >> 16) & 0xFF) / 255.0f};
}

// A stretch of 0 would put the far edge of the textures at infinity; such an
// area shows the textures once.
float TextureSpan(float stretch) { return stretch > 0 ? 1.0f / stretch : 1.0f; }

void ReadOwnFields(QN_IOF_Virtual& stream, QN_FireFX& fire) {
  int colour = 0;
  fire.area.Read(stream);
  stream.ReadInt(colour);
  // Cast through unsigned int so a negative stored int keeps its bit pattern instead of being
  // sign-extended into the unsigned long.
  fire.color1.StoreQuietly(static_cast<unsigned long>(static_cast<unsigned int>(colour)));
  stream.ReadInt(colour);
  fire.color2.StoreQuietly(static_cast<unsigned long>(static_cast<unsigned int>(colour)));
  // Choices are read with their count of allowed values and 0 as the default.
  ReadChoice(stream, fire.shape, QN_FireFX::kShapes, 0);
  fire.patternLink.Read(stream);
  fire.noiseLink.Read(stream);
  ReadChoice(stream, fire.quadMode, QN_FireFX::kQuadModes, 0);
  ReadScaled(stream, fire.density, QN_FireFX::kDensityRange);
  ReadScaled(stream, fire.brightness, QN_FireFX::kBrightnessRange);
  // The order here matches the order in Write field for field; any change must be made in both.
  ReadScaled(stream, fire.stretch, QN_FireFX::kStretchRange);
}

}  // namespace

QN_FireFX::QN_FireFX() {
  UseLibraryEffect(kEffectId);
  // Real time.
  speed.SetValue(50, nullptr);
  speed.SetScale(0.02f);
}

// --- record ------------------------------------------------------------------

void QN_FireFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  area.Write(stream);
  stream.WriteInt(static_cast<int>(color1.Value()));
  stream.WriteInt(static_cast<int>(color2.Value()));
  stream.WriteULong(static_cast<unsigned long>(shape.Value()));
  patternLink.Write(stream);
  noiseLink.Write(stream);
  stream.WriteULong(static_cast<unsigned long>(quadMode.Value()));
  stream.WriteUInt(density.Value());
  stream.WriteUInt(brightness.Value());
  stream.WriteUInt(stretch.Value());
  QN_FX_Constructor::Write(stream);
}

void QN_FireFX::ReadFields(QN_IOF_Virtual& stream, QN_FireFX& fire, int version) {
  // Only versions 1 and 2 are accepted; any other version goes to FailRead.
  if (version < 1 || version > kVersion) FailRead(stream, "QN_FireFX version not known");
  // A version 1 record skips this, so area, colours, links and sliders keep their constructor
  // defaults.
  if (version >= 2) ReadOwnFields(stream, fire);
  ReadBaseRecord(stream, fire);
}

void ReadFireFXRecord(QN_IOF_Virtual& stream, QN_FireFX& fire) {
  const int version = ReadNestedRecordHeader(stream, QN_FireFX::kTag, QN_FireFX::kVersion);
  QN_FireFX::ReadFields(stream, fire, version);
}

std::unique_ptr<QN_FX_Constructor> QN_FireFX::Clone() const { return std::make_unique<QN_FireFX>(*this); }

// --- device objects ----------------------------------------------------------

void QN_FireFX::AcquireResources(IDirect3DTexture9* documentMask) {
  // The base runs first so the effect and mask are in place before the fire's own pictures and
  // grid.
  QN_FX_Constructor::AcquireResources(documentMask);
  patternTexture = FirstFrameTexture(patternLink);
  noiseTexture = FirstFrameTexture(noiseLink);
  // The grid is built before it is filled: UpdateQuadTransform does nothing without a vertex
  // buffer.
  BuildGrid();
  UpdateQuadTransform();
}

// Managed buffers: the grid survives a device reset.
void QN_FireFX::BuildGrid() {
  // Releasing the old indices first keeps a rebuild from holding on to the previous index buffer.
  grid.ReleaseIndices();
  if (!CreateVertexBufferPT(grid, kGridVertices, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED) ||
      !CreateGridIndexBuffer8x8(grid)) {
    grid.ReleaseVertices();
    // On any failure both buffers are released, so Render's check of both buffers skips drawing
    // rather than using half a mesh.
    grid.ReleaseIndices();
    return;
  }
  grid.primitiveType = D3DPT_TRIANGLELIST;
  // One triangle list; its primitive count is the one the index buffer was built with.
  grid.primitiveCount = grid.indexPrimitiveCount;
}

void QN_FireFX::UpdateQuadTransform() {
  if (!grid.vertexBuffer) return;
  const float span = TextureSpan(stretch.Scaled());
  const float u[MediaQuad::kCorners] = {0, 0, span, span};
  // Corners 0 and 2 are the flame tips at v = 0 and corners 1 and 3 the foot at v = 1; u is 0 on
  // the left edge and span on the right.
  const float v[MediaQuad::kCorners] = {0, 1, 0, 1};
  ScreenQuad corners;
  for (std::size_t i = 0; i < MediaQuad::kCorners; ++i) {
    const D3DXVECTOR3& p = area.corners[i].Value();
    corners.corner[i] = {p.x, p.y, p.z, u[i], v[i]};
  }
  // The four corners are spread over the 8 x 8 cells of the grid.
  FillGridFromCorners(grid, kGridCells, kGridCells, corners);
}

// --- drawing -----------------------------------------------------------------

void QN_FireFX::SetFlameParams(const QN_Frame& mesh) {
  // Also called for the flame light's quad, so it checks the effect itself.
  if (!effect) return;
  const ScreenLayout& layout = ScreenLayout::Instance();
  const D3DXMATRIX worldViewProj = layout.ComputeWorldViewProj(mesh.world);
  const D3DXMATRIX viewProj = layout.ComputeViewProj();
  effect->SetMatrix("WorldViewProj", &worldViewProj);
  effect->SetMatrix("ViewProj", &viewProj);
  effect->SetTexture("Noise", noiseTexture.Get());
  effect->SetTexture("Pattern", patternTexture.Get());
  // The noise texture wraps: each layer's offset is kept within one texture
  // unit, exact however long the fire burns.
  const double c = EffectTime();
  for (int layer = 0; layer < 3; ++layer)
    SetFloat2(effect.Get(), kLayerOffsets[layer], 0, PhaseInPeriod(kLayerSpeeds[layer] * c, 1.0));
}

// The effect mixes from the cool colour (ColorK1) towards the hot one by
// adding ColorK2 where the flame is strongest.
void QN_FireFX::UploadColours() {
  const D3DXVECTOR3 hot = ColourFractions(color1.Value());
  const D3DXVECTOR3 cool = ColourFractions(color2.Value());
  SetColour(effect.Get(), "ColorK1", cool);
  // With the defaults ColorK2 = (1, 1, 0) - (1, 0, 0) = (0, 1, 0), which added to red at full
  // flame gives yellow.
  SetColour(effect.Get(), "ColorK2", hot - cool);
}

void QN_FireFX::Render(QN_ABRender* renderer) {
  if (!renderer || !effect || !grid.vertexBuffer || !grid.indexBuffer) return;
  SetFlameParams(grid);
  // Where on the picture the mask is read: screen offsets scaled to picture
  // offsets; a render target holds the picture stretched over all of it.
  const ScreenLayout& layout = ScreenLayout::Instance();
  const D3DXVECTOR2 fit =
      layout.Mode() == kRenderTargetStretch ? D3DXVECTOR2(1, 1) : layout.OutputToPictureRatios();
  SetFloat2(effect.Get(), "bg_scale_factor", fit.x, fit.y);
  UploadColours();
  effect->SetTexture("Mask", GetMaskTexture());
  // The background is uploaded whatever useBackground holds; the fire draws only the "Main"
  // technique.
  effect->SetTexture("Background", renderer->GetSceneTexture().Get());
  effect->SetFloat("Brightness", brightness.Scaled());
  effect->SetFloat("Density", density.Scaled());
  const D3DXHANDLE technique = effect->GetTechniqueByName("Main");
  if (!technique || FAILED(effect->SetTechnique(technique))) return;
  // Drawn as the indexed grid, not through DrawFullScreen, so the shared Scale parameter is never
  // uploaded.
  renderer->DrawIndexedWithEffect(grid, effect.Get());
}

ENGINE_READER_ANCHOR(QN_FireFX)
