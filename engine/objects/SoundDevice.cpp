/*
 * Holds the process's single DirectSound device and primary buffer in one function-local state.
 * InitDirectSound loads dsound.dll on first need and looks up DirectSoundCreate8 by ordinal. It
 * then makes the device, sets the normal cooperative level and starts the primary buffer looping;
 * if any step fails, everything made so far is released. The stored extra flags feed the primary
 * buffer here and other buffers through SoundBufferExtraFlags.
 */
#include "SoundDevice.h"

#include "core/ComRef.h"

namespace {

using DirectSoundCreate8Fn = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND8*, LPUNKNOWN);

// DSOUND.dll's export table places DirectSoundCreate8 at this ordinal.
constexpr WORD kDirectSoundCreate8Ordinal = 11;

struct SoundState {
  ComRef<IDirectSound8> device;
  ComRef<IDirectSoundBuffer> primary;
  DWORD extraFlags = 0;
};

// Being function-local, the state is built on first use, whichever caller reaches it first.
SoundState& State() {
  static SoundState state;
  return state;
}

// Releases the device objects while DSOUND.dll is still loaded, before the
// runtime tears down the remaining statics.
struct ReleaseAtExit {
  // Touching the state here constructs it before this object, so it is destroyed after this object
  // and the destructor still finds it.
  ReleaseAtExit() { State(); }
  ~ReleaseAtExit() { ReleaseDirectSound(); }
} g_releaseAtExit;

// The library stays loaded for the rest of the run: the device lives in it.
DirectSoundCreate8Fn FindDirectSoundCreate8() {
  // Loaded only on the first call and never freed; a failed load stays null, and later calls do
  // not retry it.
  static HMODULE module = LoadLibraryW(L"dsound.dll");
  if (!module) return nullptr;
  const FARPROC proc = GetProcAddress(module, MAKEINTRESOURCEA(kDirectSoundCreate8Ordinal));
  return reinterpret_cast<DirectSoundCreate8Fn>(reinterpret_cast<void (*)()>(proc));
}

ComRef<IDirectSound8> CreateDevice() {
  ComRef<IDirectSound8> device;
  const DirectSoundCreate8Fn create = FindDirectSoundCreate8();
  // Without the export the device simply stays empty.
  if (create && FAILED(create(nullptr, device.Put(), nullptr))) device.Reset();
  return device;
}

ComRef<IDirectSoundBuffer> CreatePrimaryBuffer(IDirectSound8* device) {
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(desc);
  // The flags are read now, so flags set after InitDirectSound do not reach the primary buffer.
  desc.dwFlags = State().extraFlags | DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLVOLUME;
  ComRef<IDirectSoundBuffer> primary;
  if (FAILED(device->CreateSoundBuffer(&desc, primary.Put(), nullptr))) primary.Reset();
  return primary;
}

bool StartDevice(HWND window) {
  SoundState& state = State();
  state.device = CreateDevice();
  if (!state.device) return false;
  // An early return leaves the device in the state; InitDirectSound then releases it.
  if (FAILED(state.device->SetCooperativeLevel(window, DSSCL_NORMAL))) return false;
  state.primary = CreatePrimaryBuffer(state.device.Get());
  if (!state.primary) return false;
  return SUCCEEDED(state.primary->Play(0, 0, DSBPLAY_LOOPING));
}

}  // namespace

bool InitDirectSound(HWND window) {
  // A device that already exists is kept as it is, even if another window is passed.
  if (State().device) return true;
  if (StartDevice(window)) return true;
  // Drops whatever the failed step left, so the next call starts over.
  ReleaseDirectSound();
  return false;
}

void ReleaseDirectSound() {
  SoundState& state = State();
  // The primary buffer goes before the device that made it.
  state.primary.Reset();
  state.device.Reset();
}

IDirectSound8* DirectSoundDevice() { return State().device.Get(); }
IDirectSoundBuffer* PrimarySoundBuffer() { return State().primary.Get(); }

void SetSoundBufferExtraFlags(DWORD flags) { State().extraFlags = flags; }
DWORD SoundBufferExtraFlags() { return State().extraFlags; }
