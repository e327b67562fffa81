/*
 * Tests the icon bitmap and its upload into a Direct3D 9 texture. A new or cleared bitmap holds
 * kKey everywhere. Its rows are read top-down through Row, and GDI draws into it through Dc.
 * MakeIconsOpaque gives full alpha to zero-alpha pixels other than the exact key colour, inside
 * the region the cases lay out. UploadIconBitmap copies the bitmap into a dynamic texture on a
 * device made on a hidden window, and it reports when it has no texture or cannot write.
 */
#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>

#include "desktop/IconBitmap.h"
#include "desktop/IconTextureUpload.h"

namespace {

// The value every pixel holds after Create and after Clear, with zero alpha.
constexpr std::uint32_t kKey = 0x00010101u;

// Create is always given a null first argument here. The default size of 64 by 48 means Row runs 0
// to 47 and columns 0 to 63.
std::unique_ptr<IconBitmap> MakeBitmap(int width = 64, int height = 48) {
  return IconBitmap::Create(nullptr, width, height);
}

TEST(IconBitmap, StartsAndClearsToTheTransparentKeyColour) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Row(0)[0], kKey);
  EXPECT_EQ(bitmap->Row(47)[63], kKey);
  const RECT all{0, 0, 64, 48};
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(bitmap->Dc(), &all, red);
  DeleteObject(red);
  // GDI may batch drawing calls; flushing makes the fill visible before the memory is read through
  // Row.
  GdiFlush();
  // A 32-bit DIB pixel reads as 0x00RRGGBB, the reverse byte order of a COLORREF, and GDI leaves
  // alpha at zero.
  EXPECT_EQ(bitmap->Row(10)[10], 0x00FF0000u);
  bitmap->Clear();
  EXPECT_EQ(bitmap->Row(10)[10], kKey);
}

// Row(0) must be the row GDI draws at y 0, that is, the bitmap is top-down. Blue, RGB(0,0,255),
// reads 0x000000FF.
TEST(IconBitmap, RowsCountFromTheTopAsGdiDrawsThem) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  SetPixelV(bitmap->Dc(), 3, 0, RGB(0, 0, 255));
  SetPixelV(bitmap->Dc(), 3, 47, RGB(0, 255, 0));
  GdiFlush();
  EXPECT_EQ(bitmap->Row(0)[3], 0x000000FFu);
  EXPECT_EQ(bitmap->Row(47)[3], 0x0000FF00u);
}

// A zero or negative width or height gives null.
TEST(IconBitmap, RefusesAnEmptySize) {
  EXPECT_EQ(IconBitmap::Create(nullptr, 0, 10), nullptr);
  EXPECT_EQ(IconBitmap::Create(nullptr, 10, -1), nullptr);
}

// One pixel, its value before MakeIconsOpaque and the value expected after; name labels a failing
// expectation.
struct OpaqueCase {
  const char* name;
  int column;
  int row;
  std::uint32_t before;
  std::uint32_t after;
};

TEST(IconBitmap, OnlyTheKeyColourStaysTransparent) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  const IconBounds bounds{20, 10, 40, 30};
  const OpaqueCase cases[] = {
      {"key colour", 25, 15, kKey, kKey},
      {"black", 25, 16, 0x00000000u, 0xFF000000u},
      {"white label", 25, 17, 0x00FFFFFFu, 0xFFFFFFFFu},
      {"near key", 25, 18, 0x00010102u, 0xFF010102u},
      {"own alpha", 25, 19, 0x80102030u, 0x80102030u},
      {"left of the bounds", 5, 20, 0x00FF0000u, 0xFFFF0000u},
      {"right of the bounds", 45, 20, 0x00FF0000u, 0x00FF0000u},
      {"above the bounds", 25, 5, 0x00FF0000u, 0x00FF0000u},
      {"below the bounds", 25, 35, 0x00FF0000u, 0x00FF0000u},
  };
  // All cases are written first and checked after a single call. Each case has its own position,
  // and row 20 holds three of them in different columns.
  for (const auto& test : cases) bitmap->Row(test.row)[test.column] = test.before;
  bitmap->MakeIconsOpaque(bounds);
  for (const auto& test : cases) EXPECT_EQ(bitmap->Row(test.row)[test.column], test.after) << test.name;
}

// Bounds far beyond the bitmap must be clipped, so the bottom-right pixel becomes opaque without
// any out-of-range access. The second call, with right and bottom before left and top, must be
// accepted.
TEST(IconBitmap, BoundsBeyondTheBitmapAreClipped) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  bitmap->Row(47)[63] = 0x00203040u;
  bitmap->MakeIconsOpaque(IconBounds{-100, -100, 10000, 10000});
  EXPECT_EQ(bitmap->Row(47)[63], 0xFF203040u);
  bitmap->MakeIconsOpaque(IconBounds{64, 48, 0, 0});  // no icon at all
}

// A Direct3D 9 device on a hidden window, as the render host has one.
class IconUpload : public ::testing::Test {
 protected:
  // A HAL device on a hidden 64 by 48 popup, so textures match the default bitmap size. A failed
  // ASSERT here stops SetUp, and the test body does not run.
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d_, nullptr);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = TRUE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window_;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 48;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                 &parameters, &device_),
              D3D_OK);
  }

  // Null checks are needed because SetUp may have stopped before making the device or the Direct3D
  // object.
  void TearDown() override {
    if (device_ != nullptr) device_->Release();
    if (d3d_ != nullptr) d3d_->Release();
    DestroyWindow(window_);
  }

  // A dynamic default-pool texture with one level, at the bitmap's size. Null when the format is
  // unsupported, which the A8 test turns into a skip.
  IDirect3DTexture9* MakeTexture(D3DFORMAT format) const {
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(device_->CreateTexture(64, 48, 1, D3DUSAGE_DYNAMIC, format, D3DPOOL_DEFAULT, &texture, nullptr)))
      return nullptr;
    return texture;
  }

  HWND window_ = nullptr;
  IDirect3D9* d3d_ = nullptr;
  IDirect3DDevice9* device_ = nullptr;
};

// Zero-alpha pixels inside the bounds {0, 0, 32, 24} gain full alpha in the texture. (5,2) keeps
// kKey and stays transparent, and (60,40), outside the bounds, arrives with its alpha still zero.
TEST_F(IconUpload, CopiesTheIconsWithTheirAlphaIntoTheTexture) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  bitmap->Row(2)[3] = 0x00000000u;   // black icon pixel
  bitmap->Row(2)[4] = 0x00C08040u;   // coloured icon pixel
  bitmap->Row(40)[60] = 0x00C08040u;  // outside the bounds: never an icon
  IDirect3DTexture9* texture = MakeTexture(D3DFMT_A8R8G8B8);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(UploadIconBitmap(*bitmap, IconBounds{0, 0, 32, 24}, texture), S_OK);

  D3DLOCKED_RECT locked{};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Rows are addressed through Pitch, which may be more than width times four bytes.
  const auto pixel = [&](int column, int row) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(locked.pBits) + row * locked.Pitch)[column];
  };
  EXPECT_EQ(pixel(3, 2), 0xFF000000u);
  EXPECT_EQ(pixel(4, 2), 0xFFC08040u);
  EXPECT_EQ(pixel(5, 2), kKey);
  EXPECT_EQ(pixel(60, 40), 0x00C08040u);
  texture->UnlockRect(0);
  texture->Release();
}

// Without a texture the result is S_FALSE and the bitmap's pixel keeps its zero alpha.
TEST_F(IconUpload, WithoutATextureNothingIsTouched) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  bitmap->Row(2)[3] = 0x00C08040u;
  EXPECT_EQ(UploadIconBitmap(*bitmap, IconBounds{0, 0, 32, 24}, nullptr), S_FALSE);
  EXPECT_EQ(bitmap->Row(2)[3], 0x00C08040u);
}

// An A8 texture offers no GDI device context, so the upload must return a failure code.
TEST_F(IconUpload, ATextureWithoutADeviceContextFailsCleanly) {
  const auto bitmap = MakeBitmap();
  ASSERT_NE(bitmap, nullptr);
  IDirect3DTexture9* texture = MakeTexture(D3DFMT_A8);
  if (texture == nullptr) GTEST_SKIP() << "no A8 textures here";
  EXPECT_TRUE(FAILED(UploadIconBitmap(*bitmap, IconBounds{0, 0, 32, 24}, texture)));
  texture->Release();
}

}  // namespace
