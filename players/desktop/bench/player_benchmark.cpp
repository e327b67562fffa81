// CPU cost of the desktop player per frame at each "Sleep time" setting, beside
// a bare clear-and-present loop on the same device, in one run. A program, not
// a test: it prints the figures.
//
//   player_benchmark.exe PROJECT [SECONDS_PER_RUN]
//
// The render host plays the project in a window of its own, paced by timer 1
// and the player's idle loop exactly as the program runs it; the process's CPU
// time (user and kernel) over each run is divided by the frames drawn.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/DesktopPlayer.h"
#include "desktop/PlayerSettings.h"
#include "desktop/QN_Desktop.h"
#include "dxut/DXUT.h"
#include "objects/SoundDevice.h"
#include "render/CoreConnection.h"
#include "render/EngineReaders.h"

namespace {

enum class Loop { Player, Bare };

struct Run {
  Loop loop = Loop::Player;
  UINT period = 30;
  int frames = 0;
};

Run g_run;

void BareFrame() {
  IDirect3DDevice9* device = DXUTGetD3D9Device();
  if (!device) return;
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

LRESULT CALLBACK BenchWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  SetTimer(window, 1, g_run.period, nullptr);
  if (g_run.loop == Loop::Player)
    DXUTRender3DEnvironment();
  else
    BareFrame();
  ++g_run.frames;
  return 0;
}

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}

// The player's idle loop: messages when there are any, else a 5 ms sleep.
void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  MSG message;
  while (GetTickCount() - start < milliseconds) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      Sleep(5);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// CPU milliseconds per frame and frames per second over one run.
void Measure(HWND window, Loop loop, DWORD sleepTime, DWORD milliseconds) {
  g_run = Run{loop, FramePeriodFor(sleepTime), 0};
  SetTimer(window, 1, g_run.period, nullptr);
  PumpFor(200);  // settle
  g_run.frames = 0;
  const double cpuBefore = ProcessCpuSeconds();
  PumpFor(milliseconds);
  const double cpu = ProcessCpuSeconds() - cpuBefore;
  KillTimer(window, 1);
  const int frames = g_run.frames > 0 ? g_run.frames : 1;
  std::printf("%-6s sleep time %lu (%2u ms): %6d frames, %7.1f frames/s, CPU %7.3f ms/frame, CPU load %5.1f %%\n",
              loop == Loop::Player ? "player" : "bare", sleepTime, g_run.period, g_run.frames,
              g_run.frames * 1000.0 / milliseconds, cpu * 1000.0 / frames, 100.0 * cpu * 1000.0 / milliseconds);
}

HWND MakeWindow(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = BenchWndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"PlayerBenchmark";
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"PlayerBenchmark", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768,
                         nullptr, nullptr, instance, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: player_benchmark PROJECT [SECONDS_PER_RUN]\n");
    return 2;
  }
  const DWORD milliseconds = static_cast<DWORD>((argc > 2 ? _wtoi(argv[2]) : 5) * 1000);
  LinkEngineReaders();
  ConnectRenderLayerToCore();
  HWND window = MakeWindow(GetModuleHandleW(nullptr));
  SetSoundBufferExtraFlags(DSBCAPS_STICKYFOCUS);
  InitDirectSound(window);

  QN_Desktop desktop;
  DesktopPlayer player(desktop, true);
  if (!window || !player.Init(window, window)) {
    std::fprintf(stderr, "player_benchmark: no device\n");
    return 1;
  }
  if (auto failure = player.LoadProject(argv[1])) {
    std::fwprintf(stderr, L"player_benchmark: %ls\n", failure->c_str());
    return 1;
  }
  player.SetPicturePosition(1);
  for (DWORD sleepTime = 0; sleepTime <= 2; ++sleepTime) {
    Measure(window, Loop::Player, sleepTime, milliseconds);
    Measure(window, Loop::Bare, sleepTime, milliseconds);
  }
  return 0;
}
