#include "FakeLake2D.h"

#include <d3dx9math.h>
#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "DrawStates.h"
#include "LakeBumpMap.h"
#include "LakeGeometry.h"
#include "MeshBuffers.h"
#include "OwnTextures.h"
#include "QuadOps.h"
#include "RenderDevice.h"
#include "TextureUtils.h"
#include "core/Angles.h"
#include "core/EngineMath.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StoredRange.h"
#include "core/StreamChecks.h"

namespace {

IOF_Virtual_ReaderT_II<FakeLake2D, QN_2D_Light> g_FakeLake2DReader(FakeLake2D::kTag);

MaskKey NewMaskKey() {
  MaskKey key;
  if (FAILED(CoCreateGuid(&key.id))) key.id = GUID{};
  key.flag = true;
  return key;
}

// The unsigned settings in the order of the record; the scaled ones are
// unsigned parameters too.
template <class Lake>
auto RecordedUIntParams(Lake& lake) {
  using Param = std::conditional_t<std::is_const_v<Lake>, const MediaParamT<unsigned int>, MediaParamT<unsigned int>>;
  return std::array<Param*, 8>{&lake.waveScale, &lake.waveSpeed,   &lake.waterHeight,   &lake.waveFade,
                               &lake.tintOpacity, &lake.tintFade, &lake.waveAmplitude, &lake.edgeSize};
}

// A Windows colour value (red in the low byte) as the RGB of a vertex colour.
D3DCOLOR VertexRgb(unsigned long colour) {
  const DWORD red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  return (red << 16) | (green << 8) | blue;
}

// A target without a depth surface (a render-target texture) refuses a clear
// that names the z buffer.
void ClearDepth() {
  ComRef<IDirect3DSurface9> depth;
  if (SUCCEEDED(g_D3DDevice->GetDepthStencilSurface(depth.Put())) && depth)
    g_D3DDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

void SetSampler(DWORD sampler, D3DTEXTUREADDRESS address) {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(sampler, D3DSAMP_ADDRESSU, address);
  d->SetSamplerState(sampler, D3DSAMP_ADDRESSV, address);
}

// Stage `stage` shows its texture, read at the given texture coordinate set.
void SetTextureStage(DWORD stage, IDirect3DBaseTexture9* texture, DWORD coordinates) {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTexture(stage, texture);
  d->SetTextureStageState(stage, D3DTSS_TEXCOORDINDEX, coordinates);
  d->SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(stage, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
}

// Stage 1 off and empty, as every other service expects it.
void ReleaseStageOne() {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTexture(1, nullptr);
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

}  // namespace

// The wave clock only turns the ripples: wrapped to one turn of them, the
// angle stays exact however long the lake plays.
FakeLake2D::FakeLake2D() : maskKey(NewMaskKey()) { waveSpeed.SetClockPeriod(kFullTurn / kTurnRate); }

FakeLake2D::~FakeLake2D() = default;

std::unique_ptr<FakeLake2D> CreateFakeLake2D(const qn_string& /*name*/) {
  auto lake = std::make_unique<FakeLake2D>();
  lake->CreateDeviceObjects();
  return lake;
}

// --- record ------------------------------------------------------------------

// The bump map travels with the project as the document's mask under the key.
void FakeLake2D::Write(QN_IOF_Virtual& stream) const {
  if (QN_DocResManager* manager = CurrentDocResManager()) {
    if (bump_) manager->SetEditTexture(maskKey, bump_);
    manager->AddMaskToDocument(maskKey);
  }
  WriteRecordHeader(stream, kTag, kVersion);
  for (const MediaParamT<unsigned int>* param : RecordedUIntParams(*this)) stream.WriteUInt(param->Value());
  stream.WriteULong(static_cast<unsigned long>(reflectionDetail.Value()));
  stream.WriteInt(static_cast<int>(tintColour.Value()));
  WriteMaskKey(stream, maskKey);
  QN_2D_Light::Write(stream);
}

// Fields of unknown versions cannot be skipped: records carry no length.
void FakeLake2D::ReadFields(QN_IOF_Virtual& stream, FakeLake2D& lake, int version) {
  if (version < 1 || version > kVersion) FailRead(stream, "FakeLake2D version not known");
  if (version >= 2) {
    // The settings window's sliders and boxes: percentages.
    for (MediaParamT<unsigned int>* param : RecordedUIntParams(lake))
      param->SetValue(ReadHeldUInt(stream, kPercentRange), nullptr);
    unsigned long detail = 0;
    stream.ReadULong(detail);
    lake.reflectionDetail.SetValue(static_cast<int>(std::min<unsigned long>(detail, kMaxReflectionDetail)), nullptr);
    int colour = 0;
    stream.ReadInt(colour);
    lake.tintColour.SetValue(static_cast<unsigned long>(colour), nullptr);
  }
  lake.maskKey = ReadMaskKey(stream);
  const int baseVersion = ReadNestedRecordHeader(stream, QN_2D_Light::kTag, QN_2D_Light::kVersion);
  QN_2D_Light::ReadFields(stream, lake, baseVersion);
}

// --- device objects ----------------------------------------------------------

void FakeLake2D::CreateDeviceObjects() {
  QN_2D_Light::CreateDeviceObjects();
  if (CreateVertexBuffer(waveMesh_, kLakeWaveVertices, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) {
    waveMesh_.primitiveType = D3DPT_TRIANGLELIST;
    waveMesh_.primitiveCount = 2;
  }
  const D3DCOLOR tint = VertexRgb(tintColour.Value());
  FillColorQuad(tintQuad_, tint, ScreenQuad{});
  FillColorQuad(edgeQuad_, tint, ScreenQuad{});
  ApplyTintAlphas();
  BuildMaskTexture();
  ReloadPicture();
  ApplyWaveScale();
  // A bump map stored with the document (read or painted) wins over a built
  // one; a lake whose document holds none (a project written without a
  // device) builds its own rather than lie flat.
  bumpPending = false;
  QN_DocResManager* manager = CurrentDocResManager();
  if (IDirect3DTexture9* stored = manager ? manager->GetEditTexture(maskKey) : nullptr)
    bump_ = ComRef<IDirect3DTexture9>::Share(stored);
  else if (!bump_)
    BuildMaskTexture();
}

void FakeLake2D::ResetLightDeviceObjects() {
  if (!g_D3DDevice) return;
  IDirect3DDevice9* d = g_D3DDevice;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetTransform(D3DTS_WORLD, &identity);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFFu);
  d->SetRenderState(D3DRS_DITHERENABLE, TRUE);
  d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  SetSampler(0, D3DTADDRESS_MIRROR);
  SetSampler(1, D3DTADDRESS_MIRROR);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // The lake sets its own stages with every draw; the reflection is not left
  // bound to a stage that other drawing might switch on.
  ReleaseStageOne();
}

// --- derived state -------------------------------------------------------------

void FakeLake2D::ReloadPicture() {
  QN_2D_Light::ReloadPicture();
  ApplyReflectionDetail();
  UpdateReflectionGeometry();
}

void FakeLake2D::UpdateReflectionGeometry() {
  const float w = static_cast<float>(GetPictureWidth());
  const float h = static_cast<float>(GetPictureHeight());
  const float underWater = waterHeight.Scaled();
  const ScreenQuad water = LakeWaterQuad(w, h, underWater);
  if (waveMesh_.vertexCount >= kLakeWaveVertices) {
    if (DX_V::PT2* v = waveMesh_.LockVertices()) {
      WriteLakeWaveMirror(std::span<DX_V::PT2, kLakeWaveVertices>(v, kLakeWaveVertices), water);
      waveMesh_.UnlockVertices();
    }
  }
  SetColorQuadPositions(tintQuad_, water);
  SetColorQuadPositions(edgeQuad_, LakeEdgeQuad(w, h, underWater, edgeSize.Value()));
}

void FakeLake2D::ApplyWaveScale() {
  if (waveMesh_.vertexCount < kLakeWaveVertices) return;
  if (DX_V::PT2* v = waveMesh_.LockVertices()) {
    WriteLakeWaveBumpCoordinates(std::span<DX_V::PT2, kLakeWaveVertices>(v, kLakeWaveVertices), waveScale.Scaled());
    waveMesh_.UnlockVertices();
  }
}

void FakeLake2D::ApplyTintColour() {
  const D3DCOLOR rgb = VertexRgb(tintColour.Value());
  SetQuadColourRGB(tintQuad_, rgb);
  SetQuadColourRGB(edgeQuad_, rgb);
}

void FakeLake2D::ApplyTintAlphas() {
  const float bottom = tintOpacity.Scaled();
  const float waterline = bottom * (1 - tintFade.Scaled());
  // Corners: left-bottom, right-bottom, left-top, right-top.
  SetCornerAlphas(tintQuad_, bottom, bottom, waterline, waterline);
  SetCornerAlphas(edgeQuad_, waterline, waterline, 0, 0);
}

// A detail beyond the editor's range (a side of 128 x 2^k texels) takes the
// nearest one inside it, so the lake keeps a reflection of a sane size.
void FakeLake2D::ApplyReflectionDetail() {
  static_assert(kMaxReflectionDetail <= static_cast<int>(kMaxScaledCopyStep));
  const int k = std::clamp(reflectionDetail.Value(), 0, kMaxReflectionDetail);
  CreateScaledTextureCopy(static_cast<unsigned>(k), reflection_, GetPictureQuad().Texture());
}

void FakeLake2D::BuildMaskTexture() {
  if (bumpPending) return;
  bump_ = MakeLakeBumpMap(FindOwnTexture(kWaveHeightImageId), waveFade.Scaled(),
                          static_cast<float>(waveAmplitude.Value()));
}

void FakeLake2D::CopyMaskFrom(const FakeLake2D& other) {
  maskKey = other.maskKey;
  QN_DocResManager* manager = CurrentDocResManager();
  if (IDirect3DTexture9* stored = manager ? manager->GetEditTexture(maskKey) : nullptr) {
    bump_ = ComRef<IDirect3DTexture9>::Share(stored);
    return;
  }
  BuildMaskTexture();
  if (manager && bump_) manager->SetEditTexture(maskKey, bump_);
}

// --- frame and drawing -----------------------------------------------------------

void FakeLake2D::FrameMove(double t) {
  QN_2D_Light::FrameMove(t);
  waveSpeed.Tick(t);
  const double theta = kTurnRate * waveSpeed.ClockTime();
  const float c = kBumpStrength * static_cast<float>(std::cos(theta));
  const float s = kBumpStrength * static_cast<float>(std::sin(theta));
  bumpMatrix_ = {c, -s, s, c};
}

void FakeLake2D::SetPlayedTime(double seconds) {
  QN_2D_Light::SetPlayedTime(seconds);
  waveSpeed.SetPlayedTime(seconds);
}

void FakeLake2D::DrawBackground(bool /*clear*/) {
  if (!g_D3DDevice) return;
  ClearDepth();
  // The picture, and the picture's world for everything drawn after it.
  QN_2D_Light::DrawBackground(false);
  DrawWaves();
  DrawTint();
}

void FakeLake2D::SetWaveStages(bool withBump) {
  IDirect3DDevice9* d = g_D3DDevice;
  if (!withBump) {
    // Without a bump map the reflection is drawn undisplaced.
    SetTextureStage(0, reflection_.Get(), 1);
    SetSampler(0, D3DTADDRESS_MIRROR);
    ReleaseStageOne();
    return;
  }
  d->SetTexture(0, bump_.Get());
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  SetSampler(0, D3DTADDRESS_CLAMP);
  constexpr std::array<D3DTEXTURESTAGESTATETYPE, 4> entries = {D3DTSS_BUMPENVMAT00, D3DTSS_BUMPENVMAT01,
                                                                D3DTSS_BUMPENVMAT10, D3DTSS_BUMPENVMAT11};
  for (std::size_t i = 0; i < entries.size(); ++i) d->SetTextureStageState(0, entries[i], FloatBits(bumpMatrix_[i]));
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BUMPENVMAP);
  SetTextureStage(1, reflection_.Get(), 1);
  SetSampler(1, D3DTADDRESS_MIRROR);
}

void FakeLake2D::DrawWaves() {
  if (!waveMesh_.vertexBuffer || !reflection_) return;
  SetFlatStates(false);
  SetWaveStages(static_cast<bool>(bump_));
  if (BindStream(waveMesh_)) DrawBoundPrimitives(waveMesh_);
  ReleaseStageOne();
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  SetSampler(0, D3DTADDRESS_MIRROR);
}

void FakeLake2D::DrawTint() {
  SetBlendedDiffuseStates();
  DrawMesh(tintQuad_);
  DrawMesh(edgeQuad_);
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

ENGINE_READER_ANCHOR(FakeLake2D)
