// Texture copies and in-memory images on a real device.
#include <cstring>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include "TestDevice.h"
#include "render/RenderDevice.h"
#include "render/TextureInfo.h"
#include "render/TextureUtils.h"

namespace {

// Every test here needs a Direct3D 9 HAL device with a 64 by 48 back buffer; SetUp stops the test
// when it is missing.
class TextureUtils : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device"; }
  TestDevice device_{64, 48};
};

TEST_F(TextureUtils, BackBufferDescriptionIsTheDevicesOwn) {
  const D3DSURFACE_DESC desc = GetBackBufferDesc();
  // The 64 by 48 is the size TestDevice was built with.
  EXPECT_EQ(desc.Width, 64u);
  EXPECT_EQ(desc.Height, 48u);
}

TEST_F(TextureUtils, CopyToNewTextureHasAFullMipChainAndTheSourcePicture) {
  ComRef<IDirect3DTexture9> source = MakeSolidTexture(16, 16, 0xFF336699u);
  ComRef<IDirect3DTexture9> copy = CopySurfaceToNewTexture(source.Get(), 32, 8, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
  ASSERT_TRUE(copy);
  // Each level halves both sides, stopping at 1: 32x8, 16x4, 8x2, 4x1, 2x1, 1x1 makes six.
  EXPECT_EQ(copy->GetLevelCount(), 6u);  // 32 x 8 down to 1 x 1
  const Pixels pixels = ReadTexture(copy.Get());
  EXPECT_EQ(pixels.width, 32u);
  EXPECT_EQ(pixels.CountRgb(0x336699u, 0, 0, 32, 8), 32u * 8u);
  // A null source yields an empty reference instead of a texture.
  EXPECT_FALSE(CopySurfaceToNewTexture(nullptr, 32, 8, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED));
}

TEST_F(TextureUtils, ScaledCopyIsASquareOf128TimesAPowerOfTwo) {
  ComRef<IDirect3DTexture9> source = MakeSolidTexture(40, 30, 0xFF10E020u);
  ComRef<IDirect3DTexture9> slot = MakeSolidTexture(4, 4, 0);
  // At step 1 the 40 by 30 source becomes 256 by 256, which is 128 times 2.
  ASSERT_TRUE(CreateScaledTextureCopy(1, slot, source.Get()));
  D3DSURFACE_DESC desc{};
  slot->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 256u);
  EXPECT_EQ(desc.Height, 256u);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(ReadTexture(slot.Get()).CountRgb(0x10E020u, 0, 0, 256, 256), 256u * 256u);
  // A step past kMaxScaledCopyStep fails and also empties the slot.
  EXPECT_FALSE(CreateScaledTextureCopy(kMaxScaledCopyStep + 1, slot, source.Get()));
  EXPECT_FALSE(slot);
}

TEST_F(TextureUtils, MemoryImageIsADirectDrawSurfaceFileThatLoadsBack) {
  ComRef<IDirect3DTexture9> source = MakeSolidTexture(8, 8, 0xFFAA5500u);
  const std::vector<std::byte> file = SaveTextureToMemoryImage(source.Get());
  // A DDS file starts with a 4-byte magic and a 124-byte header, so anything longer also carries
  // pixel data.
  ASSERT_GT(file.size(), 128u);
  EXPECT_EQ(std::memcmp(file.data(), "DDS ", 4), 0);
  ComRef<IDirect3DTexture9> loaded;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemory(g_D3DDevice, file.data(), static_cast<UINT>(file.size()), loaded.Put()),
            D3D_OK);
  EXPECT_EQ(ReadTexture(loaded.Get()).CountRgb(0xAA5500u, 0, 0, 8, 8), 64u);
  // A null texture gives an empty image.
  EXPECT_TRUE(SaveTextureToMemoryImage(nullptr).empty());
}

}  // namespace
