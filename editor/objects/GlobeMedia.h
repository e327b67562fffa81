// The editor's glass ball. Its gradient starts white at the top and grey at
// the bottom. In the scene edit mode (ball hidden) the scene's objects take
// the mouse first; otherwise a drag in the preview moves the ball.
#pragma once

#include "DragHandlers.h"
#include "EditorLight.h"
#include "render/QN_GlassBallLight.h"

class GlobeMedia : public DraggedEditorLight<GlobeMedia, QN_GlassBallLight, QN_MovePointHandler> {
 public:
  static constexpr unsigned long kTopColour = 0xFFFFFF;
  static constexpr unsigned long kBottomColour = 0x808080;

  GlobeMedia();

  static constexpr UINT kWindow = 194;
  // Binds the property window's controls (made from kWindow) to the light.
  void BindWindow(AdvancedOptDlg& window);

  bool ObjectsTakeMouseFirst() override { return ballHidden.Value() == 1; }

 private:
  // The ball keeps to the picture (mode 1) while the scene is edited or the
  // background is a picture of its own; otherwise it fills the view (mode 2).
  void OnBallHidden(int hidden);
  void OnBackgroundKind(int) { ApplyBackgroundKind(); }
};
