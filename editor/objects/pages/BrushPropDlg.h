// The mask painting page (template 213): the tool buttons, the brush's size,
// hardness and opacity, and the overlay switch with its tint. It comes first
// among the pages of every effect and of the fire, under tab button 1076.
#pragma once

#include "PageBuilders.h"
#include "WindowStateCtrls.h"
#include "core/ParamBinders.h"

class QN_TextureEditor;

class BrushPropDlg final : public ObjPropSheet {
 public:
  static constexpr int kTemplate = 213;
  static constexpr int kTabIcon = 213;
  // Tool buttons, by tool value (none, gradient brush, pencil, eraser).
  static constexpr int kToolButtons[4] = {1120, 1121, 1122, 1123};
  static constexpr int kToolIcons[4] = {224, 218, 222, 223};
  static constexpr int kHardnessEdit = 1038;
  static constexpr int kHardnessSlider = 1104;
  static constexpr int kOverlayCheck = 1046;
  static constexpr int kTintSlider = 1106;

  explicit BrushPropDlg(QN_TextureEditor& painter) : binders_(&painter) {}

  // Binds the made page's controls to the painter.
  void Build();

 private:
  OwnedObjectList<QN_TextureEditor> binders_;
  // Hardness means nothing to the pencil.
  QN_DisableEnableCtrl hardnessByTool_;
  // The tint is set only while the overlay shows.
  EnableDisableCtrl tintByOverlay_;
};

// The page, added to the panel and bound; null when it cannot be made.
BrushPropDlg* CreateBrushPage(PropertyPagePanel& panel, QN_TextureEditor& painter);
