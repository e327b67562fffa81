#include "QN_SlideShow_Light.h"

#include <algorithm>

#include "FrameStages.h"
#include "QuadOps.h"
#include "ScreenQuad.h"
#include "TextureUtils.h"

namespace {

constexpr D3DCOLOR kTransparentBlack = 0x00000000u;

ScreenQuad FullBackBuffer(const D3DSURFACE_DESC& backBuffer) {
  ScreenQuad quad;
  quad.Init();
  quad.MakeFullScreen(static_cast<float>(backBuffer.Width), static_cast<float>(backBuffer.Height));
  return quad;
}

}  // namespace

QN_SlideShow_Light::QN_SlideShow_Light() = default;

QN_SlideShow_Light::~QN_SlideShow_Light() = default;

void QN_SlideShow_Light::ReadFields(QN_IOF_Virtual& stream, QN_SlideShow_Light& show, int version) {
  SlideShowRecord<QN_SlideContainer>::ReadFields(stream, show, version);
  show.current_.Release();
  show.nextIndex_ = 1;
  show.fadeAlpha_ = 0;
}

void QN_SlideShow_Light::RebuildSlides() {
  for (const auto& slide : slides)
    if (slide) slide->Rebuild();
}

// --- time ----------------------------------------------------------------------

void QN_SlideShow_Light::FrameMove(double t) {
  if (!current_) StartFirstSlide(t);
  if (current_ && slides.size() >= 2) {
    const QN_SlideContainer& slide = *current_;
    const unsigned int total = slide.fadeIn.Value() + slide.fadeOut.Value() + slide.show.Value();
    if (t - startTime_ > static_cast<double>(total)) SwitchToNextSlide(t);
    fadeAlpha_ = FadeLevel(t);
    if (fadeQuad_) SetCornerAlphasRHW(*fadeQuad_, fadeAlpha_, fadeAlpha_, fadeAlpha_, fadeAlpha_);
  }
  if (current_) current_->FrameMove(t);
}

void QN_SlideShow_Light::SetPlayedTime(double seconds) {
  for (const auto& slide : slides)
    if (slide) slide->SetPlayedTime(seconds);
}

// The first slide starts as if its fade-in were over, fully visible.
void QN_SlideShow_Light::StartFirstSlide(double t) {
  if (slides.empty() || !slides.front()) return;
  current_ = slides.front();
  startTime_ = t - static_cast<double>(current_->fadeIn.Value());
  StartSlide();
  fadeQuad_ = std::make_unique<QN_SimpleMesh<DX_V::RHWPC>>();
  FillColorQuadRHW(*fadeQuad_, kTransparentBlack, FullBackBuffer(GetBackBufferDesc()));
}

void QN_SlideShow_Light::SwitchToNextSlide(double t) {
  if (nextIndex_ >= slides.size()) nextIndex_ = 0;
  const SharedRef<QN_SlideContainer> next = slides[nextIndex_];
  if (!next) return;
  current_->NotifyLayers(false);
  current_ = next;
  startTime_ = t;
  nextIndex_ = nextIndex_ + 1 >= slides.size() ? 0 : nextIndex_ + 1;
  StartSlide();
}

// 1 is black. The fade-out branch is reached only before the switch, and a
// zero fade-in never takes the first branch, so no duration divides by zero;
// the guards keep it so for any caller.
float QN_SlideShow_Light::FadeLevel(double t) const {
  const auto a = static_cast<float>(t - startTime_);
  const float fi = static_cast<float>(current_->fadeIn.Value());
  const float fo = static_cast<float>(current_->fadeOut.Value());
  const float sh = static_cast<float>(current_->show.Value());
  float alpha = 0;
  if (a < fi)
    alpha = (fi - a) / fi;
  else if (a > fi + sh)
    alpha = fo > 0 ? (a - (fi + sh)) / fo : 1.0f;
  return std::clamp(alpha, 0.0f, 1.0f);
}

void QN_SlideShow_Light::StartSlide() {
  if (!current_) return;
  const FrameStage stage(L"slide start");
  const D3DSURFACE_DESC backBuffer = GetBackBufferDesc();
  if (backBuffer.Width != 0) current_->ResizeLight(backBuffer.Width, backBuffer.Height);
  fittedWidth_ = backBuffer.Width;
  fittedHeight_ = backBuffer.Height;
  if (current_->light) current_->light->StartCameraDrift();
  current_->ResetObjects();
  current_->NotifyLayers(true);
}

// --- drawing and the device ---------------------------------------------------------

// At zero alpha the fade changes no pixel, and at full alpha nothing of the
// slide shows through it: no full-screen pass for nothing either way.
void QN_SlideShow_Light::Render() {
  if (!current_) return;
  const bool fadeDrawn = current_->light && fadeQuad_ && fadeAlpha_ > 0.0f;
  if (!fadeDrawn || fadeAlpha_ < 1.0f) {
    current_->Render(false);
    current_->DrawOverlay();
  }
  if (fadeDrawn) {
    const FrameStage stage(L"fade");
    current_->light->DrawColorQuad(*fadeQuad_);
  }
}

void QN_SlideShow_Light::OnLostDevice() {
  for (const auto& slide : slides)
    if (slide) slide->OnLostDevice();
}

void QN_SlideShow_Light::OnResetDevice() {
  for (const auto& slide : slides)
    if (slide) slide->OnResetDevice();
  if (!current_ || !current_->light) return;
  current_->light->ResetDeviceObjects();
  FitFadeQuadToBackBuffer();
}

// A reset may bring a back buffer of another size: the current light and the
// fade quad follow it, as a slide start would fit them.
void QN_SlideShow_Light::FitFadeQuadToBackBuffer() {
  const D3DSURFACE_DESC backBuffer = GetBackBufferDesc();
  if (backBuffer.Width == 0 || (backBuffer.Width == fittedWidth_ && backBuffer.Height == fittedHeight_)) return;
  fittedWidth_ = backBuffer.Width;
  fittedHeight_ = backBuffer.Height;
  current_->ResizeLight(backBuffer.Width, backBuffer.Height);
  if (fadeQuad_) SetColorQuadPositionsRHW(*fadeQuad_, FullBackBuffer(backBuffer));
}
