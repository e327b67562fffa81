/*
 * Builds the property pages of the full-screen effects, each bound directly to the fields of its
 * effect object. Every effect's main page goes through EffectPage, so they all share the second
 * tab button and one icon. The extra pages of water, expand and radial wave take the third and
 * fourth tabs. Expand and radial wave also add the centre page and return it, and the background
 * copy returns its only page, so callers can reach those windows. A page that cannot be made is
 * skipped without stopping the rest.
 */
#include "EffectPages.h"

#include "ButtonMediaControls.h"
#include "PageControls.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"

namespace {

constexpr int kEffectPageIcon = 194;
constexpr int kWaterWavesIcon = 233;
constexpr int kWaterLightIcon = 232;
constexpr int kCentrePageIcon = 251;

ObjPropSheet* EffectPage(PropertyPagePanel& panel, int templateId) {
  return CreatePropertyPage(panel, templateId, kSecondTabButton, kEffectPageIcon);
}

// Page 249: the centre's x and y in picture pixels.
ObjPropSheet* CreateCentrePage(PropertyPagePanel& panel, QN_CentralBased& effect) {
  // Uses the third tab because it follows an effect page on the second.
  ObjPropSheet* page = CreatePropertyPage(panel, 249, kThirdTabButton, kCentrePageIcon);
  if (!page) return nullptr;
  // Both edits bind the same centre value; one edits its x and the other its y.
  page->BindVXEdit(1138, effect.center);
  page->BindVYEdit(1139, effect.center);
  return page;
}

}  // namespace

void CreateWavesPages(PropertyPagePanel& panel, QN_WavesFX& waves) {
  ObjPropSheet* page = EffectPage(panel, 214);
  if (!page) return;
  BindRows(*page, {
                      {SharedRangeRow(1110, 1026, 1111, 1, 100), waves.speed},
                      {SharedRangeRow(1106, 1024, 1107, 1, 100), waves.amplitude},
                      {SharedRangeRow(1108, 1027, 1109, 1, 150), waves.wavelength},
                  });
  BindDirectionRow(*page, 1067, 1025, 1041, waves.directionDeg);
  // Value 0 is a transverse wave and 1 a longitudinal one.
  BindChoice(*page, 1112, {L"Transverse wave", L"Longitudinal wave"}, waves.longitudinal);
  BindBackgroundChoice(*page, waves.useBackground);
}

void CreateBlinkingLightPages(PropertyPagePanel& panel, QN_LightFX& light) {
  ObjPropSheet* page = EffectPage(panel, 215);
  if (!page) return;
  // These are SpinOnlyRow rows: the spins run 1..100 while the sliders keep 0..100.
  BindRows(*page, {
                      {SpinOnlyRow(1106, 1028, 1107, 1, 100), light.intensity},
                      {SpinOnlyRow(1110, 1027, 1111, 1, 100), light.speed},
                  });
  BindChoice(*page, 1112, {L"Soft periodic", L"Sharp periodic", L"Chaotic"}, light.mode);
  BindBackgroundChoice(*page, light.useBackground);
}

void CreateWaterPages(PropertyPagePanel& panel, QN_WaterFX& water) {
  // Each of the three water pages is tried on its own, so a failed ripples page still leaves the
  // waves and lighting pages.
  if (ObjPropSheet* ripples = EffectPage(panel, 229)) {
    BindRows(*ripples, {
                           {SpinOnlyRow(1106, 1024, 1107, 0, 100), water.rippleAmplitude},
                           {SpinOnlyRow(1110, 1026, 1111, 0, 100), water.speed},
                           {SharedRangeRow(1108, 1027, 1109, 1, 100), water.scale},
                           {SharedRangeRow(1112, 1028, 1113, 1, 100), water.perspective},
                       });
    BindBackgroundChoice(*ripples, water.useBackground);
  }
  // The water's second and third extra pages use their own icons rather than the effect icon.
  if (ObjPropSheet* waves = CreatePropertyPage(panel, 230, kThirdTabButton, kWaterWavesIcon)) {
    BindRows(*waves, {
                         {SpinOnlyRow(1106, 1024, 1107, 0, 100), water.waveAmplitude},
                         {SharedRangeRow(1108, 1027, 1109, 1, 100), water.wavelength},
                     });
    BindDirectionRow(*waves, 1067, 1025, 1041, water.directionDeg);
  }
  if (ObjPropSheet* lighting = CreatePropertyPage(panel, 231, kFourthTabButton, kWaterLightIcon)) {
    BindRows(*lighting, {
                            {SpinOnlyRow(1130, 1026, 1131, 0, 100), water.brightness},
                            {SpinOnlyRow(1132, 1024, 1133, 0, 100), water.highlight},
                        });
    BindColourButton(*lighting, 1039, 1093, water.color);
  }
}

void CreateMovePages(PropertyPagePanel& panel, QN_MoveFX& move) {
  ObjPropSheet* page = EffectPage(panel, 232);
  if (!page) return;
  BindRows(*page, {
                      {SpinOnlyRow(1106, 1024, 1107, 1, 100), move.amplitude},
                      {SpinOnlyRow(1110, 1026, 1111, 1, 100), move.speed},
                  });
  BindDirectionRow(*page, 1067, 1025, 1041, move.directionDeg);
  // Value 0 is periodic motion and 1 chaotic.
  BindChoice(*page, 1112, {L"Periodic", L"Chaotic"}, move.mode);
  BindBackgroundChoice(*page, move.useBackground);
}

ObjPropSheet* CreateExpandPages(PropertyPagePanel& panel, QN_ExpandFX& expand) {
  if (ObjPropSheet* page = EffectPage(panel, 250)) {
    BindSliderSpinEdit(*page, 1026, 100, 1158, 1157, expand.stretch, 0);
    BindSliderSpinEdit(*page, 1027, 100, 1114, 1113, expand.compress, 0);
    BindSliderSpinEdit(*page, 1024, 100, 1111, 1110, expand.speed, 0);
    BindChoice(*page, 1112, {L"Simple", L"Harmonic"}, expand.harmonic);
    BindBackgroundChoice(*page, expand.useBackground);
  }
  // The centre page is made even when the effect page was not, and only the centre page is
  // returned. The result is null only if the centre page itself fails.
  return CreateCentrePage(panel, expand);
}

ObjPropSheet* CreateRadialWavePages(PropertyPagePanel& panel, QN_RadialWaveFX& wave) {
  if (ObjPropSheet* page = EffectPage(panel, 252)) {
    BindRows(*page, {
                        {SharedRangeRow(1110, 1026, 1111, 1, 100), wave.speed},
                        {SharedRangeRow(1106, 1024, 1107, 1, 100), wave.amplitude},
                        {SharedRangeRow(1108, 1027, 1109, 1, 150), wave.wavelength},
                        {SharedRangeRow(1112, 1028, 1113, 1, 100), wave.deformation},
                    });
    page->BindCheckBox(1046, wave.reverse);
    BindBackgroundChoice(*page, wave.useBackground);
  }
  return CreateCentrePage(panel, wave);
}

ObjPropSheet* CreateBackgroundCopyPage(PropertyPagePanel& panel, QN_BackgroundCopy& copy) {
  // Unlike the expand and radial wave functions, this returns null when its page cannot be made.
  ObjPropSheet* page = EffectPage(panel, 216);
  if (!page) return nullptr;
  // Only the x and y of the copy's source rectangle get edits here.
  page->BindIntEdit(1117, copy.rect.x);
  page->BindIntEdit(1118, copy.rect.y);
  BindMirrorBoxes(*page, copy.flipVertical, copy.flipHorizontal);
  return page;
}
