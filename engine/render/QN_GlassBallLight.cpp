#include "QN_GlassBallLight.h"

#include <array>
#include <cstddef>
#include <tuple>

#include <d3dx9.h>

#include "DrawStates.h"
#include "GlassBallTextures.h"
#include "MeshBuffers.h"
#include "PictureSource.h"
#include "QuadOps.h"
#include "RenderDevice.h"
#include "ScreenQuad.h"
#include "TextureUtils.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StoredRange.h"

using namespace glass_ball;

namespace {

IOF_Virtual_ReaderT_II<QN_GlassBallLight, QN_2D_Light> g_QN_GlassBallLightReader(QN_GlassBallLight::kTag);

// The turning phase of every glass ball, wrapped to its period, and the time
// of the last frame move that advanced it.
struct TurningClock {
  double phase = 0;
  double lastTime = 0;
  bool started = false;

  void Advance(double t, float speed) {
    if (!started) {
      lastTime = t;
      started = true;
    }
    phase = WrapToPeriod(phase + (t - lastTime) * speed * kPhasePerSecond, kTurningPeriod);
    lastTime = t;
  }
};

TurningClock& Clock() {
  static TurningClock clock;
  return clock;
}

// The ball quad is a square of 512 units about the origin, the stand's a
// foot below it whose top slips under the ball's lower rim; both carry the
// full texture in strip order in both coordinate sets.
struct QuadCorners {
  float left, bottom, right, top;
};
constexpr QuadCorners kBallCorners{-256.0f, -256.0f, 256.0f, 256.0f};
constexpr QuadCorners kStandCorners{-230.4f, -372.19293f, 232.9f, -185.61412f};

bool WriteQuadPT2(QN_SimpleMesh<DX_V::PT2>& mesh, const QuadCorners& c) {
  DX_V::PT2* v = mesh.LockVertices();
  if (!v) return false;
  v[0] = {c.left, c.bottom, 0, 0, 1, 0, 1};
  v[1] = {c.left, c.top, 0, 0, 0, 0, 0};
  v[2] = {c.right, c.bottom, 0, 1, 1, 1, 1};
  v[3] = {c.right, c.top, 0, 1, 0, 1, 0};
  mesh.UnlockVertices();
  return true;
}

bool MakeQuadPT2(QN_SimpleMesh<DX_V::PT2>& mesh, const QuadCorners& corners) {
  return CreateQuadBuffer(mesh) && WriteQuadPT2(mesh, corners);
}

ScreenQuad Rect(float left, float top, float right, float bottom) {
  ScreenQuad q;
  q.SetRect(left, top, right, bottom);
  return q;
}

// The on/off and choice settings, in the order the record stores them.
constexpr std::size_t kStoredSwitchCount = 5;
template <class Light>
auto StoredSwitches(Light& light) {
  return std::array{&light.highlightOn, &light.shadeOn, &light.standOn, &light.backgroundKind, &light.motion};
}

// A letterbox bar one pixel wider than the margin it covers, none without a
// margin (as the screen layout's own bars).
float BarExtent(float margin) {
  const int whole = TruncToInt(margin);
  return whole > 0 ? static_cast<float>(whole) + 1 : 0;
}

}  // namespace

ResourceKey QN_GlassBallLight::LibraryImageKey(int id) { return ResourceKey{L"Lorvask.dll", id}; }

QN_GlassBallLight::QN_GlassBallLight() { D3DXMatrixIdentity(&textureMatrix_); }

QN_GlassBallLight::~QN_GlassBallLight() = default;

std::unique_ptr<QN_GlassBallLight> CreateGlassBallLight(const qn_string& /*name*/) {
  auto light = std::make_unique<QN_GlassBallLight>();
  light->CreateDeviceObjects();
  return light;
}

float QN_GlassBallLight::TurningPhase() { return static_cast<float>(Clock().phase); }

void QN_GlassBallLight::SetPlayedTime(double seconds) {
  QN_2D_Light::SetPlayedTime(seconds);
  Clock().phase = WrapToPeriod(seconds * turnSpeed.Scaled() * kPhasePerSecond, kTurningPeriod);
}

// --- record ------------------------------------------------------------------

void QN_GlassBallLight::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  highlightImage.Write(stream);
  shadeImage.Write(stream);
  standImage.Write(stream);
  backgroundPicture.Write(stream);
  stream.WriteUInt(turnSpeed.Value());
  stream.WritePoint(position.Value());
  stream.WriteUInt(size.Value());
  stream.WriteUInt(magnification.Value());
  for (const MediaParamT<int>* flag : StoredSwitches(*this)) stream.WriteULong(static_cast<unsigned long>(flag->Value()));
  stream.WriteInt(static_cast<int>(topColour.Value()));
  stream.WriteInt(static_cast<int>(bottomColour.Value()));
  QN_2D_Light::Write(stream);
}

// Version 1 is the only layout there has been; every version is read as it.
void QN_GlassBallLight::ReadFields(QN_IOF_Virtual& stream, QN_GlassBallLight& light, int /*version*/) {
  light.highlightImage.Read(stream);
  light.shadeImage.Read(stream);
  light.standImage.Read(stream);
  light.backgroundPicture.Read(stream);
  unsigned int speed = 0, ballSize = 0, zoom = 0;
  POINT at{};
  stream.ReadUInt(speed);
  stream.ReadPoint(at);
  stream.ReadUInt(ballSize);
  stream.ReadUInt(zoom);
  unsigned long flags[kStoredSwitchCount] = {};
  for (unsigned long& flag : flags) stream.ReadULong(flag);
  int top = 0, bottom = 0;
  stream.ReadInt(top);
  stream.ReadInt(bottom);
  Read2DLightFields(stream, light);

  // The settings window's sliders are percentages; the ball is placed by
  // dragging it over the picture.
  light.turnSpeed.SetValue(kPercentRange.Hold(speed), nullptr);
  light.position.SetValue(POINT{kPicturePixelRange.Hold(at.x), kPicturePixelRange.Hold(at.y)}, nullptr);
  light.size.SetValue(kPercentRange.Hold(ballSize), nullptr);
  light.magnification.SetValue(kPercentRange.Hold(zoom), nullptr);
  const auto switches = StoredSwitches(light);
  static_assert(std::tuple_size_v<decltype(switches)> == kStoredSwitchCount);
  for (std::size_t i = 0; i < switches.size(); ++i) switches[i]->SetValue(static_cast<int>(flags[i]), nullptr);
  light.topColour.SetValue(static_cast<unsigned long>(top), nullptr);
  light.bottomColour.SetValue(static_cast<unsigned long>(bottom), nullptr);
}

// --- device objects ------------------------------------------------------------

void QN_GlassBallLight::CreateDeviceObjects() {
  QN_2D_Light::CreateDeviceObjects();
  highlight_ = LoadPictureTexture(highlightImage.Key()).texture;
  shade_ = LoadPictureTexture(shadeImage.Key()).texture;
  stand_ = LoadPictureTexture(standImage.Key()).texture;
  sphereBump_ = MakeSphereBumpTexture();
  gradient_ = MakeGradientTexture();
  RefreshGradient();
  discMask_ = MakeDiscMaskTexture();

  ScreenQuad full;
  full.MakeFullScreen();
  SetTexturedQuad(backgroundQuad_, gradient_.Get(), full);
  for (auto& quad : scrollQuads_) SetTexturedQuadFromResource(quad, full);
  for (auto& border : borders_) FillColorQuadRHW(border, kOpaqueBlack, full);
  if (!CreateBallQuads()) return;
  SetDefaultTransforms();
  ApplyBackgroundKind();
  LoadBackgroundPicture();
}

bool QN_GlassBallLight::CreateBallQuads() {
  return MakeQuadPT2(ballQuad_, kBallCorners) && MakeQuadPT2(standQuad_, kStandCorners);
}

void QN_GlassBallLight::SetDefaultTransforms() {
  if (!g_D3DDevice) return;
  D3DXMATRIX world, view;
  D3DXMatrixIdentity(&world);
  const D3DXVECTOR3 eye(0, 0, -2001), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  const D3DXMATRIX projection = BallProjection(1.0f);
  g_D3DDevice->SetTransform(D3DTS_WORLD, &world);
  g_D3DDevice->SetTransform(D3DTS_VIEW, &view);
  g_D3DDevice->SetTransform(D3DTS_PROJECTION, &projection);
}

// The scrolling quads draw the pair's textures, which a lost device takes away.
void QN_GlassBallLight::LostLightDeviceObjects() {
  for (auto& quad : scrollQuads_) quad.texture.Reset();
}

// --- background ------------------------------------------------------------------

void QN_GlassBallLight::RefreshGradient() {
  FillGradientTexture(gradient_.Get(), topColour.Value(), bottomColour.Value());
}

void QN_GlassBallLight::ApplyBackgroundKind() {
  if (backgroundKind.Value() == kPictureBackground) {
    backgroundQuad_.texture = background_.texture;
    ballMode_ = kPictureFit;
  } else {
    backgroundQuad_.texture = gradient_;
    ballMode_ = kPictureFill;
  }
  Resize(OutputWidth(), OutputHeight());
}

void QN_GlassBallLight::LoadBackgroundPicture() {
  background_ = LoadPictureTexture(backgroundPicture.Key());
  if (backgroundKind.Value() == kPictureBackground) backgroundQuad_.texture = background_.texture;
  Resize(OutputWidth(), OutputHeight());
}

void QN_GlassBallLight::SetBackgroundKind(int value) {
  ballMode_ = value == 1 || backgroundKind.Value() == kPictureBackground ? value : kPictureFill;
  QN_2D_Light::SetPicturePosition(ballMode_);
}

void QN_GlassBallLight::SetPicturePosition(int mode) {
  ballMode_ = backgroundKind.Value() == kPictureBackground ? mode : kPictureFill;
  Resize(OutputWidth(), OutputHeight());
}

bool QN_GlassBallLight::NeedsSceneTexture() { return ballHidden.Value() == 0; }

void QN_GlassBallLight::DrawBackground(bool /*clear*/) { QN_2D_Light::DrawBackground(false); }

// --- view sizes ------------------------------------------------------------------

void QN_GlassBallLight::PushViewSize(const RenderTargetPair& target, int mode) {
  savedBallMode_ = ballMode_;
  savedWidth_ = OutputWidth();
  savedHeight_ = OutputHeight();
  viewSizePushed_ = true;
  if (mode != kRenderTargetStretch) {
    ballMode_ = backgroundKind.Value() == kPictureBackground ? mode : kPictureFill;
    Resize(savedWidth_, savedHeight_);
    Resize(target.Width(), target.Height());
    // Resizing made the target's size the output size; the base must keep the
    // size from before the push to return to it.
    QN_2D_Light::Resize(savedWidth_, savedHeight_);
  }
  QN_2D_Light::PushViewSize(target, mode);
}

void QN_GlassBallLight::PopViewSize() {
  if (!viewSizePushed_) {
    QN_2D_Light::PopViewSize();
    return;
  }
  viewSizePushed_ = false;
  Resize(savedWidth_, savedHeight_);
  ballMode_ = backgroundKind.Value() == kPictureBackground ? savedBallMode_ : kPictureFill;
  Resize(OutputWidth(), OutputHeight());
  QN_2D_Light::PopViewSize();
}

// --- sizes -----------------------------------------------------------------------

void QN_GlassBallLight::UpdateBallScale() {
  scale_ = ComputeBallScale(size.Value(), magnification.Value(), fit_.sx, fit_.fy);
}

void QN_GlassBallLight::Resize(std::uint32_t w, std::uint32_t h) {
  QN_2D_Light::Resize(w, h);
  ScreenLayout& layout = ScreenLayout::Instance();
  const float outW = static_cast<float>(w), outH = static_cast<float>(h);
  layout.Fit(outW, outH, background_, ballMode_, false);
  UpdateBallScale();

  ScreenQuad q;
  q.FitPicture(background_, outW, outH);
  if (!viewSizePushed_) q.ScaleToBackBuffer(outW, outH);
  const FittedRect rect{q.Left(), q.Top(), q.Width(), q.Height()};

  const D3DXMATRIX zoom = layout.Camera() * layout.ZoomTranslation() * layout.ZoomScaling();
  fit_.sx = zoom._11;
  fit_.sy = zoom._22;
  fit_.ox = Quotient(layout.GetViewOffsetX() * fit_.sx * rect.width, static_cast<float>(background_.width));
  fit_.oy = Quotient(layout.GetViewOffsetY() * fit_.sy * rect.height, static_cast<float>(background_.height));
  FitBackgroundQuad(rect);
  fit_.fx = CoveredFraction(rect.width, fit_.sx, rect.left);
  fit_.fy = CoveredFraction(rect.height, fit_.sy, rect.top);
  PlaceBorders(rect);
  UpdateBallScale();

  // The layout is left in fit mode for what is drawn straight to the output:
  // the borders, and with the ball hidden the scene itself, which lies on the
  // slide's own picture.
  const TextureInfo& picture = ballHidden.Value() != 0 ? GetPictureQuad().Picture() : background_;
  layout.Fit(outW, outH, picture, kPictureFit, false);
}

// The fitted background, zoomed about its left-top corner and moved by the
// view offsets, so that it follows the camera and the layout's zoom.
void QN_GlassBallLight::FitBackgroundQuad(const FittedRect& rect) {
  ScreenQuad quad;
  quad.SetRect(rect.left, rect.top, rect.left + rect.width, rect.top + rect.height);
  for (GridVertex& corner : quad.corner) {
    corner.x = (corner.x - rect.left) * fit_.sx + rect.left + fit_.ox;
    corner.y = (corner.y - rect.top) * fit_.sy + rect.top + fit_.oy;
  }
  UpdateTexturedQuad(backgroundQuad_, quad);
}

void QN_GlassBallLight::PlaceBorders(const FittedRect& rect) {
  const ScreenLayout& layout = ScreenLayout::Instance();
  const float zx = layout.ZoomScaling()._11, zy = layout.ZoomScaling()._22;
  const D3DXVECTOR2 offsets = layout.ZoomOffsets();
  const float pictureW = static_cast<float>(background_.width), pictureH = static_cast<float>(background_.height);
  const float width = Quotient(rect.width, zx), height = Quotient(rect.height, zy);
  const float left = rect.left + Quotient(offsets.x * rect.width * fit_.sx, zx * pictureW);
  const float top = rect.top + Quotient(offsets.y * rect.height * fit_.sy, zy * pictureH);
  const float barWidth = BarExtent(left), barHeight = BarExtent(top);
  const float sideHeight = static_cast<float>(TruncToInt(height));
  const float topWidth = static_cast<float>(TruncToInt(width));
  const float right = left + width, bottom = top + height;
  SetColorQuadPositionsRHW(borders_[ScreenLayout::kLeft], Rect(0, 0, barWidth, sideHeight));
  SetColorQuadPositionsRHW(borders_[ScreenLayout::kRight], Rect(right, 0, right + barWidth, sideHeight));
  SetColorQuadPositionsRHW(borders_[ScreenLayout::kTop], Rect(0, 0, topWidth, barHeight));
  SetColorQuadPositionsRHW(borders_[ScreenLayout::kBottom], Rect(0, bottom, topWidth, bottom + barHeight));
}

// --- motion ----------------------------------------------------------------------

void QN_GlassBallLight::FrameMove(double t) {
  camera.FrameMove(t);
  Resize(OutputWidth(), OutputHeight());
  const int kind = motion.Value();
  if (kind == kMotionStill) {
    swing_ = 0;
    return;
  }
  Clock().Advance(t, turnSpeed.Scaled());
  if (kind == kMotionSpinLeft || kind == kMotionSpinRight) {
    swing_ = 0;
    ScrollScene(ScrollFraction(TurningPhase(), kind));
  } else if (kind == kMotionSwing) {
    swing_ = SwingValue(TurningPhase());
  }
}

// The scene moved right by the fraction of the back buffer's width, wrapping:
// one quad carries it moved right, the other the part that left on the right,
// brought in from the left.
void QN_GlassBallLight::ScrollScene(float fraction) {
  ScreenQuad full;
  full.MakeFullScreen();
  const float width = full.Width();
  const float shifts[2] = {width * fraction, -width * (1.0f - fraction)};
  for (int i = 0; i < 2; ++i) {
    ScreenQuad moved = full;
    for (GridVertex& corner : moved.corner) corner.x += shifts[i];
    UpdateTexturedQuad(scrollQuads_[i], moved);
  }
}

ENGINE_READER_ANCHOR(QN_GlassBallLight)
