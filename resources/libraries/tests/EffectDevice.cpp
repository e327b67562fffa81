/*
 * Builds a Direct3D 9 HAL device on a hidden window that renders into an offscreen A8R8G8B8 target
 * of kSize by kSize, with a system-memory surface for reading pixels back. Failures in setup and
 * drawing throw std::runtime_error through Check, while LoadEffect reports a failed compile by
 * returning an empty effect. A test clears the target, draws with Copy or an effect, then calls
 * ReadBack. The destructor releases the surfaces before the device and the device before Direct3D,
 * then destroys the window.
 */
#include "EffectDevice.h"

#include <stdexcept>

namespace {

// The failing HRESULT is written as an unsigned decimal number after the name of the call.
void Check(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(static_cast<unsigned long>(hr)));
}

HWND MakeHiddenWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"LibraryEffectTest";
  RegisterClassW(&windowClass);  // a second device finds the class registered
  // The window matches the target in size, though drawing goes to the separate render target.
  HWND window = CreateWindowW(windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, EffectDevice::kSize,
                              EffectDevice::kSize, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) throw std::runtime_error("CreateWindow failed");
  return window;
}

// Field order must match D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1: screen position with rhw,
// then the colour, then one pair of texture coordinates.
struct Pretransformed {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};

// Field order must match D3DFVF_XYZ | D3DFVF_TEX1.
struct Untransformed {
  float x, y, z, u, v;
};

// Runs every pass of the technique inside one scene, drawing the four corners as a two-triangle
// strip in each pass; Begin with flags 0 lets the effect save and restore the device state it
// changes.
template <class Vertex>
void DrawEveryPass(IDirect3DDevice9* device, ID3DXEffect* effect, const char* technique, DWORD fvf,
                   const Vertex* corners) {
  Check(effect->SetTechnique(technique), "SetTechnique");
  Check(device->SetFVF(fvf), "SetFVF");
  Check(device->BeginScene(), "BeginScene");
  UINT passes = 0;
  Check(effect->Begin(&passes, 0), "Begin");
  for (UINT pass = 0; pass < passes; ++pass) {
    Check(effect->BeginPass(pass), "BeginPass");
    Check(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(Vertex)), "DrawPrimitiveUP");
    Check(effect->EndPass(), "EndPass");
  }
  Check(effect->End(), "End");
  Check(device->EndScene(), "EndScene");
}

}  // namespace

EffectDevice::EffectDevice() : window_(MakeHiddenWindow()) {
  *d3d_.Out() = Direct3DCreate9(D3D_SDK_VERSION);
  if (!d3d_) throw std::runtime_error("Direct3DCreate9 failed");
  D3DPRESENT_PARAMETERS present{};
  present.Windowed = TRUE;
  present.SwapEffect = D3DSWAPEFFECT_DISCARD;
  present.BackBufferWidth = kSize;
  present.BackBufferHeight = kSize;
  present.BackBufferFormat = D3DFMT_A8R8G8B8;
  present.hDeviceWindow = window_;
  // Software vertex processing lets the device run vertex shaders whatever the card's vertex
  // capabilities.
  Check(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present,
                           device_.Out()),
        "CreateDevice");
  Check(device_->CreateRenderTarget(kSize, kSize, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, target_.Out(), nullptr),
        "CreateRenderTarget");
  Check(device_->CreateOffscreenPlainSurface(kSize, kSize, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, readback_.Out(), nullptr),
        "CreateOffscreenPlainSurface");
  // All drawing goes into target_, which ReadBack later copies out.
  Check(device_->SetRenderTarget(0, target_.Get()), "SetRenderTarget");
  // No lighting, no depth buffer and no culling, so neither lighting, depth nor strip winding
  // changes what a draw leaves on the target.
  device_->SetRenderState(D3DRS_LIGHTING, FALSE);
  device_->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

EffectDevice::~EffectDevice() {
  readback_.Reset();
  target_.Reset();
  device_.Reset();
  d3d_.Reset();
  DestroyWindow(window_);
}

Com<ID3DXEffect> EffectDevice::LoadEffect(std::span<const std::byte> compiled, std::string* errors) {
  Com<ID3DXEffect> effect;
  Com<ID3DXBuffer> messages;
  const HRESULT hr = D3DXCreateEffect(device_.Get(), compiled.data(), static_cast<UINT>(compiled.size()), nullptr,
                                      nullptr, 0, nullptr, effect.Out(), messages.Out());
  // The compiler's messages are copied only on failure and only when the caller passed a string.
  if (FAILED(hr) && errors && messages)
    errors->assign(static_cast<const char*>(messages->GetBufferPointer()), messages->GetBufferSize());
  return effect;
}

Com<IDirect3DTexture9> EffectDevice::MakeTexture(int width, int height, const std::function<D3DCOLOR(int, int)>& texel) {
  Com<IDirect3DTexture9> texture;
  Check(device_->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Out(), nullptr),
        "CreateTexture");
  D3DLOCKED_RECT locked{};
  Check(texture->LockRect(0, &locked, nullptr, 0), "LockRect");
  for (int y = 0; y < height; ++y) {
    // Rows advance by Pitch, which may be larger than width times four bytes.
    auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < width; ++x) row[x] = texel(x, y);
  }
  texture->UnlockRect(0);
  return texture;
}

void EffectDevice::Clear(D3DCOLOR colour) { Check(device_->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0), "Clear"); }

void EffectDevice::Copy(IDirect3DTexture9* texture) {
  // The fixed-function stage with its defaults: texture times white, point
  // sampling, no blending.
  const float edge = kSize - 0.5f;
  // The quad spans -0.5 to kSize-0.5 with u and v from 0 to 1; pixel 0's centre at x 0 then
  // samples u 0.5/64, the centre of texel 0.
  const Pretransformed corners[] = {
      {-0.5f, -0.5f, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 0.0f},
      {edge, -0.5f, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 0.0f},
      {-0.5f, edge, 0.0f, 1.0f, 0xFFFFFFFF, 0.0f, 1.0f},
      {edge, edge, 0.0f, 1.0f, 0xFFFFFFFF, 1.0f, 1.0f},
  };
  Check(device_->SetTexture(0, texture), "SetTexture");
  Check(device_->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1), "SetFVF");
  Check(device_->BeginScene(), "BeginScene");
  Check(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(Pretransformed)), "DrawPrimitiveUP");
  Check(device_->EndScene(), "EndScene");
  // Unbinds the texture so that stage 0 does not keep it for later draws.
  device_->SetTexture(0, nullptr);
}

void EffectDevice::DrawWithEffect(ID3DXEffect* effect, const char* technique, D3DCOLOR diffuse) {
  // Half a pixel off, so that pixel centres sample texel centres.
  const float edge = kSize - 0.5f;
  const Pretransformed corners[] = {
      {-0.5f, -0.5f, 0.0f, 1.0f, diffuse, 0.0f, 0.0f},
      {edge, -0.5f, 0.0f, 1.0f, diffuse, 1.0f, 0.0f},
      {-0.5f, edge, 0.0f, 1.0f, diffuse, 0.0f, 1.0f},
      {edge, edge, 0.0f, 1.0f, diffuse, 1.0f, 1.0f},
  };
  DrawEveryPass(device_.Get(), effect, technique, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, corners);
}

void EffectDevice::DrawClipSpaceWithEffect(ID3DXEffect* effect, const char* technique) {
  // Clip-space corners at depth 0.5 cover the whole viewport, with v 0 at the top edge (y 1).
  const Untransformed corners[] = {
      {-1.0f, 1.0f, 0.5f, 0.0f, 0.0f},
      {1.0f, 1.0f, 0.5f, 1.0f, 0.0f},
      {-1.0f, -1.0f, 0.5f, 0.0f, 1.0f},
      {1.0f, -1.0f, 0.5f, 1.0f, 1.0f},
  };
  DrawEveryPass(device_.Get(), effect, technique, D3DFVF_XYZ | D3DFVF_TEX1, corners);
}

std::vector<Pixel> EffectDevice::ReadBack() {
  // A render target cannot be locked directly, so its contents are first copied into the
  // system-memory surface.
  Check(device_->GetRenderTargetData(target_.Get(), readback_.Get()), "GetRenderTargetData");
  D3DLOCKED_RECT locked{};
  Check(readback_->LockRect(&locked, nullptr, D3DLOCK_READONLY), "LockRect");
  std::vector<Pixel> pixels;
  pixels.reserve(kSize * kSize);
  for (int y = 0; y < kSize; ++y) {
    const auto* row = reinterpret_cast<const D3DCOLOR*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
    for (int x = 0; x < kSize; ++x)
      pixels.push_back({int(row[x] >> 16 & 0xFF), int(row[x] >> 8 & 0xFF), int(row[x] & 0xFF), int(row[x] >> 24)});
  }
  readback_->UnlockRect();
  return pixels;
}
