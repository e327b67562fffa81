/*
 * One program-wide ScreenLayout maps pictures onto the output. Fit sets it up from the output
 * size, the picture and a mode. It builds a fit matrix that scales and shifts picture pixels into
 * the output, a top-left-origin orthographic view and projection in output units, a zoom chosen by
 * the mode and four black border quads. SetWorld and the Compute functions chain object, camera,
 * zoom, fit, view and projection. Until Fit runs, each of these matrices is the identity.
 * CreateBorderQuads and ReleaseDeviceObjects make and free the border meshes, while Fit positions
 * them and DrawBorders draws the ones with area.
 */
#include "ScreenLayout.h"

#include <algorithm>

#include <climits>
#include <cmath>

#include "DrawStates.h"
#include "MeshBuffers.h"
#include "QuadOps.h"
#include "RenderDevice.h"
#include "ScreenQuad.h"
#include "TextureInfo.h"
#include "TextureUtils.h"
#include "core/EngineMath.h"

namespace {

// Built during static initialisation, so that it exists before the entry
// point like every other program-wide engine state.
[[maybe_unused]] ScreenLayout& g_layoutAtStart = ScreenLayout::Instance();

// num / den, or `otherwise` when den is 0 (an empty picture or output).
float Quotient(float num, float den, float otherwise) { return den != 0 ? num / den : otherwise; }

// Conversion toward zero, kept inside int's range.
int Trunc(float x) {
  // NaN fails the first comparison, so it is sorted out here. For example, -3e9 gives INT_MIN, 2.7
  // gives 2 and -2.7 gives -2.
  if (!(x > static_cast<float>(INT_MIN))) return std::isnan(x) ? 0 : INT_MIN;
  if (x >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(x);
}

ScreenQuad Rect(float left, float top, float right, float bottom) {
  ScreenQuad q;
  q.SetRect(left, top, right, bottom);
  return q;
}

// The fixed-function states of an opaque flat-colour screen quad.
void SetFlatColourStates() {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_STENCILENABLE, FALSE);
  d->SetRenderState(D3DRS_FOGENABLE, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  // Stage 1 is disabled so that only the diffuse colour of stage 0 reaches the target.
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

}  // namespace

ScreenLayout& ScreenLayout::Instance() {
  // The function-local static is built on the first call, which g_layoutAtStart makes during
  // static initialisation.
  static ScreenLayout layout;
  return layout;
}

ScreenLayout::ScreenLayout()
    : fit_(Identity()),
      world_(Identity()),
      view_(Identity()),
      projection_(Identity()),
      zoomScaling_(Identity()),
      zoomTranslation_(Identity()),
      camera_(Identity()) {}

bool ScreenLayout::CreateBorderQuads() {
  ScreenQuad full;
  full.MakeFullScreen();
  bool made = true;
  // The fill comes before the &&, so every border is attempted even after one fails.
  for (auto& border : borders_) made = FillColorQuadRHW(border, kOpaqueBlack, full) && made;
  return made;
}

void ScreenLayout::ReleaseDeviceObjects() {
  for (auto& border : borders_) border.ReleaseVertices();
}

void ScreenLayout::Fit(float w, float h, const TextureInfo& picture, int mode, bool keepSize) {
  mode_ = mode;
  pictureWidth_ = picture.width;
  pictureHeight_ = picture.height;
  const float pw = static_cast<float>(pictureWidth_);
  const float ph = static_cast<float>(pictureHeight_);

  ScreenQuad q;
  q.FitPicture(picture, w, h);
  // The ratio is taken along the axis the fitted quad fills. A 1600x900 picture in an 800x600
  // output fits as 800x450, which matches the width, so the ratio is 1600 / 800 = 2.
  pictureScaleRatio_ = q.Width() == w ? Quotient(pw, w, 1) : Quotient(ph, h, 1);

  // Target pixels: the back buffer's, or the output's own when keeping the size
  // (and when there is no back buffer at all).
  float targetW = w, targetH = h;
  if (!keepSize) {
    const D3DSURFACE_DESC bb = GetBackBufferDesc();
    if (bb.Width != 0 && bb.Height != 0) {
      targetW = static_cast<float>(bb.Width);
      targetH = static_cast<float>(bb.Height);
      q.ScaleToBackBuffer(w, h, targetW, targetH);
    }
  }
  // These values are read from q after any back-buffer scaling, so both the borders and the
  // offsets below start from them.
  const float left = q.Left(), top = q.Top(), fw = q.Width(), fh = q.Height();
  PlaceBorders(left, top, fw, fh);

  world_ = Identity();
  const D3DXVECTOR3 eye(0, 0, -1), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view_, &eye, &at, &up);
  // A zero-sized output gets a unit projection rather than one of infinities.
  D3DXMatrixOrthoOffCenterLH(&projection_, 0, w > 0 ? w : 1, h > 0 ? h : 1, 0, -5000, 5000);

  outputToPicture_ = {Quotient(targetW, fw, 1), Quotient(targetH, fh, 1)};

  // top != 0: the picture fills the width.
  const float k = top != 0 ? Quotient(w, pw, 1) : Quotient(h, ph, 1);
  // The margins are converted from target pixels back to output units. With a target 1600 wide, an
  // output 800 wide and left = 100, ox is 50.
  const float ox = Quotient(left * w, targetW, 0);
  const float oy = Quotient(top * h, targetH, 0);
  // With D3DX's row vectors the scaling applies first, then the shift.
  fit_ = Scaling(k, k) * Translation(ox, oy);

  ApplyTransforms();

  // Each factor is the full extent over the fitted extent. With left = 100 and fw = 600, it is
  // (200 + 600) / 600, about 1.33, which stretches the picture over both margins.
  const float stretchX = Quotient(2 * left + fw, fw, 1);
  const float stretchY = Quotient(2 * top + fh, fh, 1);
  switch (mode) {
    case kPictureStretch:
    case kRenderTargetStretch:
      SetZoom(stretchX, stretchY);
      break;
    case kPictureFill: {
      // left == 0 means any margins are at the top and bottom, so their factor is used on both
      // axes; the aspect is kept and the other axis is cropped.
      const float both = left == 0 ? stretchY : stretchX;
      SetZoom(both, both);
      break;
    }
    default:
      SetZoom(1, 1);
      break;
  }
}

void ScreenLayout::PlaceBorders(float left, float top, float fw, float fh) {
  // A bar is one pixel wider than the truncated margin, or 0 when there is no margin.
  const int truncLeft = Trunc(left), truncTop = Trunc(top);
  // One pixel more than the margin, so that no picture edge row shows through.
  const float bl = truncLeft > 0 ? static_cast<float>(truncLeft) + 1 : 0;
  const float bt = truncTop > 0 ? static_cast<float>(truncTop) + 1 : 0;
  const float barHeight = static_cast<float>(Trunc(fh));
  const float barWidth = static_cast<float>(Trunc(fw));
  const float right = left + fw, bottom = top + fh;
  SetColorQuadPositionsRHW(borders_[kLeft], Rect(0, 0, bl, barHeight));
  SetColorQuadPositionsRHW(borders_[kRight], Rect(right, 0, right + bl, barHeight));
  SetColorQuadPositionsRHW(borders_[kTop], Rect(0, 0, barWidth, bt));
  SetColorQuadPositionsRHW(borders_[kBottom], Rect(0, bottom, barWidth, bottom + bt));
  // A fitted picture without area shows no bars at all.
  const bool bars = barWidth > 0 && barHeight > 0;
  bordersShown_[kLeft] = bordersShown_[kRight] = bars && bl > 0;
  bordersShown_[kTop] = bordersShown_[kBottom] = bars && bt > 0;
}

void ScreenLayout::SetZoom(float sx, float sy) {
  // The offset keeps the zoom centred. With s = 2 and pw = 1000 it is -250: the centre 500 moves
  // to 250 and scales back to 500.
  zoomOffsets_ = CentreOffsets(sx, sy);
  zoomScaling_ = Scaling(sx, sy);
  // A zero scale gets an inverse of 1 instead of infinity.
  inverseZoom_ = {Quotient(1, sx, 1), Quotient(1, sy, 1)};
  zoomTranslation_ = Translation(zoomOffsets_.x, zoomOffsets_.y);
}

D3DXVECTOR2 ScreenLayout::CentreOffsets(float sx, float sy) const {
  const float pw = static_cast<float>(pictureWidth_);
  const float ph = static_cast<float>(pictureHeight_);
  return {Quotient((1 - sx) / 2 * pw, sx, 0), Quotient((1 - sy) / 2 * ph, sy, 0)};
}

void ScreenLayout::ApplyTransforms() const {
  if (!g_D3DDevice) return;
  g_D3DDevice->SetTransform(D3DTS_WORLD, &world_);
  g_D3DDevice->SetTransform(D3DTS_VIEW, &view_);
  g_D3DDevice->SetTransform(D3DTS_PROJECTION, &projection_);
}

D3DXMATRIX ScreenLayout::ZoomChain(bool withCamera) const {
  const D3DXMATRIX zoom = zoomTranslation_ * zoomScaling_;
  // With row vectors the camera applies before the zoom, and the zoom's shift before its scaling.
  return withCamera ? camera_ * zoom : zoom;
}

D3DXMATRIX ScreenLayout::ComputeWorld(const D3DXMATRIX& object) const {
  // In kRenderTargetStretch the world leaves out the camera, and ComputeViewProj adds the zoom on
  // its own side instead.
  return object * ZoomChain(mode_ != kRenderTargetStretch) * fit_;
}

void ScreenLayout::SetWorld(const D3DXMATRIX& object) {
  world_ = ComputeWorld(object);
  if (g_D3DDevice) g_D3DDevice->SetTransform(D3DTS_WORLD, &world_);
}

D3DXMATRIX ScreenLayout::ComputeWorldViewProj(const D3DXMATRIX& object) const {
  return ComputeWorld(object) * view_ * projection_;
}

D3DXMATRIX ScreenLayout::ComputeViewProj() const {
  if (mode_ == kRenderTargetStretch) return ZoomChain(false) * fit_ * view_ * projection_;
  return fit_ * view_ * projection_;
}

void ScreenLayout::SetCamera(float zoom, float x, float y) {
  const D3DXVECTOR2 o = CentreOffsets(zoom, zoom);
  // o is the centring offset, so x = 0 centres the zoom. With zoom 2 and pw 1000, x = -1 gives a
  // shift of 0, keeping picture x 0 in place. x = 1 gives -500, which keeps picture x 1000 in
  // place.
  camera_ = Translation((x + 1) * o.x, (y + 1) * o.y) * Scaling(zoom, zoom);
}

float ScreenLayout::GetViewOffsetX() const {
  const D3DXMATRIX m = ZoomChain(true);
  // The chain's translation divided by its scale gives the offset in unscaled picture units; a
  // zero scale gives 0.
  return Quotient(m._41, m._11, 0);
}

float ScreenLayout::GetViewOffsetY() const {
  const D3DXMATRIX m = ZoomChain(true);
  return Quotient(m._42, m._22, 0);
}

// A picture that fills the output leaves bars without area: no pass for them.
void ScreenLayout::DrawBorders() const {
  if (mode_ != kPictureFit || !g_D3DDevice) return;
  if (std::ranges::none_of(bordersShown_, [](bool shown) { return shown; })) return;
  SetFlatColourStates();
  for (int border = kLeft; border <= kBottom; ++border)
    if (bordersShown_[border]) DrawMesh(borders_[border]);
  // Stage 0's colour and alpha arguments go back to the texture; every other state set above stays
  // as it is.
  g_D3DDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}
