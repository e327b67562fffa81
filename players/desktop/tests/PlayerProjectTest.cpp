// Reading a project file in the player: the current format with its slides
// and resources, the outdated-format refusal, the open error, and damaged
// files that fail with nothing left behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "LegacyProjectWriter.h"
#include "PlayerTestProjects.h"
#include "core/QN_DocResManager.h"
#include "core/QN_StreamError.h"
#include "desktop/DesktopPlayer.h"
#include "desktop/PlayerProject.h"
#include "desktop/QN_Desktop.h"

namespace {

// The colour filled into the single picture of the test project that every case starts from.
constexpr std::uint32_t kRed = 0xFF0000;

// Takes the bytes by value so the intact file stays untouched. Shrinking drops the tail, and that
// is how each truncation case is built.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Replaces with.size() bytes starting at at and keeps the length. at + with.size() must stay
// within bytes, because std::copy writes through the iterator unchecked.
Bytes Overwrite(Bytes bytes, std::size_t at, const Bytes& with) {
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

// The root's tag string replaced by a 32-bit length far beyond the file.
Bytes HugeTagLength(const Bytes& good) {
  // The span replaced is exactly the bytes StringBytes gives for the root tag. Everything from
  // afterTag on is kept as it was, so only the tag field changes, though the file's length changes
  // with it.
  const auto tag = good.begin() + static_cast<std::ptrdiff_t>(RootRecordOffset());
  const auto afterTag = tag + static_cast<std::ptrdiff_t>(StringBytes(L"QN_SlideShow_Light").size());
  return Bytes(good.begin(), tag) + B({0xFF, 0xFE, 0xFF, 0xFF}) + Le16(0xFFFF) + Le32(0x7FFFFFFF) +
         Bytes(afterTag, good.end());
}

// A named corruption: apply builds the damaged file from the intact one, and name labels any
// failure through SCOPED_TRACE.
struct Damage {
  const char* name;
  Bytes (*apply)(const Bytes& good);
};

// Every entry must make ReadPlayerProject throw QN_StreamError. The cuts shorten the file at
// growing depths, while the overwrites keep its size and corrupt a single field.
const Damage kDamages[] = {
    {"empty file", [](const Bytes&) { return Bytes{}; }},
    {"magic cut short", [](const Bytes& b) { return Cut(b, 9); }},
    {"cut inside the slide", [](const Bytes& b) { return Cut(b, SlideCountOffset() + 20); }},
    {"cut inside the resources", [](const Bytes& b) { return Cut(b, b.size() - 100); }},
    {"last byte missing", [](const Bytes& b) { return Cut(b, b.size() - 1); }},
    {"magic without its Unicode marker", [](const Bytes& b) { return Overwrite(b, 1, B({0x00})); }},
    {"root tag without its Unicode marker", [](const Bytes& b) { return Overwrite(b, RootRecordOffset() + 1, B({0x00})); }},
    {"slide count beyond the data", [](const Bytes& b) { return Overwrite(b, SlideCountOffset(), Le32(0x7FFFFFFF)); }},
    {"negative slide count", [](const Bytes& b) { return Overwrite(b, SlideCountOffset(), Le32(0xFFFFFFFF)); }},
    {"tag length beyond the data", &HugeTagLength},
};

// Only QN_StreamError counts as failing. Any other exception leaves the test, and a read that
// succeeds gives false after the project is dropped at once.
bool FailsWithStreamError(const std::wstring& path) {
  try {
    ReadPlayerProject(path);
  } catch (const QN_StreamError&) {
    return true;
  }
  return false;
}

// A path in the temporary folder under a name that is not expected to exist; nothing here checks
// that it is absent.
std::wstring MissingPath() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"orvendel_no_such_project.kve";
}

}  // namespace

TEST(PlayerProject, CurrentProjectComesBackWithItsSlideAndPublishesItsManager) {
  const TempFile file(SolidPictureProject(kRed));
  {
    // The inner scope bounds the project's life: while it lives, its resource manager is the
    // published one, and after it is destroyed none is.
    const PlayerProject project = ReadPlayerProject(file.Path());
    ASSERT_TRUE(project.scene);
    EXPECT_EQ(project.scene->slides.size(), 1u);
    EXPECT_TRUE(project.scene->audio.empty());
    EXPECT_EQ(CurrentDocResManager(), project.resources.get());
  }
  EXPECT_EQ(CurrentDocResManager(), nullptr);
}

// Neither the file reader nor the player reads the file; both give the
// message that asks for the project to be saved again.
void ExpectRefusedAsOutdated(DesktopPlayer& player, const Bytes& bytes) {
  const TempFile file(bytes);
  try {
    // The read must throw QN_Error carrying the resave message. ADD_FAILURE records a read that
    // succeeded without stopping, so the player's check below still runs.
    ReadPlayerProject(file.Path());
    ADD_FAILURE() << "read";
  } catch (const QN_Error& error) {
    EXPECT_EQ(error.Message(), kOutdatedFormatMessage);
  }
  // LoadProject reports failure as its message text instead of throwing.
  EXPECT_EQ(player.LoadProject(file.Path()), std::wstring(kOutdatedFormatMessage));
}

// Whole older project files, as the editor converts them, are not read here.
TEST(PlayerProject, OlderProjectFilesAreRefusedWithTheResaveMessage) {
  QN_Desktop desktop;
  DesktopPlayer player(desktop, true);
  const legacy::Picture picture{Bytes{std::byte{1}, std::byte{2}}, L"red.bmp"};
  // Both files are whole projects in older layouts, so the refusal must come from their version
  // rather than from damage.
  const Bytes files[] = {
      legacy::Project(L"KVE v 1.0.0", legacy::FirstLayout(40, 70, picture)),
      legacy::Project(L"KVE v 3.0.0",
                      legacy::SlideShow(1, {legacy::SlideItem(1, 0, L"Slide", picture,
                                                              legacy::LightRecord(0, 1, legacy::Base{}, {}))})),
  };
  for (const Bytes& bytes : files) ExpectRefusedAsOutdated(player, bytes);
}

TEST(PlayerProject, OutdatedMagicIsRefusedWithTheResaveMessage) {
  QN_Desktop desktop;
  DesktopPlayer player(desktop, true);
  // The list includes an empty magic and one above the current version, each written into an
  // otherwise current project.
  for (const wchar_t* magic : {L"KVE v 2.0.0", L"KVE v 1.0.0", L"KVE v 4.0.1", L""}) {
    SCOPED_TRACE(testing::Message() << "magic \"" << std::wstring(magic) << "\"");
    ExpectRefusedAsOutdated(player, SolidPictureProject(kRed, magic));
  }
}

TEST(PlayerProject, MissingFileThrowsTheOpenErrorCode) {
  try {
    ReadPlayerProject(MissingPath());
    ADD_FAILURE() << "read";
  } catch (unsigned int code) {
    EXPECT_EQ(code, kProjectOpenError);
  }
  QN_Desktop desktop;
  DesktopPlayer player(desktop, true);
  // The player turns the open code into the wrong-format message, while the outdated case keeps
  // its own text.
  EXPECT_EQ(player.LoadProject(MissingPath()), std::wstring(kWrongFileFormatMessage));
}

TEST(PlayerProject, DamagedProjectFailsWithNothingLeftBehind) {
  const Bytes good = SolidPictureProject(kRed);
  // Publishing a manager before the reads lets the test check that a failed read restores it,
  // rather than leaving its own manager or null.
  QN_DocResManager previous;
  PublishDocResManager(&previous);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const TempFile file(damage.apply(good));
    ASSERT_TRUE(FailsWithStreamError(file.Path()));  // first use of lazily made statics
    // Counts are taken around the second read only. The first read has already made any lazy
    // statics, so a difference is memory left behind by the failed read.
    const long long before = LiveAllocations();
    const bool failed = FailsWithStreamError(file.Path());
    const long long after = LiveAllocations();
    EXPECT_TRUE(failed);
    EXPECT_EQ(after, before) << "a partial project escaped";
    EXPECT_EQ(CurrentDocResManager(), &previous);
  }
  // Unpublished before previous goes out of scope, so no dangling pointer stays published.
  PublishDocResManager(nullptr);
}
