// Every picture's frames decode as textures through D3DX, as the programs
// make them, with the sizes the programs rely on; every mesh loads as an .x
// mesh with normals and texture coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "BuiltLibraries.h"
#include "EffectDevice.h"
#include "LibraryIds.h"
#include "core/QN_FileLink.h"
#include "core/QN_IOF_BufferStream.h"
#include "core/ResourceBuffer.h"

namespace {

// One case per picture set: every frame of the set must decode to this same width and height. When
// alpha is true the decoded format must be D3DFMT_A8R8G8B8; when false it must be any other
// format.
struct PictureCase {
  int id;
  UINT width, height;  // the PNG's own size
  bool alpha;
};

// Gives gtest a short name for the parameter, so a failure message reads "picture 40" instead of a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const PictureCase& c) { return out << "picture " << c.id; }

// Each entry becomes one instance of EveryFrameDecodesAsATexture. A picture missing here goes
// untested.
const PictureCase kPictures[] = {
    {LORVASK_PIC_STOCK, 1024, 768, false},
    {LORVASK_PIC_BUTTERFLY_BODY, 128, 256, false},
    {LORVASK_PIC_FLAME_LIGHT_FIRE, 512, 256, false},
    {LORVASK_PIC_FIRE_NOISE, 256, 256, false},
    // 32 wide and 960 high: the light cuts it into 960 / 32 + 2 = 32 slots.
    {LORVASK_PIC_GLYPHS, 32, 960, true},
    {LORVASK_PIC_GLASS_HIGHLIGHT, 256, 256, true},
    {LORVASK_PIC_GLASS_SHADE, 256, 256, true},
    {LORVASK_PIC_GLASS_STAND, 256, 128, true},
    {LORVASK_PIC_FLAME_BUMP, 256, 256, false},
    {LORVASK_PIC_CLOCK_FACE, 512, 512, true},
    {LORVASK_PIC_CLOCK_HANDS, 64, 256, true},
    {LORVASK_PIC_WATER_BUMP, 256, 256, false},
    {LORVASK_PIC_FIRE_SHAPE, 256, 256, false},
    {LORVASK_PIC_FIRE_NOISE_STREAKS, 256, 256, false},
    {LORVASK_PIC_PATTERN, 128, 128, true},
    // Four frames of 96 x 64 side by side: the birds' template shows it as a strip.
    {LORVASK_PIC_BIRDS, 384, 64, true},
    {LORVASK_PIC_FISH, 128, 64, true},
    {LORVASK_PIC_GHOST, 96, 128, true},
    {LORVASK_PIC_SPARKLE, 64, 64, true},
    {LORVASK_PIC_FOG, 256, 256, true},
    {LORVASK_PIC_LIGHTNING, 128, 256, true},
    {LORVASK_PIC_LIGHT_RAY, 64, 256, true},
    {LORVASK_PIC_RAIN_DROP, 16, 64, true},
    {LORVASK_PIC_GRASS_BLADE, 32, 128, true},
    {LORVASK_PIC_FLOWER, 96, 192, true},
    {LORVASK_PIC_DISCHARGE, 512, 128, true},
    {LORVASK_PIC_BUTTERFLY_WING, 256, 256, false},
    {LORVASK_PIC_LEAF, 128, 128, true},
    {LORVASK_PIC_EXAMPLE_AQUARIUM, 1024, 768, false},
    {LORVASK_PIC_EXAMPLE_FOREST, 1024, 768, false},
    {LORVASK_PIC_EXAMPLE_MATRIX_CODE, 1024, 768, false},
    {LORVASK_PIC_EXAMPLE_SEASCAPE, 1024, 768, false},
};

// Reads a "KQB" frame set from the stock library: an int32 count of frame times, that many floats,
// an int32 count of file links, then the links. Only the links are kept. A missing resource yields
// an empty list, which the picture test then rejects.
std::vector<ResourceFileLink> Frames(int id) {
  std::vector<ResourceFileLink> frames;
  const auto bytes = Lorvask().Find(id, kKqb);
  if (!bytes) return frames;
  ResourceBuffer buffer(*bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  // The frame times must still be read so that the stream reaches the link count. Their values are
  // thrown away.
  int times = 0, count = 0;
  stream.ReadInt(times);
  for (int i = 0; i < times; ++i) {
    float time = 0;
    stream.ReadFloat(time);
  }
  stream.ReadInt(count);
  // emplace_back adds a default link that ReadFileLink fills in place, so the list ends up with
  // exactly count entries.
  for (int i = 0; i < count; ++i) stream.ReadFileLink(frames.emplace_back());
  return frames;
}

// Shares one EffectDevice across the tests of a suite. Each derived suite creates it before its
// first test and deletes it after its last. The pointer is reset to null in between, so a later
// suite starts clean.
class AssetDecoding : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device_ = new EffectDevice(); }
  static void TearDownTestSuite() {
    delete device_;
    device_ = nullptr;
  }
  static inline EffectDevice* device_ = nullptr;
};

class PictureDecoding : public AssetDecoding, public ::testing::WithParamInterface<PictureCase> {};

// For every frame this checks the header alone first (format, size, channels), then creates a real
// texture on the device, as the programs do.
TEST_P(PictureDecoding, EveryFrameDecodesAsATexture) {
  const auto frames = Frames(GetParam().id);
  ASSERT_FALSE(frames.empty());
  for (const ResourceFileLink& frame : frames) {
    const auto bytes = frame.blob.Bytes();
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXGetImageInfoFromFileInMemory(bytes.data(), static_cast<UINT>(bytes.size()), &info), D3D_OK);
    EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
    EXPECT_EQ(info.Width, GetParam().width);
    EXPECT_EQ(info.Height, GetParam().height);
    // On a mismatch the actual D3DFORMAT value is printed, which shows what the PNG decoded to.
    EXPECT_EQ(info.Format == D3DFMT_A8R8G8B8, GetParam().alpha) << "format " << info.Format;
    Com<IDirect3DTexture9> texture;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device_->Device(), bytes.data(), static_cast<UINT>(bytes.size()),
                                                texture.Out()),
              D3D_OK);
    ASSERT_TRUE(texture);
  }
}

INSTANTIATE_TEST_SUITE_P(Lorvask, PictureDecoding, ::testing::ValuesIn(kPictures));

// The floor and the band set here catch a mesh that has been swapped, truncated or rescaled. Faces
// are a lower bound only.
struct MeshCase {
  int id;
  DWORD minimumFaces;
  float minimumRadius, maximumRadius;  // bounding sphere, model units
};

std::ostream& operator<<(std::ostream& out, const MeshCase& c) { return out << "mesh " << c.id; }

const MeshCase kMeshes[] = {
    {LORVASK_MESH_BUTTERFLY_BODY, 300, 25.0f, 50.0f},
    {LORVASK_MESH_BUTTERFLY_WING, 100, 25.0f, 60.0f},
    {LORVASK_MESH_CLOCK, 200, 49.0f, 52.0f},
    {LORVASK_MESH_LEAF, 72, 25.0f, 35.0f},
};

class MeshLoading : public AssetDecoding, public ::testing::WithParamInterface<MeshCase> {};

// D3DXLoadMeshFromXInMemory with managed buffers, as the resource manager
// loads a library mesh.
TEST_P(MeshLoading, LoadsWithNormalsAndTextureCoordinates) {
  // The mesh resource is a raw .x text blob with no frame-set header, so its bytes go straight to
  // D3DX.
  const auto bytes = Lorvask().Find(GetParam().id, kKqb);
  ASSERT_TRUE(bytes.has_value());
  Com<ID3DXMesh> mesh;
  Com<ID3DXBuffer> adjacency, materials;
  DWORD materialCount = 0;
  ASSERT_EQ(D3DXLoadMeshFromXInMemory(bytes->data(), static_cast<DWORD>(bytes->size()), D3DXMESH_MANAGED,
                                      device_->Device(), adjacency.Out(), materials.Out(), nullptr, &materialCount,
                                      mesh.Out()),
            D3D_OK);
  ASSERT_TRUE(mesh);
  // Masks the FVF, so both the normal bit and the single texture-coordinate bit must be set. Any
  // other bits are allowed here.
  EXPECT_EQ(mesh->GetFVF() & (D3DFVF_NORMAL | D3DFVF_TEX1), static_cast<DWORD>(D3DFVF_NORMAL | D3DFVF_TEX1));
  EXPECT_GE(mesh->GetNumFaces(), GetParam().minimumFaces);
  EXPECT_LT(mesh->GetNumVertices(), 0xFFFFu) << "16-bit indices";

  void* vertices = nullptr;
  // The bounding sphere reads each vertex's first three floats as the position. That holds because
  // an FVF places the XYZ position first in every vertex.
  ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices), D3D_OK);
  D3DXVECTOR3 centre;
  float radius = 0;
  EXPECT_EQ(D3DXComputeBoundingSphere(static_cast<const D3DXVECTOR3*>(vertices), mesh->GetNumVertices(),
                                      mesh->GetNumBytesPerVertex(), &centre, &radius),
            D3D_OK);
  mesh->UnlockVertexBuffer();
  EXPECT_GE(radius, GetParam().minimumRadius);
  EXPECT_LE(radius, GetParam().maximumRadius);
}

INSTANTIATE_TEST_SUITE_P(Lorvask, MeshLoading, ::testing::ValuesIn(kMeshes));

// The two fields the shape checks need from each vertex: the position and its single texture
// coordinate pair.
struct MeshPoint {
  D3DXVECTOR3 position;
  float u, v;
};

// Starts at plus and minus 1e9 so that the first point sets both corners. An empty list would
// leave min above max.
struct MeshBounds {
  D3DXVECTOR3 min{1e9f, 1e9f, 1e9f};
  D3DXVECTOR3 max{-1e9f, -1e9f, -1e9f};
};

MeshBounds BoundsOf(const std::vector<MeshPoint>& points) {
  MeshBounds b;
  for (const MeshPoint& p : points) {
    D3DXVec3Minimize(&b.min, &b.min, &p.position);
    D3DXVec3Maximize(&b.max, &b.max, &p.position);
  }
  return b;
}

// Every vertex of the picture-carrying flat meshes sits where its texture
// coordinates say: u = 0.5 + a / span, v = 0.5 - b / span for the mesh's two
// flat axes a and b.
void ExpectFlatMapping(const std::vector<MeshPoint>& points, float D3DXVECTOR3::*across, float D3DXVECTOR3::*up,
                       float span) {
  // The pointers to members pick which two position axes map to u and v. Example for the clock,
  // span 100: x = 50 gives u = 0.5 + 50/100 = 1.0, and z = 50 gives v = 0.5 - 0.5 = 0, which is
  // the top edge.
  for (const MeshPoint& p : points) {
    // An ASSERT here returns only from this helper, but the test is still marked failed at the
    // first vertex that is off.
    ASSERT_NEAR(p.u, 0.5f + p.position.*across / span, 1e-4f);
    ASSERT_NEAR(p.v, 0.5f - p.position.*up / span, 1e-4f);
  }
}

// The description is kept only for people reading the code. Instance names come from the id (see
// the end of the file).
struct ShapeCase {
  const char* what;
  int id;
  std::function<void(const std::vector<MeshPoint>&)> check;
};

// Each lambda checks the axes and extents that the drawing code expects of its mesh.
const ShapeCase kShapes[] = {
    {"butterfly body: along z, head and antennae forward", LORVASK_MESH_BUTTERFLY_BODY,
     [](const std::vector<MeshPoint>& points) {
       const MeshBounds b = BoundsOf(points);
       EXPECT_LE(b.min.z, -30);
       EXPECT_GE(b.max.z, 35) << "head and antennae towards +z";
       EXPECT_LE(std::max(-b.min.x, b.max.x), 10);
     }},
    {"butterfly wing: flat in x-z, root on the z axis, reaching along +x", LORVASK_MESH_BUTTERFLY_WING,
     [](const std::vector<MeshPoint>& points) {
       const MeshBounds b = BoundsOf(points);
       // Both y bounds are at zero, so every wing vertex lies in the x-z plane.
       EXPECT_NEAR(b.min.y, 0, 1e-5f);
       EXPECT_NEAR(b.max.y, 0, 1e-5f);
       // No vertex lies at negative x: the wing starts at the z axis and reaches out along +x.
       EXPECT_GE(b.min.x, -1e-4f);
       EXPECT_GE(b.max.x, 40);
     }},
    {"clock: a disc of radius 50 in x-z, its face mapped flat, 12 o'clock at +z", LORVASK_MESH_CLOCK,
     [](const std::vector<MeshPoint>& points) {
       const MeshBounds b = BoundsOf(points);
       EXPECT_NEAR(b.max.x, 50, 0.01f);
       EXPECT_NEAR(b.max.z, 50, 0.01f);
       EXPECT_NEAR(b.min.z, -50, 0.01f);
       // Allows the disc a thickness of up to about 3 units on either side of the x-z plane.
       EXPECT_LE(std::max(-b.min.y, b.max.y), 3.01f);
       ExpectFlatMapping(points, &D3DXVECTOR3::x, &D3DXVECTOR3::z, 100);
     }},
    {"leaf: a card of side 40 in x-y, its picture mapped flat", LORVASK_MESH_LEAF,
     [](const std::vector<MeshPoint>& points) {
       const MeshBounds b = BoundsOf(points);
       // Checks one corner of each axis. The flat-mapping check then pins u and v for every
       // vertex, using a span of 40.
       EXPECT_NEAR(b.min.x, -20, 1e-4f);
       EXPECT_NEAR(b.max.y, 20, 1e-4f);
       ExpectFlatMapping(points, &D3DXVECTOR3::x, &D3DXVECTOR3::y, 40);
     }},
};

class MeshShape : public AssetDecoding, public ::testing::WithParamInterface<ShapeCase> {};

// Reads the raw vertices back out of the loaded mesh, so the mapping is checked exactly as the
// drawing code would see it.
TEST_P(MeshShape, LiesAndIsMappedAsItsObjectsDrawIt) {
  const auto bytes = Lorvask().Find(GetParam().id, kKqb);
  ASSERT_TRUE(bytes.has_value());
  Com<ID3DXMesh> mesh;
  ASSERT_EQ(D3DXLoadMeshFromXInMemory(bytes->data(), static_cast<DWORD>(bytes->size()), D3DXMESH_MANAGED,
                                      device_->Device(), nullptr, nullptr, nullptr, nullptr, mesh.Out()),
            D3D_OK);
  // The exact FVF fixes the vertex layout: position in bytes 0–11, normal in 12–23, u at 24, v at
  // 28. The offsets used below depend on this.
  ASSERT_EQ(mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
  void* data = nullptr;
  ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
  const auto* vertices = static_cast<const BYTE*>(data);
  std::vector<MeshPoint> points(mesh->GetNumVertices());
  const DWORD stride = mesh->GetNumBytesPerVertex();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const BYTE* vertex = vertices + i * stride;
    std::memcpy(&points[i].position, vertex, sizeof(D3DXVECTOR3));
    std::memcpy(&points[i].u, vertex + 24, sizeof(float));
    std::memcpy(&points[i].v, vertex + 28, sizeof(float));
  }
  mesh->UnlockVertexBuffer();
  GetParam().check(points);
}

// Instances are named by resource id, because gtest test names may hold only letters, digits and
// underscores, and the descriptions contain spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Lorvask, MeshShape, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::to_string(info.param.id); });

}  // namespace
