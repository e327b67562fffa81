// What the editing wrappers do in the preview: which handle takes the mouse
// and when, what a drag changes, and how the wrappers keep existing particles
// and their placement rectangles in step with their settings.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "DragTestSupport.h"
#include "EffectMediaCtrls.h"
#include "FlowMediaCtrls.h"
#include "PageWindow.h"
#include "PlacedRectangle.h"
#include "QN_DischarchFXMediaCtrl.h"
#include "QN_ExplosionMediaCtrl.h"
#include "QN_FireMediaCtrl.h"
#include "QN_StaticTextMediaCtrl.h"
#include "SpriteMediaCtrls.h"
#include "StaticMediaCtrls.h"
#include "core/LinkKeys.h"
#include "objects/ParticleOps.h"

namespace {

// Tests share the active handler and the undo stack, so each test resets both on the way out. A
// handler or undo step left by one test would otherwise reach the next.
class WrapperEditing : public ::testing::Test {
 protected:
  ~WrapperEditing() override {
    SetActiveHandler(nullptr);
    ClearUndoStack();
  }
};

TEST_F(WrapperEditing, ASpriteOffersItsBoundsHandleOnlyWhileItsBoundsPageIsShown) {
  PageWindow shown(true);
  PageWindow hidden(false);
  struct Case {
    const char* name;
    bool bounds;
    HWND page;
    bool offered;
  };
  // Each case changes one condition from the last one. Only bounds that are on, together with a
  // page that is shown, offer the handle.
  for (const Case& c : {Case{"bounds off", false, shown.Get(), false}, Case{"no page", true, nullptr, false},
                        Case{"page hidden", true, hidden.Get(), false}, Case{"page shown", true, shown.Get(), true}}) {
    QN_FishMediaCtrl fish;
    PlaceRectangle(fish.pixelRegion, 10, 200, 10, 200);
    fish.movementBounds = c.bounds;
    fish.boundsPage = c.page;
    const std::unique_ptr<QN_ABObj> made(fish.CreateRuntimeObject());
    ASSERT_NE(made, nullptr) << c.name;
    QN_ABObj* const runtime = made.get();

    // The press at (15, 15) lies 5 pixels from the rectangle's top-left corner (10, 10).
    EXPECT_EQ(fish.GetMouseHandler({15, 15}), c.offered ? &fish.resizeHandler.topLeft : nullptr) << c.name;
    EXPECT_EQ(fish.GetEditTarget(runtime), c.offered ? runtime : nullptr) << c.name;
    // Asking for a handler can make it the active one, so it is cleared before the next case.
    SetActiveHandler(nullptr);
  }
}

TEST_F(WrapperEditing, ACloneDragsItsOwnBoundsNotTheOriginals) {
  PageWindow page(true);
  QN_GhostMediaCtrl original;
  const std::unique_ptr<QN_BaseSpriteProp> copy = original.Clone();
  auto& clone = dynamic_cast<QN_GhostMediaCtrl&>(*copy);
  PlaceRectangle(original.pixelRegion, 10, 200, 10, 200);
  PlaceRectangle(clone.pixelRegion, 10, 200, 10, 200);
  clone.movementBounds = true;
  clone.boundsPage = page.Get();

  // (200, 200) is the bottom-right corner of the clone's rectangle.
  ASSERT_EQ(clone.GetMouseHandler({200, 200}), &clone.resizeHandler.bottomRight);
  // The drag moves that corner to (150, 120), shrinking the clone's rectangle to 10..150 by
  // 10..120.
  SimulateDrag({200, 200}, {150, 120});

  EXPECT_EQ(clone.pixelRegion.right.Value(), 150);
  EXPECT_EQ(clone.pixelRegion.bottom.Value(), 120);
  EXPECT_EQ(original.pixelRegion.right.Value(), 200);
  // One undo step takes the clone's corner back to where the drag began.
  UndoLastStep();
  EXPECT_EQ(clone.pixelRegion.right.Value(), 200);
}

TEST_F(WrapperEditing, APressInsideAPlacedPictureDragsItAndOutsideDoesNothing) {
  QN_FlowerMediaCtrl flower;
  // The rectangle spans 100..200 by 100..150, and its placed point is its centre (150, 125).
  PlaceRectangle(flower.placement, 100, 200, 100, 150);
  flower.placement.x.StoreQuietly(150);
  flower.placement.y.StoreQuietly(125);

  EXPECT_EQ(flower.GetMouseHandler({50, 50}), nullptr);
  EXPECT_EQ(flower.GetMouseHandler({120, 140}), &flower.moveHandler);
  // A drag of (10, 20) moves the placed point from (150, 125) to (160, 145).
  SimulateDrag({120, 140}, {130, 160});

  EXPECT_EQ(flower.placement.x.Value(), 160);
  EXPECT_EQ(flower.placement.y.Value(), 145);
  const std::unique_ptr<QN_ABObj> runtime(flower.CreateRuntimeObject());
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(flower.GetEditTarget(runtime.get()), runtime.get());
  EXPECT_EQ(runtime->GetEditTarget(), runtime.get()) << "asked through the runtime object, as the preview asks";
}

TEST_F(WrapperEditing, ABoltTakesItsFirstEndWhenBothAreWithinReach) {
  QN_DischarchFXMediaCtrl bolt;
  bolt.startPoint.StoreQuietly(D3DXVECTOR3(100, 100, 0));
  bolt.endPoint.StoreQuietly(D3DXVECTOR3(120, 110, 0));

  // (110, 105) is the midpoint of the ends (100, 100) and (120, 110), about 11.2 pixels from each.
  // The tie goes to the start.
  EXPECT_EQ(bolt.GetMouseHandler({110, 105}), &bolt.Overlay().startHandler);
  EXPECT_EQ(bolt.Overlay().current, &bolt.Overlay().startHandler);
  // (145, 110) is 25 pixels from the end and about 46 from the start.
  EXPECT_EQ(bolt.GetMouseHandler({145, 110}), &bolt.Overlay().endHandler);
  // A press near neither end returns no handler and also clears the overlay's current handle.
  EXPECT_EQ(bolt.GetMouseHandler({300, 300}), nullptr);
  EXPECT_EQ(bolt.Overlay().current, nullptr);
  EXPECT_EQ(bolt.GetEditTarget(nullptr), &bolt.Overlay());
}

TEST_F(WrapperEditing, AnEditedBoltIsRebuiltWhenAnEndMoves) {
  QN_DischargeFXConstructor engine;
  engine.count.StoreQuietly(4);
  QN_DischarchFXMediaCtrl bolt(engine);
  // The end is set through SetValue, and the bolt is then checked for the engine's four segments.
  bolt.endPoint.SetValue(D3DXVECTOR3(200, 0, 0), nullptr);

  ASSERT_EQ(bolt.NewBolt().size(), 4u);
  const BoltSegment& last = bolt.NewBolt().back();
  // The far end of the last segment is its centre plus half its length along its direction.
  EXPECT_NEAR(last.centre.x + last.direction.x * last.length / 2, 200.0f, 0.01f) << "the bolt ends at the new end";
}

TEST_F(WrapperEditing, TheFizzSwitchChoosesTheGlowEffect) {
  QN_DischarchFXMediaCtrl bolt{QN_DischargeFXConstructor()};
  bolt.fizz.SetValue(0, nullptr);
  EXPECT_EQ(bolt.effectLink.Key(), KeyFromModule(98, L"Lorvask.dll"));
  bolt.fizz.SetValue(1, nullptr);
  // Each value of the switch selects its own resource key in the same module.
  EXPECT_EQ(bolt.effectLink.Key(), KeyFromModule(95, L"Lorvask.dll"));
}

TEST_F(WrapperEditing, TheFlameShapeChoosesTheNoisePicture) {
  QN_FireMediaCtrl fire;
  struct Case {
    int shape;
    int noiseId;
  };
  // Shape 0 gives one picture, and shapes 1 and 5 give the other. Shape 1 comes again after 0, to
  // show that the choice is remade on each change.
  for (const Case c : {Case{1, 94}, {0, 8}, {1, 94}, {5, 94}}) {
    fire.shape.SetValue(c.shape, nullptr);
    EXPECT_EQ(fire.noiseLink.Key(), KeyFromModule(c.noiseId, L"Lorvask.dll")) << "shape " << c.shape;
  }
}

TEST_F(WrapperEditing, AnExplosionKeepsTheActiveHandlerForAPressOutsideIt) {
  QN_ExplosionMediaCtrl explosion;
  PlaceRectangle(explosion.pixelRegion, 100, 200, 100, 200);
  MediaRectangle other;
  QN_MoveObjHandler elsewhere(other);
  SetActiveHandler(&elsewhere);

  // (50, 50) is outside the explosion's 100..200 square, so the handler already active elsewhere
  // is returned unchanged.
  EXPECT_EQ(explosion.GetMouseHandler({50, 50}), &elsewhere);
  EXPECT_EQ(explosion.GetMouseHandler({150, 150}), &explosion.Overlay().moveHandler);
  EXPECT_EQ(explosion.GetEditTarget(nullptr), &explosion.Overlay());
}

TEST_F(WrapperEditing, ThePlacementRectangleFitsTheTurnedParticle) {
  Particle particle;
  particle.position = D3DXVECTOR3(100, 50, 0);
  particle.firstAxis = D3DXVECTOR3(0.6f, 0.8f, 0);
  particle.secondAxis = D3DXVECTOR3(-0.8f, 0.6f, 0);
  MediaRectangle rect;

  FitRectangleToParticle(rect, particle, 10, 20);

  // The expected rectangle is centred on the particle's position (100, 50): 86..114 across and
  // 22..78 down.
  EXPECT_EQ(rect.left.Value(), 86);
  EXPECT_EQ(rect.right.Value(), 114);
  EXPECT_EQ(rect.top.Value(), 22);
  EXPECT_EQ(rect.bottom.Value(), 78);
}

TEST_F(WrapperEditing, ResizingATextTakesTheRectanglesSizeAndNeverTurnsItInsideOut) {
  QN_StaticTextMediaCtrl text;
  PlaceRectangle(text.pixelRegion, 100, 200, 100, 160);
  // A press on the bottom-right corner (200, 160) picks the resize handle and puts the overlay
  // into resizing.
  ASSERT_EQ(text.GetMouseHandler({200, 160}), &text.Overlay().resizeHandler.bottomRight);
  ASSERT_TRUE(text.Overlay().resizing);
  Particle particle;

  // While resizing, the text takes its size from the rectangle (100 by 60) and its position from
  // the rectangle's centre (150, 130).
  text.UpdateParticle(particle);
  EXPECT_EQ(text.width.Value(), 100u);
  EXPECT_EQ(text.height.Value(), 60u);
  EXPECT_EQ(text.position.Value().x, 150.0f);
  EXPECT_EQ(text.position.Value().y, 130.0f);

  text.pixelRegion.right.SetValue(40, nullptr);
  // The right edge is moved to 40, left of the left edge at 100. The update pulls it back to 100
  // and gives a width of 0, not a negative one.
  text.UpdateParticle(particle);
  EXPECT_EQ(text.pixelRegion.right.Value(), 100);
  EXPECT_EQ(text.width.Value(), 0u);

  // Back to moving: the rectangle follows the box again.
  SetActiveHandler(nullptr);
  EXPECT_EQ(text.GetMouseHandler({100, 130}), &text.Overlay().moveHandler);
  EXPECT_FALSE(text.Overlay().resizing);
  // The height stays 60, so the rebuilt rectangle spans 100..160 down, and the new width of 50
  // gives 75..125 across.
  text.width.SetValue(50, nullptr);
  text.UpdateParticle(particle);
  EXPECT_EQ(text.pixelRegion.left.Value(), 75) << "around the centre (100, 130) of the emptied box";
  EXPECT_EQ(text.pixelRegion.right.Value(), 125);
  EXPECT_EQ(text.pixelRegion.top.Value(), 100);
  EXPECT_EQ(text.pixelRegion.bottom.Value(), 160);
}

TEST_F(WrapperEditing, TheFlowsEdgeButtonsNameOneEdgeEach) {
  QN_FlowMediaCtrl flow;
  struct Case {
    int argument;
    QN_FlowMediaCtrl::Edge shown;
  };
  // Arguments 0 and 3 both show the left edge, 1 and 5 the top, 4 the right and 2 the bottom.
  for (const Case c : {Case{3, QN_FlowMediaCtrl::kLeft}, {0, QN_FlowMediaCtrl::kLeft}, {1, QN_FlowMediaCtrl::kTop},
                       {5, QN_FlowMediaCtrl::kTop}, {4, QN_FlowMediaCtrl::kRight}, {2, QN_FlowMediaCtrl::kBottom}}) {
    flow.Invoke(c.argument, nullptr);
    EXPECT_EQ(flow.ShownEdge(), c.shown) << c.argument;
  }
}

TEST_F(WrapperEditing, ACornerThatTheUserMovesPlacesTheFireForGood) {
  QN_FireMediaCtrl read;
  read.area.corners[0].SetValue(D3DXVECTOR3(5, 5, 0), nullptr);
  EXPECT_EQ(read.quadMode.Value(), 0) << "the object that was read is not the edited one";

  // The corner change on the object that was read left quadMode at 0, while the same kind of
  // change on its clone marks it as placed by the user.
  const std::unique_ptr<QN_FX_Constructor> copy = read.Clone();
  auto& fire = dynamic_cast<QN_FireMediaCtrl&>(*copy);
  fire.area.corners[3].SetValue(D3DXVECTOR3(50, 40, 0), nullptr);
  EXPECT_EQ(fire.quadMode.Value(), QN_FireMediaCtrl::kPlacedByUser);
}

TEST_F(WrapperEditing, TheFiresCornersAreDraggedWhileItsGeometryPageIsShown) {
  PageWindow page(true);
  QN_FireMediaCtrl fire;
  fire.area.corners[2].StoreQuietly(D3DXVECTOR3(300, 20, 0));

  // (310, 25) is near corner 2 at (300, 20). With no geometry page the press goes to the painter.
  EXPECT_EQ(fire.GetMouseHandler({310, 25}), &fire.painter) << "the armed brush paints";
  fire.geometryPage = page.Get();
  EXPECT_EQ(fire.GetMouseHandler({310, 25}), &fire.quadHandler.corners[2]);
}

TEST_F(WrapperEditing, TheCentrePageTurnsTheEffectsHandleOn) {
  PageWindow page(true);
  QN_ExpandMediaCtrl expand;
  expand.center.StoreQuietly(D3DXVECTOR3(100, 100, 0));
  const std::unique_ptr<QN_ABObj> made(expand.CreateRuntimeObject());
  ASSERT_NE(made, nullptr);
  QN_ABObj* const runtime = made.get();

  EXPECT_EQ(expand.GetMouseHandler({100, 100}), &expand.painter) << "the armed brush paints";
  EXPECT_EQ(expand.GetEditTarget(runtime), runtime);
  expand.centerPage = page.Get();
  // (120, 80) is about 28.3 pixels from the centre (100, 100) and takes the handle.
  EXPECT_EQ(expand.GetMouseHandler({120, 80}), &expand.Overlay().handler);
  // (131, 100) is 31 pixels away and gets no handler, so the reach lies between these two
  // distances.
  EXPECT_EQ(expand.GetMouseHandler({131, 100}), nullptr);
  EXPECT_EQ(expand.GetEditTarget(runtime), &expand.Overlay());
}

TEST_F(WrapperEditing, TheCopiedRegionIsDraggedFromAnywhereWhileItsPageIsShown) {
  PageWindow page(true);
  QN_BackgroundCopyMediaCtrl copy;
  // The press at (900, 700) lies far from any point placed in this test.
  EXPECT_EQ(copy.GetMouseHandler({900, 700}), &copy.painter) << "the armed brush paints";
  copy.copyPage = page.Get();
  EXPECT_EQ(copy.GetMouseHandler({900, 700}), &copy.moveHandler);
}

TEST_F(WrapperEditing, AFishSwimmingLeftIsMirroredAndResized) {
  QN_FishMediaCtrl fish;
  fish.size.StoreQuietly(40);
  Particle particle;
  particle.sizeFactor = 1;
  particle.imageAspect = 0.5f;
  particle.velocity = D3DXVECTOR3(-3, 0, 0);

  // With size 40 the expected half width is 20, and with aspect 0.5 the half height is 10.
  RefreshEditedParticle(fish, particle);
  // Leftward velocity makes the half width negative, which mirrors the picture.
  EXPECT_EQ(particle.halfWidth, -20.0f);
  EXPECT_EQ(particle.halfHeight, 10.0f);
  particle.velocity.x = 3;
  // Turning the velocity back to the right makes the half width positive again.
  RefreshEditedParticle(fish, particle);
  EXPECT_EQ(particle.halfWidth, 20.0f);
}

}  // namespace
