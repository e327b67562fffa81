// Screen quads, texture records and rounding: pure arithmetic, no device.
#include <gtest/gtest.h>

#include "render/ScreenQuad.h"
#include "render/TextureInfo.h"
#include "render/TextureUtils.h"

namespace {

// Checks the device-free arithmetic behind screen quads: the corner order and texture coordinates
// of a fresh quad, full-screen and fitted rectangles, and scaling to the back buffer. It also
// checks the size and aspect TextureInfo records and how RoundToInt rounds and clamps.
// PictureOfSize builds a TextureInfo with no texture, since only its declared width and height
// take part.
TextureInfo PictureOfSize(std::uint32_t width, std::uint32_t height) {
  TextureInfo picture;
  picture.Set(nullptr, width, height);
  return picture;
}

TEST(ScreenQuad, InitGivesZeroPositionsDepthOneAndTheFullTextureInStripOrder) {
  ScreenQuad q;
  q.Init();
  // In strip order the corners are left-bottom, left-top, right-bottom and right-top, so v is 1 on
  // the bottom corners and u is 1 on the right ones.
  const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q.corner[i].x, 0.0f);
    EXPECT_EQ(q.corner[i].y, 0.0f);
    EXPECT_EQ(q.corner[i].z, 1.0f);
    EXPECT_EQ(q.corner[i].u, us[i]);
    EXPECT_EQ(q.corner[i].v, vs[i]);
  }
}

TEST(ScreenQuad, FullScreenRunsFromLeftBottomToRightTop) {
  ScreenQuad q;
  q.MakeFullScreen(640, 480);
  EXPECT_EQ(q.corner[ScreenQuad::kLeftBottom].y, 480.0f);
  EXPECT_EQ(q.corner[ScreenQuad::kLeftTop].y, 0.0f);
  EXPECT_EQ(q.corner[ScreenQuad::kRightBottom].x, 640.0f);
  EXPECT_EQ(q.corner[ScreenQuad::kRightTop].x, 640.0f);
  EXPECT_EQ(q.corner[ScreenQuad::kRightTop].y, 0.0f);
}

TEST(ScreenQuad, FitPictureFillsTheSideThatLimitsIt) {
  struct Case {
    std::uint32_t pw, ph;
    float w, h;
    float left, top, width, height;
  };
  // Aspect is height over width. In the first case the picture's 0.75 is below the output's 0.8,
  // so it takes the full width at scale 1.25: height 960, centred with (1024 - 960) / 2 = 32
  // above.
  const Case cases[] = {
      {1024, 768, 1280, 1024, 0, 32, 1280, 960},  // 0.8 < 0.75 is false: fill the width
      {200, 400, 320, 240, 100, 0, 120, 240},     // tall picture: fill the height
      {640, 480, 320, 240, 0, 0, 320, 240},       // same aspect: fill-width branch, no margin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pw);
    ScreenQuad q;
    q.FitPicture(PictureOfSize(c.pw, c.ph), c.w, c.h);
    EXPECT_FLOAT_EQ(q.Left(), c.left);
    EXPECT_FLOAT_EQ(q.Top(), c.top);
    EXPECT_FLOAT_EQ(q.Width(), c.width);
    EXPECT_FLOAT_EQ(q.Height(), c.height);
    EXPECT_EQ(q.corner[0].z, 1.0f);
  }
}

TEST(ScreenQuad, ScaleToBackBufferScalesEachAxisByItsRatio) {
  ScreenQuad q;
  q.SetRect(10, 20, 110, 220);
  q.ScaleToBackBuffer(400, 300, 1600, 1200);
  // Both ratios are 4 (1600 / 400 and 1200 / 300), so (10, 20)-(110, 220) becomes (40, 80)-(440,
  // 880).
  EXPECT_FLOAT_EQ(q.Left(), 40);
  EXPECT_FLOAT_EQ(q.Top(), 80);
  EXPECT_FLOAT_EQ(q.Right(), 440);
  EXPECT_FLOAT_EQ(q.Bottom(), 880);
  // A zero-sized output leaves the quad as it is rather than dividing by zero.
  q.ScaleToBackBuffer(0, 0, 1600, 1200);
  EXPECT_FLOAT_EQ(q.Left(), 40);
}

TEST(TextureInfo, EmptyHasNoTextureSizeZeroAndAspectOne) {
  const TextureInfo empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.width, 0u);
  // Aspect falls back to 1 whenever the width is zero, as the 0 x 50 picture shows.
  EXPECT_EQ(empty.aspect, 1.0f);
  const TextureInfo fromEmptyList = TextureInfo::FromTextureList({});
  EXPECT_TRUE(fromEmptyList.IsEmpty());
  EXPECT_EQ(fromEmptyList.aspect, 1.0f);
  EXPECT_EQ(PictureOfSize(0, 50).aspect, 1.0f);
  EXPECT_FLOAT_EQ(PictureOfSize(1024, 768).aspect, 0.75f);
}

TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
  // Exact halves go to the even neighbour, and values beyond the int range clamp to INT_MAX and
  // INT_MIN.
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(RoundToInt(2.4999), 2);
  EXPECT_EQ(RoundToInt(-7.6), -8);
  EXPECT_EQ(RoundToInt(1e12), 2147483647);
  EXPECT_EQ(RoundToInt(-1e12), -2147483647 - 1);
}

}  // namespace
