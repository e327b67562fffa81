// One slide's drawing order on a real device: objects that read the image
// drawn so far chain the light's render-target pair, the others draw into
// whatever target is current, and the last reader draws on the back buffer.
#include <cstdint>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/QN_SlideContainer.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
constexpr D3DCOLOR kGrey = 0xFF808080u;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;
constexpr D3DCOLOR kBlue = 0xFF0000FFu;

class SlideChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    SceneLog().clear();
    pictures_.AddSolid(L"grey", kGrey, kWidth, kHeight);
    slide_ = MakeSlide(L"grey", 1, 10, 1);
  }

  // Rebuilt and started as the slide show starts a slide.
  void Start() {
    slide_->Rebuild();
    slide_->ResizeLight(kWidth, kHeight);
    slide_->ResetObjects();
  }

  Pixels Draw() {
    return DrawnFrame(0xFFFF00FFu, [&] { slide_->Render(false); });
  }

  static std::unique_ptr<TestSceneCtrl> Object(const wchar_t* name, D3DCOLOR colour, bool reads, float left) {
    auto ctrl = MakeSceneCtrl(name, colour, reads, reads);
    SetPatch(*ctrl, left, 0.25f, left + 0.25f, 0.75f);
    return ctrl;
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  SharedRef<QN_SlideContainer> slide_;
};

TEST_F(SlideChain, ReadersChainThePairAndTheLastDrawsOnTheBackBuffer) {
  // Element 0 is on top: C draws first, A last.
  AddObject(*slide_, Object(L"A", kBlue, true, 0.70f));
  AddObject(*slide_, Object(L"B", kGreen, false, 0.40f));
  AddObject(*slide_, Object(L"C", kRed, true, 0.05f));
  Start();
  RenderTargetPair& pair = slide_->light->TargetPair();
  IDirect3DTexture9* first = pair.Current();
  ASSERT_NE(first, nullptr);
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();

  const Pixels pixels = Draw();

  const auto renders = CallsOf("Render");
  ASSERT_EQ(renders.size(), 3u);
  EXPECT_EQ(renders[0].object, L"C");
  EXPECT_EQ(renders[1].object, L"B");
  EXPECT_EQ(renders[2].object, L"A");
  IDirect3DTexture9* second = pair.Current();
  ASSERT_NE(second, first);
  // C reads the background from the first texture and draws into a fresh one.
  EXPECT_EQ(renders[0].scene, first);
  EXPECT_EQ(renders[0].target, LevelOf(second).Get());
  // B draws into the same target and reads the picture.
  EXPECT_EQ(renders[1].target, LevelOf(second).Get());
  EXPECT_EQ(renders[1].scene, slide_->light->GetPictureQuad().Texture());
  // A reads what C and B drew and draws on the back buffer.
  EXPECT_EQ(renders[2].scene, second);
  EXPECT_EQ(renders[2].target, backBuffer.Get());
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get());

  // The first texture holds the background only.
  const Pixels background = ReadTexture(first);
  EXPECT_EQ(background.CountRgb(kGrey & 0xFFFFFF, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);
  // Every colour arrived on the back buffer, the background around them.
  EXPECT_EQ(pixels.RgbAt(8, kHeight / 2), kRed & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(32, kHeight / 2), kGreen & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(52, kHeight / 2), kBlue & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(32, 4), kGrey & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(2, kHeight - 3), kGrey & 0xFFFFFF);
  // The scene texture is the picture again after the frame.
  EXPECT_EQ(slide_->light->GetSceneTexture().Get(), slide_->light->GetPictureQuad().Texture());
}

TEST_F(SlideChain, WithoutReadersEverythingDrawsOnTheBackBuffer) {
  AddObject(*slide_, Object(L"A", kBlue, false, 0.70f));
  AddObject(*slide_, Object(L"B", kGreen, false, 0.40f));
  Start();
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  const Pixels pixels = Draw();
  for (const SceneCall& call : CallsOf("Render")) {
    EXPECT_EQ(call.target, backBuffer.Get());
    EXPECT_EQ(call.scene, slide_->light->GetPictureQuad().Texture());
  }
  EXPECT_EQ(pixels.RgbAt(32, kHeight / 2), kGreen & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(52, kHeight / 2), kBlue & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(8, kHeight / 2), kGrey & 0xFFFFFF);
}

TEST_F(SlideChain, OneReaderReadsTheBackgroundAndDrawsOnTheBackBuffer) {
  AddObject(*slide_, Object(L"A", kBlue, true, 0.70f));
  Start();
  IDirect3DTexture9* first = slide_->light->TargetPair().Current();
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  const Pixels pixels = Draw();
  const auto renders = CallsOf("Render");
  ASSERT_EQ(renders.size(), 1u);
  EXPECT_EQ(renders[0].scene, first);
  EXPECT_EQ(renders[0].target, backBuffer.Get());
  EXPECT_EQ(pixels.RgbAt(8, kHeight / 2), kGrey & 0xFFFFFF);
  EXPECT_EQ(pixels.RgbAt(52, kHeight / 2), kBlue & 0xFFFFFF);
}

// A light whose own overlay pass reads the image: the chain stays open after
// the objects, and the light closes it.
class ReadingLight : public QN_2D_Light {
 public:
  bool NeedsSceneTexture() override { return true; }
};

TEST_F(SlideChain, ALightThatReadsTheSceneKeepsTheChainOpen) {
  slide_->light = SharedRef<QN_2D_Light>(std::make_unique<ReadingLight>());
  slide_->light->picture.AssignKey(ResourceKey{L"grey", 0});
  AddObject(*slide_, Object(L"A", kBlue, true, 0.70f));
  Start();
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  device_->BeginScene();
  slide_->Render(false);
  const ComRef<IDirect3DSurface9> stillOpen = CurrentRenderTarget();
  slide_->light->EndRenderToTexture(false);
  device_->EndScene();
  EXPECT_NE(stillOpen.Get(), backBuffer.Get());
  EXPECT_EQ(CallsOf("Render")[0].target, stillOpen.Get());
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get());
}

TEST_F(SlideChain, ClearingBackgroundLeavesWhiteWithAlphaZero) {
  Start();
  device_->BeginScene();
  slide_->Render(true);
  device_->EndScene();
  const Pixels pixels = ReadRenderTarget();
  EXPECT_EQ(pixels.At(10, 10), 0x00FFFFFFu);
}

TEST_F(SlideChain, SecondListIsNeverDrawn) {
  AddSound(*slide_, Object(L"S", kBlue, false, 0.70f));
  Start();
  const Pixels pixels = Draw();
  EXPECT_TRUE(CallsOf("Render").empty());
  EXPECT_EQ(pixels.RgbAt(52, kHeight / 2), kGrey & 0xFFFFFF);
}

}  // namespace
