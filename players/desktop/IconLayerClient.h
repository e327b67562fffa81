// What the icon layer needs from the player that draws it over the scene.
// The render host implements it and registers itself while its device is
// live (QN_Desktop::SetClient); without one the icon layer only keeps the
// icons in place.
#pragma once

#include "IconBitmap.h"

class IconLayerClient {
 public:
  // The own list view painted into `bitmap`, or a drag moved icons: the
  // icons occupy `bounds`. See UploadIconBitmap for the copy itself.
  virtual void UploadIconLayer(IconBitmap& bitmap, const IconBounds& bounds) = 0;
  // One render step of the frame work, so that new icons show at once.
  virtual void RenderStep() = 0;
  // The user showed or hid the desktop icons.
  virtual void SetIconsShown(bool shown) = 0;

 protected:
  ~IconLayerClient() = default;
};
