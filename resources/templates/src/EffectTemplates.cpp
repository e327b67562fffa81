#include "EffectTemplates.h"

#include <stdexcept>
#include <string>

#include "LibraryIds.h"
#include "TemplateMakers.h"
#include "core/LinkKeys.h"
#include "objects/QN_BackgroundCopy.h"
#include "objects/QN_ExpandFX.h"
#include "objects/QN_LightFX.h"
#include "objects/QN_MoveFX.h"
#include "objects/QN_PatternBrush.h"
#include "objects/QN_RadialWaveFX.h"
#include "objects/QN_WaterFX.h"
#include "objects/QN_WavesFX.h"

namespace {

// Every effect gets a new mask GUID when it is made, and every object added
// from the catalogue another one; a template's own GUID is therefore never
// used, and one fixed per slot keeps the library's bytes the same from build
// to build.
GUID TemplateMaskId(int slotId) {
  return GUID{static_cast<unsigned long>(slotId), 0x4D41, 0x534B, {0x54, 0x45, 0x4D, 0x50, 0x4C, 0x41, 0x54, 0x45}};
}

// The effect of the slot's class, named as its entry, checked against the
// effect that the slot table says it links.
template <class Effect>
std::unique_ptr<Effect> MakeEffect(int slotId) {
  const TemplateSlot& slot = SlotById(slotId);
  auto effect = std::make_unique<Effect>();
  if (effect->effectLink.Key() != KeyFromModule(slot.effectId, qn_string(LibraryOf(slot.catalogue))))
    throw std::logic_error("template " + std::to_string(slotId) + " links another effect than its slot names");
  effect->name = qn_string(slot.name);
  effect->maskKey.id = TemplateMaskId(slotId);
  return effect;
}

// The flowers of the library, at their own size.
template <class Brush>
std::unique_ptr<QN_ABObj_Constructor> MakePatternTemplate(int slotId) {
  auto brush = MakeEffect<Brush>(slotId);
  brush->pattern.AssignKey(KeyFromModule(LORVASK_PIC_PATTERN, qn_string(LibraryOf(Catalogue::Brushes))));
  return brush;
}

}  // namespace

std::unique_ptr<QN_ABObj_Constructor> MakeWavesTemplate() { return MakeEffect<QN_WavesFX>(1301); }

std::unique_ptr<QN_ABObj_Constructor> MakeRadialWaveTemplate() { return MakeEffect<QN_RadialWaveFX>(1302); }

std::unique_ptr<QN_ABObj_Constructor> MakeWaterTemplate() { return MakeEffect<QN_WaterFX>(1303); }

std::unique_ptr<QN_ABObj_Constructor> MakeMoveTemplate() { return MakeEffect<QN_MoveFX>(1305); }

std::unique_ptr<QN_ABObj_Constructor> MakeExpandTemplate() { return MakeEffect<QN_ExpandFX>(1306); }

std::unique_ptr<QN_ABObj_Constructor> MakeBlinkingLightTemplate() { return MakeEffect<QN_LightFX>(1307); }

// A copy a little to the right of the painted area, far enough to be seen on
// a picture of any size.
std::unique_ptr<QN_ABObj_Constructor> MakeBackgroundCopyTemplate() {
  auto copy = MakeEffect<QN_BackgroundCopy>(1309);
  copy->rect.x.SetValue(160, nullptr);
  copy->rect.y.SetValue(0, nullptr);
  return copy;
}

std::unique_ptr<QN_ABObj_Constructor> MakePatternBrushTemplate() { return MakePatternTemplate<QN_PatternBrush>(1310); }

// Shows the library's pattern until the user picks a picture of their own.
std::unique_ptr<QN_ABObj_Constructor> MakeOwnPatternBrushTemplate() {
  return MakePatternTemplate<QN_PatternBrushC>(1311);
}
