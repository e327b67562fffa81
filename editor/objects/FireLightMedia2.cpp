#include "FireLightMedia2.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<FireLightMedia2, QN_FlameLight, QN_2D_Light> g_reader(QN_FlameLight::kTag);

}  // namespace

FireLightMedia2::FireLightMedia2() : DraggedEditorLight(fireOffset, kHeightCursor) {
  QN_FunLightCtrl2<FireLightMedia2>::Create(binders_, &FireLightMedia2::LayoutFireQuad, fireOffset);
}

EDITOR_READER_ANCHOR(FireLightMedia2)
