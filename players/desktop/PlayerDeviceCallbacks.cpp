/*
 * Connects the framework's device and frame callbacks to the program-wide device pointer and to
 * the current DesktopPlayer. Creation stores the device, and destruction clears it after the
 * screen layout has dropped its device objects. Reset, lost, frame move and frame render each
 * forward to CurrentPlayer() when there is one.
 */
#include "PlayerDeviceCallbacks.h"

#include "DesktopPlayer.h"
#include "core/D3DDevice.h"
#include "render/DeviceRequirements.h"
#include "render/ScreenLayout.h"

void RegisterPlayerCallbacks() {
  DXUTSetCallbackD3D9DeviceCreated(&OnPlayerDeviceCreated);
  DXUTSetCallbackFrameMove(&OnPlayerFrameMove);
  DXUTSetCallbackD3D9FrameRender(&OnPlayerFrameRender);
  DXUTSetCallbackD3D9DeviceReset(&OnPlayerDeviceReset);
  DXUTSetCallbackD3D9DeviceLost(&OnPlayerDeviceLost);
  DXUTSetCallbackD3D9DeviceDestroyed(&OnPlayerDeviceDestroyed);
}

HRESULT CALLBACK OnPlayerDeviceCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC*) {
  g_D3DDevice = device;
  return S_OK;
}

bool CALLBACK IsPlayerDeviceAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT, bool) {
  return IsSceneDeviceAcceptable(DXUTGetD3D9Object(), caps, adapterFormat);
}

bool CALLBACK ModifyPlayerDeviceSettings(DXUTDeviceSettings* settings, const D3DCAPS9*) {
  const RECT& host = HostRect();
  // The back buffer takes the host rectangle's size: a host of (0,0)-(1920,1080) gives 1920 by
  // 1080.
  ApplySceneSwapSettings(settings->pp, static_cast<UINT>(host.right - host.left),
                         static_cast<UINT>(host.bottom - host.top));
  // Returning true lets the framework go on with the settings as modified.
  return true;
}

HRESULT CALLBACK OnPlayerDeviceReset(IDirect3DDevice9*, const D3DSURFACE_DESC*) {
  // Always S_OK, so with no current player the reset succeeds while doing nothing.
  if (DesktopPlayer* player = CurrentPlayer()) player->OnResetDevice();
  return S_OK;
}

void CALLBACK OnPlayerDeviceLost() {
  if (DesktopPlayer* player = CurrentPlayer()) player->OnLostDevice();
}

// The layout outlives the device: its border buffers go before the device does.
void CALLBACK OnPlayerDeviceDestroyed() {
  ScreenLayout::Instance().ReleaseDeviceObjects();
  g_D3DDevice = nullptr;
}

void CALLBACK OnPlayerFrameMove(IDirect3DDevice9*, double time, float) {
  if (DesktopPlayer* player = CurrentPlayer()) player->FrameMove(time);
}

void CALLBACK OnPlayerFrameRender(IDirect3DDevice9*, double, float) {
  if (DesktopPlayer* player = CurrentPlayer()) player->RenderFrame();
}
