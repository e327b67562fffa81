// CPU cost of the desktop player per frame at each "Sleep time" setting, beside
// a bare clear-and-present loop on the same device, in one run, with the
// player's frame broken down by stage, by slide and by part of the slide. A
// program, not a test: it prints the figures.
//
//   player_benchmark.exe PROJECT [SECONDS_PER_RUN] [--no-stages | --stages-only]
//
// Each run lasts one whole cycle of the project's slide show unless
// SECONDS_PER_RUN says otherwise. The process's CPU time (user and kernel,
// the renderer's threads included) over each run is divided by the frames
// drawn. The top-level stages are measured as frames that stop after them
// (FrameKind): the bare loop, plus the scene's frame move, plus its drawing
// (the whole player step); each stage's cost is the difference to the one
// before. The same CPU time is booked frame by frame to the slide phase that
// was playing (a slide, its first visit, its first seconds).
//
// Last, one more cycle at the fastest setting is timed stage by stage (the
// frame move's light and objects, the slide start, the background, each
// object, the scene-texture chain, the light's overlay, the fade, the icon
// layer, and the present with the framework around it) by the wall clock,
// with the device drained at every boundary: the shares are what counts
// there, the totals are above a free-running frame's.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "CostBook.h"
#include "PlayerRig.h"
#include "desktop/PlayerSettings.h"
#include "render/QN_SlideShow_Light.h"

namespace {

struct Run {
  int frames = 0;
  double cpuMsPerFrame = 0;
};

// phases: where each frame's CPU time is booked by the slide phase it was
// drawn in (`phase`), when given.
Run Measure(PlayerRig& rig, FrameKind kind, UINT period, DWORD milliseconds, CostBook* phases = nullptr,
            SlidePhase* phase = nullptr) {
  rig.RunFor(kind, period, 300);  // settle
  rig.BookFrameCpu(phases, phase);
  const double before = ProcessCpuSeconds();
  const int frames = rig.RunFor(kind, period, milliseconds);
  const double cpu = ProcessCpuSeconds() - before;
  rig.BookFrameCpu(nullptr, nullptr);
  return {frames, cpu * 1000.0 / (frames > 0 ? frames : 1)};
}

void Print(const char* what, DWORD sleepTime, UINT period, DWORD milliseconds, const Run& run) {
  std::printf("%-6s sleep time %lu (%2u ms): %5d frames, %6.1f frames/s, CPU %7.3f ms/frame, CPU load %5.1f %%\n",
              what, sleepTime, period, run.frames, run.frames * 1000.0 / milliseconds, run.cpuMsPerFrame,
              run.cpuMsPerFrame * run.frames * 100.0 / milliseconds);
}

double MsPerFrame(const CostRow& row) { return row.frames > 0 ? row.seconds * 1000.0 / row.frames : 0; }

void PrintPhases(const CostBook& book, double bareMsPerFrame) {
  for (const std::wstring& label : book.Labels()) {
    const CostRow& row = *book.Find(label);
    std::printf("    %-40ls %5d frames, CPU %7.3f ms/frame, player / bare %5.2f\n", label.c_str(), row.frames,
                MsPerFrame(row), MsPerFrame(row) / bareMsPerFrame);
  }
}

// Each slide phase with its stages under it: ms per frame of the phase, and
// for stages that are not entered every frame (a slide start) ms per entry.
void PrintStages(const CostBook& book) {
  for (const std::wstring& phase : book.Labels()) {
    if (phase.find(L" | ") != std::wstring::npos) continue;
    const CostRow& frames = *book.Find(phase);
    double total = 0;
    for (const std::wstring& label : book.Labels())
      if (label.starts_with(phase + L" | ")) total += book.Find(label)->seconds;
    std::printf("  %ls: %d frames, %.3f ms/frame timed\n", phase.c_str(), frames.frames,
                frames.frames ? total * 1000.0 / frames.frames : 0);
    for (const std::wstring& label : book.Labels()) {
      if (!label.starts_with(phase + L" | ")) continue;
      const CostRow& row = *book.Find(label);
      const double perFrame = frames.frames ? row.seconds * 1000.0 / frames.frames : 0;
      std::printf("    %-44ls %8.3f ms/frame %5.1f %%", label.substr(phase.size() + 3).c_str(), perFrame,
                  total > 0 ? row.seconds * 100.0 / total : 0);
      if (row.entries > 0 && row.entries * 2 < frames.frames)
        std::printf(", %d times, %.2f ms each", row.entries, row.seconds * 1000.0 / row.entries);
      std::printf("\n");
    }
  }
}

// Seconds of one pass through every slide (fade-in, show, fade-out each).
DWORD CycleMilliseconds(const QN_SlideShow_Light* scene) {
  unsigned int seconds = 0;
  if (scene)
    for (const auto& slide : scene->slides)
      if (slide) seconds += slide->fadeIn.Value() + slide->show.Value() + slide->fadeOut.Value();
  return std::max(1u, seconds) * 1000;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: player_benchmark PROJECT [SECONDS_PER_RUN] [--no-stages | --stages-only]\n");
    return 2;
  }
  bool stages = true;
  bool settings = true;
  DWORD milliseconds = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::wcscmp(argv[i], L"--no-stages") == 0)
      stages = false;
    else if (std::wcscmp(argv[i], L"--stages-only") == 0)
      settings = false;
    else
      milliseconds = static_cast<DWORD>(_wtoi(argv[i]) * 1000);
  }
  PlayerRig rig;
  if (!rig.Start(argv[1], false)) return 1;
  if (milliseconds == 0) milliseconds = CycleMilliseconds(rig.Scene());
  std::printf("%lu ms per run\n", milliseconds);
  // One for the whole program, so that "first visit" means the program's.
  SlidePhase phase(rig.Scene());
  for (DWORD sleepTime = 0; settings && sleepTime <= 2; ++sleepTime) {
    const UINT period = FramePeriodFor(sleepTime);
    CostBook phases;
    const Run player = Measure(rig, FrameKind::Player, period, milliseconds, &phases, &phase);
    const Run bare = Measure(rig, FrameKind::Bare, period, milliseconds);
    const Run move = Measure(rig, FrameKind::Move, period, milliseconds);
    Print("player", sleepTime, period, milliseconds, player);
    Print("bare", sleepTime, period, milliseconds, bare);
    std::printf("  stages: bare %.3f, frame move %+.3f, drawing %+.3f ms/frame; player / bare %.2f\n",
                bare.cpuMsPerFrame, move.cpuMsPerFrame - bare.cpuMsPerFrame, player.cpuMsPerFrame - move.cpuMsPerFrame,
                player.cpuMsPerFrame / bare.cpuMsPerFrame);
    std::printf("  player by slide phase:\n");
    PrintPhases(phases, bare.cpuMsPerFrame);
    std::fflush(stdout);
  }
  if (!stages) return 0;
  CostBook book;
  {
    StageTimer timer(book, phase);
    rig.TimeStages(&timer);
    rig.RunFor(FrameKind::Player, FramePeriodFor(0), milliseconds);
    rig.TimeStages(nullptr);
  }
  std::printf("player frames by stage (sleep time 0, device drained at each stage, wall clock):\n");
  PrintStages(book);
  return 0;
}
