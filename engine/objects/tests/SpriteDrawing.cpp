/*
 * Splits packed colours into red, green and blue, and checks read-back pixels against expected
 * ones within a tolerance. Before each test, SetUp gives the 2D light a solid grey picture sized
 * to the device. Draw then renders that background and a runtime sprite object into one frame.
 */
#include "SpriteDrawing.h"

#include <cstdlib>

// Red is bits 16 to 23, green 8 to 15 and blue 0 to 7; the alpha byte is dropped, so 0xFF808080
// gives (128, 128, 128).
Rgb RgbOf(D3DCOLOR colour) {
  return {static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
          static_cast<int>(colour & 0xFF)};
}

::testing::AssertionResult Near(std::uint32_t argb, Rgb expected, int tolerance) {
  const Rgb actual = RgbOf(argb);
  // Each channel is checked on its own: with the default of 3, (131, 128, 125) passes against grey
  // 128, but (132, 128, 128) fails.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

void SpriteDrawingTest::SetUp() {
  ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
  // The picture must be in the test pictures before the light takes its key.
  pictures_.AddSolid(L"grey", kSpriteSceneGrey, kSpriteSceneWidth, kSpriteSceneHeight);
  light_.picture.AssignKey(ResourceKey{L"grey", 0});
  light_.CreateDeviceObjects();
  light_.Resize(kSpriteSceneWidth, kSpriteSceneHeight);
}

Pixels SpriteDrawingTest::Draw(QN_SpriteArrayObj& runtime) {
  return DrawnFrame(0xFFFF00FFu, [&] {
    // The background goes first so that the object's quads lie over it.
    light_.DrawBackground(false);
    runtime.Render(&light_);
  });
}
