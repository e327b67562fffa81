#include "PlayerDeviceCallbacks.h"

#include "DesktopPlayer.h"
#include "core/D3DDevice.h"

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
  IDirect3D9* d3d = DXUTGetD3D9Object();
  if (caps == nullptr || d3d == nullptr || (caps->TextureOpCaps & D3DTEXOPCAPS_BUMPENVMAP) == 0) return false;
  return SUCCEEDED(
      d3d->CheckDeviceFormat(caps->AdapterOrdinal, caps->DeviceType, adapterFormat, 0, D3DRTYPE_TEXTURE, D3DFMT_V8U8));
}

bool CALLBACK ModifyPlayerDeviceSettings(DXUTDeviceSettings* settings, const D3DCAPS9*) {
  const RECT& host = HostRect();
  settings->pp.BackBufferWidth = static_cast<UINT>(host.right - host.left);
  settings->pp.BackBufferHeight = static_cast<UINT>(host.bottom - host.top);
  settings->pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  settings->pp.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
  return true;
}

HRESULT CALLBACK OnPlayerDeviceReset(IDirect3DDevice9*, const D3DSURFACE_DESC*) {
  if (DesktopPlayer* player = CurrentPlayer()) player->OnResetDevice();
  return S_OK;
}

void CALLBACK OnPlayerDeviceLost() {
  if (DesktopPlayer* player = CurrentPlayer()) player->OnLostDevice();
}

void CALLBACK OnPlayerDeviceDestroyed() { g_D3DDevice = nullptr; }

void CALLBACK OnPlayerFrameMove(IDirect3DDevice9*, double time, float) {
  if (DesktopPlayer* player = CurrentPlayer()) player->FrameMove(time);
}

void CALLBACK OnPlayerFrameRender(IDirect3DDevice9*, double, float) {
  if (DesktopPlayer* player = CurrentPlayer()) player->RenderFrame();
}
