#include "WaterRingsLightMedia.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<WaterRingsLightMedia, QN_WaterRingLight, QN_2D_Light> g_reader(
    QN_WaterRingLight::kTag);

}  // namespace

WaterRingsLightMedia::WaterRingsLightMedia() {
  for (MediaParamT<unsigned int>* setting : {&waveSpeed, &dropStrength, &damping, &refraction})
    QN_FunLightCtrl<unsigned int, WaterRingsLightMedia>::Create(binders_, &WaterRingsLightMedia::OnSimulationSetting,
                                                                *setting);
  using Binder = QN_FunLightCtrl2<WaterRingsLightMedia>;
  Binder::Create(binders_, &WaterRingsLightMedia::ResetRipples, density);
  Binder::Create(binders_, &WaterRingsLightMedia::ResetRipples, rowsFactor);
  Binder::Create(binders_, &WaterRingsLightMedia::ApplyWaterMaterial, specular);
  Binder::Create(binders_, &WaterRingsLightMedia::ApplyWaterMaterial, shininess);
}

EDITOR_READER_ANCHOR(WaterRingsLightMedia)
