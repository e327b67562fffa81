// Link keys: what each kind of link is keyed by, the serial keys of bytes
// without a file, the extension and file name of a key, how a link writes and
// reads its key, and undo of a picture change. No device: the pictures stay
// frame records.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ResourceTestSupport.h"
#include "UserPick.h"
#include "core/DocPictures.h"
#include "core/LinkKeys.h"
#include "core/ParamDialogs.h"
#include "core/QN_DocResManager.h"
#include "core/QN_FileLink3.h"
#include "core/QN_ImageFileLink.h"
#include "core/UndoStack.h"

namespace {

// Answers the picture dialog in place of the user.
class PickedFile {
 public:
  // Saves the current picker and installs one that records each filter it is asked for and answers
  // with the given path. The lambda captures this, so the object must not move while the picker
  // can be called.
  explicit PickedFile(std::wstring path) : saved_(TheParamDialogs().pickFileToOpen) {
    TheParamDialogs().pickFileToOpen = [path = std::move(path), this](int filter) {
      filters.push_back(filter);
      return path;
    };
  }
  // Puts the saved picker back, so later tests see the handler that was there before.
  ~PickedFile() { TheParamDialogs().pickFileToOpen = saved_; }
  std::vector<int> filters;

 private:
  std::function<qn_string(int)> saved_;
};

// Counts parameter-change notifications and keeps the last source, so tests can tell which
// observers were told and by whom.
class CountingControl : public MediaControl {
 public:
  void OnParamChanged(MediaControl* source) override {
    ++calls;
    lastSource = source;
  }
  int calls = 0;
  MediaControl* lastSource = nullptr;
};

// The scope makes the manager current while the link writes. That is how the link's records reach
// this manager's tables in the tests below.
Bytes WriteLink(const QN_FileLink3& link, QN_DocResManager& manager) {
  CurrentDocResManagerScope registering(manager);
  return WriteThroughArchive([&](QN_IOF_Virtual& s) { link.Write(s); });
}

// --- keys --------------------------------------------------------------------

TEST(LinkKeys, PathKeyCarriesTheFilesModificationTime) {
  const NamedTempFile file(L".png", MakeSolidBmp(2, 2, kRed));
  file.SetModificationTime(1000000000);
  EXPECT_EQ(KeyFromPath(file.Path()), (ResourceKey{file.Path(), 1000000000}));
  EXPECT_EQ(QN_FileLink3(file.Path()).Key(), (ResourceKey{file.Path(), 1000000000}));
}

TEST(LinkKeys, PathThatCannotBeExaminedHasStampZero) {
  // A missing file, a share path and the empty name all give stamp 0 rather than a failure.
  for (const wchar_t* path : {L"C:\\no\\such\\picture.png", L"\\\\server\\share\\picture.png", L""}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
    EXPECT_EQ(KeyFromPath(path), (ResourceKey{path, 0}));
  }
}

TEST(LinkKeys, TwoLinksToAnUnchangedFileShareOneTableEntry) {
  const NamedTempFile file(L".bmp", MakeSolidBmp(2, 2, kBlue));
  file.SetModificationTime(1200000000);
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const QN_ImageFileLink first = MakeImageLinkFromPath(file.Path(), manager);
  const QN_ImageFileLink second = MakeImageLinkFromPath(file.Path(), manager);
  EXPECT_EQ(first.Key(), second.Key());
  WriteLink(first, manager);
  WriteLink(second, manager);
  // Both writes use one key, so a single table entry with a single record holds the file's bytes.
  ASSERT_EQ(manager.Table().frameTable.size(), 1u);
  const FrameRecords& records = manager.Table().frameTable.begin()->second;
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].blob, QN_FileLink(file.Path(), MakeSolidBmp(2, 2, kBlue)));
}

TEST(LinkKeys, ModifiedFileGetsANewKey) {
  const NamedTempFile file(L".bmp", MakeSolidBmp(2, 2, kBlue));
  file.SetModificationTime(1200000000);
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const ResourceKey before = MakeImageLinkFromPath(file.Path(), manager).Key();
  WriteFileBytes(file.Path(), MakeSolidBmp(2, 2, kRed));
  file.SetModificationTime(1200000060);
  // Rewriting the file and moving its time a minute on gives a new key with stamp 1200000060. The
  // old key stays in the working set.
  const ResourceKey after = MakeImageLinkFromPath(file.Path(), manager).Key();
  EXPECT_NE(before, after);
  EXPECT_EQ(after.stamp, 1200000060);
  // Each key keeps the bytes it was made from.
  EXPECT_EQ(manager.Table().workingSet.at(before)[0].blob, QN_FileLink(file.Path(), MakeSolidBmp(2, 2, kBlue)));
  EXPECT_EQ(manager.Table().workingSet.at(after)[0].blob, QN_FileLink(file.Path(), MakeSolidBmp(2, 2, kRed)));
}

// Links made from bytes without a file keep the blob's name but take a serial stamp, so equal
// names never collide.
TEST(LinkKeys, TwoBlobsWithTheSameNameGetDifferentKeys) {
  const QN_FileLink blob(L"frame", B({1, 2, 3}));
  const QN_FileLink3 first(blob);
  const QN_FileLink3 second(blob);
  EXPECT_EQ(first.Key().name, L"frame");
  EXPECT_EQ(second.Key().name, L"frame");
  EXPECT_NE(first.Key().stamp, second.Key().stamp);
}

TEST(LinkKeys, RecordsAreKeyedByTheirLibraryResourceOrBySerial) {
  const ResourceFileLink library{QN_FileLink(L"ignored", B({1})), 7, L"Lorvask.dll"};
  // A record with a module and an id is keyed by module name and id, the same on every call.
  EXPECT_EQ(KeyFromRecord(library), (ResourceKey{L"Lorvask.dll", 7}));
  EXPECT_EQ(KeyFromRecord(library), KeyFromRecord(library));
  const ResourceFileLink own{QN_FileLink(L"BUFFER", B({1})), 0, L""};
  // A record without a module is keyed by its blob name and a serial that moves on by one per
  // call.
  const ResourceKey a = KeyFromRecord(own);
  const ResourceKey b = KeyFromRecord(own);
  EXPECT_EQ(a.name, L"BUFFER");
  EXPECT_EQ(b.stamp, a.stamp + 1);
  EXPECT_EQ(QN_FileLink3(12, L"Lorvask.dll").Key(), (ResourceKey{L"Lorvask.dll", 12}));
}

// Record keys and blob keys draw from separate counters. With name stamp n, the two extra blob
// calls take n+1 and n+2, so the next is n+3. The record counter, called once between, moves only
// from r to r+1.
TEST(LinkKeys, RecordAndNameSerialsCountApart) {
  const ResourceFileLink record{QN_FileLink(L"same", B({1})), 0, L""};
  const QN_FileLink blob(L"same", B({1}));
  const std::int64_t recordStamp = KeyFromRecord(record).stamp;
  const std::int64_t nameStamp = KeyFromBlob(blob).stamp;
  KeyFromBlob(blob);
  KeyFromBlob(blob);
  EXPECT_EQ(KeyFromRecord(record).stamp, recordStamp + 1);
  EXPECT_EQ(KeyFromBlob(blob).stamp, nameStamp + 3);
}

// A project saved by an earlier run holds serial keys that this run's counters
// would reach again.
TEST(LinkKeys, NewSerialKeysAvoidTheKeysOfALoadedProject) {
  CurrentManagerGuard guard;
  const ResourceFileLink record{QN_FileLink(L"BUFFER", B({1})), 0, L""};
  const QN_FileLink blob(L"picture", B({2}));
  // Each call used up one serial, so these are the next values this run would hand out. The
  // earlier project built below already holds them.
  const std::int64_t nextRecord = KeyFromRecord(record).stamp + 1;
  const std::int64_t nextName = KeyFromBlob(blob).stamp + 1;

  QN_DocResManager earlier;
  // The saved project uses nextRecord and nextRecord+1 in the frame table, nextRecord+2 in the
  // frame-time table and nextName in the data-link table.
  for (std::int64_t stamp : {nextRecord, nextRecord + 1})
    earlier.Table().frameTable[{L"BUFFER", stamp}] = {record};
  earlier.Table().frameTimeTable[{L"BUFFER", nextRecord + 2}] = {0.5f};
  earlier.Table().dataLinkTable[{L"picture", nextName}] = {ResourceFileLink{blob, 0, L""}};
  const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& s) { earlier.Write(s); });
  std::unique_ptr<QN_DocResManager> loaded;
  ReadThrough(ReaderKind::Memory, saved, [&](QN_IOF_Virtual& s) { loaded = QN_DocResManager::CreateFromStream(s); });
  PublishDocResManager(loaded.get());

  // Once the loaded manager is published, the record serial lands past nextRecord+2, the highest
  // saved record stamp, which sits only in the frame-time table.
  EXPECT_EQ(KeyFromRecord(record), (ResourceKey{L"BUFFER", nextRecord + 3}));
  EXPECT_EQ(QN_FileLink3(blob).Key(), (ResourceKey{L"picture", nextName + 1}));
  // Links made for the loaded document avoid them as well.
  const ResourceKey made = MakeImageLinkFromBlob(QN_FileLink(L"BUFFER", B({3})), *loaded).Key();
  EXPECT_FALSE(earlier.Table().frameTable.contains(made));
}

struct NameCase {
  std::wstring name;
  std::wstring extension;
  std::wstring fileName;
};

// The extension is the lower-cased part from the last dot, empty when there is none. The file name
// is the part after the last backslash, and it is empty for a name without a folder or one ending
// in a backslash.
TEST(LinkKeys, ExtensionAndFileNameComeFromTheName) {
  const NameCase cases[] = {
      {L"C:\\pictures\\Flame.GIF", L".gif", L"Flame.GIF"},
      {L"C:\\pictures\\lake.Png", L".png", L"lake.Png"},
      {L"C:\\pictures\\noextension", L"", L"noextension"},
      {L"Lorvask.dll", L".dll", L""},
      {L"LORVASK.DLL", L".dll", L""},
      {L"plain", L"", L""},
      {L"", L"", L""},
      {L"C:\\pictures\\", L"", L""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    const QN_FileLink3 link(ResourceKey{c.name, 0});
    EXPECT_EQ(link.GetExtension(), c.extension);
    EXPECT_EQ(link.GetFileName(), c.fileName);
  }
}

// --- writing and reading -------------------------------------------------------

TEST(LinkRecords, DataLinkWritesItsKeyAndRegistersItsRecords) {
  QN_DocResManager manager;
  const ResourceKey key{L"C:\\meshes\\bird.x", 42};
  manager.Table().workingSet[key] = {ResourceFileLink{QN_FileLink(key.name, B({'x'})), 0, L""}};
  const QN_MeshFile link(key);
  // A link writes only its key: the name string, then the stamp as 64 bits.
  EXPECT_EQ(WriteLink(link, manager), StringBytes(key.name) + Le64(42));
  // A data link copies its working-set records into the data-link table and leaves the frame table
  // untouched.
  EXPECT_EQ(manager.Table().dataLinkTable.at(key), manager.Table().workingSet.at(key));
  EXPECT_TRUE(manager.Table().frameTable.empty());
}

TEST(LinkRecords, PictureLinkRegistersFramesAndFrameTimes) {
  QN_DocResManager manager;
  const ResourceKey key{L"anim", 3};
  manager.Table().workingSet[key] = {ResourceFileLink{QN_FileLink(L"BUFFER", B({1})), 0, L""},
                                     ResourceFileLink{QN_FileLink(L"BUFFER", B({2})), 0, L""}};
  // Frame times come from the texture list under the same key and go to the frame-time table
  // beside the frames.
  manager.Table().textures[key].frameTimes = {0.1f, 0.2f};
  const QN_ImageFileLink link(key);
  EXPECT_EQ(WriteLink(link, manager), StringBytes(L"anim") + Le64(3));
  EXPECT_EQ(manager.Table().frameTable.at(key).size(), 2u);
  EXPECT_EQ(manager.Table().frameTimeTable.at(key), (std::vector<float>{0.1f, 0.2f}));
  EXPECT_TRUE(manager.Table().dataLinkTable.empty());
}

TEST(LinkRecords, LinkWithAnEmptyNameRegistersNothing) {
  QN_DocResManager manager;
  const QN_ImageFileLink link;
  // A default link writes an empty name with stamp 0 and, having no name, adds no table entry.
  EXPECT_EQ(WriteLink(link, manager), StringBytes(L"") + Le64(0));
  EXPECT_TRUE(manager.Table().frameTable.empty());
}

TEST(LinkRecords, ReadTakesTheKeyWithoutNotifying) {
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    QN_ImageFileLink link;
    CountingControl observer;
    link.AddObserver(&observer);
    // With every reader kind, the key taken from the stream replaces the link's key directly, and
    // no observer hears of it.
    ReadThrough(kind, StringBytes(L"Lorvask.dll") + Le64(5), [&](QN_IOF_Virtual& s) { link.Read(s); });
    EXPECT_EQ(link.Key(), (ResourceKey{L"Lorvask.dll", 5}));
    EXPECT_EQ(observer.calls, 0);
    link.RemoveObserver(&observer);
  }
}

// --- undo --------------------------------------------------------------------

TEST(PictureUndo, UndoRestoresThePreviousKeyAndNotifiesTheObservers) {
  CurrentManagerGuard guard;
  ClearUndoStack();
  QN_DocResManager manager;
  PublishDocResManager(&manager);
  const NamedTempFile picked(L".bmp", MakeSolidBmp(2, 2, kGreen));
  picked.SetModificationTime(1300000000);

  QN_ImageFileLink link(ResourceKey{L"Lorvask.dll", 5});
  CountingControl page;   // the control through which the user picks
  CountingControl view;   // another observer that redraws
  link.AddObserver(&page);
  link.AddObserver(&view);
  PickedFile dialog(picked.Path());

  // The page is the source of the change, so it is left out of the notification while the other
  // observer is told once.
  link.Invoke(kPictureAndGifFiles, &page);
  EXPECT_EQ(dialog.filters, std::vector<int>{kPictureAndGifFiles});
  EXPECT_EQ(link.Key(), (ResourceKey{picked.Path(), 1300000000}));
  EXPECT_TRUE(manager.Table().workingSet.contains(link.Key()));  // loaded into the current document
  EXPECT_EQ(page.calls, 0);
  EXPECT_EQ(view.calls, 1);
  EXPECT_TRUE(UpdateUndoRedoState());

  // Undo tells every observer, the page included, and the source it passes is the link's undo
  // controller, not the page.
  UndoLastStep();
  EXPECT_EQ(link.Key(), (ResourceKey{L"Lorvask.dll", 5}));
  EXPECT_EQ(page.calls, 1);
  EXPECT_EQ(view.calls, 2);
  EXPECT_EQ(view.lastSource, &link.UndoController());
  EXPECT_TRUE(manager.Table().workingSet.contains({picked.Path(), 1300000000}));  // the picture stays

  RedoNextStep();
  EXPECT_EQ(link.Key(), (ResourceKey{picked.Path(), 1300000000}));
  EXPECT_EQ(view.calls, 3);
  // The observers are locals declared after the link, so they are destroyed before it. Removing
  // them leaves the link with no pointer to a destroyed object.
  link.RemoveObserver(&page);
  link.RemoveObserver(&view);
  // Clearing drops the steps that refer to this test's link before the link goes.
  ClearUndoStack();
}

// A path set in code changes the key at once but records no undo step.
TEST(PictureUndo, PathSetByTheProgramRecordsNoStep) {
  ClearUndoStack();
  QN_ImageFileLink link;
  link.SetPath(L"C:\\no\\such\\picture.png");
  EXPECT_EQ(link.Key().name, L"C:\\no\\such\\picture.png");
  EXPECT_FALSE(UpdateUndoRedoState());
  link.SetPath(L"");  // ignored
  EXPECT_EQ(link.Key().name, L"C:\\no\\such\\picture.png");
}

TEST(PictureUndo, CancelledDialogChangesNothing) {
  ClearUndoStack();
  QN_ImageFileLink link(ResourceKey{L"Lorvask.dll", 5});
  CountingControl page;
  // The picker answers with an empty path, so Invoke changes neither the key nor the undo stack.
  PickedFile dialog(L"");
  link.Invoke(kPictureFiles, &page);
  EXPECT_EQ(link.Key(), (ResourceKey{L"Lorvask.dll", 5}));
  EXPECT_FALSE(UpdateUndoRedoState());
}

// The key read from the stream was never recorded as a step, yet undoing the next pick returns to
// it, even though the picked path does not exist.
TEST(PictureUndo, KeyReadFromAProjectIsTheBaselineOfTheNextStep) {
  CurrentManagerGuard guard;
  ClearUndoStack();
  QN_DocResManager manager;
  PublishDocResManager(&manager);
  QN_ImageFileLink link;
  ReadThrough(ReaderKind::Memory, StringBytes(L"Lorvask.dll") + Le64(6), [&](QN_IOF_Virtual& s) { link.Read(s); });
  CountingControl page;
  PickedFile dialog(L"C:\\no\\such\\picture.png");
  link.Invoke(kPictureFiles, &page);
  UndoLastStep();
  EXPECT_EQ(link.Key(), (ResourceKey{L"Lorvask.dll", 6}));
  ClearUndoStack();
}

}  // namespace
