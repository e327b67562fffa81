// What the fire's wrapper draws over the scene while its geometry page is
// shown: the drawing quad, shaded, on a real device.
#include <gtest/gtest.h>

#include <d3d9.h>

#include "QN_FireMediaCtrl.h"
#include "PageWindow.h"
#include "SlideTestSupport.h"
#include "SpriteDrawing.h"
#include "TestDevice.h"
#include "render/QN_2D_Light.h"

namespace {

class FireOutline : public SpriteDrawingTest {
 protected:
  Pixels DrawHandles(QN_FireMediaCtrl& fire) {
    return DrawnFrame(0xFFFF00FFu, [&] {
      light_.DrawBackground(false);
      fire.DrawEditHandles(&light_);
    });
  }
};

TEST_F(FireOutline, TheQuadIsShadedOnlyWhileTheGeometryPageIsShown) {
  QN_FireMediaCtrl fire;
  const D3DXVECTOR3 corners[] = {{10, 8, 0}, {10, 40, 0}, {50, 8, 0}, {50, 40, 0}};
  for (std::size_t i = 0; i < MediaQuad::kCorners; ++i) fire.area.corners[i].StoreQuietly(corners[i]);

  const Pixels hidden = DrawHandles(fire);
  EXPECT_TRUE(Near(hidden.At(30, 24), RgbOf(kSpriteSceneGrey)));

  PageWindow page;
  fire.geometryPage = page.Get();
  const Pixels shown = DrawHandles(fire);
  // Black at alpha 0x88 over grey 0x80: 0x80 x (1 - 0x88 / 255).
  EXPECT_TRUE(Near(shown.At(30, 24), Rgb{60, 60, 60}));
  EXPECT_TRUE(Near(shown.At(5, 24), RgbOf(kSpriteSceneGrey)));
  EXPECT_TRUE(Near(shown.At(30, 44), RgbOf(kSpriteSceneGrey)));
}

}  // namespace
