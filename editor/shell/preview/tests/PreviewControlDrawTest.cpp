// Preview controls draw their handles on a real device: a grey picture of the
// back buffer's size through a plain 2D light, with the handles over it, read
// back. Normal handle pictures are red, highlighted ones blue.
#include <gtest/gtest.h>

#include <d3d9.h>

#include "DragTestSupport.h"
#include "PreviewControls.h"
#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/OwnTextures.h"
#include "render/QN_2D_Light.h"

namespace {

// The back buffer and the grey picture share this size, so picture pixels and read-back pixels
// coincide.
constexpr UINT kWidth = 320;
constexpr UINT kHeight = 240;
// The colours have no alpha byte, which is the form the read-back RGB values take.
constexpr std::uint32_t kGrey = 0x808080u;
constexpr std::uint32_t kBlue = 0x0000FFu;

// The editor's handle pictures: 62, 64-67 and 72 normal, 63, 68-71 and 74
// highlighted.
class HandlePictures final : public OwnTextureSource {
 public:
  IDirect3DTexture9* GetOwnTexture(int id) override {
    // Every id outside the highlighted set gets red, including ids the editor does not use.
    const bool highlighted = id == 63 || (id >= 68 && id <= 71) || id == 74;
    return highlighted ? blue.Get() : red.Get();
  }
  ComRef<IDirect3DTexture9> red = MakeSolidTexture(4, 4, 0xFFFF0000u);
  ComRef<IDirect3DTexture9> blue = MakeSolidTexture(4, 4, 0xFF0000FFu);
};

class PreviewControlDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    // The solid fill is made opaque so that the background reads back as exactly kGrey.
    pictures_.AddSolid(L"grey", 0xFF000000u | kGrey, kWidth, kHeight);
    light_.picture.AssignKey(ResourceKey{L"grey", 0});
    light_.CreateDeviceObjects();
    light_.Resize(kWidth, kHeight);
    SetOwnTextureSource(&handles_);
    // With left 50, right 250, top 40 and bottom 200, the corners fall at (50, 40), (250, 40),
    // (50, 200) and (250, 200).
    PlaceRectangle(rect_, 50, 250, 40, 200);
  }
  void TearDown() override {
    SetOwnTextureSource(nullptr);
    // The active handler is program-wide and would outlive the controls that the test destroys.
    SetActiveHandler(nullptr);
  }

  Pixels Draw(QN_ABObj& control) {
    // The magenta clear differs from both grey and the handle colours, so any pixel the background
    // misses shows up.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
    device_->BeginScene();
    light_.DrawBackground(false);
    control.DrawEditHandles(&light_, true);
    device_->EndScene();
    return ReadRenderTarget();
  }

  // A pulsing red handle over grey: more red than the picture, no more blue.
  static ::testing::AssertionResult IsNormalHandle(std::uint32_t rgb) {
    // A partly transparent red drawn over grey raises red above grey's 0x80 and cannot raise blue.
    const std::uint32_t r = (rgb >> 16) & 0xFF;
    const std::uint32_t b = rgb & 0xFF;
    if (r > 0x90 && b <= 0x80) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << rgb << " is no pulsing red handle";
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  // An object's rectangle and its centre, for the rectangle controls.
  MediaRectangle rect_;
  MediaParamTB<D3DXVECTOR3> position_{D3DXVECTOR3(150, 120, 0)};
  QN_2D_Light light_;
  HandlePictures handles_;
};

TEST_F(PreviewControlDraw, APointHandleIsHighlightedWhileItsHandlerIsActive) {
  MediaParamTB<D3DXVECTOR3> centre{D3DXVECTOR3(100, 80, 0)};
  PointEdidCtrl control(centre);

  Pixels idle = Draw(control);
  EXPECT_TRUE(IsNormalHandle(idle.RgbAt(100, 80)));
  // (120, 60) is 20 pixels from the centre in each direction and lies inside a square of side 50,
  // while (130, 80) is 30 pixels off and lies outside it.
  EXPECT_TRUE(IsNormalHandle(idle.RgbAt(120, 60))) << "a square of side 50";
  EXPECT_EQ(idle.RgbAt(130, 80), kGrey);

  SetActiveHandler(&control.handler);
  Pixels active = Draw(control);
  EXPECT_EQ(active.RgbAt(100, 80), kBlue);
  // Only the one 50 by 50 square is blue: the highlighted picture is drawn opaque and steady.
  EXPECT_EQ(active.CountRgb(kBlue, 0, 0, kWidth, kHeight), 50u * 50u);
}

TEST_F(PreviewControlDraw, EachBoltEndShowsItsOwnState) {
  MediaParamTB<D3DXVECTOR3> start{D3DXVECTOR3(60, 60, 0)};
  MediaParamTB<D3DXVECTOR3> end{D3DXVECTOR3(250, 180, 0)};
  StringEdidCtrl control(start, end);
  SetActiveHandler(&control.endHandler);

  Pixels pixels = Draw(control);
  EXPECT_TRUE(IsNormalHandle(pixels.RgbAt(60, 60)));
  // Only the end handler is active, so the start keeps pulsing.
  EXPECT_EQ(pixels.RgbAt(250, 180), kBlue);
}

TEST_F(PreviewControlDraw, RectangleCornersPulseUntilTheObjectIsTaken) {
  RectangleDragCtrl control(rect_, position_);
  const POINT corners[] = {{50, 40}, {250, 40}, {50, 200}, {250, 200}};

  Pixels idle = Draw(control);
  for (POINT corner : corners) EXPECT_TRUE(IsNormalHandle(idle.RgbAt(corner.x, corner.y)));
  EXPECT_EQ(idle.RgbAt(150, 120), kGrey);

  // The hit at the centre activates the move handler, and then all four corners show the
  // highlighted picture.
  EXPECT_EQ(control.HitTest({150, 120}), &control.moveHandler);
  Pixels taken = Draw(control);
  for (POINT corner : corners) EXPECT_EQ(taken.RgbAt(corner.x, corner.y), kBlue);
}

TEST_F(PreviewControlDraw, AResizedCornerAloneIsHighlighted) {
  ResizeRectCtrl control(rect_, position_);

  // (245, 195) is within reach of the bottom-right corner only, so only that corner turns blue.
  EXPECT_EQ(control.resizeHandler.HitTest({245, 195}), &control.resizeHandler.bottomRight);
  Pixels pixels = Draw(control);
  EXPECT_EQ(pixels.RgbAt(250, 200), kBlue);
  EXPECT_TRUE(IsNormalHandle(pixels.RgbAt(50, 40)));
  EXPECT_TRUE(IsNormalHandle(pixels.RgbAt(250, 40)));
  EXPECT_TRUE(IsNormalHandle(pixels.RgbAt(50, 200)));
}

}  // namespace
