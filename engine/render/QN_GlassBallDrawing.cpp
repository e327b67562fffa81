// The glass ball's overlay pass and the device states it relies on. Each pass
// sets every state it uses; afterwards the second texture stage is switched
// off again and the layout's transforms are back on the device, so that
// nothing drawn later inherits the ball's view.
//
// Where the ball's stages need no alpha of their own they pass the alpha of
// the stage before on: Direct3D leaves a stage whose colour is on but whose
// alpha is off undefined.
#include <cstring>

#include <d3dx9.h>

#include "DrawStates.h"
#include "MeshBuffers.h"
#include "QN_GlassBallLight.h"
#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "TextureUtils.h"
#include "core/EngineMath.h"

using namespace glass_ball;

namespace {

// How far the bump map bends the view: a little less across than down.
constexpr float kBumpMatrix[4] = {0.2f, 0.0f, 0.0f, 0.25f};
constexpr D3DTEXTURESTAGESTATETYPE kBumpMatrixEntries[4] = {D3DTSS_BUMPENVMAT00, D3DTSS_BUMPENVMAT01,
                                                            D3DTSS_BUMPENVMAT10, D3DTSS_BUMPENVMAT11};
// Positions are ball units over a span of 500 about the origin: a zoom scales
// them about -250, and a view offset of the whole output moves them by the span.
constexpr float kPositionPivot = 250.0f;
constexpr float kPositionSpan = 500.0f;

void SetStage(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  g_D3DDevice->SetTextureStageState(stage, type, value);
}

void SetBumpMatrix() {
  for (int i = 0; i < 4; ++i) SetStage(0, kBumpMatrixEntries[i], FloatBits(kBumpMatrix[i]));
  SetStage(0, D3DTSS_BUMPENVLSCALE, FloatBits(1.0f));
  SetStage(0, D3DTSS_BUMPENVLOFFSET, FloatBits(0.0f));
}

void SetLinearSamplers() {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  d->SetSamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  d->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(1, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
}

// Stage 0 takes its texture's colour and alpha, or the vertex colour when the
// texture is missing; nothing after it.
void SetSingleTextureStates(IDirect3DTexture9* texture) {
  g_D3DDevice->SetTexture(0, texture);
  const DWORD source = texture ? D3DTA_TEXTURE : D3DTA_DIFFUSE;
  SetStage(0, D3DTSS_TEXCOORDINDEX, 0);
  SetStage(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  SetStage(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  SetStage(0, D3DTSS_COLORARG1, source);
  SetStage(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  SetStage(0, D3DTSS_ALPHAARG1, source);
  SetStage(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  SetStage(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// Stage 0 for the images laid over the ball: colour times the vertex colour,
// alpha from the image.
void SetOverlayStageStates(IDirect3DTexture9* texture) {
  g_D3DDevice->SetTexture(0, texture);
  SetStage(0, D3DTSS_TEXCOORDINDEX, 0);
  SetStage(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  SetStage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  SetStage(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  SetStage(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  SetStage(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  SetStage(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

// Stage 1 looks its texture up at the ball's camera-space position through the
// texture matrix and replaces the colour with it; the alpha is stage 0's.
void SetProjectedStage(IDirect3DTexture9* texture, const D3DXMATRIX& matrix) {
  g_D3DDevice->SetTexture(1, texture);
  g_D3DDevice->SetTransform(D3DTS_TEXTURE1, &matrix);
  SetStage(1, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION | 1);
  SetStage(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  SetStage(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  SetStage(1, D3DTSS_COLORARG1, texture ? D3DTA_TEXTURE : D3DTA_DIFFUSE);
  SetStage(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
  SetStage(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  SetStage(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
  SetStage(2, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

void SwitchOffSecondStage() {
  g_D3DDevice->SetTexture(1, nullptr);
  SetStage(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  SetStage(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  SetStage(1, D3DTSS_TEXCOORDINDEX, 1);
  SetStage(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

D3DXMATRIX LookAtFrom(float eyeZ) {
  D3DXMATRIX view;
  const D3DXVECTOR3 eye(0, 0, eyeZ), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  return view;
}

float AspectOf(const TextureInfo& picture) {
  return Quotient(static_cast<float>(picture.width), static_cast<float>(picture.height), 1.0f);
}

}  // namespace

void QN_GlassBallLight::ResetLightDeviceObjects() {
  if (!g_D3DDevice) return;
  SetLinearSamplers();
  SetBumpMatrix();
  SetStage(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  SetStage(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  SetStage(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  SetStage(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
  SetStage(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

std::pair<float, float> QN_GlassBallLight::ViewSize() const {
  if (viewSizePushed_) return {static_cast<float>(OutputWidth()), static_cast<float>(OutputHeight())};
  const D3DSURFACE_DESC backBuffer = GetBackBufferDesc();
  return {static_cast<float>(backBuffer.Width), static_cast<float>(backBuffer.Height)};
}

float QN_GlassBallLight::OutputAspect() const {
  return Quotient(static_cast<float>(OutputWidth()), static_cast<float>(OutputHeight()), 1.0f);
}

// The ball's place in its own 3D view, and the stage-1 texture matrix: the
// bump pass looks the scene up magnified and moved with the ball (and the
// swing), the plain pass maps the view straight onto the output.
void QN_GlassBallLight::SetBallView(bool bumpPass) {
  const auto [w, h] = ViewSize();
  const float e = scale_.eyeDistance;
  const POINT at = position.Value();
  // The eye's distance scales the position, so the ball moves by the same
  // share of the output whatever its size.
  float gx = ((static_cast<float>(at.x) + kPositionPivot) * fit_.sx - kPositionPivot +
              Quotient(Quotient(fit_.ox * kPositionSpan, w), fit_.fx)) *
             (e / -kBaseEyeDistance);
  float gy = ((static_cast<float>(at.y) + kPositionPivot) * fit_.sy - kPositionPivot +
              Quotient(Quotient(fit_.oy * kPositionSpan, h), fit_.fy)) *
             (e / kBaseEyeDistance);
  const bool pictureBackground = backgroundKind.Value() == kPictureBackground;
  if (pictureBackground) {
    gy = fit_.fy * gy;
    gx = OutputAspect() * gx * fit_.fx;
  }

  float u0 = 0, v0 = 0, depthScale = fit_.fy;
  if (bumpPass) {
    const float k = 1.5f - static_cast<float>(magnification.Value() / 2) * 0.01f;
    const float r = AspectOf(GetPictureQuad().Picture());
    u0 = scale_.swingAmplitude * swing_ - Quotient(gx, w) * Quotient(k, r);
    v0 = k * Quotient(gy, h);
    depthScale = scale_.magnificationFactor;
  }

  const D3DXMATRIX world = Translation(gx, gy);
  const D3DXMATRIX view = LookAtFrom(e);
  const D3DXMATRIX projection = BallProjection(OutputAspect());
  const float pictureAspect = bumpPass || !pictureBackground ? AspectOf(GetPictureQuad().Picture())
                                                             : AspectOf(background_);
  textureMatrix_ = BallTextureMatrix(view, pictureAspect, depthScale, u0, v0);
  g_D3DDevice->SetTransform(D3DTS_WORLD, &world);
  g_D3DDevice->SetTransform(D3DTS_VIEW, &view);
  g_D3DDevice->SetTransform(D3DTS_PROJECTION, &projection);
  g_D3DDevice->SetTransform(D3DTS_TEXTURE1, &textureMatrix_);
}

void QN_GlassBallLight::DrawOverlay() {
  if (ballHidden.Value() != 0) {
    ScreenLayout::Instance().DrawBorders();
    return;
  }
  const int kind = motion.Value();
  if (g_D3DDevice && (kind == kMotionSpinLeft || kind == kMotionSpinRight)) DrawScrolledScene();
  IDirect3DTexture9* scene = EndRenderToTexture(false).Current();
  if (!g_D3DDevice) return;

  DrawBackgroundQuad();
  DrawRefractedScene(scene);
  SetBallView(false);
  DrawBallOverlays();
  DrawBackgroundCorners();
  DrawStand();
  if (backgroundKind.Value() == kPictureBackground && ballMode_ == kPictureFit)
    for (auto& border : borders_) DrawColorQuad(border);

  SwitchOffSecondStage();
  g_D3DDevice->SetTexture(0, nullptr);
  ScreenLayout::Instance().ApplyTransforms();
}

// The scene so far moves into the pair's other texture, scrolled sideways.
void QN_GlassBallLight::DrawScrolledScene() {
  IDirect3DTexture9* drawn = TargetPair().Advance();
  if (!drawn) return;
  SetFlatStates(false);
  SetSingleTextureStates(drawn);
  for (auto& quad : scrollQuads_) {
    quad.texture = ComRef<IDirect3DTexture9>::Share(drawn);
    DrawMesh(quad);
  }
}

void QN_GlassBallLight::DrawBackgroundQuad() {
  SetFlatStates(false);
  SetSingleTextureStates(backgroundQuad_.texture.Get());
  DrawMesh(backgroundQuad_);
}

// The scene seen through the ball: stage 0 bends the coordinates with which
// stage 1 looks the scene up.
void QN_GlassBallLight::DrawRefractedScene(IDirect3DTexture9* scene) {
  if (!ballQuad_.vertexBuffer) return;
  SetBallView(true);
  SetFlatStates(false);
  SetLinearSamplers();
  SetBumpMatrix();
  g_D3DDevice->SetTexture(0, sphereBump_.Get());
  SetStage(0, D3DTSS_TEXCOORDINDEX, 0);
  SetStage(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  // Without its bump map the ball still shows the scene, unbent.
  SetStage(0, D3DTSS_COLOROP, sphereBump_ ? D3DTOP_BUMPENVMAP : D3DTOP_SELECTARG2);
  SetStage(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  SetStage(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  SetStage(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  SetStage(0, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
  SetProjectedStage(scene, textureMatrix_);
  DrawMesh(ballQuad_);
}

// Highlight and shade over the ball, blended by their own alpha. A missing
// image is left out rather than drawn as a blank square over the ball.
void QN_GlassBallLight::DrawBallOverlays() {
  SetFlatStates(true);
  SwitchOffSecondStage();
  if (!ballQuad_.vertexBuffer) return;
  const std::pair<const MediaParamT<int>&, IDirect3DTexture9*> overlays[2] = {{highlightOn, highlight_.Get()},
                                                                             {shadeOn, shade_.Get()}};
  for (const auto& [on, texture] : overlays) {
    if (on.Value() == 0 || !texture) continue;
    SetOverlayStageStates(texture);
    DrawMesh(ballQuad_);
  }
}

// The background again over the ball quad's corners, outside the disc, looked
// up where the background quad shows it, so that the square does not show.
void QN_GlassBallLight::DrawBackgroundCorners() {
  if (!ballQuad_.vertexBuffer || !discMask_) return;
  const auto [a, b] = ViewSize();
  D3DXMATRIX m = textureMatrix_;
  m._11 = Quotient(m._11, fit_.sx);
  m._22 = Quotient(m._22, fit_.sy);
  m._41 = Quotient(m._41 - Quotient(Quotient(fit_.ox, a), fit_.fx), fit_.sx);
  m._42 = Quotient(m._42 - Quotient(Quotient(fit_.oy, b), fit_.fy), fit_.sy);
  SetFlatStates(true);
  SetOverlayStageStates(discMask_.Get());
  SetProjectedStage(backgroundQuad_.texture.Get(), m);
  DrawMesh(ballQuad_);
}

void QN_GlassBallLight::DrawStand() {
  SwitchOffSecondStage();
  if (standOn.Value() == 0 || !stand_ || !standQuad_.vertexBuffer) return;
  SetFlatStates(true);
  SetOverlayStageStates(stand_.Get());
  DrawMesh(standQuad_);
}
