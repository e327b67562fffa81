/*
 * Registers the underwater light's reader under its engine tag and binds the light's property
 * window.
 */
#include "UnderwaterLightMedia.h"

#include "EditorReaders.h"
#include "PageBuilders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<UnderwaterLightMedia, FakeUndervater, QN_2D_Light> g_UnderwaterLightMediaReader(
    FakeUndervater::kTag);

}  // namespace

// Each value has an edit with its spin and a slider.
void UnderwaterLightMedia::BindWindow(AdvancedOptDlg& window) {
  struct Row {
    int edit, spin, slider;
    MediaParamTB<unsigned int>& value;
  };
  // Each row's spin, edit and slider share one value. The spin is limited to 0..100.
  for (const Row& row : {Row{1106, 1024, 1107, effect.amplitude}, Row{1110, 1026, 1111, effect.speed},
                         Row{1108, 1027, 1109, effect.wavelength}}) {
    SetSpinRange(window, row.spin, 0, 100);
    window.BindUINTEdit(row.edit, row.value);
    window.BindSlider(row.slider, row.value);
  }
}

EDITOR_READER_ANCHOR(UnderwaterLightMedia)
