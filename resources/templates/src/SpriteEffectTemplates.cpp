#include "SpriteEffectTemplates.h"

#include <stdexcept>
#include <string>

#include "LibraryIds.h"
#include "TemplateMakers.h"
#include "core/LinkKeys.h"
#include "objects/QN_DischargeFXConstructor.h"
#include "objects/QN_ExplosionConstructor.h"
#include "objects/QN_StaticTextConstructor.h"

namespace {

constexpr int kExplosionSlot = 1211;
constexpr int kDischargeEffectSlot = 1212;
constexpr int kTextSlot = 1214;

ResourceKey LibraryPicture(int id) { return KeyFromModule(id, qn_string(LibraryOf(Catalogue::StationaryMore))); }

// The object of the slot's class, named as its entry, linking the effect that
// the slot table names.
template <class Object>
std::unique_ptr<Object> MakeObject(int slotId) {
  const TemplateSlot& slot = SlotById(slotId);
  auto object = std::make_unique<Object>();
  object->UseLibraryEffect(slot.effectId);
  object->name = qn_string(slot.name);
  return object;
}

}  // namespace

// A ball of fire that flares, burns for a second, fades and comes back after
// a short pause, coloured from the fire pictures of the library.
std::unique_ptr<QN_ABObj_Constructor> MakeExplosionTemplate() {
  auto explosion = MakeObject<QN_ExplosionConstructor>(kExplosionSlot);
  explosion->image.AssignKey(LibraryPicture(LORVASK_PIC_FLAME_LIGHT_FIRE));
  explosion->glowImage.AssignKey(LibraryPicture(LORVASK_PIC_FIRE_NOISE));
  explosion->colour.StoreQuietly(0x80D0FFul);
  explosion->secondColour.StoreQuietly(0x0020C0ul);
  explosion->stageOne.StoreQuietly(600);
  explosion->stageTwo.StoreQuietly(1200);
  explosion->stageThree.StoreQuietly(900);
  explosion->pause.StoreQuietly(800);
  return explosion;
}

// A bolt of eight segments across the picture with a crackling orange glow.
std::unique_ptr<QN_ABObj_Constructor> MakeDischargeTemplate() {
  auto discharge = MakeObject<QN_DischargeFXConstructor>(kDischargeEffectSlot);
  discharge->count.StoreQuietly(8);
  discharge->image.AssignKey(LibraryPicture(LORVASK_PIC_FIRE_SHAPE));
  discharge->glowImage.AssignKey(LibraryPicture(LORVASK_PIC_FIRE_SHAPE));
  return discharge;
}

// A line of red text that fades in, stays three seconds and fades out.
std::unique_ptr<QN_ABObj_Constructor> MakeTextTemplate() {
  auto text = MakeObject<QN_StaticTextConstructor>(kTextSlot);
  text->text.StoreQuietly(L"Text");
  text->width.StoreQuietly(400);
  text->height.StoreQuietly(100);
  text->horizontalAlignment.StoreQuietly(QN_StaticTextConstructor::kCentre);
  text->verticalAlignment.StoreQuietly(QN_StaticTextConstructor::kMiddle);
  text->fadeIn.StoreQuietly(1000);
  text->hold.StoreQuietly(3000);
  text->fadeOut.StoreQuietly(1000);
  return text;
}
