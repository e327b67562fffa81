/*
 * Two default-pool A8R8G8B8 render-target textures are used in turn as the drawing target. Begin
 * redirects render target 0 into the current texture and saves what was bound. Each Advance hands
 * out the finished texture and moves drawing into the other one. End puts the saved target and
 * depth surface back. Invalidate drops every device object so that Create can rebuild them at the
 * stored size, and ReadBack copies the current target out through a system-memory staging texture.
 */
#include "RenderTargetPair.h"

#include <d3dx9.h>

#include "DrawStates.h"
#include "RenderDevice.h"
#include "TextureUtils.h"

namespace {

// Direct3D refuses a depth clear while no depth-stencil surface is bound and
// then clears nothing at all, so the depth flag is added only when one is.
void ClearTargetToOpaqueBlack() {
  DWORD flags = D3DCLEAR_TARGET;
  ComRef<IDirect3DSurface9> depth;
  if (SUCCEEDED(g_D3DDevice->GetDepthStencilSurface(depth.Put())) && depth) flags |= D3DCLEAR_ZBUFFER;
  g_D3DDevice->Clear(0, nullptr, flags, kOpaqueBlack, 1.0f, 0);
}

}  // namespace

// current_ refers to one of the two slots, so it is cleared with them; otherwise Current() would
// still return a texture the pair no longer holds.
void RenderTargetPair::ReleaseTextures() {
  current_.Reset();
  textures_[0].Reset();
  textures_[1].Reset();
}

void RenderTargetPair::ReleaseSavedSurfaces() {
  savedTarget_.Reset();
  savedDepth_.Reset();
}

void RenderTargetPair::Invalidate() {
  ReleaseSavedSurfaces();
  ReleaseTextures();
}

// The size is stored before any check, so Width and Height report the request even when creation
// fails. Releasing first means a failed Create always leaves an empty pair.
bool RenderTargetPair::Create(std::uint32_t width, std::uint32_t height) {
  width_ = width;
  height_ = height;
  ReleaseTextures();
  if (!g_D3DDevice || width == 0 || height == 0) return false;
  for (auto& texture : textures_) {
    if (FAILED(g_D3DDevice->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                          texture.Put(), nullptr)) ||
        !texture) {
      // Half a pair would hand the target being drawn into to the next
      // effect as the image drawn so far: without both there is none.
      ReleaseTextures();
      return false;
    }
  }
  // The current texture follows index_ rather than slot 0: after one Advance index_ is 1, so a
  // re-created pair continues in textures_[1].
  current_ = textures_[index_];
  return true;
}

bool RenderTargetPair::CreateFromTexture(IDirect3DTexture9* source, std::uint32_t width, std::uint32_t height) {
  const bool made = Create(width, height);
  // With no source this is just Create's result; when Create failed current_ is null and made is
  // false.
  if (!source || !current_) return made;
  ComRef<IDirect3DSurface9> from = TopLevelSurface(source);
  ComRef<IDirect3DSurface9> to = TopLevelSurface(current_.Get());
  if (!from || !to) return false;
  // Null rectangles copy whole surfaces, scaled by the triangle filter to the pair's size; only
  // the current texture gets the picture.
  return made && SUCCEEDED(D3DXLoadSurfaceFromSurface(to.Get(), nullptr, nullptr, from.Get(), nullptr, nullptr,
                                                      D3DX_FILTER_TRIANGLE, 0));
}

bool RenderTargetPair::Begin() {
  if (!g_D3DDevice) return false;
  // Surfaces saved by an earlier Begin are dropped before the new ones are fetched.
  ReleaseSavedSurfaces();
  g_D3DDevice->GetRenderTarget(0, savedTarget_.Put());
  g_D3DDevice->GetDepthStencilSurface(savedDepth_.Put());  // none is fine
  ComRef<IDirect3DSurface9> target = TopLevelSurface(current_.Get());
  if (!target) return false;
  g_D3DDevice->SetRenderTarget(0, target.Get());
  // Drawing into the pair then runs without a depth buffer; End binds the saved one again.
  g_D3DDevice->SetDepthStencilSurface(nullptr);
  return true;
}

IDirect3DTexture9* RenderTargetPair::Advance() {
  if (!current_) return nullptr;
  // The index flips 0 to 1 or 1 to 0. Starting at 0, drawing moves to textures_[1] and
  // textures_[0] is returned.
  index_ = 1 - index_;
  current_ = textures_[index_];
  ComRef<IDirect3DSurface9> target = TopLevelSurface(current_.Get());
  // The clear happens only when the switch succeeded, so a failed SetRenderTarget never wipes the
  // texture just handed out.
  if (g_D3DDevice && target && SUCCEEDED(g_D3DDevice->SetRenderTarget(0, target.Get()))) ClearTargetToOpaqueBlack();
  return textures_[1 - index_].Get();
}

void RenderTargetPair::End() {
  // Without a saved target nothing is rebound, but the saved references are released either way.
  if (g_D3DDevice && savedTarget_) {
    g_D3DDevice->SetRenderTarget(0, savedTarget_.Get());
    g_D3DDevice->SetDepthStencilSurface(savedDepth_.Get());
  }
  ReleaseSavedSurfaces();
}

ComRef<IDirect3DTexture9> RenderTargetPair::ReadBack() const {
  ComRef<IDirect3DSurface9> target = TopLevelSurface(current_.Get());
  if (!g_D3DDevice || !target) return {};
  ComRef<IDirect3DTexture9> staging;
  // GetRenderTargetData needs a system-memory surface of the target's size and format, hence the
  // staging texture made from width_, height_ and A8R8G8B8.
  if (FAILED(g_D3DDevice->CreateTexture(width_, height_, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, staging.Put(),
                                        nullptr))) {
    return {};
  }
  ComRef<IDirect3DSurface9> stagingSurface = TopLevelSurface(staging.Get());
  if (!stagingSurface || FAILED(g_D3DDevice->GetRenderTargetData(target.Get(), stagingSurface.Get()))) return {};
  return CopySurfaceToNewTexture(staging.Get(), width_, height_, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM);
}
