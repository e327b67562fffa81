/*
 * Checks that a Direct3D 9 device can draw the scenes and fills in its swap settings.
 */
#include "DeviceRequirements.h"

bool IsSceneDeviceAcceptable(IDirect3D9* d3d, const D3DCAPS9* caps, D3DFORMAT adapterFormat) {
  // A null d3d or null caps counts as a refusal.
  if (caps == nullptr || d3d == nullptr || (caps->TextureOpCaps & D3DTEXOPCAPS_BUMPENVMAP) == 0) return false;
  return SUCCEEDED(
      d3d->CheckDeviceFormat(caps->AdapterOrdinal, caps->DeviceType, adapterFormat, 0, D3DRTYPE_TEXTURE, D3DFMT_V8U8));
}

void ApplySceneSwapSettings(D3DPRESENT_PARAMETERS& present, UINT width, UINT height) {
  present.BackBufferWidth = width;
  present.BackBufferHeight = height;
  present.SwapEffect = D3DSWAPEFFECT_DISCARD;
  present.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
}
