// The full-screen effect base on a real device: a test effect, compiled at
// build time, shows in its pixels what the base uploaded ("Scale", "Mask",
// "Background") and which technique it chose; the runtime object follows its
// owner's settings, shares the document's effect and mask, survives a device
// reset, and draws nothing when something it needs is missing. Plus the
// records of the base and of the direction and centre bases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "ObjectRecords.h"
#include "TestBytes.h"
#include "TestDevice.h"
#include "TestRenderer.h"
#include "core/QN_DocResManager.h"
#include "core/ObjectRecord.h"
#include "core/QN_StreamError.h"
#include "core/ReaderRegistry.h"
#include "objects/QN_CentralBased.h"
#include "objects/QN_DirectionBased.h"
#include "objects/QN_FX_Constructor.h"
#include "render/CoreConnection.h"
#include "render/PictureLayout.h"
#include "render/RenderDevice.h"
#include "render/RenderTargetPair.h"

namespace {

constexpr int kEffectId = 9001;
// Device, renderer and every mask in this file share this 128 x 64 size. With w / h = 2 and s = 1,
// "Scale" is (2, 1), and quartered it is (0.5, 0.25), which the picture shows as red 128 and green
// 64.
constexpr UINT kWidth = 128;
constexpr UINT kHeight = 64;
// Each frame is cleared to this colour before drawing, so a check for (10, 20, 30) means the
// effect drew nothing at that pixel.
constexpr D3DCOLOR kClear = D3DCOLOR_ARGB(255, 10, 20, 30);

// The smallest concrete effect: it only runs the base's full-screen pass, so every pixel it draws
// reflects what the base uploaded and which technique it chose.
class TestFX : public QN_FX_Constructor {
 public:
  // SetUp stores the compiled bytes under the key of fx_.effectLink, so this id must match
  // kEffectId there, or no brush in the suite gets an effect.
  TestFX() { UseLibraryEffect(kEffectId); }
  void Render(QN_ABRender* renderer) override { DrawFullScreen(renderer); }
  // CreateRuntimeObject works on a clone, so copying must keep every setting; the sharing test
  // checks that each brush gets its own clone.
  std::unique_ptr<QN_FX_Constructor> Clone() const override { return std::make_unique<TestFX>(*this); }
  // The record's own header comes first and the base record follows it, the order FxRecordBytes
  // spells out byte by byte.
  void Write(QN_IOF_Virtual& stream) const override {
    WriteRecordHeader(stream, L"TestFX", 1);
    QN_FX_Constructor::Write(stream);
  }
  // The version argument is ignored, because TestFX writes no fields of its own beyond the base
  // record.
  static void ReadFields(QN_IOF_Virtual& stream, TestFX& fx, int) { ReadBaseRecord(stream, fx); }
};
// Registers a reader under the tag "TestFX" so ReadWholeObjectAs can rebuild a TestFX. The tag
// must equal the one Write puts in the header.
IOF_Virtual_ReaderT<TestFX> g_testFxReader(L"TestFX");

// Same shape as TestFX, but over the direction base, so its record starts with the direction
// fields before the effect base's record.
class TestDirectionFX : public QN_DirectionBased {
 public:
  void Render(QN_ABRender* renderer) override { DrawFullScreen(renderer); }
  std::unique_ptr<QN_FX_Constructor> Clone() const override { return std::make_unique<TestDirectionFX>(*this); }
  void Write(QN_IOF_Virtual& stream) const override {
    WriteRecordHeader(stream, L"TestDirectionFX", 1);
    QN_DirectionBased::Write(stream);
  }
  static void ReadFields(QN_IOF_Virtual& stream, TestDirectionFX& fx, int) { ReadBaseRecord(stream, fx); }
};
// Reader for the direction test class. Its tag matches the header written above.
IOF_Virtual_ReaderT<TestDirectionFX> g_testDirectionReader(L"TestDirectionFX");

// Same shape over the centre base; its record holds the centre before the effect base's record.
class TestCentreFX : public QN_CentralBased {
 public:
  void Render(QN_ABRender* renderer) override { DrawFullScreen(renderer); }
  std::unique_ptr<QN_FX_Constructor> Clone() const override { return std::make_unique<TestCentreFX>(*this); }
  void Write(QN_IOF_Virtual& stream) const override {
    WriteRecordHeader(stream, L"TestCentreFX", 1);
    QN_CentralBased::Write(stream);
  }
  static void ReadFields(QN_IOF_Virtual& stream, TestCentreFX& fx, int) { ReadBaseRecord(stream, fx); }
};
// Reader for the centre test class, under the tag its Write uses.
IOF_Virtual_ReaderT<TestCentreFX> g_testCentreReader(L"TestCentreFX");

// Reads the whole file named by FX_TEST_EFFECT. A missing or unreadable file yields no bytes, and
// SetUp asserts against that before any test runs.
Bytes CompiledTestEffect() {
  std::ifstream file(FX_TEST_EFFECT, std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // Copies the chars into the Bytes type the document's file links take.
  Bytes bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

struct Rgb {
  int r, g, b;
};

// Takes the red, green and blue bytes of an A8R8G8B8 value and drops alpha.
Rgb RgbOf(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

::testing::AssertionResult Near(std::uint32_t argb, Rgb expected) {
  // Allows 2 per channel for rounding on the way to 8 bits: 0.5 of 255 is 127.5 and may read as
  // 127 or 128.
  const Rgb actual = RgbOf(argb);
  if (std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
      std::abs(actual.b - expected.b) <= 2)
    return ::testing::AssertionSuccess();
  // On failure it prints both colours, so a wrong technique or upload shows at once.
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

// An A8R8G8B8 mask whose left half is transparent and right half opaque.
ComRef<IDirect3DTexture9> MakeHalfMask(UINT width, UINT height) {
  // Only alpha differs. For a width of 128, columns 0 to 63 get alpha 0 and columns 64 to 127 get
  // alpha 255, all white.
  return MakeTexture(width, height, [width](UINT x, UINT) { return x < width / 2 ? 0x00FFFFFFu : 0xFFFFFFFFu; });
}

class FxBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every later step needs the device, so the test stops here when there is none.
    ASSERT_TRUE(device_.Ok());
    ConnectRenderLayerToCore();
    // The compiled effect is read fresh for each test.
    const Bytes effect = CompiledTestEffect();
    ASSERT_FALSE(effect.empty()) << FX_TEST_EFFECT;
    // An effect stored in the project: its bytes come with the document.
    ResourceFileLink record;
    // The blob carries the compiled bytes, so loading needs nothing outside the document.
    record.blob = QN_FileLink(L"fx_base_test.fxo", effect);
    record.resourceId = kEffectId;
    // The module name marks the record as an effect of the effect library.
    record.moduleName = QN_FX_Constructor::kEffectLibrary;
    // The record goes into the working set under the effect link's key, as a one-frame
    // FrameRecords. This is where runtime objects find the effect bytes.
    manager_.Table().workingSet.insert_or_assign(fx_.effectLink.Key(), FrameRecords{record});
  }

  std::unique_ptr<QN_BrushObj> MakeBrush(QN_FX_Constructor& fx) {
    // Takes ownership and casts to QN_BrushObj. The cast assumes CreateRuntimeObject on an effect
    // returns a brush.
    return std::unique_ptr<QN_BrushObj>(static_cast<QN_BrushObj*>(fx.CreateRuntimeObject()));
  }

  Pixels Draw(QN_ABObj& object) {
    // The frame is cleared to kClear and the object renders into renderer_; the returned pixels
    // are read back afterwards.
    return DrawnFrame(kClear, [&] { object.Render(&renderer_); });
  }

  // Left and right of the picture, away from the middle and the edges.
  static std::uint32_t Left(const Pixels& p) { return p.At(kWidth / 4, kHeight / 2); }
  // Left samples (32, 32) and Right samples (96, 32). Each lies 32 columns from the half mask's
  // edge at column 64.
  static std::uint32_t Right(const Pixels& p) { return p.At(3 * kWidth / 4, kHeight / 2); }

  // Members are built in declaration order and destroyed in reverse, so the device exists before
  // the manager and renderer and outlives them.
  TestDevice device_{kWidth, kHeight};
  QN_DocResManager manager_;
  // Makes manager_ the current document manager for the fixture's lifetime, so it must be declared
  // after manager_.
  CurrentDocResManagerScope scope_{manager_};
  TestRenderer renderer_{kWidth, kHeight};
  // Declared last. SetUp uses its effect key after every other member exists.
  TestFX fx_;
};

// "Scale" = ((w / h) / s, 1 / s), shown quartered in red and green; an absent
// mask samples as opaque black, so blue is full.
TEST_F(FxBaseTest, MainTechniqueDrawsThePictureWithTheScale) {
  const auto brush = MakeBrush(fx_);
  // A non-null effect shows the effect was loaded from the working set record made in SetUp.
  ASSERT_NE(brush->Effect()->effect.Get(), nullptr);
  // useBackground starts at 0, so the main technique runs and needs no scene texture.
  EXPECT_FALSE(brush->NeedsSceneTexture());
  const Pixels pixels = Draw(*brush);
  // Exactly one draw through the effect.
  EXPECT_EQ(renderer_.effectDraws, 1);
  EXPECT_TRUE(Near(Left(pixels), {128, 64, 255}));
  EXPECT_TRUE(Near(Right(pixels), {128, 64, 255}));
  EXPECT_TRUE(Near(pixels.At(0, 0), {128, 64, 255})) << "the quad covers the picture";
  EXPECT_TRUE(Near(pixels.At(kWidth - 1, kHeight - 1), {128, 64, 255}));
}

TEST_F(FxBaseTest, ScaleSettingDividesTheUpload) {
  fx_.scale.SetValue(100, nullptr);  // s = 2
  const auto brush = MakeBrush(fx_);
  // With s = 2, (2 / 2, 1 / 2) quartered is (0.25, 0.125), which reads as red 64 and green 32.
  EXPECT_TRUE(Near(Left(Draw(*brush)), {64, 32, 255}));
}

TEST_F(FxBaseTest, MaskOfTheRuntimeCloneLimitsTheEffect) {
  const auto brush = MakeBrush(fx_);
  const ComRef<IDirect3DTexture9> mask = MakeHalfMask(kWidth, kHeight);
  // The mask goes on the runtime clone, not on fx_. Blue shows the mask's alpha: 0 where it is
  // transparent and 255 where it is opaque.
  brush->Effect()->SetMaskTexture(mask.Get());
  const Pixels pixels = Draw(*brush);
  EXPECT_TRUE(Near(Left(pixels), {128, 64, 0}));
  EXPECT_TRUE(Near(Right(pixels), {128, 64, 255}));
}

TEST_F(FxBaseTest, SavedMaskReachesEveryLaterRuntimeObjectThroughTheDocument) {
  const ComRef<IDirect3DTexture9> mask = MakeHalfMask(kWidth, kHeight);
  // The mask is set on the edited object, and writing is what puts it into the document.
  fx_.SetMaskTexture(mask.Get());
  WriteThroughArchive([&](QN_IOF_Virtual& stream) { fx_.Write(stream); });

  // The document keeps the mask under the effect's mask key.
  const auto stored = manager_.Table().maskTable.find(fx_.maskKey);
  ASSERT_NE(stored, manager_.Table().maskTable.end());
  EXPECT_GT(stored->second.Size(), 0) << "the mask is stored as a picture";

  // The brush is made after the write, so its mask comes from the document's table.
  const auto brush = MakeBrush(fx_);
  IDirect3DTexture9* documentMask = brush->Effect()->GetMaskTexture();
  ASSERT_NE(documentMask, nullptr);
  EXPECT_NE(documentMask, mask.Get()) << "the document keeps its own copy";
  D3DSURFACE_DESC desc{};
  documentMask->GetLevelDesc(0, &desc);
  // The document's copy is 512 x 512 in A8. The pixel checks below show the split still falls at
  // the middle of the 128-wide picture.
  EXPECT_EQ(desc.Width, 512u);
  EXPECT_EQ(desc.Height, 512u);
  EXPECT_EQ(desc.Format, D3DFMT_A8);
  const Pixels pixels = Draw(*brush);
  EXPECT_TRUE(Near(Left(pixels), {128, 64, 0}));
  EXPECT_TRUE(Near(Right(pixels), {128, 64, 255}));
}

TEST_F(FxBaseTest, WholeSceneSettingDrawsTheSceneTextureThroughMainFX) {
  // 1 selects the whole-scene technique, which draws from the renderer's scene texture.
  fx_.useBackground.SetValue(1, nullptr);
  const auto brush = MakeBrush(fx_);
  EXPECT_TRUE(brush->NeedsSceneTexture());
  // Red and green now come from the scene colour (200, 100); blue stays 255 because there is no
  // mask.
  renderer_.sceneTexture = MakeSolidTexture(kWidth, kHeight, D3DCOLOR_ARGB(255, 200, 100, 50));
  const Pixels pixels = Draw(*brush);
  EXPECT_TRUE(Near(Left(pixels), {200, 100, 255}));
  EXPECT_TRUE(Near(Right(pixels), {200, 100, 255}));

  // The change is made on the runtime clone, and NeedsSceneTexture and the next draw follow it
  // without a new brush.
  brush->Effect()->useBackground.SetValue(0, nullptr);
  EXPECT_FALSE(brush->NeedsSceneTexture()) << "the runtime object follows its owner";
  EXPECT_TRUE(Near(Left(Draw(*brush)), {128, 64, 255}));
}

TEST_F(FxBaseTest, WholeSceneReadsWhatWasDrawnIntoTheRenderTarget) {
  fx_.useBackground.SetValue(1, nullptr);
  const auto brush = MakeBrush(fx_);
  RenderTargetPair pair;
  ASSERT_TRUE(pair.Create(kWidth, kHeight));
  // The clear happens between Begin and End, so it lands in the pair's render target.
  ASSERT_TRUE(pair.Begin());
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_ARGB(255, 40, 180, 0), 1.0f, 0);
  // Share takes its own reference to the texture Advance hands back, which holds what was just
  // cleared.
  renderer_.sceneTexture = ComRef<IDirect3DTexture9>::Share(pair.Advance());
  pair.End();
  EXPECT_TRUE(Near(Left(Draw(*brush)), {40, 180, 255}));
  // The renderer's reference is dropped before the pair invalidates its targets.
  renderer_.sceneTexture.Reset();
  pair.Invalidate();
}

TEST_F(FxBaseTest, WholeSceneWithoutSceneTextureDrawsNothing) {
  fx_.useBackground.SetValue(1, nullptr);
  const auto brush = MakeBrush(fx_);
  const Pixels pixels = Draw(*brush);
  // With no scene texture the effect is not run at all, and the frame keeps the clear colour.
  EXPECT_EQ(renderer_.effectDraws, 0);
  EXPECT_TRUE(Near(Left(pixels), {10, 20, 30}));
}

TEST_F(FxBaseTest, DrawsTheSameAfterTheDeviceWasLostAndReset) {
  fx_.useBackground.SetValue(1, nullptr);
  const auto brush = MakeBrush(fx_);
  // Mask and scene both feed the whole-scene draw, so the reset must restore both paths: expected
  // left (90, 60, 0) and right (90, 60, 255).
  brush->Effect()->SetMaskTexture(MakeHalfMask(kWidth, kHeight).Get());
  renderer_.sceneTexture = MakeSolidTexture(kWidth, kHeight, D3DCOLOR_ARGB(255, 90, 60, 30));
  const Pixels before = Draw(*brush);
  ASSERT_TRUE(Near(Left(before), {90, 60, 0}));

  // The manager is told before the device reset and after it, which is the order a Direct3D 9
  // reset needs.
  manager_.OnDeviceLost();
  ASSERT_EQ(device_.Reset(), D3D_OK);
  manager_.OnDeviceReset();

  const Pixels after = Draw(*brush);
  EXPECT_TRUE(Near(Left(after), {90, 60, 0}));
  EXPECT_TRUE(Near(Right(after), {90, 60, 255}));
  // The whole frame must match byte for byte, not only the two sampled pixels.
  EXPECT_EQ(after.argb, before.argb);
}

TEST_F(FxBaseTest, RuntimeObjectsOfOneEffectShareItsDeviceObjects) {
  auto first = MakeBrush(fx_);
  const auto second = MakeBrush(fx_);
  // Both brushes hold the same ID3DXEffect pointer, because the effect is loaded once for the
  // document.
  ID3DXEffect* effect = first->Effect()->effect.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(second->Effect()->effect.Get(), effect);
  EXPECT_NE(first->Effect(), second->Effect()) << "each owns its own clone";
  // Destroying the first brush must leave the shared effect usable by the second.
  first.reset();
  EXPECT_TRUE(Near(Left(Draw(*second)), {128, 64, 255}));
}

TEST_F(FxBaseTest, MissingEffectDrawsNothing) {
  TestFX unknown;
  // A key that is neither in the working set nor in the library, so the brush has no effect.
  unknown.effectLink.AssignKey(ResourceKey{L"Lorvask.dll", 4242});
  const auto brush = MakeBrush(unknown);
  EXPECT_EQ(brush->Effect()->effect.Get(), nullptr);
  const Pixels pixels = Draw(*brush);
  EXPECT_EQ(renderer_.effectDraws, 0);
  EXPECT_TRUE(Near(Left(pixels), {10, 20, 30}));
}

TEST_F(FxBaseTest, NothingIsDrawnWithoutAPictureOrAUsableScale) {
  const auto brush = MakeBrush(fx_);
  // Four draws, each lacking one prerequisite: zero height, zero width, scale 0, and quad vertices
  // released. effectDraws must still be 0 after all four.
  renderer_.height = 0;
  Draw(*brush);
  renderer_.height = kHeight;
  renderer_.width = 0;
  Draw(*brush);
  renderer_.width = kWidth;
  // With s = 0, "Scale" would divide by zero, so the draw is skipped.
  brush->Effect()->scale.SetValue(0, nullptr);
  Draw(*brush);
  // Value 50 is s = 1, so only the missing quad blocks the last draw.
  brush->Effect()->scale.SetValue(50, nullptr);
  renderer_.quad.ReleaseVertices();
  Draw(*brush);
  EXPECT_EQ(renderer_.effectDraws, 0);
  // A null renderer must return without drawing.
  brush->Render(nullptr);
}

TEST_F(FxBaseTest, WithoutADeviceTheEffectStaysEmpty) {
  IDirect3DDevice9* device = g_D3DDevice;
  // The global device is cleared only while the brush is created and is restored before any check,
  // so later tests still have it.
  g_D3DDevice = nullptr;
  const auto brush = MakeBrush(fx_);
  g_D3DDevice = device;
  // Drawing does not load the effect later on. It stays empty and nothing is drawn.
  EXPECT_EQ(brush->Effect()->effect.Get(), nullptr);
  Draw(*brush);
  EXPECT_EQ(renderer_.effectDraws, 0);
}

TEST_F(FxBaseTest, UpdateRunsTheEffectClockAtItsSpeed) {
  // Scale 0.02 times value 50 gives speed 1.0: effect seconds equal scene seconds.
  fx_.speed.SetScale(0.02f);
  fx_.speed.SetValue(50, nullptr);  // real time
  const auto brush = MakeBrush(fx_);
  brush->Update(10.0f);
  // The first Update only starts the clock, so the start value is taken after it.
  const float start = brush->Effect()->EffectTime();
  brush->Update(10.1f);
  EXPECT_NEAR(brush->Effect()->EffectTime() - start, 0.1f, 1e-4f);
  // A 4.9 s gap adds only 0.2, so the total since start is 0.3.
  brush->Update(15.0f);
  EXPECT_NEAR(brush->Effect()->EffectTime() - start, 0.3f, 1e-4f) << "a long pause moves one short step";
  // Only the runtime clone's clock runs. fx_ keeps its own, at zero.
  EXPECT_NEAR(fx_.EffectTime(), 0.0f, 1e-6f) << "the edited object's clock stands";
}

TEST_F(FxBaseTest, RenewedIdentityHasAFreshMaskKeyAndNoMask) {
  TestFX other(fx_);
  EXPECT_EQ(std::memcmp(&other.maskKey.id, &fx_.maskKey.id, sizeof(GUID)), 0) << "copies share the mask";
  other.SetMaskTexture(MakeHalfMask(8, 8).Get());
  other.maskKey.name = L"painted";
  // Renewing gives a new GUID, an empty name, the flag set, and no mask texture, so the copy no
  // longer shares the original's document mask.
  other.RenewIdentity();
  EXPECT_NE(std::memcmp(&other.maskKey.id, &fx_.maskKey.id, sizeof(GUID)), 0);
  EXPECT_TRUE(other.maskKey.name.empty());
  EXPECT_TRUE(other.maskKey.flag);
  EXPECT_EQ(other.maskTexture.Get(), nullptr);
  const TestFX a;
  const TestFX b;
  EXPECT_NE(std::memcmp(&a.maskKey.id, &b.maskKey.id, sizeof(GUID)), 0) << "every new effect has its own";
}

TEST_F(FxBaseTest, RuntimeObjectIsNotAHitAndHasNoLayoutToSync) {
  const auto brush = MakeBrush(fx_);
  const POINT point{5, 5};
  // A runtime effect is never hit. The editing calls below must leave the renderer untouched and
  // give no edit target.
  EXPECT_FALSE(brush->HitTest(&point, 0));
  brush->SyncLayout();
  brush->SetActive(true);
  brush->Trigger();
  brush->DrawEditHandles(&renderer_, false);
  EXPECT_EQ(brush->GetEditTarget(), nullptr);
  EXPECT_EQ(renderer_.otherCalls, 0);
}

// --- records ------------------------------------------------------------------

Bytes FxRecordBytes(const QN_FX_Constructor& fx, int version, unsigned int scaleUi) {
  // Base record layout: header, speed and useBackground as 32-bit values, the mask GUID as text,
  // the mask name, a flag byte, the effect link's name and 64-bit stamp, then the scale from
  // version 2 on.
  Bytes bytes = RecordHeaderBytes(L"QN_FX_Constructor", version) + Le32(fx.speed.Value()) +
                Le32(static_cast<std::uint32_t>(fx.useBackground.Value())) + StringBytes(GuidToText(fx.maskKey.id)) +
                StringBytes(fx.maskKey.name) + Bytes{std::byte(fx.maskKey.flag ? 1 : 0)} +
                StringBytes(fx.effectLink.Key().name) + Le64(static_cast<std::uint64_t>(fx.effectLink.Key().stamp));
  // A version 1 record carries no scale at all.
  if (version >= 2) bytes = bytes + Le32(scaleUi);
  // The object-level record with the name always closes the effect's record.
  return bytes + RecordHeaderBytes(L"QN_ABObj_Constructor", 1) + StringBytes(fx.name);
}

TEST_F(FxBaseTest, RecordRoundTripKeepsEveryByte) {
  fx_.speed.SetValue(25, nullptr);
  fx_.useBackground.SetValue(1, nullptr);
  // Value 70 reads back as s = 70 / 50 = 1.4.
  fx_.scale.SetValue(70, nullptr);
  fx_.maskKey.name = L"sky";
  fx_.name = L"Waves";
  const Bytes first = WriteThroughArchive([&](QN_IOF_Virtual& stream) { fx_.Write(stream); });
  // The writer always writes version 2, with the scale value as written.
  EXPECT_EQ(first, RecordHeaderBytes(L"TestFX", 1) + FxRecordBytes(fx_, 2, 70));

  const auto read = ReadWholeObjectAs<TestFX>(first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->speed.Value(), 25u);
  EXPECT_FLOAT_EQ(read->speed.Scaled(), 25.0f);
  EXPECT_EQ(read->useBackground.Value(), 1);
  EXPECT_EQ(read->maskKey, fx_.maskKey);
  EXPECT_EQ(read->effectLink.Key(), fx_.effectLink.Key());
  EXPECT_FLOAT_EQ(read->scale.Scaled(), 1.4f);
  EXPECT_EQ(read->name, L"Waves");
  // Writing the read object must give the same bytes again.
  EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& stream) { read->Write(stream); }), first);
}

TEST_F(FxBaseTest, VersionOneRecordDrawsWithScaleOne) {
  fx_.scale.SetValue(100, nullptr);
  // A version 1 record has no scale, so fx_'s value of 100 is lost. The reader falls back to 50 (s
  // = 1), and the picture matches the default one.
  const auto read = ReadWholeObjectAs<TestFX>(RecordHeaderBytes(L"TestFX", 1) + FxRecordBytes(fx_, 1, 0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->scale.Value(), 50u);
  const auto brush = MakeBrush(*read);
  EXPECT_TRUE(Near(Left(Draw(*brush)), {128, 64, 255}));
}

TEST_F(FxBaseTest, DamagedEffectRecordsFailTheRead) {
  const Bytes good = FxRecordBytes(fx_, 2, 50);
  // The GUID text cannot be parsed, and the record ends right after it.
  const Bytes badGuid = RecordHeaderBytes(L"TestFX", 1) + RecordHeaderBytes(L"QN_FX_Constructor", 2) + Le32(0) +
                  Le32(0) + StringBytes(L"{not a guid}");
  // Version 3 is newer than the version 2 the base writes.
  const Bytes futureVersion = RecordHeaderBytes(L"TestFX", 1) + FxRecordBytes(fx_, 3, 50);
  // The header length lets the bytes after the header be reused behind a header whose tag differs
  // by one letter.
  const auto headerSize = static_cast<std::ptrdiff_t>(RecordHeaderBytes(L"QN_FX_Constructor", 2).size());
  const Bytes otherTag = RecordHeaderBytes(L"TestFX", 1) + RecordHeaderBytes(L"QN_FX_Constructox", 2) +
                         Bytes(good.begin() + headerSize, good.end());
  const Bytes whole = RecordHeaderBytes(L"TestFX", 1) + good;
  // The whole record, short by its last byte.
  const Bytes cut(whole.begin(), whole.end() - 1);
  for (const Bytes& bytes : {badGuid, futureVersion, otherTag, cut}) {
    // Each of the four must throw QN_StreamError rather than yield an object.
    EXPECT_THROW(ReadWholeObjectAs<TestFX>(bytes), QN_StreamError);
  }
}

TEST_F(FxBaseTest, EffectWithoutAMaskStoresNoPicture) {
  WriteThroughArchive([&](QN_IOF_Virtual& stream) { fx_.Write(stream); });
  // Without a mask, writing leaves no entry under the mask key.
  EXPECT_EQ(manager_.Table().maskTable.count(fx_.maskKey), 0u);
}

TEST_F(FxBaseTest, WritingRegistersTheEffectSourceWithTheDocument) {
  WriteThroughArchive([&](QN_IOF_Virtual& stream) { fx_.Write(stream); });
  // Writing records the effect link's key in the document's data links exactly once.
  EXPECT_EQ(manager_.Table().dataLinkTable.count(fx_.effectLink.Key()), 1u);
}

// --- direction and centre bases ------------------------------------------------

TEST(FxDirection, AngleTurnsClockwiseOnThePicture) {
  TestDirectionFX fx;
  // With angle 0 the vector is (1, 0). 90 gives (0, -1) and 180 gives (-1, 0), with w staying 0.
  EXPECT_NEAR(fx.direction.x, 1.0f, 1e-6f);
  EXPECT_NEAR(fx.direction.y, 0.0f, 1e-6f);
  fx.directionDeg.SetValue(90, nullptr);
  EXPECT_NEAR(fx.direction.x, 0.0f, 1e-6f);
  EXPECT_NEAR(fx.direction.y, -1.0f, 1e-6f);
  fx.directionDeg.SetValue(180, nullptr);
  EXPECT_NEAR(fx.direction.x, -1.0f, 1e-6f);
  EXPECT_NEAR(fx.direction.w, 0.0f, 1e-6f);

  const TestDirectionFX copy(fx);
  EXPECT_NEAR(copy.direction.x, -1.0f, 1e-6f);
  fx.directionDeg.SetValue(270, nullptr);
  // A copy has its own vector, recomputed only from its own angle.
  EXPECT_NEAR(copy.direction.x, -1.0f, 1e-6f) << "the copy's vector follows only the copy";
}

TEST(FxDirection, RecordRoundTripAndTheVectorOfTheReadAngle) {
  TestDirectionFX fx;
  // Scale 0.0002 with value 40; the record stores only the raw value 40.
  fx.amplitude.SetScale(0.0002f);
  fx.amplitude.SetValue(40, nullptr);
  fx.directionDeg.SetValue(90, nullptr);
  const Bytes first = WriteThroughArchive([&](QN_IOF_Virtual& stream) { fx.Write(stream); });
  const Bytes head = RecordHeaderBytes(L"TestDirectionFX", 1) + RecordHeaderBytes(L"QN_DirectionBased", 1) +
                     Le32(40) + Le32(90) + RecordHeaderBytes(L"QN_FX_Constructor", 2);
  ASSERT_GE(first.size(), head.size());
  // Only the leading bytes are compared. The rest is the base record already checked above.
  EXPECT_EQ(Bytes(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

  const auto read = ReadWholeObjectAs<TestDirectionFX>(first);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->amplitude.Value(), 40u);
  EXPECT_EQ(read->directionDeg.Value(), 90u);
  // The vector is rebuilt from the read angle of 90, so y is -1.
  EXPECT_NEAR(read->direction.y, -1.0f, 1e-6f);
  EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& stream) { read->Write(stream); }), first);
}

TEST(FxCentre, StartsAtThePictureCentreAndRoundTrips) {
  // With a 640 x 480 picture published, a new centre effect starts at (320, 240).
  PublishPictureLayout(ScreenQuad{}, 640, 480, 640, 480);
  TestCentreFX fx;
  EXPECT_FLOAT_EQ(fx.center.Value().x, 320.0f);
  EXPECT_FLOAT_EQ(fx.center.Value().y, 240.0f);
  fx.center.SetValue(D3DXVECTOR3(12.5f, 40.0f, 0.0f), nullptr);
  const Bytes first = WriteThroughArchive([&](QN_IOF_Virtual& stream) { fx.Write(stream); });
  // The centre is stored as three little-endian floats before the base record.
  const Bytes head = RecordHeaderBytes(L"TestCentreFX", 1) + RecordHeaderBytes(L"QN_CentralBased", 1) +
                     LeFloat(12.5f) + LeFloat(40.0f) + LeFloat(0.0f) + RecordHeaderBytes(L"QN_FX_Constructor", 2);
  EXPECT_EQ(Bytes(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  const auto read = ReadWholeObjectAs<TestCentreFX>(first);
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->center.Value().x, 12.5f);
  EXPECT_FLOAT_EQ(read->center.Value().y, 40.0f);
}

TEST(FxCentre, UnplacedObjectMovesToTheCentreOnceWhenRealised) {
  PublishPictureLayout(ScreenQuad{}, 800, 600, 800, 600);
  TestCentreFX fx;
  fx.center.SetValue(D3DXVECTOR3(1.0f, 2.0f, 0.0f), nullptr);
  // An object marked as not positioned is moved when realised.
  fx.positioned = false;
  std::unique_ptr<QN_ABObj> brush(fx.CreateRuntimeObject());
  // The realised brush's owner is the object that gets placed; the cast relies on it being a
  // TestCentreFX.
  auto* placed = static_cast<TestCentreFX*>(brush->Owner());
  EXPECT_TRUE(placed->positioned);
  // On the 800 x 600 picture the centre becomes (400, 300), and the mark is set.
  EXPECT_FLOAT_EQ(placed->center.Value().x, 400.0f);
  EXPECT_FLOAT_EQ(placed->center.Value().y, 300.0f);

  placed->center.SetValue(D3DXVECTOR3(7.0f, 8.0f, 0.0f), nullptr);
  // Acquiring again does not move an object already marked positioned.
  placed->AcquireResources(nullptr);
  EXPECT_FLOAT_EQ(placed->center.Value().x, 7.0f) << "a placed object keeps its place";

  fx.positioned = true;
  std::unique_ptr<QN_ABObj> kept(fx.CreateRuntimeObject());
  // A positioned object keeps its centre, here x = 1, when realised.
  EXPECT_FLOAT_EQ(static_cast<TestCentreFX*>(kept->Owner())->center.Value().x, 1.0f);
}

}  // namespace
