/*
 * Implements the flame light: its record, its device objects, the fire band's layout on the
 * picture and the drawing of band and haze. Write emits the fields in record order and ReadFields
 * reads them back, branching on the version. CreateDeviceObjects and both picture setters end in
 * FitToPicture, which sizes the bump layer and rebuilds the fire quad from the picture's size and
 * the fire offset. DrawBackground draws the picture and then the band. DrawOverlay ends the
 * render-to-texture chain through the bump layer under the same test as NeedsSceneTexture.
 */
#include "QN_FlameLight.h"

#include <array>

#include "QuadOps.h"
#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceKey.h"
#include "core/StoredRange.h"
#include "core/StreamChecks.h"

namespace {

IOF_Virtual_ReaderT_II<QN_FlameLight, QN_2D_Light> g_QN_FlameLightReader(QN_FlameLight::kTag);

// The lowest 5 % of the flame texture is never shown: the band's foot ends
// there.
constexpr float kFootV = 0.95f;
// The band's size until the picture is known.
constexpr float kBandStartWidth = 800;
constexpr float kBandStartHeight = 600;

// The top corners take v = 0 and the bottom ones kFootV, with u running 0 to 1 across the width.
// For example, width 800, top 0 and bottom 600 give corners (0,0), (800,0), (0,600) and (800,600).
bool SetFireQuad(QN_SimpleMesh<DX_V::PT>& quad, float width, float top, float bottom) {
  const std::array<GridVertex, 4> corners = {{
      {0, top, 0, 0, 0},
      {width, top, 0, 1, 0},
      {0, bottom, 0, 0, kFootV},
      {width, bottom, 0, 1, kFootV},
  }};
  return SetPTQuadVertices(quad, corners);
}

// Any nonzero stored value becomes 1; a stored 5, for example, reads back as on.
void ReadFlag(QN_IOF_Virtual& stream, MediaParamT<int>& flag) {
  unsigned long value = 0;
  stream.ReadULong(value);
  flag.SetValue(value != 0 ? 1 : 0, nullptr);
}

template <class P>
void ReadUIValue(QN_IOF_Virtual& stream, P& param) {
  // The settings window's sliders: percentages.
  param.SetValue(ReadHeldUInt(stream, kPercentRange), nullptr);
}

}  // namespace

// The fire's pattern and noise point at fixed ids in the effect library. Version-1 records skip
// their old keys, so these are the ones such a light keeps.
QN_FlameLight::QN_FlameLight() {
  fire.patternLink.AssignKey(ResourceKey{QN_FX_Constructor::kEffectLibrary, kFirePatternId});
  fire.noiseLink.AssignKey(ResourceKey{QN_FX_Constructor::kEffectLibrary, kFireNoiseId});
}

std::unique_ptr<QN_FlameLight> CreateFlameLight(const qn_string& /*name*/) {
  auto light = std::make_unique<QN_FlameLight>();
  light->CreateDeviceObjects();
  return light;
}

// --- record ------------------------------------------------------------------

void QN_FlameLight::Write(QN_IOF_Virtual& stream) const {
  // The order and widths here must match the version-2 branch of ReadFields: the flags as ulong,
  // the offset and the bump values as uint, then the fire record, then the base record last.
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteULong(static_cast<unsigned long>(fireOn.Value()));
  stream.WriteULong(static_cast<unsigned long>(distortionOn.Value()));
  stream.WriteUInt(fireOffset.Value());
  bumpLayer.bumpImage.Write(stream);
  bumpLayer.effectLink.Write(stream);
  stream.WriteUInt(bumpLayer.speed.Value());
  stream.WriteUInt(bumpLayer.strength.Value());
  stream.WriteUInt(bumpLayer.bumpScale.Value());
  fire.Write(stream);
  QN_2D_Light::Write(stream);
}

void QN_FlameLight::ReadFields(QN_IOF_Virtual& stream, QN_FlameLight& light, int version) {
  // A version outside 1..kVersion fails before any field is read.
  if (version < 1 || version > kVersion) FailRead(stream, "QN_FlameLight version not known");
  ReadFlag(stream, light.fireOn);
  ReadFlag(stream, light.distortionOn);
  ReadUIValue(stream, light.fireOffset);
  // Only version 1 stored the fire's speed here, after the offset.
  if (version == 1) ReadUIValue(stream, light.fire.speed);
  light.bumpLayer.bumpImage.Read(stream);
  light.bumpLayer.effectLink.Read(stream);
  ReadUIValue(stream, light.bumpLayer.speed);
  ReadUIValue(stream, light.bumpLayer.strength);
  ReadUIValue(stream, light.bumpLayer.bumpScale);
  if (version == 1) {
    // The pictures of an older fire; the light's fire keeps its own.
    ReadResourceKey(stream);
    ReadResourceKey(stream);
  } else {
    ReadFireFXRecord(stream, light.fire);
  }
  // The base fields come last, as in Write.
  Read2DLightFields(stream, light);
}

// --- device objects ----------------------------------------------------------

void QN_FlameLight::CreateDeviceObjects() {
  QN_2D_Light::CreateDeviceObjects();
  // This is only a starting shape: ReloadPicture below runs FitToPicture, which lays the band out
  // again from the picture's size.
  SetFireQuad(fireQuad, kBandStartWidth, 0, kBandStartHeight);
  // Without its effect the haze is not drawn this run (HazeDrawn); the
  // user's choice is left alone so that the project keeps it.
  bumpLayer.Setup();
  ReloadPicture();
  fire.AcquireResources(nullptr);
}

void QN_FlameLight::ResetLightDeviceObjects() {
  // The states are set only when a device exists, but the resize below runs either way.
  if (IDirect3DDevice9* d = g_D3DDevice) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetTransform(D3DTS_WORLD, &identity);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    for (DWORD sampler = 0; sampler < 4; ++sampler) {
      d->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
      d->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    }
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  }
  // The base layout follows the output size, not the picture's.
  QN_2D_Light::Resize(OutputWidth(), OutputHeight());
}

void QN_FlameLight::ReloadPicture() {
  QN_2D_Light::ReloadPicture();
  FitToPicture();
}

void QN_FlameLight::SetPicture(const ResourceFileLink& record) {
  QN_2D_Light::SetPicture(record);
  FitToPicture();
}

// The bump layer covers the picture, and the fire stands on its lower part.
void QN_FlameLight::FitToPicture() {
  // Without a picture both sizes are 0, so the band collapses to a zero-area quad.
  bumpLayer.SetSize(GetPictureWidth(), GetPictureHeight());
  LayoutFireQuad();
}

void QN_FlameLight::LayoutFireQuad() {
  const float w = static_cast<float>(GetPictureWidth());
  const float h = static_cast<float>(GetPictureHeight());
  // Picture 800x600 with offset 10 gives bottom = (10*0.005 + 1)*600 = 630 and top = 630 -
  // 0.65*600 = 240, so the band ends 30 px below the picture. With offset 0 it spans 210 to 600.
  const float bottom = (static_cast<float>(fireOffset.Value()) * kOffsetStep + 1) * h;
  SetFireQuad(fireQuad, w, bottom - kBandHeight * h, bottom);
}

// --- drawing -----------------------------------------------------------------

void QN_FlameLight::DrawBackground(bool /*clear*/) {
  // Always false, so the picture is drawn and never just cleared.
  QN_2D_Light::DrawBackground(false);
  // With fire off or no fire effect loaded, only the picture shows.
  if (!FireOn() || !fire.effect) return;
  fire.SetFlameParams(fireQuad);
  const D3DXHANDLE technique = fire.effect->GetTechniqueByName("AsEffect");
  // A missing technique, or a failed SetTechnique, leaves the band undrawn without an error.
  if (!technique || FAILED(fire.effect->SetTechnique(technique))) return;
  DrawMeshWithEffect(fireQuad, fire.effect.Get());
}

void QN_FlameLight::DrawOverlay() {
  // This is the same test as NeedsSceneTexture, so the chain is ended here exactly when the slide
  // began it.
  if (HazeDrawn()) {
    RenderTargetPair& pair = EndRenderToTexture(false);
    // Current() is the image drawn so far; the bump layer draws it through the haze.
    bumpLayer.Draw(*this, pair.Current());
  }
  if (!g_D3DDevice) return;
  g_D3DDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  ScreenLayout::Instance().DrawBorders();
  g_D3DDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
}

void QN_FlameLight::FrameMove(double t) {
  // The fire advances before the base light, and the bump layer advances last.
  fire.Update(t);
  QN_2D_Light::FrameMove(t);
  bumpLayer.FrameMove(t);
}

void QN_FlameLight::SetPlayedTime(double seconds) {
  QN_2D_Light::SetPlayedTime(seconds);
  fire.SetPlayedTime(seconds);
  bumpLayer.SetPlayedTime(seconds);
}

bool QN_FlameLight::NeedsSceneTexture() { return HazeDrawn(); }

ENGINE_READER_ANCHOR(QN_FlameLight)
