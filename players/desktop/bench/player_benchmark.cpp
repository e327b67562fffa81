// CPU cost of the desktop player per frame at each "Sleep time" setting, beside
// a bare clear-and-present loop on the same device, in one run, with the
// player's frame broken down by stage. A program, not a test: it prints the
// figures.
//
//   player_benchmark.exe PROJECT [SECONDS_PER_RUN]
//
// The process's CPU time (user and kernel, the renderer's threads included)
// over each run is divided by the frames drawn. The stages are measured as
// frames that stop after them (FrameKind): the bare loop, plus the scene's
// frame move, plus its drawing (the whole player step); each stage's cost is
// the difference to the one before.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "PlayerRig.h"
#include "desktop/PlayerSettings.h"

namespace {

struct Run {
  int frames = 0;
  double cpuMsPerFrame = 0;
};

Run Measure(PlayerRig& rig, FrameKind kind, UINT period, DWORD milliseconds) {
  rig.RunFor(kind, period, 300);  // settle
  const double before = ProcessCpuSeconds();
  const int frames = rig.RunFor(kind, period, milliseconds);
  const double cpu = ProcessCpuSeconds() - before;
  return {frames, cpu * 1000.0 / (frames > 0 ? frames : 1)};
}

void Print(const char* what, DWORD sleepTime, UINT period, DWORD milliseconds, const Run& run) {
  std::printf("%-6s sleep time %lu (%2u ms): %5d frames, %6.1f frames/s, CPU %7.3f ms/frame, CPU load %5.1f %%\n",
              what, sleepTime, period, run.frames, run.frames * 1000.0 / milliseconds, run.cpuMsPerFrame,
              run.cpuMsPerFrame * run.frames * 100.0 / milliseconds);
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
    const UINT period = FramePeriodFor(sleepTime);
    const Run player = Measure(rig, FrameKind::Player, period, milliseconds);
    const Run bare = Measure(rig, FrameKind::Bare, period, milliseconds);
    const Run move = Measure(rig, FrameKind::Move, period, milliseconds);
    Print("player", sleepTime, period, milliseconds, player);
    Print("bare", sleepTime, period, milliseconds, bare);
    std::printf("  stages: bare %.3f, frame move %+.3f, drawing %+.3f ms/frame; player / bare %.2f\n",
                bare.cpuMsPerFrame, move.cpuMsPerFrame - bare.cpuMsPerFrame, player.cpuMsPerFrame - move.cpuMsPerFrame,
                player.cpuMsPerFrame / bare.cpuMsPerFrame);
  }
  return 0;
}
