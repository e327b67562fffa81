// What a Direct3D 9 device must offer to draw the scenes: the 2D lights
// distort through the bump-environment-map texture operation and V8U8
// textures. The editor and the players refuse devices without them.
#pragma once

#include <d3d9.h>

// Whether the device of caps (on adapterFormat) draws every light.
bool IsSceneDeviceAcceptable(IDirect3D9* d3d, const D3DCAPS9* caps, D3DFORMAT adapterFormat);

// A back buffer of width x height, discarded at each present, presented once
// per vertical blank.
void ApplySceneSwapSettings(D3DPRESENT_PARAMETERS& present, UINT width, UINT height);
