// The flame light in a slide on a real device, with the library's fire and
// heat-haze effect sources: the fire band along the bottom of the picture and
// its offset, the haze pass that ends the slide's render-to-texture chain, the
// settings it uploads, the fallback when the haze cannot be loaded, a device
// reset, and the record read back through the light registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "SlideTestSupport.h"
#include "StockResources.h"
#include "LightRecords.h"
#include "TestBytes.h"
#include "TestDevice.h"
#include "core/MediaParam.h"
#include "core/QN_DocResManager.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "core/SharedRef.h"
#include "render/CoreConnection.h"
#include "render/QN_FlameLight.h"
#include "render/QN_SlideContainer.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

// The device and the pictures share one side length, so picture texels fall one to one on screen
// pixels.
constexpr UINT kSide = 64;
// A dark colour whose red (40) stays far below the flame threshold of red above 180.
constexpr D3DCOLOR kPictureColour = D3DCOLOR_ARGB(255, 40, 60, 90);
// Any pixel that still holds this clear colour after a frame was not drawn by the slide.
constexpr D3DCOLOR kClear = 0xFFFF00FFu;
const ResourceKey kPictureKey{L"picture", 0};

// Black and white stripes eight pixels wide: any sideways shift shows.
D3DCOLOR StripeTexel(UINT x, UINT) { return (x / 8) % 2 ? 0xFFFFFFFFu : 0xFF000000u; }

// Rough noise in red and green, the two channels the haze reads.
D3DCOLOR NoiseTexel(UINT x, UINT y) {
  // Unsigned arithmetic wraps, so the same x and y always give the same value. Its low byte
  // becomes red, the next byte green, and blue is fixed at 128.
  unsigned h = x * 374761393u + y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return D3DCOLOR_ARGB(255, h & 0xFF, (h >> 8) & 0xFF, 128);
}

// Channel extraction for A8R8G8B8 values, with alpha in the top byte.
int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }
int Blue(std::uint32_t argb) { return static_cast<int>(argb & 0xFF); }

::testing::AssertionResult IsPicture(std::uint32_t argb) {
  // A tolerance of 2 per channel absorbs rounding from filtering around 40, 60, 90.
  if (std::abs(Red(argb) - 40) <= 2 && std::abs(Green(argb) - 60) <= 2 && std::abs(Blue(argb) - 90) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << argb << " is not the picture";
}

// The band's flames over the dark picture.
::testing::AssertionResult IsFlame(std::uint32_t argb) {
  // Only red is tested, because the picture's own red is 40.
  if (Red(argb) > 180) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << argb << " is no flame";
}

// Pixels of the stripes' insides (away from their edges) that are not the
// stripe's own colour, of all those inside pixels in rows [y0, y1).
double ShiftedStripeShare(const Pixels& pixels, UINT y0, UINT y1) {
  // For an empty row range, inside stays 0 and the share is 0.
  int inside = 0, shifted = 0;
  for (UINT y = y0; y < y1; ++y) {
    for (UINT x = 0; x < kSide; ++x) {
      // Keeps columns 2 to 5 of each eight-wide stripe, away from the edges where filtering blends
      // black and white.
      if (x % 8 < 2 || x % 8 > 5) continue;
      ++inside;
      // For example, x = 10 lies in stripe 1, which is white, so green is expected at 255 and
      // anything under 215 counts as shifted.
      const int expected = (x / 8) % 2 ? 255 : 0;
      if (std::abs(Green(pixels.At(x, y)) - expected) > 40) ++shifted;
    }
  }
  return inside ? static_cast<double>(shifted) / inside : 0.0;
}

// Pixels where nothing was drawn over the cleared back buffer.
std::size_t UndrawnPixels(const Pixels& pixels) { return pixels.CountRgb(kClear & 0xFFFFFF, 0, 0, kSide, kSide); }

// Counts change notices from an observed parameter, to show whether the light itself rewrote a
// setting.
class ChangeCounter final : public MediaControlT<MediaParamTB<int>> {
 public:
  void OnParamChanged(MediaControl*) override { ++changes; }
  int changes = 0;
};

class FlameLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    // Without either compiled effect the rest of the test has no meaning, so the test stops here
    // and prints the effect source.
    ASSERT_TRUE(StoreCompiledEffect(manager_, QN_FireFX::kEffectId, FIRE_EFFECT)) << FIRE_EFFECT;
    ASSERT_TRUE(StoreCompiledEffect(manager_, BumpDistortLayer::kEffectId, HAZE_EFFECT)) << HAZE_EFFECT;
    // A solid picture makes any pixel of another colour come from the band or the haze.
    StorePicture(manager_, kPictureKey, MakeSolidTexture(kSide, kSide, kPictureColour), kSide, kSide);
    // A flame shape that burns all along the band, calm noise under it.
    StorePicture(manager_, LibraryKey(QN_FlameLight::kFirePatternId), MakeSolidTexture(16, 16, 0xFFFFFFFFu), 16,
                 16);
    StorePicture(manager_, LibraryKey(QN_FlameLight::kFireNoiseId), MakeSolidTexture(16, 16, 0xFF808080u), 16, 16);
    // The bump image sized like the picture, with the red and green noise the haze reads.
    StorePicture(manager_, LibraryKey(BumpDistortLayer::kBumpImageId), MakeTexture(kSide, kSide, NoiseTexel), kSide,
                 kSide);
    auto light = std::make_unique<QN_FlameLight>();
    // The raw pointer is taken before ownership moves into the slide, and it stays valid while
    // slide_ holds the light.
    light_ = light.get();
    light_->picture.AssignKey(kPictureKey);
    slide_->light = SharedRef<QN_2D_Light>(std::move(light));
  }

  // Releases what the ScreenLayout singleton holds, because each test builds a fresh device.
  void TearDown() override { ScreenLayout::Instance().ReleaseDeviceObjects(); }

  // As the slide show starts a slide: rebuilt, sized, reset; then one frame
  // of the light's clocks.
  void Start() {
    slide_->Rebuild();
    slide_->ResizeLight(kSide, kSide);
    slide_->ResetObjects();
    // Starts the clocks at 1.0, so FrameMove(1.1f) later is a 0.1 s step and FrameMove(1.15f) a
    // 0.15 s step.
    slide_->FrameMove(1.0f);
  }

  Pixels Draw() {
    // Renders without asking for a cleared background and then draws the overlay, returning the
    // pixels DrawnFrame gives back with kClear as its clear colour.
    return DrawnFrame(kClear, [&] {
      slide_->Render(false);
      slide_->DrawOverlay();
    });
  }

  void UseStripedPicture() {
    // Stores the stripes under the same key as the solid picture, replacing it.
    StorePicture(manager_, kPictureKey, MakeTexture(kSide, kSide, StripeTexel), kSide, kSide);
  }

  // Members are built in declaration order and destroyed in reverse, so scope_ ends before
  // manager_ is destroyed.
  TestDevice device_{kSide, kSide};
  QN_DocResManager manager_;
  // Makes manager_ the current resource manager for the fixture's lifetime.
  CurrentDocResManagerScope scope_{manager_};
  SharedRef<QN_SlideContainer> slide_ = MakeShared<QN_SlideContainer>();
  QN_FlameLight* light_ = nullptr;
};

TEST_F(FlameLightTest, FireBandRisesFromThePicturesFootByItsOffset) {
  struct BandCase {
    unsigned int offset;
    UINT lastPictureRow;  // above the band
    UINT firstFlameRow;
  };
  // The band is 0.65 of the picture high (41.6 rows); each unit of offset
  // moves it 0.32 rows down.
  const BandCase cases[] = {{0, 19, 26}, {40, 32, 39}, {100, 51, 58}};
  // The haze is off so that no row is shifted, and band edges can be checked by row.
  light_->distortionOn.SetValue(0, nullptr);
  Start();
  // Worked cases: the band is 41.6 rows, so at offset 0 its top lies at 64 - 41.6 = 22.4, between
  // rows 19 and 26. Offset 40 moves it 12.8 rows, to 35.2, between 32 and 39. Offset 100 moves it
  // 32 rows, to 54.4, between 51 and 58.
  for (const BandCase& c : cases) {
    light_->fireOffset.SetValue(c.offset, nullptr);
    // The quad is laid out again after each offset change, before drawing.
    light_->LayoutFireQuad();
    const Pixels pixels = Draw();
    // Left edge, middle and right edge: the band covers the full width.
    for (UINT x : {2u, 32u, 61u}) {
      EXPECT_TRUE(IsPicture(pixels.At(x, 2))) << "offset " << c.offset;
      EXPECT_TRUE(IsPicture(pixels.At(x, c.lastPictureRow))) << "offset " << c.offset << ", x " << x;
      for (UINT y = c.firstFlameRow; y < kSide; y += 5)
        EXPECT_TRUE(IsFlame(pixels.At(x, y))) << "offset " << c.offset << ", x " << x << ", y " << y;
    }
  }
}

TEST_F(FlameLightTest, WithTheFireOffOnlyThePictureIsDrawn) {
  light_->distortionOn.SetValue(0, nullptr);
  light_->fireOn.SetValue(0, nullptr);
  Start();
  const Pixels pixels = Draw();
  // All 64 x 64 = 4096 pixels must hold exactly the picture colour.
  EXPECT_EQ(pixels.CountRgb(kPictureColour & 0xFFFFFF, 0, 0, kSide, kSide), std::size_t{kSide} * kSide);
}

TEST_F(FlameLightTest, PictureAndBandAreDrawnEvenWhenTheSlideAsksForAClearedBackground) {
  light_->distortionOn.SetValue(0, nullptr);
  Start();
  device_->BeginScene();
  // true asks for a cleared background, and the test checks that picture and band still appear.
  slide_->Render(true);
  device_->EndScene();
  const Pixels pixels = ReadRenderTarget();
  EXPECT_TRUE(IsPicture(pixels.At(32, 4)));
  EXPECT_TRUE(IsFlame(pixels.At(32, 50)));
}

TEST_F(FlameLightTest, HazeRedrawsTheWholeSceneOntoTheBackBuffer) {
  UseStripedPicture();
  light_->fireOn.SetValue(0, nullptr);
  light_->bumpLayer.strength.SetValue(4000, nullptr);  // shifts of up to two fifths of the picture
  Start();
  // Asserted because the rest of the test relies on the scene going through the texture chain.
  ASSERT_TRUE(light_->NeedsSceneTexture());
  // Kept so the test can check that the chain hands the target back to the back buffer.
  const ComRef<IDirect3DSurface9> backBuffer = CurrentRenderTarget();
  const Pixels hazy = Draw();
  EXPECT_EQ(CurrentRenderTarget().Get(), backBuffer.Get()) << "the chain ends on the back buffer";
  EXPECT_EQ(UndrawnPixels(hazy), 0u);
  // More than 15% of stripe interiors must have moved to the other stripe's colour.
  EXPECT_GT(ShiftedStripeShare(hazy, 0, kSide), 0.15);

  // Without strength the pass hands the scene on as it is.
  light_->bumpLayer.strength.SetValue(0, nullptr);
  // A frame step is needed before the new strength takes effect in the drawn picture.
  slide_->FrameMove(1.1f);
  const Pixels calm = Draw();
  // Exactly zero: not one stripe interior may move once the strength is 0.
  EXPECT_EQ(ShiftedStripeShare(calm, 0, kSide), 0.0);
}

TEST_F(FlameLightTest, HazeLiesOverTheFireBandAndThePictureAboveIt) {
  UseStripedPicture();
  light_->bumpLayer.strength.SetValue(4000, nullptr);
  Start();
  const Pixels pixels = Draw();
  EXPECT_EQ(UndrawnPixels(pixels), 0u);
  // Rows 0 to 17 lie above the band, so any shift there comes from the haze alone.
  EXPECT_GT(ShiftedStripeShare(pixels, 0, 18), 0.15) << "the picture above the band shimmers";
  // Row 50 lies inside the band, and every seventh column from 2 must still show flame through the
  // haze.
  for (UINT x = 2; x < kSide; x += 7) EXPECT_TRUE(IsFlame(pixels.At(x, 50))) << x;
}

TEST_F(FlameLightTest, WithoutTheHazeTheSlideDrawsStraightToTheBackBuffer) {
  UseStripedPicture();
  light_->fireOn.SetValue(0, nullptr);
  light_->distortionOn.SetValue(0, nullptr);
  Start();
  // With both fire and haze off, no scene texture is asked for, so the slide draws directly.
  EXPECT_FALSE(light_->NeedsSceneTexture());
  const Pixels pixels = Draw();
  EXPECT_EQ(ShiftedStripeShare(pixels, 0, kSide), 0.0);
}

TEST_F(FlameLightTest, FrameMoveUploadsTheHazeSettings) {
  // A 64 x 32 picture gives an aspect of 0.5, which is what the y bump scale is multiplied by.
  StorePicture(manager_, kPictureKey, MakeSolidTexture(kSide, kSide / 2, kPictureColour), kSide, kSide / 2);
  Start();
  slide_->FrameMove(1.1f);
  ID3DXEffect* effect = light_->bumpLayer.effect.Get();
  ASSERT_NE(effect, nullptr);
  const float c = light_->bumpLayer.speed.ClockTime();
  // The first step of 0.1 s is raised to 0.2 s, the next adds 0.1 s, and the clock factor 0.05
  // gives (0.2 + 0.1) x 0.05 = 0.015.
  EXPECT_NEAR(c, (0.2f + 0.1f) * 0.05f, 1e-6f) << "the first step is cut to 0.2 s";
  float strength = 0, offset[2] = {}, scale[2] = {};
  // Reads back, by parameter name, what FrameMove wrote into the effect.
  effect->GetFloat("stenght", &strength);
  effect->GetFloatArray("Offset", offset, 2);
  effect->GetFloatArray("bump_scale", scale, 2);
  EXPECT_FLOAT_EQ(strength, 0.0025f);
  // The offset runs forward in x and backward in y with the same clock.
  EXPECT_FLOAT_EQ(offset[0], c);
  EXPECT_FLOAT_EQ(offset[1], -c);
  // 0.208 in x times the aspect 0.5 gives 0.104 in y.
  EXPECT_NEAR(scale[0], 0.208f, 1e-6f);
  EXPECT_NEAR(scale[1], 0.104f, 1e-6f) << "times the picture's aspect";

  // A bump scale of 0 is uploaded as 1 in x and the aspect, 0.5, in y.
  light_->bumpLayer.bumpScale.SetValue(0, nullptr);
  slide_->FrameMove(1.2f);
  effect->GetFloatArray("bump_scale", scale, 2);
  EXPECT_FLOAT_EQ(scale[0], 1.0f);
  EXPECT_FLOAT_EQ(scale[1], 0.5f);
}

TEST_F(FlameLightTest, FireOfTheLightRunsOnTheSlidesClock) {
  Start();
  const float before = light_->fire.EffectTime();
  slide_->FrameMove(1.15f);
  // The fire's time follows the slide's clock: 1.15 - 1.0 = 0.15.
  EXPECT_NEAR(light_->fire.EffectTime() - before, 0.15f, 1e-5f);
}

TEST_F(FlameLightTest, HazeThatCannotBeLoadedIsNotDrawnButStaysTheUsersChoice) {
  // Removing the haze effect from the working set makes its load fail when the slide is started.
  manager_.Table().workingSet.erase(LibraryKey(BumpDistortLayer::kEffectId));
  UseStripedPicture();
  light_->fireOn.SetValue(0, nullptr);
  ChangeCounter counter;
  // Any rewrite of distortionOn by the light would raise counter.changes.
  counter.Observe(&light_->distortionOn);
  Start();
  EXPECT_EQ(light_->distortionOn.Value(), 1);
  EXPECT_EQ(counter.changes, 0) << "the choice is not touched";
  EXPECT_FALSE(light_->NeedsSceneTexture());
  const Pixels drawn = Draw();
  EXPECT_EQ(ShiftedStripeShare(drawn, 0, kSide), 0.0);
  EXPECT_EQ(UndrawnPixels(drawn), 0u);
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& stream) { light_->Write(stream); });
  // After the version 2 header come fireOn = 0 (the fire was switched off) and distortionOn = 1.
  const Bytes head = RecordHeaderBytes(L"QN_FlameLight", 2) + Le32(0) + Le32(1);
  EXPECT_EQ(Bytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(head.size())), head)
      << "the project keeps the haze as the user set it";
}

// The chain is begun only for a light that needs the scene texture, and the
// haze pass is what ends it: switching the haze off and on again (as the
// editor's check box does) while its effect is missing must not leave the
// scene in a texture that nobody draws.
TEST_F(FlameLightTest, HazeSwitchedBackOnWithoutItsEffectNeverBlanksTheScene) {
  manager_.Table().workingSet.erase(LibraryKey(BumpDistortLayer::kEffectId));
  UseStripedPicture();
  light_->fireOn.SetValue(0, nullptr);
  Start();
  ChangeCounter user;
  // Switches the haze off and then on, passing &user as the changer as the editor would, and draws
  // after each switch.
  for (int on : {0, 1}) {
    light_->distortionOn.SetValue(on, &user);
    SCOPED_TRACE(on);
    EXPECT_FALSE(light_->NeedsSceneTexture());
    const Pixels drawn = Draw();
    // Every pixel is drawn, so the scene never stays in an undrawn texture.
    EXPECT_EQ(UndrawnPixels(drawn), 0u);
    EXPECT_EQ(ShiftedStripeShare(drawn, 0, kSide), 0.0);
  }
}

TEST_F(FlameLightTest, DrawsTheSameAfterTheDeviceWasLostAndReset) {
  UseStripedPicture();
  light_->bumpLayer.strength.SetValue(500, nullptr);
  Start();
  const Pixels before = Draw();
  // Lost, device reset, objects reset, light resized: the order a device reset goes through here.
  slide_->OnLostDevice();
  ASSERT_EQ(device_.Reset(), D3D_OK);
  slide_->ResetObjects();
  slide_->ResizeLight(kSide, kSide);
  // The target pair must exist again before drawing, or the haze chain would have nowhere to
  // render.
  ASSERT_NE(light_->TargetPair().Current(), nullptr) << "the pair is made again";
  const Pixels after = Draw();
  // The whole frame must match the earlier one pixel for pixel.
  EXPECT_EQ(after.argb, before.argb);
}

TEST_F(FlameLightTest, FactoryMakesALightReadyToDraw) {
  const std::unique_ptr<QN_FlameLight> light = CreateFlameLight(L"ignored");
  EXPECT_NE(light->fire.effect.Get(), nullptr);
  EXPECT_NE(light->fire.patternTexture.Get(), nullptr);
  EXPECT_NE(light->bumpLayer.effect.Get(), nullptr);
  EXPECT_NE(light->bumpLayer.bumpTexture.Get(), nullptr);
  EXPECT_NE(light->fireQuad.vertexBuffer.Get(), nullptr);
  EXPECT_EQ(light->distortionOn.Value(), 1);
  // Library keys 7 and 8 are the same links a version 1 record ends up with.
  EXPECT_EQ(light->fire.patternLink.Key(), LibraryKey(7));
  EXPECT_EQ(light->fire.noiseLink.Key(), LibraryKey(8));
}

// --- records ------------------------------------------------------------------

Bytes KeyBytes(const ResourceKey& key) { return StringBytes(key.name) + Le64(static_cast<std::uint64_t>(key.stamp)); }

// Serializes any object that has a Write taking a stream, through the archive.
template <class T>
Bytes Written(const T& object) {
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { object.Write(stream); });
}

// The expected version 2 layout: the header, then fireOn, distortionOn and fireOffset as 32-bit
// values, then the bump image key and the effect key as name plus 64-bit stamp, then speed,
// strength and bump scale, then the nested fire record and a default base light record.
Bytes FlameRecordBytes(const QN_FlameLight& light) {
  return RecordHeaderBytes(L"QN_FlameLight", 2) + Le32(static_cast<std::uint32_t>(light.fireOn.Value())) +
         Le32(static_cast<std::uint32_t>(light.distortionOn.Value())) + Le32(light.fireOffset.Value()) +
         KeyBytes(light.bumpLayer.bumpImage.Key()) + KeyBytes(light.bumpLayer.effectLink.Key()) +
         Le32(light.bumpLayer.speed.Value()) + Le32(light.bumpLayer.strength.Value()) +
         Le32(light.bumpLayer.bumpScale.Value()) + Written(light.fire) + Written(QN_2D_Light());
}

std::unique_ptr<QN_FlameLight> ReadFlame(const Bytes& bytes) {
  // A remaining count of zero shows that the read consumed every byte.
  std::uint64_t remaining = 0;
  std::unique_ptr<QN_2D_Light> light = ReadLightThroughMemory(bytes, &remaining);
  EXPECT_EQ(remaining, 0u);
  // A light of another class casts to null. It is released only on success, so light still deletes
  // anything that is not a flame.
  auto* flame = dynamic_cast<QN_FlameLight*>(light.get());
  if (flame) light.release();
  return std::unique_ptr<QN_FlameLight>(flame);
}

// Moves fields of the light, the haze and the fire off their defaults, so the round trip compares
// real values.
void Edit(QN_FlameLight& light) {
  light.fireOn.SetValue(0, nullptr);
  light.fireOffset.SetValue(30, nullptr);
  light.bumpLayer.bumpImage.AssignKey(ResourceKey{L"C:\\haze.png", 77});
  light.bumpLayer.speed.SetValue(60, nullptr);
  light.bumpLayer.strength.SetValue(40, nullptr);
  light.bumpLayer.bumpScale.SetValue(10, nullptr);
  light.fire.color1.SetValue(0x00FF8000ul, nullptr);
  light.fire.brightness.SetValue(20, nullptr);
  light.fire.name = L"band";
}

TEST(FlameLightRecord, RecordRoundTripKeepsEveryByte) {
  QN_FlameLight light;
  Edit(light);
  const Bytes first = Written(light);
  EXPECT_EQ(first, FlameRecordBytes(light));

  const auto read = ReadFlame(first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->fireOn.Value(), 0);
  EXPECT_EQ(read->distortionOn.Value(), 1);
  EXPECT_EQ(read->fireOffset.Value(), 30u);
  EXPECT_EQ(read->bumpLayer.bumpImage.Key(), (ResourceKey{L"C:\\haze.png", 77}));
  // Each scaled value follows its own parameter's scaling: speed 60 reads as 0.06 and strength 40
  // as 0.08.
  EXPECT_FLOAT_EQ(read->bumpLayer.speed.Scaled(), 0.06f);
  EXPECT_FLOAT_EQ(read->bumpLayer.strength.Scaled(), 0.08f);
  EXPECT_FLOAT_EQ(read->bumpLayer.bumpScale.Scaled(), 0.91f);
  EXPECT_EQ(read->fire.color1.Value(), 0x00FF8000ul);
  EXPECT_FLOAT_EQ(read->fire.brightness.Scaled(), 0.4f);
  EXPECT_EQ(read->fire.name, L"band");
  // maskKey was not edited, and it still has to survive the round trip.
  EXPECT_EQ(read->fire.maskKey, light.fire.maskKey);
  // Writing the read light again must give the very same bytes.
  EXPECT_EQ(Written(*read), first);
}

TEST(FlameLightRecord, VersionOneRecordGivesTheSpeedToTheFireAndSkipsTheOldPictures) {
  // The version 1 layout: fireOn, distortionOn and fireOffset, then the fire speed (80), the two
  // keys, the bump speed, strength and scale, and two old picture keys. It has no nested fire
  // record.
  const Bytes old = RecordHeaderBytes(L"QN_FlameLight", 1) + Le32(1) + Le32(0) + Le32(12) + Le32(80) +
                    KeyBytes(LibraryKey(62)) + KeyBytes(LibraryKey(63)) + Le32(55) + Le32(25) + Le32(0) +
                    KeyBytes({L"old fire.png", 3}) + KeyBytes({L"old noise.png", 4}) + Written(QN_2D_Light());
  const auto read = ReadFlame(old);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->fireOn.Value(), 1);
  EXPECT_EQ(read->distortionOn.Value(), 0);
  EXPECT_EQ(read->fireOffset.Value(), 12u);
  EXPECT_EQ(read->fire.speed.Value(), 80u);
  EXPECT_EQ(read->bumpLayer.speed.Value(), 55u);
  // A stored bump scale of 0 reads back as a scale of 1.0.
  EXPECT_FLOAT_EQ(read->bumpLayer.bumpScale.Scaled(), 1.0f);
  // The old picture keys are skipped, and the links point to library pictures 7 and 8 instead.
  EXPECT_EQ(read->fire.patternLink.Key(), LibraryKey(7));
  EXPECT_EQ(read->fire.noiseLink.Key(), LibraryKey(8));
  EXPECT_EQ(read->fire.color1.Value(), 0x0000FFFFul);
  EXPECT_EQ(Written(*read), FlameRecordBytes(*read)) << "written back as version 2";
}

TEST(FlameLightRecord, DamagedRecordsFailTheRead) {
  QN_FlameLight light;
  Edit(light);
  const Bytes good = FlameRecordBytes(light);
  const auto header = static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_FlameLight", 2).size());
  const Bytes body(good.begin() + header, good.end());
  const Bytes fire = Written(light.fire);
  const Bytes base = Written(QN_2D_Light());
  // The fire record sits just before the base record, so its start is the total size minus both of
  // their sizes.
  const auto fireStart = static_cast<std::ptrdiff_t>(good.size() - base.size() - fire.size());
  const auto fireHeader = static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_FireFX", 2).size());
  // Keeps the fire record's body but gives it the header of another class.
  const Bytes otherFire = Bytes(good.begin(), good.begin() + fireStart) + RecordHeaderBytes(L"QN_WavesFX", 2) +
                          Bytes(fire.begin() + fireHeader, fire.end()) + base;
  const Bytes newerFire = Bytes(good.begin(), good.begin() + fireStart) + RecordHeaderBytes(L"QN_FireFX", 3) +
                          Bytes(fire.begin() + fireHeader, fire.end()) + base;
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // "Cut in the bump key" ends 12 bytes after the header, past three 32-bit fields, and then 6
  // bytes into the key.
  const Damage cases[] = {
      {"version 3", RecordHeaderBytes(L"QN_FlameLight", 3) + body},
      {"version 0", RecordHeaderBytes(L"QN_FlameLight", 0) + body},
      {"fire record of another class", otherFire},
      {"fire record of a newer version", newerFire},
      {"cut in the bump key", Bytes(good.begin(), good.begin() + header + 12 + 6)},
      {"cut in the fire record", Bytes(good.begin(), good.begin() + fireStart + 40)},
      {"cut at the end", Bytes(good.begin(), good.end() - 1)},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    // Every damaged record must throw QN_StreamError rather than return a light.
    EXPECT_THROW(ReadFlame(damage.bytes), QN_StreamError);
  }
}

}  // namespace
