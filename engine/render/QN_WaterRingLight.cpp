#include "QN_WaterRingLight.h"

#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "WaterShading.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StoredChoice.h"
#include "core/StoredRange.h"
#include "core/StreamChecks.h"

namespace {

IOF_Virtual_ReaderT_II<QN_WaterRingLight, QN_2D_Light> g_QN_WaterRingLightReader(QN_WaterRingLight::kTag);

// num / den, or 0 while there is nothing to divide by (no picture yet).
float Ratio(float num, float den) { return den != 0 ? num / den : 0; }

// The projection's depth range, in water units along the camera's forward
// axis. The camera looks away from the water (its up axis is -z, so that row 0
// is at the top), so the surface lies 120 units behind it: a range in front of
// the camera would clip every triangle away. Orthographic, so depth changes
// nothing else.
constexpr float kNearDepth = -2000;
constexpr float kFarDepth = 1;

}  // namespace

QN_WaterRingLight::QN_WaterRingLight()
    : world_(Identity()), waterView_(Identity()), cameraMatrix_(Identity()), waterProjection_(Identity()) {
  material_.Diffuse = {0, 0, 0, 1};
}

QN_WaterRingLight::~QN_WaterRingLight() = default;

// --- settings ----------------------------------------------------------------------

float QN_WaterRingLight::WaveFactorFor(unsigned int value) { return static_cast<float>(value) * 0.02f + 1; }
float QN_WaterRingLight::RowsScaleFor(unsigned int value) { return static_cast<float>(value) * 0.01f + 1; }
float QN_WaterRingLight::DensityFor(unsigned int value) { return static_cast<float>(value) * 0.01f + 1; }

float QN_WaterRingLight::DropStrengthFor(unsigned int value) {
  return static_cast<float>(value) * 0.01f * 0.7f + 0.1f;
}

// Two slopes meeting at 50: 0.9 at 0, 0.99 at 50, 0.999 at 100.
float QN_WaterRingLight::DampingFor(unsigned int value) {
  if (value < 50) return 0.9f + static_cast<float>(value) * 0.09f * 0.02f;
  return 0.99f + static_cast<float>(value - 50) * 0.009f * 0.02f;
}

float QN_WaterRingLight::RefractionScaleFor(unsigned int value) { return static_cast<float>(value) * 0.01f; }

void QN_WaterRingLight::ApplySimulationSettings() {
  RippleSettings& s = simulation_.Settings();
  s.waveFactor = WaveFactorFor(waveSpeed.Value());
  s.dropStrength = DropStrengthFor(dropStrength.Value());
  s.damping = DampingFor(damping.Value());
  s.refractionScale = RefractionScaleFor(refraction.Value());
}

void QN_WaterRingLight::ApplyWaterMaterial() {
  const float s = specular.Scaled();
  material_ = D3DMATERIAL9{};
  material_.Diffuse = {0, 0, 0, 1};
  material_.Specular = {s, s, s, 0};
  material_.Power = shininess.Scaled();
  if (g_D3DDevice) g_D3DDevice->SetMaterial(&material_);
}

WaterPoint QN_WaterRingLight::EyePoint() const { return {cameraMatrix_._41, cameraMatrix_._42, cameraMatrix_._43}; }

// --- record ------------------------------------------------------------------------

void QN_WaterRingLight::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  for (const auto* value : {&waveSpeed, &rowsFactor, &density, &dropStrength, &damping, &refraction})
    stream.WriteUInt(value->Value());
  for (const auto* value : {&dropRate, &specular, &shininess}) stream.WriteUInt(value->Value());
  stream.WriteULong(static_cast<unsigned long>(mode.Value()));
  QN_2D_Light::Write(stream);
}

// The scaled settings are set with notification, so that their scaled numbers
// follow; the others are stored as they are.
void QN_WaterRingLight::ReadFields(QN_IOF_Virtual& stream, QN_WaterRingLight& light, int version) {
  if (version < 1 || version > kVersion) FailRead(stream, "QN_WaterRingLight version not known");
  if (version >= 2) {
    // The settings window's sliders are percentages; the drop rate has a
    // box of its own.
    for (auto* value : {&light.waveSpeed, &light.rowsFactor, &light.density, &light.dropStrength, &light.damping,
                        &light.refraction})
      value->StoreQuietly(ReadHeldUInt(stream, kPercentRange));
    light.dropRate.SetValue(ReadHeldUInt(stream, kDropRateRange), nullptr);
    for (auto* value : {&light.specular, &light.shininess}) value->SetValue(ReadHeldUInt(stream, kPercentRange), nullptr);
  }
  unsigned long readMode = 0;
  stream.ReadULong(readMode);
  light.mode.StoreQuietly(HeldChoice(readMode, kModes, kPictureOnly));
  Read2DLightFields(stream, light);
}

// --- device objects ------------------------------------------------------------------

void QN_WaterRingLight::CreateDeviceObjects() {
  QN_2D_Light::CreateDeviceObjects();
  BuildShadingTable();
  // Turned to look along the water's y axis, with the camera's up along -z, so
  // that row 0 of the water (and of the picture) is at the top of the view.
  D3DXMatrixRotationX(&cameraMatrix_, -kPi / 2);
  cameraMatrix_._41 = 0;
  cameraMatrix_._42 = kEyeHeight;
  cameraMatrix_._43 = 0;
  D3DXMatrixInverse(&waterView_, nullptr, &cameraMatrix_);
  ApplySimulationSettings();
  ResetRipples();
  ApplyWaterMaterial();
}

// A light whose buffers went with a lost device takes up its water where it
// was; one that still has them (its slide starts again) gets fresh water.
void QN_WaterRingLight::ResetLightDeviceObjects() {
  ApplyWaterMaterial();
  if (simulation_.HasBuffers()) {
    ResetRipples();
  } else if (simulation_.RestoreBuffers()) {
    simulation_.UpdateVertices(EyePoint());
  }
  Resize(waterOutputWidth_, waterOutputHeight_);
}

void QN_WaterRingLight::LostLightDeviceObjects() { simulation_.ReleaseBuffers(); }

void QN_WaterRingLight::ResetRipples() {
  const float aspect = GetPictureQuad().Picture().aspect;
  const float height = kWaterHeight;
  const float width = kWaterHeight / (aspect > 0 ? aspect : 1);
  simulation_.Setup(width, height, RowsScaleFor(rowsFactor.Value()), DensityFor(density.Value()));
  simulation_.AddDrop();
  // The vertex buffer is new: written now, it shows the fresh surface even
  // before the next frame move.
  simulation_.UpdateVertices(EyePoint());
}

// --- frames and sizes ---------------------------------------------------------------

void QN_WaterRingLight::FrameMove(double t) {
  QN_2D_Light::FrameMove(t);
  if (t < lastDrop_) lastDrop_ = t;
  const float rate = dropRate.Scaled();
  if (rate > 0 && 1 / rate < t - lastDrop_) {
    simulation_.AddDrop();
    lastDrop_ = t;
  }
  simulation_.Step(EyePoint());
}

// The projection shows the whole water at the output's aspect: its height
// fills the output when the picture is relatively taller, else its width.
void QN_WaterRingLight::Resize(std::uint32_t w, std::uint32_t h) {
  waterOutputWidth_ = w;
  waterOutputHeight_ = h;
  if (w == 0 || h == 0) return;
  QN_2D_Light::Resize(w, h);
  const float aspect = GetPictureQuad().Picture().aspect;
  const float r = static_cast<float>(w) / static_cast<float>(h);
  const float half = kWaterHeight / 2;
  float halfWidth = 0, halfHeight = 0;
  if (aspect * r > 1) {
    halfWidth = r * half;
    halfHeight = half;
  } else {
    halfWidth = half / (aspect > 0 ? aspect : 1);
    halfHeight = halfWidth / r;
  }
  D3DXMatrixOrthoOffCenterLH(&waterProjection_, -halfWidth, halfWidth, -halfHeight, halfHeight, kNearDepth,
                             kFarDepth);
}

void QN_WaterRingLight::SetPicturePosition(int newMode) {
  QN_2D_Light::SetPicturePosition(newMode);
  Resize(waterOutputWidth_, waterOutputHeight_);
}

bool QN_WaterRingLight::NeedsSceneTexture() { return mode.Value() == kWholeScene; }

// --- drawing ---------------------------------------------------------------------------

void QN_WaterRingLight::DrawBackground(bool /*clear*/) {
  if (mode.Value() == kWholeScene) {
    QN_2D_Light::DrawBackground(false);
    return;
  }
  DrawWater(GetPictureQuad().Texture());
}

// The slide drew the scene into the render-target pair; it goes under the
// water on the target that was current before. A pair that had nothing to
// draw into left the scene on that target: it stays as it is.
void QN_WaterRingLight::DrawOverlay() {
  if (mode.Value() == kWholeScene) {
    const bool rendered = TargetPair().Current() != nullptr;
    RenderTargetPair& pair = EndRenderToTexture(rendered);
    if (rendered) DrawWater(pair.Current());
  }
  ScreenLayout::Instance().DrawBorders();
}

// The water's corner at the view's origin, moved by the layout's view offset;
// then the layout's zoom (without its translation) about that corner; then
// the water's centre to the projection's centre.
D3DXMATRIX QN_WaterRingLight::WaterDrawView() {
  ScreenLayout& layout = ScreenLayout::Instance();
  const RippleField& field = simulation_.Field();
  const float w = field.Width(), h = field.Height();
  const float cx = Ratio(layout.GetViewOffsetX(), static_cast<float>(GetPictureWidth())) * w + w / 2;
  const float cz = Ratio(layout.GetViewOffsetY(), static_cast<float>(GetPictureHeight())) * h + h / 2;
  D3DXMATRIX zoom = layout.Camera() * layout.ZoomTranslation() * layout.ZoomScaling();
  zoom._41 = 0;
  zoom._42 = 0;
  return Translation(cx, 0, cz) * waterView_ * zoom * Translation(-w / 2, h / 2, 0);
}

void QN_WaterRingLight::SetWaterStates() const {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetPixelShader(nullptr);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  // Lit for the specular glints only: the material has no diffuse colour and
  // the texture gives every pixel its colour.
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  d->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = lightColour_;
  light.Specular = {1, 1, 1, 0};
  light.Direction = lightDirection_;
  d->SetLight(0, &light);
  d->LightEnable(0, TRUE);
  d->SetMaterial(&material_);
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
}

void QN_WaterRingLight::DrawWater(IDirect3DTexture9* texture) {
  if (!g_D3DDevice || !simulation_.HasBuffers()) return;
  IDirect3DDevice9* d = g_D3DDevice;
  SetWaterStates();
  const D3DXMATRIX view = WaterDrawView();
  d->SetTransform(D3DTS_WORLD, &world_);
  d->SetTransform(D3DTS_VIEW, &view);
  d->SetTransform(D3DTS_PROJECTION, &waterProjection_);
  d->SetTexture(0, texture);
  simulation_.Draw();
  // Every other drawing of the slide is unlit.
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  ScreenLayout::Instance().ApplyTransforms();
}

// --- factory ---------------------------------------------------------------------------

std::unique_ptr<QN_WaterRingLight> CreateWaterRingLight(const qn_string& /*className*/) {
  auto light = std::make_unique<QN_WaterRingLight>();
  light->CreateDeviceObjects();
  return light;
}

ENGINE_READER_ANCHOR(QN_WaterRingLight)
