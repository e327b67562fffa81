// File links, links into resource libraries, audio entries and the counted
// holder.
//
// The test program's folder holds two modules built from the same resource
// script, each with the "KQB" resource 5 = "LORVASK-5": Lorvask.dll (a known
// resource library) and Stranger.dll (not one).
#include <gtest/gtest.h>

#include "TestRecords.h"
#include "TestSupport.h"
#include "UserPick.h"
#include "core/QN_AudioFile.h"
#include "core/QN_FileLink.h"
#include "core/ProgramPath.h"
#include "core/ResourceLibrary.h"
#include "core/SharedRef.h"
#include "mfc/Archive.h"

namespace {

const Bytes kLibraryBytes = B({'L', 'O', 'R', 'V', 'A', 'S', 'K', '-', '5'});

// Copies share one block of bytes (a picture is held once however many tables
// and clones hold its link), and each keeps its bytes whatever happens to the
// others: a link is given new bytes, never changed in place.
TEST(FileLink, CopyKeepsItsBytesWhateverHappensToTheOriginal) {
  auto original = std::make_unique<QN_FileLink>(L"a.png", B({1, 2, 3}));
  const QN_FileLink copy(*original);
  EXPECT_EQ(copy.Data(), original->Data());
  original->SetBytes(B({7}));
  EXPECT_EQ(copy, QN_FileLink(L"a.png", B({1, 2, 3})));
  original->ClearBytes();
  EXPECT_EQ(copy, QN_FileLink(L"a.png", B({1, 2, 3})));
  original.reset();
  EXPECT_EQ(copy, QN_FileLink(L"a.png", B({1, 2, 3})));

  QN_FileLink assigned(L"b", B({9}));
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  const QN_FileLink empty(L"e");
  assigned = empty;
  EXPECT_EQ(assigned.Size(), 0);
  EXPECT_EQ(assigned.Data(), nullptr);
}

TEST(FileLink, LoadFromFileTakesTheWholeFile) {
  TempFile file(B({5, 6, 7, 8}));
  QN_FileLink link(file.Path());
  EXPECT_FALSE(link.LoadFromFile()) << "a file the user has not chosen";
  EXPECT_EQ(link.Size(), 0);
  PickInOpenDialog(file.Path());
  EXPECT_TRUE(link.LoadFromFile());
  EXPECT_EQ(link, QN_FileLink(file.Path(), B({5, 6, 7, 8})));
}

TEST(FileLink, LoadFromAMissingFileLeavesTheLinkAsItWas) {
  QN_FileLink link(L"Z:\\no\\such\\file.png");
  EXPECT_FALSE(link.LoadFromFile());
  EXPECT_EQ(link, QN_FileLink(L"Z:\\no\\such\\file.png"));
}

TEST(FileLink, BlobWithoutBytesIsSavedWithItsFilesBytesOnceTheUserChoseIt) {
  TempFile file(B({0xAA, 0xBB}));
  const QN_FileLink link(file.Path());
  const auto write = [&] { return WriteThroughArchive([&](QN_IOF_Virtual& s) { link.Write(s); }); };
  // Named by a project, the file is a label: the blob stays empty.
  EXPECT_EQ(write(), BlobBytes({}, file.Path()));
  PickInOpenDialog(file.Path());
  EXPECT_EQ(write(), BlobBytes(B({0xAA, 0xBB}), file.Path()));
  EXPECT_EQ(link.Size(), 0);  // writing changes no object
}

TEST(FileLink, LegacyBlobReadsNameFirst) {
  TempFile file(StringBytes(L"old.bmp") + Le32(3) + B({1, 2, 3}));
  CFile source(file.Path().c_str(), CFile::modeRead);
  CArchive archive(&source, CArchive::load);
  QN_FileLink link;
  link.ReadNameFirst(archive);
  EXPECT_EQ(link, QN_FileLink(L"old.bmp", B({1, 2, 3})));
}

TEST(FileLink, LegacyBlobLargerThanTheDataFailsAndLeavesTheLink) {
  TempFile file(StringBytes(L"old.bmp") + Le32(300) + B({1, 2, 3}));
  CFile source(file.Path().c_str(), CFile::modeRead);
  CArchive archive(&source, CArchive::load);
  QN_FileLink link(L"kept");
  EXPECT_THROW(link.ReadNameFirst(archive), CArchiveException);
  EXPECT_EQ(link, QN_FileLink(L"kept"));
}

// --- resource libraries --------------------------------------------------------

TEST(ResourceLibrary, OnlyKnownLibrariesFromTheProgramsFolderResolve) {
  EXPECT_EQ(ResolveResourceLibrary(L"Lorvask.dll"), ProgramFolder() + L"Lorvask.dll");
  EXPECT_EQ(ResolveResourceLibrary(L"lorvask_SOUND.DLL"), ProgramFolder() + L"Lorvask_sound.dll");
  for (const wchar_t* name : {L"", L"Stranger.dll", L"..\\Lorvask.dll", L"C:\\Windows\\Lorvask.dll",
                              L"Lorvask.dll ", L"Lorvask", L"Lorvask.exe"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    EXPECT_FALSE(ResolveResourceLibrary(name).has_value());
  }
}

struct RefreshCase {
  std::wstring module;
  int id;
  bool refreshed;
};

TEST(ResourceLibrary, RefreshTakesBytesOnlyFromAKnownLibrary) {
  const RefreshCase cases[] = {
      {L"Lorvask.dll", 5, true},
      {L"LORVASK.DLL", 5, true},
      {L"Lorvask.dll", 6, false},      // no such resource
      {L"Lorvask.dll", 0, false},      // no resource id
      {L"Stranger.dll", 5, false},     // present beside the program, but not a known library
      {L"Lorvask_sound.dll", 5, false},  // known, but not installed here
      {L"", 5, false},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.module) + " " + std::to_string(c.id));
    ResourceFileLink link{QN_FileLink(L"", B({1, 1})), c.id, c.module};
    EXPECT_EQ(link.RefreshFromModule(), c.refreshed);
    EXPECT_EQ(link.blob, QN_FileLink(L"", c.refreshed ? kLibraryBytes : B({1, 1})));
  }
}

TEST(ResourceLibrary, LinkIntoALibraryIsSavedWithTheLibrarysCurrentBytes) {
  const ResourceFileLink link{QN_FileLink(L"", B({1, 1})), 5, L"Lorvask.dll"};
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { link.Write(s); });
  EXPECT_EQ(written, Le32(5) + StringBytes(L"Lorvask.dll") + BlobBytes(kLibraryBytes, L""));
  EXPECT_EQ(link.blob, QN_FileLink(L"", B({1, 1})));
}

TEST(ResourceLibrary, LinkIntoAnUnknownModuleIsSavedWithItsStoredBytes) {
  const ResourceFileLink link{QN_FileLink(L"", B({1, 1})), 5, L"Stranger.dll"};
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { link.Write(s); });
  EXPECT_EQ(written, Le32(5) + StringBytes(L"Stranger.dll") + BlobBytes(B({1, 1}), L""));
}

// --- audio entries -----------------------------------------------------------

TEST(AudioFile, EntryOfAVanishedFileIsSavedEmptyWithItsPath) {
  const QN_AudioFile entry(L"Z:\\music\\gone.mp3");
  const Bytes written = WriteThroughArchive([&](QN_IOF_Virtual& s) { entry.Write(s); });
  EXPECT_EQ(written, RecordHeaderBytes(L"QN_AudioFile", 1) + StringBytes(L"") +
                         BlobBytes({}, L"Z:\\music\\gone.mp3"));
}

// A project names a file of this machine in an empty music entry and an empty
// frame record: read and written again, both stay empty until the user
// chooses that file; then the file's bytes are what the user meant to share.
TEST(AudioFile, EmptyEntriesReadFromAProjectAreWrittenEmpty) {
  TempFile secret(B({0x53, 0x45, 0x43, 0x52, 0x45, 0x54}));
  const Bytes entryBytes = RecordHeaderBytes(L"QN_AudioFile", 1) + StringBytes(L"") + BlobBytes({}, secret.Path());
  const Bytes recordBytes = Le32(0) + StringBytes(L"") + BlobBytes({}, secret.Path());
  const auto writeBack = [&](ReaderKind kind) {
    Bytes written;
    ReadThrough(kind, entryBytes + recordBytes, [&](QN_IOF_Virtual& s) {
      const auto entry = QN_AudioFile::CreateFromStream(s);
      ResourceFileLink record;
      s.ReadFileLink(record);
      written = WriteThroughArchive([&](QN_IOF_Virtual& out) {
        entry->Write(out);
        record.Write(out);
      });
    });
    return written;
  };
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    EXPECT_EQ(writeBack(kind), entryBytes + recordBytes);
  }
  PickInOpenDialog(secret.Path());
  const Bytes filled = B({0x53, 0x45, 0x43, 0x52, 0x45, 0x54});
  EXPECT_EQ(writeBack(ReaderKind::Archive), RecordHeaderBytes(L"QN_AudioFile", 1) + StringBytes(L"") +
                                                BlobBytes(filled, secret.Path()) + Le32(0) + StringBytes(L"") +
                                                BlobBytes(filled, secret.Path()));
}

TEST(AudioFile, TagOfAnEntryIsNotCompared) {
  const Bytes bytes = RecordHeaderBytes(L"SomethingElse", 9) + StringBytes(L"Rain") + BlobBytes(B({1, 2}), L"r.mp3");
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    ReadThrough(kind, bytes, [](QN_IOF_Virtual& s) {
      const auto entry = QN_AudioFile::CreateFromStream(s);
      EXPECT_EQ(entry->Name(), L"Rain");
      EXPECT_EQ(entry->File(), QN_FileLink(L"r.mp3", B({1, 2})));
    });
  }
}

TEST(AudioFile, CopyKeepsItsBytesWhenTheOriginalGoes) {
  auto original = std::make_unique<QN_AudioFile>(L"Song", QN_FileLink(L"s.mp3", B({4, 5})));
  const QN_AudioFile copy(*original);
  original.reset();
  EXPECT_EQ(copy.File(), QN_FileLink(L"s.mp3", B({4, 5})));
  EXPECT_EQ(copy.Name(), L"Song");
}

// --- the counted holder ------------------------------------------------------

TEST(SharedRef, LastReleaseDeletesTheObjectOnce) {
  const int before = LiveCount::live;
  SharedRef<TestShape> first(std::make_unique<TestCircle>());
  EXPECT_EQ(LiveCount::live, before + 1);
  {
    SharedRef<TestShape> second = first;
    EXPECT_EQ(first.UseCount(), 2);
    second.Release();
    EXPECT_EQ(first.UseCount(), 1);
    EXPECT_EQ(LiveCount::live, before + 1);
  }
  first.Release();
  EXPECT_EQ(LiveCount::live, before);
  EXPECT_FALSE(first);
  first.Release();  // releasing an empty handle does nothing
}

TEST(SharedRef, AssignmentReleasesTheOldObject) {
  const int before = LiveCount::live;
  SharedRef<TestShape> a(std::make_unique<TestCircle>());
  SharedRef<TestShape> b(std::make_unique<TestSquare>());
  a = b;
  EXPECT_EQ(LiveCount::live, before + 1);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(b.UseCount(), 2);
}

}  // namespace
