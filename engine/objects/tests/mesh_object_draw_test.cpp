// The 3D objects drawn through a 2D light on the test device, with the stock
// library's meshes and pictures (the library lies beside the test, as it lies
// beside the programs): a clock whose face shows and whose minute hand points
// where the time says, butterflies and falling leaves that leave their
// colours on the picture. Pixels are read back from the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include "LibraryIds.h"
#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "core/LinkKeys.h"
#include "core/QN_DocResManager.h"
#include "objects/ClockControllers.h"
#include "objects/QN_3D_in_2D_array.h"
#include "objects/QN_ButterflyConstructor.h"
#include "objects/QN_ClockConstructor.h"
#include "render/CoreConnection.h"
#include "render/QN_2D_Light.h"

namespace {

constexpr UINT kWidth = 480;
constexpr UINT kHeight = 360;
constexpr D3DCOLOR kGrey = 0xFF808080u;
const qn_string kLibrary = L"Lorvask.dll";

struct Rgb {
  int r, g, b;
};

Rgb RgbOf(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

std::size_t CountWhere(const Pixels& pixels, UINT x0, UINT y0, UINT x1, UINT y1,
                       const std::function<bool(Rgb)>& test) {
  std::size_t n = 0;
  for (UINT y = y0; y < y1 && y < pixels.height; ++y)
    for (UINT x = x0; x < x1 && x < pixels.width; ++x) n += test(RgbOf(pixels.At(x, y))) ? 1 : 0;
  return n;
}

bool NotGrey(Rgb c) { return std::abs(c.r - 128) + std::abs(c.g - 128) + std::abs(c.b - 128) > 30; }
bool Dark(Rgb c) { return c.r < 100 && c.g < 100 && c.b < 110; }

std::tm g_time{};
std::optional<std::tm> FixedTime() { return g_time; }

class MeshObjectDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    pictures_.AddSolid(L"grey", kGrey, kWidth, kHeight);
    light_.picture.AssignKey(ResourceKey{L"grey", 0});
    light_.CreateDeviceObjects();
    light_.Resize(kWidth, kHeight);
    std::srand(4321);
  }
  void TearDown() override { AC_ClockArrow::SetTimeSource(nullptr); }

  Pixels Draw(QN_ABObj& object) {
    return DrawnFrame(0xFFFF00FFu, [&] {
      light_.DrawBackground(false);
      object.Render(&light_);
    });
  }

  static void Run(QN_ABObj& object, int frames) {
    for (int frame = 0; frame <= frames; ++frame) object.Update(static_cast<float>(frame) * 0.04f);
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_2D_Light light_;
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
};

TEST_F(MeshObjectDraw, ClockShowsItsFaceAndHandsAtTheTime) {
  AC_ClockArrow::SetTimeSource(&FixedTime);
  QN_ClockConstructor clock;
  clock.size.SetValue(340, nullptr);
  const std::unique_ptr<QN_ABObj> runtime(clock.CreateRuntimeObject());
  const UINT cx = kWidth / 2, cy = kHeight / 2;
  struct Case {
    int hour, minute;
    bool minuteDown;
  } cases[] = {{3, 30, true}, {9, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    g_time = {};
    g_time.tm_hour = c.hour;
    g_time.tm_min = c.minute;
    runtime->Update(0.02f);
    const Pixels pixels = Draw(*runtime);
    // The dial fills the clock's circle (radius 170); the picture around the
    // clock's square stays as it was.
    EXPECT_GT(CountWhere(pixels, 0, 0, kWidth, kHeight, NotGrey), 70000u);
    EXPECT_EQ(CountWhere(pixels, 0, 0, 60, kHeight, NotGrey), 0u);
    EXPECT_EQ(CountWhere(pixels, kWidth - 60, 0, kWidth, kHeight, NotGrey), 0u);
    // Along the vertical through the centre: the minute hand reaches 109
    // pixels to one side of the pivot (its short tail 17 to the other), with
    // the plain dial beyond the tail.
    const std::size_t below = CountWhere(pixels, cx - 2, cy + 24, cx + 2, cy + 50, Dark);
    const std::size_t above = CountWhere(pixels, cx - 2, cy - 50, cx + 2, cy - 24, Dark);
    EXPECT_GT(c.minuteDown ? below : above, 4u);
    EXPECT_EQ(c.minuteDown ? above : below, 0u);
  }
}

TEST_F(MeshObjectDraw, ButterfliesLeaveTheirWingColours) {
  QN_ButterflyConstructor butterflies;
  butterflies.textureLink.AssignKey(KeyFromModule(LORVASK_PIC_BUTTERFLY_WING, kLibrary));
  butterflies.count.SetValue(6, nullptr);
  const std::unique_ptr<QN_ABObj> runtime(butterflies.CreateRuntimeObject());
  Run(*runtime, 12);
  const Pixels pixels = Draw(*runtime);
  EXPECT_GT(CountWhere(pixels, 0, 0, kWidth, kHeight, NotGrey), 300u);
  const auto orange = [](Rgb c) { return c.r > 150 && c.r > c.g + 40 && c.g > c.b + 20; };
  EXPECT_GT(CountWhere(pixels, 0, 0, kWidth, kHeight, orange), 30u) << "the wing picture";
}

TEST_F(MeshObjectDraw, FallingLeavesShowAcrossThePicture) {
  QN_3D_in_2D_array_Constructor leaves;
  leaves.meshRecord.resourceId = LORVASK_MESH_LEAF;
  leaves.meshRecord.moduleName = kLibrary;
  leaves.textureRecord.resourceId = LORVASK_PIC_LEAF;
  leaves.textureRecord.moduleName = kLibrary;
  leaves.SetCount(40);
  leaves.SetSize(40);
  leaves.SetDirection(270);
  leaves.SetSway(50);
  leaves.SetSpin(100);
  const std::unique_ptr<QN_ABObj> runtime(leaves.CreateRuntimeObject());
  auto& array = static_cast<QN_3D_in_2D_array&>(*runtime);
  ASSERT_NE(array.Mesh().vertexBuffer.Get(), nullptr) << "leaf mesh not loaded from the library";
  ASSERT_NE(array.Mesh().texture.Get(), nullptr) << "leaf picture not loaded from the library";
  Run(*runtime, 5);
  const Pixels pixels = Draw(*runtime);
  const auto autumn = [](Rgb c) { return c.r > 150 && c.r > c.b + 80; };
  const std::size_t shown = CountWhere(pixels, 0, 0, kWidth, kHeight, autumn);
  EXPECT_GT(shown, 1000u);
  // Spread over the picture, not heaped in one place.
  EXPECT_GT(CountWhere(pixels, 0, 0, kWidth / 2, kHeight, autumn), shown / 5);
  EXPECT_GT(CountWhere(pixels, kWidth / 2, 0, kWidth, kHeight, autumn), shown / 5);
}

}  // namespace
