// The preview's mouse over a slide: which drag handler the cursor query makes
// active (the light's, or the selected object's first where the light lets
// objects take the mouse first), a press and drag that move the flame, and
// which object's edit handles the slide draws.
#include <utility>
#include <vector>

#include "DragHandlers.h"
#include "FireLightMedia2.h"
#include "GlobeMedia.h"
#include "SceneRootTestSupport.h"

namespace {

// An object whose editable part offers a handler wherever the mouse is.
class HandledRecord : public TestObjectRecord {
 public:
  HandledRecord() : TestObjectRecord(L"handled") {}
  QN_MouseHandler* GetMouseHandler(POINT) override { return ActivateHandler(handler); }

  MediaParamTB<POINT> place{POINT{0, 0}};
  QN_MovePointHandler handler{place};
};

class PreviewMouse : public SceneRootTest {
 protected:
  PreviewMouse() {
    TheDragState() = DragState{};
    root.ShowFirstSlide();
  }
  ~PreviewMouse() override { TheDragState() = DragState{}; }

  QN_SlideMedia& Slide() { return root.SlideInUse(); }
  // A selected object with a handler of its own.
  HandledRecord& AddHandledObject() {
    auto* record = new HandledRecord;
    Slide().objects.emplace_back(std::make_unique<TestObject>(std::unique_ptr<QN_ABObj_Constructor>(record)));
    Slide().ObjectList().SelectItem(0);
    return *record;
  }

  QN_SlideShow_Media root;
};

TEST_F(PreviewMouse, CursorQueryChoosesTheHandlerThatTheLightAllows) {
  HandledRecord& object = AddHandledObject();
  EXPECT_TRUE(Slide().SetCursorAt(POINT{5, 5}));  // the plain light lets objects go first
  EXPECT_EQ(ActiveMouseHandler(), &object.handler);
  Slide().ObjectList().SelectItem(-1);
  EXPECT_FALSE(Slide().SetCursorAt(POINT{5, 5}));  // and offers no handler itself
  EXPECT_EQ(ActiveMouseHandler(), nullptr);
  Slide().ObjectList().SelectItem(0);

  Slide().lightKind.SetValue(kGlassBallLight, &user);
  auto& ball = static_cast<GlobeMedia&>(*Slide().light);
  EXPECT_TRUE(Slide().SetCursorAt(POINT{5, 5}));
  EXPECT_EQ(ActiveMouseHandler(), &ball.DragHandler());  // the ball moves

  ball.ballHidden.SetValue(1, nullptr);  // scene edit mode: the object first
  EXPECT_TRUE(Slide().SetCursorAt(POINT{5, 5}));
  EXPECT_EQ(ActiveMouseHandler(), &object.handler);

  ball.camera.mode.SetValue(QNM_Camera::kDrifting, nullptr);
  EXPECT_FALSE(Slide().SetCursorAt(POINT{5, 5}));
  EXPECT_EQ(ActiveMouseHandler(), nullptr);
}

TEST_F(PreviewMouse, HandlerBeingDraggedKeepsTheCursor) {
  Slide().lightKind.SetValue(kFlameLight, &user);
  auto& flame = static_cast<FireLightMedia2&>(*Slide().light);
  ASSERT_TRUE(Slide().SetCursorAt(POINT{0, 0}));
  flame.DragHandler().SetDragging(true);
  HandledRecord& object = AddHandledObject();
  EXPECT_TRUE(Slide().SetCursorAt(POINT{0, 0}));
  EXPECT_EQ(ActiveMouseHandler(), &flame.DragHandler());
  EXPECT_NE(ActiveMouseHandler(), &object.handler);
}

TEST_F(PreviewMouse, PressAndDragMoveTheFlameAsOneUndoStep) {
  Slide().lightKind.SetValue(kFlameLight, &user);
  ClearUndoStack();
  auto& flame = static_cast<FireLightMedia2&>(*Slide().light);
  EXPECT_EQ(flame.DragHandler().CursorId(), kHeightCursor);
  const POINT grab{0, -400};  // where offset 0 lies
  ASSERT_TRUE(Slide().SetCursorAt(grab));
  root.MouseDown(grab);
  EXPECT_TRUE(TheDragState().dragInProgress);
  DragStep(grab, MK_LBUTTON);
  DragStep(POINT{0, -360}, MK_LBUTTON);
  EndHandlerDrag(POINT{0, -360});
  EXPECT_EQ(flame.fireOffset.Value(), 10u);
  EXPECT_EQ(TheUndoStack().Size(), 1u);

  UndoLastStep();
  EXPECT_EQ(flame.fireOffset.Value(), 0u);
}

// An object that records the edit handles it was asked to draw, and names
// itself as its edit target.
class HandlesObject : public TestObject {
 public:
  HandlesObject(RECT area, std::vector<std::pair<const QN_ABObj*, bool>>& log)
      : TestObject(std::make_unique<TestObjectRecord>(L"handles", area)), log_(log) {}
  void DrawEditHandles(QN_ABRender*, bool handlesOnly) override { log_.emplace_back(this, handlesOnly); }
  QN_ABObj* GetEditTarget() override { return this; }

 private:
  std::vector<std::pair<const QN_ABObj*, bool>>& log_;
};

TEST_F(PreviewMouse, EditHandlesAreThoseOfTheObjectUnderTheCursorElseOfTheSelected) {
  std::vector<std::pair<const QN_ABObj*, bool>> drawn;
  Slide().objects.emplace_back(std::make_unique<HandlesObject>(RECT{0, 0, 10, 10}, drawn));
  Slide().objects.emplace_back(std::make_unique<HandlesObject>(RECT{20, 0, 30, 10}, drawn));
  const QN_ABObj* left = Slide().objects[0].get();
  const QN_ABObj* right = Slide().objects[1].get();
  POINT cursor{5, 5};
  Slide().ObjectList().preview.cursorInView = [&] { return cursor; };
  Slide().ObjectList().SelectItem(1);

  const struct {
    POINT cursor;
    bool editMode;
    bool drifting;
    std::vector<std::pair<const QN_ABObj*, bool>> expected;
  } cases[] = {
      {{5, 5}, true, false, {{left, true}}},      // under the cursor
      {{25, 5}, true, false, {{right, true}}},    // the selected one, under the cursor
      {{50, 50}, true, false, {{right, false}}},  // none under it: the selected one's target
      {{5, 5}, false, false, {}},                 // no edit mode
      {{5, 5}, true, true, {}},                   // the camera drifts
  };
  for (const auto& c : cases) {
    cursor = c.cursor;
    Slide().light->camera.mode.SetValue(c.drifting ? QNM_Camera::kDrifting : 0, nullptr);
    drawn.clear();
    Slide().Render(c.editMode, false);
    EXPECT_EQ(drawn, c.expected) << c.cursor.x << "," << c.cursor.y;
  }
}

}  // namespace
