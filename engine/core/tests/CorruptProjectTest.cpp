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

Bytes Mutate(const Bytes& original, TestRandom& random) {
  Bytes bytes = original;
  const std::size_t at = random.Below(bytes.size());
  switch (random.Below(7)) {
    case 0:  // flip bits of one byte
      bytes[at] ^= static_cast<std::byte>(1 + random.Below(255));
      break;
    case 1:  // a byte at an extreme
      bytes[at] = random.Below(2) ? std::byte{0xFF} : std::byte{0x00};
      break;
    case 2: {  // an int32 at an extreme (sizes, counts, lengths)
      static const std::uint32_t extremes[] = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x00010000, 0};
      const Bytes value = Le32(extremes[random.Below(std::size(extremes))]);
      for (std::size_t i = 0; i < value.size() && at + i < bytes.size(); ++i) bytes[at + i] = value[i];
      break;
    }
    case 3: {  // a few bytes dropped
      const std::size_t count = std::min<std::size_t>(1 + random.Below(8), bytes.size() - at);
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 4: {  // a few random bytes inserted
      const Bytes extra = random.BytesOf(1 + random.Below(8));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
      break;
    }
    case 5: {  // a run copied over another place
      const std::size_t from = random.Below(bytes.size());
      const std::size_t count = std::min({std::size_t{1} + random.Below(16), bytes.size() - from, bytes.size() - at});
      std::copy_n(original.begin() + static_cast<std::ptrdiff_t>(from), count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
      break;
    }
    default:  // several scattered changes
      for (int i = 0; i < 4; ++i) bytes[random.Below(bytes.size())] = static_cast<std::byte>(random.Below(256));
      break;
  }
  return bytes;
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
    const Bytes damaged = Mutate(Valid(), random);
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
