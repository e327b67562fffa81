// Older projects imported on a real device. Each legacy light holds the
// engine light of its kind, made by the kind's factory with its device
// objects, showing the item's picture; the read selects the first slide as the
// legacy editor did, which fits its light and lays its objects out for its
// picture; and the converted slides draw their own pictures.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "LegacyFixtures.h"
#include "LegacySlideShow.h"
#include "SceneRootTestSupport.h"
#include "TestDevice.h"
#include "mfc/ArchiveString.h"
#include "mfc/File.h"
#include "objects/QN_BaseSpriteProp.h"
#include "render/CoreConnection.h"
#include "render/PictureLayout.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;

// Pictures of the view's shape (so that they fill it) in a size and a colour
// of their own, so that which picture is shown or laid out can be told apart.
constexpr std::array<std::uint32_t, 7> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                                   0x00FFFF, 0xFF00FF, 0x808080};
constexpr std::uint32_t ColourOf(int kind) { return kColours[static_cast<std::size_t>(kind)]; }
constexpr int PictureWidth(int kind) { return 8 + 4 * kind; }
constexpr int PictureHeight(int kind) { return 6 + 3 * kind; }

void GiveDistinctPictures(NewestFixture& fixture) {
  for (int kind = 0; kind < 7; ++kind) {
    const auto k = static_cast<std::size_t>(kind);
    fixture.pictures[k] =
        PictureOf(std::wstring(NewestFixture::kNames[k]) + L".bmp", ColourOf(kind), PictureWidth(kind), PictureHeight(kind));
  }
}

// The owners of a legacy light's sprite objects (the objects whose layout
// follows the picture).
std::vector<QN_ViewObjCtrl*> SpriteOwners(AbstractLight& light) {
  std::vector<QN_ViewObjCtrl*> owners;
  for (const auto& object : light.Media().objects)
    if (auto* owner = dynamic_cast<QN_BaseSpriteProp*>(object->Owner())) owners.push_back(owner);
  return owners;
}

// Every channel within tolerance of the other colour's.
bool Near(std::uint32_t rgb, std::uint32_t other, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((rgb >> shift) & 0xFF);
    const int b = static_cast<int>((other >> shift) & 0xFF);
    if (a - b > tolerance || b - a > tolerance) return false;
  }
  return true;
}

testing::AssertionResult LaidOutFor(const QN_ViewObjCtrl& owner, int width, int height) {
  const MediaRectangle& r = owner.pixelRegion;
  const int expected[4] = {static_cast<int>(owner.regionLeft * static_cast<float>(width)),
                           static_cast<int>(owner.regionTop * static_cast<float>(height)),
                           static_cast<int>(owner.regionRight * static_cast<float>(width)),
                           static_cast<int>(owner.regionBottom * static_cast<float>(height))};
  const int actual[4] = {r.left.Value(), r.top.Value(), r.right.Value(), r.bottom.Value()};
  for (int i = 0; i < 4; ++i)
    if (actual[i] != expected[i])
      return testing::AssertionFailure() << "edge " << i << " is " << actual[i] << ", not " << expected[i];
  return testing::AssertionSuccess();
}

class LegacyImportOnDevice : public SceneRootTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    GiveDistinctPictures(fixture_);
  }

  TestDevice device_{kWidth, kHeight};
  NewestFixture fixture_;
};

TEST_F(LegacyImportOnDevice, EachLegacyLightShowsTheItemsPictureThroughTheEngineLightOfItsKind) {
  const std::unique_ptr<SlideShowLight> show = ReadLegacyShow(fixture_.File());
  ASSERT_EQ(show->Slides().size(), 7u);
  for (int kind = 0; kind < 7; ++kind) {
    SCOPED_TRACE(kind);
    QN_2D_Light& engine = show->Slides()[static_cast<std::size_t>(kind)]->Light().EngineLight();
    EXPECT_NE(engine.GetPictureQuad().Texture(), nullptr);
    EXPECT_EQ(engine.GetPictureWidth(), static_cast<std::uint32_t>(PictureWidth(kind)));
    EXPECT_EQ(engine.GetPictureHeight(), static_cast<std::uint32_t>(PictureHeight(kind)));
    // The factory made the device objects: the picture quad has its buffer.
    EXPECT_TRUE(engine.GetPictureQuad().vertexBuffer);
  }
}

TEST_F(LegacyImportOnDevice, TheReadSelectsTheFirstSlideWhoseObjectsFollowItsPicture) {
  const std::unique_ptr<SlideShowLight> show = ReadLegacyShow(fixture_.File());
  ASSERT_EQ(show->Slides().size(), 7u);
  AbstractLight& first = show->Slides()[0]->Light();
  // The last picture set was the last item's; the selection laid out the first's.
  EXPECT_EQ(PublishedPictureLayout().pictureWidth, static_cast<std::uint32_t>(PictureWidth(0)));
  EXPECT_EQ(PublishedPictureLayout().pictureHeight, static_cast<std::uint32_t>(PictureHeight(0)));
  EXPECT_EQ(first.EngineLight().TargetPair().Width(), kWidth);
  const std::vector<QN_ViewObjCtrl*> sprites = SpriteOwners(first);
  ASSERT_EQ(sprites.size(), 2u);  // the fish and the flower
  for (QN_ViewObjCtrl* sprite : sprites) EXPECT_TRUE(LaidOutFor(*sprite, PictureWidth(0), PictureHeight(0)));

  // Laid out for another picture meanwhile, they follow the first slide's
  // picture again when it is selected.
  show->Slides()[6]->Light().EngineLight().Resize(kWidth, kHeight);
  for (QN_ViewObjCtrl* sprite : sprites) {
    sprite->SyncPixelRegion();
    ASSERT_TRUE(LaidOutFor(*sprite, PictureWidth(6), PictureHeight(6)));
  }
  first.Select(0, 0);
  EXPECT_EQ(PublishedPictureLayout().pictureWidth, static_cast<std::uint32_t>(PictureWidth(0)));
  for (QN_ViewObjCtrl* sprite : sprites) EXPECT_TRUE(LaidOutFor(*sprite, PictureWidth(0), PictureHeight(0)));
}

// Each converted slide shown in the root draws its own picture with its
// light's settings: the plain and underwater slides fill the view with their
// picture and the flame its upper half; the lake tints the water below the
// picture; the rings refract their picture; the falling code draws on its
// black background; the glass ball shows the slide's picture in front of its
// own background picture.
TEST_F(LegacyImportOnDevice, EveryConvertedSlideDrawsItsOwnPictureWithItsSettings) {
  QN_SlideShow_Media root;
  root.SetViewSize(kWidth, kHeight);
  // The edit handles pulse with the clock; only the scene is looked at.
  root.SetOverlay(false);
  root.ShowFirstSlide();
  LoadProjectBytes(root, fixture_.File(), ImportLegacyProject);
  ASSERT_EQ(root.slides.size(), 7u);
  // The plain slide's objects draw over its picture at places of their own.
  root.slides[0]->objects.clear();
  constexpr UINT kAll = kWidth * kHeight;
  const auto frameOf = [&](int kind) {
    root.SlideList().SelectItem(kind);
    EXPECT_EQ(root.Current().get(), root.slides[static_cast<std::size_t>(kind)].get());
    root.FrameMove(0.5f);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    root.Render();
    return ReadRenderTarget();
  };
  for (int kind : {kPlainLight, kUnderwaterLight})
    EXPECT_EQ(frameOf(kind).CountRgb(ColourOf(kind), 0, 0, kWidth, kHeight), kAll) << kind;
  // The fire stands on the lower part of the picture.
  EXPECT_EQ(frameOf(kFlameLight).CountRgb(ColourOf(kFlameLight), 0, 0, kWidth, kHeight / 2), kAll / 2);
  const Pixels lake = frameOf(kLakeMirrorLight);
  EXPECT_TRUE(Near(lake.RgbAt(2, 2), ColourOf(kLakeMirrorLight), 0x10));
  EXPECT_FALSE(Near(lake.RgbAt(kWidth / 2, kHeight - 3), ColourOf(kLakeMirrorLight), 0x20));
  EXPECT_TRUE(Near(frameOf(kWaterRingsLight).RgbAt(kWidth / 2, kHeight / 2), ColourOf(kWaterRingsLight), 0x20));
  const Pixels code = frameOf(kFallingCodeLight);
  EXPECT_EQ(code.RgbAt(2, 2), 0u);
  EXPECT_EQ(code.CountRgb(ColourOf(kFallingCodeLight), 0, 0, kWidth, kHeight), 0u);
  const Pixels ball = frameOf(kGlassBallLight);
  EXPECT_EQ(ball.RgbAt(kWidth / 2, kHeight / 2), ColourOf(kGlassBallLight));
  EXPECT_TRUE(Near(ball.RgbAt(2, 2), 0x000002, 2));
}

}  // namespace
