// The texture of a picture link's first frame, as the current document holds
// it: effects that sample a stock or chosen picture keep their own reference.
#pragma once

#include <d3d9.h>

#include "core/ComRef.h"
#include "core/DeviceResources.h"
#include "core/QN_DocResManager.h"
#include "core/QN_ImageFileLink.h"

// Loaded into the document's tables on first use; none without a current
// document, a device or a loadable picture.
inline ComRef<IDirect3DTexture9> FirstFrameTexture(const QN_ImageFileLink& link) {
  QN_DocResManager* manager = CurrentDocResManager();
  const TextureList* frames = manager ? link.LoadIntoDocument(*manager) : nullptr;
  return ComRef<IDirect3DTexture9>::Share(frames ? frames->First() : nullptr);
}
