// A secondary DirectSound buffer holding one parsed WAV sound, and the mapping
// of the sound objects' volume and pan settings (0-100) to DirectSound's units.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <dsound.h>

#include "WavData.h"
#include "core/ComRef.h"

// Hundredths of a decibel: -5000 at 0 (nearly silent), 0 at 100. Settings
// above 100 count as 100.
LONG SoundVolumeToDirectSound(unsigned int volume);
// -5000 fully left at 0, 0 centred at 50, +5000 fully right at 100. Settings
// above 100 count as 100.
LONG SoundPanToDirectSound(unsigned int pan);

// A buffer on the program's device with volume and pan control, in the sound's
// format and holding its samples; null without a device, or when DirectSound
// refuses the format or the size.
ComRef<IDirectSoundBuffer8> CreateSoundBuffer(const WavSound& sound);

// Rewinds to the start and plays, looping or once; nothing without a buffer.
void PlayFromStart(IDirectSoundBuffer8* buffer, bool looping);
