/*
 * Builds a hidden-window HAL device that serves as g_D3DDevice for as long as the TestDevice
 * lives, and supplies helpers that read pixels back and fill textures. Most helpers reach the
 * device through g_D3DDevice, so a TestDevice must be constructed and Ok() before they run.
 * ReadSurface reads default-pool surfaces through a system-memory copy and locks surfaces from
 * other pools directly. The two state helpers share SetOpaqueStates and differ only in whether
 * stage 0 takes its colour and alpha from the vertex diffuse or from the texture.
 */
#include "TestDevice.h"

#include <cstring>

#include "core/D3DDevice.h"

namespace {

const wchar_t kWindowClass[] = L"OrvendelRenderTestWindow";

// Runs for every TestDevice, because the class only has to exist when CreateWindowW runs.
void RegisterWindowClass() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  RegisterClassW(&wc);  // a second registration fails harmlessly
}

// Turns off blending, alpha test, depth, culling and lighting, and disables stage 1 so that only
// stage 0 reaches the target. Point sampling copies texels without filtering them, and the callers
// then pick stage 0's argument.
void SetOpaqueStates() {
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
}

}  // namespace

TestDevice::TestDevice(UINT width, UINT height) {
  RegisterWindowClass();
  // The window is never shown, and its size is the requested one. The back buffer takes its size
  // from params_ below, not from the client area.
  window_ = CreateWindowW(kWindowClass, L"render test", WS_OVERLAPPEDWINDOW, 0, 0, static_cast<int>(width),
                          static_cast<int>(height), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  d3d_ = ComRef<IDirect3D9>::Adopt(Direct3DCreate9(D3D_SDK_VERSION));
  // On any failure device_ stays empty, so Ok() reports false and g_D3DDevice is left untouched.
  if (!window_ || !d3d_) return;
  params_.BackBufferWidth = width;
  params_.BackBufferHeight = height;
  params_.BackBufferFormat = D3DFMT_A8R8G8B8;
  params_.BackBufferCount = 1;
  params_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params_.hDeviceWindow = window_;
  params_.Windowed = TRUE;
  params_.EnableAutoDepthStencil = TRUE;
  params_.AutoDepthStencilFormat = D3DFMT_D24S8;
  params_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  // params_ is passed by address and is stored, so that Reset() later starts from these same
  // values.
  if (FAILED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                &params_, device_.Put()))) {
    // Clears device_ so that Ok() reports false after a failed creation.
    device_.Reset();
    return;
  }
  g_D3DDevice = device_.Get();
}

TestDevice::~TestDevice() {
  // Destroying an older TestDevice must not clear a device that a newer one installed since.
  if (g_D3DDevice == device_.Get()) g_D3DDevice = nullptr;
  device_.Reset();
  d3d_.Reset();
  if (window_) DestroyWindow(window_);
}

HRESULT TestDevice::Reset() { return Reset(params_.BackBufferWidth, params_.BackBufferHeight); }

// Only the back-buffer size changes, and params_ itself is not updated, so a later Reset() returns
// to the creation size. Without a device the result is E_FAIL.
HRESULT TestDevice::Reset(UINT width, UINT height) {
  D3DPRESENT_PARAMETERS params = params_;
  params.BackBufferWidth = width;
  params.BackBufferHeight = height;
  return device_ ? device_->Reset(&params) : E_FAIL;
}

// The rectangle is clipped to the image: on a 4x4 image, CountRgb(c, 2, 2, 10, 10) visits only x
// and y from 2 to 3, four pixels. RgbAt drops alpha from the comparison.
std::size_t Pixels::CountRgb(std::uint32_t rgb, UINT x0, UINT y0, UINT x1, UINT y1) const {
  std::size_t count = 0;
  for (UINT y = y0; y < y1 && y < height; ++y) {
    for (UINT x = x0; x < x1 && x < width; ++x) count += RgbAt(x, y) == rgb ? 1 : 0;
  }
  return count;
}

Pixels ReadSurface(IDirect3DSurface9* surface) {
  Pixels pixels;
  D3DSURFACE_DESC desc{};
  if (!surface || FAILED(surface->GetDesc(&desc))) return pixels;
  ComRef<IDirect3DSurface9> copy;
  // Default-pool surfaces such as render targets are read through a system-memory surface of the
  // same size and format, which GetRenderTargetData fills. Any failure returns empty Pixels.
  if (desc.Pool == D3DPOOL_DEFAULT) {
    if (FAILED(g_D3DDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                        copy.Put(), nullptr)) ||
        FAILED(g_D3DDevice->GetRenderTargetData(surface, copy.Get()))) {
      return pixels;
    }
  } else {
    // Other pools are locked directly through a shared reference.
    copy = ComRef<IDirect3DSurface9>::Share(surface);
  }
  D3DLOCKED_RECT locked{};
  if (FAILED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return pixels;
  pixels.width = desc.Width;
  pixels.height = desc.Height;
  pixels.argb.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
  // Rows are copied one by one because Pitch may exceed Width times four bytes. Only 32-bit
  // formats give correct rows.
  for (UINT y = 0; y < desc.Height; ++y) {
    std::memcpy(&pixels.argb[static_cast<std::size_t>(y) * desc.Width],
                static_cast<const unsigned char*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                desc.Width * sizeof(std::uint32_t));
  }
  copy->UnlockRect();
  return pixels;
}

Pixels ReadRenderTarget() {
  ComRef<IDirect3DSurface9> target;
  g_D3DDevice->GetRenderTarget(0, target.Put());
  return ReadSurface(target.Get());
}

Pixels DrawnFrame(D3DCOLOR clear, const std::function<void()>& draw) {
  // Only the colour target is cleared, so depth and stencil keep their earlier contents. The
  // target is read right after EndScene without a Present.
  g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0);
  g_D3DDevice->BeginScene();
  draw();
  g_D3DDevice->EndScene();
  return ReadRenderTarget();
}

Pixels ReadTexture(IDirect3DTexture9* texture) {
  ComRef<IDirect3DSurface9> level;
  if (texture) texture->GetSurfaceLevel(0, level.Put());
  return ReadSurface(level.Get());
}

// Returns an empty reference when no device is installed or creation fails. Usage 0 and the
// managed pool let FillTexture lock the texture.
ComRef<IDirect3DTexture9> MakeTexture(UINT width, UINT height, const TexelFunction& texel) {
  ComRef<IDirect3DTexture9> texture;
  if (!g_D3DDevice || FAILED(g_D3DDevice->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                        texture.Put(), nullptr))) {
    return {};
  }
  FillTexture(texture.Get(), texel);
  return texture;
}

ComRef<IDirect3DTexture9> MakeSolidTexture(UINT width, UINT height, D3DCOLOR colour) {
  return MakeTexture(width, height, [colour](UINT, UINT) { return colour; });
}

void FillTexture(IDirect3DTexture9* texture, D3DCOLOR colour) {
  FillTexture(texture, [colour](UINT, UINT) { return colour; });
}

// Only level 0 is written, and a null texture or a failed lock leaves it unchanged. Each row
// starts y times Pitch bytes into the lock, and every texel of the level is set from texel(x, y).
void FillTexture(IDirect3DTexture9* texture, const TexelFunction& texel) {
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) || FAILED(texture->LockRect(0, &locked, nullptr, 0)))
    return;
  for (UINT y = 0; y < desc.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(locked.pBits) +
                                                 static_cast<std::size_t>(y) * locked.Pitch);
    for (UINT x = 0; x < desc.Width; ++x) row[x] = texel(x, y);
  }
  texture->UnlockRect(0);
}

// Stage 0 passes the vertex diffuse colour and alpha through unchanged.
void UseDiffuseColour() {
  SetOpaqueStates();
  g_D3DDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// Stage 0 passes the texture's colour and alpha through unchanged.
void UseTextureColour() {
  SetOpaqueStates();
  g_D3DDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}
