// Damaged projects: every truncation of a valid project and thousands of
// deterministic mutations of it, through every reader. Each must end either in a
// complete project or in the stream's own failure: no crash, no byte read past
// the block (the memory reader's block ends at an inaccessible page), and no
// object or heap block left behind.
#include <gtest/gtest.h>

#include "TestRecords.h"
#include "TestSupport.h"
#include "core/ProjectFile.h"

namespace {

enum class Outcome { Read, Failed };

// Reads a whole project and drops it again; the counts of live objects and heap
// blocks must be back where they were.
Outcome ReadAndDrop(ReaderKind kind, const Bytes& bytes) {
  const int liveBefore = LiveCount::live;
  QN_DocResManager* const currentBefore = CurrentDocResManager();
  const long long allocationsBefore = LiveAllocations();
  Outcome outcome = Outcome::Read;
  try {
    ReadThrough(kind, bytes, [](QN_IOF_Virtual& stream) {
      SlideShowRecord<TestSlide> root;
      const auto resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
        SlideShowRecord<TestSlide>::ReadFields(in, root, version);
      });
    });
  } catch (...) {
    if (!IsStreamFailure(std::current_exception())) throw;
    outcome = Outcome::Failed;
    EXPECT_EQ(CurrentDocResManager(), currentBefore);
  }
  EXPECT_EQ(LiveCount::live, liveBefore);
  EXPECT_EQ(LiveAllocations(), allocationsBefore);
  return outcome;
}

class DamagedProject : public ::testing::TestWithParam<ReaderKind> {
 protected:
  static const Bytes& Valid() {
    static const Bytes bytes = SaveProject(MakeRichProject());
    return bytes;
  }
};

TEST_P(DamagedProject, ValidProjectReads) { EXPECT_EQ(ReadAndDrop(GetParam(), Valid()), Outcome::Read); }

TEST_P(DamagedProject, EveryTruncationFailsCleanly) {
  const Bytes& valid = Valid();
  for (std::size_t length = 0; length < valid.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_EQ(ReadAndDrop(GetParam(), Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))),
              Outcome::Failed);
    if (HasFailure()) break;
  }
}

TEST_P(DamagedProject, MutationsReadWholeOrFailCleanly) {
  constexpr int kMutations = 3000;
  TestRandom random(20240601);
  int failed = 0;
  for (int i = 0; i < kMutations; ++i) {
    const Bytes damaged = MutateBytes(Valid(), random);
    SCOPED_TRACE("mutation " + std::to_string(i) + ": " + Hex(damaged, 0));
    if (ReadAndDrop(GetParam(), damaged) == Outcome::Failed) ++failed;
    if (HasFailure()) break;
  }
  RecordProperty("failed", failed);
  std::printf("%s: %d of %d mutations failed cleanly, the rest read whole\n", NameOf(GetParam()), failed,
              kMutations);
}

INSTANTIATE_TEST_SUITE_P(AllReaders, DamagedProject, ::testing::ValuesIn(kAllReaders),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
