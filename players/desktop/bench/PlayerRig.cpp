/*
 * Hosts the desktop player for the bench programs. Start builds the window, sound, desktop and
 * player. RunFrames or RunFor then arm timer 1 and pump messages until a frame count or a time
 * limit is reached, and each WM_TIMER draws one frame of the chosen FrameKind. The window
 * procedure and the replacement DXUT frame callbacks read all per-run state from the file-wide
 * g_pacing, so each setter takes effect from the next frame.
 */
#include "PlayerRig.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "CostBook.h"
#include "TestDevice.h"

#include "desktop/DesktopPlayer.h"
#include "desktop/PlayerDeviceCallbacks.h"
#include "desktop/QN_Desktop.h"
#include "desktop/SceneMusic.h"
#include "dxut/DXUT.h"
#include "objects/SoundDevice.h"
#include "render/CoreConnection.h"
#include "render/EngineReaders.h"
#include "render/QN_SlideShow_Light.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;

struct Pacing {
  FrameKind kind = FrameKind::Player;
  // Timer period in ms, used again each time the window procedure re-arms the timer on a tick.
  UINT period = 30;
  int frames = 0;
  QN_Desktop* desktop = nullptr;
  DesktopPlayer* player = nullptr;
  // Each frame's process CPU time, booked to the slide phase it was drawn in.
  CostBook* cpuBook = nullptr;
  SlidePhase* phase = nullptr;
  double lastCpu = 0;
  // Each frame's stages, timed.
  StageTimer* stages = nullptr;
  // Added to the framework's clock for the scene.
  double startTime = 0;
  // Pairs of frames read back and compared.
  MotionSample* motion = nullptr;
  int motionInterval = 0;
  std::vector<std::uint32_t> lastPixels;
};

Pacing g_pacing;

// The share of pixels that differ between two read-backs of one size.
double ChangedShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  // An empty read-back, or two of different sizes, gives 0 instead of a comparison.
  if (a.empty() || a.size() != b.size()) return 0;
  std::size_t changed = 0;
  // Alpha is masked off, so only colour changes count; for example, 3 differing pixels out of 1000
  // give 0.003.
  for (std::size_t i = 0; i < a.size(); ++i) changed += (a[i] & 0xFFFFFFu) != (b[i] & 0xFFFFFFu);
  return static_cast<double>(changed) / static_cast<double>(a.size());
}

// The player's frame move on the rig's clock.
void CALLBACK RigFrameMove(IDirect3DDevice9* device, double time, float elapsed) {
  // Only the scene's clock is offset; the render callback gets the framework's time unchanged.
  OnPlayerFrameMove(device, time + g_pacing.startTime, elapsed);
}

// The player's drawing; then, on a sampled frame and the one after it, the
// back buffer is read before the framework presents it.
void CALLBACK RigFrameRender(IDirect3DDevice9* device, double time, float elapsed) {
  OnPlayerFrameRender(device, time, elapsed);
  MotionSample* motion = g_pacing.motion;
  if (!motion || g_pacing.motionInterval <= 0) return;
  // With an interval of 50, frames 0, 50, 100 are position 0 and are stored, and frames 1, 51, 101
  // are position 1 and are compared with the stored read-back; every other frame skips the
  // read-back.
  const int position = g_pacing.frames % g_pacing.motionInterval;
  if (position > 1) return;
  std::vector<std::uint32_t> pixels = ReadRenderTarget().argb;
  if (position == 1 && !g_pacing.lastPixels.empty()) {
    const double share = ChangedShare(g_pacing.lastPixels, pixels);
    motion->pairs += 1;
    motion->movingPairs += share > 0;
    motion->changedShare += share;
  }
  // Only a position-0 read-back is kept, so a position-1 frame never pairs with a stale one from
  // an earlier interval.
  g_pacing.lastPixels = position == 0 ? std::move(pixels) : std::vector<std::uint32_t>{};
}

void BareFrame() {
  IDirect3DDevice9* device = DXUTGetD3D9Device();
  if (!device) return;
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

// What the player's window procedure does with a frame tick and the music.
LRESULT CALLBACK RigWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Music events are forwarded before the timer check, so they reach the player whatever the frame
  // kind.
  if (message == kMusicEventMessage && g_pacing.player) g_pacing.player->OnMusicEvent();
  if (message != WM_TIMER) return DefWindowProcW(window, message, wParam, lParam);
  // Setting the same timer id again re-arms it from now.
  SetTimer(window, kFrameTimer, g_pacing.period, nullptr);
  if (g_pacing.kind == FrameKind::Bare) {
    BareFrame();
  } else if (g_pacing.kind == FrameKind::Move) {
    // The framework's clock, as the player's own frames get: another clock
    // would throw the slide show's timing off for the runs after this one.
    if (g_pacing.player) g_pacing.player->FrameMove(DXUTGetTime() + g_pacing.startTime);
    BareFrame();
  } else {
    if (g_pacing.stages) g_pacing.stages->BeginFrame();
    DXUTRender3DEnvironment();
    if (g_pacing.stages) g_pacing.stages->EndFrame();
    if (g_pacing.desktop) g_pacing.desktop->SyncIcons();
  }
  // Now() is asked after the frame was drawn, so the CPU delta goes to the phase that is playing
  // at the frame's end.
  if (g_pacing.cpuBook && g_pacing.phase) {
    const double now = ProcessCpuSeconds();
    CostRow& row = g_pacing.cpuBook->Row(g_pacing.phase->Now());
    row.seconds += now - g_pacing.lastCpu;
    row.frames += 1;
    g_pacing.lastCpu = now;
  }
  ++g_pacing.frames;
  return 0;
}

HWND MakeWindow() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = RigWndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"PlayerRig";
  // Registering the class again fails, and the window then uses the class already registered with
  // the same procedure.
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"PlayerRig", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                         nullptr, instance, nullptr);
}

}  // namespace

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    // FILETIME counts 100 ns units, hence the 1e-7; for example, 25,000,000 units are 2.5 s.
    return static_cast<double>(value.QuadPart) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}

PlayerRig::PlayerRig() = default;

PlayerRig::~PlayerRig() {
  // Clearing g_pacing first keeps the window procedure and callbacks away from the desktop and
  // player destroyed below.
  g_pacing = Pacing{};
  if (desktop_) desktop_->DestroyShellView();
  player_.reset();
  DXUTShutdown();
  ReleaseDirectSound();
  // The window goes last, after the device and sound that were created on it.
  if (window_) DestroyWindow(window_);
}

bool PlayerRig::Start(const std::wstring& project, bool hostedIcons, bool music) {
  LinkEngineReaders();
  ConnectRenderLayerToCore();
  window_ = MakeWindow();
  if (!window_) return false;
  // With sticky focus the sound buffers stay audible while the rig's window lacks focus.
  SetSoundBufferExtraFlags(DSBCAPS_STICKYFOCUS);
  InitDirectSound(window_);
  desktop_ = std::make_unique<QN_Desktop>();
  if (hostedIcons) {
    OleInitialize(nullptr);
    desktop_->CreateShellView(window_);
  }
  player_ = std::make_unique<DesktopPlayer>(*desktop_, true);
  if (!player_->Init(window_, window_)) {
    std::fprintf(stderr, "no device\n");
    return false;
  }
  if (auto failure = player_->LoadProject(project)) {
    std::fwprintf(stderr, L"%ls\n", failure->c_str());
    return false;
  }
  player_->SetPicturePosition(1);
  player_->SetVolume(100, false);
  // With no hosted icons the pointer stays null, and RigWndProc skips SyncIcons.
  g_pacing.desktop = hostedIcons ? desktop_.get() : nullptr;
  g_pacing.player = player_.get();
  if (!music) player_->Music().Release();
  return true;
}

bool PlayerRig::Pump(const std::function<bool()>& done) {
  MSG message;
  while (!done()) {
    // When idle the loop sleeps 5 ms rather than spinning, and timer ticks arrive as messages in
    // this same loop.
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      Sleep(5);
      continue;
    }
    // WM_QUIT ends the pump early with false, which RunFrames and RunFor ignore.
    if (message.message == WM_QUIT) return false;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return true;
}

void PlayerRig::RunFrames(FrameKind kind, UINT period, int frames) {
  g_pacing.kind = kind;
  g_pacing.period = period;
  // The target is counted from the running total; for example, after 100 frames a request for 9900
  // stops at 10000.
  const int target = g_pacing.frames + frames;
  SetTimer(window_, kFrameTimer, period, nullptr);
  Pump([&] { return g_pacing.frames >= target; });
  KillTimer(window_, kFrameTimer);
}

const QN_SlideShow_Light* PlayerRig::Scene() const { return player_ ? player_->Scene() : nullptr; }

void PlayerRig::BookFrameCpu(CostBook* book, SlidePhase* phase) {
  g_pacing.cpuBook = book;
  g_pacing.phase = phase;
  // Resetting the baseline keeps CPU time spent before booking began out of the first booked
  // frame.
  g_pacing.lastCpu = ProcessCpuSeconds();
}

void PlayerRig::TimeStages(StageTimer* timer) { g_pacing.stages = timer; }

void PlayerRig::StartAt(double seconds) {
  g_pacing.startTime = seconds;
  // SetPlayedTime moves the scene's inner clocks once, and RigFrameMove adds the same offset to
  // every later framework time.
  if (player_ && player_->Scene()) player_->Scene()->SetPlayedTime(seconds);
  DXUTSetCallbackFrameMove(&RigFrameMove);
  DXUTSetCallbackD3D9FrameRender(&RigFrameRender);
}

void PlayerRig::SampleMotion(MotionSample* sample, int interval) {
  g_pacing.motion = sample;
  g_pacing.motionInterval = interval;
  g_pacing.lastPixels.clear();
  // The render hook stays installed after a null sample, and it then only draws.
  DXUTSetCallbackD3D9FrameRender(&RigFrameRender);
}

int PlayerRig::RunFor(FrameKind kind, UINT period, DWORD milliseconds) {
  g_pacing.kind = kind;
  g_pacing.period = period;
  const int first = g_pacing.frames;
  const DWORD start = GetTickCount();
  SetTimer(window_, kFrameTimer, period, nullptr);
  // Resetting the baseline keeps the time between runs out of the first frame booked in this run.
  if (g_pacing.cpuBook) g_pacing.lastCpu = ProcessCpuSeconds();
  Pump([&] { return GetTickCount() - start >= milliseconds; });
  KillTimer(window_, kFrameTimer);
  return g_pacing.frames - first;
}
