/*
 * Sound settings are written and read field by field, and each set turns into a runtime QN_Sound
 * that owns a clone of them. The runtime object loads the clone's buffer when it is built and from
 * then on only forwards calls: Update while it is active, SetActive to stop, loop or restart the
 * intervals, and Trigger to play once.
 */
#include "QN_Sound.h"

#include <utility>

#include "core/ObjectRecord.h"
#include "EffectFields.h"
#include "core/StoredRange.h"
#include "core/StreamChecks.h"

void QN_Sound_Ctrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // These go out in the same order ReadBaseRecord reads them; the play mode is written as a ulong.
  stream.WriteUInt(volume.Value());
  stream.WriteUInt(pan.Value());
  stream.WriteULong(static_cast<unsigned long>(playMode.Value()));
  stream.WriteUInt(intervalMin.Value());
  stream.WriteUInt(intervalMax.Value());
  QN_ABObj_Constructor::Write(stream);
}

void QN_Sound_Ctrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_Sound_Ctrl& sound) {
  // Only the tag is checked; the version is never looked at.
  if (ReadRecordHeader(stream).tag != kTag) FailRead(stream, "sound settings record expected");
  // The sound page's percentages and seconds.
  sound.volume.StoreQuietly(ReadHeldUInt(stream, kPercentRange));
  sound.pan.StoreQuietly(ReadHeldUInt(stream, kPercentRange));
  // Looped (0) or at random intervals (1), as the sound window's choice.
  ReadFlag(stream, sound.playMode);
  sound.intervalMin.StoreQuietly(ReadHeldUInt(stream, kPercentRange));
  sound.intervalMax.StoreQuietly(ReadHeldUInt(stream, kPercentRange));
  QN_ABObj_Constructor::ReadBaseRecord(stream, sound);
}

QN_ABObj* QN_Sound_Ctrl::CreateRuntimeObject() { return new QN_Sound(Clone()); }

// The base takes ownership first, so the typed pointer refers to what it owns.
QN_Sound::QN_Sound(std::unique_ptr<QN_Sound_Ctrl> sound)
    : QN_ABObj(std::move(sound)), sound_(static_cast<QN_Sound_Ctrl*>(Owner())) {
  // Bases are built before members, so sound_ already points at the owned clone when the buffer
  // loads.
  sound_->LoadSound();
}

void QN_Sound::Render(QN_ABRender* /*renderer*/) {}
void QN_Sound::DrawEditHandles(QN_ABRender* /*renderer*/, bool /*handlesOnly*/) {}
void QN_Sound::SyncLayout() {}

void QN_Sound::Update(double t) {
  // An inactive sound gets no time, so no interval replay fires while it is switched off.
  if (active_ != 0) sound_->Update(t);
}

void QN_Sound::SetActive(bool active) {
  active_ = active ? 1 : 0;
  if (!active)
    sound_->Stop();
  else if (sound_->IsLooped())
    sound_->PlayLooping();
  else
    sound_->RestartIntervals();
}

void QN_Sound::Trigger() { sound_->PlayOnce(); }
