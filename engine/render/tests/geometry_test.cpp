// Frames, meshes, quad operations, grids and quad batches on a real device.
#include <array>
#include <utility>
#include <cstdint>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include "MethodSlotOverride.h"
#include "TestDevice.h"
#include "core/QN_AnimationBase.h"
#include "render/Grid.h"
#include "render/MeshBuffers.h"
#include "render/OwnTextures.h"
#include "render/QN_Frame.h"
#include "render/QN_SimpleMesh.h"
#include "render/QuadBatch.h"
#include "render/QuadOps.h"
#include "render/RenderDevice.h"
#include "render/ScreenQuad.h"

namespace {

// The back buffer is kWidth by kHeight, so a count over the whole target has at most 160 × 120 =
// 19200 pixels, which is what the clear-only check further down expects.
constexpr UINT kWidth = 160;
constexpr UINT kHeight = 120;
constexpr D3DCOLOR kBlue = 0xFF0000FFu;
constexpr D3DCOLOR kRed = 0xFFFF0000u;
// Masking off the top byte compares colours without their alpha: kRed & kRgbMask is 0x00FF0000,
// and read-back pixels are compared the same way.
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

// Builds a ScreenQuad inline from left, top, right and bottom; the quad functions below derive
// their four strip corners from it, with bottom taken as the larger y in these tests.
ScreenQuad Rect(float left, float top, float right, float bottom) {
  ScreenQuad q;
  q.SetRect(left, top, right, bottom);
  return q;
}

// Copies the first four vertices through a read-only lock. If the lock fails nothing is copied and
// the value-initialised array comes back, so a failed lock shows up as zeroed fields in the
// checks. Unlock is called only after a lock that succeeded.
template <class V>
std::array<V, 4> ReadQuad(QN_SimpleMesh<V>& mesh) {
  std::array<V, 4> out{};
  if (V* v = mesh.LockVertices(D3DLOCK_READONLY)) {
    for (int i = 0; i < 4; ++i) out[i] = v[i];
    mesh.UnlockVertices();
  }
  return out;
}

// AddRef followed by Release leaves the count unchanged, and Release returns the new count, so the
// result is the count the object had before the call.
ULONG RefCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

class Geometry : public ::testing::Test {
 protected:
  // Every fixture test creates buffers or draws on the device, so a missing HAL device stops the
  // test here rather than failing each step separately.
  void SetUp() override { ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device"; }

  // Clears to blue, draws, and reads the result back.
  template <class Draw>
  Pixels Render(Draw draw) {
    // The frame is cleared to kBlue first, so any pixel the draw does not touch reads back as
    // kBlue & kRgbMask.
    return DrawnFrame(kBlue, draw);
  }

  // Each fixture test gets a fresh device; the code under test reaches it through g_D3DDevice,
  // which the no-device test clears and then restores.
  TestDevice device_{kWidth, kHeight};
};

// The rectangle 40..100 by 30..80 covers 60 × 50 = 3000 pixels. That count holds both inside the
// rectangle and over the whole target, so nothing spills. The probes at x 39 and 100 and at y 29
// and 80 show the left and top edges are drawn and the right and bottom edges are not.
TEST_F(Geometry, ColourScreenQuadFillsExactlyItsRectangle) {
  QN_SimpleMesh<DX_V::RHWPC> quad;
  // A quad is a strip of four vertices, which gives two triangles.
  ASSERT_TRUE(FillColorQuadRHW(quad, kRed, Rect(40, 30, 100, 80)));
  EXPECT_EQ(quad.vertexCount, 4u);
  EXPECT_EQ(quad.primitiveType, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(quad.primitiveCount, 2u);

  const Pixels pixels = Render([&] {
    UseDiffuseColour();
    EXPECT_TRUE(DrawMesh(quad));
  });
  ASSERT_EQ(pixels.width, kWidth);
  EXPECT_EQ(pixels.CountRgb(kRed & kRgbMask, 0, 0, kWidth, kHeight), 60u * 50u);
  EXPECT_EQ(pixels.CountRgb(kRed & kRgbMask, 40, 30, 100, 80), 60u * 50u);
  EXPECT_EQ(pixels.RgbAt(39, 50), kBlue & kRgbMask);
  EXPECT_EQ(pixels.RgbAt(100, 50), kBlue & kRgbMask);
  EXPECT_EQ(pixels.RgbAt(70, 29), kBlue & kRgbMask);
  EXPECT_EQ(pixels.RgbAt(70, 80), kBlue & kRgbMask);
}

// The strip order is left-bottom, left-top, right-bottom, right-top. For Rect(1, 2, 3, 4) the
// bottom is y 4, giving x {1,1,3,3} and y {4,2,4,2}, and the colour is stored with its 0x80 alpha
// as given.
TEST_F(Geometry, ColourQuadVerticesFollowTheStripOrder) {
  QN_SimpleMesh<DX_V::RHWPC> quad;
  ASSERT_TRUE(FillColorQuadRHW(quad, 0x80123456u, Rect(1, 2, 3, 4)));
  const auto v = ReadQuad(quad);
  const float xs[4] = {1, 1, 3, 3}, ys[4] = {4, 2, 4, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, xs[i]);
    EXPECT_EQ(v[i].y, ys[i]);
    EXPECT_EQ(v[i].z, 0.0f);
    EXPECT_EQ(v[i].rhw, 1.0f);
    EXPECT_EQ(v[i].diffuse, 0x80123456u);
  }
  // Moving the quad rewrites positions only. Vertex 0 becomes (10, 40) and vertex 3 becomes (30,
  // 20), while the diffuse written by the fill stays.
  ASSERT_TRUE(SetColorQuadPositionsRHW(quad, Rect(10, 20, 30, 40)));
  const auto moved = ReadQuad(quad);
  EXPECT_EQ(moved[0].x, 10.0f);
  EXPECT_EQ(moved[0].y, 40.0f);
  EXPECT_EQ(moved[3].x, 30.0f);
  EXPECT_EQ(moved[3].y, 20.0f);
  EXPECT_EQ(moved[2].diffuse, 0x80123456u);
}

// The arguments map to vertices as a → 0 (left-bottom), b → 2 (right-bottom), c → 1 (left-top) and
// d → 3 (right-top). Each alpha is the argument times 255, truncated and clamped, while the RGB
// bits are left alone. For example, 0.25 × 255 = 63.75 gives 63, and 2.0 × 255 = 510 is clamped to
// 255.
TEST_F(Geometry, CornerAlphasGoToLeftBottomLeftTopRightBottomRightTop) {
  QN_SimpleMesh<DX_V::RHWPC> quad;
  ASSERT_TRUE(FillColorQuadRHW(quad, 0x00ABCDEFu, Rect(0, 0, 10, 10)));

  ASSERT_TRUE(SetCornerAlphasRHW(quad, 1, 0, 0, 0));
  auto v = ReadQuad(quad);
  EXPECT_EQ(v[0].diffuse, 0xFFABCDEFu);  // left-bottom only
  EXPECT_EQ(v[1].diffuse, 0x00ABCDEFu);
  EXPECT_EQ(v[2].diffuse, 0x00ABCDEFu);
  EXPECT_EQ(v[3].diffuse, 0x00ABCDEFu);

  ASSERT_TRUE(SetCornerAlphasRHW(quad, 0, 0, 1, 0));
  v = ReadQuad(quad);
  EXPECT_EQ(v[0].diffuse >> 24, 0u);
  EXPECT_EQ(v[1].diffuse >> 24, 255u);  // left-top only
  EXPECT_EQ(v[2].diffuse >> 24, 0u);
  EXPECT_EQ(v[3].diffuse >> 24, 0u);

  ASSERT_TRUE(SetCornerAlphasRHW(quad, 0.999f, 0.5f, 0.25f, 2.0f));
  v = ReadQuad(quad);
  EXPECT_EQ(v[0].diffuse, 0xFEABCDEFu);  // 254.7 truncates to 254
  EXPECT_EQ(v[1].diffuse >> 24, 63u);    // c = 0.25
  EXPECT_EQ(v[2].diffuse >> 24, 127u);   // b = 0.5
  EXPECT_EQ(v[3].diffuse >> 24, 255u);   // clamped
}

// On a scene-space quad, SetQuadColourRGB replaces only the RGB bits. The 0xFF alpha in its
// argument is dropped, and each vertex keeps the alpha the corner call gave it: 0 at vertex 0 and
// 255 at vertex 2.
TEST_F(Geometry, SceneColourQuadKeepsAlphaWhenItsColourChanges) {
  QN_SimpleMesh<DX_V::PC> quad;
  ASSERT_TRUE(FillColorQuad(quad, 0x40000000u, Rect(0, 0, 8, 6)));
  ASSERT_TRUE(SetCornerAlphas(quad, 0, 1, 0, 0));
  ASSERT_TRUE(SetQuadColourRGB(quad, 0xFF112233u));
  const auto v = ReadQuad(quad);
  EXPECT_EQ(v[0].diffuse, 0x00112233u);
  EXPECT_EQ(v[2].diffuse, 0xFF112233u);  // right-bottom took b
  EXPECT_EQ(v[0].x, 0.0f);
  EXPECT_EQ(v[0].y, 6.0f);
  EXPECT_EQ(v[0].z, 0.0f);
}

// A textured quad gets white diffuse and full texture coordinates with v flipped: left-bottom is
// (0, 1) and right-top is (1, 0). Drawn, it yields 40 × 40 = 1600 green pixels, all inside its
// rectangle.
TEST_F(Geometry, TexturedScreenQuadDrawsItsTextureAtItsPlace) {
  ComRef<IDirect3DTexture9> green = MakeSolidTexture(8, 8, 0xFF00FF00u);
  ASSERT_TRUE(green);
  TexturedQuad<DX_V::RHWPCT> quad;
  ASSERT_TRUE(SetTexturedQuad(quad, green.Get(), Rect(10, 20, 50, 60)));
  EXPECT_EQ(quad.texture.Get(), green.Get());
  const auto v = ReadQuad(quad);
  EXPECT_EQ(v[0].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[0].v, 1.0f);
  EXPECT_EQ(v[3].u, 1.0f);
  EXPECT_EQ(v[3].v, 0.0f);

  const Pixels pixels = Render([&] {
    UseTextureColour();
    // The texture is bound only around the draw and unbound afterwards, so the device does not
    // keep it bound once the test's ComRef lets it go.
    g_D3DDevice->SetTexture(0, quad.texture.Get());
    EXPECT_TRUE(DrawMesh(quad));
    g_D3DDevice->SetTexture(0, nullptr);
  });
  EXPECT_EQ(pixels.CountRgb(0x00FF00u, 10, 20, 50, 60), 40u * 40u);
  EXPECT_EQ(pixels.CountRgb(0x00FF00u, 0, 0, kWidth, kHeight), 40u * 40u);

  // An argument of 1.0 is pinned to give alpha 0x80 over white. UpdateTexturedQuad then moves the
  // corners (right-bottom x becomes 5) without touching that diffuse.
  ASSERT_TRUE(SetTexturedQuadAlpha(quad, 1.0f));
  EXPECT_EQ(ReadQuad(quad)[2].diffuse, 0x80FFFFFFu);
  ASSERT_TRUE(UpdateTexturedQuad(quad, Rect(0, 0, 5, 5)));
  EXPECT_EQ(ReadQuad(quad)[2].x, 5.0f);
  EXPECT_EQ(ReadQuad(quad)[2].diffuse, 0x80FFFFFFu);
}

// Storing a texture in a quad adds one reference, and copying the quad adds another. Leaving the
// scope drops both, so the count returns to where it started.
TEST_F(Geometry, ATexturedQuadHoldsItsOwnReference) {
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(4, 4, 0xFFFFFFFFu);
  const ULONG before = RefCount(texture.Get());
  {
    TexturedQuad<DX_V::RHWPCT> quad;
    ASSERT_TRUE(SetTexturedQuad(quad, texture.Get(), Rect(0, 0, 1, 1)));
    EXPECT_EQ(RefCount(texture.Get()), before + 1);
    TexturedQuad<DX_V::RHWPCT> copy(quad);
    EXPECT_EQ(RefCount(texture.Get()), before + 2);
    EXPECT_EQ(RefCount(copy.vertexBuffer.Get()), RefCount(quad.vertexBuffer.Get()));
  }
  EXPECT_EQ(RefCount(texture.Get()), before);
}

// Records the last picture id it was asked for and returns its texture only for id 54. It hands
// out the pointer without adding a reference, so the test's ComRef keeps the texture alive.
class FixedPictures : public OwnTextureSource {
 public:
  IDirect3DTexture9* texture = nullptr;
  int askedFor = -1;
  IDirect3DTexture9* GetOwnTexture(int id) override {
    askedFor = id;
    return id == 54 ? texture : nullptr;
  }
};

// A quad that moves every frame keeps its strip: each placement rewrites the
// same buffer; only a mesh without one gets a new one.
TEST_F(Geometry, PlacedQuadKeepsItsStripAndMoves) {
  // A point quad of size s spans s/2 on each side. At (50, 60) with size 8, that puts vertex 0 at
  // (46, 64) and vertex 3 at (54, 56), written into the buffer the first placement made.
  QN_SimpleMesh<DX_V::PT> moving;
  ASSERT_TRUE(PlaceQuadAtPoint(D3DXVECTOR3(10, 20, 0), moving, 4));
  IDirect3DVertexBuffer9* const first = moving.vertexBuffer.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(PlaceQuadAtPoint(D3DXVECTOR3(50, 60, 0), moving, 8));
  EXPECT_EQ(moving.vertexBuffer.Get(), first);
  EXPECT_EQ(moving.vertexCount, 4u);
  EXPECT_EQ(moving.primitiveCount, 2u);
  const auto v = ReadQuad(moving);
  EXPECT_EQ(v[0].x, 46.0f);
  EXPECT_EQ(v[0].y, 64.0f);
  EXPECT_EQ(v[3].x, 54.0f);
  EXPECT_EQ(v[3].y, 56.0f);

  // After its vertices are released the mesh has no buffer, so the next placement has to create
  // one, again with four vertices.
  moving.ReleaseVertices();
  ASSERT_TRUE(PlaceQuadAtPoint(D3DXVECTOR3(0, 0, 0), moving, 2));
  EXPECT_NE(moving.vertexBuffer.Get(), nullptr);
  EXPECT_EQ(moving.vertexCount, 4u);
}

// A strip made on one device is of no use to the next one: a new device gets
// a new strip.
TEST_F(Geometry, PlacedQuadGetsANewStripOnANewDevice) {
  QN_SimpleMesh<DX_V::PT> moving;
  ASSERT_TRUE(PlaceQuadAtPoint(D3DXVECTOR3(10, 20, 0), moving, 4));
  // Holding the first buffer in a ComRef keeps it alive, so the new buffer cannot reuse its
  // address and the inequality below really means a different buffer.
  const ComRef<IDirect3DVertexBuffer9> first = moving.vertexBuffer;
  const TestDevice next{kWidth, kHeight};
  ASSERT_TRUE(next.Ok());
  ASSERT_TRUE(PlaceQuadAtPoint(D3DXVECTOR3(10, 20, 0), moving, 4));
  EXPECT_NE(moving.vertexBuffer.Get(), first.Get());
  ComRef<IDirect3DDevice9> owner;
  // The replacement buffer must belong to the device g_D3DDevice points to once the second
  // TestDevice exists.
  ASSERT_EQ(moving.vertexBuffer->GetDevice(owner.Put()), D3D_OK);
  EXPECT_EQ(owner.Get(), g_D3DDevice);
}

TEST_F(Geometry, SquaresAreCentredStripsWithTheFullTexture) {
  QN_SimpleMesh<DX_V::PT> atPoint;
  // Centred on (10, 20) with size 4, the square spans x 8..12 and y 18..22. It keeps the point's z
  // of 3 and carries the full texture with v flipped, in strip order.
  ASSERT_TRUE(SetQuadAtPoint(D3DXVECTOR3(10, 20, 3), atPoint, 4));
  auto v = ReadQuad(atPoint);
  const float xs[4] = {8, 8, 12, 12}, ys[4] = {22, 18, 22, 18};
  const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, xs[i]);
    EXPECT_EQ(v[i].y, ys[i]);
    EXPECT_EQ(v[i].z, 3.0f);
    EXPECT_EQ(v[i].u, us[i]);
    EXPECT_EQ(v[i].v, vs[i]);
  }

  ComRef<IDirect3DTexture9> handle = MakeSolidTexture(4, 4, 0xFFFFFFFFu);
  FixedPictures pictures;
  pictures.texture = handle.Get();
  // The stub is installed globally, so it is removed again at the end of the test; otherwise later
  // calls would reach a destroyed local.
  SetOwnTextureSource(&pictures);
  TexturedQuad<DX_V::PT> square;
  // Size 2 around the origin puts the corners at ±1, and picture 54 is the one the stub answers
  // with its texture.
  EXPECT_TRUE(SetTexturedSquare(square, 54, 2));
  EXPECT_EQ(pictures.askedFor, 54);
  EXPECT_EQ(square.texture.Get(), handle.Get());
  v = ReadQuad(square);
  EXPECT_EQ(v[0].x, -1.0f);
  EXPECT_EQ(v[0].y, 1.0f);
  EXPECT_EQ(v[3].x, 1.0f);
  EXPECT_EQ(v[3].y, -1.0f);

  // Picture 0 is not shipped: the quad is made but stays untextured.
  TexturedQuad<DX_V::RHWPCT> fromResource;
  // This call asks for picture 0, for which the stub returns nullptr. The quad is still built and
  // reports success, just without a texture.
  EXPECT_TRUE(SetTexturedQuadFromResource(fromResource, Rect(0, 0, 2, 2)));
  EXPECT_EQ(pictures.askedFor, 0);
  EXPECT_FALSE(fromResource.texture);
  SetOwnTextureSource(nullptr);
  // With no source installed, the square is still rebuilt successfully, but its texture is
  // cleared.
  EXPECT_TRUE(SetTexturedSquare(square, 54, 2));
  EXPECT_FALSE(square.texture);
}

TEST_F(Geometry, PTQuadTakesTheVerticesAsTheyCome) {
  const GridVertex corners[4] = {{1, 2, 3, 0.1f, 0.2f}, {4, 5, 6, 0.3f, 0.4f}, {7, 8, 9, 0.5f, 0.6f},
                                 {10, 11, 12, 0.7f, 0.8f}};
  QN_SimpleMesh<DX_V::PT> quad;
  // The four GridVertex values are copied one-to-one in the order given, with no reordering into
  // strip order.
  ASSERT_TRUE(SetPTQuadVertices(quad, corners));
  const auto v = ReadQuad(quad);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, corners[i].x);
    EXPECT_EQ(v[i].z, corners[i].z);
    EXPECT_EQ(v[i].v, corners[i].v);
  }
}

// Each operation on a mesh that has no buffer reports false instead of locking or drawing.
TEST_F(Geometry, OperationsOnAMeshWithoutBufferChangeNothing) {
  QN_SimpleMesh<DX_V::RHWPC> empty;
  EXPECT_FALSE(SetColorQuadPositionsRHW(empty, Rect(0, 0, 1, 1)));
  EXPECT_FALSE(SetCornerAlphasRHW(empty, 1, 1, 1, 1));
  EXPECT_FALSE(DrawMesh(empty));
  QN_SimpleMesh<DX_V::RHWPCT> emptyTextured;
  EXPECT_FALSE(UpdateTexturedQuad(emptyTextured, Rect(0, 0, 1, 1)));
  QN_IndexedMesh<DX_V::PT> emptyIndexed;
  EXPECT_FALSE(DrawIndexedMesh(emptyIndexed));

  // The device pointer is saved and put back after the check, so the fixture and later tests get
  // it back; only EXPECTs sit in between, so the restore is always reached.
  IDirect3DDevice9* device = g_D3DDevice;
  g_D3DDevice = nullptr;
  QN_SimpleMesh<DX_V::RHWPC> noDevice;
  EXPECT_FALSE(FillColorQuadRHW(noDevice, kRed, Rect(0, 0, 1, 1)));
  EXPECT_FALSE(noDevice.vertexBuffer);
  g_D3DDevice = device;
}

TEST_F(Geometry, MeshCopiesShareBuffersWithAnAddedReference) {
  QN_IndexedMesh<DX_V::PT> mesh;
  // 81 vertices form a 9 × 9 lattice for 8 × 8 cells, and the index buffer describes 8 × 8 × 2 =
  // 128 triangles.
  ASSERT_TRUE(CreateVertexBufferPT(mesh, 81, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED));
  ASSERT_TRUE(CreateGridIndexBuffer8x8(mesh));
  mesh.user[2] = 7;
  mesh.winding = 0;
  const ULONG vertexRefs = RefCount(mesh.vertexBuffer.Get());
  const ULONG indexRefs = RefCount(mesh.indexBuffer.Get());
  {
    // A copy shares both buffers with one added reference each, and copies user and winding. It
    // carries no motion controller.
    QN_IndexedMesh<DX_V::PT> copy(mesh);
    EXPECT_EQ(copy.vertexBuffer.Get(), mesh.vertexBuffer.Get());
    EXPECT_EQ(copy.indexBuffer.Get(), mesh.indexBuffer.Get());
    EXPECT_EQ(RefCount(mesh.vertexBuffer.Get()), vertexRefs + 1);
    EXPECT_EQ(RefCount(mesh.indexBuffer.Get()), indexRefs + 1);
    EXPECT_EQ(copy.vertexCount, 81u);
    EXPECT_EQ(copy.indexPrimitiveCount, 128u);
    EXPECT_EQ(copy.user[2], 7u);
    EXPECT_EQ(copy.winding, 0);
    EXPECT_EQ(copy.MotionController(), nullptr);
  }
  EXPECT_EQ(RefCount(mesh.vertexBuffer.Get()), vertexRefs);
  EXPECT_EQ(RefCount(mesh.indexBuffer.Get()), indexRefs);
}

// Each world matrix is local times parent, and UpdateTransforms carries that down through the
// children. The root's origin goes to (10, 0, 0) plus the parent's (0, 0, 5).
TEST(Frame, WorldIsLocalTimesParentAndChildrenFollow) {
  QN_Frame root, child, grandchild;
  D3DXMatrixTranslation(&root.local, 10, 0, 0);
  D3DXMatrixScaling(&child.local, 2, 2, 2);
  D3DXMatrixTranslation(&grandchild.local, 0, 1, 0);
  root.children.push_back(&child);
  child.children.push_back(&grandchild);
  D3DXMATRIX parent;
  D3DXMatrixTranslation(&parent, 0, 0, 5);
  root.UpdateTransforms(&parent);

  D3DXVECTOR3 origin(0, 0, 0), out;
  D3DXVec3TransformCoord(&out, &origin, &root.world);
  EXPECT_EQ(out, D3DXVECTOR3(10, 0, 5));
  // grandchild: (0,0,0) + (0,1,0), scaled by 2, then + (10,0,0), then + (0,0,5).
  D3DXVec3TransformCoord(&out, &origin, &grandchild.world);
  EXPECT_EQ(out, D3DXVECTOR3(10, 2, 5));

  QN_Frame alone;
  D3DXMatrixTranslation(&alone.local, 1, 2, 3);
  // With no parent, world equals local and winding is 1.
  alone.UpdateTransforms(nullptr);
  EXPECT_EQ(alone.world, alone.local);
  EXPECT_EQ(alone.winding, 1);
}

// A controller that sets the world itself and counts its own deletion.
class CountedController : public QN_AnimationBase {
 public:
  // Apply writes world as local times a uniform scale of 3 and sets winding 0. The destructor
  // bumps a counter the test owns, which shows when and how often the frame deletes it.
  explicit CountedController(int& deletions) : deletions_(deletions) { D3DXMatrixScaling(&extra, 3, 3, 3); }
  ~CountedController() override { ++deletions_; }
  void Apply(QN_Frame& frame) override {
    frame.world = frame.local * extra;
    frame.winding = 0;
  }
  D3DXMATRIX extra;

 private:
  int& deletions_;
};

// When a controller is set, its result replaces local times parent. The parent matrix is then
// still applied after it, and the frame deletes the controller when it is destroyed.
TEST(Frame, AControllerComputesTheWorldBeforeTheParentIsApplied) {
  int deletions = 0;
  {
    QN_Frame frame;
    D3DXMatrixTranslation(&frame.local, 1, 0, 0);
    frame.SetMotionController(new CountedController(deletions));
    D3DXMATRIX parent;
    D3DXMatrixTranslation(&parent, 0, 10, 0);
    frame.UpdateTransforms(&parent);
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &origin, &frame.world);
    EXPECT_EQ(out, D3DXVECTOR3(3, 10, 0));  // (0 + 1) x 3, then + (0, 10, 0)
    EXPECT_EQ(frame.winding, 0);
  }
  EXPECT_EQ(deletions, 1);
}

// Copying a frame leaves the controller with the original, while moving transfers it and leaves
// the source empty. Setting a new controller deletes the old one, which gives 1, and the moved
// frame deletes the second at scope end, which gives 2.
TEST(Frame, OnlyOneFrameEverOwnsAController) {
  int deletions = 0;
  {
    QN_Frame original;
    original.SetMotionController(new CountedController(deletions));
    QN_Frame copy(original);
    EXPECT_EQ(copy.MotionController(), nullptr);
    QN_Frame moved(std::move(original));
    EXPECT_NE(moved.MotionController(), nullptr);
    EXPECT_EQ(original.MotionController(), nullptr);
    moved.SetMotionController(new CountedController(deletions));
    EXPECT_EQ(deletions, 1);  // the replaced one
  }
  EXPECT_EQ(deletions, 2);
}

// With 1 × 1 cells the grid has 2 × 2 = 4 vertices, and they equal the quad's corners in the same
// order, texture coordinates included.
TEST(Grid, OneByOneGridReproducesTheFourCorners) {
  ScreenQuad quad;
  quad.SetRect(10, 20, 30, 60);
  GridVertex v[4] = {};
  ASSERT_TRUE(FillGridFromCorners(v, 1, 1, quad));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, quad.corner[i].x) << i;
    EXPECT_EQ(v[i].y, quad.corner[i].y) << i;
    EXPECT_EQ(v[i].u, quad.corner[i].u) << i;
    EXPECT_EQ(v[i].v, quad.corner[i].v) << i;
  }
}

// For the 80 × 40 rectangle with 8 × 8 cells, i = 2 gives y = 40 − 2 × 5 = 30 and j = 6 gives x =
// 6 × 10 = 60. In texture space that is u = 6/8 = 0.75 and v = 1 − 2/8 = 0.75.
TEST(Grid, InteriorPointsInterpolatePositionAndTextureAlike) {
  ScreenQuad quad;
  quad.SetRect(0, 0, 80, 40);
  GridVertex v[9 * 9] = {};
  ASSERT_TRUE(FillGridFromCorners(v, 8, 8, quad));
  // vertex i + 9 j: i from the bottom edge (y 40) to the top (y 0), j from
  // the left edge to the right.
  const GridVertex& g = v[2 + 9 * 6];
  EXPECT_FLOAT_EQ(g.x, 60);
  EXPECT_FLOAT_EQ(g.y, 30);
  EXPECT_FLOAT_EQ(g.u, 0.75f);
  EXPECT_FLOAT_EQ(g.v, 0.75f);
  // Eighty vertices is one short of the 9 × 9 = 81 needed, so the fill refuses rather than writing
  // past the array.
  GridVertex tooFew[80] = {};
  EXPECT_FALSE(FillGridFromCorners(tooFew, 8, 8, quad));
}

// Each of the 64 cells takes six indices, 384 in all. With a = 9 × row + column and b = a + 9, the
// two triangles are (a, a+1, b) and (b, a+1, b+1).
TEST(Grid, EightByEightIndexPattern) {
  std::array<std::uint16_t, 384> indices{};
  WriteGridIndices8x8(indices);
  EXPECT_EQ(indices[0], 0);
  EXPECT_EQ(indices[1], 1);
  EXPECT_EQ(indices[2], 9);
  EXPECT_EQ(indices[3], 9);
  EXPECT_EQ(indices[4], 1);
  EXPECT_EQ(indices[5], 10);
  // Row 7, column 7: a = 70, b = 79.
  const std::uint16_t last[6] = {70, 71, 79, 79, 71, 80};
  // The cell at row 7, column 7 is cell 63, so its indices start at 63 × 6 = 378.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(indices[378 + k], last[k]);
}

TEST_F(Geometry, GridMeshDrawsAsOneCoveredArea) {
  QN_IndexedMesh<DX_V::PT> grid;
  ASSERT_TRUE(CreateVertexBufferPT(grid, 81, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED));
  // The indices describe separate triangles, six per cell, so the mesh is drawn as a list.
  grid.primitiveType = D3DPT_TRIANGLELIST;
  ASSERT_TRUE(CreateGridIndexBuffer8x8(grid));
  D3DINDEXBUFFER_DESC desc{};
  grid.indexBuffer->GetDesc(&desc);
  // The test pins the index buffer at 2048 bytes of 16-bit indices, more than the 384 × 2 bytes
  // the pattern uses.
  EXPECT_EQ(desc.Size, 2048u);
  EXPECT_EQ(desc.Format, D3DFMT_INDEX16);
  EXPECT_EQ(grid.indexPrimitiveCount, 128u);

  // Clip space straight through identity matrices: x, y in [-1, 1].
  ScreenQuad area;
  // Through identity transforms, x −0.5..0.5 maps to pixel columns 40..120 of 160 and y 0.5..−0.5
  // maps to rows 30..90 of 120.
  area.SetRect(-0.5f, 0.5f, 0.5f, -0.5f);
  for (GridVertex& corner : area.corner) corner.z = 0.5f;  // inside the clip volume
  ASSERT_TRUE(FillGridFromCorners(grid, 8, 8, area));
  ComRef<IDirect3DTexture9> yellow = MakeSolidTexture(4, 4, 0xFFFFFF00u);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  const Pixels pixels = Render([&] {
    UseTextureColour();
    g_D3DDevice->SetTransform(D3DTS_WORLD, &identity);
    g_D3DDevice->SetTransform(D3DTS_VIEW, &identity);
    g_D3DDevice->SetTransform(D3DTS_PROJECTION, &identity);
    g_D3DDevice->SetTexture(0, yellow.Get());
    EXPECT_TRUE(DrawIndexedMesh(grid));
    g_D3DDevice->SetTexture(0, nullptr);
  });
  // The middle half of each axis: 80 x 60 pixels, every one covered once.
  EXPECT_EQ(pixels.CountRgb(0xFFFF00u, 40, 30, 120, 90), 80u * 60u);
  EXPECT_EQ(pixels.CountRgb(0xFFFF00u, 0, 0, kWidth, kHeight), 80u * 60u);
}

// A new list holds one batch with no buffers, so Draw has nothing to submit.
TEST(QuadBatchList, StartsWithOneEmptyBatch) {
  QuadBatchList list;
  EXPECT_EQ(list.QuadCount(), 0u);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_FALSE(list.Batches()[0].vertexBuffer);
  list.Draw();  // nothing to draw, nothing happens
}

// 16383 quads use 65532 vertices, which still fits 16-bit indices; one more quad would need vertex
// 65535 and beyond. So 16384 quads split into 16383 plus 1, and each batch gets the list's
// texture.
TEST_F(Geometry, BatchesSplitAt16383Quads) {
  QuadBatchList list;
  ComRef<IDirect3DTexture9> glyphs = MakeSolidTexture(4, 4, 0xFFFFFFFFu);
  list.SetTexture(glyphs.Get());

  list.Build(16383);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_EQ(list.Batches()[0].QuadCount(), 16383u);
  EXPECT_EQ(list.Batches()[0].indexPrimitiveCount, 2u * 16383u);
  EXPECT_EQ(list.Batches()[0].primitiveType, D3DPT_TRIANGLELIST);

  list.Build(16384);
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].QuadCount(), 16383u);
  EXPECT_EQ(list.Batches()[1].QuadCount(), 1u);
  EXPECT_EQ(list.Batches()[1].texture.Get(), glyphs.Get());
  EXPECT_EQ(list.QuadCount(), 16384u);

  // Quad 16383 is the first quad of the second batch.
  list.LockAll();
  // SetQuad places the quad at the centre plus or minus each axis vector, here x 4..6 and y 4..8,
  // in strip order. It writes into buffers opened by LockAll, so it sits between LockAll and
  // UnlockAll. Index 16384 equals the total and is ignored.
  list.SetQuad(16383, D3DXVECTOR3(5, 6, 0), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 2, 0));
  list.SetQuadColour(16383, 0xFF445566u);
  list.SetQuad(16384, D3DXVECTOR3(5, 6, 0), D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 2, 0));  // beyond: ignored
  list.UnlockAll();
  QuadBatch& second = list.Batches()[1];
  const auto v = ReadQuad<DX_V::RHWPCT>(second);
  const float xs[4] = {4, 4, 6, 6}, ys[4] = {8, 4, 8, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v[i].x, xs[i]);
    EXPECT_EQ(v[i].y, ys[i]);
    EXPECT_EQ(v[i].rhw, 1.0f);
    EXPECT_EQ(v[i].diffuse, 0xFF445566u);
  }
  EXPECT_EQ(v[0].u, 0.0f);
  EXPECT_EQ(v[0].v, 1.0f);
  EXPECT_EQ(v[3].u, 1.0f);
  EXPECT_EQ(v[3].v, 0.0f);

  // Building zero quads leaves no batches at all, unlike a new list, which has one empty batch.
  list.Build(0);
  EXPECT_TRUE(list.Batches().empty());
  EXPECT_EQ(list.QuadCount(), 0u);
}

// Quad k uses vertices 4k..4k+3 and the indices (4k, 4k+1, 4k+2, 4k+2, 4k+1, 4k+3), which matches
// the strip order the quad functions write. The test pins the index buffer at 32 bytes per quad.
TEST_F(Geometry, BatchIndicesFormTwoTrianglesPerQuad) {
  QuadBatch batch;
  ASSERT_TRUE(batch.Init(3));
  D3DINDEXBUFFER_DESC desc{};
  batch.indexBuffer->GetDesc(&desc);
  EXPECT_EQ(desc.Size, 3u * 32u);
  const std::uint16_t* indices = batch.LockIndices(D3DLOCK_READONLY);
  ASSERT_NE(indices, nullptr);
  const std::uint16_t expected[18] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 8, 9, 10, 10, 9, 11};
  for (int k = 0; k < 18; ++k) EXPECT_EQ(indices[k], expected[k]) << k;
  batch.UnlockIndices();
  const DX_V::RHWPCT* v = batch.LockVertices(D3DLOCK_READONLY);
  ASSERT_NE(v, nullptr);
  // Vertices of a freshly initialised batch are zero except rhw, which is 1.
  EXPECT_EQ(v[5].rhw, 1.0f);
  EXPECT_EQ(v[5].diffuse, 0u);
  EXPECT_EQ(v[5].x, 0.0f);
  batch.UnlockVertices();
}

// Has the shape of the vertex buffer Lock method with an explicit this. Each call yields a null
// pointer and D3DERR_INVALIDCALL, so any lock routed here fails.
HRESULT STDMETHODCALLTYPE RefuseLock(IDirect3DVertexBuffer9*, UINT, UINT, void** data, DWORD) {
  if (data) *data = nullptr;
  return D3DERR_INVALIDCALL;
}

// Vertices that were never written would be drawn as whatever the driver left
// in them: a batch that cannot fill its buffers keeps none.
TEST_F(Geometry, ABatchWhoseVerticesCannotBeLockedHoldsNoBuffers) {
  QuadBatchList list;
  {
    ComRef<IDirect3DVertexBuffer9> any;
    // The buffer is created only to reach the Lock slot. The override lasts while refusing lives,
    // so Build runs with vertex locks refused, and the later draw runs without the override.
    ASSERT_EQ(g_D3DDevice->CreateVertexBuffer(28, 0, 0, D3DPOOL_MANAGED, any.Put(), nullptr), D3D_OK);
    const MethodSlotOverride refusing(any.Get(), kVertexBufferLockSlot, reinterpret_cast<void*>(&RefuseLock));
    list.Build(3);
  }
  ASSERT_EQ(list.Batches().size(), 1u);
  const QuadBatch& batch = list.Batches()[0];
  EXPECT_FALSE(batch.vertexBuffer);
  EXPECT_FALSE(batch.indexBuffer);
  // The batch that could not be filled gives up both buffers and counts zero quads, so Draw
  // submits nothing from it.
  EXPECT_EQ(batch.QuadCount(), 0u);
  const Pixels pixels = Render([&] {
    UseDiffuseColour();
    list.Draw();
  });
  // All 19200 pixels must still be the clear colour.
  EXPECT_EQ(pixels.CountRgb(kBlue & kRgbMask, 0, 0, kWidth, kHeight), kWidth * kHeight) << "the clear colour only";
}

TEST_F(Geometry, BatchedQuadDrawsItsColourAtItsPlaceOnly) {
  QuadBatchList list;
  // Quads 0 and 2 are never set, so their vertices stay at zero and cover no pixels. Only quad 1
  // shows up in the frame.
  list.Build(3);
  list.LockAll();
  list.SetQuad(1, D3DXVECTOR3(50, 40, 0), D3DXVECTOR3(10, 0, 0), D3DXVECTOR3(0, 8, 0));
  list.SetQuadColour(1, kRed);
  list.UnlockAll();
  const Pixels pixels = Render([&] {
    UseDiffuseColour();
    list.Draw();
  });
  // Centre (50, 40) with axes (10, 0) and (0, 8) spans x 40..60 and y 32..48, which is 20 × 16 =
  // 320 red pixels, and none appear elsewhere.
  EXPECT_EQ(pixels.CountRgb(kRed & kRgbMask, 40, 32, 60, 48), 20u * 16u);
  EXPECT_EQ(pixels.CountRgb(kRed & kRgbMask, 0, 0, kWidth, kHeight), 20u * 16u);
}

}  // namespace
