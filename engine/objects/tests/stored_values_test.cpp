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
#include "objects/QN_GlowingObj.h"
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

}  // namespace
