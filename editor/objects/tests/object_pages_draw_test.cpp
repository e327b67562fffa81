// What a change on a property page does to the preview: the page of the
// runtime object's own wrapper is changed as a user would, and the next frame
// shows it (read back from the device).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "PageTestSupport.h"
#include "SpriteDrawing.h"
#include "SpriteTestSupport.h"
#include "StaticMediaCtrls.h"
#include "core/UndoStack.h"

namespace {

constexpr D3DCOLOR kRed = 0xFFFF0000u;
const ResourceKey kImage{L"red.png", 1};

class PageChangesInThePreview : public SpriteDrawingTest {
 protected:
  void SetUp() override {
    SpriteDrawingTest::SetUp();
    if (HasFatalFailure()) return;
    PlacePicture(manager_, kImage, {MakeSolidTexture(8, 8, kRed)}, 8, 8);
  }
  void TearDown() override { ClearUndoStack(); }

  PageParent parent_;
};

// A red picture of 16 pixels placed in the middle of the scene.
void PlaceRedSquare(QN_StatObjMediaCtrl& statue) {
  statue.image.AssignKey(kImage);
  statue.size.SetValue(16, nullptr);
  statue.positioned = false;
}

TEST_F(PageChangesInThePreview, SizeAndTransparencyTypedOnThePagesShowAtTheNextFrame) {
  struct Case {
    const char* name;
    std::size_t page;
    int edit;
    const wchar_t* typed;
    UINT x, y;
    Rgb before, after;
  };
  const Rgb red{255, 0, 0}, grey{128, 128, 128};
  for (const Case& c : {Case{"size", 0, 1037, L"32", 20, 12, grey, red},
                        Case{"transparency", 1, 1066, L"100", 32, 24, red, grey}}) {
    QN_StatObjMediaCtrl read;
    PlaceRedSquare(read);
    const auto runtime = MakeRuntime(read);
    auto& edited = dynamic_cast<QN_StatObjMediaCtrl&>(runtime->Sprite());
    TestPagePanel panel(parent_);
    edited.BuildPages(panel);
    ASSERT_GT(panel.pages.size(), c.page) << c.name;

    runtime->Update(0.1f);
    EXPECT_TRUE(Near(Draw(*runtime).At(c.x, c.y), c.before)) << c.name;
    TypeInto(*panel.pages[c.page], c.edit, c.typed);
    runtime->Update(0.2f);
    EXPECT_TRUE(Near(Draw(*runtime).At(c.x, c.y), c.after)) << c.name;
    EXPECT_EQ(TheUndoStack().Size(), 1u) << c.name;
  }
}

}  // namespace
