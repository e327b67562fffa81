// The plain 2D light on a real device: view-size stack, picture position,
// the device-object cycle shared by every light, and drawing services that
// skip whatever they are missing.
#include <cstdint>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "render/OwnTextures.h"
#include "render/QN_2D_Light.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"
#include "core/QN_DocResManager.h"
#include "core/UserChosenFiles.h"

namespace {

constexpr UINT kWidth = 64;
constexpr UINT kHeight = 48;

// The members are built in the order listed and destroyed in reverse, so the device exists before
// the light makes its objects and outlives the light's release of them.
class Light : public ::testing::Test {
 protected:
  // The grey picture is exactly the output size, so with the picture key assigned before
  // CreateDeviceObjects and Resize, the light's picture covers every output pixel one to one.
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

// Push a (32 x 24, stretch), then b (16 x 12, fit); the first pop returns to a's size and restores
// stretch, the mode a was pushed with. The second pop returns to the device size, and a third pop
// on the empty stack changes nothing.
TEST_F(Light, PopViewSizeReturnsToThePreviousSizeAndTheModeOfTheLastPush) {
  RenderTargetPair a, b;
  ASSERT_TRUE(a.Create(32, 24));
  ASSERT_TRUE(b.Create(16, 12));
  // Fill is set first, so the stretch seen after the pop can only come from the push.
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
  // ScreenLayout::Instance is shared by every test, so fit mode is put back for the ones that
  // follow.
  light_.SetPicturePosition(kPictureFit);
}

// One call both stores the mode on the light and applies it to the shared layout.
TEST_F(Light, PicturePositionIsKeptAndRefits) {
  light_.SetPicturePosition(kPictureStretch);
  EXPECT_EQ(light_.SavedPositionMode(), kPictureStretch);
  EXPECT_EQ(ScreenLayout::Instance().Mode(), kPictureStretch);
  light_.SetPicturePosition(kPictureFit);
  EXPECT_EQ(ScreenLayout::Instance().Mode(), kPictureFit);
}

// SetKey reloads at once, and a key that no picture answers leaves a zero width rather than the
// old picture.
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
  // Counters show that each hook runs once per reset or loss of the base.
  int resets = 0;
  int losses = 0;
};

// The base makes its render-target pair at the device size and calls the hook. On loss it drops
// the pair and the scene texture and calls the other hook. The device Reset then succeeds only if
// none of those default-pool objects is still referenced.
TEST_F(Light, EveryLightMakesAndReleasesTheBaseObjectsInOnePlace) {
  HookedLight light;
  light.CreateDeviceObjects();
  light.ResetDeviceObjects();
  EXPECT_EQ(light.resets, 1);
  EXPECT_NE(light.TargetPair().Current(), nullptr);
  EXPECT_EQ(light.TargetPair().Width(), kWidth);
  // Sharing the current target as the scene texture checks that the loss drops this extra
  // reference too.
  light.GetSceneTexture() = ComRef<IDirect3DTexture9>::Share(light.TargetPair().Current());
  light.LostDeviceObjects();
  EXPECT_EQ(light.losses, 1);
  EXPECT_EQ(light.TargetPair().Current(), nullptr);
  EXPECT_FALSE(light.GetSceneTexture());
  EXPECT_EQ(device_.Reset(), D3D_OK) << "a default-pool object survived the loss";
  light.ResetDeviceObjects();
  EXPECT_NE(light.TargetPair().Current(), nullptr);
}

// Only ids 55 and 61 yield a texture; every other id yields null.
class HandleImages final : public OwnTextureSource {
 public:
  IDirect3DTexture9* GetOwnTexture(int id) override { return id == 55 || id == 61 ? texture.Get() : nullptr; }
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(4, 4, 0xFFFFFFFFu);
};

// The source is installed only while CreateDeviceObjects runs, so the handle images are fetched
// then and kept. Handle 0 has none.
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

// Each mesh has no buffer, no indices or no sprites, and the instanced mesh also holds a null
// node; every call must draw nothing, leaving the clear colour on all 64 x 48 pixels.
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

  // A colour no drawing uses, so any stray pixel lowers the count.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456u, 1.0f, 0);
  device_->BeginScene();
  // Without an effect even the real picture quad is skipped.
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
  // With the global device cleared, these calls must return without touching it. It is restored
  // afterwards so the fixture can tear down.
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

// A 64 x 24 picture fits a 64 x 48 output at scale 1, centred at rows 12 to 35. Row 24 is white,
// and rows 2 and 45 lie in the bars, which are drawn black over the magenta clear.
TEST_F(Light, FitModeLetterboxesAWidePicture) {
  pictures_.AddSolid(L"wide", 0xFFFFFFFFu, 64, 24);
  light_.picture.SetKey(ResourceKey{L"wide", 0}, nullptr);
  light_.SetPicturePosition(kPictureFit);
  const Pixels pixels = DrawnFrame(0xFFFF00FFu, [&] {
    light_.DrawBackground(false);
    light_.DrawOverlay();
  });
  EXPECT_EQ(pixels.RgbAt(32, 24), 0xFFFFFFu);
  EXPECT_EQ(pixels.RgbAt(32, 2), 0x000000u);
  EXPECT_EQ(pixels.RgbAt(32, 45), 0x000000u);
}

// Without a source of its own the light takes its picture from the current
// document, which loads the file that the key names (one the user chose, as
// every path handed to SetPath is).
TEST(LightPicture, ComesFromTheCurrentDocument) {
  TestDevice device(kWidth, kHeight);
  ASSERT_TRUE(device.Ok());
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"orvendel_light_picture.bmp";
  {
    // The texture is released at the end of this block, once the file is saved.
    ComRef<IDirect3DTexture9> picture = MakeSolidTexture(kWidth, kHeight, 0xFF3060C0u);
    ASSERT_EQ(D3DXSaveTextureToFileW(path.c_str(), D3DXIFF_BMP, picture.Get(), nullptr), D3D_OK);
  }
  {
    QN_DocResManager document;
    CurrentDocResManagerScope scope(document);
    QN_2D_Light light;
    light.CreateDeviceObjects();
    light.Resize(kWidth, kHeight);
    // The path is noted as chosen by the user before SetPath is handed it.
    NoteFileChosenByUser(path);
    light.picture.SetPath(path);
    EXPECT_EQ(light.GetPictureWidth(), kWidth);
    EXPECT_EQ(light.GetPictureHeight(), kHeight);
    device->BeginScene();
    light.DrawBackground(false);
    device->EndScene();
    EXPECT_EQ(ReadRenderTarget().RgbAt(kWidth / 2, kHeight / 2), 0x3060C0u);
  }
  // Deleted only after the light and document above have been destroyed.
  DeleteFileW(path.c_str());
}


// --- pictures from file records -------------------------------------------------------

// The bytes of a BMP file of w x h pixels of one colour.
std::vector<std::byte> SolidBmpBytes(UINT w, UINT h, D3DCOLOR colour) {
  // Returns an empty vector if the save fails. The D3DX buffer is released once its bytes are
  // copied.
  ComRef<IDirect3DTexture9> picture = MakeSolidTexture(w, h, colour);
  ID3DXBuffer* file = nullptr;
  if (FAILED(D3DXSaveTextureToFileInMemory(&file, D3DXIFF_BMP, picture.Get(), nullptr)) || !file) return {};
  const auto* data = static_cast<const std::byte*>(file->GetBufferPointer());
  std::vector<std::byte> bytes(data, data + file->GetBufferSize());
  file->Release();
  return bytes;
}

// A record carrying only a file name, with no bytes and no library resource.
ResourceFileLink NamedRecord(const qn_string& name) {
  ResourceFileLink record;
  record.blob = QN_FileLink(name);
  return record;
}

// Both an empty name and the name [blank] leave the light's current key and picture in place.
TEST_F(Light, SetPictureOfANamelessOrBlankRecordKeepsThePicture) {
  for (const qn_string& name : {qn_string(), qn_string(L"[blank]")}) {
    light_.SetPicture(NamedRecord(name));
    EXPECT_EQ(light_.picture.Key(), (ResourceKey{L"grey", 0})) << testing::PrintToString(name);
    EXPECT_EQ(light_.GetPictureWidth(), kWidth);
  }
}

// A record with a module name and resource id becomes the key {module, id}; the test pictures
// serve it by that module name.
TEST_F(Light, SetPictureOfARecordNamingALibraryResourceTakesItsKey) {
  pictures_.AddSolid(L"Lorvask.dll", 0xFF00FF00u, 32, 16);
  ResourceFileLink record;
  record.resourceId = 7;
  record.moduleName = L"Lorvask.dll";
  light_.SetPicture(record);
  EXPECT_EQ(light_.picture.Key(), (ResourceKey{L"Lorvask.dll", 7}));
  EXPECT_EQ(light_.GetPictureWidth(), 32u);
  EXPECT_EQ(light_.GetPictureHeight(), 16u);
}

// Embedded bytes are shown even under the name [blank]. Stretched, the 40 x 20 picture covers
// every output pixel, and fit is restored afterwards.
TEST_F(Light, SetPictureOfEmbeddedBytesShowsThemAndRefits) {
  const auto bytes = SolidBmpBytes(40, 20, 0xFF2040A0u);
  ASSERT_FALSE(bytes.empty());
  ResourceFileLink record;
  record.blob = QN_FileLink(L"[blank]", bytes);
  light_.SetPicture(record);
  EXPECT_EQ(light_.GetPictureWidth(), 40u);
  EXPECT_EQ(light_.GetPictureHeight(), 20u);
  light_.SetPicturePosition(kPictureStretch);
  device_->BeginScene();
  light_.DrawBackground(false);
  device_->EndScene();
  EXPECT_EQ(ReadRenderTarget().CountRgb(0x2040A0u, 0, 0, kWidth, kHeight), std::size_t{kWidth} * kHeight);
  light_.SetPicturePosition(kPictureFit);
}

// The 24 x 12 picture is the only one served, so its size shows that a named record without bytes
// resolved to it.
TEST_F(Light, PictureQuadWithoutEmbeddedBytesShowsTheStockPicture) {
  pictures_.AddSolid(L"Lorvask.dll", 0xFF00FF00u, 24, 12);
  PictureQuad quad;
  ASSERT_TRUE(quad.CreateBuffer());
  quad.LoadFromEmbedded(NamedRecord(L"somewhere.png"));
  EXPECT_EQ(quad.Width(), 24u);
  EXPECT_EQ(quad.Height(), 12u);
}

// A library resource gives its own key. An empty or [blank] name gives the default key, which with
// only the 24 x 12 picture served loads at that size.
TEST(LightPicture, DefaultLightOfARecordTakesItsPictureOrTheStockOne) {
  TestDevice device(kWidth, kHeight);
  ASSERT_TRUE(device.Ok());
  TestPictures pictures;
  pictures.AddSolid(L"Lorvask.dll", 0xFF00FF00u, 24, 12);
  ResourceFileLink resource;
  resource.resourceId = 40;
  resource.moduleName = L"Lorvask.dll";
  EXPECT_EQ(CreateDefault2DLight(resource)->picture.Key(), (ResourceKey{L"Lorvask.dll", 40}));
  const auto stock = CreateDefault2DLight(NamedRecord(L""));
  EXPECT_EQ(stock->picture.Key(), QN_2D_Light::DefaultPictureKey());
  EXPECT_EQ(stock->GetPictureWidth(), 24u);
  EXPECT_EQ(CreateDefault2DLight(NamedRecord(L"[blank]"))->picture.Key(), QN_2D_Light::DefaultPictureKey());
}

// Embedded bytes become a picture of the current document, so that the
// light's key names them and a save keeps them.
TEST(LightPicture, EmbeddedBytesBecomeAPictureOfTheDocument) {
  TestDevice device(kWidth, kHeight);
  ASSERT_TRUE(device.Ok());
  QN_DocResManager document;
  CurrentDocResManagerScope scope(document);
  QN_2D_Light light;
  light.CreateDeviceObjects();
  light.Resize(kWidth, kHeight);
  const auto bytes = SolidBmpBytes(16, 8, 0xFFC03020u);
  ResourceFileLink record;
  record.blob = QN_FileLink(L"old picture", bytes);
  light.SetPicture(record);
  EXPECT_NE(light.picture.Key(), QN_2D_Light::DefaultPictureKey());
  const auto stored = document.Table().workingSet.find(light.picture.Key());
  ASSERT_NE(stored, document.Table().workingSet.end());
  ASSERT_EQ(stored->second.size(), 1u);
  EXPECT_EQ(stored->second[0].blob.Size(), static_cast<int>(bytes.size()));
  EXPECT_EQ(light.GetPictureWidth(), 16u);
}

// A picture that cannot be loaded draws as the untextured quad: black over
// the output, so a moving object leaves no trail, with or without the
// render-target chain.
TEST(LightPicture, MissingPictureLeavesNoTrails) {
  TestDevice device(kWidth, kHeight);
  ASSERT_TRUE(device.Ok());
  TestPictures pictures;  // serves nothing
  for (const bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "through the render-target chain" : "straight onto the back buffer");
    auto slide = MakeSlide(L"missing", 1, 10, 1);
    auto mover = MakeSceneCtrl(L"mover", 0xFFFF0000u);
    SetPatch(*mover, 0.0f, 0.0f, 0.25f, 0.25f);
    AddObject(*slide, std::move(mover));
    if (chain) AddObject(*slide, MakeSceneCtrl(L"reader", 0, true, true));
    slide->Rebuild();
    slide->ResizeLight(kWidth, kHeight);
    slide->ResetObjects();
    // Element 0, drawn last, on top of whatever the reader copies.
    auto* moving = dynamic_cast<TestSceneCtrl*>(slide->objects.front()->Owner());
    ASSERT_NE(moving, nullptr);
    // Two frames: the second checks what the first frame's patch left behind.
    for (int frame = 0; frame < 2; ++frame) {
      if (frame == 1) SetPatch(*moving, 0.75f, 0.75f, 1.0f, 1.0f);
      device->BeginScene();
      slide->Render(false);
      device->EndScene();
    }
    const Pixels pixels = ReadRenderTarget();
    EXPECT_EQ(pixels.RgbAt(4, 4), 0x000000u) << "the first frame's patch is gone";
    EXPECT_EQ(pixels.RgbAt(kWidth - 4, kHeight - 4), 0xFF0000u);
    EXPECT_EQ(pixels.RgbAt(kWidth / 2, kHeight / 2), 0x000000u);
  }
}

}  // namespace
