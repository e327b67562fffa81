// The program-wide Direct3D 9 device. Whoever creates the device (the sample
// framework's device-created callback in the editor and the players, or a test)
// stores it here and clears it before releasing it; the engine only borrows it
// and never adds a reference. Null while there is no device: every engine
// operation that needs one then does nothing.
#pragma once

#include <d3d9.h>

extern IDirect3DDevice9* g_D3DDevice;
