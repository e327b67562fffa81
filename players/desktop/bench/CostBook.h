// Where the benchmark books its measurements: costs by row (a slide phase, a
// stage of a frame), with the frames they were spread over, and the slide
// phase that is playing now.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "render/ComRef.h"
#include "render/FrameStages.h"

class QN_SlideShow_Light;
class QN_SlideContainer;

struct CostRow {
  double seconds = 0;
  int frames = 0;   // frames the row's cost was spread over
  int entries = 0;  // times a stage was entered
};

// Rows keyed by their label; printed in the order they were first booked.
class CostBook {
 public:
  CostRow& Row(const std::wstring& label);
  const std::vector<std::wstring>& Labels() const { return order_; }
  const CostRow* Find(const std::wstring& label) const;
  void Clear();

 private:
  std::map<std::wstring, CostRow> rows_;
  std::vector<std::wstring> order_;
};

// The label of what the show plays now: the slide's name, "(first visit)"
// on the show's first pass through it, and whether the visit is in its first
// seconds (where a slide's start shows) or after them.
class SlidePhase {
 public:
  static constexpr DWORD kStartMilliseconds = 3000;

  explicit SlidePhase(const QN_SlideShow_Light* scene) : scene_(scene) {}
  std::wstring Now();
  // A slide counts as visited once per pass of the show.
  int Visits(const QN_SlideContainer* slide) const;

 private:
  const QN_SlideShow_Light* scene_;
  const QN_SlideContainer* slide_ = nullptr;
  DWORD visitStart_ = 0;
  std::map<const QN_SlideContainer*, int> visits_;
};

// Times each stage that the engine names (exclusive of the stages inside
// it) by the wall clock, with the device drained at every boundary so that
// the work a stage queued is booked to it. Draining costs: frames timed this
// way are slower than the player's own.
class StageTimer : public FrameStageProbe {
 public:
  StageTimer(CostBook& book, SlidePhase& phase);
  ~StageTimer() override;
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;

  void BeginFrame();
  // The time of the frame outside every named stage goes to "present and
  // framework".
  void EndFrame();

  void Enter(std::wstring_view part, std::wstring_view detail) override;
  void Leave() override;

 private:
  double DrainedNow();
  void BookSinceLastMark();

  CostBook& book_;
  SlidePhase& phase_;
  std::wstring slide_;
  ComRef<IDirect3DQuery9> drained_;
  double lastMark_ = 0;
  double ticksPerSecond_ = 1;
  std::vector<std::wstring> open_;  // labels of the open stages, innermost last
};

// The stages of one slide phase as "phase | part: detail" labels.
std::wstring StageLabel(const std::wstring& phase, std::wstring_view stage);
