// The bitmap side of the icon upload: the render host hands in its icon
// texture (host-sized, A8R8G8B8, dynamic, default pool) and gets the icon
// bitmap copied into level 0 with the icons made opaque.
//
// Between a device loss and the reset the host holds no texture; the upload
// then does nothing and leaves the bitmap as it is, and the list view paints
// again after the reset.
#pragma once

#include <d3d9.h>

#include "IconBitmap.h"

// S_FALSE when there is no texture (nothing done); the first failing HRESULT
// of the surface, its device context or the copy otherwise; S_OK when the
// texture holds the icons.
HRESULT UploadIconBitmap(IconBitmap& bitmap, const IconBounds& bounds, IDirect3DTexture9* texture);
