// A device lost and reset in the middle of a slide show: the show releases
// what the device invalidates, makes it again, and draws on with the same
// result, also on a back buffer of a new size.
#include <cstdint>

#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/QN_SlideShow_Light.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
constexpr D3DCOLOR kGrey = 0xFF808080u;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
constexpr D3DCOLOR kGreen = 0xFF00FF00u;

class DeviceReset : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.AddSolid(L"grey", kGrey, kWidth, kHeight);
    pictures_.AddSolid(L"green", kGreen, kWidth, kHeight);
    auto slide = MakeSlide(L"grey", 2, 10, 2);
    // A reader of the image drawn so far, so the render-target pair is in use.
    auto reader = MakeSceneCtrl(L"reader", kRed, true, true);
    SetPatch(*reader, 0.25f, 0.25f, 0.5f, 0.5f);
    AddObject(*slide, std::move(reader));
    show_.slides.push_back(slide);
    show_.slides.push_back(MakeSlide(L"green", 2, 10, 2));
    show_.RebuildSlides();
  }

  Pixels FrameAt(float t) {
    show_.FrameMove(t);
    return DrawnFrame(0xFFFF00FFu, [&] { show_.Render(); });
  }

  HRESULT ResetTo(UINT width, UINT height) {
    show_.OnLostDevice();
    const HRESULT result = device_.Reset(width, height);
    if (SUCCEEDED(result)) show_.OnResetDevice();
    return result;
  }

  // The colour at a point given as fractions of the back buffer.
  static std::uint32_t At(const Pixels& pixels, float fx, float fy) {
    return pixels.RgbAt(static_cast<UINT>(fx * static_cast<float>(pixels.width)),
                        static_cast<UINT>(fy * static_cast<float>(pixels.height)));
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_SlideShow_Light show_;
};

TEST_F(DeviceReset, SameSizeResetDrawsTheSamePixels) {
  FrameAt(10.0f);
  const Pixels before = FrameAt(11.0f);
  ASSERT_EQ(At(before, 0.375f, 0.375f), kRed & 0xFFFFFF);
  ASSERT_EQ(At(before, 0.75f, 0.75f), kGrey & 0xFFFFFF);

  ASSERT_EQ(ResetTo(kWidth, kHeight), D3D_OK);
  EXPECT_GE(pictures_.lost, 1);  // every slide's light passes the notice on
  EXPECT_GE(pictures_.reset, 1);
  const Pixels after = FrameAt(11.0f);
  EXPECT_EQ(after.argb, before.argb);
}

TEST_F(DeviceReset, NewSizeKeepsTheSceneAndTheFade) {
  FrameAt(10.0f);
  const Pixels before = FrameAt(21.0f);  // 1 s into the 2 s fade-out: half black
  ASSERT_NEAR(static_cast<int>(before.RgbAt(63, 47) & 0xFF), 0x40, 1);
  ASSERT_EQ(ResetTo(96, 72), D3D_OK);
  const Pixels after = FrameAt(21.0f);
  ASSERT_EQ(after.width, 96u);
  ASSERT_EQ(after.height, 72u);
  for (float fx : {0.1f, 0.375f, 0.75f, 0.95f}) {
    for (float fy : {0.1f, 0.375f, 0.9f}) {
      SCOPED_TRACE(testing::Message() << fx << "," << fy);
      EXPECT_EQ(At(after, fx, fy), At(before, fx, fy));
    }
  }
  // The fade quad covers the new back buffer to its far corner.
  EXPECT_EQ(after.RgbAt(95, 71), before.RgbAt(63, 47));
}

TEST_F(DeviceReset, ShowGoesOnToTheNextSlideAfterAReset) {
  FrameAt(10.0f);
  ASSERT_EQ(ResetTo(kWidth, kHeight), D3D_OK);
  FrameAt(20.0f);
  FrameAt(24.0f);                        // the switch: start of the fade-in
  const Pixels next = FrameAt(26.5f);  // the second slide, fully in
  EXPECT_EQ(show_.Current().get(), show_.slides[1].get());
  EXPECT_EQ(At(next, 0.5f, 0.5f), kGreen & 0xFFFFFF);
  // Its light made its device states and pair when it started.
  EXPECT_NE(show_.slides[1]->light->TargetPair().Current(), nullptr);
}

TEST_F(DeviceReset, LostDeviceReleasesEveryLightsTargets) {
  FrameAt(10.0f);
  ASSERT_NE(show_.slides[0]->light->TargetPair().Current(), nullptr);
  show_.OnLostDevice();
  for (const auto& slide : show_.slides) {
    EXPECT_EQ(slide->light->TargetPair().Current(), nullptr);
    EXPECT_FALSE(slide->light->GetSceneTexture());
  }
}

}  // namespace
