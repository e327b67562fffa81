/*
 * Plays a linked WAV sound through a DirectSound buffer, either looping or at random intervals,
 * and writes and reads the "QN_WAV_Constructor" record. LoadSound turns the link's bytes into a
 * buffer and applies the current volume and pan to it. The play operations hand the buffer, which
 * may be null, to PlayFromStart. Update and RestartIntervals share nextPlayTime_ to schedule the
 * interval plays.
 */
#include "QN_WAV_Constructor.h"

#include "SoundBuffer.h"
#include "WavData.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/RandomRange.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

// Registers the reader for records tagged "QN_WAV_Constructor".
static IOF_Virtual_ReaderT<QN_WAV_Constructor> g_QN_WAV_ConstructorReader(L"QN_WAV_Constructor");

namespace {

// The bytes of the link's first frame record in the current document (read
// from the file or the sound library on first use); empty when there are none.
std::span<const std::byte> LinkedBytes(const QN_FileLink3& link) {
  // With no current document, or no record for the link's key, ParseWav is given empty bytes.
  QN_DocResManager* manager = CurrentDocResManager();
  const ResourceFileLink* record = manager ? manager->GetLinkRecord(link.Key()) : nullptr;
  return record ? record->blob.Bytes() : std::span<const std::byte>();
}

}  // namespace

void QN_WAV_Constructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  soundLink.Write(stream);
  QN_Sound_Ctrl::Write(stream);
}

void QN_WAV_Constructor::ReadFields(QN_IOF_Virtual& stream, QN_WAV_Constructor& sound, int /*version*/) {
  sound.soundLink.Read(stream);
  QN_Sound_Ctrl::ReadBaseRecord(stream, sound);
}

void QN_WAV_Constructor::LoadSound() {
  const std::optional<WavSound> wav = ParseWav(LinkedBytes(soundLink));
  if (!wav) return;
  ComRef<IDirectSoundBuffer8> buffer = CreateSoundBuffer(*wav);
  if (!buffer) return;
  // The new buffer is given the current volume and pan settings.
  buffer_ = std::move(buffer);
  ApplyVolume();
  ApplyPan();
}

void QN_WAV_Constructor::PlayLooping() { PlayFromStart(buffer_.Get(), true); }

void QN_WAV_Constructor::Stop() {
  if (buffer_) buffer_->Stop();
}

void QN_WAV_Constructor::PlayOnce() { PlayFromStart(buffer_.Get(), false); }

void QN_WAV_Constructor::Update(double t) {
  // Example: not looped, t 12 and next play time 10, with intervals from 2 to 5, plays now and
  // sets the next play time within [14, 17].
  if (IsLooped() || !(t > nextPlayTime_)) return;
  PlayOnce();
  nextPlayTime_ = t + RandomRange(static_cast<float>(intervalMin.Value()), static_cast<float>(intervalMax.Value()));
}

std::unique_ptr<QN_Sound_Ctrl> QN_WAV_Constructor::Clone() const {
  return std::make_unique<QN_WAV_Constructor>(*this);
}

// With 0, the next Update at any t above 0 plays at once.
void QN_WAV_Constructor::RestartIntervals() { nextPlayTime_ = 0; }

void QN_WAV_Constructor::ApplyVolume() {
  if (buffer_) buffer_->SetVolume(SoundVolumeToDirectSound(volume.Value()));
}

void QN_WAV_Constructor::ApplyPan() {
  if (buffer_) buffer_->SetPan(SoundPanToDirectSound(pan.Value()));
}

ENGINE_READER_ANCHOR(QN_WAV_Constructor)
