#include "SoundBuffer.h"

#include <algorithm>
#include <cstring>

#include "SoundDevice.h"

namespace {

constexpr unsigned int kFullSetting = 100;

ComRef<IDirectSoundBuffer8> CreateEmptyBuffer(const WavSound& sound) {
  IDirectSound8* device = DirectSoundDevice();
  if (!device || sound.samples.size() > DSBSIZE_MAX) return {};
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwFlags = SoundBufferExtraFlags() | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
  desc.dwBufferBytes = static_cast<DWORD>(sound.samples.size());
  // DirectSound only reads the format.
  desc.lpwfxFormat = const_cast<WAVEFORMATEX*>(&sound.Format());
  ComRef<IDirectSoundBuffer> plain;
  if (FAILED(device->CreateSoundBuffer(&desc, plain.Put(), nullptr))) return {};
  ComRef<IDirectSoundBuffer8> buffer;
  if (FAILED(plain->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(buffer.Put())))) return {};
  return buffer;
}

// Unsigned 8-bit samples are silent at their midpoint, every other kind at 0.
int SilenceByte(const WAVEFORMATEX& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 8 ? 0x80 : 0;
}

// Copies what fits of source into the locked part and fills the rest of it with
// silence; returns the bytes taken from source.
std::size_t FillPart(void* part, DWORD partBytes, std::span<const std::byte> source, int silence) {
  if (!part) return 0;
  const std::size_t taken = std::min<std::size_t>(partBytes, source.size());
  if (taken != 0) std::memcpy(part, source.data(), taken);
  std::memset(static_cast<std::byte*>(part) + taken, silence, partBytes - taken);
  return taken;
}

// DirectSound may hand the locked bytes out in two parts, and may have rounded
// the buffer up to whole sample blocks.
bool FillBuffer(IDirectSoundBuffer8* buffer, const WavSound& sound) {
  void* first = nullptr;
  void* second = nullptr;
  DWORD firstBytes = 0;
  DWORD secondBytes = 0;
  if (FAILED(buffer->Lock(0, 0, &first, &firstBytes, &second, &secondBytes, DSBLOCK_ENTIREBUFFER))) return false;
  const int silence = SilenceByte(sound.Format());
  const std::size_t inFirst = FillPart(first, firstBytes, sound.samples, silence);
  FillPart(second, secondBytes, sound.samples.subspan(inFirst), silence);
  return SUCCEEDED(buffer->Unlock(first, firstBytes, second, secondBytes));
}

}  // namespace

LONG SoundVolumeToDirectSound(unsigned int volume) {
  return static_cast<LONG>(std::min(volume, kFullSetting)) * 50 - 5000;
}

LONG SoundPanToDirectSound(unsigned int pan) { return static_cast<LONG>(std::min(pan, kFullSetting)) * 100 - 5000; }

ComRef<IDirectSoundBuffer8> CreateSoundBuffer(const WavSound& sound) {
  ComRef<IDirectSoundBuffer8> buffer = CreateEmptyBuffer(sound);
  if (!buffer || !FillBuffer(buffer.Get(), sound)) return {};
  return buffer;
}

void PlayFromStart(IDirectSoundBuffer8* buffer, bool looping) {
  if (!buffer) return;
  buffer->SetCurrentPosition(0);
  buffer->Play(0, 0, looping ? DSBPLAY_LOOPING : 0);
}
