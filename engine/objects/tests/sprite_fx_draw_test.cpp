// The effect-drawn sprite objects on the test device, through a 2D light and
// the library's own effects (Lorvask.dll beside the test, as beside the
// programs): the discharge blooms its bolt into the scene, the explosion
// draws a ball of fire at its place, the text shows its letters in its box;
// each leaves the rest of the picture as it was. Pixels are read back from
// the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "SlideTestSupport.h"
#include "SpriteTestSupport.h"
#include "TestDevice.h"
#include "objects/QN_DischargeFXConstructor.h"
#include "objects/QN_ExplosionConstructor.h"
#include "objects/QN_FXObj.h"
#include "objects/QN_GlowingObj.h"
#include "objects/QN_StaticTextConstructor.h"
#include "render/QN_2D_Light.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kWidth = 128;
constexpr UINT kHeight = 64;
constexpr D3DCOLOR kGrey = 0xFF808080u;
constexpr D3DCOLOR kBlack = 0xFF000000u;
const ResourceKey kImage{L"particle.png", 1};
const ResourceKey kGlow{L"glow.png", 2};

int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int Blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }

int Distance(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(Red(a) - Red(b)), std::abs(Green(a) - Green(b)), std::abs(Blue(a) - Blue(b))});
}

// Pixels of [x0, x1) x [y0, y1) that differ from colour by more than a rounding.
int Changed(const Pixels& p, D3DCOLOR colour, UINT x0, UINT y0, UINT x1, UINT y1) {
  int changed = 0;
  for (UINT y = y0; y < y1; ++y)
    for (UINT x = x0; x < x1; ++x)
      if (Distance(p.At(x, y), colour) > 3) ++changed;
  return changed;
}

class SpriteFxDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    SetPictureSize(kWidth, kHeight);
    PlacePicture(manager_, kImage, {MakeSolidTexture(8, 8, 0xFFFFFFFFu)}, 8, 8);
    PlacePicture(manager_, kGlow, {MakeSolidTexture(8, 8, 0xFFFFFFFFu)}, 8, 8);
  }

  void ShowPicture(D3DCOLOR colour) {
    pictures_.AddSolid(L"picture", colour, kWidth, kHeight);
    light_.picture.AssignKey(ResourceKey{L"picture", 0});
    light_.CreateDeviceObjects();
    light_.Resize(kWidth, kHeight);
    light_.GetSceneTexture() = MakeSolidTexture(kWidth, kHeight, colour);
  }

  Pixels Draw(QN_ABObj& runtime) {
    return DrawnFrame(0xFFFF00FFu, [&] {
      light_.DrawBackground(false);
      runtime.Render(&light_);
    });
  }

  // The scene clock runs on by seconds, in steps of 0.02 s.
  void Run(QN_ABObj& runtime, float seconds) {
    const int steps = static_cast<int>(seconds * 50 + 0.5f);
    for (int step = 0; step < steps; ++step) runtime.Update(static_cast<float>(++ticks_) * 0.02f);
  }

  int ticks_ = 0;
  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_2D_Light light_;
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
};

// A level bolt across the middle, 10 pixels thick: the glow lights the scene
// along it, in either combine mode; the rows far from it keep the picture.
TEST_F(SpriteFxDraw, TheDischargeBloomsItsBoltIntoTheScene) {
  ShowPicture(kGrey);
  for (int blendMode : {1, 0}) {
    QN_DischargeFXConstructor discharge;
    discharge.count.StoreQuietly(4);
    discharge.size.StoreQuietly(10);
    discharge.blendMode.StoreQuietly(blendMode);
    discharge.deviation.SetValue(0, nullptr);
    discharge.startPoint.StoreQuietly(D3DXVECTOR3(8, 32, 0));
    discharge.endPoint.StoreQuietly(D3DXVECTOR3(120, 32, 0));
    discharge.image.AssignKey(kImage);
    discharge.glowImage.AssignKey(kGlow);
    const auto runtime = std::unique_ptr<QN_GlowingObj>(static_cast<QN_GlowingObj*>(discharge.CreateRuntimeObject()));
    ASSERT_NE(runtime->Glow().effect.Get(), nullptr) << "library effect not loaded";
    ASSERT_NE(runtime->GlowTarget().Current(), nullptr);
    Run(*runtime, 0.2f);
    const Pixels p = Draw(*runtime);
    EXPECT_GT(Changed(p, kGrey, 16, 30, 112, 34), 300) << "blend mode " << blendMode;
    EXPECT_GT(Red(p.At(64, 32)), 0x80 + 40) << "blend mode " << blendMode;
    EXPECT_EQ(Changed(p, kGrey, 0, 0, kWidth, 20), 0) << "blend mode " << blendMode;
    EXPECT_EQ(Changed(p, kGrey, 0, 46, kWidth, kHeight), 0) << "blend mode " << blendMode;
  }
}

// Without the scene drawn so far the glow would blank the picture: it draws
// nothing instead.
TEST_F(SpriteFxDraw, TheDischargeDrawsNothingWithoutTheSceneTexture) {
  ShowPicture(kGrey);
  light_.GetSceneTexture().Reset();
  QN_DischargeFXConstructor discharge;
  const auto runtime = std::unique_ptr<QN_ABObj>(discharge.CreateRuntimeObject());
  Run(*runtime, 0.1f);
  EXPECT_EQ(Changed(Draw(*runtime), kGrey, 0, 0, kWidth, kHeight), 0);
}

// A ball at (64, 32), 48 pixels across, at full size: bright in its middle,
// nothing beyond its quad; after its stages it vanishes.
TEST_F(SpriteFxDraw, TheExplosionDrawsABallOfFireAtItsPlace) {
  ShowPicture(kBlack);
  QN_ExplosionConstructor explosion;
  explosion.UseLibraryEffect(QN_ExplosionConstructor::kEffectId);
  explosion.size.StoreQuietly(48);
  explosion.stageTwo.StoreQuietly(1000);
  explosion.pause.StoreQuietly(1000);
  explosion.secondColour.StoreQuietly(0xFFFFFFul);
  explosion.image.AssignKey(kImage);
  explosion.glowImage.AssignKey(kGlow);
  explosion.position.StoreQuietly(D3DXVECTOR3(64, 32, 0));
  const auto runtime = std::unique_ptr<QN_FXObj>(static_cast<QN_FXObj*>(explosion.CreateRuntimeObject()));
  ASSERT_NE(runtime->Stat().effect.Get(), nullptr) << "library effect not loaded";
  Run(*runtime, 0.5f);
  const Pixels shown = Draw(*runtime);
  EXPECT_GT(Red(shown.At(64, 32)), 150);
  EXPECT_GT(Changed(shown, kBlack, 52, 20, 76, 44), 200);
  EXPECT_EQ(Changed(shown, kBlack, 0, 0, 38, kHeight), 0);
  EXPECT_EQ(Changed(shown, kBlack, 90, 0, kWidth, kHeight), 0);
  Run(*runtime, 1.0f);
  EXPECT_EQ(Changed(Draw(*runtime), kBlack, 0, 0, kWidth, kHeight), 0) << "gone during the pause";
}

// Letters in the text's colour (red) inside the box, nothing outside it; an
// empty text draws nothing at all.
TEST_F(SpriteFxDraw, TheTextShowsItsLettersInItsBox) {
  ShowPicture(kBlack);
  for (const wchar_t* words : {L"HHH", L""}) {
    QN_StaticTextConstructor text;
    text.UseLibraryEffect(QN_StaticTextConstructor::kEffectId);
    text.text.StoreQuietly(words);
    text.font.StoreQuietly(FontDescription{40, 700, false, L"Arial"});
    text.width.StoreQuietly(96);
    text.height.StoreQuietly(48);
    text.position.StoreQuietly(D3DXVECTOR3(64, 32, 0));
    text.hold.StoreQuietly(10000);
    text.horizontalAlignment.StoreQuietly(QN_StaticTextConstructor::kCentre);
    text.verticalAlignment.StoreQuietly(QN_StaticTextConstructor::kMiddle);
    const auto runtime = std::unique_ptr<QN_FXObj>(static_cast<QN_FXObj*>(text.CreateRuntimeObject()));
    const auto& clone = static_cast<const QN_StaticTextConstructor&>(runtime->Stat());
    ASSERT_NE(clone.effect.Get(), nullptr) << "library effect not loaded";
    ASSERT_NE(clone.TextTexture(), nullptr);
    Run(*runtime, 0.1f);
    const Pixels p = Draw(*runtime);
    const int lit = Changed(p, kBlack, 16, 8, 112, 56);
    if (*words) {
      EXPECT_GT(lit, 100);
      int red = 0;
      for (UINT y = 8; y < 56; ++y)
        for (UINT x = 16; x < 112; ++x)
          if (Red(p.At(x, y)) > 128 && Green(p.At(x, y)) < 40 && Blue(p.At(x, y)) < 40) ++red;
      EXPECT_GT(red, 30) << "the letters take the quad's red";
    } else {
      EXPECT_EQ(lit, 0);
    }
    EXPECT_EQ(Changed(p, kBlack, 0, 0, 14, kHeight), 0);
    EXPECT_EQ(Changed(p, kBlack, 114, 0, kWidth, kHeight), 0);
  }
}

// A box wider than the device's largest texture (the editor keeps a box the
// user drew on the picture as drawn): the text is drawn from the widest target
// the device makes, stretched over the box, and the box keeps its size.
TEST_F(SpriteFxDraw, ABoxBeyondTheDevicesLargestTargetIsDrawnFromTheLargestAndKeepsItsSize) {
  ShowPicture(kBlack);
  D3DCAPS9 caps{};
  ASSERT_TRUE(SUCCEEDED(device_->GetDeviceCaps(&caps)));
  const unsigned int wide = static_cast<unsigned int>(caps.MaxTextureWidth) + 64;
  QN_StaticTextConstructor text;
  text.UseLibraryEffect(QN_StaticTextConstructor::kEffectId);
  text.text.StoreQuietly(L"HHH");
  text.width.StoreQuietly(wide);
  text.height.StoreQuietly(48);
  text.position.StoreQuietly(D3DXVECTOR3(64, 32, 0));
  text.hold.StoreQuietly(10000);
  const auto runtime = std::unique_ptr<QN_FXObj>(static_cast<QN_FXObj*>(text.CreateRuntimeObject()));
  const auto& clone = static_cast<const QN_StaticTextConstructor&>(runtime->Stat());
  ASSERT_NE(clone.TextTexture(), nullptr) << "a target for the box";
  D3DSURFACE_DESC desc{};
  ASSERT_TRUE(SUCCEEDED(clone.TextTexture()->GetLevelDesc(0, &desc)));
  EXPECT_EQ(desc.Width, caps.MaxTextureWidth);
  EXPECT_EQ(desc.Height, 48u);
  EXPECT_EQ(clone.width.Value(), wide) << "the stored size stays";
  Run(*runtime, 0.1f);
  Draw(*runtime);
}

}  // namespace
