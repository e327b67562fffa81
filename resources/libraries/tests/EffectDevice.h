// A hidden window with a Direct3D 9 HAL device drawing into a 64 x 64
// render target, for drawing effects and reading back what they drew.
#pragma once

#include <d3d9.h>
#include <d3dx9.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

template <class T>
class Com {
 public:
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  Com(Com&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
  Com& operator=(Com&& other) noexcept {
    std::swap(pointer_, other.pointer_);
    return *this;
  }
  ~Com() { Reset(); }

  void Reset() {
    if (pointer_) pointer_->Release();
    pointer_ = nullptr;
  }
  T** Out() {
    Reset();
    return &pointer_;
  }
  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  T* pointer_ = nullptr;
};

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

class EffectDevice {
 public:
  static constexpr int kSize = 64;

  EffectDevice();
  ~EffectDevice();
  EffectDevice(const EffectDevice&) = delete;
  EffectDevice& operator=(const EffectDevice&) = delete;

  IDirect3DDevice9* Device() const { return device_.Get(); }

  // D3DXCreateEffect as the programs call it (no macros, no include handler,
  // flags 0, no pool); the compiler's messages go into errors when it fails.
  Com<ID3DXEffect> LoadEffect(std::span<const std::byte> compiled, std::string* errors = nullptr);

  // A managed A8R8G8B8 texture filled from texel(x, y).
  Com<IDirect3DTexture9> MakeTexture(int width, int height, const std::function<D3DCOLOR(int, int)>& texel);

  void Clear(D3DCOLOR colour);
  // Puts the texture's image on the target without any effect.
  void Copy(IDirect3DTexture9* texture);
  // Every pass of the technique over the whole target: pre-transformed
  // corners with texture coordinates 0..1 and the given diffuse colour, as
  // the fixed-function vertex stage hands them to a pixel shader.
  void DrawWithEffect(ID3DXEffect* effect, const char* technique, D3DCOLOR diffuse = 0xFFFFFFFF);
  // The same with untransformed corners at clip-space (-1, -1)..(1, 1), for
  // techniques with a vertex shader.
  void DrawClipSpaceWithEffect(ID3DXEffect* effect, const char* technique);

  std::vector<Pixel> ReadBack();

 private:
  HWND window_ = nullptr;
  Com<IDirect3D9> d3d_;
  Com<IDirect3DDevice9> device_;
  Com<IDirect3DSurface9> target_;
  Com<IDirect3DSurface9> readback_;
};
