/*
 * Answers WM_PRINTCLIENT for a Direct3D window. It copies back buffer 0 into a system-memory
 * surface, then blits only the target's clip box from that surface's DC at the same coordinates.
 */
#include "BackBufferPrint.h"

#include "core/ComRef.h"

namespace {

// On success, copy holds a system-memory surface with the back buffer's size, format and pixels.
// On failure, the HRESULT of the first failing step is returned.
HRESULT BackBufferCopy(IDirect3DDevice9& device, ComRef<IDirect3DSurface9>& copy) {
  ComRef<IDirect3DSurface9> backBuffer;
  HRESULT result = device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put());
  if (FAILED(result)) return result;
  // A success code with a null surface still counts as failure.
  if (!backBuffer) return E_FAIL;
  D3DSURFACE_DESC desc{};
  result = backBuffer->GetDesc(&desc);
  if (FAILED(result)) return result;
  // GetRenderTargetData copies only between surfaces of one format.
  result = device.CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, copy.Put(),
                                              nullptr);
  if (FAILED(result)) return result;
  if (!copy) return E_FAIL;
  return device.GetRenderTargetData(backBuffer.Get(), copy.Get());
}

HRESULT CopyClipBox(IDirect3DSurface9& source, HDC target, const RECT& clip) {
  HDC dc = nullptr;
  HRESULT result = source.GetDC(&dc);
  if (FAILED(result)) return result;
  if (dc == nullptr) return E_FAIL;
  // Source and destination use the same origin, so a clip box of (10,20)-(110,70) copies a 100×50
  // block at (10,20).
  const bool copied = BitBlt(target, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, dc,
                             clip.left, clip.top, SRCCOPY) != FALSE;
  // The surface DC is released even when BitBlt failed; a failed release wins over the blit's
  // result.
  result = source.ReleaseDC(dc);
  if (FAILED(result)) return result;
  return copied ? S_OK : E_FAIL;
}

}  // namespace

HRESULT PrintBackBuffer(IDirect3DDevice9& device, HDC target) {
  if (target == nullptr) return E_INVALIDARG;
  RECT clip{};
  // GetClipBox reports the region kind as well as its bounds, so ERROR can be told apart from an
  // empty region.
  const int region = GetClipBox(target, &clip);
  if (region == ERROR) return E_FAIL;
  // An empty clip box skips the surface copy entirely.
  if (region == NULLREGION || IsRectEmpty(&clip)) return S_FALSE;
  ComRef<IDirect3DSurface9> copy;
  const HRESULT result = BackBufferCopy(device, copy);
  if (FAILED(result)) return result;
  // copy is non-null here, because BackBufferCopy returns E_FAIL for a null surface.
  return CopyClipBox(*copy.Get(), target, clip);
}
