// The plain 2D light on a real device: view-size stack, picture position,
// the device-object cycle shared by every light, and drawing services that
// skip whatever they are missing.
#include <cstdint>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include <string>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/OwnTextures.h"
#include "render/QN_2D_Light.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"
#include "core/QN_DocResManager.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;

class Light : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    pictures_.AddSolid(L"grey", 0xFF808080u, kWidth, kHeight);
    light_.picture.AssignKey(ResourceKey{L"grey", 0});
    light_.CreateDeviceObjects();
    light_.Resize(kWidth, kHeight);
  }

  TestDevice device_{kWidth, kHeight};
  TestPictures pictures_;
  QN_2D_Light light_;
};

TEST_F(Light, PopViewSizeReturnsToThePreviousSizeAndTheModeOfTheLastPush) {
  RenderTargetPair a, b;
  ASSERT_TRUE(a.Create(32, 24));
  ASSERT_TRUE(b.Create(16, 12));
  light_.SetPicturePosition(kPictureFill);
  light_.PushViewSize(a, kPictureStretch);
  EXPECT_EQ(light_.OutputWidth(), 32u);
  EXPECT_EQ(ScreenLayout::Instance().Mode(), kPictureStretch);
  light_.PushViewSize(b, kPictureFit);
  EXPECT_EQ(light_.OutputWidth(), 16u);
  light_.PopViewSize();
  EXPECT_EQ(light_.OutputWidth(), 32u);
  EXPECT_EQ(light_.OutputHeight(), 24u);
  EXPECT_EQ(ScreenLayout::Instance().Mode(), kPictureStretch);
  light_.PopViewSize();
  EXPECT_EQ(light_.OutputWidth(), kWidth);
  light_.PopViewSize();  // an empty stack: nothing
  EXPECT_EQ(light_.OutputWidth(), kWidth);
  light_.SetPicturePosition(kPictureFit);
}

TEST_F(Light, PicturePositionIsKeptAndRefits) {
  light_.SetPicturePosition(kPictureStretch);
  EXPECT_EQ(light_.SavedPositionMode(), kPictureStretch);
  EXPECT_EQ(ScreenLayout::Instance().Mode(), kPictureStretch);
  light_.SetPicturePosition(kPictureFit);
  EXPECT_EQ(ScreenLayout::Instance().Mode(), kPictureFit);
}

TEST_F(Light, ChangingThePictureKeyReloadsThePicture) {
  pictures_.AddSolid(L"small", 0xFF0000FFu, 8, 4);
  light_.picture.SetKey(ResourceKey{L"small", 0}, nullptr);
  EXPECT_EQ(light_.GetPictureWidth(), 8u);
  EXPECT_EQ(light_.GetPictureHeight(), 4u);
  light_.picture.SetKey(ResourceKey{L"unknown", 0}, nullptr);
  EXPECT_EQ(light_.GetPictureWidth(), 0u);
}

// A light with device objects of its own: it adds them through the hooks, and
// the base's own objects are made and released whatever it does.
class HookedLight : public QN_2D_Light {
 public:
  void ResetLightDeviceObjects() override { ++resets; }
  void LostLightDeviceObjects() override { ++losses; }
  int resets = 0;
  int losses = 0;
};

TEST_F(Light, EveryLightMakesAndReleasesTheBaseObjectsInOnePlace) {
  HookedLight light;
  light.CreateDeviceObjects();
  light.ResetDeviceObjects();
  EXPECT_EQ(light.resets, 1);
  EXPECT_NE(light.TargetPair().Current(), nullptr);
  EXPECT_EQ(light.TargetPair().Width(), kWidth);
  light.GetSceneTexture() = ComRef<IDirect3DTexture9>::Share(light.TargetPair().Current());
  light.LostDeviceObjects();
  EXPECT_EQ(light.losses, 1);
  EXPECT_EQ(light.TargetPair().Current(), nullptr);
  EXPECT_FALSE(light.GetSceneTexture());
  EXPECT_EQ(device_.Reset(), D3D_OK) << "a default-pool object survived the loss";
  light.ResetDeviceObjects();
  EXPECT_NE(light.TargetPair().Current(), nullptr);
}

class HandleImages final : public OwnTextureSource {
 public:
  IDirect3DTexture9* GetOwnTexture(int id) override { return id == 55 || id == 61 ? texture.Get() : nullptr; }
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(4, 4, 0xFFFFFFFFu);
};

TEST_F(Light, HandleImagesComeFromTheProgramsOwnPictures) {
  HandleImages images;
  SetOwnTextureSource(&images);
  QN_2D_Light light;
  light.CreateDeviceObjects();
  SetOwnTextureSource(nullptr);
  EXPECT_EQ(light.HandleImage(0), nullptr);
  EXPECT_EQ(light.HandleImage(1), images.texture.Get());
  EXPECT_EQ(light.HandleImage(4), images.texture.Get());
}

TEST_F(Light, DrawingServicesSkipWhatIsMissing) {
  QN_SimpleMesh<DX_V::PT> noBuffer;
  QN_IndexedMesh<DX_V::PT> noIndices;
  QN_IndexedMesh<DX_V::PCT> noIndicesPCT;
  InstancedMesh noMesh;
  QN_Frame node;
  noMesh.nodes.push_back(&node);
  noMesh.nodes.push_back(nullptr);
  QN_SimpleMesh<DX_V::PC> noQuad;
  QN_SimpleMesh<DX_V::RHWPC> noColourQuad;
  TexturedQuad<DX_V::RHWPCT> noTexturedQuad;
  TexturedQuad<DX_V::PT> noIcon;
  SpriteArrayView noSprites;

  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);
  device_->BeginScene();
  light_.DrawMeshWithEffect(light_.GetPictureQuad(), nullptr);
  light_.DrawMeshWithEffect(noBuffer, nullptr);
  light_.DrawIndexedWithEffect(noIndices, nullptr);
  light_.DrawTransformedIndexedWithEffect(noIndicesPCT, nullptr);
  light_.DrawMeshInstances(noMesh);
  light_.DrawDoubleSided(noMesh);
  light_.DrawSpriteArray(noSprites);
  light_.DrawEditHandles(noQuad, true, true);
  light_.DrawEditHandles(noQuad, false, false);
  light_.DrawIconQuad(noIcon, nullptr, true);
  light_.DrawColorQuad(noColourQuad);
  light_.DrawTexturedQuad(noTexturedQuad);
  device_->EndScene();
  EXPECT_EQ(ReadRenderTarget().CountRgb(0x123456u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);

  // Without a device nothing is drawn and nothing fails.
  IDirect3DDevice9* device = g_D3DDevice;
  g_D3DDevice = nullptr;
  light_.DrawBackground(false);
  light_.DrawOverlay();
  light_.BeginRenderToTexture();
  light_.EndRenderToTexture(true);
  light_.ResetDeviceObjects();
  light_.LostDeviceObjects();
  g_D3DDevice = device;
}

TEST_F(Light, DrawsThePictureOverTheOutput) {
  device_->BeginScene();
  light_.DrawBackground(false);
  device_->EndScene();
  EXPECT_EQ(ReadRenderTarget().CountRgb(0x808080u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);
}

TEST_F(Light, FitModeLetterboxesAWidePicture) {
  pictures_.AddSolid(L"wide", 0xFFFFFFFFu, 64, 24);
  light_.picture.SetKey(ResourceKey{L"wide", 0}, nullptr);
  light_.SetPicturePosition(kPictureFit);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
  device_->BeginScene();
  light_.DrawBackground(false);
  light_.DrawOverlay();
  device_->EndScene();
  const Pixels pixels = ReadRenderTarget();
  EXPECT_EQ(pixels.RgbAt(32, 24), 0xFFFFFFu);
  EXPECT_EQ(pixels.RgbAt(32, 2), 0x000000u);
  EXPECT_EQ(pixels.RgbAt(32, 45), 0x000000u);
}

// Without a source of its own the light takes its picture from the current
// document, which loads the file that the key names.
TEST(LightPicture, ComesFromTheCurrentDocument) {
  TestDevice device(kWidth, kHeight);
  ASSERT_TRUE(device.Ok());
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"orvendel_light_picture.bmp";
  {
    ComRef<IDirect3DTexture9> picture = MakeSolidTexture(kWidth, kHeight, 0xFF3060C0u);
    ASSERT_EQ(D3DXSaveTextureToFileW(path.c_str(), D3DXIFF_BMP, picture.Get(), nullptr), D3D_OK);
  }
  {
    QN_DocResManager document;
    CurrentDocResManagerScope scope(document);
    QN_2D_Light light;
    light.CreateDeviceObjects();
    light.Resize(kWidth, kHeight);
    light.picture.SetPath(path);
    EXPECT_EQ(light.GetPictureWidth(), kWidth);
    EXPECT_EQ(light.GetPictureHeight(), kHeight);
    device->BeginScene();
    light.DrawBackground(false);
    device->EndScene();
    EXPECT_EQ(ReadRenderTarget().RgbAt(kWidth / 2, kHeight / 2), 0x3060C0u);
  }
  DeleteFileW(path.c_str());
}

}  // namespace
