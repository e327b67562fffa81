#include "DeviceTestSupport.h"

#include <cstring>
#include <vector>

#include "core/D3DDevice.h"

namespace {

const wchar_t kWindowClass[] = L"OrvendelCoreTestWindow";

struct PretransformedVertex {
  float x, y, z, rhw;
};

ComRef<IDirect3DSurface9> Readable(IDirect3DSurface9* surface, D3DSURFACE_DESC& desc) {
  if (!surface || FAILED(surface->GetDesc(&desc))) return {};
  if (desc.Pool != D3DPOOL_DEFAULT) return ComRef<IDirect3DSurface9>::Share(surface);
  ComRef<IDirect3DSurface9> copy;
  if (FAILED(g_D3DDevice->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM,
                                                      copy.Put(), nullptr)) ||
      FAILED(g_D3DDevice->GetRenderTargetData(surface, copy.Get()))) {
    return {};
  }
  return copy;
}

std::vector<std::uint32_t> ReadPixels(IDirect3DSurface9* surface, UINT& width) {
  D3DSURFACE_DESC desc{};
  ComRef<IDirect3DSurface9> readable = Readable(surface, desc);
  D3DLOCKED_RECT locked{};
  if (!readable || FAILED(readable->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(desc.Width) * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * desc.Width],
                static_cast<const unsigned char*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                desc.Width * sizeof(std::uint32_t));
  }
  readable->UnlockRect();
  width = desc.Width;
  return pixels;
}

std::vector<std::uint32_t> BackBufferPixels(UINT& width) {
  ComRef<IDirect3DSurface9> target;
  g_D3DDevice->GetRenderTarget(0, target.Put());
  return ReadPixels(target.Get(), width);
}

}  // namespace

TestDevice3D::TestDevice3D() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  RegisterClassW(&wc);  // a second registration fails harmlessly
  window_ = CreateWindowW(kWindowClass, L"core test", WS_OVERLAPPEDWINDOW, 0, 0, kSide, kSide, nullptr, nullptr,
                          wc.hInstance, nullptr);
  d3d_ = ComRef<IDirect3D9>::Adopt(Direct3DCreate9(D3D_SDK_VERSION));
  if (!window_ || !d3d_) return;
  params_.BackBufferWidth = kSide;
  params_.BackBufferHeight = kSide;
  params_.BackBufferFormat = D3DFMT_A8R8G8B8;
  params_.BackBufferCount = 1;
  params_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params_.hDeviceWindow = window_;
  params_.Windowed = TRUE;
  params_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  if (FAILED(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                &params_, device_.Put()))) {
    device_.Reset();
    return;
  }
  g_D3DDevice = device_.Get();
}

TestDevice3D::~TestDevice3D() {
  if (g_D3DDevice == device_.Get()) g_D3DDevice = nullptr;
  device_.Reset();
  d3d_.Reset();
  if (window_) DestroyWindow(window_);
}

HRESULT TestDevice3D::Reset() {
  D3DPRESENT_PARAMETERS params = params_;
  return device_ ? device_->Reset(&params) : E_FAIL;
}

std::uint32_t TexelAt(IDirect3DTexture9* texture, UINT x, UINT y) {
  ComRef<IDirect3DSurface9> level;
  if (!texture || FAILED(texture->GetSurfaceLevel(0, level.Put()))) return 0;
  UINT width = 0;
  const std::vector<std::uint32_t> pixels = ReadPixels(level.Get(), width);
  const std::size_t at = static_cast<std::size_t>(y) * width + x;
  return at < pixels.size() && x < width ? pixels[at] : 0;
}

std::uint32_t BackBufferRgb(UINT x, UINT y) {
  UINT width = 0;
  const std::vector<std::uint32_t> pixels = BackBufferPixels(width);
  const std::size_t at = static_cast<std::size_t>(y) * width + x;
  return at < pixels.size() ? pixels[at] & 0xFFFFFF : 0;
}

std::size_t CountBackBufferRgb(std::uint32_t rgb, UINT x0, UINT y0, UINT x1, UINT y1) {
  UINT width = 0;
  const std::vector<std::uint32_t> pixels = BackBufferPixels(width);
  std::size_t count = 0;
  for (UINT y = y0; y < y1; ++y) {
    for (UINT x = x0; x < x1 && x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      if (at < pixels.size() && (pixels[at] & 0xFFFFFF) == rgb) ++count;
    }
  }
  return count;
}

ComRef<IDirect3DTexture9> SolidTexture(UINT side, D3DCOLOR colour) {
  ComRef<IDirect3DTexture9> texture;
  if (FAILED(g_D3DDevice->CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Put(),
                                        nullptr))) {
    return {};
  }
  FillTexture(texture.Get(), colour);
  return texture;
}

void FillTexture(IDirect3DTexture9* texture, D3DCOLOR colour) {
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) || FAILED(texture->LockRect(0, &locked, nullptr, 0)))
    return;
  for (UINT y = 0; y < desc.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(locked.pBits) +
                                                 static_cast<std::size_t>(y) * locked.Pitch);
    for (UINT x = 0; x < desc.Width; ++x) row[x] = colour;
  }
  texture->UnlockRect(0);
}

void DrawFullScreen(ID3DXEffect* effect, const char* technique) {
  // Half-pixel offset: pixel centres then fall inside the quad.
  const float edge = static_cast<float>(TestDevice3D::kSide) - 0.5f;
  const PretransformedVertex quad[] = {
      {-0.5f, -0.5f, 0.0f, 1.0f}, {edge, -0.5f, 0.0f, 1.0f}, {-0.5f, edge, 0.0f, 1.0f}, {edge, edge, 0.0f, 1.0f}};
  g_D3DDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  g_D3DDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  g_D3DDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  g_D3DDevice->SetFVF(D3DFVF_XYZRHW);
  g_D3DDevice->BeginScene();
  effect->SetTechnique(technique);
  UINT passes = 0;
  effect->Begin(&passes, 0);
  for (UINT pass = 0; pass < passes; ++pass) {
    effect->BeginPass(pass);
    g_D3DDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(PretransformedVertex));
    effect->EndPass();
  }
  effect->End();
  g_D3DDevice->EndScene();
}
