// The underwater light in a slide on a real device, with the underwater effect
// of the resource library beside the test: the picture and the slide's objects
// go into the light's render-target pair and reach the back buffer only through
// the effect, which waves them; without its effect the light still shows the
// scene, unwaved; and it draws the same after a lost and reset device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "SlideTestSupport.h"
#include "StockResources.h"
#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "core/SharedRef.h"
#include "render/CoreConnection.h"
#include "render/FakeUndervater.h"
#include "render/QN_SlideContainer.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

constexpr UINT kSide = 64;
constexpr D3DCOLOR kClear = 0xFFFF00FFu;
constexpr int kPictureBlue = 100;
const ResourceKey kPictureKey{L"picture", 0};

// Red tells the column, green the row; blue is the same everywhere, so it
// survives any waving.
D3DCOLOR PictureTexel(UINT x, UINT y) { return D3DCOLOR_ARGB(255, 4 * x, 4 * y, kPictureBlue); }

int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int Blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }

int DistanceFromPicture(const Pixels& pixels, UINT x, UINT y) {
  const std::uint32_t got = pixels.At(x, y), expected = PictureTexel(x, y);
  return std::max({std::abs(Red(got) - Red(expected)), std::abs(Green(got) - Green(expected)),
                   std::abs(Blue(got) - Blue(expected))});
}

// Pixels further from the picture than a step of its gradients.
std::size_t MovedPixels(const Pixels& pixels) {
  std::size_t moved = 0;
  for (UINT y = 0; y < kSide; ++y)
    for (UINT x = 0; x < kSide; ++x) moved += DistanceFromPicture(pixels, x, y) > 4 ? 1 : 0;
  return moved;
}

// Every pixel drawn and taken from the picture: no clear colour, no black.
::testing::AssertionResult ShowsThePicturesColours(const Pixels& pixels) {
  for (UINT y = 0; y < kSide; ++y)
    for (UINT x = 0; x < kSide; ++x)
      if (std::abs(Blue(pixels.At(x, y)) - kPictureBlue) > 2)
        return ::testing::AssertionFailure() << std::hex << pixels.At(x, y) << std::dec << " at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

class UnderwaterLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    StorePicture(manager_, kPictureKey, MakeTexture(kSide, kSide, PictureTexel), kSide, kSide);
    auto light = std::make_unique<FakeUndervater>();
    light_ = light.get();
    light_->picture.AssignKey(kPictureKey);
    // Shifts of up to three pixels.
    light_->effect.amplitude.SetValue(400, nullptr);
    slide_->light = SharedRef<QN_2D_Light>(std::move(light));
  }

  void TearDown() override { ScreenLayout::Instance().ReleaseDeviceObjects(); }

  // As the slide show starts a slide; then the clocks at t.
  void Start(float t = 1.0f) {
    slide_->Rebuild();
    slide_->ResizeLight(kSide, kSide);
    slide_->ResetObjects();
    slide_->FrameMove(t);
  }

  Pixels Draw() {
    return DrawnFrame(kClear, [&] {
      slide_->Render(false);
      slide_->DrawOverlay();
    });
  }

  TestDevice device_{kSide, kSide};
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
  SharedRef<QN_SlideContainer> slide_ = MakeShared<QN_SlideContainer>();
  FakeUndervater* light_ = nullptr;
};

TEST_F(UnderwaterLightTest, PictureReachesTheBackBufferWavedByTheEffect) {
  Start();
  ASSERT_NE(light_->effect.effect.Get(), nullptr) << "the underwater effect of Lorvask.dll";
  ASSERT_TRUE(light_->NeedsSceneTexture());
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  const Pixels waved = Draw();
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get()) << "the chain ends on the back buffer";
  EXPECT_TRUE(ShowsThePicturesColours(waved));
  EXPECT_GT(MovedPixels(waved), std::size_t{kSide} * kSide / 4);
}

// Without amplitude the effect hands the image on as it is: the picture went
// into the pair and came back in its place.
TEST_F(UnderwaterLightTest, CalmWaterShowsThePictureInItsPlace) {
  light_->effect.amplitude.SetValue(0, nullptr);
  Start();
  const Pixels calm = Draw();
  EXPECT_TRUE(ShowsThePicturesColours(calm));
  EXPECT_EQ(MovedPixels(calm), 0u);
}

TEST_F(UnderwaterLightTest, WavesMoveWithTheEffectClock) {
  Start(1.0f);
  const Pixels first = Draw();
  for (float t = 1.1f; t < 1.65f; t += 0.1f) slide_->FrameMove(t);
  const Pixels later = Draw();
  std::size_t changed = 0;
  for (std::size_t i = 0; i < first.argb.size(); ++i) changed += first.argb[i] != later.argb[i] ? 1 : 0;
  EXPECT_GT(changed, first.argb.size() / 4);
}

// The slide's objects draw into the pair too, so they are waved with the
// picture; an effect object that reads the scene advances the pair, and the
// light still ends the chain.
TEST_F(UnderwaterLightTest, ObjectsAreSeenThroughTheWaterToo) {
  light_->effect.amplitude.SetValue(0, nullptr);
  auto reader = MakeSceneCtrl(L"reader", 0, true, true);
  auto patch = MakeSceneCtrl(L"patch", 0xFFFFFFFFu);
  SetPatch(*patch, 0.25f, 0.25f, 0.75f, 0.75f);
  AddObject(*slide_, std::move(reader));
  AddObject(*slide_, std::move(patch));
  Start();
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  SceneLog().clear();
  const Pixels pixels = Draw();
  const auto renders = CallsOf("Render");
  ASSERT_EQ(renders.size(), 2u);
  for (const SceneCall& call : renders) EXPECT_NE(call.target, backBuffer.Get()) << call.object;
  EXPECT_NE(renders[1].scene, nullptr) << "the reader got the image drawn so far";
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get());
  EXPECT_EQ(pixels.CountRgb(0xFFFFFFu, 20, 20, 44, 44), 24u * 24u) << "the patch";
  // Around the patch the picture, within the pixel that the reader's copy may
  // shift it by.
  EXPECT_LE(DistanceFromPicture(pixels, 4, 4), 4);
  EXPECT_LE(DistanceFromPicture(pixels, 59, 59), 4);
}

TEST_F(UnderwaterLightTest, WithoutItsEffectTheSceneIsShownUnwaved) {
  light_->effect.effectLink.AssignKey(ResourceKey{L"Lorvask.dll", 4242});
  Start();
  EXPECT_EQ(light_->effect.effect.Get(), nullptr);
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  const Pixels pixels = Draw();
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get());
  EXPECT_TRUE(ShowsThePicturesColours(pixels));
  EXPECT_EQ(MovedPixels(pixels), 0u);
}

TEST_F(UnderwaterLightTest, DrawsTheSameAfterTheDeviceWasLostAndReset) {
  Start();
  const Pixels before = Draw();
  slide_->OnLostDevice();
  ASSERT_EQ(device_.Reset(), D3D_OK) << "a default-pool object survived the loss";
  slide_->ResetObjects();
  slide_->ResizeLight(kSide, kSide);
  EXPECT_EQ(Draw().argb, before.argb);
}

TEST_F(UnderwaterLightTest, FactoryMakesALightOverTheStockPicture) {
  const std::unique_ptr<FakeUndervater> light = CreateFakeUndervater(L"not read");
  EXPECT_NE(light->effect.effect.Get(), nullptr);
  EXPECT_EQ(light->picture.Key(), QN_2D_Light::DefaultPictureKey());
  EXPECT_GT(light->GetPictureWidth(), 0u) << "the stock picture of Lorvask.dll";
}

}  // namespace
