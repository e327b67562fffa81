// The project file end to end: its exact layout, save-load-save, the resource
// tables and their versions, and when a manager becomes the current one.
#include <gtest/gtest.h>

#include <objbase.h>

#include <span>

#include "TestRecords.h"
#include "TestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_StreamError.h"

namespace {

// The resource manager's record header with the given version.
Bytes ManagerHeader(int version) { return RecordHeaderBytes(L"QN_DocResManager", version); }
// A resource key is its name string and then its stamp as eight little-endian bytes; the cast
// keeps a negative stamp's two's-complement bits, so -1 becomes eight 0xFF bytes.
Bytes KeyBytes(const std::wstring& name, std::int64_t stamp) {
  return StringBytes(name) + Le64(static_cast<std::uint64_t>(stamp));
}
// A frame record is its id, its module name and then a blob holding the data and the file name.
Bytes FrameRecordBytes(int id, const std::wstring& module, const Bytes& data, const std::wstring& name) {
  return Le32(static_cast<std::uint32_t>(id)) + StringBytes(module) + BlobBytes(data, name);
}
// A float is stored as its four IEEE bytes in little-endian order, e.g. 0.5f as Le32(0x3F000000).
Bytes FloatBytes(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Le32(bits);
}

// Parses braced GUID text for building the mask keys.
GUID Guid(const wchar_t* text) {
  GUID id{};
  CLSIDFromString(text, &id);
  return id;
}

// left, when given, receives what the stream still holds after the manager, so a test can check
// that the reader stopped at the end of the record.
std::unique_ptr<QN_DocResManager> ReadManager(ReaderKind kind, const Bytes& bytes, std::uint64_t* left = nullptr) {
  std::unique_ptr<QN_DocResManager> manager;
  ReadThrough(kind, bytes, [&](QN_IOF_Virtual& stream) {
    manager = QN_DocResManager::CreateFromStream(stream);
    if (left) *left = RemainingOf(stream);
  });
  return manager;
}

// Each test of this suite runs once for every reader in kAllReaders.
class ProjectThroughEveryReader : public ::testing::TestWithParam<ReaderKind> {};

TEST(ProjectFile, EmptyProjectIsTheMinimalLayout) {
  const TestProject empty;
  // The magic string, the root record (version 1) with two empty counts, then the manager (version
  // 3) with its four empty tables in the order frames, frame times, data links, masks.
  const Bytes expected = StringBytes(L"KVE v 4.0.0") + RecordHeaderBytes(L"QN_SlideShow_Light", 1) + Le32(0) +
                         Le32(0) + ManagerHeader(3) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  const Bytes written = SaveProject(empty);
  EXPECT_EQ(written, expected) << Hex(written, 200);
}

TEST_P(ProjectThroughEveryReader, EmptyProjectReadsBackEmpty) {
  CurrentManagerGuard guard;
  const TestProject loaded = LoadProject(GetParam(), SaveProject(TestProject{}));
  EXPECT_TRUE(loaded.root.slides.empty());
  EXPECT_TRUE(loaded.root.audio.empty());
  EXPECT_TRUE(loaded.resources->Table().workingSet.empty());
}

TEST_P(ProjectThroughEveryReader, SaveLoadSaveGivesTheSameBytes) {
  CurrentManagerGuard guard;
  const Bytes first = SaveProject(MakeRichProject());
  const TestProject loaded = LoadProject(GetParam(), first);
  // Loading and saving again must give back exactly the first bytes; the sizes are compared first
  // so a length mismatch is named plainly.
  const Bytes second = SaveProject(loaded);
  EXPECT_EQ(second.size(), first.size());
  EXPECT_TRUE(second == first) << "first:  " << Hex(first, 400) << "\nsecond: " << Hex(second, 400);
}

TEST_P(ProjectThroughEveryReader, LoadedProjectHoldsEveryPart) {
  CurrentManagerGuard guard;
  // The live count is taken before the load, so that after the loaded project leaves scope it must
  // be back to the same value.
  const int liveBefore = LiveCount::live;
  {
    const TestProject loaded = LoadProject(GetParam(), SaveProject(MakeRichProject()));
    ASSERT_EQ(loaded.root.slides.size(), 2u);
    const auto& morning = static_cast<const TestPictureSlide&>(*loaded.root.slides[0]);
    EXPECT_EQ(morning.name, L"Morning");
    EXPECT_EQ(morning.duration, 12.5f);
    EXPECT_EQ(morning.offset.y, -4);
    EXPECT_EQ(morning.flags, 0x80000001ul);
    EXPECT_TRUE(morning.looping);
    EXPECT_EQ(morning.serial, -2);
    ASSERT_EQ(morning.shapes.size(), 2u);
    EXPECT_STREQ(morning.shapes[0]->Kind(), "TestCircle");
    EXPECT_EQ(static_cast<const TestCircle&>(*morning.shapes[0]).label, L"sun");
    ASSERT_EQ(loaded.root.audio.size(), 2u);
    EXPECT_EQ(loaded.root.audio[0]->File(), QN_FileLink(L"C:\\music\\rain.mp3", B({'I', 'D', '3', 4})));
    EXPECT_EQ(loaded.root.audio[1]->File(), QN_FileLink(L"C:\\music\\gone.mp3"));

    const ResourceTable& table = loaded.resources->Table();
    EXPECT_TRUE(table.frameTable.empty());  // its records moved into the working set
    EXPECT_EQ(table.workingSet.size(), 5u);
    // The key with stamp -5 keeps three frames in the working set and one time per frame in the
    // frame time table.
    EXPECT_EQ(table.workingSet.at({L"C:\\pictures\\flame.gif", -5}).size(), 3u);
    EXPECT_EQ(table.frameTimeTable.at({L"C:\\pictures\\flame.gif", -5}), (std::vector<float>{0.1f, 0.25f, 0.5f}));
    EXPECT_EQ(table.dataLinkTable.size(), 2u);
    EXPECT_EQ(table.maskTable.size(), 2u);
  }
  EXPECT_EQ(LiveCount::live, liveBefore);
}

INSTANTIATE_TEST_SUITE_P(AllReaders, ProjectThroughEveryReader, ::testing::ValuesIn(kAllReaders),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST(ProjectFile, PictureLinkedTwiceIsStoredOnce) {
  const TestProject project = MakeRichProject();
  // Saving registers the picture links in the project's own manager, which fills its frame table.
  SaveProject(project);
  const FrameTable& frames = project.resources->Table().frameTable;
  EXPECT_EQ(frames.size(), 3u);  // lake.png (twice linked), flame.gif, the library picture
  // lake.png, linked twice, is one entry under its single key.
  EXPECT_EQ(frames.count({L"C:\\pictures\\lake.png", 1700000000}), 1u);
}

TEST(ProjectFile, EmbeddedAndFileFormsReadTheSameProject) {
  CurrentManagerGuard guard;
  const Bytes bytes = SaveProject(MakeRichProject());
  SlideShowRecord<TestSlide> fromMemory, fromFile;
  const auto readInto = [](SlideShowRecord<TestSlide>& root) {
    // The same field reader serves both roots, so the two read paths differ only in their source.
    return [&root](QN_IOF_Virtual& s, int version) { SlideShowRecord<TestSlide>::ReadFields(s, root, version); };
  };
  const auto memoryResources = ReadProjectFromMemory(std::span(bytes), readInto(fromMemory));
  TempFile file(bytes);
  const auto fileResources = ReadProjectFromFile(file.Path(), readInto(fromFile));
  EXPECT_EQ(fromMemory.slides.size(), 2u);
  EXPECT_EQ(fromFile.slides.size(), 2u);
  EXPECT_EQ(memoryResources->Table().workingSet.size(), fileResources->Table().workingSet.size());
}

TEST(ProjectFile, OlderMagicIsNotReadAsACurrentProject) {
  Bytes bytes = SaveProject(TestProject{});
  const Bytes older = StringBytes(L"KVE v 2.0.0");
  // Both magic strings have the same length, so this overwrites only the magic and keeps the rest
  // of the bytes in place.
  std::copy(older.begin(), older.end(), bytes.begin());
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    // ReadProject rejects the older magic, yet ReadProjectMagic still returns it, so a caller can
    // tell which version a file holds.
    EXPECT_TRUE(FailsCleanly(kind, bytes, [](QN_IOF_Virtual& s) { ReadProject(s, [](QN_IOF_Virtual&, int) {}); }));
    ReadThrough(kind, bytes, [](QN_IOF_Virtual& s) { EXPECT_EQ(ReadProjectMagic(s), L"KVE v 2.0.0"); });
  }
}

// --- the resource tables ---------------------------------------------------------

TEST(ResourceTables, EntriesHaveTheirExactForms) {
  QN_DocResManager manager;
  ResourceTable& table = manager.Table();
  const GUID mask = Guid(L"{0123ABCD-4567-89EF-0123-456789ABCDEF}");
  table.frameTable[{L"p.png", 7}] = {ResourceFileLink{QN_FileLink(L"p.png", B({1, 2})), 0, L""}};
  table.frameTimeTable[{L"a.gif", 8}] = {0.5f, 2.0f};
  table.dataLinkTable[{L"Lorvask.dll", 130}] = {ResourceFileLink{QN_FileLink(L"", B({'f'})), 130, L"Lorvask.dll"}};
  table.maskTable[MaskKey{mask, L"m", true}] = QN_FileLink(L"", B({'D', 'D', 'S'}));

  // Each table is a count and then its entries. A mask entry is its GUID as text, its name, one
  // byte for the flag, then the blob.
  const Bytes expected = ManagerHeader(3) +
                         Le32(1) + KeyBytes(L"p.png", 7) + Le32(1) + FrameRecordBytes(0, L"", B({1, 2}), L"p.png") +
                         Le32(1) + KeyBytes(L"a.gif", 8) + Le32(2) + FloatBytes(0.5f) + FloatBytes(2.0f) +
                         Le32(1) + KeyBytes(L"Lorvask.dll", 130) + Le32(1) +
                         FrameRecordBytes(130, L"Lorvask.dll", B({'f'}), L"") +
                         Le32(1) + StringBytes(L"{0123ABCD-4567-89EF-0123-456789ABCDEF}") + StringBytes(L"m") +
                         B({1}) + BlobBytes(B({'D', 'D', 'S'}), L"");
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { manager.Write(s); });
  EXPECT_EQ(written, expected) << Hex(written, 300);
}

TEST(ResourceTables, KeysAreWrittenByNameThenSignedStamp) {
  QN_DocResManager manager;
  // The six keys are inserted out of order; each has an empty time list, written as Le32(0).
  for (const ResourceKey& key : {ResourceKey{L"b", 0}, ResourceKey{L"a", 5}, ResourceKey{L"\xE000", 0},
                                 ResourceKey{L"a", -1}, ResourceKey{L"Z", 0}, ResourceKey{L"ab", 0}})
    manager.Table().frameTimeTable[key] = {};
  // Written order: by name in code-unit order (Z before a, a before ab, b before U+E000), then by
  // signed stamp, so a with -1 comes before a with 5.
  const Bytes expected = ManagerHeader(3) + Le32(0) + Le32(6) + KeyBytes(L"Z", 0) + Le32(0) + KeyBytes(L"a", -1) +
                         Le32(0) + KeyBytes(L"a", 5) + Le32(0) + KeyBytes(L"ab", 0) + Le32(0) + KeyBytes(L"b", 0) +
                         Le32(0) + KeyBytes(L"\xE000", 0) + Le32(0) + Le32(0) + Le32(0);
  EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& s) { manager.Write(s); }), expected);
}

TEST(ResourceTables, MasksAreWrittenByTheGuidsBytesInMemory) {
  QN_DocResManager manager;
  // Data1 lies little-endian in memory: 00 01 00 00 sorts before 01 00 00 00.
  const wchar_t* small = L"{00000100-0000-0000-0000-000000000002}";
  const wchar_t* large = L"{00000001-0000-0000-0000-000000000001}";
  // large is inserted first, yet it is written second: order follows the key and not the order of
  // insertion.
  manager.Table().maskTable[MaskKey{Guid(large), L"", false}] = QN_FileLink();
  manager.Table().maskTable[MaskKey{Guid(small), L"", false}] = QN_FileLink();
  // Each mask entry after its GUID: an empty name, a false flag byte and an empty blob.
  const Bytes entryTail = StringBytes(L"") + B({0}) + BlobBytes({}, L"");
  const Bytes expected = ManagerHeader(3) + Le32(0) + Le32(0) + Le32(0) + Le32(2) + StringBytes(small) + entryTail +
                         StringBytes(large) + entryTail;
  EXPECT_EQ(WriteThroughArchive([&](QN_IOF_Virtual& s) { manager.Write(s); }), expected);
}

// One-entry tables that the version tests put together, each a count of 1 followed by a single
// entry.
Bytes OneFrameEntry() { return Le32(1) + KeyBytes(L"p", 1) + Le32(1) + FrameRecordBytes(0, L"", B({1}), L"p"); }
Bytes OneTimeEntry() { return Le32(1) + KeyBytes(L"p", 1) + Le32(1) + FloatBytes(0.25f); }
Bytes OneDataEntry() { return Le32(1) + KeyBytes(L"d", 2) + Le32(1) + FrameRecordBytes(3, L"m", B({2}), L""); }

TEST(ResourceTables, VersionOneRecordHasOnlyFramesAndFrameTimes) {
  const Bytes next = B({0xEE, 0xEE, 0xEE, 0xEE});  // whatever follows the record stays unread
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    std::uint64_t left = 0;
    // A version 1 record holds only frames and frame times, so the read stops right before next
    // and leaves its 4 bytes.
    const auto manager = ReadManager(kind, ManagerHeader(1) + OneFrameEntry() + OneTimeEntry() + next, &left);
    EXPECT_EQ(left, next.size());
    EXPECT_EQ(manager->Table().workingSet.size(), 1u);
    EXPECT_EQ(manager->Table().frameTimeTable.size(), 1u);
    EXPECT_TRUE(manager->Table().dataLinkTable.empty());
    EXPECT_TRUE(manager->Table().maskTable.empty());
  }
}

TEST(ResourceTables, VersionTwoRecordHasNoMasks) {
  const Bytes next = B({0xEE, 0xEE, 0xEE, 0xEE});
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    std::uint64_t left = 0;
    const auto manager =
        ReadManager(kind, ManagerHeader(2) + OneFrameEntry() + OneTimeEntry() + OneDataEntry() + next, &left);
    EXPECT_EQ(left, next.size());
    EXPECT_EQ(manager->Table().workingSet.size(), 2u);
    EXPECT_EQ(manager->Table().dataLinkTable.size(), 1u);
    EXPECT_TRUE(manager->Table().maskTable.empty());
  }
}

struct BadRecordCase {
  std::string name;
  Bytes bytes;
};

Bytes MaskRecord(const std::wstring& guidText) {
  return ManagerHeader(3) + Le32(0) + Le32(0) + Le32(0) + Le32(1) + StringBytes(guidText) + StringBytes(L"") +
         B({0}) + BlobBytes({}, L"");
}

TEST(ResourceTables, RecordsThatNoWriterMakesFailTheRead) {
  // Each case must fail on every reader: versions outside 1 to 3, a different tag, counts read as
  // negative or beyond the data, duplicate keys and mask keys not in the braced 38-character GUID
  // form.
  const BadRecordCase cases[] = {
      {"version 0", ManagerHeader(0) + Le32(0) + Le32(0)},
      {"version 4", ManagerHeader(4) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0)},
      {"another tag", RecordHeaderBytes(L"QN_DocResManagerX", 3) + Le32(0) + Le32(0) + Le32(0) + Le32(0)},
      {"negative table count", ManagerHeader(3) + Le32(0xFFFFFFFF) + Le32(0) + Le32(0) + Le32(0)},
      {"table count beyond the data", ManagerHeader(3) + Le32(1000) + Le32(0) + Le32(0) + Le32(0)},
      {"frame count beyond the data", ManagerHeader(1) + Le32(1) + KeyBytes(L"p", 1) + Le32(0x7FFFFFFF) + Le32(0)},
      {"negative frame time count", ManagerHeader(1) + Le32(0) + Le32(1) + KeyBytes(L"p", 1) + Le32(0xFFFFFFFE)},
      {"key stored twice", ManagerHeader(1) + Le32(0) + Le32(2) + KeyBytes(L"p", 1) + Le32(0) + KeyBytes(L"p", 1) +
                               Le32(0)},
      {"mask GUID with a letter beyond F", MaskRecord(L"{0123ABCD-4567-89EF-0123-456789ABCDEG}")},
      {"mask GUID without braces", MaskRecord(L"00123ABCD-4567-89EF-0123-456789ABCDE0")},
      {"mask GUID one character short", MaskRecord(L"{0123ABCD-4567-89EF-0123-456789ABCDE}")},
      {"mask GUID with a misplaced dash", MaskRecord(L"{0123ABC-D4567-89EF-0123-456789ABCDEF}")},
      {"mask key that is a program identifier", MaskRecord(L"Scripting.FileSystemObject")},
      {"mask GUID stored twice",
       ManagerHeader(3) + Le32(0) + Le32(0) + Le32(0) + Le32(2) +
           StringBytes(L"{0123ABCD-4567-89EF-0123-456789ABCDEF}") + StringBytes(L"a") + B({0}) + BlobBytes({}, L"") +
           StringBytes(L"{0123ABCD-4567-89EF-0123-456789ABCDEF}") + StringBytes(L"b") + B({0}) + BlobBytes({}, L"")},
  };
  for (const BadRecordCase& c : cases) {
    for (ReaderKind kind : kAllReaders) {
      SCOPED_TRACE(c.name + " / " + NameOf(kind));
      EXPECT_TRUE(FailsCleanly(kind, c.bytes, [](QN_IOF_Virtual& s) { QN_DocResManager::CreateFromStream(s); }));
    }
  }
}

TEST(ResourceTables, LowerCaseGuidTextIsAccepted) {
  // Lower-case hex digits are accepted on reading, and GuidToText writes them back in upper case.
  const auto manager = ReadManager(ReaderKind::Memory, MaskRecord(L"{0123abcd-4567-89ef-0123-456789abcdef}"));
  ASSERT_EQ(manager->Table().maskTable.size(), 1u);
  EXPECT_EQ(GuidToText(manager->Table().maskTable.begin()->first.id), L"{0123ABCD-4567-89EF-0123-456789ABCDEF}");
}

TEST(ResourceTables, FailedReadLeavesTheManagerAsItWas) {
  QN_DocResManager manager;
  manager.Table().frameTimeTable[{L"kept", 1}] = {1.0f};
  // A data table count of 5 with no entries after it makes the version 2 read fail only after the
  // frame and frame time entries were read.
  const Bytes broken = OneFrameEntry() + OneTimeEntry() + Le32(5);  // a data table that ends at once
  EXPECT_TRUE(FailsCleanly(ReaderKind::Memory, broken, [&](QN_IOF_Virtual& s) { manager.ReadTables(s, 2); }));
  // The manager keeps its earlier table and gains nothing, so the read takes effect only once it
  // is complete.
  EXPECT_EQ(manager.Table().frameTimeTable.size(), 1u);
  EXPECT_EQ(manager.Table().frameTimeTable.count({L"kept", 1}), 1u);
  EXPECT_TRUE(manager.Table().workingSet.empty());
}

// --- the current manager ---------------------------------------------------------

TEST(CurrentManager, OnlyACompleteReadPublishesTheNewManager) {
  CurrentManagerGuard guard;
  QN_DocResManager previous;
  // previous is made current first, so the test can see whether a read replaces it.
  PublishDocResManager(&previous);
  const Bytes bytes = SaveProject(MakeRichProject());

  // Dropping the last byte makes the read fail near the end, after most of the project was read.
  const Bytes cut(bytes.begin(), bytes.end() - 1);
  EXPECT_TRUE(FailsCleanly(ReaderKind::Memory, cut, [](QN_IOF_Virtual& s) {
    SlideShowRecord<TestSlide> root;
    ReadProject(s, [&](QN_IOF_Virtual& in, int v) { SlideShowRecord<TestSlide>::ReadFields(in, root, v); });
  }));
  // The failed read leaves previous as the current manager.
  EXPECT_EQ(CurrentDocResManager(), &previous);

  {
    const TestProject loaded = LoadProject(ReaderKind::Memory, bytes);
    // A complete load makes its own manager the current one.
    EXPECT_EQ(CurrentDocResManager(), loaded.resources.get());
  }
  EXPECT_EQ(CurrentDocResManager(), nullptr);  // a destroyed manager is no longer current
}

class ThrowingRoot : public QN_IOF_Item {
 public:
  // Throws while the project is being written, to check that the current manager is restored on
  // failure.
  void Write(QN_IOF_Virtual&) const override { throw std::runtime_error("cannot write"); }
};

TEST(CurrentManager, SavingRegistersLinksInTheSavedManagerAndRestoresTheCurrentOne) {
  CurrentManagerGuard guard;
  QN_DocResManager other;
  PublishDocResManager(&other);
  const TestProject project = MakeRichProject();
  // other stays current while the project is saved; the links are registered in the project's
  // manager, and other gets none.
  SaveProject(project);
  EXPECT_EQ(project.resources->Table().frameTable.size(), 3u);
  EXPECT_TRUE(other.Table().frameTable.empty());
  EXPECT_EQ(CurrentDocResManager(), &other);

  QN_DocResManager resources;
  EXPECT_THROW(WriteThroughArchive([&](QN_IOF_Virtual& s) { WriteProject(s, ThrowingRoot(), resources); }),
               std::runtime_error);
  // After the write throws, other is still the current manager.
  EXPECT_EQ(CurrentDocResManager(), &other);
}

}  // namespace
