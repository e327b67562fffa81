// The fire effect on a real device with the library's fire effect source:
// flames burn inside the fire's area and nowhere else, take their colours,
// stretch and mask, follow the area only when the grid is spread again, and
// survive a device reset; plus the record, read back through the scene
// registry, and damaged records that fail.
//
// The picture (64 x 64) is letterboxed into a 128 x 64 back buffer, so every
// drawing also goes through the screen layout's fit: picture pixel (x, y) is
// back-buffer pixel (x + 32, y).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "StockResources.h"
#include "ObjectRecords.h"
#include "TestBytes.h"
#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_FireFX.h"
#include "render/CoreConnection.h"
#include "render/QN_2D_Light.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"

namespace {

// The back buffer is twice the picture's width, so the 64-pixel picture sits centred with 32
// letterbox columns on each side; kPictureLeft is that offset.
constexpr UINT kScreenWidth = 128;
constexpr UINT kScreenHeight = 64;
constexpr int kPictureSide = 64;
constexpr UINT kPictureLeft = 32;
constexpr D3DCOLOR kPictureColour = D3DCOLOR_ARGB(255, 40, 60, 90);
// The clear colour has green 0, which the letterbox check relies on, while the picture's red of 40
// keeps IsFlame from passing on an untouched pixel.
constexpr D3DCOLOR kClear = D3DCOLOR_ARGB(255, 255, 0, 255);
const ResourceKey kPictureKey{L"picture", 0};

struct Rgb {
  int r, g, b;
};

Rgb RgbOf(std::uint32_t argb) {
  // Splits a 0xAARRGGBB pixel and drops alpha; kPictureColour gives (40, 60, 90).
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

// The picture as it was: the flames left this pixel alone.
::testing::AssertionResult IsPicture(std::uint32_t argb) {
  const Rgb p = RgbOf(argb);
  // Accepts each channel within 2 of kPictureColour, so a pixel only slightly off after the fitted
  // draw still counts as untouched.
  if (std::abs(p.r - 40) <= 2 && std::abs(p.g - 60) <= 2 && std::abs(p.b - 90) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.r << ", " << p.g << ", " << p.b << ") is not the picture";
}

// Bright flames of the default yellow-to-red colours over the dark picture.
::testing::AssertionResult IsFlame(std::uint32_t argb) {
  const Rgb p = RgbOf(argb);
  // Only red and blue are tested: red above 180 with blue under 80 cannot come from the picture,
  // whatever green the flame has.
  if (p.r > 180 && p.b < 80) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.r << ", " << p.g << ", " << p.b << ") is no flame";
}

struct Point {
  UINT x, y;  // picture pixels
};

void SetArea(QN_FireFX& fire, Point topLeft, Point bottomLeft, Point topRight, Point bottomRight) {
  // Corners are stored as top-left, bottom-left, top-right, bottom-right, with z always 0 here.
  const Point corners[4] = {topLeft, bottomLeft, topRight, bottomRight};
  for (int i = 0; i < 4; ++i)
    fire.area.corners[i].SetValue(
        D3DXVECTOR3(static_cast<float>(corners[i].x), static_cast<float>(corners[i].y), 0), nullptr);
}

void SetSquareArea(QN_FireFX& fire, UINT left, UINT top, UINT right, UINT bottom) {
  // An axis-aligned rectangle in picture pixels, built from its left, top, right and bottom sides.
  SetArea(fire, {left, top}, {left, bottom}, {right, top}, {right, bottom});
}

class FireDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in the fixture needs a hardware device, and this assertion ends the test before
    // anything is stored or drawn.
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    // The fire's compiled effect is stored under QN_FireFX::kEffectId so that brushes made later
    // find it in manager_.
    ASSERT_TRUE(StoreCompiledEffect(manager_, QN_FireFX::kEffectId, FIRE_EFFECT)) << FIRE_EFFECT;
    StorePicture(manager_, kPictureKey, MakeSolidTexture(kPictureSide, kPictureSide, kPictureColour), kPictureSide,
                 kPictureSide);
    // A flame shape that burns everywhere, and calm noise: the flames fill
    // their area.
    StorePattern([](UINT, UINT) { return 0xFFFFFFFFu; });
    StorePicture(manager_, LibraryKey(QN_FireFX::kNoiseId), MakeSolidTexture(16, 16, 0xFF808080u), 16, 16);
    // The light's picture is the solid 40/60/90 square; its device objects are made before Resize
    // fits the picture into the 128 x 64 buffer that At's offset assumes.
    light_.picture.AssignKey(kPictureKey);
    light_.CreateDeviceObjects();
    light_.Resize(kScreenWidth, kScreenHeight);
    // The default area spans picture pixels 16 to 48 on both axes, so the centre (32, 32) burns
    // and (4, 4) does not.
    SetSquareArea(fire_, 16, 16, 48, 48);
  }

  // The screen layout is a singleton that outlives the fixture, so its device objects are released
  // before device_ goes away.
  void TearDown() override { ScreenLayout::Instance().ReleaseDeviceObjects(); }

  void StorePattern(const TexelFunction& texel) {
    // Replaces the library's flame shape; a brush made after this call reads the new texel
    // function.
    StorePicture(manager_, LibraryKey(QN_FireFX::kPatternId), MakeTexture(kPictureSide, kPictureSide, texel),
                 kPictureSide, kPictureSide);
  }

  static std::unique_ptr<QN_BrushObj> MakeBrush(QN_FireFX& fire) {
    // The test owns the object that CreateRuntimeObject returns, and the unique_ptr deletes it as
    // a QN_BrushObj.
    return std::unique_ptr<QN_BrushObj>(static_cast<QN_BrushObj*>(fire.CreateRuntimeObject()));
  }
  // Effect() reaches the brush's own fire object; two brushes made from fire_ hold distinct ones,
  // each with its own grid.
  static QN_FireFX& FireOf(const QN_BrushObj& brush) { return static_cast<QN_FireFX&>(*brush.Effect()); }

  // The picture, then the object over it, as a slide draws them.
  Pixels Draw(QN_ABObj& object) {
    // The background is drawn first and the object over it within one captured frame, so untouched
    // pixels show the picture and not kClear.
    return DrawnFrame(kClear, [&] {
      light_.DrawBackground(false);
      object.Render(&light_);
    });
  }

  // Maps picture pixels to back-buffer pixels: picture (20, 40) is read at (52, 40).
  static std::uint32_t At(const Pixels& pixels, Point p) { return pixels.At(p.x + kPictureLeft, p.y); }

  // Members are built in this order and destroyed in reverse, so the device outlives the manager,
  // the light and the fire, and scope_ follows the manager_ it refers to.
  TestDevice device_{kScreenWidth, kScreenHeight};
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
  QN_2D_Light light_;
  QN_FireFX fire_;
};

TEST_F(FireDrawing, StartsAsAYellowToRedFireOfTheLibrary) {
  EXPECT_EQ(fire_.effectLink.Key(), LibraryKey(92));
  EXPECT_EQ(fire_.patternLink.Key(), LibraryKey(93));
  EXPECT_EQ(fire_.noiseLink.Key(), LibraryKey(8));
  // Colours are Windows values with red in the low byte: 0x0000FFFF is red plus green (yellow),
  // and 0x000000FF is red.
  EXPECT_EQ(fire_.color1.Value(), 0x0000FFFFul);
  EXPECT_EQ(fire_.color2.Value(), 0x000000FFul);
  EXPECT_FLOAT_EQ(fire_.speed.Scaled(), 1.0f);
  EXPECT_FLOAT_EQ(fire_.density.Scaled(), 0.0f);
  EXPECT_FLOAT_EQ(fire_.brightness.Scaled(), 0.3f);
  EXPECT_FLOAT_EQ(fire_.stretch.Scaled(), 1.0f);
  EXPECT_EQ(fire_.quadMode.Value(), 0);
  EXPECT_EQ(fire_.shape.Value(), 0);
}

struct AreaCase {
  const char* name;
  Point corners[4];  // top-left, bottom-left, top-right, bottom-right
  std::vector<Point> inside;
  std::vector<Point> outside;
};

TEST_F(FireDrawing, FlamesBurnInsideTheAreaOnly) {
  // In the trapezoid the top runs 24 to 40 and the foot 8 to 56; (12, 45) near the foot is inside,
  // while (12, 20) lies left of the narrow top.
  const AreaCase cases[] = {
      {"square", {{16, 16}, {16, 48}, {48, 16}, {48, 48}},
       {{20, 20}, {44, 20}, {20, 44}, {44, 44}, {32, 32}},
       {{10, 32}, {54, 32}, {32, 10}, {32, 54}, {4, 4}, {60, 60}}},
      {"trapezoid wide at the foot", {{24, 16}, {8, 48}, {40, 16}, {56, 48}},
       {{32, 20}, {32, 44}, {12, 45}, {52, 45}},
       {{12, 20}, {52, 20}, {32, 10}, {32, 54}}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetArea(fire_, c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
    const auto brush = MakeBrush(fire_);
    const Pixels pixels = Draw(*brush);
    for (Point p : c.inside) EXPECT_TRUE(IsFlame(At(pixels, p))) << p.x << ", " << p.y;
    for (Point p : c.outside) EXPECT_TRUE(IsPicture(At(pixels, p))) << p.x << ", " << p.y;
    // Back-buffer column 4 is in the left letterbox, which keeps kClear's green of 0; a fitted
    // draw that spilled there would raise it.
    EXPECT_EQ(RgbOf(pixels.At(4, 32)).g, 0) << "the letterbox stays as it was";
  }
}

TEST_F(FireDrawing, ColoursRunFromTheCoolOneToTheHotOne) {
  struct ColourCase {
    unsigned long hot, cool;  // Windows colours: red in the low byte
    // Points at the channel the foot pixel must be dominated by.
    int Rgb::*strongest;
  };
  // With equal hot and cool colours the foot takes that colour (0x0000FF00 is green, 0x00FF0000
  // blue); the last case pairs a red hot colour with a blue cool one, and the foot shows red.
  const ColourCase cases[] = {
      {0x0000FF00ul, 0x0000FF00ul, &Rgb::g},
      {0x00FF0000ul, 0x00FF0000ul, &Rgb::b},
      {0x000000FFul, 0x00FF0000ul, &Rgb::r},  // the foot burns hottest
  };
  for (const ColourCase& c : cases) {
    fire_.color1.SetValue(c.hot, nullptr);
    fire_.color2.SetValue(c.cool, nullptr);
    const auto brush = MakeBrush(fire_);
    // Picture row 46 is two pixels above the area's bottom at 48, where the hot colour is
    // expected.
    const Rgb foot = RgbOf(At(Draw(*brush), {32, 46}));
    for (int Rgb::*channel : {&Rgb::r, &Rgb::g, &Rgb::b}) {
      if (channel == c.strongest) continue;
      // The strongest channel must beat each other channel by more than 100 levels.
      EXPECT_GT(foot.*c.strongest, foot.*channel + 100) << std::hex << c.hot;
    }
  }
}

TEST_F(FireDrawing, DefaultColoursAndSettingsReachTheEffect) {
  const auto brush = MakeBrush(fire_);
  brush->Update(10.0f);  // the first step is cut to 0.2 s
  brush->Update(10.1f);
  // The first step counts as 0.2 s and the second adds 10.1 - 10.0 = 0.1, so 0.3.
  ASSERT_NEAR(brush->Effect()->EffectTime(), 0.3f, 1e-5f);
  // The effect's parameters are read back after a draw, since the checks below expect the draw to
  // have set them.
  Draw(*brush);
  ID3DXEffect* effect = brush->Effect()->effect.Get();
  ASSERT_NE(effect, nullptr);
  float k1[3] = {}, k2[3] = {}, c12[2] = {}, fit[2] = {};
  float brightness = 0, density = 0;
  effect->GetFloatArray("ColorK1", k1, 3);
  effect->GetFloatArray("ColorK2", k2, 3);
  effect->GetFloatArray("c12", c12, 2);
  effect->GetFloatArray("bg_scale_factor", fit, 2);
  effect->GetFloat("Brightness", &brightness);
  effect->GetFloat("Density", &density);
  EXPECT_FLOAT_EQ(k1[0], 1.0f);
  EXPECT_FLOAT_EQ(k1[1], 0.0f);
  EXPECT_FLOAT_EQ(k1[2], 0.0f);
  EXPECT_FLOAT_EQ(k2[0], 0.0f);
  EXPECT_FLOAT_EQ(k2[1], 1.0f);
  EXPECT_FLOAT_EQ(k2[2], 0.0f);
  EXPECT_FLOAT_EQ(c12[0], 0.0f);
  // c12[1] is 2.1 times the default brightness of 0.3, which is 0.63.
  EXPECT_NEAR(c12[1], 2.1f * 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(brightness, 0.3f);
  EXPECT_FLOAT_EQ(density, 0.0f);
  // Height 64 of the picture over 64 of the buffer gives the second factor, 1.
  EXPECT_FLOAT_EQ(fit[0], 2.0f) << "the picture fills half of the back buffer's width";
  EXPECT_FLOAT_EQ(fit[1], 1.0f);
}

TEST_F(FireDrawing, StretchSetsHowOftenTheShapeRepeatsAcrossTheArea) {
  // The shape burns in its left half only.
  StorePattern([](UINT x, UINT) { return x < kPictureSide / 2 ? 0xFFFFFFFFu : 0xFF000000u; });
  struct StretchCase {
    unsigned int ui;  // stretch = 0.01 x UI; u runs from 0 to 1 / stretch
    std::vector<std::pair<UINT, bool>> columns;
  };
  // Over the area from 16 to 48, UI 100 maps it once onto the shape, so x < 32 burns. UI 200
  // covers only the burning half. UI 50 repeats the shape twice, so 16–24 and 32–40 burn while
  // 24–32 and 40–48 do not.
  const StretchCase cases[] = {
      {100, {{20, true}, {28, true}, {36, false}, {44, false}}},
      {200, {{20, true}, {28, true}, {36, true}, {44, true}}},
      {50, {{19, true}, {28, false}, {35, true}, {44, false}}},
  };
  for (const StretchCase& c : cases) {
    fire_.stretch.SetValue(c.ui, nullptr);
    const auto brush = MakeBrush(fire_);
    const Pixels pixels = Draw(*brush);
    for (const auto& [x, burns] : c.columns) {
      const std::uint32_t pixel = At(pixels, {x, 40});
      EXPECT_TRUE(burns ? IsFlame(pixel) : IsPicture(pixel)) << "stretch UI " << c.ui << ", x " << x;
    }
  }
}

TEST_F(FireDrawing, MaskOnThePictureLimitsTheFlames) {
  const auto brush = MakeBrush(fire_);
  // The mask is opaque left of column 32 and has zero alpha from 32 on, so flames survive only in
  // the left half of the area.
  const ComRef<IDirect3DTexture9> mask =
      MakeTexture(kPictureSide, kPictureSide, [](UINT x, UINT) { return x < 32 ? 0xFFFFFFFFu : 0x00FFFFFFu; });
  brush->Effect()->SetMaskTexture(mask.Get());
  const Pixels pixels = Draw(*brush);
  EXPECT_TRUE(IsFlame(At(pixels, {20, 40})));
  EXPECT_TRUE(IsFlame(At(pixels, {28, 30})));
  EXPECT_TRUE(IsPicture(At(pixels, {36, 40})));
  EXPECT_TRUE(IsPicture(At(pixels, {44, 30})));
}

TEST_F(FireDrawing, MovedCornersShowOnlyOnceTheGridIsSpreadAgain) {
  const auto brush = MakeBrush(fire_);
  QN_FireFX& running = FireOf(*brush);
  // The corners change on the brush's running copy, not on fire_, and the grid already spread
  // still covers 16 to 48.
  SetSquareArea(running, 2, 2, 14, 14);
  Pixels pixels = Draw(*brush);
  EXPECT_TRUE(IsFlame(At(pixels, {32, 32})));
  EXPECT_TRUE(IsPicture(At(pixels, {8, 8})));
  // Respreading the grid makes the new 2-to-14 area take effect: the centre stops burning and (8,
  // 10) burns.
  running.UpdateQuadTransform();
  pixels = Draw(*brush);
  EXPECT_TRUE(IsPicture(At(pixels, {32, 32})));
  EXPECT_TRUE(IsFlame(At(pixels, {8, 10})));
}

TEST_F(FireDrawing, RuntimeCopiesShareThePicturesAndTheEffect) {
  const auto first = MakeBrush(fire_);
  const auto second = MakeBrush(fire_);
  QN_FireFX& a = FireOf(*first);
  QN_FireFX& b = FireOf(*second);
  ASSERT_NE(a.patternTexture.Get(), nullptr);
  ASSERT_NE(a.noiseTexture.Get(), nullptr);
  EXPECT_EQ(a.patternTexture.Get(), b.patternTexture.Get());
  EXPECT_EQ(a.noiseTexture.Get(), b.noiseTexture.Get());
  EXPECT_EQ(a.effect.Get(), b.effect.Get());
  EXPECT_NE(a.grid.vertexBuffer.Get(), b.grid.vertexBuffer.Get()) << "each spreads its own grid";
  // A plain copy shares the copied fire's vertex buffer, unlike a second brush, which spreads its
  // own grid.
  const QN_FireFX copy(a);
  EXPECT_EQ(copy.grid.vertexBuffer.Get(), a.grid.vertexBuffer.Get());
  EXPECT_EQ(copy.patternTexture.Get(), a.patternTexture.Get());
  EXPECT_EQ(copy.area.corners[3].Value(), a.area.corners[3].Value());
}

TEST_F(FireDrawing, DrawsTheSameAfterTheDeviceWasLostAndReset) {
  const auto brush = MakeBrush(fire_);
  const Pixels before = Draw(*brush);
  ASSERT_TRUE(IsFlame(At(before, {32, 32})));
  // The device is lost, reset, its objects remade and the layout resized again in this order; the
  // frames must then match pixel for pixel.
  light_.LostDeviceObjects();
  ASSERT_EQ(device_.Reset(), D3D_OK);
  light_.ResetDeviceObjects();
  light_.Resize(kScreenWidth, kScreenHeight);
  const Pixels after = Draw(*brush);
  EXPECT_EQ(after.argb, before.argb);
}

TEST_F(FireDrawing, NothingBurnsWithoutTheEffectOrTheGrid) {
  QN_FireFX unknown;
  SetSquareArea(unknown, 16, 16, 48, 48);
  // No library effect is stored under 4242, so the brush has no effect and the picture shows
  // through.
  unknown.effectLink.AssignKey(LibraryKey(4242));
  const auto withoutEffect = MakeBrush(unknown);
  EXPECT_TRUE(IsPicture(At(Draw(*withoutEffect), {32, 32})));

  const auto withoutGrid = MakeBrush(fire_);
  FireOf(*withoutGrid).grid.ReleaseVertices();
  EXPECT_TRUE(IsPicture(At(Draw(*withoutGrid), {32, 32})));
  // A render with no light and no grid must return without drawing or crashing.
  withoutGrid->Render(nullptr);
}

TEST_F(FireDrawing, WithoutADeviceNothingIsMade) {
  IDirect3DDevice9* device = g_D3DDevice;
  // The device is missing only while the brush is made and is restored before drawing, so the
  // later draw runs but the brush has no grid and no effect.
  g_D3DDevice = nullptr;
  const auto brush = MakeBrush(fire_);
  g_D3DDevice = device;
  EXPECT_EQ(FireOf(*brush).grid.vertexBuffer.Get(), nullptr);
  EXPECT_EQ(FireOf(*brush).effect.Get(), nullptr);
  EXPECT_TRUE(IsPicture(At(Draw(*brush), {32, 32})));
}

// --- records ------------------------------------------------------------------

Bytes FxBaseRecordBytes(const QN_FX_Constructor& fx) {
  // Builds the base record as WriteRecord should lay it out: a header, then speed, background
  // flag, mask key (GUID text, name, flag byte), effect key, scale, and a nested object record
  // holding the name.
  return RecordHeaderBytes(L"QN_FX_Constructor", 2) + Le32(fx.speed.Value()) +
         Le32(static_cast<std::uint32_t>(fx.useBackground.Value())) + StringBytes(GuidToText(fx.maskKey.id)) +
         StringBytes(fx.maskKey.name) + Bytes{std::byte(fx.maskKey.flag ? 1 : 0)} +
         StringBytes(fx.effectLink.Key().name) + Le64(static_cast<std::uint64_t>(fx.effectLink.Key().stamp)) +
         Le32(fx.scale.Value()) + RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(fx.name);
}

Bytes KeyBytes(const ResourceKey& key) {
  // A resource key is its name string followed by a 64-bit stamp.
  return StringBytes(key.name) + Le64(static_cast<std::uint64_t>(key.stamp));
}

Bytes FireRecordBytes(const QN_FireFX& fire) {
  // A version-2 record holds four corners of three floats (48 bytes), then colours, shape, both
  // link keys, quad mode, density, brightness and stretch, and ends with the base record.
  Bytes bytes = RecordHeaderBytes(L"QN_FireFX", 2);
  for (const auto& corner : fire.area.corners)
    bytes = bytes + LeFloat(corner.Value().x) + LeFloat(corner.Value().y) + LeFloat(corner.Value().z);
  return bytes + Le32(static_cast<std::uint32_t>(fire.color1.Value())) +
         Le32(static_cast<std::uint32_t>(fire.color2.Value())) + Le32(static_cast<std::uint32_t>(fire.shape.Value())) +
         KeyBytes(fire.patternLink.Key()) + KeyBytes(fire.noiseLink.Key()) +
         Le32(static_cast<std::uint32_t>(fire.quadMode.Value())) + Le32(fire.density.Value()) +
         Le32(fire.brightness.Value()) + Le32(fire.stretch.Value()) + FxBaseRecordBytes(fire);
}

std::unique_ptr<QN_FireFX> ReadFire(const Bytes& bytes) {
  std::unique_ptr<QN_ABObj_Constructor> object = ReadWholeObject(bytes);
  // When the record is not a fire, object keeps ownership and deletes it, and a null pointer is
  // returned.
  auto* fire = dynamic_cast<QN_FireFX*>(object.get());
  if (fire) object.release();
  return std::unique_ptr<QN_FireFX>(fire);
}

QN_FireFX EditedFire() {
  QN_FireFX fire;
  SetArea(fire, {10, 12}, {11, 90}, {200, 13}, {201, 91});
  // The fractional last corner checks that floats round-trip bit for bit, z included.
  fire.area.corners[3].SetValue(D3DXVECTOR3(201.5f, 91.25f, 0.5f), nullptr);
  fire.color1.SetValue(0x00123456ul, nullptr);
  fire.color2.SetValue(0x00ABCDEFul, nullptr);
  fire.shape.SetValue(1, nullptr);
  fire.patternLink.AssignKey(ResourceKey{L"C:\\flames.png", 1234567});
  fire.noiseLink.AssignKey(ResourceKey{L"Lorvask.dll", 94});
  fire.quadMode.SetValue(2, nullptr);
  fire.density.SetValue(130, nullptr);
  fire.brightness.SetValue(40, nullptr);
  fire.stretch.SetValue(150, nullptr);
  fire.speed.SetValue(75, nullptr);
  fire.useBackground.SetValue(1, nullptr);
  fire.name = L"Camp fire";
  return fire;
}

TEST(FireRecord, RecordRoundTripKeepsEveryByte) {
  const QN_FireFX fire = EditedFire();
  const Bytes first = WriteRecord(fire);
  EXPECT_EQ(first, FireRecordBytes(fire));

  const auto read = ReadFire(first);
  ASSERT_NE(read, nullptr);
  for (std::size_t i = 0; i < MediaQuad::kCorners; ++i)
    EXPECT_EQ(read->area.corners[i].Value(), fire.area.corners[i].Value()) << "corner " << i;
  EXPECT_EQ(read->color1.Value(), 0x00123456ul);
  EXPECT_EQ(read->color2.Value(), 0x00ABCDEFul);
  EXPECT_EQ(read->shape.Value(), 1);
  EXPECT_EQ(read->patternLink.Key(), fire.patternLink.Key());
  EXPECT_EQ(read->noiseLink.Key(), fire.noiseLink.Key());
  EXPECT_EQ(read->quadMode.Value(), 2);
  EXPECT_FLOAT_EQ(read->density.Scaled(), 0.3f);
  EXPECT_FLOAT_EQ(read->brightness.Scaled(), 0.8f);
  EXPECT_FLOAT_EQ(read->stretch.Scaled(), 1.5f);
  EXPECT_FLOAT_EQ(read->speed.Scaled(), 1.5f);
  EXPECT_EQ(read->useBackground.Value(), 1);
  EXPECT_EQ(read->maskKey, fire.maskKey);
  EXPECT_EQ(read->name, L"Camp fire");
  // Writing the read fire again reproduces the first bytes exactly.
  EXPECT_EQ(WriteRecord(*read), first);
}

TEST(FireRecord, VersionOneRecordKeepsTheFiresDefaults) {
  const QN_FireFX edited = EditedFire();
  // A version-1 record has no fire fields, only the base record, so the fire keeps its own
  // defaults.
  const auto read = ReadFire(RecordHeaderBytes(L"QN_FireFX", 1) + FxBaseRecordBytes(edited));
  ASSERT_NE(read, nullptr);
  for (const auto& corner : read->area.corners) EXPECT_EQ(corner.Value(), D3DXVECTOR3(0, 0, 0));
  EXPECT_EQ(read->color1.Value(), 0x0000FFFFul);
  EXPECT_EQ(read->color2.Value(), 0x000000FFul);
  EXPECT_FLOAT_EQ(read->brightness.Scaled(), 0.3f);
  EXPECT_FLOAT_EQ(read->density.Scaled(), 0.0f);
  EXPECT_FLOAT_EQ(read->stretch.Scaled(), 1.0f);
  EXPECT_EQ(read->patternLink.Key(), LibraryKey(93));
  EXPECT_FLOAT_EQ(read->speed.Scaled(), 1.5f) << "the base record is read";
  EXPECT_EQ(read->name, L"Camp fire");
  // Once read, the fire writes the full version-2 layout.
  EXPECT_EQ(WriteRecord(*read), FireRecordBytes(*read)) << "written back as version 2";
}

TEST(FireRecord, DamagedRecordsFailTheRead) {
  const QN_FireFX fire = EditedFire();
  const Bytes good = FireRecordBytes(fire);
  // Offsets into the good record: where the fire's own fields start, where the base record starts,
  // and the size of the base header.
  const auto header = static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_FireFX", 2).size());
  const Bytes body(good.begin() + header, good.end());
  const Bytes base = FxBaseRecordBytes(fire);
  const auto baseStart = static_cast<std::ptrdiff_t>(good.size() - base.size());
  const Bytes ownFields(good.begin() + header, good.begin() + baseStart);
  const auto baseHeader = static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_FX_Constructor", 2).size());
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  // "Cut in a link key" ends at 48 corner bytes plus 12 for two colours and shape, plus 5 bytes
  // into the pattern key. The last case swaps only the base class name's final letter.
  const Damage cases[] = {
      {"version 3", RecordHeaderBytes(L"QN_FireFX", 3) + body},
      {"version 0", RecordHeaderBytes(L"QN_FireFX", 0) + body},
      {"cut in the area", Bytes(good.begin(), good.begin() + header + 10)},
      {"cut in a link key", Bytes(good.begin(), good.begin() + header + 48 + 12 + 5)},
      {"cut at the end", Bytes(good.begin(), good.end() - 1)},
      {"base of another class", RecordHeaderBytes(L"QN_FireFX", 2) + ownFields +
                                    RecordHeaderBytes(L"QN_FX_Constructox", 2) +
                                    Bytes(base.begin() + baseHeader, base.end())},
  };
  for (const Damage& damage : cases) {
    SCOPED_TRACE(damage.what);
    // Every damaged record, whatever its flaw, must end in QN_StreamError and not in a partial
    // object.
    EXPECT_THROW(ReadFire(damage.bytes), QN_StreamError);
  }
}

TEST(FireRecord, NestedRecordOfAnotherClassFails) {
  QN_FireFX into;
  const Bytes good = FireRecordBytes(EditedFire());
  const auto header = static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_FireFX", 2).size());
  // The fire's own bytes behind another class's header must be refused by ReadFireFXRecord.
  const Bytes other = RecordHeaderBytes(L"QN_WavesFX", 2) + Bytes(good.begin() + header, good.end());
  EXPECT_THROW(ReadThroughMemory(other, [&](QN_IOF_Virtual& stream) { ReadFireFXRecord(stream, into); }),
               QN_StreamError);
  // The same object then reads the good record after the failed attempt.
  EXPECT_EQ(ReadThroughMemory(good, [&](QN_IOF_Virtual& stream) { ReadFireFXRecord(stream, into); }), 0u);
  EXPECT_EQ(into.name, L"Camp fire");
}

}  // namespace
