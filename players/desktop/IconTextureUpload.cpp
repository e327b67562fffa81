/*
 * Copies the icon bitmap into level 0 of the icon texture by blitting from the bitmap's memory DC
 * into the surface's GDI DC, after making the icons opaque.
 */
#include "IconTextureUpload.h"

namespace {

HRESULT CopyInto(IDirect3DSurface9& surface, const IconBitmap& bitmap) {
  HDC dc = nullptr;
  HRESULT result = surface.GetDC(&dc);
  if (FAILED(result)) return result;
  if (dc == nullptr) return E_FAIL;
  const bool copied = BitBlt(dc, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.Dc(), 0, 0, SRCCOPY) != FALSE;
  // The surface DC is released even when the blit failed, and a release failure is returned in
  // place of the blit result.
  result = surface.ReleaseDC(dc);
  if (FAILED(result)) return result;
  return copied ? S_OK : E_FAIL;
}

}  // namespace

HRESULT UploadIconBitmap(IconBitmap& bitmap, const IconBounds& bounds, IDirect3DTexture9* texture) {
  if (texture == nullptr) return S_FALSE;
  IDirect3DSurface9* surface = nullptr;
  HRESULT result = texture->GetSurfaceLevel(0, &surface);
  if (FAILED(result)) return result;
  if (surface == nullptr) return E_FAIL;
  bitmap.MakeIconsOpaque(bounds);
  result = CopyInto(*surface, bitmap);
  surface->Release();
  return result;
}
