// A geometry with the frames of an animated picture: the frame textures, how
// long each frame shows (seconds of the owner's object time), and the frame
// shown now, whose texture the renderer binds for the geometry.
#pragma once

#include <d3d9.h>

#include <utility>
#include <vector>

#include "core/ComRef.h"
#include "core/DeviceResources.h"

template <class Geometry>
class AnimatedTexture : public Geometry {
 public:
  template <class... Args>
  explicit AnimatedTexture(Args&&... args) : Geometry(std::forward<Args>(args)...) {}

  // Takes the picture's frames, their times and its size; the animation
  // starts at the first frame.
  void LoadFrames(const TextureList& list) {
    frameTextures_.clear();
    for (const TextureEntry& frame : list.frames) frameTextures_.push_back(frame.texture);
    frameTimes_ = list.frameTimes;
    imageWidth_ = list.width;
    imageHeight_ = list.height;
    imageAspect_ = list.aspect;
    currentFrame_ = 0;
    frameSwitchTime_ = 0;
  }

  // Moves to the next frame when the current one has shown longer than its
  // time at object time t; whether the frame changed. A still picture (no
  // frame times) never changes. Times are doubles, as the object time is: a
  // float switch time would stop the frames after days of play.
  bool AdvanceFrame(double t) {
    if (frameTimes_.empty()) return false;
    if (!(t - frameSwitchTime_ > frameTimes_[currentFrame_])) return false;
    frameSwitchTime_ = t;
    currentFrame_ = static_cast<unsigned int>((currentFrame_ + 1) % frameTimes_.size());
    return true;
  }

  // Borrowed; null when the picture has no texture for the current frame.
  IDirect3DTexture9* CurrentFrameTexture() const {
    return currentFrame_ < frameTextures_.size() ? frameTextures_[currentFrame_].Get() : nullptr;
  }

  const std::vector<ComRef<IDirect3DTexture9>>& FrameTextures() const { return frameTextures_; }
  const std::vector<float>& FrameTimes() const { return frameTimes_; }
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  float ImageAspect() const { return imageAspect_; }
  unsigned int CurrentFrame() const { return currentFrame_; }
  double FrameSwitchTime() const { return frameSwitchTime_; }

 private:
  std::vector<ComRef<IDirect3DTexture9>> frameTextures_;
  std::vector<float> frameTimes_;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  float imageAspect_ = 1.0f;
  unsigned int currentFrame_ = 0;
  double frameSwitchTime_ = 0;
};
