// Creating objects by class name, and the override readers that win in either
// order of registration.
#include <gtest/gtest.h>

#include "TestRecords.h"
#include "TestSupport.h"
#include "core/RecordLists.h"

namespace {

// Header with the tag and version 1, then one 32-bit field that the readers store as the side.
Bytes SideShapeRecord(const std::wstring& tag, int side) { return RecordHeaderBytes(tag, 1) + Le32(side); }

// Reads one shape record through every reader and reports its kind ("" for none).
void ExpectShapeKind(const Bytes& record, const std::string& kind) {
  for (ReaderKind reader : kAllReaders) {
    SCOPED_TRACE(NameOf(reader));
    ReadThrough(reader, record, [&](QN_IOF_Virtual& stream) {
      std::unique_ptr<TestShape> shape(ReadRecord<TestShape>(stream));
      // A null result reports as "", so a missing reader and an unknown tag look the same here.
      EXPECT_EQ(shape ? shape->Kind() : "", kind);
    });
  }
}

TEST(ReaderRegistry, OverrideRegisteredAfterTheEngineReaderWins) {
  // Static, because the registry keeps the reader's address (as the pointer checks show), so the
  // reader must outlive this test.
  static IOF_Virtual_ReaderT_II<TestSquare, TestShape> engine(L"TestSquare");
  EXPECT_EQ(RegistryOf<TestShape>().at(L"TestSquare"), &engine);
  // The override is constructed later for the same tag and takes over that tag's entry.
  static IOF_OverrideVirtualReader_II<TestSquareEditor, TestSquare, TestShape> editor(L"TestSquare");
  EXPECT_EQ(RegistryOf<TestShape>().at(L"TestSquare"), &editor);
  ExpectShapeKind(SideShapeRecord(L"TestSquare", 4), "TestSquareEditor");
}

TEST(ReaderRegistry, EngineReaderRegisteredAfterTheOverrideChangesNothing) {
  static IOF_OverrideVirtualReader_II<TestTriangleEditor, TestTriangle, TestShape> editor(L"TestTriangle");
  // Constructing the engine reader after the override leaves the override's entry in place.
  static IOF_Virtual_ReaderT_II<TestTriangle, TestShape> engine(L"TestTriangle");
  EXPECT_EQ(RegistryOf<TestShape>().at(L"TestTriangle"), &editor);
  ExpectShapeKind(SideShapeRecord(L"TestTriangle", 3), "TestTriangleEditor");
}

TEST(ReaderRegistry, EngineReaderAloneCreatesTheEngineClassWithItsFields) {
  ReadThrough(ReaderKind::Memory, SideShapeRecord(L"TestPentagon", 55), [](QN_IOF_Virtual& stream) {
    std::unique_ptr<TestShape> shape(ReadRecord<TestShape>(stream));
    ASSERT_TRUE(shape);
    EXPECT_STREQ(shape->Kind(), "TestPentagon");
    EXPECT_EQ(static_cast<TestPentagon&>(*shape).side, 55);
  });
}

// A version-1 circle carries only the radius, so the label stays empty and nothing is left unread;
// the version-2 record in the failure test below carries a label after the radius.
TEST(ReaderRegistry, FieldReaderGetsTheStoredVersion) {
  const Bytes version1 = RecordHeaderBytes(L"TestCircle", 1) + Le32(9);
  ReadThrough(ReaderKind::Memory, version1, [](QN_IOF_Virtual& stream) {
    std::unique_ptr<TestShape> shape(ReadRecord<TestShape>(stream));
    ASSERT_TRUE(shape);
    EXPECT_EQ(static_cast<TestCircle&>(*shape).radius, 9);
    EXPECT_EQ(static_cast<TestCircle&>(*shape).label, L"");
    EXPECT_EQ(RemainingOf(stream), 0u);
  });
}

TEST(ReaderRegistry, UnknownOrCaseDifferingTagGivesNone) {
  // Lookup is by exact, case-sensitive tag. The empty tag and a slide family's tag miss too.
  for (const wchar_t* tag : {L"TestCircleX", L"testcircle", L"TESTCIRCLE", L"", L"TestSlide"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(tag)));
    ExpectShapeKind(SideShapeRecord(tag, 1), "");
  }
}

TEST(ReaderRegistry, RegistriesOfFamiliesAreSeparate) {
  // A slide's tag is unknown among the shapes, and the other way round.
  ExpectShapeKind(RecordHeaderBytes(L"TestPictureSlide", 1), "");
  ReadThrough(ReaderKind::Memory, SideShapeRecord(L"TestPentagon", 1), [](QN_IOF_Virtual& stream) {
    EXPECT_EQ(ReadRecord<TestSlide>(stream), nullptr);
  });
  // The programs' registries hold none of the test classes.
  EXPECT_EQ(GetReaderRegistry().count(L"TestCircle"), 0u);
  EXPECT_EQ(GetSlideReaderRegistry().count(L"TestPictureSlide"), 0u);
  EXPECT_NE(static_cast<void*>(&GetReaderRegistry()), static_cast<void*>(&GetSlideReaderRegistry()));
  EXPECT_NE(static_cast<void*>(&GetReaderRegistry()), static_cast<void*>(&GetLightReaderRegistry()));
}

TEST(ReaderRegistry, ProgramLookupsGiveNoneForUnknownTags) {
  // Each tag is looked up in a registry that lacks it. A null read leaves the record's int field
  // in the stream, so ReadInt skips it before the next record starts.
  ReadThrough(ReaderKind::Memory, SideShapeRecord(L"QN_UnderwaterFX", 1) + SideShapeRecord(L"QN_FlameLight", 1) +
                                      SideShapeRecord(L"QN_SlideContainer", 1),
              [](QN_IOF_Virtual& stream) {
                int unreadField = 0;
                EXPECT_EQ(ReadSceneObject(stream), nullptr);
                stream.ReadInt(unreadField);
                EXPECT_EQ(ReadLightRecord(stream), nullptr);
                stream.ReadInt(unreadField);
                EXPECT_EQ(ReadSlideRecord(stream), nullptr);
              });
}

TEST(ReaderRegistry, UnknownTagInAListFailsTheWholeRead) {
  const Bytes list = Le32(3) + SideShapeRecord(L"TestPentagon", 1) + SideShapeRecord(L"Unknown", 2) +
                     SideShapeRecord(L"TestPentagon", 3);
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    const int before = LiveCount::live;
    EXPECT_TRUE(FailsCleanly(kind, list, [](QN_IOF_Virtual& s) { ReadRegisteredList<TestShape>(s); }));
    // LiveCount tracks live test objects, so this shows the pentagon that was built before the
    // unknown record was destroyed when the list failed.
    EXPECT_EQ(LiveCount::live, before);  // the shape read before the unknown one is gone
  }
}

TEST(ReaderRegistry, FailureInsideAFieldReaderLeavesNoObject) {
  // A version-2 circle: radius 7, then a string whose header claims 9 characters but is followed
  // by only one byte.
  const Bytes truncated = RecordHeaderBytes(L"TestCircle", 2) + Le32(7) + B({0xFF, 0xFE, 0xFF, 9, 'a'});
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    const int before = LiveCount::live;
    const long long allocations = LiveAllocations();
    // The result is deleted in case the read returns instead of failing, so nothing leaks either
    // way.
    EXPECT_TRUE(FailsCleanly(kind, truncated, [](QN_IOF_Virtual& s) { delete ReadRecord<TestShape>(s); }));
    EXPECT_EQ(LiveCount::live, before);
    // Beyond the object count, no heap allocation made during the failed read may outlive it.
    EXPECT_EQ(LiveAllocations(), allocations);
  }
}

}  // namespace
