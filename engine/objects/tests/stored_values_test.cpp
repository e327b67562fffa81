// Values read from a project are bounded before anything uses them: a stored
// number that the editor never writes asks for no more memory or time than
// the largest one it does write.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "ObjectRecords.h"
#include "SpriteTestSupport.h"
#include "objects/ParticleGeomArray.h"
#include "objects/QN_DischargeFXConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_GlowingObj.h"
#include "objects/QN_StaticTextConstructor.h"
#include "objects/QN_WaterFX.h"

namespace {

template <class T>
std::unique_ptr<T> ReadBack(const QN_ABObj_Constructor& object) {
  auto read = ReadWholeObject(WriteRecord(object));
  auto* typed = dynamic_cast<T*>(read.get());
  if (!typed) return nullptr;
  read.release();
  return std::unique_ptr<T>(typed);
}

// A stored count of 0xFFFFFFFF once asked for about 170 GB of bolt segments,
// and a million spawned a million bolts of a million segments each; the count
// is read into the particle pages' range.
TEST(StoredValues, DischargeCountIsBoundedLikeEveryParticleCount) {
  for (const unsigned int stored : {1000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(stored);
    QN_DischargeFXConstructor discharge;
    discharge.count.StoreQuietly(stored);
    const auto read = ReadBack<QN_DischargeFXConstructor>(discharge);
    ASSERT_NE(read, nullptr);
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<QN_ABObj> runtime(read->CreateRuntimeObject());
    ASSERT_NE(runtime, nullptr);
    const auto& made = dynamic_cast<QN_DischargeFXConstructor&>(*runtime->Owner());
    EXPECT_EQ(made.OldBolt().size(), QN_BaseSpriteProp::kCountRange.high);
    EXPECT_EQ(made.NewBolt().size(), QN_BaseSpriteProp::kCountRange.high);
    runtime->Update(1.0);
    runtime->Update(1.5);
    // Generous for a loaded machine; the unbounded spawn took hours.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  }
}

TEST(StoredValues, DischargeBoltsFollowTheCountAndAreLaidOutOncePerChange) {
  QN_DischargeFXConstructor discharge;
  discharge.count.StoreQuietly(8);
  std::unique_ptr<QN_ABObj> runtime(discharge.CreateRuntimeObject());
  auto& made = dynamic_cast<QN_DischargeFXConstructor&>(*runtime->Owner());
  ASSERT_EQ(made.OldBolt().size(), 8u);
  made.count.SetValue(20, nullptr);
  EXPECT_EQ(made.OldBolt().size(), 20u);
  EXPECT_EQ(made.NewBolt().size(), 20u);
  made.count.SetValue(5, nullptr);  // fewer: the particles beyond keep still
  EXPECT_EQ(made.NewBolt().size(), 20u);
}

// The alpha byte is 255 - 2.55 x transparency: beyond 100 it wraps round to
// opaque again.
TEST(StoredValues, SpriteTransparencyIsReadInto0To100) {
  const struct {
    unsigned int stored;
    unsigned int read;
  } cases[] = {{0, 0}, {37, 37}, {100, 100}, {101, 100}, {250, 100}, {0xFFFFFFFFu, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TestSprites sprites;
    sprites.transparency.StoreQuietly(c.stored);
    const auto read = ReadBack<TestSprites>(sprites);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->transparency.Value(), c.read);
    EXPECT_EQ(read->transparency.Scaled(), static_cast<unsigned char>(static_cast<int>(255.0f - 2.55f * c.read)));
  }
}

// The surface formula divides by the perspective and by q - 1: the editor's
// 1..100 keeps both away from zero.
TEST(StoredValues, WaterPerspectiveIsReadInto1To100) {
  const struct {
    unsigned int stored;
    unsigned int read;
  } cases[] = {{0, 1}, {1, 1}, {20, 20}, {100, 100}, {10000, 100}, {0xFFFFFFFFu, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    QN_WaterFX water;
    water.perspective.StoreQuietly(c.stored);
    const auto read = ReadBack<QN_WaterFX>(water);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->perspective.Value(), c.read);
  }
}

// The whole text is drawn every frame: a stored text is read up to what the
// text page's edit accepts, and one the edit gives reads back whole.
TEST(StoredValues, StaticTextIsReadUpToWhatTheTextPageAccepts) {
  constexpr std::size_t longest = QN_StaticTextConstructor::kMaxTextLength;
  const struct {
    std::size_t stored;
    std::size_t read;
  } cases[] = {{0, 0}, {12, 12}, {longest, longest}, {longest + 1, longest}, {200000, longest}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    QN_StaticTextConstructor text;
    text.text.StoreQuietly(qn_string(c.stored, L'x'));
    const auto read = ReadBack<QN_StaticTextConstructor>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text.Value(), qn_string(c.read, L'x'));
  }
}

// A mode the editor's lists never give takes the setting's default; each
// offered mode reads back as it was saved.
TEST(StoredValues, UnknownModesTakeTheirDefaults) {
  for (const unsigned int stored : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(stored);
    QN_StaticTextConstructor text;
    text.horizontalAlignment.StoreQuietly(static_cast<int>(stored));
    text.verticalAlignment.StoreQuietly(static_cast<int>(stored));
    const auto read = ReadBack<QN_StaticTextConstructor>(text);
    ASSERT_NE(read, nullptr);
    const int expected = stored < 3 ? static_cast<int>(stored) : 0;
    EXPECT_EQ(read->horizontalAlignment.Value(), expected);
    EXPECT_EQ(read->verticalAlignment.Value(), expected);
    TestSprites sprites;
    sprites.blendMode.StoreQuietly(static_cast<int>(stored));
    const auto sprite = ReadBack<TestSprites>(sprites);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->blendMode.Value(), stored < 2 ? static_cast<int>(stored) : QN_BaseSpriteProp::kBlendNormal);
    // An edge without a rule would let a flow's sprites leave for good.
    QN_FlowConstructor flow;
    for (QN_BoundControl& edge : flow.edges) edge.mode.StoreQuietly(static_cast<int>(stored));
    const auto flowRead = ReadBack<QN_FlowConstructor>(flow);
    ASSERT_NE(flowRead, nullptr);
    for (const QN_BoundControl& edge : flowRead->edges)
      EXPECT_EQ(edge.mode.Value(), stored < 3 ? static_cast<int>(stored) : QN_BoundControl::kPassAndDisappear);
  }
}

}  // namespace
