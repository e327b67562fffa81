// The effects that sprites draw through: the glow family (accumulate by
// maximum, combine with the scene, draw the particles), the explosion and
// the text.
#include "EffectDrawing.h"

namespace {

// Takes red, green, blue, then alpha (opaque by default), and repacks them in D3DCOLOR_ARGB's
// alpha-first order.
D3DCOLOR Solid(int r, int g, int b, int a = 255) { return D3DCOLOR_ARGB(a, r, g, b); }

// name becomes the test-name suffix as it stands, so it may only hold letters, digits and
// underscores.
struct GlowCase {
  const char* name;
  int id;
};

// The three effects expose the same techniques and parameters, so every glow test runs against
// each one.
const GlowCase kGlows[] = {
    {"glow_fizz", LORVASK_FX_GLOW_FIZZ},
    {"discharge", LORVASK_FX_DISCHARGE},
    {"glow", LORVASK_FX_GLOW},
};

class GlowEffect : public EffectDrawing, public ::testing::WithParamInterface<GlowCase> {
 protected:
  void SetUp() override {
    EffectDrawing::SetUp();
    effect_ = Load(GetParam().id);
    ASSERT_TRUE(effect_);
    // The glow target: light in the left half, nothing in the right.
    glowTarget_ = device_->MakeTexture(kSize, kSize, [](int x, int) {
      // Left half opaque white and right half fully transparent, so the Combine tests can compare
      // a glowing half with an untouched one.
      return x < kSize / 2 ? Solid(255, 255, 255) : Solid(0, 0, 0, 0);
    });
    // Red 1.0 above green 0.5 above blue 0.25, so a glow tinted by this colour shows more red than
    // blue.
    SetFloats(effect_.Get(), "BlendColor", {1.0f, 0.5f, 0.25f, 1.0f});
  }

  // Binds the scene picture as Texture1 and the glow target as Texture2, then draws over opaque
  // black and reads the whole target back.
  std::vector<Pixel> Combine(const char* technique) {
    EXPECT_EQ(effect_->SetTexture("Texture1", picture_.Get()), D3D_OK);
    EXPECT_EQ(effect_->SetTexture("Texture2", glowTarget_.Get()), D3D_OK);
    device_->Clear(0xFF000000);
    device_->DrawWithEffect(effect_.Get(), technique);
    return device_->ReadBack();
  }

  Com<ID3DXEffect> effect_;
  Com<IDirect3DTexture9> glowTarget_;
};

TEST_P(GlowEffect, BlendMaxKeepsTheBrighterOfTargetAndParticle) {
  const auto particle = device_->MakeTexture(kSize, kSize, [](int, int) { return Solid(200, 100, 50); });
  ASSERT_EQ(effect_->SetTexture("Texture1", particle.Get()), D3D_OK);
  // Target (40, 200, 40, alpha 128) against particle (200, 100, 50, 255): a per-channel maximum
  // gives (200, 200, 50, 255).
  device_->Clear(Solid(40, 200, 40, 128));
  device_->DrawWithEffect(effect_.Get(), "Blend_Max");
  // Row kSize / 2, column kSize / 2: the centre pixel.
  const Pixel p = device_->ReadBack()[kSize * kSize / 2 + kSize / 2];
  EXPECT_NEAR(p.r, 200, 2);
  EXPECT_NEAR(p.g, 200, 2);
  EXPECT_NEAR(p.b, 50, 2);
  EXPECT_NEAR(p.a, 255, 2);
}

TEST_P(GlowEffect, BlendScreenLightensWhereTheGlowIs) {
  const auto drawn = Combine("Blend_Screen");
  // The picture's left half has a mean red of 62; a white glow with red 1.0 in the blend colour
  // must lift it by more than 60.
  EXPECT_GT(Mean(drawn, &Pixel::r, 0, 0, kSize / 2, kSize), 62.0 + 60.0) << "the glow's red lightens";
  EXPECT_LT(MeanDifference(drawn, PictureTexel, kSize / 2, kSize), 1.5) << "no glow, no change";
  for (const Pixel& p : drawn) EXPECT_EQ(p.a, 255);
}

TEST_P(GlowEffect, BlendNormalLaysTheGlowColourOver) {
  const auto drawn = Combine("Blend_Normal");
  EXPECT_GT(Mean(drawn, &Pixel::r, 0, 0, kSize / 2, kSize), 150.0);
  EXPECT_GT(Mean(drawn, &Pixel::r, 0, 0, kSize / 2, kSize), Mean(drawn, &Pixel::b, 0, 0, kSize / 2, kSize))
      << "tinted by the blend colour";
  EXPECT_LT(MeanDifference(drawn, PictureTexel, kSize / 2, kSize), 1.5);
}

TEST_P(GlowEffect, CommonDrawsTheParticlePictureInItsColour) {
  const auto image = device_->MakeTexture(kSize, kSize, [](int, int) { return Solid(0, 255, 0); });
  ASSERT_EQ(effect_->SetTexture("Texture1", image.Get()), D3D_OK);
  device_->Clear(0xFF000000);
  // The last argument is the quad colour: white at alpha 128, so the green image lands near 128
  // over black.
  device_->DrawWithEffect(effect_.Get(), "Common", Solid(255, 255, 255, 128));
  const Pixel p = device_->ReadBack()[kSize * kSize / 2 + kSize / 2];
  EXPECT_NEAR(p.g, 128, 3) << "half transparent over black";
  EXPECT_LT(p.r, 3);
}

INSTANTIATE_TEST_SUITE_P(Lorvask, GlowEffect, ::testing::ValuesIn(kGlows),
                         [](const auto& info) { return std::string(info.param.name); });

class ExplosionEffect : public EffectDrawing {
 protected:
  void SetUp() override {
    EffectDrawing::SetUp();
    effect_ = Load(LORVASK_FX_EXPLOSION);
    ASSERT_TRUE(effect_);
    // One row whose grey rises by 4 per column; x * 4 stays within a byte while kSize is at most
    // 64 (252 at x = 63).
    gradient_ = device_->MakeTexture(kSize, 1, [](int x, int) { return Solid(x * 4, x * 4, x * 4); });
    ASSERT_EQ(effect_->SetTexture("GradientTex", gradient_.Get()), D3D_OK);
    ASSERT_EQ(effect_->SetTexture("NoiseTex", noise_.Get()), D3D_OK);
    SetFloats(effect_.Get(), "color1", {1.0f, 0.9f, 0.6f});
    SetFloats(effect_.Get(), "color2", {0.9f, 0.3f, 0.1f});
    // Cleared here, so each test draws over opaque black.
    device_->Clear(0xFF000000);
  }

  Com<ID3DXEffect> effect_;
  Com<IDirect3DTexture9> gradient_;
};

TEST_F(ExplosionEffect, IsABallOfFire) {
  device_->DrawWithEffect(effect_.Get(), "Main");
  const auto drawn = device_->ReadBack();
  // Compares a 16 by 16 box in the middle with a 6 by 6 corner.
  EXPECT_GT(Mean(drawn, &Pixel::r, 24, 24, 40, 40), 60.0) << "bright in the middle";
  EXPECT_LT(Mean(drawn, &Pixel::r, 0, 0, 6, 6), 3.0) << "nothing in the corners";
}

TEST_F(ExplosionEffect, FadesOutWithTheThirdPhase) {
  // With phase_3rd at {1, 0}, the middle must be as dark as the cleared target.
  SetFloats(effect_.Get(), "phase_3rd", {1.0f, 0.0f});
  device_->DrawWithEffect(effect_.Get(), "Main");
  const auto drawn = device_->ReadBack();
  EXPECT_LT(Mean(drawn, &Pixel::r, 24, 24, 40, 40), 3.0);
}

TEST_F(EffectDrawing, TextTakesTheQuadColour) {
  const Com<ID3DXEffect> effect = Load(LORVASK_FX_TEXT);
  ASSERT_TRUE(effect);
  const auto text = device_->MakeTexture(kSize, kSize, [](int x, int) {
    // Both halves are white; only alpha separates them, so the right half must stay black and the
    // left must take the red quad colour.
    return x < kSize / 2 ? Solid(255, 255, 255) : Solid(255, 255, 255, 0);
  });
  ASSERT_EQ(effect->SetTexture("Texture1", text.Get()), D3D_OK);
  device_->Clear(0xFF000000);
  device_->DrawWithEffect(effect.Get(), "Common", Solid(255, 0, 0));
  const auto drawn = device_->ReadBack();
  EXPECT_GT(Mean(drawn, &Pixel::r, 0, 0, kSize / 2, kSize), 250.0);
  EXPECT_LT(Mean(drawn, &Pixel::g, 0, 0, kSize / 2, kSize), 3.0);
  EXPECT_LT(Mean(drawn, &Pixel::r, kSize / 2, 0, kSize, kSize), 3.0) << "transparent where there is no text";
}

}  // namespace
