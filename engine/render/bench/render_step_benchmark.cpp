// What one render step of a playing slide costs the processor, against a bare
// step on the same device in the same run. The slide shows a picture with the
// drifting camera on, under four full-screen effects that each read the image
// drawn so far; the bare step only clears the back buffer. Both run through
// the sample framework's render step (frame move, frame render, Present).
// CPU time is the whole process's (GetProcessTimes), so it includes the
// driver's threads; wall time comes from the performance counter.
//
//   render_step_benchmark [steps per round] [width height]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "BenchScene.h"
#include "core/ProgramPath.h"
#include "dxut/DXUT.h"
#include "render/CoreConnection.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

// The report labels spell out "4 effect passes" in their text, so a change here needs them changed
// too.
constexpr int kEffectCount = 4;
constexpr int kRounds = 3;
// Run before each measured stretch, outside the timed span, in both modes.
constexpr int kWarmUpSteps = 20;
constexpr D3DCOLOR kClearColour = 0xFF203040u;

struct Options {
  // Used when the command line leaves them out.
  int steps = 100;
  int width = 800;
  int height = 600;
};

// What the framework's callbacks draw with; they take no user context.
struct BenchState {
  std::vector<std::byte> compiledEffect;
  std::unique_ptr<BenchScene> scene;
  // Set by Measure before each stretch; false makes the frame callbacks only clear.
  bool drawSlide = false;
};
BenchState g_state;

// --- the framework's callbacks ------------------------------------------------------

bool CALLBACK PresentImmediately(DXUTDeviceSettings* settings, const D3DCAPS9*) {
  // Immediate presentation keeps Present from waiting for the vertical blank, so steps are not
  // capped at the refresh rate.
  settings->pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  return true;
}

HRESULT CALLBACK OnDeviceCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC*) {
  // The scene is made per device and is discarded again in OnDeviceDestroyed.
  g_D3DDevice = device;
  g_state.scene = std::make_unique<BenchScene>(kEffectCount, g_state.compiledEffect);
  return S_OK;
}

HRESULT CALLBACK OnDeviceReset(IDirect3DDevice9*, const D3DSURFACE_DESC*) {
  // The null check covers a reset arriving while no scene exists.
  if (g_state.scene) g_state.scene->OnDeviceReset();
  return S_OK;
}

void CALLBACK OnDeviceLost() {
  if (g_state.scene) g_state.scene->OnDeviceLost();
}

void CALLBACK OnDeviceDestroyed() {
  // The order matters: the scene goes first, then the layout's border quads, which are released
  // only here, and the device global is cleared last.
  g_state.scene.reset();
  ScreenLayout::Instance().ReleaseDeviceObjects();
  g_D3DDevice = nullptr;
}

void CALLBACK OnFrameMove(IDirect3DDevice9*, double time, float) {
  // Bare mode skips frame move entirely, so the slide's clock does not advance.
  if (g_state.drawSlide) g_state.scene->FrameMove(time);
}

void CALLBACK OnFrameRender(IDirect3DDevice9* device, double, float) {
  // Cleared in both modes, so the bare step is exactly a clear plus Present.
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
  // A failed BeginScene skips the slide draw for this frame.
  if (!g_state.drawSlide || FAILED(device->BeginScene())) return;
  g_state.scene->Render();
  device->EndScene();
}

void RegisterCallbacks() {
  DXUTSetCallbackFrameMove(&OnFrameMove);
  DXUTSetCallbackD3D9FrameRender(&OnFrameRender);
  // The device-changing callback runs before each device is made, so every device gets immediate
  // presentation.
  DXUTSetCallbackDeviceChanging(&PresentImmediately);
  DXUTSetCallbackD3D9DeviceCreated(&OnDeviceCreated);
  DXUTSetCallbackD3D9DeviceReset(&OnDeviceReset);
  DXUTSetCallbackD3D9DeviceLost(&OnDeviceLost);
  DXUTSetCallbackD3D9DeviceDestroyed(&OnDeviceDestroyed);
}

// --- set-up ----------------------------------------------------------------------------

// The compiled ripple effect lies beside the program.
std::vector<std::byte> ReadCompiledEffect() {
  // A file that cannot be opened yields an empty vector, which Run reports as missing.
  std::ifstream file(std::filesystem::path(ProgramFolder() + L"ripple.fxo"), std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

HWND MakeWindow(const Options& options) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"OrvendelRenderBenchmark";
  RegisterClassW(&wc);
  RECT frame{0, 0, options.width, options.height};
  // Grows the rectangle by the window frame, so the client area is width x height.
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowW(wc.lpszClassName, L"render step benchmark", WS_OVERLAPPEDWINDOW, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, wc.hInstance,
                              nullptr);
  // SW_SHOWNOACTIVATE leaves the focus where it was.
  if (window) ShowWindow(window, SW_SHOWNOACTIVATE);
  return window;
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  // atoi gives 0 for text that is not a number, which max lifts to 1 step.
  if (argc > 1) options.steps = std::max(1, std::atoi(argv[1]));
  // Width and height are read only as a pair; a lone width is ignored.
  if (argc > 3) {
    // Sides below 16 are raised to 16.
    options.width = std::max(16, std::atoi(argv[2]));
    options.height = std::max(16, std::atoi(argv[3]));
  }
  return options;
}

// --- measuring ---------------------------------------------------------------------------

struct StepCost {
  double cpuMs = 0;
  double wallMs = 0;
};

double ProcessCpuSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {
    // The two halves of the FILETIME are joined into one 64-bit count of 100 ns ticks.
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (ticks(kernel) + ticks(user)) * 1e-7;  // 100 ns units
}

double WallSeconds() {
  LARGE_INTEGER now{}, frequency{};
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  // The counter's ticks are divided by its ticks per second.
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Step() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  // One framework render step: frame move, frame render and Present.
  DXUTRender3DEnvironment();
}

StepCost Measure(bool drawSlide, int steps) {
  // Set before the warm-up, so the warm-up steps run in the same mode as the measured ones.
  g_state.drawSlide = drawSlide;
  for (int i = 0; i < kWarmUpSteps; ++i) Step();
  const double cpu = ProcessCpuSeconds();
  const double wall = WallSeconds();
  for (int i = 0; i < steps; ++i) Step();
  // Both results are per step: for example, 150 ms of CPU over 100 steps gives 1.5.
  return {(ProcessCpuSeconds() - cpu) * 1000 / steps, (WallSeconds() - wall) * 1000 / steps};
}

void Report(const char* what, const StepCost& cost) {
  std::printf("%-44s cpu %8.3f ms/step   wall %8.3f ms/step\n", what, cost.cpuMs, cost.wallMs);
}

// Rounds alternate the two steps, so that a drift in the machine's load
// reaches both alike.
int RunRounds(const Options& options) {
  StepCost bare, slide;
  for (int round = 0; round < kRounds; ++round) {
    const StepCost b = Measure(false, options.steps);
    const StepCost s = Measure(true, options.steps);
    std::printf("round %d\n", round + 1);
    Report("  bare clear and present", b);
    Report("  slide, 4 effect passes, drifting camera", s);
    // Each round adds a third of its cost, so after kRounds rounds these hold the mean; rounds of
    // 3, 3 and 6 ms add 1 + 1 + 2 = 4.
    bare = {bare.cpuMs + b.cpuMs / kRounds, bare.wallMs + b.wallMs / kRounds};
    slide = {slide.cpuMs + s.cpuMs / kRounds, slide.wallMs + s.wallMs / kRounds};
  }
  std::printf("mean of %d rounds\n", kRounds);
  Report("  bare clear and present", bare);
  Report("  slide, 4 effect passes, drifting camera", slide);
  std::printf("ratio slide / bare: cpu %.2f, wall %.2f\n", slide.cpuMs / bare.cpuMs, slide.wallMs / bare.wallMs);
  return 0;
}

int Run(const Options& options) {
  // Read before any device exists, because OnDeviceCreated builds the scene from these bytes.
  g_state.compiledEffect = ReadCompiledEffect();
  if (g_state.compiledEffect.empty()) {
    std::fprintf(stderr, "ripple.fxo is missing beside the program\n");
    return 1;
  }
  ConnectRenderLayerToCore();
  DXUTInit(false, false);
  RegisterCallbacks();
  HWND window = MakeWindow(options);
  // The one window serves DXUT as the focus window, the full-screen device window and the windowed
  // device window.
  if (!window || FAILED(DXUTSetWindow(window, window, window)) ||
      FAILED(DXUTCreateDevice(true, options.width, options.height))) {
    std::fprintf(stderr, "no Direct3D 9 device\n");
    return 1;
  }
  // g_state.scene is already set here, because DXUTCreateDevice ran OnDeviceCreated.
  std::printf("%d x %d back buffer, %d of %d effects compiled, %d steps a round after %d to warm up\n",
              options.width, options.height, g_state.scene->ReadyEffects(), kEffectCount, options.steps,
              kWarmUpSteps);
  const int result = RunRounds(options);
  // Shutting down destroys the device, which runs OnDeviceDestroyed before the window is
  // destroyed.
  DXUTShutdown();
  DestroyWindow(window);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int result = Run(ReadOptions(argc, argv));
  // Makes sure the buffered report reaches its destination before the process exits.
  std::fflush(stdout);
  return result;
}
