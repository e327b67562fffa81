// The parts of a frame, named by the slide show as it moves and draws them,
// so that a measuring program can tell where a frame's time goes. Nothing is
// timed unless a program installs a probe; without one a stage costs a
// pointer test.
#pragma once

#include <string_view>

class FrameStageProbe {
 public:
  virtual ~FrameStageProbe() = default;
  // part: what kind of work ("background", "object", ...); detail: which one
  // (an object's name), empty when there is only one. Stages nest.
  virtual void Enter(std::wstring_view part, std::wstring_view detail) = 0;
  virtual void Leave() = 0;
};

// The probe stays the caller's; null removes it.
void InstallFrameStageProbe(FrameStageProbe* probe);

// One stage, from construction to the end of the scope.
class FrameStage {
 public:
  explicit FrameStage(std::wstring_view part, std::wstring_view detail = {});
  ~FrameStage();
  FrameStage(const FrameStage&) = delete;
  FrameStage& operator=(const FrameStage&) = delete;

 private:
  FrameStageProbe* probe_;
};
