/*
 * Owns the icon texture and its full-screen textured quad. CreateDeviceObjects makes both after a
 * device reset. Upload copies the icon bitmap in and records whether any icon is present. Draw
 * blends the quad only while that flag is set.
 */
#include "IconLayerQuad.h"

#include "IconTextureUpload.h"
#include "core/D3DDevice.h"
#include "render/QuadOps.h"
#include "render/ScreenQuad.h"

namespace {

void SetIconFilter(IDirect3DDevice9& device, D3DTEXTUREFILTERTYPE filter) {
  device.SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  device.SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
}

}  // namespace

bool IconLayerQuad::CreateDeviceObjects(UINT width, UINT height) {
  // Releasing first means that a failed call keeps nothing from an earlier device.
  InvalidateDeviceObjects();
  if (g_D3DDevice == nullptr || width == 0 || height == 0) return false;
  ComRef<IDirect3DTexture9> texture;
  if (FAILED(g_D3DDevice->CreateTexture(width, height, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                        texture.Put(), nullptr)) ||
      !texture)
    return false;
  ScreenQuad screen;
  screen.Init();
  screen.MakeFullScreen();
  if (!SetTexturedQuad(quad_, texture.Get(), screen)) {
    quad_.texture.Reset();
    return false;
  }
  texture_ = std::move(texture);
  return true;
}

void IconLayerQuad::InvalidateDeviceObjects() {
  quad_.texture.Reset();
  texture_.Reset();
  holdsIcons_ = false;
}

HRESULT IconLayerQuad::Upload(IconBitmap& bitmap, const IconBounds& bounds) {
  const HRESULT result = UploadIconBitmap(bitmap, bounds, texture_.Get());
  // An empty bounds rectangle, for example left 10 and right 10, clears the flag so that Draw
  // skips the pass.
  if (result == S_OK) holdsIcons_ = bounds.right > bounds.left && bounds.bottom > bounds.top;
  return result;
}

void IconLayerQuad::Draw(QN_2D_Light& light, int filter) {
  if (g_D3DDevice == nullptr || !texture_ || !holdsIcons_) return;
  // Any filter other than linear falls back to point sampling.
  SetIconFilter(*g_D3DDevice, filter == D3DTEXF_LINEAR ? D3DTEXF_LINEAR : D3DTEXF_POINT);
  light.DrawTexturedQuad(quad_);
  SetIconFilter(*g_D3DDevice, D3DTEXF_LINEAR);
}
