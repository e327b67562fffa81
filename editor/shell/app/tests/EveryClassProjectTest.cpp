// Damaged projects that hold one object of every scene class under every
// light, read by the editor: the document's steps over an archive, with the
// editor's own readers making its wrappers. The same damage as the players'
// readers meet (every_class_project_test): each open ends in a whole project
// or in the archive's own failure, with no crash, no block left behind and no
// allocation beyond a small multiple of the project's size.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "EveryClassScene.h"
#include "SceneRootTestSupport.h"

namespace {

enum class Outcome { Read, Failed };

const Bytes& Valid() {
  static const Bytes bytes = WriteThroughArchive(WriteEveryClassProject);
  return bytes;
}

class EveryClassProjectInEditor : public SceneRootTest {
 protected:
  // Lazily made program-wide tables (the libraries a project's objects map
  // once per program among them) exist before the heap is counted.
  EveryClassProjectInEditor() {
    Read(Valid());
    Bytes cut = Valid();
    cut.pop_back();
    Read(cut);
  }

  // Reads bytes into a root of its own, gone again (and no manager published)
  // when it returns.
  static Outcome Read(const Bytes& bytes) {
    Outcome outcome = Outcome::Read;
    {
      auto root = std::make_unique<QN_SlideShow_Media>();
      ResetLargestAllocation();
      try {
        LoadProjectBytes(*root, bytes);
      } catch (...) {
        if (!IsStreamFailure(std::current_exception())) throw;
        outcome = Outcome::Failed;
      }
    }
    PublishDocResManager(nullptr);
    return outcome;
  }

  Outcome Open(const Bytes& bytes) {
    const long long liveBefore = LiveAllocations();
    const Outcome outcome = Read(bytes);
    EXPECT_LE(LargestAllocation(), ProjectReadAllocationLimit(bytes.size()));
    EXPECT_EQ(LiveAllocations(), liveBefore);
    return outcome;
  }
};

TEST_F(EveryClassProjectInEditor, ValidProjectOpensWithEveryClass) {
  QN_SlideShow_Media root;
  LoadProjectBytes(root, Valid());
  ASSERT_EQ(root.slides.size(), std::size(kEveryLightKind));
  for (const auto& slide : root.slides) EXPECT_FALSE(slide->objects.empty()) << slide->name.Value();
  PublishDocResManager(nullptr);
}

// The damage takes long to open: its cases are cut into interleaved slices,
// each a test of its own.
constexpr int kSlices = 4;

class EveryClassProjectDamageInEditor : public EveryClassProjectInEditor,
                                        public ::testing::WithParamInterface<int> {
 protected:
  static CaseSlice Slice() { return {GetParam(), kSlices}; }
};

// Every length through the first records, then a spread over the rest: each
// open writes the file and reads it whole.
TEST_P(EveryClassProjectDamageInEditor, TruncatedProjectsFailCleanly) {
  const Bytes& valid = Valid();
  for (std::size_t length = 0, number = 0; length < valid.size(); length += length < 2048 ? 1 : 61, ++number) {
    if (!Slice().Holds(number)) continue;
    SCOPED_TRACE(length);
    EXPECT_EQ(Open(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))), Outcome::Failed);
    if (HasFailure()) break;
  }
}

// The same sequence of mutations in every slice; each slice opens its own.
TEST_P(EveryClassProjectDamageInEditor, MutatedProjectsOpenWholeOrFailCleanly) {
  constexpr int kMutations = 1000;
  TestRandom random(20261215);
  int opened = 0, failed = 0;
  for (int i = 0; i < kMutations; ++i) {
    const Bytes damaged = MutateBytes(Valid(), random);
    if (!Slice().Holds(static_cast<std::size_t>(i))) continue;
    SCOPED_TRACE("mutation " + std::to_string(i));
    ++opened;
    if (Open(damaged) == Outcome::Failed) ++failed;
    if (HasFailure()) break;
  }
  std::printf("editor: %d of %d mutations failed cleanly, the rest opened whole (project of %zu bytes)\n", failed,
              opened, Valid().size());
}

INSTANTIATE_TEST_SUITE_P(Slices, EveryClassProjectDamageInEditor, ::testing::Range(0, kSlices),
                         [](const auto& info) { return std::to_string(info.param + 1); });

}  // namespace
