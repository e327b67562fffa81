// Each full-screen effect of the library changes a test picture where its
// mask lets it and leaves it alone elsewhere, in both of its techniques.
#include "EffectDrawing.h"

namespace {

struct FullScreenCase {
  const char* name;
  int id;
  // Sets values strong enough to see on a 64-pixel picture.
  std::function<void(ID3DXEffect*, IDirect3DTexture9* noise)> strong;
  int changedFrom, changedTo;  // columns where the mask lets the effect show
};

const FullScreenCase kFullScreen[] = {
    {"waves", LORVASK_FX_WAVES,
     [](ID3DXEffect* e, IDirect3DTexture9*) {
       SetFloats(e, "amplitude", {0.04f});
       SetFloats(e, "frequency", {40.0f});
       SetFloats(e, "time", {1.0f});
     },
     4, 28},
    {"underwater", LORVASK_FX_UNDERWATER,
     [](ID3DXEffect* e, IDirect3DTexture9*) {
       SetFloats(e, "amplitude", {0.05f});
       SetFloats(e, "frequency", {20.0f, 20.0f});
       SetFloats(e, "time", {1.0f});
     },
     4, 28},
    {"water", LORVASK_FX_WATER,
     [](ID3DXEffect* e, IDirect3DTexture9* noise) {
       ASSERT_EQ(e->SetTexture("BumpMap", noise), D3D_OK);
       SetFloats(e, "BampTrans", {0.3f, 0.0f, 0.0f, 0.3f});
       SetFloats(e, "Direction1", {-30.0f, 0.0f});
       SetFloats(e, "Direction2", {-0.05f, 0.0f});
       SetFloats(e, "Time", {1.0f});
     },
     4, 28},
    {"move", LORVASK_FX_MOVE, [](ID3DXEffect* e, IDirect3DTexture9*) { SetFloats(e, "Direction", {0.1f, 0.05f}); }, 4, 28},
    {"expand", LORVASK_FX_EXPAND,
     [](ID3DXEffect* e, IDirect3DTexture9*) {
       SetFloats(e, "amplitude", {0.6f, 0.0f});
       SetFloats(e, "center", {0.25f, 0.5f});
     },
     8, 24},
    {"radial wave", LORVASK_FX_RADIAL_WAVE,
     [](ID3DXEffect* e, IDirect3DTexture9*) {
       SetFloats(e, "amplitude", {0.05f});
       SetFloats(e, "frequency", {60.0f});
       SetFloats(e, "center", {0.25f, 0.5f});
       SetFloats(e, "time", {1.0f});
     },
     4, 28},
    {"flickering light", LORVASK_FX_FLICKERING_LIGHT,
     [](ID3DXEffect* e, IDirect3DTexture9*) { SetFloats(e, "multiplier", {0.4f}); }, 4, 28},
    // The painted left half, moved a quarter to the right.
    {"background copy", LORVASK_FX_BACKGROUND_COPY,
     [](ID3DXEffect* e, IDirect3DTexture9*) { SetFloats(e, "offset", {0.25f, 0.0f}); }, 20, 44},
    {"pattern brush", LORVASK_FX_PATTERN_BRUSH,
     [](ID3DXEffect* e, IDirect3DTexture9* noise) {
       ASSERT_EQ(e->SetTexture("Pattern", noise), D3D_OK);
       SetFloats(e, "coord_transf", {2.0f, 0.0f, 0.0f, 2.0f});
     },
     4, 28},
};

class FullScreenEffect : public EffectDrawing, public ::testing::WithParamInterface<FullScreenCase> {
 protected:
  Com<ID3DXEffect> Prepared(IDirect3DTexture9* mask) {
    Com<ID3DXEffect> effect = Load(GetParam().id);
    if (!effect) return effect;
    EXPECT_EQ(effect->SetTexture("Background", picture_.Get()), D3D_OK);
    EXPECT_EQ(effect->SetTexture("Mask", mask), D3D_OK);
    SetFloats(effect.Get(), "Scale", {1.0f, 1.0f});
    GetParam().strong(effect.Get(), noise_.Get());
    return effect;
  }
};

// "Main" draws over the picture already on the target: where the mask is
// clear, what was there stays.
TEST_P(FullScreenEffect, MainChangesOnlyThePaintedArea) {
  const Com<ID3DXEffect> effect = Prepared(halfMask_.Get());
  ASSERT_TRUE(effect);
  device_->Copy(picture_.Get());
  device_->DrawWithEffect(effect.Get(), "Main");
  const auto drawn = device_->ReadBack();
  EXPECT_GT(MeanDifference(drawn, PictureTexel, GetParam().changedFrom, GetParam().changedTo), 6.0);
  EXPECT_LT(MeanDifference(drawn, PictureTexel, 52, kSize), 1.5);
}

// "MainFX" draws into a fresh black target and must give back the whole
// scene, changed only where the mask lets it.
TEST_P(FullScreenEffect, MainFxRedrawsTheWholeSceneChangingThePaintedArea) {
  const Com<ID3DXEffect> effect = Prepared(halfMask_.Get());
  ASSERT_TRUE(effect);
  device_->Clear(0xFF000000);
  device_->DrawWithEffect(effect.Get(), "MainFX");
  const auto drawn = device_->ReadBack();
  EXPECT_GT(MeanDifference(drawn, PictureTexel, GetParam().changedFrom, GetParam().changedTo), 6.0);
  EXPECT_LT(MeanDifference(drawn, PictureTexel, 52, kSize), 1.5);
}

// An effect without a mask (the underwater light's) covers the whole picture.
TEST_P(FullScreenEffect, WithoutAMaskTheEffectCoversEverything) {
  const Com<ID3DXEffect> effect = Prepared(nullptr);
  ASSERT_TRUE(effect);
  device_->Clear(0xFF000000);
  device_->DrawWithEffect(effect.Get(), "Main");
  const auto drawn = device_->ReadBack();
  // The picture's mean green is 126; the black target shows through where
  // nothing was drawn.
  EXPECT_GT(Mean(drawn, &Pixel::g, kSize / 2, 0, kSize, kSize), 60.0);
}

INSTANTIATE_TEST_SUITE_P(Lorvask, FullScreenEffect, ::testing::ValuesIn(kFullScreen), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

TEST_F(EffectDrawing, FlickeringLightBrightens) {
  const Com<ID3DXEffect> effect = Load(LORVASK_FX_FLICKERING_LIGHT);
  ASSERT_TRUE(effect);
  ASSERT_EQ(effect->SetTexture("Background", picture_.Get()), D3D_OK);
  ASSERT_EQ(effect->SetTexture("Mask", halfMask_.Get()), D3D_OK);
  SetFloats(effect.Get(), "multiplier", {0.4f});
  device_->Clear(0xFF000000);
  device_->DrawWithEffect(effect.Get(), "MainFX");
  const auto drawn = device_->ReadBack();
  // The picture's mean green is 126 and its mean red in the left half 62.
  EXPECT_GT(Mean(drawn, &Pixel::g, 0, 0, kSize / 2, kSize), 126.0 * 1.2);
  EXPECT_GT(Mean(drawn, &Pixel::r, 0, 0, kSize / 2, kSize), 62.0 * 1.2);
}

}  // namespace
