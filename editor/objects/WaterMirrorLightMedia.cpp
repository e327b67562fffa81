#include "WaterMirrorLightMedia.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<WaterMirrorLightMedia, FakeLake2D, QN_2D_Light> g_reader(FakeLake2D::kTag);

}  // namespace

WaterMirrorLightMedia::WaterMirrorLightMedia() : DraggedEditorLight(waterHeight, kHeightCursor) {
  using Binder = QN_FunLightCtrl2<WaterMirrorLightMedia>;
  const auto bind = [this](MediaParam& param, Binder::Method method) { Binder::Create(binders_, method, param); };
  bind(waterHeight, &WaterMirrorLightMedia::UpdateReflectionGeometry);
  bind(edgeSize, &WaterMirrorLightMedia::UpdateReflectionGeometry);
  bind(waveAmplitude, &WaterMirrorLightMedia::BuildMaskTexture);
  bind(waveFade, &WaterMirrorLightMedia::BuildMaskTexture);
  bind(waveScale, &WaterMirrorLightMedia::ApplyWaveScale);
  bind(tintColour, &WaterMirrorLightMedia::ApplyTintColour);
  bind(tintOpacity, &WaterMirrorLightMedia::ApplyTintAlphas);
  bind(tintFade, &WaterMirrorLightMedia::ApplyTintAlphas);
  bind(reflectionDetail, &WaterMirrorLightMedia::ApplyReflectionDetail);
}

void WaterMirrorLightMedia::AfterCreate() {
  bumpPending = false;
  BuildMaskTexture();
  UpdateReflectionGeometry();
}

EDITOR_READER_ANCHOR(WaterMirrorLightMedia)
