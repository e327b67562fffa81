// The mask painter's effect: dots build up and take away the mask's
// coverage (its alpha) and leave its colour white, the cursors draw rings,
// and the preview veils what is not painted.
#include "EffectDrawing.h"

namespace {

constexpr int kCentre = kSize / 2;

class MaskPainting : public EffectDrawing {
 protected:
  void SetUp() override {
    EffectDrawing::SetUp();
    effect_ = Load(LORVASK_FX_MASK_PAINTING);
    ASSERT_TRUE(effect_);
    SetFloats(effect_.Get(), "translucency", {1.0f});
    SetFloats(effect_.Get(), "hardness", {1.0f});
  }

  // The whole target is one dot: its inscribed disc is the brush.
  std::vector<Pixel> Stamp(const char* technique, D3DCOLOR start) {
    device_->Clear(start);
    device_->DrawWithEffect(effect_.Get(), technique);
    return device_->ReadBack();
  }

  static const Pixel& At(const std::vector<Pixel>& pixels, int x, int y) { return pixels[y * kSize + x]; }

  Com<ID3DXEffect> effect_;
};

TEST_F(MaskPainting, GradientDotFadesFromTheCentre) {
  const auto mask = Stamp("DrawGradientBrushDot", 0x00FFFFFF);
  EXPECT_GT(At(mask, kCentre, kCentre).a, 240);
  const int halfway = At(mask, kCentre + kSize / 4, kCentre).a;
  EXPECT_GT(halfway, 40);
  EXPECT_LT(halfway, 220);
  EXPECT_EQ(At(mask, 1, 1).a, 0) << "outside the disc";
  EXPECT_EQ(At(mask, kCentre, kCentre).r, 255) << "colour stays white";
  EXPECT_EQ(At(mask, kCentre, kCentre).b, 255);
}

TEST_F(MaskPainting, GradientDotStrengthFollowsTranslucency) {
  SetFloats(effect_.Get(), "translucency", {0.2f});
  const auto mask = Stamp("DrawGradientBrushDot", 0x00FFFFFF);
  EXPECT_NEAR(At(mask, kCentre, kCentre).a, 51, 4);
}

TEST_F(MaskPainting, HardDotEdgeWhenHardnessIsFull) {
  SetFloats(effect_.Get(), "hardness", {0.0f});
  const auto mask = Stamp("DrawGradientBrushDot", 0x00FFFFFF);
  EXPECT_GT(At(mask, kCentre + kSize * 3 / 8, kCentre).a, 200) << "three quarters out is still full";
}

TEST_F(MaskPainting, PencilDotIsSolidToItsEdge) {
  const auto mask = Stamp("DrawPencilDot", 0x00FFFFFF);
  EXPECT_EQ(At(mask, kCentre, kCentre).a, 255);
  EXPECT_EQ(At(mask, kCentre + kSize * 7 / 16, kCentre).a, 255);
  EXPECT_EQ(At(mask, 1, 1).a, 0);
}

TEST_F(MaskPainting, EraseDotTakesCoverageAway) {
  const auto mask = Stamp("EraseDot", 0xFFFFFFFF);
  EXPECT_LT(At(mask, kCentre, kCentre).a, 15);
  EXPECT_EQ(At(mask, 1, 1).a, 255) << "outside the disc the mask stays";
  EXPECT_EQ(At(mask, kCentre, kCentre).g, 255) << "colour stays white";
}

TEST_F(MaskPainting, CursorsDrawARingAndLeaveTheInsideClear) {
  for (const char* technique : {"GradientBrushCursor", "PencilCursor"}) {
    SCOPED_TRACE(technique);
    const auto drawn = Stamp(technique, 0xFF808080);
    const Pixel& ring = At(drawn, kCentre + kSize * 15 / 32, kCentre);
    EXPECT_GT(std::abs(ring.r - 128) + std::abs(ring.g - 128), 40) << "ring";
    const Pixel& inside = At(drawn, kCentre + kSize / 4, kCentre + kSize / 8);
    EXPECT_NEAR(inside.r, 128, 2) << "inside";
    EXPECT_NEAR(At(drawn, 1, 1).r, 128, 2) << "outside";
  }
}

// The editor binds the mask to stage 0 and the overlay's tint to the texture
// factor itself; the technique veils the unpainted half with the factor's
// grey at the factor's alpha and leaves the painted half as it was.
struct VeilCase {
  D3DCOLOR factor;
  int red, green, blue;  // the unpainted half over the background
};

class MaskPreview : public MaskPainting, public ::testing::WithParamInterface<VeilCase> {};

constexpr D3DCOLOR kBackground = 0xFF2080C0;

TEST_P(MaskPreview, VeilsWhatIsNotPaintedWithTheTextureFactor) {
  const VeilCase& veil = GetParam();
  device_->Clear(kBackground);
  IDirect3DDevice9* device = device_->Device();
  ASSERT_EQ(device->SetTexture(0, halfMask_.Get()), D3D_OK);
  ASSERT_EQ(device->SetRenderState(D3DRS_TEXTUREFACTOR, veil.factor), D3D_OK);
  device_->DrawWithEffect(effect_.Get(), "DrawMaskPreview");
  device->SetTexture(0, nullptr);
  const auto drawn = device_->ReadBack();
  const Pixel& painted = At(drawn, 8, kCentre);
  EXPECT_NEAR(painted.r, 0x20, 2);
  EXPECT_NEAR(painted.g, 0x80, 2);
  EXPECT_NEAR(painted.b, 0xC0, 2);
  const Pixel& unpainted = At(drawn, kSize - 8, kCentre);
  EXPECT_NEAR(unpainted.r, veil.red, 2);
  EXPECT_NEAR(unpainted.g, veil.green, 2);
  EXPECT_NEAR(unpainted.b, veil.blue, 2);
}

// The factors of the overlay's tint 0 (white, opaque), 50 (mid grey, half)
// and 100 (black, opaque); a colour of the result is grey x a + background x
// (1 - a) with a = alpha / 255.
const VeilCase kVeils[] = {
    {0xFEFEFEFE, 253, 253, 254},
    {0x7F7F7F7F, 79, 127, 159},
    {0xFE000000, 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Tints, MaskPreview, ::testing::ValuesIn(kVeils));

}  // namespace
