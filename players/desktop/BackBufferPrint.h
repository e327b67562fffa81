// WM_PRINTCLIENT for a window that Direct3D draws: what the back buffer holds
// is copied into the asker's device context.
#pragma once

#include <windows.h>
#include <d3d9.h>

// Copies the part of back buffer 0 under target's clip box into target, at
// the same coordinates, through a system-memory copy of the buffer. The first
// failing HRESULT otherwise (nothing drawn then); S_FALSE for an empty clip box.
HRESULT PrintBackBuffer(IDirect3DDevice9& device, HDC target);
