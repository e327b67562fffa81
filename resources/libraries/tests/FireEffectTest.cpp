// The fire and the flame light's heat haze draw what they should where they
// should.
#include "EffectDrawing.h"

namespace {

// --- the flame light's heat haze ----------------------------------------

TEST_F(EffectDrawing, FlameDistortionShimmersWithoutRecolouring) {
  const Com<ID3DXEffect> effect = Load(LORVASK_FX_FLAME_DISTORTION);
  ASSERT_TRUE(effect);
  ASSERT_EQ(effect->SetTexture("SceneTex", picture_.Get()), D3D_OK);
  ASSERT_EQ(effect->SetTexture("Bumpmap", noise_.Get()), D3D_OK);
  // The parameter names are the ones the effect declares, spellings included.
  SetFloats(effect.Get(), "stenght", {0.05f});
  SetFloats(effect.Get(), "Offset", {0.3f, -0.3f});
  SetFloats(effect.Get(), "bump_scale", {1.0f, 1.0f});
  // A black clear means any pixel the effect leaves undrawn shows up as a large difference.
  device_->Clear(0xFF000000);
  device_->DrawWithEffect(effect.Get(), "BumpmapDistortLow2");
  const auto drawn = device_->ReadBack();
  // Noise-driven displacement must move the picture by more than 6 per channel on average,
  // measured over the whole target.
  EXPECT_GT(MeanDifference(drawn, PictureTexel, 0, kSize), 6.0);
  // The picture's mean green (its rows) is 126: shifting keeps it.
  EXPECT_NEAR(Mean(drawn, &Pixel::g, 0, 0, kSize, kSize), 126.0, 12.0);
}

// --- fire ----------------------------------------------------------------

class FireEffect : public EffectDrawing {
 protected:
  void SetUp() override {
    EffectDrawing::SetUp();
    // Flame shape: full at the foot (bottom), none at the top.
    shape_ = device_->MakeTexture(kSize, kSize, [](int, int y) {
      // Rows up to 16 give 0 and row 63 gives 255; row 40 gives 24 * 255 / 47 = 130.
      const int v = std::max(0, (y - 16) * 255 / 47);
      return D3DCOLOR_ARGB(255, v, v, v);
    });
    effect_ = Load(LORVASK_FX_FIRE);
    ASSERT_TRUE(effect_);
    // An identity matrix passes the clip-space corners through unchanged.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ASSERT_EQ(effect_->SetMatrix("WorldViewProj", &identity), D3D_OK);
    ASSERT_EQ(effect_->SetTexture("Noise", noise_.Get()), D3D_OK);
    ASSERT_EQ(effect_->SetTexture("Pattern", shape_.Get()), D3D_OK);
    device_->Clear(0xFF000000);
  }

  Com<IDirect3DTexture9> shape_;
  Com<ID3DXEffect> effect_;
};

TEST_F(FireEffect, MainBurnsAtTheFootInsideTheMask) {
  ASSERT_EQ(effect_->SetTexture("Mask", halfMask_.Get()), D3D_OK);
  device_->DrawClipSpaceWithEffect(effect_.Get(), "Main");
  const auto drawn = device_->ReadBack();
  // Rows 48 to 63 of the left half lie at the foot of the flame and inside the covered half of the
  // mask.
  const double footRed = Mean(drawn, &Pixel::r, 0, 48, kSize / 2, kSize);
  EXPECT_GT(footRed, 80.0);
  EXPECT_GT(footRed, Mean(drawn, &Pixel::b, 0, 48, kSize / 2, kSize)) << "fire is red and yellow, not blue";
  EXPECT_LT(Mean(drawn, &Pixel::r, 0, 0, kSize, 8), 10.0) << "no flame above the tongues";
  // Columns 40 to 63 lie in the uncovered right half, eight columns clear of the mask edge at 32.
  EXPECT_LT(Mean(drawn, &Pixel::r, 40, 48, kSize, kSize), 4.0) << "no flame outside the mask";
}

TEST_F(FireEffect, AsEffectBurnsAlongTheBand) {
  // No Mask texture is set on this freshly loaded effect, so the whole bottom band should burn.
  device_->DrawClipSpaceWithEffect(effect_.Get(), "AsEffect");
  const auto drawn = device_->ReadBack();
  EXPECT_GT(Mean(drawn, &Pixel::r, 0, 48, kSize, kSize), 80.0);
  // The right quarter must burn too, which the Main test would forbid there.
  EXPECT_GT(Mean(drawn, &Pixel::r, 48, 48, kSize, kSize), 80.0) << "the band has no mask";
  EXPECT_LT(Mean(drawn, &Pixel::r, 0, 0, kSize, 8), 10.0);
}

}  // namespace
