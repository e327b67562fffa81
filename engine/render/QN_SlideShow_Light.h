// The scene root of the players: it plays the slides in a cycle (fade-in from
// black, show, fade-out to black, next slide), draws the current slide with
// the letterbox borders, and lays a black fade quad over it whose alpha makes
// the fades. Its record is the project's scene root record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "QN_SimpleMesh.h"
#include "QN_SlideContainer.h"
#include "VertexFormats.h"
#include "core/SlideShowRecord.h"

class QN_SlideShow_Light : public SlideShowRecord<QN_SlideContainer> {
 public:
  QN_SlideShow_Light();
  QN_SlideShow_Light(const QN_SlideShow_Light&) = delete;
  QN_SlideShow_Light& operator=(const QN_SlideShow_Light&) = delete;
  ~QN_SlideShow_Light() override;

  virtual void Render();
  virtual void OnLostDevice();
  virtual void OnResetDevice();
  // t: seconds on the framework's clock.
  virtual void FrameMove(double t);
  // Every clock inside every slide (lights, objects, sounds) as `seconds` of
  // play leave it, so that a scene can start as after months of play; the
  // scene clock itself is the time that the frame moves hand in.
  void SetPlayedTime(double seconds);

  // Sizes the current slide's light to the back buffer, starts its camera,
  // restarts its objects and switches its sounds on.
  void StartSlide();
  void RebuildSlides();

  // The root record's fields (its tag and version have been read); the show
  // starts again from its first slide.
  static void ReadFields(QN_IOF_Virtual& stream, QN_SlideShow_Light& show, int version);

  const SharedRef<QN_SlideContainer>& Current() const { return current_; }
  double SlideStartTime() const { return startTime_; }
  std::uint32_t NextIndex() const { return nextIndex_; }
  // The fade level of the last frame move: 0 clear, 1 black.
  float FadeAlpha() const { return fadeAlpha_; }
  // Null until the first frame move that found a slide.
  const QN_SimpleMesh<DX_V::RHWPC>* FadeQuad() const { return fadeQuad_.get(); }

 protected:
  // For a root that chooses the current slide itself (the editor's).
  void SetCurrent(SharedRef<QN_SlideContainer> slide) { current_ = std::move(slide); }

 private:
  void StartFirstSlide(double t);
  void SwitchToNextSlide(double t);
  float FadeLevel(double t) const;
  void FitFadeQuadToBackBuffer();

  SharedRef<QN_SlideContainer> current_;
  double startTime_ = 0;
  std::uint32_t nextIndex_ = 1;
  std::unique_ptr<QN_SimpleMesh<DX_V::RHWPC>> fadeQuad_;
  float fadeAlpha_ = 0;
  // The back-buffer size that the current light and the fade quad were fitted to.
  std::uint32_t fittedWidth_ = 0;
  std::uint32_t fittedHeight_ = 0;
};
