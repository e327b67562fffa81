/*
 * Builds the mask painting page. Each control is bound to a parameter of the texture editor the
 * page was made for, reached through binders_. CreateBrushPage adds the page to the panel first
 * and only then calls Build, because Build looks its controls up through the page's window. Two
 * steering lists tie control states to the tool value and to the overlay switch.
 */
#include "BrushPropDlg.h"

#include <iterator>

#include "ButtonMediaControls.h"
#include "PageControls.h"
#include "QN_TextureEditor.h"

void BrushPropDlg::Build() {
  QN_TextureEditor& painter = *binders_.Object();
  BindRows(*this, {
                      {SharedRangeRow(1037, 1024, 1103, 1, 500), painter.brushSize},
                      {SpinOnlyRow(kHardnessEdit, 1026, kHardnessSlider, 1, 100), painter.hardness},
                      {SpinOnlyRow(1040, 1027, 1105, 1, 100), painter.opacity},
                  });
  // The loop index is both the button's position in kToolButtons and the tool value it binds, so
  // button 1121 selects tool 1.
  for (int tool = 0; tool < static_cast<int>(std::size(kToolButtons)); ++tool) {
    if (auto* button = BindTabButton(*this, kToolButtons[tool], painter.tool, tool))
      button->SetIcon(static_cast<UINT>(kToolIcons[tool])).SetToolbarStyle(true);
  }
  BindSlider(kTintSlider, painter.overlayTint);
  BindCheckBox(kOverlayCheck, painter.showArea);
  // The editor's SetTool setter and the tool parameter are handed to the binder list this page
  // owns.
  QN_FunLightCtrl<int, QN_TextureEditor>::Create(binders_, &QN_TextureEditor::SetTool, painter.tool);

  // Each list is emptied before its controls are registered, so running Build again does not
  // register them twice.
  hardnessByTool_.Clear();
  hardnessByTool_.AddControl(QN_TextureEditor::kPencil, ItemOf(*this, kHardnessSlider));
  hardnessByTool_.AddControl(QN_TextureEditor::kPencil, ItemOf(*this, kHardnessEdit));
  BindControl(painter.tool, hardnessByTool_);
  tintByOverlay_.Clear();
  tintByOverlay_.AddControl(1, ItemOf(*this, kTintSlider));
  BindControl(painter.showArea, tintByOverlay_);
}

BrushPropDlg* CreateBrushPage(PropertyPagePanel& panel, QN_TextureEditor& painter) {
  auto* page = static_cast<BrushPropDlg*>(AddPropertyPage(panel, std::make_unique<BrushPropDlg>(painter),
                                                          BrushPropDlg::kTemplate, kFirstTabButton,
                                                          BrushPropDlg::kTabIcon));
  if (page) page->Build();
  return page;
}
