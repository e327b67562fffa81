// The editor's lake mirror: each setting rebuilds the part of the lake that
// depends on it (geometry, bump map, wave scale, tint, reflection texture). A
// vertical drag in the preview moves the horizon.
#pragma once

#include "DragHandlers.h"
#include "EditorLight.h"
#include "render/FakeLake2D.h"

class WaterMirrorLightMedia : public DraggedEditorLight<WaterMirrorLightMedia, FakeLake2D, QN_HeightHandler> {
 public:
  WaterMirrorLightMedia();

  static constexpr UINT kWindow = 154;
  // Binds the property window's controls (made from kWindow) to the light.
  void BindWindow(AdvancedOptDlg& window);

  // A new lake also gets its bump map and reflection geometry at once.
  void AfterCreate();
};
