/*
 * Builds the three sound templates. Each maker fills a SoundSettings, and MakeSoundTemplate turns
 * it into a WAV sound object named after its slot. That object links the WAV id inside the library
 * of the slot's catalogue.
 */
#include "SoundTemplates.h"

#include "LibraryIds.h"
#include "TemplateMakers.h"
#include "core/LinkKeys.h"
#include "objects/QN_WAV_Constructor.h"

namespace {

// Values stored into playMode: 0 plays the sound in a loop, 1 replays it after a pause.
constexpr int kLooped = 0;
constexpr int kAtIntervals = 1;

struct SoundSettings {
  int slotId;
  int wavId;
  int playMode;
  // Seconds between replays of a sound played at intervals.
  unsigned int intervalMin = 0;
  unsigned int intervalMax = 5;
  // 0-100.
  unsigned int volume = 100;
};

// SlotById throws std::out_of_range for an id missing from the slot table, so a bad id fails
// before any object is made.
std::unique_ptr<QN_ABObj_Constructor> MakeSoundTemplate(const SoundSettings& settings) {
  const TemplateSlot& slot = SlotById(settings.slotId);
  auto sound = std::make_unique<QN_WAV_Constructor>();
  sound->name = qn_string(slot.name);
  sound->soundLink.AssignKey(KeyFromModule(settings.wavId, qn_string(LibraryOf(slot.catalogue))));
  sound->playMode.SetValue(settings.playMode, nullptr);
  sound->intervalMin.SetValue(settings.intervalMin, nullptr);
  sound->intervalMax.SetValue(settings.intervalMax, nullptr);
  sound->volume.SetValue(settings.volume, nullptr);
  return sound;
}

}  // namespace

std::unique_ptr<QN_ABObj_Constructor> MakeChimeTemplate() {
  // Chime: replayed after 4 to 12 seconds, at volume 80 of 100.
  return MakeSoundTemplate({LORVASK_SOUND_CHIME, LORVASK_SOUND_WAV_CHIME, kAtIntervals, 4, 12, 80});
}

std::unique_ptr<QN_ABObj_Constructor> MakeRainTemplate() {
  // Rain loops, so its interval fields keep the defaults.
  return MakeSoundTemplate({LORVASK_SOUND_RAIN, LORVASK_SOUND_WAV_RAIN, kLooped, 0, 5, 70});
}

std::unique_ptr<QN_ABObj_Constructor> MakeChirpTemplate() {
  return MakeSoundTemplate({LORVASK_SOUND_CHIRP, LORVASK_SOUND_WAV_CHIRP, kAtIntervals, 2, 7, 90});
}
