// CPU cost of the desktop player per frame at each "Sleep time" setting, beside
// a bare clear-and-present loop on the same device, in one run. A program, not
// a test: it prints the figures.
//
//   player_benchmark.exe PROJECT [SECONDS_PER_RUN]
//
// The process's CPU time (user and kernel, the renderer's threads included)
// over each run is divided by the frames drawn.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "PlayerRig.h"
#include "desktop/PlayerSettings.h"

namespace {

void Measure(PlayerRig& rig, FrameKind kind, DWORD sleepTime, DWORD milliseconds) {
  const UINT period = FramePeriodFor(sleepTime);
  rig.RunFor(kind, period, 300);  // settle
  const double before = ProcessCpuSeconds();
  const int frames = rig.RunFor(kind, period, milliseconds);
  const double cpu = ProcessCpuSeconds() - before;
  std::printf("%-6s sleep time %lu (%2u ms): %5d frames, %6.1f frames/s, CPU %7.3f ms/frame, CPU load %5.1f %%\n",
              kind == FrameKind::Player ? "player" : "bare", sleepTime, period, frames,
              frames * 1000.0 / milliseconds, cpu * 1000.0 / (frames > 0 ? frames : 1),
              100.0 * cpu * 1000.0 / milliseconds);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: player_benchmark PROJECT [SECONDS_PER_RUN]\n");
    return 2;
  }
  const DWORD milliseconds = static_cast<DWORD>((argc > 2 ? _wtoi(argv[2]) : 5) * 1000);
  PlayerRig rig;
  if (!rig.Start(argv[1], false)) return 1;
  for (DWORD sleepTime = 0; sleepTime <= 2; ++sleepTime) {
    Measure(rig, FrameKind::Player, sleepTime, milliseconds);
    Measure(rig, FrameKind::Bare, sleepTime, milliseconds);
  }
  return 0;
}
