// The document resource manager on a real device: pictures from files, from a
// project's bytes and from library resources, GIF frames, meshes, effects, mask
// edit textures and targets; the tables written and read back; a lost and reset
// device; and missing files and libraries, which give nothing and stop nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "DeviceTestSupport.h"
#include "ResourceTestSupport.h"
#include "UserPick.h"
#include "core/D3DDevice.h"
#include "core/DocEffects.h"
#include "core/DocPictures.h"
#include "core/ObjectRecord.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "core/LinkKeys.h"
#include "core/QN_FileLink3.h"
#include "core/QN_ImageFileLink.h"
#include "core/QN_StreamError.h"
#include "core/RenderServices.h"
#include "core/ResourceLibrary.h"
#include "core/StreamChecks.h"
#include "core/TextureLoading.h"
#include "render/CoreConnection.h"
#include "render/OwnTextures.h"
#include "render/RenderTargetPair.h"

namespace {

// The GIF palette: index 0 is black, then red, green and blue. BlackTopRow(i) draws with index i,
// so frame i of the animated GIF below shows kPalette[i + 1] under its black row.
constexpr std::uint32_t kPalette[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
// An alpha byte alone. OR-ing it with an RGB constant gives the opaque 0xAARRGGBB value that
// TexelAt returns; for example, kOpaque | kPalette[1] is 0xFFFF0000.
constexpr D3DCOLOR kOpaque = 0xFF000000u;

// The fixture of every test here. It remembers the published document manager and publishes it
// again on destruction, so tests that call PublishDocResManager leave that global as they found
// it. It also connects the render layer to the core for each test.
class DocResources : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the device exists before this body connects the
  // render layer.
  DocResources() : saved_(CurrentDocResManager()) { ConnectRenderLayerToCore(); }
  ~DocResources() override { PublishDocResManager(saved_); }
  // Every test needs a hardware device. Without one the test stops here as a failure instead of
  // running against no device.
  void SetUp() override { ASSERT_TRUE(device.Ok()) << "no Direct3D 9 HAL device"; }

  TestDevice device{kDeviceSide, kDeviceSide};

 private:
  // The manager that was current when the test began. The destructor restores it even when a test
  // ends early on a failed ASSERT.
  QN_DocResManager* saved_;
};

// One fixed mask key made of a GUID, a name and a flag. Every mask test uses it, so the mask
// table, the edit textures and the targets are all looked up under this same key.
const MaskKey kMask{{0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}}, L"waves mask", true};

// Pixel callback for MakeBmp: row 0 is red and every other row blue, whatever the column. In the 4
// x 2 bitmap below, (0, 0) is red and (3, 1) is blue.
std::uint32_t TopRedBottomBlue(int, int y) { return y == 0 ? kRed : kBlue; }

// Row 0 black, the rest the palette's colour i.
std::vector<std::uint8_t> BlackTopRow(std::uint8_t index) {
  // Sixteen indices for a 4 x 4 frame in row order, so the first four indices are row 0. For
  // example, BlackTopRow(2) gives four 0s and then twelve 2s.
  std::vector<std::uint8_t> indices(16, index);
  std::fill(indices.begin(), indices.begin() + 4, 0);
  return indices;
}

// Loading must neither draw from nor reseed the C runtime's rand sequence. The test draws two
// numbers from seed 77, seeds again, loads a library picture, a mesh and an effect, and expects
// the next two draws to be the same numbers.
TEST_F(DocResources, LoadingLeavesTheRandomSequenceAlone) {
  constexpr unsigned kSeed = 77;
  std::srand(kSeed);
  const int expected[2] = {std::rand(), std::rand()};
  // Seeding again puts rand back at the start of the recorded pair, so any draw made by the loads
  // below would shift the values checked afterwards.
  std::srand(kSeed);
  QN_DocResManager manager;
  QN_ImageFileLink(kTwoFramePicture, L"Lorvask.dll").LoadIntoDocument(manager);
  const ResourceKey mesh{L"cube.x", 1};
  // The cube's bytes go straight into the working set, so GetMesh builds from those stored bytes
  // and no file named cube.x is needed.
  manager.Table().workingSet[mesh] = {ResourceFileLink{QN_FileLink(L"cube.x", CubeXFile()), 0, L""}};
  manager.GetMesh(mesh);
  LoadEffectFromModule(manager, ResourceKey{L"Lorvask.dll", kFillEffect});
  const int got[2] = {std::rand(), std::rand()};
  EXPECT_EQ(got[0], expected[0]);
  EXPECT_EQ(got[1], expected[1]);
}

// --- pictures ----------------------------------------------------------------

TEST_F(DocResources, PictureFromAFile) {
  // A 4 x 2 bitmap. Its aspect is checked as 0.5, which is height over width here (2 / 4).
  const NamedTempFile file(L".bmp", MakeBmp(4, 2, TopRedBottomBlue));
  // The path must count as chosen by the user. Records naming a file the user did not choose are
  // never read, as a test further down shows.
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const QN_ImageFileLink link = MakeImageLinkFromPath(file.Path(), manager);
  const TextureList* list = link.LoadIntoDocument(manager);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->frames.size(), 1u);
  // A still bitmap gets one frame and no frame times. A still GIF, further down, does get one
  // time.
  EXPECT_TRUE(list->frameTimes.empty());
  EXPECT_EQ(list->width, 4);
  EXPECT_EQ(list->height, 2);
  EXPECT_FLOAT_EQ(list->aspect, 0.5f);
  EXPECT_EQ(RgbAt(list->First(), 0, 0), kRed);
  EXPECT_EQ(RgbAt(list->First(), 3, 1), kBlue);
  EXPECT_EQ(link.LoadIntoDocument(manager), list);  // loaded once

  // A record that names the file without its bytes reads the file, shared by path.
  const ResourceFileLink named{QN_FileLink(file.Path()), 0, L""};
  // A record with a path and no bytes reads the file through the cache. GetFileTexture on the same
  // record returns the same texture pointer, so both calls share one cache entry.
  const TextureEntry fromFile = named.GetTexture(manager.Cache());
  EXPECT_EQ(RgbAt(fromFile.texture.Get(), 0, 0), kRed);
  EXPECT_EQ(named.GetFileTexture(manager.Cache()).texture.Get(), fromFile.texture.Get());
}

TEST_F(DocResources, PictureFromAProjectsBytes) {
  // The record carries the bytes itself, so this picture can only come from what the project
  // stored, never from disk.
  const ResourceKey key{L"C:\\gone\\lake.bmp", 7};  // the file itself no longer exists
  QN_DocResManager project;
  project.Table().frameTable[key] = {ResourceFileLink{QN_FileLink(key.name, MakeSolidBmp(2, 2, kGreen)), 0, L""}};
  // Writing the manager puts the record's bytes into the archive, and reading it back with the
  // memory reader needs nothing else.
  const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& s) { project.Write(s); });
  std::unique_ptr<QN_DocResManager> loaded;
  ReadThrough(ReaderKind::Memory, saved, [&](QN_IOF_Virtual& s) { loaded = QN_DocResManager::CreateFromStream(s); });
  const auto made = loaded->Table().textures.find(key);  // made while loading
  ASSERT_NE(made, loaded->Table().textures.end());
  EXPECT_EQ(RgbAt(made->second.First(), 1, 1), kGreen);
  // A link of the same key gets the list made during the read; it does not load a second copy.
  EXPECT_EQ(QN_ImageFileLink(key).LoadIntoDocument(*loaded), &made->second);
}

TEST_F(DocResources, PictureFromALibraryResourceHasEveryFrame) {
  QN_DocResManager manager;
  const QN_ImageFileLink link(kTwoFramePicture, L"Lorvask.dll");
  // The library resource holds two frames with times of 0.25 and 0.5 seconds. Each frame becomes a
  // record of its own in the working set, which is why that entry has a size of 2.
  const TextureList* list = link.LoadIntoDocument(manager);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->frames.size(), 2u);
  EXPECT_EQ(RgbAt(list->frames[0].texture.Get(), 0, 0), kRed);
  EXPECT_EQ(RgbAt(list->frames[1].texture.Get(), 1, 1), kBlue);
  EXPECT_EQ(list->frameTimes, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_EQ(manager.Table().workingSet.at(link.Key()).size(), 2u);
  // Every link of the key shares the textures.
  EXPECT_EQ(QN_ImageFileLink(ResourceKey{L"Lorvask.dll", kTwoFramePicture}).LoadIntoDocument(manager), list);
}

// One row of the table below: a name for the trace, the record, and the RGB expected at texel (0,
// 0).
struct RecordCase {
  std::string name;
  ResourceFileLink record;
  std::uint32_t rgb;
};

// The cases trace the order of choice. A usable library that has the id wins, even over stored
// bytes. The stored green frame set is used when the id is missing or when the library name is
// unknown, carries a folder, or names a library that is known but not installed.
TEST_F(DocResources, LibraryRecordTakesTheLibrarysFirstFrameOrElseItsStoredBytes) {
  // The fallback bytes: a one-frame set holding a green 2 x 2 bitmap, with no frame times.
  const Bytes storedGreen = FrameSetBytes({}, {MakeSolidBmp(2, 2, kGreen)});
  const RecordCase cases[] = {
      {"library frame set", {QN_FileLink(), kTwoFramePicture, L"Lorvask.dll"}, kRed},
      {"library wins over stored bytes", {QN_FileLink(L"", storedGreen), kTwoFramePicture, L"Lorvask.dll"}, kRed},
      {"bare picture file", {QN_FileLink(), kBarePicture, L"Lorvask.dll"}, kMagenta},
      {"no such resource", {QN_FileLink(L"", storedGreen), 99, L"Lorvask.dll"}, kGreen},
      {"not a known library", {QN_FileLink(L"", storedGreen), kTwoFramePicture, L"Stranger.dll"}, kGreen},
      {"library elsewhere", {QN_FileLink(L"", storedGreen), kTwoFramePicture, L"elsewhere\\Lorvask.dll"}, kGreen},
      {"known, not installed", {QN_FileLink(L"", storedGreen), kTwoFramePicture, L"Lorvask_sound.dll"}, kGreen},
      {"stored bare picture", {QN_FileLink(L"", MakeSolidBmp(2, 2, kBlue)), 3, L"Missing.dll"}, kBlue},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    QN_DocResManager manager;
    const TextureEntry texture = c.record.GetTexture(manager.Cache());
    ASSERT_TRUE(texture);
    EXPECT_EQ(RgbAt(texture.texture.Get(), 0, 0), c.rgb);
    // A new manager per case, so "shared" here means a second GetTexture on the same cache returns
    // the very same texture.
    EXPECT_EQ(c.record.GetTexture(manager.Cache()).texture.Get(), texture.texture.Get());  // shared
  }
  // FixtureCodeRan reports on the test folder's fixture libraries. It must be false for all three,
  // including Lorvask.dll, whose resources were just read.
  EXPECT_FALSE(FixtureCodeRan(TestProgramFolder() + L"Stranger.dll"));
  EXPECT_FALSE(FixtureCodeRan(TestProgramFolder() + L"elsewhere\\Lorvask.dll"));
  EXPECT_FALSE(FixtureCodeRan(TestProgramFolder() + L"Lorvask.dll"));
}

TEST_F(DocResources, LinksMadeFromRecordsFramesAndBlobs) {
  QN_DocResManager manager;
  // Both records carry the same name and differ only in their bytes.
  const ResourceFileLink green{QN_FileLink(L"BUFFER", MakeSolidBmp(2, 2, kGreen)), 0, L""};
  const ResourceFileLink blue{QN_FileLink(L"BUFFER", MakeSolidBmp(2, 2, kBlue)), 0, L""};

  const QN_ImageFileLink fromRecord = MakeImageLinkFromRecord(green, manager);
  EXPECT_EQ(RgbAt(manager.Table().textures.at(fromRecord.Key()).First(), 0, 0), kGreen);

  // Frame times pair with the records in order: green at 0.5 seconds and blue at 1.5.
  const QN_ImageFileLink fromFrames = MakeImageLinkFromFrames({0.5f, 1.5f}, manager, {green, blue});
  const TextureList& frames = manager.Table().textures.at(fromFrames.Key());
  ASSERT_EQ(frames.frames.size(), 2u);
  EXPECT_EQ(RgbAt(frames.frames[1].texture.Get(), 0, 0), kBlue);
  EXPECT_EQ(frames.frameTimes, (std::vector<float>{0.5f, 1.5f}));

  const QN_ImageFileLink fromBlob = MakeImageLinkFromBlob(QN_FileLink(L"pasted", MakeSolidBmp(2, 2, kRed)), manager);
  // A blob link keeps the blob's own name as the name of its key.
  EXPECT_EQ(fromBlob.Key().name, L"pasted");
  EXPECT_EQ(RgbAt(manager.Table().textures.at(fromBlob.Key()).First(), 0, 0), kRed);

  // A blob with no bytes gets the library key stamped 5 instead of a key under its own name.
  EXPECT_EQ(MakeImageLinkFromBlob(QN_FileLink(L"empty"), manager).Key(), (ResourceKey{L"Lorvask.dll", 5}));
}

TEST_F(DocResources, ProgramsOwnPictureHasItsFullMipChain) {
  QN_DocResManager manager;
  IDirect3DTexture9* own = manager.Cache().GetOwnTexture(kOwnGreenPicture);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(RgbAt(own, 1, 1), kGreen);
  // The program's own picture is 2 x 2, so its full mip chain is two levels.
  EXPECT_EQ(own->GetLevelCount(), 2u);  // 2 x 2, then 1 x 1
  EXPECT_EQ(manager.Cache().GetOwnTexture(kOwnGreenPicture), own);
  EXPECT_EQ(manager.Cache().GetOwnTexture(999), nullptr);
  TextureEntry oneLevel;
  // Passing false loads only the top level into the entry given as the out parameter.
  EXPECT_EQ(LoadKQBResourceTexture(kOwnGreenPicture, false, oneLevel), S_OK);
  EXPECT_EQ(oneLevel.texture->GetLevelCount(), 1u);
  // An id with no such resource gives E_FAIL whichever level flag is passed.
  EXPECT_EQ(LoadKQBResourceTexture(999, true, oneLevel), E_FAIL);

  // The geometry layer asks the current document's cache.
  PublishDocResManager(&manager);
  // FindOwnTexture asks whichever manager is published, so once none is published it finds
  // nothing, even for an id that loaded a moment ago.
  EXPECT_EQ(FindOwnTexture(kOwnGreenPicture), own);
  PublishDocResManager(nullptr);
  EXPECT_EQ(FindOwnTexture(kOwnGreenPicture), nullptr);
}

TEST_F(DocResources, GifImagesBecomeOneTextureAndOneTimeEach) {
  const NamedTempFile animated(L".gif", MakeGif(4, 4, kPalette,
                                                {{BlackTopRow(1), 10}, {BlackTopRow(2), 20}, {BlackTopRow(3), 50}}));
  const NamedTempFile still(L".gif", MakeGif(4, 4, kPalette, {{BlackTopRow(2), 0}}));
  PickInOpenDialog(animated.Path());
  PickInOpenDialog(still.Path());
  QN_DocResManager manager;
  const TextureList* list = MakeImageLinkFromPath(animated.Path(), manager).LoadIntoDocument(manager);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->frames.size(), 3u);
  // GIF delays count hundredths of a second, so the delays 10, 20 and 50 become 0.1, 0.2 and 0.5
  // seconds.
  EXPECT_EQ(list->frameTimes, (std::vector<float>{0.1f, 0.2f, 0.5f}));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TexelAt(list->frames[i].texture.Get(), 2, 0), kOpaque);                  // top row black
    // Row 3 of frame i holds palette index i + 1; index 0 (black) is only in row 0.
    EXPECT_EQ(TexelAt(list->frames[i].texture.Get(), 2, 3), kOpaque | kPalette[i + 1]);  // then the frame's colour
  }
  EXPECT_EQ(list->width, 4);
  EXPECT_EQ(list->height, 4);

  const TextureList* single = MakeImageLinkFromPath(still.Path(), manager).LoadIntoDocument(manager);
  ASSERT_NE(single, nullptr);
  ASSERT_EQ(single->frames.size(), 1u);
  // A single-image GIF still records one frame time, unlike the still bitmap above, which records
  // none.
  EXPECT_EQ(single->frameTimes.size(), 1u);
  EXPECT_EQ(RgbAt(single->First(), 0, 3), kPalette[2]);
}

// --- meshes ------------------------------------------------------------------

void DrawMesh(const MeshEntry& mesh, D3DCOLOR colour) {
  IDirect3DDevice9* d = g_D3DDevice;
  D3DXMATRIX identity, projection;
  D3DXMatrixIdentity(&identity);
  // The view is 4 units wide and spans 64 pixels. A cube from -1 to 1 (a radius of sqrt 3 about
  // the origin, checked below) covers the middle half: 32 x 32 pixels from 16 to 48 on each axis.
  D3DXMatrixOrthoLH(&projection, 4.0f, 4.0f, -10.0f, 10.0f);  // the cube covers the middle half
  d->SetTransform(D3DTS_WORLD, &identity);
  d->SetTransform(D3DTS_VIEW, &identity);
  d->SetTransform(D3DTS_PROJECTION, &projection);
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  // The texture factor feeds both colour and alpha and no texture is bound, so every covered pixel
  // gets exactly this colour, whatever the normals or texture coordinates are.
  d->SetRenderState(D3DRS_TEXTUREFACTOR, colour);
  d->SetTexture(0, nullptr);
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  // Clearing to opaque black first keeps pixels from an earlier draw out of the green counts.
  d->Clear(0, nullptr, D3DCLEAR_TARGET, kOpaque, 1.0f, 0);
  d->BeginScene();
  d->SetFVF(MeshEntry::kFvf);
  d->SetStreamSource(0, mesh.vertices.Get(), 0, MeshEntry::kStride);
  d->SetIndices(mesh.indices.Get());
  // The whole mesh is drawn with the entry's own vertex format and stride, so wrong counts or
  // buffers show up as a wrong pixel count.
  d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(mesh.vertexCount), 0,
                          static_cast<UINT>(mesh.faceCount));
  d->EndScene();
}

void ExpectDrawnCube(const MeshEntry& mesh) {
  DrawMesh(mesh, kOpaque | kGreen);
  const Pixels drawn = ReadRenderTarget();
  const std::size_t inside = drawn.CountRgb(kGreen, 16, 16, 48, 48);
  const std::size_t everywhere = drawn.CountRgb(kGreen, 0, 0, kDeviceSide, kDeviceSide);
  // Exactly 32 x 32 green pixels inside the middle box and none outside it: the cube is complete
  // and lies in place.
  EXPECT_EQ(inside, 32u * 32u);
  EXPECT_EQ(everywhere, inside);
}

TEST_F(DocResources, MeshFromXBytesHasItsFormatBuffersAndBounds) {
  QN_DocResManager manager;
  const ResourceKey key{L"C:\\meshes\\cube.x", 1};
  manager.Table().workingSet[key] = {ResourceFileLink{QN_FileLink(key.name, CubeXFile()), 0, L""}};
  const MeshEntry* mesh = manager.GetMesh(key);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertexCount, 8);
  EXPECT_EQ(mesh->faceCount, 12);

  D3DVERTEXBUFFER_DESC vertices{};
  ASSERT_EQ(mesh->vertices->GetDesc(&vertices), D3D_OK);
  EXPECT_EQ(vertices.FVF, static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
  // The stride is 32 bytes: position 12, normal 12 and one pair of texture coordinates 8. Eight
  // vertices make 256 bytes.
  EXPECT_EQ(vertices.Size, 8u * 32u);
  EXPECT_EQ(vertices.Pool, D3DPOOL_MANAGED);
  EXPECT_TRUE(vertices.Usage & D3DUSAGE_WRITEONLY);
  D3DINDEXBUFFER_DESC indices{};
  ASSERT_EQ(mesh->indices->GetDesc(&indices), D3D_OK);
  EXPECT_EQ(indices.Format, D3DFMT_INDEX16);
  // 16-bit indices, three per face, take 6 bytes per face; 12 faces make 72 bytes.
  EXPECT_EQ(indices.Size, 12u * 6u);
  EXPECT_EQ(indices.Pool, D3DPOOL_MANAGED);

  // sqrt 3 is the distance from the centre to a corner of a cube of side 2 centred on the origin.
  EXPECT_NEAR(mesh->radius, std::sqrt(3.0f), 1e-4f);
  EXPECT_NEAR(mesh->centre.x, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh->centre.y, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh->centre.z, 0.0f, 1e-5f);
  EXPECT_EQ(manager.GetMesh(key), mesh);  // loaded once
  ExpectDrawnCube(*mesh);
}

TEST_F(DocResources, MeshOfAFilePathIsReadFromTheFile) {
  const NamedTempFile file(L".x", CubeXFile());
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const QN_MeshFile link(file.Path());
  const MeshEntry* mesh = manager.GetMesh(link.Key());
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->faceCount, 12);
  // Once the user has chosen the file, loading it stores its path together with its bytes in the
  // working set.
  EXPECT_EQ(manager.Table().workingSet.at(link.Key())[0].blob, QN_FileLink(file.Path(), CubeXFile()));
}

// A project's records that name a file of the user's disk and hold no bytes:
// the user never chose those files in this run, so they are never read,
// whatever way the record reaches the device (read with the tables, asked for
// by a picture or a mesh link, or asked for its texture directly). The files
// hold a picture and a mesh that would show if they were read; they stand
// for nothing, as a missing file does.
TEST_F(DocResources, RecordsNamingAFileTheUserDidNotChooseNeverReadIt) {
  const NamedTempFile picture(L".bmp", MakeSolidBmp(2, 2, kRed));
  const NamedTempFile mesh(L".x", CubeXFile());
  const ResourceKey pictureKey{picture.Path(), 0};
  const ResourceKey meshKey{mesh.Path(), 0};
  QN_DocResManager project;
  // Both records hold a path and no bytes: one among the pictures and one among the data links.
  project.Table().frameTable[pictureKey] = {ResourceFileLink{QN_FileLink(picture.Path()), 0, L""}};
  project.Table().dataLinkTable[meshKey] = {ResourceFileLink{QN_FileLink(mesh.Path()), 0, L""}};
  const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& s) { project.Write(s); });
  std::unique_ptr<QN_DocResManager> loaded;
  ReadThrough(ReaderKind::Memory, saved, [&](QN_IOF_Virtual& s) { loaded = QN_DocResManager::CreateFromStream(s); });
  ASSERT_NE(loaded, nullptr);
  // Published so that lookups going through the current manager see the loaded one too.
  PublishDocResManager(loaded.get());

  const TextureList* list = QN_ImageFileLink(pictureKey).LoadIntoDocument(*loaded);
  // No list, or a list without a first texture, both count as nothing.
  EXPECT_TRUE(!list || !list->First());
  const TextureList* byPath = QN_ImageFileLink(KeyFromPath(picture.Path())).LoadIntoDocument(*loaded);
  EXPECT_TRUE(!byPath || !byPath->First());
  const ResourceFileLink named{QN_FileLink(picture.Path()), 0, L""};
  EXPECT_EQ(named.GetTexture(loaded->Cache()).texture.Get(), nullptr);
  EXPECT_EQ(loaded->GetMesh(meshKey), nullptr);
  EXPECT_EQ(loaded->GetMesh(KeyFromPath(mesh.Path())), nullptr);
  const ResourceFileLink namedMesh{QN_FileLink(mesh.Path()), 0, L""};
  EXPECT_FALSE(namedMesh.GetMesh(loaded->Cache()));
  for (const ResourceKey& key : {pictureKey, meshKey}) {
    const ResourceFileLink* record = loaded->GetLinkRecord(key);
    // A record may exist for the key, but it must not have taken in the file's bytes.
    EXPECT_TRUE(!record || record->blob.Size() == 0) << "the file's bytes were taken into the document";
  }
  PublishDocResManager(nullptr);

  // Once the user picks the same files, they are what the links show.
  PickInOpenDialog(picture.Path());
  PickInOpenDialog(mesh.Path());
  // The same record objects that gave nothing above now show the file. The earlier results came
  // from the user's choice, not from the files.
  EXPECT_EQ(RgbAt(named.GetTexture(loaded->Cache()).texture.Get(), 1, 1), kRed);
  EXPECT_TRUE(namedMesh.GetMesh(loaded->Cache()));
}

// --- effects -----------------------------------------------------------------

TEST_F(DocResources, EffectFromTheLibraryAndFromAProjectsStoredBytes) {
  QN_DocResManager manager;
  const QN_HLSLEffectFile link(kFillEffect, L"Lorvask.dll");
  const ComRef<ID3DXEffect> effect = LoadEffectFromModule(manager, link);
  ASSERT_TRUE(effect);
  // The same effect object comes back, so the second call does not compile again.
  EXPECT_EQ(LoadEffectFromModule(manager, link).Get(), effect.Get());  // compiled once
  const D3DXVECTOR4 blue(0.0f, 0.0f, 1.0f, 1.0f);
  effect->SetVector("Colour", &blue);
  DrawFullScreen(effect.Get(), "Main");
  // The fill effect paints its Colour parameter across the screen, so a pixel well inside shows
  // blue.
  EXPECT_EQ(BackBufferRgb(10, 10), kBlue);
  const auto library = FindLibraryResource(L"Lorvask.dll", kFillEffect, RT_RCDATA);
  ASSERT_TRUE(library.has_value());
  const QN_FileLink& record = manager.Table().workingSet.at(link.Key())[0].blob;
  // The stored record holds exactly the library's raw RCDATA bytes. That is what lets a project
  // rebuild the effect without the library.
  EXPECT_TRUE(std::ranges::equal(record.Bytes(), *library));

  // A project that stored the effect under a library that cannot be used.
  QN_DocResManager project;
  const ResourceKey stored{L"Stranger.dll", kFillEffect};
  // The record keeps the effect bytes taken from the library but names a library that cannot be
  // used, so only the stored bytes can produce the effect.
  project.Table().dataLinkTable[stored] = {ResourceFileLink{record, kFillEffect, L"Stranger.dll"}};
  const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& s) { project.Write(s); });
  std::unique_ptr<QN_DocResManager> loaded;
  ReadThrough(ReaderKind::Memory, saved, [&](QN_IOF_Virtual& s) { loaded = QN_DocResManager::CreateFromStream(s); });
  const ComRef<ID3DXEffect> fromProject = LoadEffectFromModule(*loaded, stored);
  ASSERT_TRUE(fromProject);
  const D3DXVECTOR4 red(1.0f, 0.0f, 0.0f, 1.0f);
  fromProject->SetVector("Colour", &red);
  DrawFullScreen(fromProject.Get(), "Main");
  // Red, set on the effect rebuilt from the project, proves that it compiled and draws.
  EXPECT_EQ(BackBufferRgb(10, 10), kRed);
  EXPECT_FALSE(FixtureCodeRan(TestProgramFolder() + L"Stranger.dll"));
}

// --- masks -------------------------------------------------------------------

TEST_F(DocResources, EditTargetShowsTheMasksPictureAndIsSavedAsADds) {
  QN_DocResManager manager;
  manager.SetEditTexture(kMask, MakeSolidTexture(16, 16, kOpaque | kGreen));
  RenderTargetPair* target = manager.GetEditTarget(kMask);
  ASSERT_NE(target, nullptr);
  // The edit target is 512 x 512 even though the edit texture is 16 x 16.
  EXPECT_EQ(target->Width(), 512u);
  EXPECT_EQ(target->Height(), 512u);
  // A point far outside 16 x 16 shows the green picture, so the target is filled from the edit
  // texture.
  EXPECT_EQ(RgbAt(target->Current(), 100, 400), kGreen);
  EXPECT_EQ(manager.GetEditTarget(kMask), target);

  manager.StoreEditedTexture(kMask);
  const QN_FileLink& stored = manager.Table().maskTable.at(kMask);
  ASSERT_GT(stored.Size(), 4);
  // Storing the edited texture writes a DDS file into the mask table, recognised by its four-byte
  // "DDS " signature.
  EXPECT_TRUE(std::ranges::equal(stored.Bytes().first(4), B({'D', 'D', 'S', ' '})));
}

TEST_F(DocResources, DestroyedDeviceKeepsTheMaskPictures) {
  QN_DocResManager manager;
  manager.SetEditTexture(kMask, MakeSolidTexture(16, 16, kOpaque | kBlue));
  manager.OnDeviceDestroyed();
  // Destroying the device drops every edit texture but keeps the mask table's bytes.
  EXPECT_TRUE(manager.Table().editTextures.empty());
  EXPECT_GT(manager.Table().maskTable.at(kMask).Size(), 0);
  // Asking again rebuilds the edit texture from those stored bytes, which is why it is blue.
  IDirect3DTexture9* again = manager.GetEditTexture(kMask);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(RgbAt(again, 3, 3), kBlue);
}

// --- the tables ----------------------------------------------------------------

// A scene root that holds links and a mask, as the scene's objects do.
class LinkRoot : public QN_IOF_Item {
 public:
  // The links written as a scene object would write them. Only their keys go into the stream.
  std::vector<QN_ImageFileLink> pictures;
  std::vector<QN_FileLink3> data;
  std::vector<MaskKey> masks;

  void Write(QN_IOF_Virtual& stream) const override {
    WriteRecordHeader(stream, L"LinkRoot", 1);
    WriteCount(stream, pictures.size());
    // Each part is a count followed by its items, and ReadFields reads them back in the same
    // order.
    for (const auto& link : pictures) link.Write(stream);
    WriteCount(stream, data.size());
    for (const auto& link : data) link.Write(stream);
    WriteCount(stream, masks.size());
    for (const MaskKey& mask : masks) {
      WriteMaskKey(stream, mask);
      // While writing, each mask is also handed to the published manager, if there is one.
      if (QN_DocResManager* manager = CurrentDocResManager()) manager->AddMaskToDocument(mask);
    }
  }

  void ReadFields(QN_IOF_Virtual& stream) {
    // Each count is read with the smallest size one element can take: a resource key's minimum for
    // links, 1 for a mask key.
    for (int n = ReadCount(stream, kMinResourceKeyBytes); n > 0; --n) pictures.emplace_back(ReadResourceKey(stream));
    for (int n = ReadCount(stream, kMinResourceKeyBytes); n > 0; --n) data.emplace_back(ReadResourceKey(stream));
    for (int n = ReadCount(stream, 1); n > 0; --n) masks.push_back(ReadMaskKey(stream));
  }
};

TEST_F(DocResources, TablesAreWrittenAndReadBackIdentically) {
  const NamedTempFile still(L".bmp", MakeSolidBmp(4, 4, kRed));
  const NamedTempFile animated(L".gif", MakeGif(4, 4, kPalette, {{BlackTopRow(1), 10}, {BlackTopRow(3), 30}}));
  PickInOpenDialog(still.Path());
  PickInOpenDialog(animated.Path());
  QN_DocResManager manager;
  LinkRoot root;
  root.pictures.push_back(MakeImageLinkFromPath(still.Path(), manager));
  root.pictures.push_back(MakeImageLinkFromPath(animated.Path(), manager));
  // Linking the same path twice gives one stored entry. Four picture links therefore leave three
  // entries in the frame table: the still bitmap, the GIF and the library picture.
  root.pictures.push_back(MakeImageLinkFromPath(still.Path(), manager));  // linked twice, stored once
  root.pictures.emplace_back(kTwoFramePicture, L"Lorvask.dll");
  // Loading the library link puts its frames into the tables before the save.
  root.pictures.back().LoadIntoDocument(manager);
  const ResourceKey mesh{L"C:\\meshes\\cube.x", 3};
  manager.Table().workingSet[mesh] = {ResourceFileLink{QN_FileLink(mesh.name, CubeXFile()), 0, L""}};
  root.data.emplace_back(mesh);
  root.data.emplace_back(kFillEffect, L"Lorvask.dll");
  // Loading the effect records its bytes in the working set so that the save can store them.
  ASSERT_TRUE(LoadEffectFromModule(manager, root.data.back()));
  manager.SetEditTexture(kMask, MakeSolidTexture(8, 8, kOpaque | kGreen));
  root.masks.push_back(kMask);

  const auto save = [](const LinkRoot& scene, QN_DocResManager& resources) {
    return WriteThroughArchive([&](QN_IOF_Virtual& s) { WriteProject(s, scene, resources); });
  };
  const Bytes first = save(root, manager);
  EXPECT_EQ(manager.Table().frameTable.size(), 3u);
  // Only the GIF and the library picture have times; the still bitmap has none.
  EXPECT_EQ(manager.Table().frameTimeTable.size(), 2u);  // the GIF's and the library picture's
  // The mesh and the effect.
  EXPECT_EQ(manager.Table().dataLinkTable.size(), 2u);

  LinkRoot readRoot;
  std::unique_ptr<QN_DocResManager> loaded;
  ReadThrough(ReaderKind::Archive, first, [&](QN_IOF_Virtual& s) {
    loaded = ReadProject(s, [&](QN_IOF_Virtual& in, int) { readRoot.ReadFields(in); });
  });
  // Reading the project publishes the manager it returns.
  EXPECT_EQ(CurrentDocResManager(), loaded.get());
  // Textures and edit textures were made while reading.
  const TextureList& gif = loaded->Table().textures.at(readRoot.pictures[1].Key());
  ASSERT_EQ(gif.frames.size(), 2u);
  // Delays of 10 and 30 hundredths become 0.1 and 0.3 seconds.
  EXPECT_EQ(gif.frameTimes, (std::vector<float>{0.1f, 0.3f}));
  EXPECT_EQ(RgbAt(gif.frames[1].texture.Get(), 0, 3), kPalette[3]);
  // pictures[3] is the library picture; its second frame is blue.
  EXPECT_EQ(RgbAt(loaded->Table().textures.at(readRoot.pictures[3].Key()).frames[1].texture.Get(), 0, 0), kBlue);
  EXPECT_EQ(RgbAt(loaded->GetEditTexture(kMask), 2, 2), kGreen);
  EXPECT_GT(loaded->Table().maskTable.at(kMask).Size(), 0);  // kept until a new picture replaces it
  ASSERT_NE(loaded->GetMesh(mesh), nullptr);
  // The effect link of the original root finds the loaded effect, because the link is found by its
  // key alone.
  EXPECT_TRUE(LoadEffectFromModule(*loaded, root.data.back()));

  const Bytes second = save(readRoot, *loaded);
  EXPECT_EQ(second.size(), first.size());
  // Saving the project that was read gives the same bytes, so nothing is lost, added or reordered
  // between the two saves.
  EXPECT_TRUE(second == first) << "first:  " << Hex(first, 300) << "\nsecond: " << Hex(second, 300);
}

// Without a way to save the edit texture (a failing save), the mask that was
// read is written again as it was stored, never as an empty picture.
std::vector<std::byte> NoSavedImage(IDirect3DTexture9*) { return {}; }

// The saved mask is read back and then written twice with a DDS save that gives no bytes: once
// with the edit texture present and once after the device is destroyed. Both must match the first
// save.
TEST_F(DocResources, MaskWhoseTextureCannotBeSavedKeepsItsStoredBytes) {
  QN_DocResManager manager;
  manager.SetEditTexture(kMask, MakeSolidTexture(8, 8, kOpaque | kGreen));
  LinkRoot root;
  root.masks.push_back(kMask);
  const auto save = [](const LinkRoot& scene, QN_DocResManager& resources) {
    return WriteThroughArchive([&](QN_IOF_Virtual& s) { WriteProject(s, scene, resources); });
  };
  const Bytes first = save(root, manager);

  LinkRoot readRoot;
  std::unique_ptr<QN_DocResManager> loaded;
  ReadThrough(ReaderKind::Archive, first, [&](QN_IOF_Virtual& s) {
    loaded = ReadProject(s, [&](QN_IOF_Virtual& in, int) { readRoot.ReadFields(in); });
  });
  ASSERT_NE(loaded->GetEditTexture(kMask), nullptr);
  RenderServices failingSave = InstalledRenderServices();
  // Swapping only the DDS save keeps the other installed render services as they were.
  failingSave.saveTextureAsDds = &NoSavedImage;
  InstallRenderServices(failingSave);
  const Bytes second = save(readRoot, *loaded);
  loaded->OnDeviceDestroyed();
  const Bytes third = save(readRoot, *loaded);
  // Connecting again restores the real services for the rest of the test.
  ConnectRenderLayerToCore();

  EXPECT_TRUE(second == first) << "first:  " << Hex(first, 300) << "\nsecond: " << Hex(second, 300);
  EXPECT_TRUE(third == first);
}

TEST_F(DocResources, FailedReadKeepsTheCurrentManagerAndCache) {
  QN_DocResManager previous;
  PublishDocResManager(&previous);
  QN_DocResManager project;
  project.Table().frameTable[{L"p.bmp", 1}] = {
      ResourceFileLink{QN_FileLink(L"p.bmp", MakeSolidBmp(2, 2, kRed)), 0, L""}};
  LinkRoot root;
  const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& s) { WriteProject(s, root, project); });
  // Cutting 1, 10 or half of the bytes from the end.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{10}, saved.size() / 2}) {
    SCOPED_TRACE(cut);
    const Bytes truncated(saved.begin(), saved.end() - static_cast<std::ptrdiff_t>(cut));
    // The truncated read must end in the stream's own failure.
    EXPECT_TRUE(FailsCleanly(ReaderKind::Memory, truncated, [](QN_IOF_Virtual& s) {
      LinkRoot scene;
      ReadProject(s, [&](QN_IOF_Virtual& in, int) { scene.ReadFields(in); });
    }));
    EXPECT_EQ(CurrentDocResManager(), &previous);
    // The previous manager and its cache stay current, because a failed read publishes nothing.
    EXPECT_EQ(CurrentResourceCache(), &previous.Cache());
  }
}

TEST_F(DocResources, DestroyedManagerReleasesItsDeviceObjects) {
  auto manager = std::make_unique<QN_DocResManager>();
  PublishDocResManager(manager.get());
  const TextureList* list = QN_ImageFileLink(kTwoFramePicture, L"Lorvask.dll").LoadIntoDocument(*manager);
  ASSERT_NE(list, nullptr);
  IDirect3DTexture9* texture = list->First();
  IDirect3DTexture9* own = manager->Cache().GetOwnTexture(kOwnGreenPicture);
  ASSERT_NE(own, nullptr);
  // Extra references are taken so the objects outlive the manager and their counts can be checked.
  texture->AddRef();
  own->AddRef();
  manager.reset();
  // Destroying the published manager unpublishes it and its cache.
  EXPECT_EQ(CurrentDocResManager(), nullptr);
  EXPECT_EQ(CurrentResourceCache(), nullptr);
  // Release returning 0 means the manager has already let go of every reference it held.
  EXPECT_EQ(texture->Release(), 0u);
  EXPECT_EQ(own->Release(), 0u);
}

// --- the device --------------------------------------------------------------

TEST_F(DocResources, LostAndResetDeviceKeepsEveryResourceUsable) {
  const NamedTempFile file(L".bmp", MakeSolidBmp(2, 2, kRed));
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const TextureList* picture = MakeImageLinkFromPath(file.Path(), manager).LoadIntoDocument(manager);
  const ResourceKey meshKey{L"cube.x", 1};
  manager.Table().workingSet[meshKey] = {ResourceFileLink{QN_FileLink(L"cube.x", CubeXFile()), 0, L""}};
  const MeshEntry* mesh = manager.GetMesh(meshKey);
  const ComRef<ID3DXEffect> effect = LoadEffectFromModule(manager, ResourceKey{L"Lorvask.dll", kFillEffect});
  ASSERT_TRUE(picture && mesh && effect);
  const D3DXVECTOR4 magenta(1.0f, 0.0f, 1.0f, 1.0f);
  effect->SetVector("Colour", &magenta);
  manager.SetEditTexture(kMask, MakeSolidTexture(16, 16, kOpaque | kGreen));
  ASSERT_NE(manager.GetEditTarget(kMask), nullptr);
  // The mask painter stores its work in the edit texture.
  FillTexture(manager.GetEditTexture(kMask), kOpaque | kBlue);

  // The order is lost, then reset, then OnDeviceReset.
  manager.OnDeviceLost();
  ASSERT_EQ(device.Reset(), D3D_OK);
  manager.OnDeviceReset();

  EXPECT_EQ(RgbAt(picture->First(), 1, 1), kRed);
  D3DXVECTOR4 kept;
  ASSERT_EQ(effect->GetVector("Colour", &kept), D3D_OK);
  // The effect's parameter value survives the reset.
  EXPECT_EQ(kept, magenta);
  DrawFullScreen(effect.Get(), "Main");
  // (5, 60) lies near a corner, so the full-screen quad still covers the edge after the reset.
  EXPECT_EQ(BackBufferRgb(5, 60), kMagenta);
  RenderTargetPair* target = manager.GetEditTarget(kMask);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target->Current(), nullptr);
  EXPECT_EQ(RgbAt(target->Current(), 256, 256), kBlue);
  ExpectDrawnCube(*mesh);
}

// --- what is missing ---------------------------------------------------------

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM counter) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Counts only the top-level windows that belong to this process. Returning TRUE keeps the
  // enumeration going.
  if (process == GetCurrentProcessId()) ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

int WindowsOfThisProcess() {
  int count = 0;
  EnumWindows(&CountOwnWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(DocResources, MissingFilesLibrariesAndResourcesGiveNothingAndSayNothing) {
  // Equal window counts before and after show that no failure put up a window.
  const int windowsBefore = WindowsOfThisProcess();
  QN_DocResManager manager;
  PublishDocResManager(&manager);
  // The keys are missing files, a UNC path, an id that is not in the library, a missing library, a
  // library that is not installed, and a resource that is not a picture.
  const ResourceKey pictures[] = {
      {L"C:\\no\\such\\picture.png", 0}, {L"C:\\no\\such\\animation.gif", 0}, {L"Lorvask.dll", 999},
      {L"Missing.dll", kTwoFramePicture}, {L"Lorvask_sound.dll", kTwoFramePicture}, {L"Lorvask.dll", kNotAPicture},
      {L"\\\\server\\share\\picture.png", 0}};
  for (const ResourceKey& key : pictures) {
    SCOPED_TRACE(testing::PrintToString(key.name) + " " + std::to_string(key.stamp));
    const TextureList* list = QN_ImageFileLink(key).LoadIntoDocument(manager);
    EXPECT_TRUE(!list || !list->HasTextures());
  }
  const ResourceKey data[] = {
      {L"C:\\no\\such\\mesh.x", 0}, {L"Lorvask.dll", 999}, {L"Missing.dll", 68}, {L"Lorvask.dll", kTwoFramePicture}};
  for (const ResourceKey& key : data) {
    SCOPED_TRACE(testing::PrintToString(key.name) + " " + std::to_string(key.stamp));
    EXPECT_EQ(manager.GetMesh(key), nullptr);
    EXPECT_FALSE(LoadEffectFromModule(manager, key));
  }
  // Three bytes that are neither a mesh nor an effect.
  manager.Table().workingSet[{L"junk", 1}] = {ResourceFileLink{QN_FileLink(L"junk", B({1, 2, 3})), 0, L""}};
  EXPECT_EQ(manager.GetMesh({L"junk", 1}), nullptr);
  EXPECT_FALSE(LoadEffectFromModule(manager, ResourceKey{L"junk", 1}));
  EXPECT_EQ(manager.Cache().GetOwnTexture(12345), nullptr);
  // No edit texture was set for kMask in this manager, and none appears from nothing.
  EXPECT_EQ(manager.GetEditTexture(kMask), nullptr);
  EXPECT_EQ(WindowsOfThisProcess(), windowsBefore);
}


// Resource ids start at 1: a library key stamped 0 names nothing of the
// library, and is no file either, for pictures, meshes and effects alike.
TEST_F(DocResources, AStampOfZeroNamesNothingInTheLibrary) {
  QN_DocResManager manager;
  PublishDocResManager(&manager);
  for (const wchar_t* module : {L"Lorvask.dll", L"Missing.dll"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(module)));
    const ResourceKey key{module, 0};
    // ModuleResourceId gives no id for stamp 0, whether or not the library exists.
    EXPECT_EQ(ModuleResourceId(key), std::nullopt);
    const TextureList* list = QN_ImageFileLink(key).LoadIntoDocument(manager);
    EXPECT_TRUE(!list || !list->HasTextures());
    EXPECT_FALSE(manager.Table().workingSet.contains(key));
    EXPECT_EQ(manager.GetLinkRecord(key), nullptr);
    EXPECT_EQ(manager.GetMesh(key), nullptr);
    EXPECT_FALSE(LoadEffectFromModule(manager, key));
  }
  EXPECT_EQ(ModuleResourceId(ResourceKey{L"Lorvask.dll", 1}), 1);
  // The valid ids run from 1 to 0xFFFF. One more (0x10000) gives none, and so does -1.
  EXPECT_EQ(ModuleResourceId(ResourceKey{L"Lorvask.dll", 0xFFFF}), 0xFFFF);
  EXPECT_EQ(ModuleResourceId(ResourceKey{L"Lorvask.dll", 0x10000}), std::nullopt);
  EXPECT_EQ(ModuleResourceId(ResourceKey{L"Lorvask.dll", -1}), std::nullopt);
}

// A stamp is compared whole: one whose low 32 bits are an id of the library
// names nothing there, for pictures, meshes and effects alike.
TEST_F(DocResources, StampsBeyondAResourceIdNameNothingInTheLibrary) {
  QN_DocResManager manager;
  PublishDocResManager(&manager);
  constexpr std::int64_t kHigh = std::int64_t{1} << 32;
  // Adding a multiple of 1 << 32, positive or negative, leaves the low 32 bits equal to the id, so
  // a stamp cut to 32 bits would wrongly find the resource.
  for (const std::int64_t high : {kHigh, -kHigh, 7 * kHigh}) {
    SCOPED_TRACE(high);
    const ResourceKey picture{L"Lorvask.dll", high + kTwoFramePicture};
    const TextureList* list = QN_ImageFileLink(picture).LoadIntoDocument(manager);
    EXPECT_TRUE(!list || !list->HasTextures());
    EXPECT_FALSE(manager.Table().workingSet.contains(picture));
    EXPECT_EQ(manager.GetLinkRecord(ResourceKey{L"Lorvask.dll", high + kNotAPicture}), nullptr);
    EXPECT_FALSE(LoadEffectFromModule(manager, ResourceKey{L"Lorvask.dll", high + kFillEffect}));
  }
  // The ids themselves still find their resources.
  const TextureList* list = QN_ImageFileLink(ResourceKey{L"Lorvask.dll", kTwoFramePicture}).LoadIntoDocument(manager);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->frames.size(), 2u);
  const ResourceFileLink* record = manager.GetLinkRecord(ResourceKey{L"Lorvask.dll", kNotAPicture});
  ASSERT_NE(record, nullptr);
  // The kNotAPicture resource is 9 bytes, and its record holds all of them.
  EXPECT_EQ(record->blob.Size(), 9);
  EXPECT_TRUE(LoadEffectFromModule(manager, ResourceKey{L"Lorvask.dll", kFillEffect}));
}


}  // namespace
