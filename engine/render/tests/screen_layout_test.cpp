// The screen layout's picture position modes, its conversions and borders, on
// a real device.
#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <memory>

#include <d3dx9.h>
#include <gtest/gtest.h>

#include "TestDevice.h"
#include "render/MeshBuffers.h"
#include "render/PictureLayout.h"
#include "render/QuadOps.h"
#include "render/RenderDevice.h"
#include "render/ScreenLayout.h"
#include "render/ScreenQuad.h"
#include "render/TextureInfo.h"

namespace {

// Checks on a real Direct3D 9 device how the ScreenLayout singleton places a picture in each
// position mode. Resize refits the layout, fits and scales a ScreenQuad to the same output, and
// publishes the picture layout. Rendered pushes a picture point through the world-view-projection
// matrix to back-buffer pixels. DrawPicture renders the picture quad, and optionally the border
// bars, and reads the frame back. Because the layout is one process-wide instance, TearDown
// releases its device objects and resets its camera so one test's state does not reach the next.
// Each test calls MakeDevice before using the layout, since Rendered scales by the back-buffer
// size it records.
constexpr D3DCOLOR kPictureColour = 0xFF3366CCu;
constexpr D3DCOLOR kMagenta = 0xFFFF00FFu;
// Pixel counts compare colour without alpha, so the picture colour is masked to its RGB bits, as
// kMagenta is masked where it is counted.
constexpr std::uint32_t kPictureRgb = kPictureColour & 0x00FFFFFFu;

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

// Reads a mesh's four vertices through its buffer, leaving the mesh itself
// untouched.
template <class V>
std::array<V, 4> ReadQuad(const QN_SimpleMesh<V>& mesh) {
  std::array<V, 4> out{};
  void* data = nullptr;
  // A null buffer or a failed read-only lock returns the zero-initialised array; the lock spans
  // only the first four vertices.
  if (mesh.vertexBuffer && SUCCEEDED(mesh.vertexBuffer->Lock(0, 4 * sizeof(V), &data, D3DLOCK_READONLY))) {
    std::memcpy(out.data(), data, 4 * sizeof(V));
    mesh.vertexBuffer->Unlock();
  }
  return out;
}

// Compares element by element with an absolute tolerance of 1e-5 and tags each failure with its
// row and column, because the layout builds its matrices with float rounding that exact equality
// would reject.
void ExpectMatrixNear(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), 1e-5) << r << "," << c;
  }
}

// The texture defaults to null for tests that need only the layout's arithmetic. The drawing tests
// pass a small solid texture whose own size differs from the declared one, so only the declared
// width and height decide the geometry.
TextureInfo PictureOfSize(std::uint32_t width, std::uint32_t height, IDirect3DTexture9* texture = nullptr) {
  TextureInfo picture;
  picture.Set(texture, width, height);
  return picture;
}

class Layout : public ::testing::Test {
 protected:
  // The layout outlives the fixture, so its device objects are released here, before the fixture's
  // device is destroyed. The camera is reset so that a zoom set by one test does not shift the
  // points expected by the next.
  void TearDown() override {
    layout().ReleaseDeviceObjects();
    layout().Camera() = Identity();
  }

  static ScreenLayout& layout() { return ScreenLayout::Instance(); }

  void MakeDevice(UINT width, UINT height) {
    device_ = std::make_unique<TestDevice>(width, height);
    ASSERT_TRUE(device_->Ok()) << "no Direct3D 9 HAL device";
    // Kept as floats because Rendered multiplies normalised coordinates by them.
    bbWidth_ = static_cast<float>(width);
    bbHeight_ = static_cast<float>(height);
  }

  // What a 2D light does when it is resized: refit and publish the picture
  // layout.
  void Resize(float w, float h, const TextureInfo& picture, int mode) {
    // The quad is fitted to the same output and mode input as the layout, so the published picture
    // layout describes the same rectangle the layout computed.
    layout().Fit(w, h, picture, mode, false);
    ScreenQuad quad;
    quad.FitPicture(picture, w, h);
    quad.ScaleToBackBuffer(w, h);
    PublishPictureLayout(quad, w, h, picture.width, picture.height);
  }

  // Where the device puts a picture point: back-buffer pixels.
  D3DXVECTOR2 Rendered(float x, float y) const {
    // With an identity world only the layout's view, projection and any camera or zoom the mode
    // applies remain, so the result is where a picture-space point lands.
    const D3DXMATRIX wvp = layout().ComputeWorldViewProj(Identity());
    const D3DXVECTOR3 p(x, y, 0);
    D3DXVECTOR3 ndc;
    D3DXVec3TransformCoord(&ndc, &p, &wvp);
    // NDC x runs from -1 to 1 left to right and y from -1 to 1 bottom to top, so y is flipped. For
    // "fit, wide" the picture centre (200, 100) gives NDC (0, 0), hence pixel (160, 120).
    return {(ndc.x + 1) / 2 * bbWidth_, (1 - ndc.y) / 2 * bbHeight_};
  }

  // The picture filling its own pixel rectangle, with the layout's transforms.
  Pixels DrawPicture(const TextureInfo& picture, bool borders) {
    QN_SimpleMesh<DX_V::PT> quad;
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    // Strip order as in ScreenQuad is left-bottom, left-top, right-bottom, right-top, with v equal
    // to 1 at the bottom. The quad spans the picture's declared size, so the layout's transforms
    // place it rather than the vertices.
    const GridVertex corners[4] = {{0, h, 0, 0, 1}, {0, 0, 0, 0, 0}, {w, h, 0, 1, 1}, {w, 0, 0, 1, 0}};
    EXPECT_TRUE(SetPTQuadVertices(quad, corners));
    return DrawnFrame(kMagenta, [&] {
      // Texture colour alone makes a solid texture give exact pixel counts.
      UseTextureColour();
      layout().ApplyTransforms();
      layout().SetWorld(Identity());
      (*device_)->SetTexture(0, picture.texture.Get());
      // The texture is unbound again after this draw so it is not left bound for the border draw.
      EXPECT_TRUE(DrawMesh(quad));
      (*device_)->SetTexture(0, nullptr);
      // Borders come after the picture and overwrite it where they overlap: in the 1024 x 768 case
      // the picture starts at row 32 but the 33-row top bar covers that row.
      if (borders) layout().DrawBorders();
    });
  }

  std::unique_ptr<TestDevice> device_;
  float bbWidth_ = 0;
  float bbHeight_ = 0;
};

struct KnownPoint {
  float px, py;  // picture pixels
  float sx, sy;  // back-buffer pixels
};

// The output size is what the layout is fitted to and can differ from the 320 x 240 back buffer.
// Three points per case pin two corners and one inner point.
struct ModeCase {
  const char* name;
  int mode;
  float outputW, outputH;
  std::uint32_t pictureW, pictureH;
  KnownPoint points[3];
};

// Back buffer 320 x 240. A 400 x 200 picture fills the width of a 320 x 240
// output (fitted 320 x 160, 40 pixels above and below); a 200 x 400 picture
// fills the height (fitted 120 x 240, 100 pixels left and right).
const ModeCase kModeCases[] = {
    {"fit, wide", kPictureFit, 320, 240, 400, 200, {{0, 0, 0, 40}, {400, 200, 320, 200}, {200, 100, 160, 120}}},
    {"fit, tall", kPictureFit, 320, 240, 200, 400, {{0, 0, 100, 0}, {200, 400, 220, 240}, {100, 200, 160, 120}}},
    {"fit, output twice the back buffer", kPictureFit, 640, 480, 400, 200,
     {{0, 0, 0, 40}, {400, 200, 320, 200}, {100, 50, 80, 80}}},
    {"stretch, wide", kPictureStretch, 320, 240, 400, 200, {{0, 0, 0, 0}, {400, 200, 320, 240}, {100, 50, 80, 60}}},
    {"stretch, tall", kPictureStretch, 320, 240, 200, 400, {{0, 0, 0, 0}, {200, 400, 320, 240}, {50, 100, 80, 60}}},
    {"render target, wide", kRenderTargetStretch, 320, 240, 400, 200,
     {{0, 0, 0, 0}, {400, 200, 320, 240}, {200, 100, 160, 120}}},
    // Fill zooms both axes by 240 / 160 = 1.5 about the centre.
    {"fill, wide", kPictureFill, 320, 240, 400, 200, {{0, 0, -80, 0}, {400, 200, 400, 240}, {200, 100, 160, 120}}},
    // ... and by 320 / 120 about the centre.
    {"fill, tall", kPictureFill, 320, 240, 200, 400, {{0, 0, 0, -200}, {200, 400, 320, 440}, {100, 200, 160, 120}}},
};

// Checks both directions. Rendered must put each known point at its tabled pixel, and ViewToScreen
// must take that pixel back to the picture point.
TEST_F(Layout, EveryModeMapsPicturePointsToTheirScreenPlaceAndBack) {
  MakeDevice(320, 240);
  for (const ModeCase& c : kModeCases) {
    SCOPED_TRACE(c.name);
    Resize(c.outputW, c.outputH, PictureOfSize(c.pictureW, c.pictureH), c.mode);
    // Fit must record the requested mode, the render-target mode included.
    EXPECT_EQ(layout().Mode(), c.mode);
    for (const KnownPoint& k : c.points) {
      const D3DXVECTOR2 screen = Rendered(k.px, k.py);
      EXPECT_NEAR(screen.x, k.sx, 1e-3) << k.px << "," << k.py;
      EXPECT_NEAR(screen.y, k.sy, 1e-3) << k.px << "," << k.py;
      const D3DXVECTOR3 back = ViewToScreen(D3DXVECTOR3(screen.x, screen.y, 0));
      EXPECT_NEAR(back.x, k.px, 1e-3);
      EXPECT_NEAR(back.y, k.py, 1e-3);
    }
    // fx and 1 - fx sweep a diagonal off the tabled points: 0.37 on a 400 x 200 picture is (148,
    // 126). The z of 7 checks that the conversion passes depth through unchanged.
    for (float fx : {0.1f, 0.37f, 0.8f}) {
      const float px = fx * static_cast<float>(c.pictureW), py = (1 - fx) * static_cast<float>(c.pictureH);
      const D3DXVECTOR2 screen = Rendered(px, py);
      const D3DXVECTOR3 back = ViewToScreen(D3DXVECTOR3(screen.x, screen.y, 7));
      EXPECT_NEAR(back.x, px, 1e-3);
      EXPECT_NEAR(back.y, py, 1e-3);
      EXPECT_EQ(back.z, 7.0f);
    }
  }
}

// In fit mode ScreenToView maps picture pixels straight to back-buffer pixels, so picture (0, 0)
// of the wide case must give (0, 40). The other modes are skipped.
TEST_F(Layout, InFitModeScreenToViewIsWhereThePointIsDrawnAndViewToScreenUndoesIt) {
  MakeDevice(320, 240);
  for (const ModeCase& c : kModeCases) {
    if (c.mode != kPictureFit) continue;
    SCOPED_TRACE(c.name);
    Resize(c.outputW, c.outputH, PictureOfSize(c.pictureW, c.pictureH), c.mode);
    for (const KnownPoint& k : c.points) {
      const D3DXVECTOR3 view = ScreenToView(D3DXVECTOR3(k.px, k.py, 2));
      EXPECT_NEAR(view.x, k.sx, 1e-3);
      EXPECT_NEAR(view.y, k.sy, 1e-3);
      EXPECT_EQ(view.z, 2.0f);
      const D3DXVECTOR3 back = ViewToScreen(view);
      EXPECT_NEAR(back.x, k.px, 1e-3);
      EXPECT_NEAR(back.y, k.py, 1e-3);
    }
  }
}

TEST_F(Layout, FitModeLetterboxesA1024By768PictureOnA1280By1024Output) {
  MakeDevice(1280, 1024);
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(64, 48, kPictureColour);
  const TextureInfo picture = PictureOfSize(1024, 768, texture.Get());
  ASSERT_TRUE(layout().CreateBorderQuads());
  // A picture with aspect 0.75 on an output with aspect 0.8 fills the width at scale 1.25, giving
  // height 960 and a top offset of (1024 - 960) / 2 = 32.
  Resize(1280, 1024, picture, kPictureFit);

  // Fitted height 960 at top 32: bars of trunc(32) + 1 = 33 rows; no side bars.
  const auto top = ReadQuad(layout().BorderQuad(ScreenLayout::kTop));
  // Vertex 1 is the left-top corner and vertex 2 the right-bottom one, in the quads' strip order.
  EXPECT_EQ(top[1].x, 0.0f);
  EXPECT_EQ(top[1].y, 0.0f);
  EXPECT_EQ(top[2].x, 1280.0f);
  EXPECT_EQ(top[2].y, 33.0f);
  // The bars are opaque black.
  EXPECT_EQ(top[2].diffuse, 0xFF000000u);
  const auto bottom = ReadQuad(layout().BorderQuad(ScreenLayout::kBottom));
  // The bottom bar starts at 32 + 960 = 992 and is also 33 rows tall, so it reaches 1025, one row
  // past the back buffer.
  EXPECT_EQ(bottom[1].y, 992.0f);
  EXPECT_EQ(bottom[2].y, 1025.0f);
  const auto left = ReadQuad(layout().BorderQuad(ScreenLayout::kLeft));
  // The left bar's right edge is 0, so it has no width.
  EXPECT_EQ(left[2].x, 0.0f);
  // Only the bars with area are drawn.
  EXPECT_TRUE(layout().BorderShown(ScreenLayout::kTop));
  EXPECT_TRUE(layout().BorderShown(ScreenLayout::kBottom));
  EXPECT_FALSE(layout().BorderShown(ScreenLayout::kLeft));
  EXPECT_FALSE(layout().BorderShown(ScreenLayout::kRight));

  const Pixels pixels = DrawPicture(picture, true);
  ASSERT_EQ(pixels.height, 1024u);
  // Ranges are half-open. The picture's first row, 32, is painted black by the bar, so picture
  // pixels run from 33 to 991, which is 959 rows. The bottom count covers 992 to 1023, 32 rows,
  // because the bar's extra row is off-screen.
  EXPECT_EQ(pixels.CountRgb(0, 0, 0, 1280, 33), 1280u * 33u);
  EXPECT_EQ(pixels.CountRgb(kPictureRgb, 0, 33, 1280, 992), 1280u * 959u);
  EXPECT_EQ(pixels.CountRgb(0, 0, 992, 1280, 1024), 1280u * 32u);
  // The magenta clear colour must show nowhere, so bars and picture together cover the whole
  // frame.
  EXPECT_EQ(pixels.CountRgb(kMagenta & 0x00FFFFFFu, 0, 0, 1280, 1024), 0u);
}

TEST_F(Layout, FitModeDrawsSideBarsForATallPicture) {
  MakeDevice(320, 240);
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(16, 24, kPictureColour);
  const TextureInfo picture = PictureOfSize(100, 150, texture.Get());
  ASSERT_TRUE(layout().CreateBorderQuads());
  Resize(320, 240, picture, kPictureFit);
  // Fitted width 160 at left 80: bars of 81 columns, the right one from 240.
  EXPECT_TRUE(layout().BorderShown(ScreenLayout::kLeft));
  EXPECT_TRUE(layout().BorderShown(ScreenLayout::kRight));
  EXPECT_FALSE(layout().BorderShown(ScreenLayout::kTop));
  EXPECT_FALSE(layout().BorderShown(ScreenLayout::kBottom));
  const Pixels pixels = DrawPicture(picture, true);
  // The left bar covers column 80, so picture pixels run from 81 to 239, which is 159 columns. The
  // right bar's 81st column falls past the back buffer, leaving 80 black columns.
  EXPECT_EQ(pixels.CountRgb(0, 0, 0, 81, 240), 81u * 240u);
  EXPECT_EQ(pixels.CountRgb(kPictureRgb, 81, 0, 240, 240), 159u * 240u);
  EXPECT_EQ(pixels.CountRgb(0, 240, 0, 320, 240), 80u * 240u);
}

TEST_F(Layout, APictureWithTheOutputsAspectGetsNoBorders) {
  MakeDevice(320, 240);
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(32, 24, kPictureColour);
  const TextureInfo picture = PictureOfSize(640, 480, texture.Get());
  ASSERT_TRUE(layout().CreateBorderQuads());
  Resize(320, 240, picture, kPictureFit);
  for (auto border : {ScreenLayout::kLeft, ScreenLayout::kRight, ScreenLayout::kTop, ScreenLayout::kBottom}) {
    const auto v = ReadQuad(layout().BorderQuad(border));
    // A bar's area is width times height from its corners 1 and 2; here one of them is zero for
    // every bar.
    EXPECT_EQ((v[2].x - v[1].x) * (v[2].y - v[1].y), 0.0f) << border;
    EXPECT_FALSE(layout().BorderShown(border)) << "a bar without area is not drawn";
  }
  const Pixels pixels = DrawPicture(picture, true);
  EXPECT_EQ(pixels.CountRgb(kPictureRgb, 0, 0, 320, 240), 320u * 240u);
}

TEST_F(Layout, OnlyFitModeDrawsBorders) {
  MakeDevice(320, 240);
  ComRef<IDirect3DTexture9> texture = MakeSolidTexture(40, 20, kPictureColour);
  const TextureInfo picture = PictureOfSize(400, 200, texture.Get());
  ASSERT_TRUE(layout().CreateBorderQuads());
  // Each of these modes covers the whole back buffer with a 400 x 200 picture, so any drawn bar
  // would show up as black pixels missing from the count.
  for (int mode : {kPictureStretch, kPictureFill, kRenderTargetStretch}) {
    SCOPED_TRACE(mode);
    Resize(320, 240, picture, mode);
    const Pixels pixels = DrawPicture(picture, true);
    EXPECT_EQ(pixels.CountRgb(kPictureRgb, 0, 0, 320, 240), 320u * 240u);
  }
}

TEST_F(Layout, FillModeOnANarrowPictureZoomsBothAxesByOutputWidthOverFittedWidth) {
  MakeDevice(320, 240);
  Resize(320, 240, PictureOfSize(200, 400), kPictureFill);
  // The tall picture fits 120 pixels wide, so the zoom that fills the 320-pixel width is 320 /
  // 120, about 2.667.
  EXPECT_FLOAT_EQ(layout().ZoomScaling()._11, 320.0f / 120.0f);
  EXPECT_FLOAT_EQ(layout().ZoomScaling()._22, 320.0f / 120.0f);
  // The inverse zoom is the reciprocal, 0.375.
  EXPECT_FLOAT_EQ(layout().InverseZoom().x, 120.0f / 320.0f);
  // Centre offsets (1 - s) / 2 x picture size / s.
  const float s = 320.0f / 120.0f;
  // Worked out, x is -0.8333 × 75 = -62.5 and y is -0.8333 × 150 = -125.
  EXPECT_FLOAT_EQ(layout().ZoomOffsets().x, (1 - s) / 2 * 200 / s);
  EXPECT_FLOAT_EQ(layout().ZoomOffsets().y, (1 - s) / 2 * 400 / s);
}

TEST_F(Layout, FitRecordsRatiosOfOutputAndPicture) {
  MakeDevice(320, 240);
  Resize(640, 480, PictureOfSize(400, 200), kPictureFit);
  // Fitted 640 x 320 output pixels = 320 x 160 back-buffer pixels.
  EXPECT_FLOAT_EQ(layout().OutputToPictureRatios().x, 1.0f);
  // The y ratio is 480 / 320 = 1.5 in output pixels, equal to 240 / 160 in back-buffer pixels.
  EXPECT_FLOAT_EQ(layout().OutputToPictureRatios().y, 240.0f / 160.0f);
  // Picture width over fitted width: 400 / 640 = 0.625.
  EXPECT_FLOAT_EQ(layout().PictureScaleRatio(), 400.0f / 640.0f);
  // Here the published scale equals back buffer over output, 320 / 640 on both axes.
  EXPECT_FLOAT_EQ(PublishedPictureLayout().scaleX, 0.5f);
  EXPECT_FLOAT_EQ(PublishedPictureLayout().scaleY, 0.5f);
  EXPECT_EQ(PublishedPictureLayout().pictureWidth, 400u);
}

TEST_F(Layout, CameraOfZoomOneIsIdentityAndLargerZoomsKeepTheChosenEdge) {
  MakeDevice(320, 240);
  Resize(320, 240, PictureOfSize(400, 200), kPictureFit);
  for (float x : {-1.0f, -0.3f, 0.0f, 1.0f}) {
    for (float y : {-1.0f, 0.5f, 1.0f}) {
      // The anchor arguments run from -1 to 1 on each axis; at zoom 1 every anchor gives the
      // identity.
      layout().SetCamera(1, x, y);
      SCOPED_TRACE(x);
      SCOPED_TRACE(y);
      ExpectMatrixNear(layout().Camera(), Identity());
    }
  }
  D3DXVECTOR3 out;
  const D3DXVECTOR3 leftMiddle(0, 100, 0), rightMiddle(400, 100, 0);
  // Anchor -1 on x keeps the left edge fixed and anchor 0 on y keeps the vertical centre, so (0,
  // 100) maps to itself.
  layout().SetCamera(2, -1, 0);
  D3DXVec3TransformCoord(&out, &leftMiddle, &layout().Camera());
  EXPECT_NEAR(out.x, 0, 1e-4);
  EXPECT_NEAR(out.y, 100, 1e-4);
  layout().SetCamera(2, 1, 0);
  D3DXVec3TransformCoord(&out, &rightMiddle, &layout().Camera());
  EXPECT_NEAR(out.x, 400, 1e-4);
  // No zoom in fit mode: the view offset is the camera's translation.
  EXPECT_NEAR(layout().GetViewOffsetX(), -200, 1e-4);
  // The offsets fit a shift followed by the zoom: (400 - 200) × 2 = 400 keeps the right edge, and
  // (100 - 50) × 2 = 100 keeps the vertical centre.
  EXPECT_NEAR(layout().GetViewOffsetY(), -50, 1e-4);
}

TEST_F(Layout, RenderTargetModeLeavesTheCameraOut) {
  MakeDevice(320, 240);
  Resize(320, 240, PictureOfSize(400, 200), kRenderTargetStretch);
  // In render-target mode the zoom-2 camera must leave the origin at pixel (0, 0), and the
  // view-projection must equal the world-view-projection for an identity world.
  layout().SetCamera(2, 1, 1);
  EXPECT_NEAR(Rendered(0, 0).x, 0, 1e-3);
  EXPECT_NEAR(Rendered(0, 0).y, 0, 1e-3);
  ExpectMatrixNear(layout().ComputeViewProj(), layout().ComputeWorldViewProj(Identity()));
  // With the camera (zoom 2 anchored at the right and bottom edges) the
  // picture's top-left corner moves out of the view.
  Resize(320, 240, PictureOfSize(400, 200), kPictureStretch);
  // Resize leaves the camera set above in place. Zooming by 2 about the bottom-right corner takes
  // 0 to 320 - 2 × 320 = -320 across and 240 - 2 × 240 = -240 down.
  EXPECT_NEAR(Rendered(0, 0).x, -320, 1e-3);
  EXPECT_NEAR(Rendered(0, 0).y, -240, 1e-3);
}

TEST_F(Layout, AnEmptyPictureLeavesEveryValueFinite) {
  MakeDevice(320, 240);
  // An empty TextureInfo has zero size and aspect 1. The fill path must not turn that zero into an
  // infinite or NaN matrix entry.
  Resize(320, 240, TextureInfo{}, kPictureFill);
  const D3DXMATRIX wvp = layout().ComputeWorldViewProj(Identity());
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(static_cast<const float*>(wvp)[i])) << i;
  const D3DXVECTOR3 view = ScreenToView(D3DXVECTOR3(5, 5, 0));
  const D3DXVECTOR3 back = ViewToScreen(D3DXVECTOR3(5, 5, 0));
  EXPECT_TRUE(std::isfinite(view.x) && std::isfinite(view.y));
  EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
  // Fit is called here directly, skipping the quad path, with both the output and the picture of
  // zero size.
  layout().Fit(0, 0, TextureInfo{}, kPictureStretch, false);
  const D3DXMATRIX zero = layout().ComputeWorldViewProj(Identity());
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(static_cast<const float*>(zero)[i])) << i;
}

}  // namespace
