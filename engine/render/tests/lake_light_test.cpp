// The lake-mirror light on a real device: below the waterline the band above
// it shows upside down, tinted towards the bottom and rippled by a turning bump
// map; above it the picture is untouched. The bump map is built from the
// program's own wave heights, travels with the document, and the lake draws
// the same after a lost and reset device.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include "SlideTestSupport.h"
#include "TestBytes.h"
#include "TestDevice.h"
#include "core/EngineMath.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderRegistry.h"
#include "render/CoreConnection.h"
#include "render/FakeLake2D.h"
#include "render/OwnTextures.h"
#include "render/QN_SlideShow_Light.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;
// Water height 25 (h = 0.375): the waterline is row 30, and row y below it
// shows picture row 59 - y.
constexpr UINT kWaterline = 30;
constexpr UINT kHeightSide = 32;

// Red tells the row, blue the column.
D3DCOLOR RampTexel(UINT x, UINT y) { return 0xFF000000u | ((y * 5) << 16) | 0x4000u | (x * 4); }

int Red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int Green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// The program's own wave height picture: crossed sine waves in red.
class WaveHeights final : public OwnTextureSource {
 public:
  IDirect3DTexture9* GetOwnTexture(int id) override {
    return id == FakeLake2D::kWaveHeightImageId ? texture.Get() : nullptr;
  }
  ComRef<IDirect3DTexture9> texture = MakeTexture(kHeightSide, kHeightSide, [](UINT x, UINT y) {
    const float wave = std::sin(2 * kPi * static_cast<float>(x) / 8) * std::cos(2 * kPi * static_cast<float>(y) / 8);
    const auto red = static_cast<D3DCOLOR>(128 + std::lround(100 * wave));
    return 0xFF000000u | (red << 16);
  });
};

std::vector<std::uint16_t> ReadBumpTexels(IDirect3DTexture9* texture) {
  std::vector<std::uint16_t> texels;
  D3DSURFACE_DESC desc{};
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) || desc.Format != D3DFMT_V8U8) return texels;
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return texels;
  texels.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
  for (UINT y = 0; y < desc.Height; ++y) {
    const auto* row = reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(locked.pBits) +
                                                             static_cast<std::ptrdiff_t>(y) * locked.Pitch);
    for (UINT x = 0; x < desc.Width; ++x) texels[static_cast<std::size_t>(y) * desc.Width + x] = row[x];
  }
  texture->UnlockRect(0);
  return texels;
}

// How far a row of the bump map tilts the reflection, summed over the row.
int RowTilt(const std::vector<std::uint16_t>& texels, UINT row) {
  int sum = 0;
  for (UINT x = 0; x < kHeightSide; ++x) {
    const std::uint16_t t = texels[row * kHeightSide + x];
    sum += std::abs(static_cast<std::int8_t>(t & 0xFF)) + std::abs(static_cast<std::int8_t>(t >> 8));
  }
  return sum;
}

std::size_t CountDifferent(const Pixels& a, const Pixels& b, UINT y0, UINT y1) {
  std::size_t count = 0;
  for (UINT y = y0; y < y1; ++y)
    for (UINT x = 0; x < a.width; ++x) count += a.RgbAt(x, y) != b.RgbAt(x, y) ? 1 : 0;
  return count;
}

class Lake : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.Add(L"ramp", MakeTexture(kWidth, kHeight, RampTexel), kWidth, kHeight);
    pictures_.AddSolid(L"grey", 0xFF808080u, kWidth, kHeight);
  }
  void TearDown() override { SetOwnTextureSource(nullptr); }

  // A lake over the picture, with clear water unless tinted.
  static std::unique_ptr<FakeLake2D> MakeLake(const wchar_t* picture, bool tinted = false) {
    auto lake = std::make_unique<FakeLake2D>();
    lake->picture.AssignKey(ResourceKey{picture, 0});
    if (!tinted) lake->tintOpacity.SetValue(0, nullptr);
    lake->CreateDeviceObjects();
    lake->Resize(kWidth, kHeight);
    lake->ResetDeviceObjects();
    return lake;
  }

  Pixels Draw(QN_2D_Light& light) {
    return DrawnFrame(0xFFFF00FFu, [&] { light.DrawBackground(false); });
  }

  // The picture as the plain light draws it.
  Pixels DrawPlain(const wchar_t* picture) {
    QN_2D_Light plain;
    plain.picture.AssignKey(ResourceKey{picture, 0});
    plain.CreateDeviceObjects();
    plain.Resize(kWidth, kHeight);
    plain.ResetDeviceObjects();
    return Draw(plain);
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
};

// The picture is drawn at half-texel offsets, so a pixel may be one step of
// the ramp away from its texel; the reflection, a resampled copy, one more.
constexpr int kRowStep = 5;
constexpr int kColumnStep = 4;

// Within `steps` rows and columns of picture row `row`.
void ExpectRampAt(const Pixels& pixels, UINT x, UINT y, UINT row, int steps) {
  const std::uint32_t got = pixels.RgbAt(x, y);
  const std::uint32_t expected = RampTexel(x, row);
  ASSERT_NEAR(Red(got), Red(expected), steps * kRowStep) << x << "," << y;
  ASSERT_NEAR(Green(got), Green(expected), 1) << x << "," << y;
  ASSERT_NEAR(Blue(got), Blue(expected), steps * kColumnStep) << x << "," << y;
}

// Above the waterline the picture; below it, row y shows picture row 59 - y,
// within `shift` rows and columns (the ripples move it by a few).
void ExpectMirroredRamp(const Pixels& pixels, int shift = 2) {
  for (UINT y = 0; y < kHeight; ++y) {
    const bool water = y >= kWaterline;
    // The outermost columns of the reflection meet its mirrored addressing.
    for (UINT x = water ? 1 : 0; x < (water ? kWidth - 1 : kWidth); ++x) {
      ExpectRampAt(pixels, x, y, water ? 2 * kWaterline - 1 - y : y, water ? shift : 1);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST_F(Lake, BandAboveTheWaterlineShowsUpsideDownBelowIt) {
  const auto lake = MakeLake(L"ramp");
  EXPECT_FALSE(lake->bumpPending);
  EXPECT_EQ(lake->BumpTexture(), nullptr) << "no document mask and nothing built";
  ASSERT_NE(lake->ReflectionTexture(), nullptr);
  D3DSURFACE_DESC reflection{};
  lake->ReflectionTexture()->GetLevelDesc(0, &reflection);
  EXPECT_EQ(reflection.Width, 256u) << "detail 1: 128 x 2";
  EXPECT_EQ(reflection.Height, 256u);
  const Pixels pixels = Draw(*lake);
  EXPECT_EQ(CountDifferent(pixels, DrawPlain(L"ramp"), 0, kWaterline), 0u) << "the picture above the waterline";
  ExpectMirroredRamp(pixels);
}

// The reflection's side is 128 x 2^k texels; a detail beyond the editor's 0..3
// (a negative one among them, as a damaged record might carry) takes the
// nearest inside it, and the lake keeps its reflection.
TEST_F(Lake, ReflectionDetailSetsTheReflectionsSide) {
  const struct {
    int detail;
    UINT side;
  } cases[] = {{0, 128}, {2, 512}, {3, 1024}, {6, 1024}, {-1, 128}, {-2000000000, 128}};
  for (const auto& c : cases) {
    const auto lake = MakeLake(L"ramp");
    lake->reflectionDetail.SetValue(c.detail, nullptr);
    lake->ApplyReflectionDetail();
    ASSERT_NE(lake->ReflectionTexture(), nullptr) << c.detail;
    D3DSURFACE_DESC desc{};
    lake->ReflectionTexture()->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, c.side) << c.detail;
    EXPECT_EQ(desc.Height, c.side) << c.detail;
    ExpectMirroredRamp(Draw(*lake));
  }
}

TEST_F(Lake, NoWaterAtHeight100) {
  const auto lake = MakeLake(L"ramp", true);
  lake->waterHeight.SetValue(100, nullptr);
  lake->UpdateReflectionGeometry();
  EXPECT_EQ(CountDifferent(Draw(*lake), DrawPlain(L"ramp"), 0, kHeight), 0u);
}

TEST_F(Lake, WaterColourFadesTowardsTheWaterlineWithASoftEdgeAboveIt) {
  const auto lake = MakeLake(L"grey", true);
  const Pixels pixels = Draw(*lake);
  // Tint 0x408000 is red 0, green 0x80, blue 0x40, at alpha 0.248 at the bottom
  // and 0.248 x 0.42 at the waterline.
  const std::uint32_t bottom = pixels.RgbAt(kWidth / 2, kHeight - 1);
  EXPECT_NEAR(Red(bottom), 97, 3);
  EXPECT_NEAR(Green(bottom), 128, 1);
  EXPECT_NEAR(Blue(bottom), 112, 3);
  const int atWaterline = Red(pixels.RgbAt(kWidth / 2, kWaterline));
  EXPECT_NEAR(atWaterline, 115, 3);
  EXPECT_LT(Red(bottom), atWaterline);
  // The edge band (7 rows) fades from the waterline's tint to nothing.
  const int justAbove = Red(pixels.RgbAt(kWidth / 2, kWaterline - 1));
  EXPECT_LT(justAbove, 128);
  EXPECT_GT(justAbove, atWaterline - 2);
  EXPECT_LE(Red(pixels.RgbAt(kWidth / 2, kWaterline - 6)), 128);
  EXPECT_GT(Red(pixels.RgbAt(kWidth / 2, kWaterline - 6)), justAbove);
  EXPECT_EQ(pixels.CountRgb(0x808080u, 0, 0, kWidth, kWaterline - 7), std::size_t{kWidth} * (kWaterline - 7));
}

TEST_F(Lake, BumpMapIsBuiltFromTheProgramsWaveHeights) {
  WaveHeights heights;
  SetOwnTextureSource(&heights);
  const auto lake = MakeLake(L"ramp");
  lake->BuildMaskTexture();
  ASSERT_NE(lake->BumpTexture(), nullptr);
  D3DSURFACE_DESC desc{};
  lake->BumpTexture()->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_V8U8);
  EXPECT_EQ(desc.Width, kHeightSide);
  EXPECT_EQ(desc.Height, kHeightSide);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);

  // Wave fade 1 levels the waves towards the top edge (the far water); fade 0
  // leaves rows of the same wave phase alike. (A low amplitude keeps the
  // normals from tilting all the way, where levelling could not show.)
  lake->waveAmplitude.SetValue(2, nullptr);
  lake->BuildMaskTexture();
  const auto levelled = ReadBumpTexels(lake->BumpTexture());
  ASSERT_EQ(levelled.size(), std::size_t{kHeightSide} * kHeightSide);
  EXPECT_LT(4 * RowTilt(levelled, 2), RowTilt(levelled, 26));
  lake->waveFade.SetValue(0, nullptr);
  lake->BuildMaskTexture();
  const auto plain = ReadBumpTexels(lake->BumpTexture());
  ASSERT_EQ(plain.size(), levelled.size());
  EXPECT_NEAR(RowTilt(plain, 2), RowTilt(plain, 26), 8);
  EXPECT_GT(RowTilt(plain, 26), 0);
}

TEST_F(Lake, NoBumpMapWhileItIsPendingOrWithoutTheWaveHeights) {
  WaveHeights heights;
  SetOwnTextureSource(&heights);
  FakeLake2D pending;
  pending.BuildMaskTexture();
  EXPECT_EQ(pending.BumpTexture(), nullptr);

  const auto lake = MakeLake(L"ramp");
  lake->BuildMaskTexture();
  ASSERT_NE(lake->BumpTexture(), nullptr);
  SetOwnTextureSource(nullptr);
  lake->BuildMaskTexture();
  EXPECT_EQ(lake->BumpTexture(), nullptr);
  ExpectMirroredRamp(Draw(*lake));
}

TEST_F(Lake, BumpMatrixTurnsWithTheWaveClock) {
  struct Case {
    unsigned speed;
    float angle;  // after 0.1 s
  };
  for (const Case c : {Case{50, 0.45f}, Case{100, 0.9f}, Case{0, 0.0f}}) {
    FakeLake2D lake;
    lake.waveSpeed.SetValue(c.speed, nullptr);
    lake.FrameMove(0.0f);
    lake.FrameMove(0.1f);
    const auto& m = lake.BumpMatrix();
    EXPECT_NEAR(m[0], 0.04f * std::cos(c.angle), 1e-5f) << c.speed;
    EXPECT_NEAR(m[1], -0.04f * std::sin(c.angle), 1e-5f) << c.speed;
    EXPECT_NEAR(m[2], 0.04f * std::sin(c.angle), 1e-5f) << c.speed;
    EXPECT_NEAR(m[3], 0.04f * std::cos(c.angle), 1e-5f) << c.speed;
  }
}

TEST_F(Lake, RipplesMoveOnlyTheReflection) {
  // Without wave heights the reflection lies flat: that is the still frame.
  SetOwnTextureSource(nullptr);
  const auto lake = MakeLake(L"ramp");
  const Pixels still = Draw(*lake);
  WaveHeights heights;
  SetOwnTextureSource(&heights);
  lake->BuildMaskTexture();
  lake->FrameMove(0.0f);
  const Pixels first = Draw(*lake);
  lake->FrameMove(0.15f);
  lake->FrameMove(0.3f);
  const Pixels later = Draw(*lake);

  for (const Pixels* frame : {&first, &later})
    EXPECT_EQ(CountDifferent(*frame, still, 0, kWaterline), 0u) << "the picture above the waterline";
  const std::size_t water = std::size_t{kWidth} * (kHeight - kWaterline);
  EXPECT_GT(CountDifferent(first, still, kWaterline, kHeight), water / 4) << "the reflection ripples";
  EXPECT_GT(CountDifferent(later, first, kWaterline, kHeight), water / 4) << "and the ripples move";
  // Displaced, the reflection still shows the mirrored band, only shifted by a
  // few rows and columns.
  ExpectMirroredRamp(later, 5);
}

TEST_F(Lake, StillWavesAtSpeedZero) {
  WaveHeights heights;
  SetOwnTextureSource(&heights);
  const auto lake = MakeLake(L"ramp");
  lake->waveSpeed.SetValue(0, nullptr);
  lake->BuildMaskTexture();
  lake->FrameMove(0.0f);
  const Pixels first = Draw(*lake);
  lake->FrameMove(0.15f);
  lake->FrameMove(0.3f);
  EXPECT_EQ(Draw(*lake).argb, first.argb);
}

TEST_F(Lake, BumpMapTravelsWithTheDocument) {
  ConnectRenderLayerToCore();  // masks are saved as DirectDraw Surface files
  WaveHeights heights;
  SetOwnTextureSource(&heights);
  Bytes tables;
  Bytes record;
  std::vector<std::uint16_t> built;
  {
    QN_DocResManager manager;
    CurrentDocResManagerScope scope(manager);
    const auto lake = MakeLake(L"ramp");
    lake->BuildMaskTexture();
    built = ReadBumpTexels(lake->BumpTexture());
    ASSERT_FALSE(built.empty());
    record = WriteThroughArchive([&](QN_IOF_Virtual& stream) { lake->Write(stream); });
    EXPECT_EQ(manager.GetEditTexture(lake->maskKey), lake->BumpTexture());
    EXPECT_EQ(manager.Table().maskTable.count(lake->maskKey), 1u);
    tables = WriteThroughArchive([&](QN_IOF_Virtual& stream) { manager.Write(stream); });
  }
  SetOwnTextureSource(nullptr);  // a player has no wave heights of its own

  std::unique_ptr<QN_DocResManager> loaded;
  ReadThroughMemory(tables, [&](QN_IOF_Virtual& stream) { loaded = QN_DocResManager::CreateFromStream(stream); });
  ASSERT_NE(loaded, nullptr);
  CurrentDocResManagerScope scope(*loaded);
  std::unique_ptr<QN_2D_Light> light;
  ReadThroughMemory(record, [&](QN_IOF_Virtual& stream) { light.reset(ReadLightRecord(stream)); });
  auto* lake = dynamic_cast<FakeLake2D*>(light.get());
  ASSERT_NE(lake, nullptr);
  lake->CreateDeviceObjects();
  ASSERT_NE(lake->BumpTexture(), nullptr);
  EXPECT_EQ(ReadBumpTexels(lake->BumpTexture()), built);
}

TEST_F(Lake, CopyingTheMaskTakesTheKeyAndTheDocumentsBumpMap) {
  WaveHeights heights;
  SetOwnTextureSource(&heights);
  QN_DocResManager manager;
  CurrentDocResManagerScope scope(manager);
  const auto source = MakeLake(L"ramp");
  source->maskKey.name = L"painted";
  const auto copy = MakeLake(L"ramp");

  // Nothing stored under the key: a bump map is built and stored.
  copy->CopyMaskFrom(*source);
  EXPECT_EQ(copy->maskKey, source->maskKey);
  ASSERT_NE(copy->BumpTexture(), nullptr);
  EXPECT_EQ(manager.GetEditTexture(source->maskKey), copy->BumpTexture());

  // Stored: that one is taken.
  const auto other = MakeLake(L"ramp");
  other->CopyMaskFrom(*source);
  EXPECT_EQ(other->BumpTexture(), copy->BumpTexture());
}

// --- in a slide show, through a lost and reset device ----------------------------------

class LakeSlide : public Lake {
 protected:
  void SetUp() override {
    Lake::SetUp();
    SetOwnTextureSource(&heights_);
    auto slide = MakeSlide(L"ramp", 1, 100, 1);
    auto lake = std::make_unique<FakeLake2D>();
    lake->picture.AssignKey(ResourceKey{L"ramp", 0});
    lake->tintOpacity.SetValue(0, nullptr);
    lake_ = lake.get();
    slide->light = SharedRef<QN_2D_Light>(std::move(lake));
    // Copies the image drawn so far over the target: the lake then draws into
    // the light's render-target pair.
    if (readsScene_) AddObject(*slide, MakeSceneCtrl(L"reader", 0, true, true));
    show_.slides.push_back(slide);
    show_.RebuildSlides();
    lake_->BuildMaskTexture();
  }

  Pixels FrameAt(float t) {
    show_.FrameMove(t);
    return DrawnFrame(0xFFFF00FFu, [&] { show_.Render(); });
  }

  WaveHeights heights_;
  QN_SlideShow_Light show_;
  FakeLake2D* lake_ = nullptr;
  bool readsScene_ = false;
};

TEST_F(LakeSlide, DrawsTheSameAfterALostAndResetDevice) {
  ASSERT_NE(lake_->BumpTexture(), nullptr);
  FrameAt(10.0f);
  const Pixels before = FrameAt(10.1f);
  EXPECT_EQ(CountDifferent(before, DrawPlain(L"ramp"), 0, kWaterline), 0u);

  show_.OnLostDevice();
  ASSERT_EQ(device_.Reset(), D3D_OK) << "a default-pool object survived the loss";
  show_.OnResetDevice();
  ASSERT_NE(lake_->BumpTexture(), nullptr);
  ASSERT_NE(lake_->ReflectionTexture(), nullptr);
  EXPECT_EQ(FrameAt(10.1f).argb, before.argb);
}

class LakeSlideReadingTheScene : public LakeSlide {
 protected:
  void SetUp() override {
    readsScene_ = true;
    LakeSlide::SetUp();
  }
};

TEST_F(LakeSlideReadingTheScene, DrawsIntoTheRenderTargetPairToo) {
  SceneLog().clear();
  const Pixels throughPair = FrameAt(10.0f);
  const auto renders = CallsOf("Render");
  ASSERT_EQ(renders.size(), 1u);
  ASSERT_NE(renders.front().scene, nullptr) << "the reader got the image the lake drew";
  ExpectMirroredRamp(throughPair, 5);

  show_.OnLostDevice();
  ASSERT_EQ(device_.Reset(), D3D_OK);
  show_.OnResetDevice();
  EXPECT_EQ(FrameAt(10.0f).argb, throughPair.argb);
}

}  // namespace
