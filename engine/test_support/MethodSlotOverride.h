// A real Direct3D object that refuses one call: one entry of the method table
// of a COM object is replaced for the life of the override, so a test can
// make the device or a buffer fail where drivers fail, while every other call
// stays the real one. The table is shared by every object of that class in
// the process. Slots count the methods in the interface's declared order,
// IUnknown's three first.
#pragma once

#include <windows.h>

#include <cstddef>

// IDirect3DDevice9::CreateTexture and IDirect3DVertexBuffer9::Lock.
inline constexpr std::size_t kDeviceCreateTextureSlot = 23;
inline constexpr std::size_t kVertexBufferLockSlot = 11;

class MethodSlotOverride {
 public:
  MethodSlotOverride(void* object, std::size_t slot, void* replacement)
      : entry_(*static_cast<void***>(object) + slot), original_(*entry_) {
    Store(replacement);
  }
  ~MethodSlotOverride() { Store(original_); }
  MethodSlotOverride(const MethodSlotOverride&) = delete;
  MethodSlotOverride& operator=(const MethodSlotOverride&) = delete;

  void* Original() const { return original_; }

 private:
  void Store(void* value) {
    DWORD previous = 0;
    VirtualProtect(entry_, sizeof(void*), PAGE_READWRITE, &previous);
    *entry_ = value;
    VirtualProtect(entry_, sizeof(void*), previous, &previous);
    FlushInstructionCache(GetCurrentProcess(), entry_, sizeof(void*));
  }

  void** entry_;
  void* original_;
};
