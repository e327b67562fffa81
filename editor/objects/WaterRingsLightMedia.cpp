/*
 * Registers the water rings' reader and ties each setting to the method that depends on it. The
 * constructor makes the binders, and the window binding connects the dialog controls to the same
 * settings. The simulation settings reapply all four together, the grid settings restart the
 * ripples and the material settings reapply the water's shine.
 */
#include "WaterRingsLightMedia.h"

#include "EditorReaders.h"
#include "PageBuilders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<WaterRingsLightMedia, QN_WaterRingLight, QN_2D_Light> g_WaterRingsLightMediaReader(
    QN_WaterRingLight::kTag);

}  // namespace

WaterRingsLightMedia::WaterRingsLightMedia() {
  // All four settings share one handler, which ignores the new value and reapplies the whole
  // simulation.
  for (MediaParamT<unsigned int>* setting : {&waveSpeed, &dropStrength, &damping, &refraction})
    QN_FunLightCtrl<unsigned int, WaterRingsLightMedia>::Create(binders_, &WaterRingsLightMedia::OnSimulationSetting,
                                                                *setting);
  using Binder = QN_FunLightCtrl2<WaterRingsLightMedia>;
  // A change to density or rows factor discards the running ripples.
  Binder::Create(binders_, &WaterRingsLightMedia::ResetRipples, density);
  Binder::Create(binders_, &WaterRingsLightMedia::ResetRipples, rowsFactor);
  Binder::Create(binders_, &WaterRingsLightMedia::ApplyWaterMaterial, specular);
  Binder::Create(binders_, &WaterRingsLightMedia::ApplyWaterMaterial, shininess);
}

void WaterRingsLightMedia::BindWindow(AdvancedOptDlg& window) {
  window.BindSlider(1033, rowsFactor);
  window.BindSlider(1036, density);
  window.BindSlider(1034, waveSpeed);
  // mode stores 0 for background only and 1 for the whole scene.
  FillCombo(window, 1001, {L"Apply animation to background only", L"Apply effect to whole scene"});
  window.BindComboBox(1001, mode);
  window.BindSlider(1039, specular);
  window.BindSlider(1038, shininess);
  window.BindSlider(1041, refraction);
  window.BindSlider(1040, damping);
  SetSpinRange(window, 1023, 0, 1000);
  // mode and dropRate have no binder, so changes to them call no method here.
  window.BindUINTEdit(1035, dropRate);
  window.BindSlider(1037, dropStrength);
}

EDITOR_READER_ANCHOR(WaterRingsLightMedia)
