/*
 * Wraps device and D3DX calls for top-level surface access, filtered texture copies, saving a
 * texture to an in-memory DDS file, and back-buffer queries. Every helper that needs g_D3DDevice
 * returns an empty or zero result when it is null. TopLevelSurface underlies both copies and the
 * surface fallback of the save.
 */
#include "TextureUtils.h"

#include <climits>
#include <cmath>
#include <cstring>

#include <d3dx9.h>

#include "RenderDevice.h"

ComRef<IDirect3DSurface9> TopLevelSurface(IDirect3DTexture9* texture) {
  ComRef<IDirect3DSurface9> surface;
  if (texture) texture->GetSurfaceLevel(0, surface.Put());
  return surface;
}

namespace {

bool CopyTopLevel(IDirect3DTexture9* source, IDirect3DTexture9* target) {
  ComRef<IDirect3DSurface9> from = TopLevelSurface(source);
  ComRef<IDirect3DSurface9> to = TopLevelSurface(target);
  // If either level is missing, the copy fails before D3DX is called.
  if (!from || !to) return false;
  return SUCCEEDED(
      D3DXLoadSurfaceFromSurface(to.Get(), nullptr, nullptr, from.Get(), nullptr, nullptr, D3DX_FILTER_TRIANGLE, 0));
}

}  // namespace

ComRef<IDirect3DTexture9> CopySurfaceToNewTexture(IDirect3DTexture9* source, std::uint32_t width,
                                                  std::uint32_t height, D3DFORMAT format, D3DPOOL pool) {
  ComRef<IDirect3DTexture9> copy;
  if (!source || !g_D3DDevice || width == 0 || height == 0) return copy;
  if (FAILED(g_D3DDevice->CreateTexture(width, height, 0, 0, format, pool, copy.Put(), nullptr))) return {};
  CopyTopLevel(source, copy.Get());
  return copy;
}

bool CreateScaledTextureCopy(unsigned k, ComRef<IDirect3DTexture9>& slot, IDirect3DTexture9* source) {
  // Emptied first, so every failure path below leaves the slot empty.
  slot.Reset();
  if (!source || !g_D3DDevice || k > kMaxScaledCopyStep) return false;
  D3DSURFACE_DESC desc{};
  if (FAILED(source->GetLevelDesc(0, &desc))) return false;
  // k = 0 gives 128 and k = 6 gives 8192; the cap above keeps the shift well inside UINT.
  const UINT side = 128u << k;
  ComRef<IDirect3DTexture9> copy;
  // One level only, unlike the full mip chain of CopySurfaceToNewTexture.
  if (FAILED(g_D3DDevice->CreateTexture(side, side, 1, 0, desc.Format, D3DPOOL_MANAGED, copy.Put(), nullptr))) {
    return false;
  }
  if (!CopyTopLevel(source, copy.Get())) return false;
  slot = std::move(copy);
  return true;
}

std::vector<std::byte> SaveTextureToMemoryImage(IDirect3DTexture9* texture) {
  std::vector<std::byte> bytes;
  if (!texture) return bytes;
  ComRef<ID3DXBuffer> file;
  // Success alone is not relied on: a null buffer is treated as a failure too.
  if (FAILED(D3DXSaveTextureToFileInMemory(file.Put(), D3DXIFF_DDS, texture, nullptr)) || !file) {
    // Some D3DX implementations (Wine's among them) write this format only for
    // surfaces. The images are read back with one level, so the top level
    // alone is the same picture.
    ComRef<IDirect3DSurface9> top = TopLevelSurface(texture);
    if (!top || FAILED(D3DXSaveSurfaceToFileInMemory(file.Put(), D3DXIFF_DDS, top.Get(), nullptr, nullptr)) ||
        !file) {
      return bytes;
    }
  }
  // Copied out of the D3DX buffer, which its ComRef releases on return.
  bytes.resize(file->GetBufferSize());
  if (!bytes.empty()) std::memcpy(bytes.data(), file->GetBufferPointer(), bytes.size());
  return bytes;
}

D3DSURFACE_DESC GetBackBufferDesc() {
  D3DSURFACE_DESC desc{};
  if (!g_D3DDevice) return desc;
  ComRef<IDirect3DSurface9> backBuffer;
  // A failed GetBackBuffer leaves the zeroed description, so callers see width and height 0.
  if (SUCCEEDED(g_D3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put())) && backBuffer) {
    backBuffer->GetDesc(&desc);
  }
  return desc;
}

int RoundToInt(double x) {
  // NaN has no nearest integer, so 0 is returned.
  if (std::isnan(x)) return 0;
  // Clamped before the cast, since converting an out-of-range double to int is undefined.
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  // The default rounding mode rounds halves to even.
  return static_cast<int>(std::nearbyint(x));
}
