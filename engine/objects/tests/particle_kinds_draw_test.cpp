// The flowing and placed particle kinds on the test device: what their
// runtime objects draw through a 2D light, read back from the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "SlideTestSupport.h"
#include "SpriteDrawing.h"
#include "SpriteTestSupport.h"
#include "TestDevice.h"
#include "objects/QN_DischargeConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "render/QN_2D_Light.h"

namespace {

constexpr UINT kWidth = kSpriteSceneWidth;
constexpr UINT kHeight = kSpriteSceneHeight;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
const ResourceKey kImage{L"red.png", 1};

class ParticleKindsDrawn : public SpriteDrawingTest {
 protected:
  void SetUp() override {
    SpriteDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    std::srand(5);
    PlacePicture(manager_, kImage, {MakeSolidTexture(8, 8, kRed)}, 8, 8);
  }

  // 16 x 16 red sprites.
  void Dress(QN_BaseSpriteProp& sprites) {
    sprites.image.AssignKey(kImage);
    sprites.size.SetValue(16, nullptr);
  }

};

// Added from the catalogue (not positioned), a placed picture takes the
// middle of the picture the first time it is shown, and keeps it.
TEST_F(ParticleKindsDrawn, APlacedPictureFromTheCatalogueIsDrawnInTheMiddleOfThePicture) {
  QN_DischargeConstructor discharge;
  Dress(discharge);
  discharge.positioned = false;
  const auto runtime = MakeRuntime(discharge);
  EXPECT_TRUE(discharge.positioned);
  EXPECT_EQ(discharge.placement.x.Value(), 32);
  EXPECT_EQ(discharge.placement.y.Value(), 24);
  EXPECT_EQ(runtime->StaticFlag(), 1);
  runtime->Update(0.1f);
  const Pixels p = Draw(*runtime);
  EXPECT_EQ(p.RgbAt(32, 24), 0xFF0000u);
  EXPECT_EQ(p.RgbAt(26, 18), 0xFF0000u);
  EXPECT_EQ(p.RgbAt(37, 29), 0xFF0000u);
  EXPECT_EQ(p.RgbAt(20, 24), 0x808080u);
  EXPECT_EQ(p.RgbAt(44, 24), 0x808080u);
  EXPECT_EQ(p.RgbAt(32, 10), 0x808080u);
}

// A flow of 100 pixels a second to the right, seen after a tenth of a second.
TEST_F(ParticleKindsDrawn, AFlowDrawsItsParticlesWhereTheyMoved) {
  QN_FlowConstructor flow;
  Dress(flow);
  flow.flowSpeed = 100;
  flow.count.SetValue(2, nullptr);
  const auto runtime = MakeRuntime(flow);
  runtime->ParticleAt(0).position = {14, 12, 0};
  runtime->ParticleAt(1).position = {14, 36, 0};
  runtime->Update(0.1f);
  const Pixels p = Draw(*runtime);
  for (UINT y : {12u, 36u}) {
    EXPECT_EQ(p.RgbAt(8, y), 0x808080u) << "left behind, " << y;
    EXPECT_EQ(p.RgbAt(18, y), 0xFF0000u) << y;
    EXPECT_EQ(p.RgbAt(30, y), 0xFF0000u) << y;
    EXPECT_EQ(p.RgbAt(34, y), 0x808080u) << y;
  }
  EXPECT_EQ(p.RgbAt(24, 24), 0x808080u);
}

// Grass on the bottom edge: every blade's foot touches the picture's bottom.
TEST_F(ParticleKindsDrawn, GrassIsDrawnStandingOnTheBottomEdge) {
  QN_GrassConstructor grass;
  Dress(grass);
  grass.count.SetValue(6, nullptr);
  grass.regionTop = 0.5f;
  const auto runtime = MakeRuntime(grass);
  runtime->Update(0.1f);
  const Pixels p = Draw(*runtime);
  EXPECT_GT(p.CountRgb(0xFF0000u, 0, kHeight - 2, kWidth, kHeight), 0u);
  EXPECT_EQ(p.CountRgb(0xFF0000u, 0, 0, kWidth, kHeight - 18), 0u) << "nothing above the blades' height";
}

}  // namespace
