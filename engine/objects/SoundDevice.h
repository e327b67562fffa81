// The program-wide DirectSound 8 device and its primary buffer.
//
// Made once per process by InitDirectSound on the program's window and released
// at program exit (or by ReleaseDirectSound). DirectSoundCreate8 is taken from
// DSOUND.dll by ordinal, so the programs carry no import of it and start
// without sound where the library is missing. Every sound operation needs the
// device: without one, sounds stay silent.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <dsound.h>

// True when the device exists afterwards: made now, or already there. The
// cooperative level is normal; the primary buffer plays looping. Any failure
// leaves no device behind, so a later call tries again.
bool InitDirectSound(HWND window);

// Releases the primary buffer and the device; nothing without them.
void ReleaseDirectSound();

// Borrowed; null without a device.
IDirectSound8* DirectSoundDevice();
IDirectSoundBuffer* PrimarySoundBuffer();

// Added to the flags of every buffer made from now on. The players set
// DSBCAPS_STICKYFOCUS before InitDirectSound so that their sounds go on while
// another window has the focus; the editor leaves it 0.
void SetSoundBufferExtraFlags(DWORD flags);
DWORD SoundBufferExtraFlags();
