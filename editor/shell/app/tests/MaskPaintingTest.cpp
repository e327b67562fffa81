// Mask painting on a real device, driven as the view drives it (the cursor
// query, the press, the moves with the button held, the release): what the
// brush leaves in the mask (pixels of the edit target) and in the preview,
// brushes of every size, softness and tool, undo and redo of strokes, the
// fire's quad that follows the painting, and the painted mask saved, read
// again and drawn by the players' engine classes.
#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "EffectMediaCtrls.h"
#include "QN_FireMediaCtrl.h"
#include "QN_MouseHandler.h"
#include "QN_SlideMedia.h"
#include "SceneRootTestSupport.h"
#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_LightFX.h"
#include "render/CoreConnection.h"
#include "render/RenderTargetPair.h"

namespace {

// The view, the back buffer and the picture share one size, so a preview
// pixel is a picture pixel; the mask covers the picture at twice that.
constexpr UINT kSide = 256;
constexpr UINT kMaskPerPixel = QN_DocResManager::kEditTargetSide / kSide;
constexpr D3DCOLOR kGrey = 0xFF606060u;

// The coverage of the mask under picture pixel (x, y).
int CoverageAt(const Pixels& mask, UINT x, UINT y) {
  return static_cast<int>(mask.At(x * kMaskPerPixel, y * kMaskPerPixel) >> 24);
}

class MaskPainting : public SceneRootTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
    TheDragState() = DragState{};
    pictures_.AddSolid(L"grey", kGrey, kSide, kSide);
    root_ = std::make_unique<QN_SlideShow_Media>();
    root_->SetViewSize(kSide, kSide);
    root_->ShowFirstSlide();
    root_->GetCurrentLight()->picture.SetKey(ResourceKey{L"grey", 0}, nullptr);
  }
  void TearDown() override {
    root_.reset();
    TheDragState() = DragState{};
  }

  QN_SlideMedia& Slide() { return root_->SlideInUse(); }

  // An effect made as the catalogue makes one, added and selected; the
  // wrapper that the user edits.
  template <class Wrapper>
  Wrapper& AddEffect(Wrapper& record) {
    Slide().objects.emplace_back(std::unique_ptr<QN_ABObj>(record.CreateRuntimeObject()));
    Slide().ObjectList().SelectItem(static_cast<int>(Slide().objects.size()) - 1);
    return static_cast<Wrapper&>(*Slide().objects.back()->Owner());
  }
  // The blinking light at full strength whenever it is drawn.
  QN_LightMediaCtrl& AddLight() {
    QN_LightMediaCtrl record;
    record.mode.SetValue(QN_LightFX::kSharpPeriodic, nullptr);
    // A slow clock keeps it in its bright half for every frame of a test.
    record.speed.SetValue(1, nullptr);
    return AddEffect(record);
  }

  // The view's mouse: the cursor query, the press, a first move with the
  // button where it was pressed, then the moves, then the release.
  void Stroke(std::initializer_list<POINT> path) {
    const POINT start = *path.begin();
    ASSERT_TRUE(Slide().SetCursorAt(start));
    DragStep(start, 0);
    root_->MouseDown(start);
    for (const POINT& point : path) DragStep(point, MK_LBUTTON);
    const POINT end = *(path.end() - 1);
    EndHandlerDrag(end);
    DragStep(end, 0);
  }
  void Click(POINT at) { Stroke({at}); }

  // A tool as the brush page chooses it: the parameter, then its techniques
  // (the page's binder does the second step).
  static void Choose(QN_TextureEditor& painter, int tool) {
    painter.tool.SetValue(tool, nullptr);
    painter.SetTool(tool);
  }
  // Full coverage in a disc of diameter 100 around the picture's centre.
  void PaintSolidDisc(QN_TextureEditor& painter) {
    Choose(painter, QN_TextureEditor::kPencil);
    painter.brushSize.SetValue(100, nullptr);
    Click(POINT{128, 128});
  }

  // A frame as the preview draws it, without the editor's overlays (the brush
  // would follow the real mouse), at a fixed scene time.
  Pixels Frame() {
    root_->SetOverlay(false);
    for (float t : {0.1f, 0.2f}) root_->FrameMove(t);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
    root_->Render();
    return ReadRenderTarget();
  }

  static Pixels MaskOf(QN_TextureEditor& painter) {
    RenderTargetPair* target = painter.EditTarget();
    EXPECT_NE(target, nullptr);
    return target ? ReadTexture(target->ReadBack().Get()) : Pixels{};
  }

  TestDevice device_{kSide, kSide};
  TestPictures pictures_;
  std::unique_ptr<QN_SlideShow_Media> root_;
};

TEST_F(MaskPainting, NewEffectStartsWithNoCoverageAndThePainterTakesTheMouse) {
  QN_LightMediaCtrl& light = AddLight();
  ASSERT_NE(light.painter.Effect(), nullptr) << "painting shader not loaded";
  const Pixels mask = MaskOf(light.painter);
  EXPECT_EQ(mask.At(10, 10), QN_TextureEditor::kClearedMask);
  EXPECT_EQ(mask.At(500, 300), QN_TextureEditor::kClearedMask);
  EXPECT_EQ(light.GetMaskTexture(), light.painter.EditTarget()->Current());
  EXPECT_TRUE(Slide().SetCursorAt(POINT{3, 3}));
  EXPECT_EQ(ActiveMouseHandler(), &light.painter);
}

TEST_F(MaskPainting, StrokeChangesTheMaskAndThePreviewOnlyUnderTheBrush) {
  QN_LightMediaCtrl& light = AddLight();
  light.painter.brushSize.SetValue(20, nullptr);
  const Pixels before = Frame();
  Stroke({{60, 128}, {100, 128}, {140, 128}});

  const Pixels mask = MaskOf(light.painter);
  for (UINT x : {64u, 100u, 136u}) EXPECT_GT(CoverageAt(mask, x, 128), 40) << x;
  for (POINT distant : {POINT{30, 128}, POINT{180, 128}, POINT{100, 100}, POINT{100, 160}, POINT{10, 10}})
    EXPECT_EQ(CoverageAt(mask, distant.x, distant.y), 0) << distant.x << "," << distant.y;

  const Pixels after = Frame();
  int changedOnStroke = 0, changedElsewhere = 0;
  for (UINT y = 0; y < kSide; ++y) {
    for (UINT x = 0; x < kSide; ++x) {
      if (after.At(x, y) == before.At(x, y)) continue;
      const bool underBrush = x >= 48 && x <= 152 && y >= 116 && y <= 140;
      ++(underBrush ? changedOnStroke : changedElsewhere);
    }
  }
  EXPECT_GT(changedOnStroke, 500);
  EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(MaskPainting, DotsAreStampedEveryFourPixelsAlongThePath) {
  QN_LightMediaCtrl& light = AddLight();
  QN_TextureEditor& painter = light.painter;
  ASSERT_TRUE(Slide().SetCursorAt(POINT{50, 50}));
  root_->MouseDown(POINT{50, 50});
  DragStep(POINT{50, 50}, 0);
  DragStep(POINT{50, 50}, MK_LBUTTON);
  DragStep(POINT{53, 50}, MK_LBUTTON);  // 3 pixels: nothing yet
  EXPECT_EQ(painter.GetPosition().x, 50);
  DragStep(POINT{60, 50}, MK_LBUTTON);  // 10 from the last dot: dots at 54 and 58
  EXPECT_EQ(painter.GetPosition().x, 58);
  EXPECT_EQ(painter.GetPosition().y, 50);
  EndHandlerDrag(POINT{60, 50});
}

// A click leaves two dots of factor 0.01 where it was made.
TEST_F(MaskPainting, ClickWithoutMovingLeavesAVisibleDot) {
  QN_LightMediaCtrl& light = AddLight();
  light.painter.brushSize.SetValue(30, nullptr);
  Click(POINT{128, 128});
  const Pixels mask = MaskOf(light.painter);
  EXPECT_GT(CoverageAt(mask, 128, 128), 200);
  EXPECT_EQ(CoverageAt(mask, 128, 150), 0);
}

TEST_F(MaskPainting, WithoutAToolTheMouseLeavesTheMaskAlone) {
  QN_LightMediaCtrl& light = AddLight();
  light.painter.tool.SetValue(QN_TextureEditor::kNoTool, nullptr);
  EXPECT_EQ(light.GetMouseHandler(POINT{128, 128}), nullptr);
  EXPECT_FALSE(Slide().SetCursorAt(POINT{128, 128}));
  root_->MouseDown(POINT{128, 128});
  light.painter.BeginDrag(POINT{128, 128});
  light.painter.MoveTo(POINT{200, 128});
  light.painter.EndDrag(POINT{200, 128});
  EXPECT_FALSE(TheUndoStack().CanUndo());
  const Pixels mask = MaskOf(light.painter);
  EXPECT_EQ(CoverageAt(mask, 128, 128), 0);
  EXPECT_EQ(CoverageAt(mask, 160, 128), 0);
}

// --- brushes --------------------------------------------------------------------------

struct BrushCase {
  const char* name;
  int tool;
  unsigned size;
  unsigned hardness;
  unsigned opacity;
  // Coverage ranges at the centre of a click, at 0.35 of the size from it, and
  // just outside the brush (0.6 of the size).
  int centreMin, centreMax;
  int nearEdgeMin, nearEdgeMax;
};

std::ostream& operator<<(std::ostream& out, const BrushCase& c) { return out << c.name; }

const BrushCase kBrushes[] = {
    {"SoftGradient", QN_TextureEditor::kGradientBrush, 40, 0, 100, 200, 255, 1, 120},
    {"HardGradient", QN_TextureEditor::kGradientBrush, 40, 100, 100, 240, 255, 200, 255},
    {"LargeSoftGradient", QN_TextureEditor::kGradientBrush, 100, 0, 100, 200, 255, 1, 120},
    {"HalfOpaqueHardGradient", QN_TextureEditor::kGradientBrush, 40, 100, 50, 170, 210, 170, 210},
    {"Pencil", QN_TextureEditor::kPencil, 40, 0, 100, 250, 255, 250, 255},
    {"HalfOpaquePencil", QN_TextureEditor::kPencil, 40, 0, 50, 170, 210, 170, 210},
};

class BrushTable : public MaskPainting, public ::testing::WithParamInterface<BrushCase> {};

TEST_P(BrushTable, ClickCoversTheBrushSquareAsTheBrushSays) {
  const BrushCase& brush = GetParam();
  QN_LightMediaCtrl& light = AddLight();
  QN_TextureEditor& painter = light.painter;
  Choose(painter, brush.tool);
  painter.brushSize.SetValue(brush.size, nullptr);
  painter.hardness.SetValue(brush.hardness, nullptr);
  painter.opacity.SetValue(brush.opacity, nullptr);
  Click(POINT{128, 128});

  const Pixels mask = MaskOf(painter);
  const int centre = CoverageAt(mask, 128, 128);
  EXPECT_GE(centre, brush.centreMin);
  EXPECT_LE(centre, brush.centreMax);
  const auto edgeX = static_cast<UINT>(128 + std::lround(brush.size * 0.35));
  const int nearEdge = CoverageAt(mask, edgeX, 128);
  EXPECT_GE(nearEdge, brush.nearEdgeMin);
  EXPECT_LE(nearEdge, brush.nearEdgeMax);
  const auto outside = static_cast<UINT>(128 + std::lround(brush.size * 0.6));
  EXPECT_EQ(CoverageAt(mask, outside, 128), 0);
  EXPECT_EQ(CoverageAt(mask, 128, outside), 0);
}

INSTANTIATE_TEST_SUITE_P(Brushes, BrushTable, ::testing::ValuesIn(kBrushes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaskPainting, EraserTakesCoverageAwayUnderItOnly) {
  QN_LightMediaCtrl& light = AddLight();
  QN_TextureEditor& painter = light.painter;
  PaintSolidDisc(painter);
  Choose(painter, QN_TextureEditor::kEraser);
  painter.brushSize.SetValue(20, nullptr);
  painter.hardness.SetValue(100, nullptr);
  Stroke({{100, 128}, {156, 128}});
  const Pixels mask = MaskOf(painter);
  EXPECT_LT(CoverageAt(mask, 128, 128), 200);
  EXPECT_EQ(CoverageAt(mask, 128, 100), 255);
}

// --- undo and redo ----------------------------------------------------------------------

TEST_F(MaskPainting, EachStrokeIsOneUndoStepAndUndoRedoRestoreTheMaskExactly) {
  QN_LightMediaCtrl& light = AddLight();
  QN_TextureEditor& painter = light.painter;
  painter.brushSize.SetValue(24, nullptr);
  const Pixels cleared = MaskOf(painter);
  Stroke({{40, 60}, {120, 60}});
  const Pixels first = MaskOf(painter);
  Stroke({{60, 40}, {60, 200}});
  const Pixels second = MaskOf(painter);
  ASSERT_FALSE(first.argb == second.argb);
  EXPECT_EQ(TheUndoStack().Size(), 2u);

  UndoLastStep();
  EXPECT_TRUE(MaskOf(painter).argb == first.argb);
  UndoLastStep();
  EXPECT_TRUE(MaskOf(painter).argb == cleared.argb);
  RedoNextStep();
  EXPECT_TRUE(MaskOf(painter).argb == first.argb);
  RedoNextStep();
  EXPECT_TRUE(MaskOf(painter).argb == second.argb);
  // What saving stores follows the steps too.
  UndoLastStep();
  QN_DocResManager& resources = *root_->Resources();
  EXPECT_TRUE(ReadTexture(resources.GetEditTexture(painter.Key())).argb == first.argb);
}

TEST_F(MaskPainting, AStrokeAfterAnUndoDropsWhatRedoWouldHaveRestored) {
  QN_LightMediaCtrl& light = AddLight();
  Stroke({{40, 60}, {120, 60}});
  Stroke({{60, 40}, {60, 200}});
  UndoLastStep();
  Stroke({{200, 40}, {200, 200}});
  EXPECT_FALSE(TheUndoStack().CanRedo());
  EXPECT_EQ(TheUndoStack().Size(), 2u);
  const Pixels mask = MaskOf(light.painter);
  EXPECT_EQ(CoverageAt(mask, 60, 150), 0) << "the undone stroke stays undone";
}

// --- the overlay -------------------------------------------------------------------------

struct OverlayCase {
  unsigned tint;
  int grey;   // the veil's colour, each of red, green and blue
  int alpha;  // its strength over what is not painted
};

std::ostream& operator<<(std::ostream& out, const OverlayCase& c) { return out << "tint " << c.tint; }

class OverlayTable : public MaskPainting, public ::testing::WithParamInterface<OverlayCase> {};

// With the overlay on, what is not painted shows the tint's grey over the
// scene at the tint's strength; the painted area shows the scene as it was.
TEST_P(OverlayTable, OverlayVeilsTheUnpaintedSceneWithTheTintsGreyAndStrength) {
  const OverlayCase& overlay = GetParam();
  EXPECT_EQ(MaskOverlayFactor(overlay.tint),
            D3DCOLOR_ARGB(overlay.alpha, overlay.grey, overlay.grey, overlay.grey));
  QN_LightMediaCtrl& light = AddLight();
  QN_TextureEditor& painter = light.painter;
  PaintSolidDisc(painter);
  const Pixels scene = Frame();
  painter.showArea.SetValue(1, nullptr);
  painter.overlayTint.SetValue(overlay.tint, nullptr);
  const Pixels veiled = Frame();

  const auto channels = [](std::uint32_t rgb) {
    return std::array<int, 3>{static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                              static_cast<int>(rgb & 0xFF)};
  };
  for (const POINT painted : {POINT{128, 128}, POINT{110, 140}})
    EXPECT_EQ(veiled.RgbAt(painted.x, painted.y), scene.RgbAt(painted.x, painted.y))
        << "painted " << painted.x << "," << painted.y;
  const double a = overlay.alpha / 255.0;
  for (const POINT unpainted : {POINT{10, 10}, POINT{240, 128}, POINT{128, 245}}) {
    const auto before = channels(scene.RgbAt(unpainted.x, unpainted.y));
    const auto after = channels(veiled.RgbAt(unpainted.x, unpainted.y));
    for (std::size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(after[c], overlay.grey * a + before[c] * (1.0 - a), 2.0)
          << "unpainted " << unpainted.x << "," << unpainted.y << " channel " << c;
  }
}

const OverlayCase kOverlays[] = {{0, 254, 254}, {50, 127, 127}, {100, 0, 254}};

INSTANTIATE_TEST_SUITE_P(Tints, OverlayTable, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return "Tint" + std::to_string(info.param.tint); });

// --- the fire ------------------------------------------------------------------------------

TEST_F(MaskPainting, FireQuadTakesTheFirstDotThenGrowsWithThePainting) {
  QN_FireMediaCtrl record;
  QN_FireMediaCtrl& fire = AddEffect(record);
  fire.painter.brushSize.SetValue(20, nullptr);
  ASSERT_EQ(fire.quadMode.Value(), 0);
  Click(POINT{100, 100});
  EXPECT_EQ(fire.quadMode.Value(), FireMaskEditor::kQuadFollowsPainting);
  const auto corner = [&](std::size_t i) { return fire.area.corners[i].Value(); };
  EXPECT_FLOAT_EQ(corner(0).x, 90.0f);
  EXPECT_FLOAT_EQ(corner(0).y, 90.0f);
  EXPECT_FLOAT_EQ(corner(3).x, 110.0f);
  EXPECT_FLOAT_EQ(corner(3).y, 110.0f);

  Stroke({{100, 100}, {160, 100}});  // the last dot lands at 156
  EXPECT_FLOAT_EQ(corner(0).x, 90.0f);
  EXPECT_FLOAT_EQ(corner(2).x, 166.0f);
  EXPECT_FLOAT_EQ(corner(3).x, 166.0f);
  EXPECT_FLOAT_EQ(corner(3).y, 110.0f);

  Choose(fire.painter, QN_TextureEditor::kEraser);
  Stroke({{100, 100}, {100, 220}});
  EXPECT_FLOAT_EQ(corner(3).y, 110.0f) << "the eraser does not grow the quad";

  UndoLastStep();
  UndoLastStep();
  EXPECT_FLOAT_EQ(corner(3).x, 110.0f) << "undo takes the quad back with the mask";
  RedoNextStep();
  EXPECT_FLOAT_EQ(corner(3).x, 166.0f);
}

TEST_F(MaskPainting, FireQuadPlacedByTheUserIgnoresPainting) {
  QN_FireMediaCtrl record;
  QN_FireMediaCtrl& fire = AddEffect(record);
  fire.area.corners[0].SetValue(D3DXVECTOR3(10, 10, 0), &user);
  EXPECT_EQ(fire.quadMode.Value(), QN_FireMediaCtrl::kPlacedByUser);
  const std::array<D3DXVECTOR3, 4> placed = {fire.area.corners[0].Value(), fire.area.corners[1].Value(),
                                             fire.area.corners[2].Value(), fire.area.corners[3].Value()};
  Stroke({{100, 100}, {200, 200}});
  for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(fire.area.corners[i].Value(), placed[i]) << i;
  EXPECT_GT(CoverageAt(MaskOf(fire.painter), 150, 150), 0) << "the mask is painted all the same";
}

// --- saved, read again, played ----------------------------------------------------------

TEST_F(MaskPainting, PaintedMaskIsSavedReadAgainByteForByteAndLimitsThePlayersEffect) {
  QN_LightMediaCtrl& light = AddLight();
  light.painter.brushSize.SetValue(30, nullptr);
  Stroke({{60, 128}, {200, 128}});
  const Pixels painted = MaskOf(light.painter);
  const Bytes saved = SaveProjectBytes(*root_);

  QN_SlideShow_Media reopened;
  LoadProjectBytes(reopened, saved);
  ASSERT_EQ(reopened.SlideInUse().objects.size(), 1u);
  auto& again = dynamic_cast<QN_LightMediaCtrl&>(*reopened.SlideInUse().objects[0]->Owner());
  const Pixels read = MaskOf(again.painter);
  int differing = 0;
  for (std::size_t i = 0; i < painted.argb.size(); ++i)
    if ((painted.argb[i] >> 24) != (read.argb[i] >> 24)) ++differing;
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(SaveProjectBytes(reopened) == saved);

  // The players read the engine's classes and draw through the stored mask.
  const auto player = ReadAsPlayer(saved);
  const CurrentDocResManagerScope playing(*player->resources);
  ASSERT_EQ(player->show.slides.size(), 1u);
  QN_SlideContainer& slide = *player->show.slides[0];
  slide.light->picture.SetKey(ResourceKey{L"grey", 0}, nullptr);
  slide.Rebuild();
  slide.ResizeLight(kSide, kSide);
  ASSERT_EQ(slide.objects.size(), 1u);
  ASSERT_EQ(typeid(*slide.objects[0]->Owner()), typeid(QN_LightFX));
  const auto draw = [&] {
    for (float t : {0.1f, 0.2f}) slide.FrameMove(t);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FFu, 1.0f, 0);
    device_->BeginScene();
    slide.Render(false);
    device_->EndScene();
    return ReadRenderTarget();
  };
  const Pixels played = draw();
  for (UINT x : {70u, 130u, 190u}) EXPECT_NE(played.RgbAt(x, 128), kGrey & 0xFFFFFFu) << x;
  for (POINT distant : {POINT{20, 128}, POINT{130, 60}, POINT{130, 200}, POINT{240, 240}})
    EXPECT_EQ(played.RgbAt(distant.x, distant.y), kGrey & 0xFFFFFFu) << distant.x << "," << distant.y;
}

}  // namespace
