// Drag handlers: what each reads and sets, which handle the mouse takes, and
// how a drag becomes one undo step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DragHandlers.h"
#include "DragTestSupport.h"
#include "ParamTestSupport.h"

// This is global so that EXPECT_EQ on POINT values finds it, since POINT has no equality of its
// own.
bool operator==(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

namespace {

class DragTest : public ::testing::Test {
 protected:
  // The undo stack and the drag state are program-wide, so each test starts from empty ones and
  // leaves empty ones behind.
  DragTest() { Reset(); }
  ~DragTest() override {
    Reset();
    // Some tests install a mapping on the stack, which must not outlive them.
    InstallScreenMapping(nullptr);
  }

  static void Reset() {
    ClearUndoStack();
    TheDragState() = DragState{};
  }

};

TEST_F(DragTest, AWholeDragIsOneUndoStepThatUndoAndRedoWalk) {
  MediaParamTB<POINT> point{POINT{10, 20}};
  QN_MovePointHandler handler(point);
  SetActiveHandler(&handler);

  // The grab offset is kept: the handle moves by the mouse's movement.
  DragStep({15, 25}, 0);
  // The hover at (15, 25) over the handle at (10, 20) took the grab offset (5, 5).
  BeginHandlerDrag({15, 25});
  // The first held move after the press only takes the offset again, because the previous move had
  // no button.
  DragStep({15, 25}, MK_LBUTTON);
  // This move records the step and then moves the handle to (20 - 5, 30 - 5) = (15, 25).
  DragStep({20, 30}, MK_LBUTTON);
  // The handle goes to (45 - 5, 65 - 5) = (40, 60), and the drag is still the one step.
  DragStep({45, 65}, MK_LBUTTON);
  EndHandlerDrag({45, 65});

  EXPECT_EQ(point.Value(), (POINT{40, 60}));
  EXPECT_EQ(TheUndoStack().Size(), 1u);
  UndoLastStep();
  EXPECT_EQ(point.Value(), (POINT{10, 20}));
  RedoNextStep();
  EXPECT_EQ(point.Value(), (POINT{40, 60}));
}

TEST_F(DragTest, AClickWithoutMovementRecordsNothing) {
  MediaParamTB<POINT> point{POINT{10, 20}};
  QN_MovePointHandler handler(point);
  SetActiveHandler(&handler);

  DragStep({10, 20}, 0);
  BeginHandlerDrag({10, 20});
  // A single held move only sets the pending record, and no second held move comes to carry it
  // out.
  DragStep({10, 20}, MK_LBUTTON);
  EndHandlerDrag({10, 20});

  EXPECT_EQ(TheUndoStack().Size(), 0u);
  EXPECT_FALSE(TheDragState().dragInProgress);
}

TEST_F(DragTest, MovingWithTheButtonHeldAndNoActiveHandlerDoesNothing) {
  // With no active handler DragStep only keeps the flags and reports false.
  EXPECT_FALSE(DragStep({5, 5}, MK_LBUTTON));
  EXPECT_FALSE(DragStep({50, 50}, MK_LBUTTON));
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

TEST_F(DragTest, TwentyOneDragsLeaveTwentyStepsAndTheFirstIsLost) {
  MediaParamTB<POINT> point{POINT{0, 0}};
  QN_MovePointHandler handler(point);
  SetActiveHandler(&handler);
  // Each drag moves the point 10 pixels further: from 0 to 10, then to 20, up to 210.
  for (int i = 1; i <= 21; ++i) SimulateDrag({(i - 1) * 10, 0}, {i * 10, 0});

  EXPECT_EQ(TheUndoStack().Size(), 20u);
  EXPECT_EQ(handler.History().Size(), 20u);
  while (TheUndoStack().CanUndo()) UndoLastStep();
  // Only 20 steps are kept, so undoing them all stops after the first drag, at 10 rather than 0.
  EXPECT_EQ(point.Value(), (POINT{10, 0}));
}

TEST_F(DragTest, ACursorQueryChoosesAnewExceptDuringADrag) {
  MediaParamTB<POINT> point{POINT{0, 0}};
  QN_MovePointHandler handler(point);
  SetActiveHandler(&handler);
  // The press sets dragInProgress, so the following query must keep the dragged handler.
  BeginHandlerDrag({0, 0});
  EXPECT_FALSE(BeginCursorQuery());
  EXPECT_EQ(ActiveMouseHandler(), &handler);
  EndHandlerDrag({0, 0});
  EXPECT_TRUE(BeginCursorQuery());
  EXPECT_EQ(ActiveMouseHandler(), nullptr);
}

TEST_F(DragTest, ADestroyedHandlerIsNoLongerActiveNorOnTheStack) {
  MediaParamTB<POINT> point{POINT{0, 0}};
  auto handler = std::make_unique<QN_MovePointHandler>(point);
  SetActiveHandler(handler.get());
  SimulateDrag({0, 0}, {5, 5});
  // Destroying the handler clears the active handler and also takes its step off the undo stack.
  handler.reset();

  EXPECT_EQ(ActiveMouseHandler(), nullptr);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
}

// A handler dragged while it goes ends its drag; one that goes while
// another is dragged leaves that drag alone.
TEST_F(DragTest, OnlyTheActiveHandlersDestructionEndsTheDrag) {
  MediaParamTB<POINT> point{POINT{0, 0}};
  MediaParamTB<POINT> otherPoint{POINT{50, 50}};
  auto dragged = std::make_unique<QN_MovePointHandler>(point);
  auto other = std::make_unique<QN_MovePointHandler>(otherPoint);
  SetActiveHandler(dragged.get());
  BeginHandlerDrag({0, 0});
  // other is not the active handler, so its destructor leaves the drag state alone.
  other.reset();
  EXPECT_EQ(ActiveMouseHandler(), dragged.get());
  EXPECT_TRUE(TheDragState().dragInProgress);
  dragged.reset();
  EXPECT_EQ(ActiveMouseHandler(), nullptr);
  EXPECT_FALSE(TheDragState().dragInProgress);
}

// --- each handler's position ------------------------------------------------

struct HeightCase {
  LONG y;
  unsigned int value;
};

TEST_F(DragTest, HeightFollowsTheMouseFourPixelsAStepWithinZeroToHundred) {
  MediaParamTB<unsigned int> height{50};
  QN_HeightHandler handler(height);
  // The value is 100 plus y over four, kept within 0 to 100. So -3 still gives 100, -7 gives 99,
  // -200 gives 50, and both -1000 and 80 are clamped. The x of 123 is ignored.
  for (const HeightCase c : {HeightCase{0, 100}, {-4, 99}, {-3, 100}, {-7, 99}, {-200, 50}, {-400, 0},
                             {-1000, 0}, {80, 100}}) {
    handler.MoveTo({123, c.y});
    EXPECT_EQ(height.Value(), c.value) << "y " << c.y;
    // The position is the inverse of that mapping with x at 0; for example, a value of 99 reads as
    // y -4.
    EXPECT_EQ(handler.GetPosition(), (POINT{0, 4 * static_cast<LONG>(c.value) - 400}));
  }
}

TEST_F(DragTest, HeightDraggedFourPixelsUpLowersTheValueByOne) {
  MediaParamTB<unsigned int> height{60};
  QN_HeightHandler handler(height);
  SetActiveHandler(&handler);
  // The grab offset absorbs the handle's own position, so only the 4-pixel rise counts.
  SimulateDrag({7, 300}, {7, 296});
  EXPECT_EQ(height.Value(), 59u);
  UndoLastStep();
  EXPECT_EQ(height.Value(), 60u);
}

TEST_F(DragTest, MovePointTellsEveryObserverButItself) {
  MediaParamTB<POINT> point{POINT{1, 2}};
  QN_MovePointHandler handler(point);
  ProbeControl probe;
  probe.Observe(&point);

  handler.MoveTo({7, 8});
  // Moving to the same point again changes nothing, and the probe sees no second change.
  handler.MoveTo({7, 8});

  EXPECT_EQ(point.Value(), (POINT{7, 8}));
  EXPECT_EQ(handler.GetPosition(), (POINT{7, 8}));
  EXPECT_EQ(probe.changes, 1);
  // The change names the handler as its source, which is what lets the drag record its own step.
  EXPECT_EQ(probe.lastSource, &handler);
}

TEST_F(DragTest, MoveObjectSetsTheRectanglesPositionThroughTheScreenMapping) {
  TestMapping mapping;
  InstallScreenMapping(&mapping);
  MediaRectangle rect;
  QN_MoveObjHandler handler(rect);

  handler.MoveTo({250, 125});  // back buffer (500, 250), picture (200, 100)

  EXPECT_EQ(rect.x.Value(), 200);
  EXPECT_EQ(rect.y.Value(), 100);
  EXPECT_EQ(handler.GetPosition(), (POINT{250, 125}));
}

TEST_F(DragTest, DraggingACornerMovesOnlyItsTwoEdgesAndUndoRestoresThem) {
  TestMapping mapping;
  InstallScreenMapping(&mapping);
  MediaRectangle rect;
  PlaceRectangle(rect, 100, 200, 50, 150);
  QN_ReSizeObjHandler resize(rect);
  SetActiveHandler(&resize.bottomRight);

  // 10 output pixels are 10 picture pixels under this mapping (x2 then /2).
  const POINT corner = resize.bottomRight.GetPosition();
  // The drag is 10 right and 5 down from the corner, which under this mapping moves right from 200
  // to 210 and bottom from 150 to 155.
  SimulateDrag(corner, {corner.x + 10, corner.y + 5});

  EXPECT_EQ(rect.left.Value(), 100);
  EXPECT_EQ(rect.top.Value(), 50);
  EXPECT_EQ(rect.right.Value(), 210);
  EXPECT_EQ(rect.bottom.Value(), 155);
  UndoLastStep();
  EXPECT_EQ(rect.right.Value(), 200);
  EXPECT_EQ(rect.bottom.Value(), 150);
}

struct CornerCase {
  const char* name;
  QN_CornerDragHandler QN_ReSizeObjHandler::*corner;
  int left, right, top, bottom;
  int cursor;
};

TEST_F(DragTest, EachCornerSetsItsOwnEdgesAndShowsItsCursor) {
  // Each row names a corner through a member pointer and gives the edges expected after MoveTo((5,
  // 6)): only that corner's two edges take 5 and 6. The top-left and bottom-right corners show the
  // diagonal cursor; the other two show the anti-diagonal one.
  const CornerCase cases[] = {
      {"top-left", &QN_ReSizeObjHandler::topLeft, 5, 200, 6, 150, 196},
      {"bottom-right", &QN_ReSizeObjHandler::bottomRight, 100, 5, 50, 6, 196},
      {"bottom-left", &QN_ReSizeObjHandler::bottomLeft, 5, 200, 50, 6, 197},
      {"top-right", &QN_ReSizeObjHandler::topRight, 100, 5, 6, 150, 197},
  };
  for (const CornerCase& c : cases) {
    MediaRectangle rect;
    PlaceRectangle(rect, 100, 200, 50, 150);
    QN_ReSizeObjHandler resize(rect);
    QN_CornerDragHandler& corner = resize.*c.corner;

    corner.MoveTo({5, 6});

    EXPECT_EQ(rect.left.Value(), c.left) << c.name;
    EXPECT_EQ(rect.right.Value(), c.right) << c.name;
    EXPECT_EQ(rect.top.Value(), c.top) << c.name;
    EXPECT_EQ(rect.bottom.Value(), c.bottom) << c.name;
    EXPECT_EQ(corner.GetPosition(), (POINT{5, 6})) << c.name;
    EXPECT_EQ(corner.CursorId(), c.cursor) << c.name;
  }
}

TEST_F(DragTest, ScenePointsMoveInPixelsWithZeroDepth) {
  TestMapping mapping;
  InstallScreenMapping(&mapping);
  MediaParamT<D3DXVECTOR3> point{D3DXVECTOR3(10, 20, 7)};
  QN_DXPointHandler handler(point);
  ProbeControl probe;
  probe.Observe(&point);

  EXPECT_EQ(handler.GetPosition(), (POINT{60, 45}));  // view (120, 90) / 2
  handler.MoveTo({150, 75});

  // The depth of 7 is dropped to 0.
  EXPECT_EQ(point.Value(), D3DXVECTOR3(100, 50, 0));
  // The move has no source, so it records no undo step.
  EXPECT_EQ(probe.lastSource, nullptr);
  EXPECT_EQ(TheUndoStack().Size(), 0u) << "a move with no source is no step of its own";
}

TEST_F(DragTest, CompositeHandlersHaveNoPositionOfTheirOwn) {
  MediaRectangle rect;
  MediaQuad quad;
  QN_ReSizeObjHandler resize(PlaceRectangle(rect, 1, 2, 3, 4));
  QN_DXQuadHandler quadHandler(quad);
  // The corner handlers, not the composite, own the positions. Moving the composite changes no
  // edge, and its position stays (0, 0).
  resize.MoveTo({9, 9});
  quadHandler.MoveTo({9, 9});
  EXPECT_EQ(resize.GetPosition(), (POINT{0, 0}));
  EXPECT_EQ(quadHandler.GetPosition(), (POINT{0, 0}));
  EXPECT_EQ(rect.left.Value(), 1);
}

// --- which handle takes the mouse -------------------------------------------

TEST_F(DragTest, ReachIsUnderThirtyPixelsInBothDirections) {
  MediaParamTB<D3DXVECTOR3> point{D3DXVECTOR3(100, 100, 0)};
  QN_DXPointHandler handler(point);
  struct ReachCase {
    POINT mouse;
    bool takes;
  };
  // Reach is under 30 in both x and y. A point 29 off in each direction takes the handle, while 30
  // off in one direction does not.
  for (const ReachCase c : {ReachCase{{100, 100}, true}, {{129, 71}, true}, {{130, 100}, false},
                            {{100, 70}, false}, {{71, 129}, true}}) {
    EXPECT_EQ(handler.HitTest(c.mouse), c.takes ? &handler : nullptr) << c.mouse.x << ", " << c.mouse.y;
    // A miss leaves no active handler, even right after a hit.
    EXPECT_EQ(ActiveMouseHandler(), c.takes ? &handler : nullptr);
  }
}

TEST_F(DragTest, OverlappingCornersGoTopLeftTopRightBottomRightBottomLeft) {
  MediaRectangle rect;
  QN_ReSizeObjHandler resize(rect);
  struct OrderCase {
    int left, right, top, bottom;
    QN_MouseHandler* expected;
  };
  // The mouse at (20, 20); the corners within reach vary.
  for (const OrderCase c : {OrderCase{0, 30, 0, 30, &resize.topLeft}, {100, 30, 0, 30, &resize.topRight},
                            {100, 30, 100, 30, &resize.bottomRight}, {0, 100, 100, 30, &resize.bottomLeft},
                            {100, 100, 100, 100, nullptr}}) {
    // The mouse is at (20, 20). The first row puts all four corners within reach, and top-left
    // wins. The second moves the left edge to 100, leaving top-right and bottom-right within
    // reach, and top-right wins. The third leaves only bottom-right, and the fourth only
    // bottom-left. The last row puts every corner out of reach.
    PlaceRectangle(rect, c.left, c.right, c.top, c.bottom);
    EXPECT_EQ(resize.HitTest({20, 20}), c.expected);
    EXPECT_EQ(ActiveMouseHandler(), c.expected);
  }
}

TEST_F(DragTest, AHandlerBeingDraggedKeepsTheMouse) {
  MediaRectangle rect;
  QN_ReSizeObjHandler resize(PlaceRectangle(rect, 0, 10, 0, 10));
  MediaQuad quad;
  quad.corners[2].StoreQuietly(D3DXVECTOR3(500, 500, 0));
  QN_DXQuadHandler quadHandler(quad);
  SetActiveHandler(&resize.topLeft);
  resize.topLeft.SetDragging(true);

  // While topLeft is being dragged, the quad's hit test returns the dragged handler even over its
  // own corner.
  EXPECT_EQ(quadHandler.HitTest({500, 500}), &resize.topLeft);
  resize.topLeft.SetDragging(false);
  EXPECT_EQ(quadHandler.HitTest({500, 500}), &quadHandler.corners[2]);
  // Nothing is within reach of (300, 300), and since topLeft was no longer being dragged, the
  // active handler is cleared.
  EXPECT_EQ(quadHandler.HitTest({300, 300}), nullptr);
}

TEST_F(DragTest, ActivatingKeepsAHandlerThatIsBeingDragged) {
  MediaRectangle rect;
  QN_MoveObjHandler first(rect);
  QN_MoveObjHandler second(rect);
  first.SetDragging(true);
  // With nothing active, first becomes active even though it was marked as dragging.
  EXPECT_EQ(ActivateHandler(first), &first);
  EXPECT_FALSE(first.Dragging()) << "a newly activated handler starts without the button";
  first.SetDragging(true);
  // A dragged first handler keeps the mouse, so offering second returns first.
  EXPECT_EQ(ActivateHandler(second), &first);
  first.SetDragging(false);
  EXPECT_EQ(ActivateHandler(second), &second);
}

// --- one mechanism for every handler ---------------------------------------

TEST_F(DragTest, SimpleDragerStoresEveryMoveAndTellsEveryObserver) {
  auto drager = std::make_unique<SimpleDrager>();
  ProbeControl probe;
  probe.Observe(&drager->position);
  // Unlike the parameter handlers, SimpleDrager notifies on every move, even a repeated one, and
  // it gives no source.
  drager->MoveTo({3, 4});
  drager->MoveTo({3, 4});

  EXPECT_EQ(drager->GetPosition(), (POINT{3, 4}));
  EXPECT_EQ(probe.changes, 2);
  EXPECT_EQ(probe.lastSource, nullptr);

  // Driven like every other handler, it records no step of its own.
  SetActiveHandler(drager.get());
  DragStep({13, 14}, 0);
  BeginHandlerDrag({13, 14});
  DragStep({13, 14}, MK_LBUTTON);
  DragStep({23, 34}, MK_LBUTTON);
  // The hover at (13, 14) over (3, 4) gives the offset (10, 10), so the held move to (23, 34)
  // lands at (13, 24).
  EXPECT_EQ(drager->GetPosition(), (POINT{13, 24}));
  EXPECT_EQ(TheUndoStack().Size(), 0u);

  probe.Observe(nullptr);
  // The drag was never ended, so the destructor alone clears both the active handler and
  // dragInProgress.
  drager.reset();
  EXPECT_EQ(TheDragState().activeHandler, nullptr);
  EXPECT_FALSE(TheDragState().dragInProgress);
}

// The light editors' handlers are the same kind of handler as the objects':
// the mouse drives them through the one active handler, and a drag of them is
// one undo step.
TEST_F(DragTest, EveryHandlerIsDrivenThroughTheOneActiveHandler) {
  MediaParamTB<unsigned int> height{50u};
  MediaParamTB<POINT> ball{POINT{100, 100}};
  QN_HeightHandler heightHandler(height, 177);
  QN_MovePointHandler ballHandler(ball);
  struct Case {
    const char* name;
    QN_MouseEventHandler& driven;
    QN_MouseHandler& handler;
  };
  for (const Case& c : {Case{"height", heightHandler, heightHandler}, Case{"ball", ballHandler, ballHandler}}) {
    SCOPED_TRACE(c.name);
    Reset();
    const POINT before = c.driven.GetPosition();
    EXPECT_EQ(ActivateHandler(c.handler), &c.handler);
    DragStep({before.x, before.y}, 0);
    BeginHandlerDrag({before.x, before.y});
    DragStep({before.x, before.y}, MK_LBUTTON);
    // For the height handler, moving 8 pixels up changes the value by two steps of four pixels.
    DragStep({before.x + 8, before.y - 8}, MK_LBUTTON);
    EndHandlerDrag({before.x + 8, before.y - 8});
    EXPECT_NE(c.driven.GetPosition(), before);
    EXPECT_EQ(TheUndoStack().Size(), 1u);
    UndoLastStep();
    EXPECT_EQ(c.driven.GetPosition(), before);
  }
  // After each undo the values are back where the loop found them.
  EXPECT_EQ(height.Value(), 50u);
  EXPECT_EQ(ball.Value(), (POINT{100, 100}));
}

}  // namespace
