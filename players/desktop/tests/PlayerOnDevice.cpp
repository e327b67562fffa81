/*
 * Sets up and tears down the device fixture and renders single frames into the back buffer.
 * Teardown undoes setup in reverse order.
 */
#include "PlayerOnDevice.h"

#include "core/D3DDevice.h"
#include "desktop/PlayerDeviceCallbacks.h"
#include "dxut/DXUT.h"
#include "dxut/DXUTTesting.h"
#include "render/CoreConnection.h"

namespace {

void NoSleep(DWORD) {}

}  // namespace

void PlayerOnDevice::SetUp() {
  ConnectRenderLayerToCore();
  // Replacing the framework's sleep with a no-op keeps waits out of the test run.
  DXUTSetSleepFunctionForTesting(&NoSleep);
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"player", WS_POPUP | WS_VISIBLE, 0, 0, width_, height_,
                            nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window_, nullptr);
}

void PlayerOnDevice::TearDown() {
  player_.reset();
  DXUTShutdown();
  DestroyWindow(window_);
  DXUTSetSleepFunctionForTesting(nullptr);
}

Pixels PlayerOnDevice::Frame(double t) {
  OnPlayerFrameMove(g_D3DDevice, t, 0.0f);
  OnPlayerFrameRender(g_D3DDevice, 1.0, 0.0f);
  ComRef<IDirect3DSurface9> backBuffer;
  // An empty Pixels is returned when the back buffer cannot be fetched.
  if (FAILED(g_D3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put()))) return {};
  return ReadSurface(backBuffer.Get());
}
