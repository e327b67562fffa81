// A generic sprite object of an older project, converted and drawn on the test
// device: the placed picture stands where the description put it, in the
// description's tint, read back from the back buffer.
#include <gtest/gtest.h>

#include <memory>

#include "QN_2D_Sprites_Constructor.h"
#include "SlideTestSupport.h"
#include "SpriteDrawing.h"
#include "SpriteTestSupport.h"
#include "TestDevice.h"
#include "objects/QN_StatObjConstructor.h"

namespace {

const ResourceKey kWhite{L"white.png", 1};

class Sprites2DDrawn : public SpriteDrawingTest {
 protected:
  void SetUp() override {
    SpriteDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    PlacePicture(manager_, kWhite, {MakeSolidTexture(8, 8, 0xFFFFFFFFu)}, 8, 8);
  }
};

// The record of a library picture whose key is kWhite.
ResourceFileLink WhitePictureRecord() {
  ResourceFileLink record;
  record.resourceId = static_cast<int>(kWhite.stamp);
  record.moduleName = kWhite.name;
  return record;
}

TEST_F(Sprites2DDrawn, APlacedPictureIsDrawnAtItsPlaceInItsTint) {
  const struct {
    int x, y;
    int colour;  // Windows byte order
    std::uint32_t rgb;
  } cases[] = {{32, 24, 0x0000FF, 0xFF0000u}, {16, 30, 0x00FF00, 0x00FF00u}, {44, 14, 0xFF0000, 0x0000FFu}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    QN_2D_Sprites_Constructor sprites;
    QN_SpriteDescription& d = sprites.description;
    d.kind = QN_2D_Sprites_Constructor::kPlacedPicture;
    d.count = 1;
    d.size = 10;
    d.colour = c.colour;
    d.velocityX = static_cast<float>(c.x);
    d.velocityY = static_cast<float>(c.y);
    sprites.firstPicture = WhitePictureRecord();

    std::unique_ptr<QN_ABObj> made(sprites.CreateRuntimeObject());
    ASSERT_TRUE(made);
    ASSERT_NE(dynamic_cast<QN_StatObjConstructor*>(made->Owner()), nullptr);
    auto& runtime = static_cast<QN_SpriteArrayObj&>(*made);
    runtime.Update(0.1f);
    const Pixels p = Draw(runtime);
    EXPECT_EQ(p.RgbAt(c.x, c.y), c.rgb);
    EXPECT_EQ(p.RgbAt(c.x - 4, c.y - 4), c.rgb);
    EXPECT_EQ(p.RgbAt(c.x + 3, c.y + 3), c.rgb);
    EXPECT_EQ(p.RgbAt(c.x - 7, c.y), 0x808080u);
    EXPECT_EQ(p.RgbAt(c.x + 7, c.y), 0x808080u);
    EXPECT_EQ(p.RgbAt(c.x, c.y - 7), 0x808080u);
  }
}

// A description of an unknown kind draws nothing, and asks for no device work.
TEST_F(Sprites2DDrawn, AnUnknownKindMakesNothingToDraw) {
  QN_2D_Sprites_Constructor sprites;
  sprites.description.kind = 5;
  sprites.firstPicture = WhitePictureRecord();
  EXPECT_EQ(sprites.CreateRuntimeObject(), nullptr);
}

}  // namespace
