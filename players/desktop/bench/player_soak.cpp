// Soak run of the desktop player: the render host plays a project with its
// music and the hosted desktop icons for 10,000 frames at the fastest frame
// period, and the process's memory and handle figures after the first 100
// frames are set beside those at the end. A program, not a test: it prints the
// figures and answers 0 when the heap ends within 5 % of where it started and
// the handle figures within 5 % or 10. (Wine leaves the process's private
// bytes, handle and GDI/USER counts at zero; the heap walk and the value of a
// new handle stand in for them.)
//
//   player_soak.exe PROJECT [FRAMES [--no-music] [--no-icons] [--start-days DAYS]]
//
// The two options leave the music or the hosted icons out, to tell where a
// growth comes from. --start-days starts the scene as after so many days of
// play: the scene clock and every clock inside the scene (the rig's StartAt).
// Beside the figures the run prints its CPU time per frame and how much the
// picture moves (every 50th frame and the next are read back and compared),
// so that a run from 0 and one from months can be set side by side.
#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "PlayerRig.h"
#include "desktop/PlayerSettings.h"

namespace {

constexpr int kWarmUpFrames = 100;
constexpr int kMotionInterval = 50;
constexpr double kSecondsPerDay = 86400.0;

struct Usage {
  std::size_t heapBytes = 0;     // blocks in use in the process's heaps
  std::size_t handleProbe = 0;   // value of a handle made now
  std::size_t workingSet = 0;
  DWORD handles = 0;
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
};

std::size_t HeapBytesInUse() {
  std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
  heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  std::size_t total = 0;
  for (HANDLE heap : heaps) {
    if (!HeapLock(heap)) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += entry.cbData;
    HeapUnlock(heap);
  }
  return total;
}

// Handles are handed out lowest free slot first, so the value of a new one
// climbs when handles leak.
std::size_t HandleProbe() {
  HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const std::size_t value = reinterpret_cast<std::size_t>(probe);
  CloseHandle(probe);
  return value;
}

// Open handles of this process by object type, found by asking for the type
// of every handle value up to that of a new handle (Wine answers these
// queries; its handle counters stay at zero).
std::map<std::wstring, int> HandlesByType() {
  std::map<std::wstring, int> counts;
  const std::size_t highest = HandleProbe() + 64;
  alignas(8) unsigned char buffer[1024];
  for (std::size_t value = 4; value <= highest; value += 4) {
    ULONG length = 0;
    if (!NT_SUCCESS(NtQueryObject(reinterpret_cast<HANDLE>(value), ObjectTypeInformation, buffer, sizeof buffer,
                                  &length)))
      continue;
    const auto* type = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(buffer);
    ++counts[std::wstring(type->TypeName.Buffer, type->TypeName.Length / sizeof(wchar_t))];
  }
  return counts;
}

// The types whose counts changed between the two.
void PrintHandleChanges(const std::map<std::wstring, int>& before, const std::map<std::wstring, int>& after) {
  std::map<std::wstring, int> all = before;
  for (const auto& [type, count] : after) all.emplace(type, 0);
  for (const auto& [type, unused] : all) {
    const int was = before.count(type) ? before.at(type) : 0;
    const int now = after.count(type) ? after.at(type) : 0;
    if (was != now) std::printf("  %ls handles: %d -> %d\n", type.c_str(), was, now);
  }
}

Usage Measure() {
  HANDLE self = GetCurrentProcess();
  Usage usage;
  usage.heapBytes = HeapBytesInUse();
  usage.handleProbe = HandleProbe();
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(self, &memory, sizeof memory);
  usage.workingSet = memory.WorkingSetSize;
  GetProcessHandleCount(self, &usage.handles);
  usage.gdiObjects = GetGuiResources(self, GR_GDIOBJECTS);
  usage.userObjects = GetGuiResources(self, GR_USEROBJECTS);
  return usage;
}

void Print(const char* when, const Usage& usage) {
  std::printf("%s:\n  heap in use %zu KiB, working set %zu KiB\n"
              "  new handle value %zu, handles %lu, GDI objects %lu, USER objects %lu\n",
              when, usage.heapBytes / 1024, usage.workingSet / 1024,
              usage.handleProbe, usage.handles, usage.gdiObjects, usage.userObjects);
}

double Growth(double start, double end) { return start > 0 ? (end - start) / start : 0; }

bool CountSteady(DWORD start, DWORD end) { return end <= start + 10 || Growth(start, end) <= 0.05; }

// Counters that the system leaves at zero compare as steady.
bool Steady(const Usage& start, const Usage& end) {
  return Growth(static_cast<double>(start.heapBytes), static_cast<double>(end.heapBytes)) <= 0.05 &&
         CountSteady(static_cast<DWORD>(start.handleProbe / 4), static_cast<DWORD>(end.handleProbe / 4)) &&
         CountSteady(start.handles, end.handles) && CountSteady(start.gdiObjects, end.gdiObjects) &&
         CountSteady(start.userObjects, end.userObjects);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: player_soak PROJECT [FRAMES]\n");
    return 2;
  }
  const int frames = argc > 2 ? std::max(kWarmUpFrames + 1, _wtoi(argv[2])) : 10000;
  PlayerRig rig;
  bool music = true;
  bool icons = true;
  double startDays = 0;
  for (int i = 3; i < argc; ++i) {
    music = music && std::wcscmp(argv[i], L"--no-music") != 0;
    icons = icons && std::wcscmp(argv[i], L"--no-icons") != 0;
    if (std::wcscmp(argv[i], L"--start-days") == 0 && i + 1 < argc) startDays = _wtof(argv[++i]);
  }
  if (!rig.Start(argv[1], icons, music)) return 1;
  if (startDays != 0) rig.StartAt(startDays * kSecondsPerDay);
  std::printf("scene started as after %.2f days of play\n", startDays);
  const UINT period = FramePeriodFor(0);
  rig.RunFrames(FrameKind::Player, period, kWarmUpFrames);
  const Usage start = Measure();
  const std::map<std::wstring, int> startHandles = HandlesByType();
  Print("after 100 frames", start);
  MotionSample motion;
  rig.SampleMotion(&motion, kMotionInterval);
  const double cpuBefore = ProcessCpuSeconds();
  rig.RunFrames(FrameKind::Player, period, frames - kWarmUpFrames);
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  rig.SampleMotion(nullptr, 0);
  const Usage end = Measure();
  std::printf("CPU %.3f ms/frame over %d frames\n", cpu * 1000.0 / (frames - kWarmUpFrames), frames - kWarmUpFrames);
  std::printf("motion: %d of %d sampled frame pairs changed, %.2f %% of the pixels on average\n", motion.movingPairs,
              motion.pairs, motion.pairs > 0 ? 100.0 * motion.changedShare / motion.pairs : 0.0);
  char label[32];
  std::snprintf(label, sizeof label, "after %d frames", frames);
  Print(label, end);
  PrintHandleChanges(startHandles, HandlesByType());
  const bool steady = Steady(start, end);
  std::printf("heap %+.1f %%, working set %+.1f %%, new handle value %+ld: %s\n",
              100 * Growth(static_cast<double>(start.heapBytes), static_cast<double>(end.heapBytes)),
              100 * Growth(static_cast<double>(start.workingSet), static_cast<double>(end.workingSet)),
              static_cast<long>(end.handleProbe) - static_cast<long>(start.handleProbe), steady ? "steady" : "GROWING");
  return steady ? 0 : 1;
}
