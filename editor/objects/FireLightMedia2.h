// The editor's flame light: a vertical drag in the preview moves the fire
// band, and every move of it places the band's quad again at once. Its window
// greys out the fire's and the haze's sliders while either is switched off.
#pragma once

#include "DragHandlers.h"
#include "EditorLight.h"
#include "render/QN_FlameLight.h"

class FireLightMedia2 : public DraggedEditorLight<FireLightMedia2, QN_FlameLight, QN_HeightHandler> {
 public:
  FireLightMedia2();

  static constexpr UINT kWindow = 146;
  // Binds the property window's controls (made from kWindow) to the light.
  void BindWindow(AdvancedOptDlg& window);
};
