// The render-target pair on a real device: ping-pong, hand-over of the image
// drawn so far, and the lost-device cycle.
#include <cstdint>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include "MethodSlotOverride.h"
#include "TestDevice.h"
#include "render/MeshBuffers.h"
#include "render/QuadOps.h"
#include "render/RenderDevice.h"
#include "render/RenderTargetPair.h"
#include "render/ScreenQuad.h"

namespace {

// The device, the pair and the full-screen quad share this size, so a whole target is 128 x 96 =
// 12288 pixels.
constexpr UINT kWidth = 128;
constexpr UINT kHeight = 96;
// The alpha is 0xFF because CountArgb compares all 32 bits, and the cleared textures are expected
// as opaque 0xFF000000.
constexpr D3DCOLOR kColourA = 0xFF20A040u;
constexpr D3DCOLOR kBackBufferColour = 0xFF0000FFu;

class TargetPair : public ::testing::Test {
 protected:
  // device_ is built before SetUp runs; a failed assertion here stops the test before any test
  // body runs.
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device"; }

  // A full-target colour quad, drawn with its own states.
  void DrawColour(D3DCOLOR colour) {
    QN_SimpleMesh<DX_V::RHWPC> quad;
    ScreenQuad full;
    full.MakeFullScreen(kWidth, kHeight);
    // ASSERT in a void helper only returns from the helper, so a failed fill skips the draw but
    // not the rest of the test.
    ASSERT_TRUE(FillColorQuadRHW(quad, colour, full));
    UseDiffuseColour();
    EXPECT_TRUE(DrawMesh(quad));
  }

  // Counts exact ARGB matches, alpha included, unlike CountRgb, which the back-buffer checks use
  // with the alpha masked off.
  static std::size_t CountArgb(const Pixels& pixels, std::uint32_t argb) {
    std::size_t count = 0;
    for (std::uint32_t p : pixels.argb) count += p == argb ? 1 : 0;
    return count;
  }

  // Holds the reference that GetRenderTarget adds, so callers can compare surfaces by pointer.
  static ComRef<IDirect3DSurface9> CurrentTarget() {
    ComRef<IDirect3DSurface9> target;
    g_D3DDevice->GetRenderTarget(0, target.Put());
    return target;
  }

  TestDevice device_{kWidth, kHeight};
};

// Advance returns the texture drawn so far, turns to the other texture, clears it to opaque black
// and makes it the render target; Index goes from 0 to 1.
TEST_F(TargetPair, AdvanceHandsOnTheDrawnImageAndContinuesOnOpaqueBlack) {
  RenderTargetPair pair;
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  IDirect3DTexture9* first = pair.Current();
  ASSERT_NE(first, nullptr);

  device_->BeginScene();
  ASSERT_TRUE(pair.Begin());
  DrawColour(kColourA);
  IDirect3DTexture9* drawnSoFar = pair.Advance();
  device_->EndScene();

  EXPECT_EQ(drawnSoFar, first);
  EXPECT_NE(pair.Current(), first);
  EXPECT_EQ(pair.Index(), 1);
  EXPECT_EQ(CountArgb(ReadTexture(drawnSoFar), kColourA), kWidth * kHeight);
  const Pixels fresh = ReadTexture(pair.Current());
  EXPECT_EQ(CountArgb(fresh, 0xFF000000u), kWidth * kHeight);
  // Drawing continues into the fresh texture.
  ComRef<IDirect3DSurface9> freshLevel;
  pair.Current()->GetSurfaceLevel(0, freshLevel.Put());
  EXPECT_EQ(CurrentTarget().Get(), freshLevel.Get());
  pair.End();
}

// Two advances wrap Index back to 0: the first texture is cleared again and loses kColourA, while
// the second keeps the grey.
TEST_F(TargetPair, AdvancingTwiceReturnsToTheFirstTextureClearedAgain) {
  RenderTargetPair pair;
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  IDirect3DTexture9* first = pair.Current();
  device_->BeginScene();
  pair.Begin();
  DrawColour(kColourA);
  IDirect3DTexture9* handedOn = pair.Advance();
  DrawColour(0xFFC0C0C0u);
  IDirect3DTexture9* second = pair.Advance();
  device_->EndScene();
  pair.End();
  EXPECT_EQ(handedOn, first);
  EXPECT_NE(second, first);
  EXPECT_EQ(pair.Current(), first);
  EXPECT_EQ(pair.Index(), 0);
  EXPECT_EQ(CountArgb(ReadTexture(second), 0xFFC0C0C0u), kWidth * kHeight);
  EXPECT_EQ(CountArgb(ReadTexture(first), 0xFF000000u), kWidth * kHeight);
}

// Begin takes away the depth surface while the pair is the target, and End must put back both the
// back buffer and that same depth surface.
TEST_F(TargetPair, EndRestoresTheBackBufferAndItsDepthSurface) {
  ComRef<IDirect3DSurface9> backBuffer = CurrentTarget();
  ComRef<IDirect3DSurface9> depth;
  device_->GetDepthStencilSurface(depth.Put());
  ASSERT_TRUE(depth);

  RenderTargetPair pair;
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackBufferColour, 1.0f, 0);
  device_->BeginScene();
  ASSERT_TRUE(pair.Begin());
  ComRef<IDirect3DSurface9> noDepth;
  device_->GetDepthStencilSurface(noDepth.Put());
  EXPECT_FALSE(noDepth);
  DrawColour(kColourA);
  pair.End();
  device_->EndScene();

  EXPECT_EQ(CurrentTarget().Get(), backBuffer.Get());
  ComRef<IDirect3DSurface9> restoredDepth;
  device_->GetDepthStencilSurface(restoredDepth.Put());
  EXPECT_EQ(restoredDepth.Get(), depth.Get());
  // The back buffer kept its own colour; the pair got the drawing.
  EXPECT_EQ(ReadRenderTarget().CountRgb(kBackBufferColour & 0xFFFFFFu, 0, 0, kWidth, kHeight), kWidth * kHeight);
  EXPECT_EQ(CountArgb(ReadTexture(pair.Current()), kColourA), kWidth * kHeight);
}

// The pair takes the size it is given, 64 x 48, not the 32 x 32 of the source; a solid source
// makes every pixel comparable whatever scaling is used. ReadBack gives a system-memory copy of
// that size.
TEST_F(TargetPair, CreateFromTextureStartsWithTheSourcePicture) {
  ComRef<IDirect3DTexture9> source = MakeSolidTexture(32, 32, 0xFF8040C0u);
  RenderTargetPair pair;
  ASSERT_TRUE(pair.CreateFromTexture(source.Get(), 64, 48));
  EXPECT_EQ(pair.Width(), 64u);
  EXPECT_EQ(pair.Height(), 48u);
  EXPECT_EQ(CountArgb(ReadTexture(pair.Current()), 0xFF8040C0u), 64u * 48u);

  ComRef<IDirect3DTexture9> copy = pair.ReadBack();
  ASSERT_TRUE(copy);
  D3DSURFACE_DESC desc{};
  copy->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Pool, D3DPOOL_SYSTEMMEM);
  EXPECT_EQ(desc.Width, 64u);
  EXPECT_EQ(CountArgb(ReadTexture(copy.Get()), 0xFF8040C0u), 64u * 48u);
}

// Invalidate comes while Begin is still in force; afterwards Current and Advance give null, Begin
// fails and End does nothing harmful.
TEST_F(TargetPair, LostDeviceReleasesEverythingAndCreateRestoresThePair) {
  RenderTargetPair pair;
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  device_->BeginScene();
  pair.Begin();
  device_->EndScene();
  // Lost while rendering into the pair: the saved back buffer goes too, or
  // the reset would be refused.
  pair.Invalidate();
  EXPECT_EQ(pair.Current(), nullptr);
  EXPECT_EQ(pair.Advance(), nullptr);
  EXPECT_FALSE(pair.Begin());
  pair.End();
  ASSERT_EQ(device_.Reset(), D3D_OK);

  // Create after the reset rebuilds both textures, and drawing into them works as before.
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  ASSERT_NE(pair.Current(), nullptr);
  device_->BeginScene();
  ASSERT_TRUE(pair.Begin());
  DrawColour(kColourA);
  IDirect3DTexture9* drawn = pair.Advance();
  device_->EndScene();
  pair.End();
  EXPECT_EQ(CountArgb(ReadTexture(drawn), kColourA), kWidth * kHeight);
}

TEST_F(TargetPair, AnEmptyPairDoesNothingWithoutFailing) {
  RenderTargetPair pair;
  EXPECT_EQ(pair.Current(), nullptr);
  EXPECT_EQ(pair.Width(), 0u);
  // A zero size is refused and leaves the pair empty.
  EXPECT_FALSE(pair.Create(0, 0));
  EXPECT_EQ(pair.Advance(), nullptr);
  EXPECT_FALSE(pair.ReadBack());
  ComRef<IDirect3DSurface9> before = CurrentTarget();
  EXPECT_FALSE(pair.Begin());
  // End without a successful Begin must leave the current target as it was.
  pair.End();
  EXPECT_EQ(CurrentTarget().Get(), before.Get());
}

// The device as a driver short of video memory meets it: the first render
// target is made, every later one refused.
using CreateTextureMethod = HRESULT(STDMETHODCALLTYPE*)(IDirect3DDevice9*, UINT, UINT, UINT, DWORD, D3DFORMAT,
                                                        D3DPOOL, IDirect3DTexture9**, HANDLE*);
// Filled from the override once it is in place, so the replacement can pass every other call on to
// the device's own method.
CreateTextureMethod g_realCreateTexture = nullptr;
// Render targets still allowed; only textures with D3DUSAGE_RENDERTARGET use it up.
int g_renderTargetsLeft = 0;

HRESULT STDMETHODCALLTYPE CreateFewRenderTargets(IDirect3DDevice9* device, UINT width, UINT height, UINT levels,
                                                 DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                                 IDirect3DTexture9** texture, HANDLE* shared) {
  // Post-decrement: from 1, the first call sees 1 and is allowed, leaving 0; the second sees 0 and
  // is refused, leaving -1. The && keeps textures without D3DUSAGE_RENDERTARGET from touching the
  // count.
  if ((usage & D3DUSAGE_RENDERTARGET) && g_renderTargetsLeft-- <= 0) {
    // The out pointer is nulled on refusal, so the caller never keeps a stale value.
    if (texture) *texture = nullptr;
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  return g_realCreateTexture(device, width, height, levels, usage, format, pool, texture, shared);
}

TEST_F(TargetPair, APairWhoseSecondTargetIsRefusedDrawsNothingIntoItself) {
  RenderTargetPair pair;
  {
    g_renderTargetsLeft = 1;
    const MethodSlotOverride refusing(device_.Get(), kDeviceCreateTextureSlot,
                                      reinterpret_cast<void*>(&CreateFewRenderTargets));
    g_realCreateTexture = reinterpret_cast<CreateTextureMethod>(refusing.Original());
    EXPECT_FALSE(pair.Create(kWidth, kHeight));
    EXPECT_EQ(g_renderTargetsLeft, -1) << "the first target was made and the second asked for";
  }
  // A failed Create releases the one target it did make, so the pair does not stay half built.
  EXPECT_EQ(pair.Current(), nullptr) << "the one made is not kept";

  const ComRef<IDirect3DSurface9> backBuffer = CurrentTarget();
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackBufferColour, 1.0f, 0);
  device_->BeginScene();
  // With nothing made, Begin fails and leaves the back buffer as the target.
  EXPECT_FALSE(pair.Begin());
  EXPECT_EQ(CurrentTarget().Get(), backBuffer.Get());
  EXPECT_EQ(pair.Advance(), nullptr) << "no image drawn so far to hand on";
  EXPECT_EQ(CurrentTarget().Get(), backBuffer.Get()) << "and nothing to draw into";
  // The drawing goes to the back buffer, since the pair never took over the target.
  DrawColour(kColourA);
  pair.End();
  device_->EndScene();
  EXPECT_EQ(CurrentTarget().Get(), backBuffer.Get());
  // The drawing landed where drawing was, not in a half-made pair.
  EXPECT_EQ(ReadRenderTarget().CountRgb(kColourA & 0xFFFFFFu, 0, 0, kWidth, kHeight), kWidth * kHeight);

  // With the device whole again the same pair is made whole.
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  EXPECT_NE(pair.Current(), nullptr);
}


}  // namespace
