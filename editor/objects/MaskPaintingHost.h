// What the mask painter needs of the editor's scene while it stamps a dot:
// the light that draws the current slide, the switch of the scene's drawing
// into the mask's target and back, and where the mouse is over the preview.
// The scene root is the host; it installs itself while it lives, and without
// a host nothing is painted.
#pragma once

#include <windows.h>

class QN_2D_Light;
class RenderTargetPair;

class MaskPaintingHost {
 public:
  virtual ~MaskPaintingHost() = default;

  // The light of the slide in use; null when there is none.
  virtual QN_2D_Light* PaintingLight() = 0;
  // Drawing goes into target (at its size, as a render target) until
  // EndMaskPainting.
  virtual void BeginMaskPainting(RenderTargetPair& target) = 0;
  // Drawing goes back to the back buffer and the light to the view's size.
  virtual void EndMaskPainting(RenderTargetPair& target) = 0;
  // The mouse in the preview's client pixels.
  virtual POINT CursorInPreview() = 0;
};

MaskPaintingHost* CurrentMaskPaintingHost();
// host (or none) becomes the current one.
void SetMaskPaintingHost(MaskPaintingHost* host);
