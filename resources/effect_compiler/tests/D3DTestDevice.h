#pragma once

#include <d3d9.h>
#include <d3dx9effect.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fxtest {

// Releases a COM pointer when it goes out of scope.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            ptr_ = other.ptr_;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    ~ComPtr() { reset(); }
    void reset()
    {
        if (ptr_)
            ptr_->Release();
        ptr_ = nullptr;
    }
    T** out()
    {
        reset();
        return &ptr_;
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

std::string toString(const Rgba& c);

// A windowed HAL device on a hidden window of its own, drawing into a
// lockable-through-copy render target of Size x Size pixels.
class D3DTestDevice {
public:
    static constexpr UINT Size = 64;

    D3DTestDevice();
    ~D3DTestDevice();
    D3DTestDevice(const D3DTestDevice&) = delete;
    D3DTestDevice& operator=(const D3DTestDevice&) = delete;

    IDirect3DDevice9* device() const { return device_.get(); }

    void clear(D3DCOLOR color);
    // Every pass of `technique`, drawing a full-screen quad of pre-transformed
    // vertices whose texture coordinates run from (0,0) to (uMax,vMax).
    void drawFullScreen(ID3DXEffect* effect, const char* technique, float uMax = 1.0f, float vMax = 1.0f);
    // Every pass of `technique`, drawing the quad (-1,-1)-(1,1) with untransformed
    // vertices for a vertex shader to place.
    void drawClipSpaceQuad(ID3DXEffect* effect, const char* technique);
    // The render target's pixels, read back after the last draw.
    std::vector<Rgba> readBack();
    Rgba pixel(UINT x, UINT y);

    // A width x height texture of A8R8G8B8 texels, row by row.
    ComPtr<IDirect3DTexture9> makeTexture(UINT width, UINT height, const std::vector<D3DCOLOR>& texels);

    // D3DXCreateEffect on the bytes of a compiled effect file.
    ComPtr<ID3DXEffect> loadEffect(const std::filesystem::path& compiled);

private:
    template <typename Vertex>
    void drawQuad(ID3DXEffect* effect, const char* technique, DWORD fvf, const Vertex* vertices);

    HWND window_ = nullptr;
    ComPtr<IDirect3D9> d3d_;
    ComPtr<IDirect3DDevice9> device_;
    ComPtr<IDirect3DSurface9> target_;
    ComPtr<IDirect3DSurface9> readback_;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

} // namespace fxtest
