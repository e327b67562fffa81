#include "GlobeMedia.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<GlobeMedia, QN_GlassBallLight, QN_2D_Light> g_reader(QN_GlassBallLight::kTag);

}  // namespace

GlobeMedia::GlobeMedia() : DraggedEditorLight(position) {
  // Defaults of the editor's ball, not undoable; a record read later replaces them.
  topColour.SetValue(kTopColour, nullptr);
  bottomColour.SetValue(kBottomColour, nullptr);
  using Binder = QN_FunLightCtrl2<GlobeMedia>;
  Binder::Create(binders_, &GlobeMedia::LoadBackgroundPicture, backgroundPicture);
  Binder::Create(binders_, &GlobeMedia::UpdateBallScale, size);
  Binder::Create(binders_, &GlobeMedia::UpdateBallScale, magnification);
  Binder::Create(binders_, &GlobeMedia::RefreshGradient, topColour);
  Binder::Create(binders_, &GlobeMedia::RefreshGradient, bottomColour);
}

EDITOR_READER_ANCHOR(GlobeMedia)
