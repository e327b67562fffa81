/*
 * Registers the flame light's reader and wires the flame wrapper. The height handler edits
 * fireOffset, a binder lays the quad out again on each change, and BindWindow ties the window's
 * controls to the light's parameters.
 */
#include "FireLightMedia2.h"

#include "EditorReaders.h"
#include "PageBuilders.h"
#include "core/ReaderRegistry.h"

namespace {

// Read under the flame light's own tag and made as a QN_2D_Light.
IOF_OverrideVirtualReader_II<FireLightMedia2, QN_FlameLight, QN_2D_Light> g_FireLightMedia2Reader(QN_FlameLight::kTag);

}  // namespace

FireLightMedia2::FireLightMedia2() : DraggedEditorLight(fireOffset, kHeightCursor) {
  QN_FunLightCtrl2<FireLightMedia2>::Create(binders_, &FireLightMedia2::LayoutFireQuad, fireOffset);
}

void FireLightMedia2::BindWindow(AdvancedOptDlg& window) {
  window.BindCheckBox(1028, fireOn);
  window.BindSlider(1000, fire.speed);
  window.BindSlider(1006, fireOffset);
  window.BindCheckBox(1029, distortionOn);
  window.BindSlider(1007, bumpLayer.speed);
  window.BindSlider(1001, bumpLayer.strength);
  window.BindSlider(1002, bumpLayer.bumpScale);
  EnableWhile(fireOn, 1, {1000, 1006});
  EnableWhile(distortionOn, 1, {1001, 1007, 1002});
}

EDITOR_READER_ANCHOR(FireLightMedia2)
