// The light as the programs make it: its factory takes the stock glyph strip
// (image 40 of the resource library beside the program, 32 wide and 960 high,
// cut into 960 / 32 + 2 = 32 glyph bands) and the stock picture, and glyphs
// start to fall over it.
#include <gtest/gtest.h>

#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "render/QN_MatrixCodeLight.h"

namespace {

constexpr UINT kWidth = 256;
constexpr UINT kHeight = 192;

TEST(MatrixCodeStock, TheFactoryLightCutsTheLibrarysStripIntoGlyphBands) {
  TestDevice device(kWidth, kHeight);
  ASSERT_TRUE(device.Ok()) << "no Direct3D 9 HAL device";
  QN_DocResManager document;
  CurrentDocResManagerScope scope(document);
  const std::unique_ptr<QN_MatrixCodeLight> light = CreateMatrixCodeLight(L"not read");
  ASSERT_NE(light, nullptr);
  ASSERT_NE(light->GlyphTexture(), nullptr) << "the glyph strip of Lorvask.dll";
  EXPECT_EQ(light->Settings().glyphCount, 32u);
  // The stock picture is 1024 x 768: 65 x 49 cells of 16 pixels.
  EXPECT_EQ(light->Columns().Columns(), 65);
  EXPECT_EQ(light->Columns().Rows(), 49);
  EXPECT_EQ(light->GlyphQuads().QuadCount(), 65u * 49u);

  light->ResetDeviceObjects();
  light->Resize(kWidth, kHeight);
  light->normalColour.SetValue(0x00FFFFFFu, nullptr);
  light->brightColour.SetValue(0x00FFFFFFu, nullptr);
  light->background.SetValue(QN_MatrixCodeLight::kGlyphsOnly, nullptr);
  Pixels pixels;
  for (int frame = 0; frame < 150; ++frame) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    light->FrameMove(static_cast<float>(frame) / 60.0f);
    light->DrawBackground(false);
    device->EndScene();
  }
  pixels = ReadRenderTarget();
  EXPECT_LT(pixels.CountRgb(0x000000u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight)
      << "glyphs have fallen into the picture";
}

}  // namespace
