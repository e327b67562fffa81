/*
 * Registers the lake mirror's reader and ties each setting to the lake method that depends on it.
 * Height and edge size redo the reflection geometry, wave amplitude and fade rebuild the mask
 * texture, and the scale, tint and detail settings have their own apply methods. A new lake builds
 * its mask and geometry at once, and the window binding connects the dialog controls.
 */
#include "WaterMirrorLightMedia.h"

#include "EditorReaders.h"
#include "PageBuilders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<WaterMirrorLightMedia, FakeLake2D, QN_2D_Light> g_WaterMirrorLightMediaReader(
    FakeLake2D::kTag);

}  // namespace

// waterHeight is the value the vertical drag moves, shown with the height cursor.
WaterMirrorLightMedia::WaterMirrorLightMedia() : DraggedEditorLight(waterHeight, kHeightCursor) {
  using Binder = QN_FunLightCtrl2<WaterMirrorLightMedia>;
  // Each binder calls its method on this lake whenever its parameter changes.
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
  // The mask is built here directly, so no bump rebuild stays pending.
  bumpPending = false;
  BuildMaskTexture();
  UpdateReflectionGeometry();
}

void WaterMirrorLightMedia::BindWindow(AdvancedOptDlg& window) {
  for (int spin : {1023, 1024, 1025}) SetSpinRange(window, spin, 0, 100);
  window.BindUINTEdit(1045, waveAmplitude);
  window.BindUINTEdit(1046, waveFade);
  window.BindSlider(1044, waveScale);
  // waveSpeed has no binder, so its slider only stores the value.
  window.BindSlider(1000, waveSpeed);
  window.BindColor(1039, tintColour);
  window.BindSlider(1040, tintOpacity);
  window.BindSlider(1041, tintFade);
  window.BindUINTEdit(1042, edgeSize);
  window.BindSlider(1006, waterHeight);
  // Combo index 0..3 stores the reflection detail, for example 2 for 512x512.
  FillCombo(window, 1001, {L"128x128", L"256x256", L"512x512", L"1024x1024"});
  window.BindComboBox(1001, reflectionDetail);
}

EDITOR_READER_ANCHOR(WaterMirrorLightMedia)
