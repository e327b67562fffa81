// Which modules and files names from a project may open: only the known
// resource libraries, from the program's folder or their registered path, and
// only as data; only plain local file paths. Every fixture library's code
// leaves a named event when it runs, so a test can show that none ran.
//
// Beside the test program: Lorvask.dll (known), Stranger.dll and Runner.dll (not
// known), elsewhere\Lorvask.dll (a known name in another folder) and
// addons\Addon7.dll (known once registered).
#include <gtest/gtest.h>

#include "NetworkShare.h"
#include "ResourceTestSupport.h"
#include "UserPick.h"
#include "core/DocPictures.h"
#include "core/LinkKeys.h"
#include "core/QN_DocResManager.h"
#include "core/ResourceLibrary.h"
#include "core/UserChosenFiles.h"

namespace {

constexpr const wchar_t* kAddonsKey = L"Software\\Kelvarin\\Addons";

// Registry values under the add-ons key for the length of a test.
class RegisteredAddons {
 public:
  RegisteredAddons() {
    RegCreateKeyExW(HKEY_CURRENT_USER, kAddonsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
  }
  ~RegisteredAddons() {
    for (const std::wstring& name : names_) RegDeleteValueW(key_, name.c_str());
    RegCloseKey(key_);
  }
  RegisteredAddons(const RegisteredAddons&) = delete;
  RegisteredAddons& operator=(const RegisteredAddons&) = delete;

  void Add(const std::wstring& name, const std::wstring& path) {
    RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    names_.push_back(name);
  }

 private:
  HKEY key_ = nullptr;
  std::vector<std::wstring> names_;
};

Bytes AsBytes(std::span<const std::byte> span) { return Bytes(span.begin(), span.end()); }

// --- file paths ----------------------------------------------------------------

TEST(PathRule, OnlyPlainLocalFilePathsAreOpened) {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring local = std::wstring(temp) + L"picture.png";
  const std::pair<std::wstring, bool> cases[] = {
      {local, true},
      {L"C:\\pictures\\lake.png", true},
      {L"C:/pictures/lake.png", true},
      {L"lake.png", true},                       // relative to a local current folder
      {L"pictures\\..\\lake.png", true},
      {L"\\\\server\\share\\lake.png", false},   // UNC
      {L"//server/share/lake.png", false},
      {L"\\/server\\share\\lake.png", false},
      {L"\\\\?\\C:\\pictures\\lake.png", false},
      {L"\\\\.\\C:\\pictures\\lake.png", false},
      {L"\\\\.\\pipe\\lake", false},
      {L"\\??\\C:\\pictures\\lake.png", false},
      {L"C:\\pictures\\CON", false},             // devices, in any folder, with any extension
      {L"C:\\pictures\\con.png", false},
      {L"C:\\pictures\\Nul .png", false},
      {L"C:\\pictures\\aux\\lake.png", false},
      {L"COM1", false},
      {L"lpt9.txt", false},
      {L"C:\\pictures\\com\x00B9.png", false},
      {L"CONIN$", false},
      {L"C:\\pictures\\lake.png:hidden", false},  // an alternate stream
      {L"C:lake.png", false},                     // relative to a drive's own folder
      {L"1:\\lake.png", false},
      {L"C:\\pictures\\lake*.png", false},
      {L"C:\\pictures\\lake\x0001.png", false},
      {L"", false},
      {L"C:\\pictures\\console.png", true},       // only whole device names count
      {L"C:\\pictures\\com10.png", true},
  };
  for (const auto& [path, plain] : cases) {
    SCOPED_TRACE(testing::PrintToString(path));
    EXPECT_EQ(IsPlainLocalFilePath(path), plain);
  }
}

TEST(PathRule, FileBehindAPathThatIsNotPlainIsNotRead) {
  QN_FileLink link(L"\\\\localhost\\C$\\windows\\win.ini");
  EXPECT_FALSE(link.LoadFromFile());
  EXPECT_EQ(link.Size(), 0);
  EXPECT_FALSE(FileModificationTime(L"\\\\?\\C:\\windows\\win.ini").has_value());
}

// A file that the user picked on a network share (the pattern browser lists
// such folders) may be read in the plain share form alone; any other form of
// a chosen name, and any name the user did not choose, may not.
TEST(PathRule, AChosenFileMayBeReadFromAShareInItsPlainFormOnly) {
  const std::pair<std::wstring, bool> cases[] = {
      {L"\\\\server\\share\\lake.gif", true},
      {L"//server/share/patterns/lake.gif", true},
      {L"\\\\server\\share", false},  // a share, no file
      {L"\\\\server\\share\\", false},
      {L"\\\\server", false},
      {L"\\\\", false},
      {L"\\\\?\\C:\\pictures\\lake.gif", false},
      {L"//?/C:/pictures/lake.gif", false},
      {L"\\\\?\\UNC\\server\\share\\lake.gif", false},
      {L"\\\\.\\C:\\pictures\\lake.gif", false},
      {L"\\\\.\\pipe\\lake", false},
      {L"\\\\server\\pipe\\lake", false},
      {L"\\\\server\\MailSlot\\lake", false},
      {L"\\\\server\\share\\lake.gif:hidden", false},  // an alternate stream
      {L"\\\\server\\share\\CON.gif", false},          // devices, in any folder
      {L"\\\\server\\share\\nul\\lake.gif", false},
      {L"\\\\server\\share\\lake*.gif", false},
      {L"\\\\server\\..\\lake.gif", false},
  };
  for (const auto& [path, readable] : cases) {
    SCOPED_TRACE(testing::PrintToString(path));
    EXPECT_FALSE(MayReadNamedFile(path)) << "not chosen yet";
    PickInOpenDialog(path);
    EXPECT_EQ(MayReadNamedFile(path), readable);
  }
}

// The share as the user reaches it: the file they picked is read, the one
// beside it that only a project names is not.
TEST(PathRule, AChosenFileOnAShareIsReadAndAnUnchosenOneIsNot) {
  const NetworkShare share(L"patterns", {L"chosen.gif", L"named.gif"});
  ASSERT_TRUE(share.Name()) << "no network share could be made";
  const std::wstring chosen = *share.Name() + L"\\chosen.gif";
  const std::wstring named = *share.Name() + L"\\named.gif";
  PickInOpenDialog(chosen);
  QN_FileLink chosenLink(chosen);
  EXPECT_TRUE(chosenLink.LoadFromFile());
  EXPECT_EQ(chosenLink, QN_FileLink(chosen, Bytes{std::byte{'x'}}));
  QN_FileLink namedLink(named);
  EXPECT_FALSE(namedLink.LoadFromFile());
  EXPECT_EQ(namedLink.Size(), 0);
}

// A mapped network drive (the test session makes Y: one) is the share under
// a drive letter: the file the user picked there is read, in the plain form
// alone; nothing there is plain local, and what only a project names is not
// read.
TEST(PathRule, AChosenFileOnAMappedNetworkDriveIsReadInItsPlainFormOnly) {
  ASSERT_EQ(GetDriveTypeW(L"Y:\\"), static_cast<UINT>(DRIVE_REMOTE)) << "the session has no network drive Y:";
  const std::wstring folder = L"Y:\\orvendel_path_rule";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring chosen = folder + L"\\chosen.png", named = folder + L"\\named.png";
  WriteFileBytes(chosen, Bytes{std::byte{'x'}});
  WriteFileBytes(named, Bytes{std::byte{'y'}});
  const std::pair<std::wstring, bool> cases[] = {
      {chosen, true},
      {L"y:/orvendel_path_rule/other.png", true},
      {chosen + L":hidden", false},  // an alternate stream
      {L"Y:\\orvendel_path_rule\\CON.png", false},
      {L"Y:\\orvendel_path_rule\\lake*.png", false},
      {L"\\\\?\\" + chosen, false},
      {L"\\\\.\\" + chosen, false},
      {L"Y:chosen.png", false},
  };
  for (const auto& [path, readable] : cases) {
    SCOPED_TRACE(testing::PrintToString(path));
    EXPECT_FALSE(IsPlainLocalFilePath(path));
    EXPECT_FALSE(MayReadNamedFile(path)) << "not chosen yet";
    PickInOpenDialog(path);
    EXPECT_EQ(MayReadNamedFile(path), readable);
  }
  QN_FileLink chosenLink(chosen);
  EXPECT_TRUE(chosenLink.LoadFromFile());
  EXPECT_EQ(chosenLink, QN_FileLink(chosen, Bytes{std::byte{'x'}}));
  EXPECT_TRUE(FileModificationTime(chosen).has_value());
  QN_FileLink namedLink(named);
  EXPECT_FALSE(namedLink.LoadFromFile());
  EXPECT_FALSE(FileModificationTime(named).has_value());
  DeleteFileW(chosen.c_str());
  DeleteFileW(named.c_str());
  RemoveDirectoryW(folder.c_str());
}

// --- modules -----------------------------------------------------------------

TEST(ModuleRule, KnownLibrariesComeOnlyFromTheProgramsFolder) {
  const std::wstring folder = TestProgramFolder();
  const std::pair<std::wstring, std::optional<std::wstring>> cases[] = {
      {L"Lorvask.dll", folder + L"Lorvask.dll"},
      {L"Lorvask_sound.dll", folder + L"Lorvask_sound.dll"},
      {L"addon_001.dll", folder + L"addon_001.dll"},
      {L"ADDON_002.DLL", folder + L"addon_002.dll"},
      {L"elsewhere\\Lorvask.dll", std::nullopt},
      {folder + L"elsewhere\\Lorvask.dll", std::nullopt},
      {L"..\\Lorvask.dll", std::nullopt},
      {L"Stranger.dll", std::nullopt},
      {L"Runner.dll", std::nullopt},
      {L"addon_003.dll", std::nullopt},
      {L".", std::nullopt},
      {L"", std::nullopt},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(testing::PrintToString(name));
    EXPECT_EQ(ResolveResourceLibrary(name), path);
  }
}

TEST(ModuleRule, RegisteredAddonComesFromItsRegisteredPathAsData) {
  const std::wstring addon = TestProgramFolder() + L"addons\\Addon7.dll";
  RegisteredAddons registry;
  registry.Add(L"Orvendel test add-on", addon);
  registry.Add(L"Orvendel test remote add-on", L"\\\\server\\share\\Remote9.dll");
  registry.Add(L"Orvendel test relative add-on", L"addons\\Addon8.dll");

  EXPECT_EQ(ResolveResourceLibrary(L"addon7.DLL"), addon);
  EXPECT_EQ(ResolveResourceLibrary(L"Remote9.dll"), std::nullopt);
  EXPECT_EQ(ResolveResourceLibrary(L"Addon8.dll"), std::nullopt);
  EXPECT_EQ(ResolveResourceLibrary(L"addons\\Addon7.dll"), std::nullopt);
  const auto bytes = FindLibraryResource(L"Addon7.dll", kTwoFramePicture, L"KQB");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(AsBytes(*bytes), TwoFramePictureBytes());
  EXPECT_FALSE(FixtureCodeRan(addon));
}

TEST(ModuleRule, KnownLibraryIsReadAsDataOnly) {
  const auto bytes = FindLibraryResource(L"Lorvask.dll", kTwoFramePicture, L"KQB");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(AsBytes(*bytes), TwoFramePictureBytes());
  EXPECT_NE(LoadResourceLibrary(L"LORVASK.DLL"), nullptr);
  EXPECT_FALSE(FixtureCodeRan(TestProgramFolder() + L"Lorvask.dll"));
}

// The other tests rely on this: a fixture library whose code runs does leave
// its marker.
TEST(ModuleRule, FixtureLibraryLeavesAMarkerWhenItsCodeRuns) {
  const std::wstring runner = TestProgramFolder() + L"Runner.dll";
  EXPECT_FALSE(FixtureCodeRan(runner));
  const HMODULE module = LoadLibraryW(runner.c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(FixtureCodeRan(runner));
  FreeLibrary(module);
}

// A project whose records name a library that may not be opened: every use of
// the records falls back to the bytes stored with them, and no code of the
// named file runs.
TEST(ModuleRule, ProjectNamingAnotherLibraryKeepsItsStoredBytesAndRunsNoCode) {
  const std::wstring folder = TestProgramFolder();
  const Bytes stored = FrameSetBytes({}, {MakeSolidBmp(2, 2, kGreen)});
  for (const std::wstring& module : {std::wstring(L"Stranger.dll"), std::wstring(L"elsewhere\\Lorvask.dll"),
                                     folder + L"elsewhere\\Lorvask.dll", std::wstring(L"..\\tests\\Stranger.dll"),
                                     folder + L"Stranger.dll"}) {
    SCOPED_TRACE(testing::PrintToString(module));
    const ResourceKey picture{module, kTwoFramePicture};
    const ResourceFileLink record{QN_FileLink(L"", stored), kTwoFramePicture, module};
    QN_DocResManager project;
    project.Table().frameTable[picture] = {record};
    project.Table().dataLinkTable[{module, kFillEffect}] = {
        ResourceFileLink{QN_FileLink(L"", B({'f'})), kFillEffect, module}};
    const Bytes saved = WriteThroughArchive([&](QN_IOF_Virtual& s) { project.Write(s); });

    std::unique_ptr<QN_DocResManager> loaded;
    ReadThrough(ReaderKind::Memory, saved, [&](QN_IOF_Virtual& s) { loaded = QN_DocResManager::CreateFromStream(s); });
    EXPECT_EQ(loaded->Table().workingSet.at(picture), FrameRecords{record});
    EXPECT_EQ(loaded->Cache().GetModule(module), nullptr);
    EXPECT_EQ(LoadLibraryPicture(picture, *loaded), nullptr);
    const ResourceFileLink* data = loaded->GetLinkRecord({module, kFillEffect});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->blob, QN_FileLink(L"", B({'f'})));
    const ResourceFileLink* fresh = loaded->GetLinkRecord({module, kNotAPicture});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->blob.Size(), 0);

    // Saved again, the records still carry the stored bytes.
    loaded->AddLinkToDocument(picture);
    const Bytes again = WriteThroughArchive([&](QN_IOF_Virtual& s) { loaded->Write(s); });
    EXPECT_EQ(again, saved);
  }
  for (const std::wstring& path : {folder + L"Stranger.dll", folder + L"elsewhere\\Lorvask.dll",
                                   folder + L"Lorvask.dll"}) {
    SCOPED_TRACE(testing::PrintToString(path));
    EXPECT_FALSE(FixtureCodeRan(path));
  }
}

}  // namespace
