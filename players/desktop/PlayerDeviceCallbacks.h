// The sample framework's callbacks of the players. The device ones keep the
// program-wide device pointer; the others do nothing while no player is
// current (CurrentPlayer()).
#pragma once

#include <windows.h>
#include <d3d9.h>

#include "dxut/DXUT.h"

// Registers device created, reset, lost and destroyed, frame move and frame
// render; the acceptability and settings callbacks go to DXUTCreateDevice.
void RegisterPlayerCallbacks();

HRESULT CALLBACK OnPlayerDeviceCreated(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer);
// The scene's lights need the bump-environment-map operation and V8U8 textures.
bool CALLBACK IsPlayerDeviceAcceptable(D3DCAPS9* caps, D3DFORMAT adapterFormat, D3DFORMAT backBufferFormat,
                                       bool windowed);
// A back buffer of the host's size, discard swap, one vertical blank per frame.
bool CALLBACK ModifyPlayerDeviceSettings(DXUTDeviceSettings* settings, const D3DCAPS9* caps);
HRESULT CALLBACK OnPlayerDeviceReset(IDirect3DDevice9* device, const D3DSURFACE_DESC* backBuffer);
void CALLBACK OnPlayerDeviceLost();
// Clears the program-wide device pointer before the framework releases it.
void CALLBACK OnPlayerDeviceDestroyed();
void CALLBACK OnPlayerFrameMove(IDirect3DDevice9* device, double time, float elapsed);
void CALLBACK OnPlayerFrameRender(IDirect3DDevice9* device, double time, float elapsed);
