/*
 * Passes each stage's entry and exit to the installed probe, if there is one.
 */
#include "FrameStages.h"

namespace {

FrameStageProbe* g_probe = nullptr;

}  // namespace

void InstallFrameStageProbe(FrameStageProbe* probe) { g_probe = probe; }

// Leave goes to the probe that was seen at entry.
FrameStage::FrameStage(std::wstring_view part, std::wstring_view detail) : probe_(g_probe) {
  if (probe_) probe_->Enter(part, detail);
}

FrameStage::~FrameStage() {
  if (probe_) probe_->Leave();
}
