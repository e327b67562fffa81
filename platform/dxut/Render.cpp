// One render step: the pause and lost-device waits, the reset of a lost or
// resized device, the timer, frame move, frame render and Present.
#include <tuple>
#include <utility>

#include "State.h"

namespace dxut {
namespace {

// Long enough that a paused or lost program costs next to nothing, short
// enough that it resumes within a tenth of a second.
constexpr DWORD kPausedOrLostWait = 100;
constexpr DWORD kInactiveWait = 20;
constexpr DWORD kStillLostWait = 50;

void FollowWindowSize() {
  const auto [pending, window] = Locked([](Session& s) {
    return std::pair(std::exchange(s.objects.sizeCheckPending, false), s.windows.windowed);
  });
  RECT client{};
  if (!pending || !GetClientRect(window, &client) || IsRectEmpty(&client)) return;
  ChangeBackBufferSize(0, 0, false);
}

void RenderFrame() {
  double time = 0;
  float elapsed = 0;
  const auto [device, frameMove, frameRender] = Locked([&](Session& s) {
    s.timer.GetTimeValues(&time, nullptr, &elapsed);
    return std::tuple(s.objects.device, s.callbacks.frameMove, s.callbacks.frameRender);
  });
  if (!device) return;
  if (frameMove) frameMove(device, time, elapsed);
  if (frameRender) frameRender(device, time, elapsed);
  const HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
  if (hr == D3DERR_DEVICELOST || hr == D3DERR_DRIVERINTERNALERROR) {
    Locked([](Session& s) { s.objects.lost = true; });
  }
}

}  // namespace
}  // namespace dxut

using namespace dxut;

void DXUTRender3DEnvironment() {
  BusyScope busy;
  if (!busy) return;
  const auto [device, lost, paused, active] = Locked([](Session& s) {
    return std::tuple(s.objects.device, s.objects.lost, s.renderingPauses > 0, s.active);
  });
  if (!device) return;
  if (lost || paused) SleepFor(kPausedOrLostWait);
  if (!active) SleepFor(kInactiveWait);
  if (paused) return;
  if (lost) {
    const HRESULT hr = RestoreLostDevice();
    if (hr == D3DERR_DEVICELOST) SleepFor(kStillLostWait);
    if (FAILED(hr)) return;
  }
  FollowWindowSize();
  RenderFrame();
}
