// Where the 2D lights get the texture of a picture key, and how the document's
// device resources hear that the device was lost or reset: the current
// document resource manager, unless another source is registered here (a
// program or a test that serves its pictures itself).
#pragma once

#include "TextureInfo.h"
#include "core/ResourceKey.h"

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // The first frame's texture of the key (the source keeps its own reference)
  // with the picture's size; empty when the key names nothing loadable.
  virtual TextureInfo PictureTexture(const ResourceKey& key) = 0;
  virtual void OnDeviceLost() = 0;
  virtual void OnDeviceReset() = 0;
};

// The source stays registered until it is replaced or cleared with null.
void SetPictureSource(PictureSource* source);
PictureSource* CurrentPictureSource();

// Through the registered source, else the current document (nothing without one).
TextureInfo LoadPictureTexture(const ResourceKey& key);
void NotifyPicturesDeviceLost();
void NotifyPicturesDeviceReset();
