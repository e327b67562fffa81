// Damaged projects that hold one object of every scene class (the library's
// catalogue templates, sounds among them), one slide under every light and
// every effect: truncations and a thousand deterministic mutations,
// through the archive stream (the editor's) and the players' readers (memory
// block and file); the editor's document, with its own readers, meets the
// same damage beside the editor. Each read ends in a whole project or in the stream's own
// failure: no crash, no byte read past the block, nothing left behind, and no
// allocation beyond a small multiple of the project's size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "EveryClassScene.h"
#include "TestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_DocResManager.h"
#include "render/QN_SlideShow_Light.h"

namespace {

enum class Outcome { Read, Failed };

const Bytes& Valid() {
  static const Bytes bytes = WriteThroughArchive(WriteEveryClassProject);
  return bytes;
}

Outcome ReadAndDrop(ReaderKind kind, const Bytes& bytes) {
  QN_DocResManager* const currentBefore = CurrentDocResManager();
  const long long allocationsBefore = LiveAllocations();
  ResetLargestAllocation();
  Outcome outcome = Outcome::Read;
  try {
    ReadThrough(kind, bytes, [](QN_IOF_Virtual& stream) {
      QN_SlideShow_Light root;
      const auto resources = ReadProject(
          stream, [&](QN_IOF_Virtual& in, int version) { QN_SlideShow_Light::ReadFields(in, root, version); });
    });
  } catch (...) {
    if (!IsStreamFailure(std::current_exception())) throw;
    outcome = Outcome::Failed;
  }
  EXPECT_EQ(CurrentDocResManager(), currentBefore);
  EXPECT_EQ(LiveAllocations(), allocationsBefore);
  EXPECT_LE(LargestAllocation(), ProjectReadAllocationLimit(bytes.size()));
  return outcome;
}

// Registries and other lazily made statics exist before anything is counted.
class EveryClassProjectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (ReaderKind kind : kAllReaders) ReadAndDrop(kind, Valid());
  }
};

class EveryClassProject : public EveryClassProjectTest, public ::testing::WithParamInterface<ReaderKind> {};

TEST_P(EveryClassProject, ValidProjectReadsWithEveryClass) {
  ASSERT_GT(Valid().size(), 1000u);
  EXPECT_EQ(ReadAndDrop(GetParam(), Valid()), Outcome::Read);
  std::size_t objects = 0, sounds = 0;
  ReadThrough(GetParam(), Valid(), [&](QN_IOF_Virtual& stream) {
    QN_SlideShow_Light root;
    const auto resources = ReadProject(
        stream, [&](QN_IOF_Virtual& in, int version) { QN_SlideShow_Light::ReadFields(in, root, version); });
    ASSERT_EQ(root.slides.size(), std::size(kEveryLightKind));
    objects = root.slides[0]->objectRecords.size();
    sounds = root.slides[0]->soundRecords.size();
  });
  EXPECT_EQ(objects + sounds, MakeEveryTemplate(true).size());
  EXPECT_GT(sounds, 0u);
}

INSTANTIATE_TEST_SUITE_P(AllReaders, EveryClassProject, ::testing::ValuesIn(kAllReaders),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// The damage takes long to read: each reader's cases are cut into interleaved
// slices, each a test of its own.
constexpr int kSlices = 4;

class EveryClassProjectDamage : public EveryClassProjectTest,
                                public ::testing::WithParamInterface<std::tuple<ReaderKind, int>> {
 protected:
  static ReaderKind Reader() { return std::get<0>(GetParam()); }
  static CaseSlice Slice() { return {std::get<1>(GetParam()), kSlices}; }
};

// Every length through the first records (headers, counts, the first
// slides), then every 13th: the project is large (its sounds carry their
// sample bytes) and each read costs its length.
TEST_P(EveryClassProjectDamage, TruncationsFailCleanly) {
  const Bytes& valid = Valid();
  for (std::size_t length = 0, number = 0; length < valid.size(); length += length < 4096 ? 1 : 13, ++number) {
    if (!Slice().Holds(number)) continue;
    SCOPED_TRACE(length);
    EXPECT_EQ(ReadAndDrop(Reader(), Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))),
              Outcome::Failed);
    if (HasFailure()) break;
  }
}

// The same sequence of mutations in every slice; each slice reads its own.
TEST_P(EveryClassProjectDamage, MutationsReadWholeOrFailCleanly) {
  constexpr int kMutations = 1000;
  TestRandom random(20261215);
  int read = 0, failed = 0;
  for (int i = 0; i < kMutations; ++i) {
    const Bytes damaged = MutateBytes(Valid(), random);
    if (!Slice().Holds(static_cast<std::size_t>(i))) continue;
    SCOPED_TRACE("mutation " + std::to_string(i));
    ++read;
    if (ReadAndDrop(Reader(), damaged) == Outcome::Failed) ++failed;
    if (HasFailure()) break;
  }
  std::printf("%s: %d of %d mutations failed cleanly, the rest read whole (project of %zu bytes)\n", NameOf(Reader()),
              failed, read, Valid().size());
}

INSTANTIATE_TEST_SUITE_P(AllReaders, EveryClassProjectDamage,
                         ::testing::Combine(::testing::ValuesIn(kAllReaders), ::testing::Range(0, kSlices)),
                         [](const auto& info) {
                           return std::string(NameOf(std::get<0>(info.param))) + "_" +
                                  std::to_string(std::get<1>(info.param) + 1);
                         });

}  // namespace
