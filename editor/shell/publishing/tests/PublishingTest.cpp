// Exporting a stand-alone player: the template copied and the project file
// embedded as its resource, checked by reading the exported program's
// resources back as data.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportedPlayer.h"
#include "Publishing.h"
#include "TestSupport.h"
#include "core/ProgramPath.h"

namespace {

// The folder of the test program, where the build puts a copy of zuvex.exe,
// without its trailing separator (as the installer's "Directory" value).
std::wstring TemplateFolder() {
  std::wstring folder = ProgramFolder();
  // Drops the last character, the trailing separator, since ExportStandalonePlayer appends
  // "\\zuvex.exe" itself.
  folder.pop_back();
  return folder;
}

// Converts element by element so the embedded bytes read back can be compared with EXPECT_EQ.
ProjectBytes AsProject(const Bytes& bytes) { return ProjectBytes(bytes.begin(), bytes.end()); }

// Holds zero bytes inside and a 0xFF, so a copy that stopped at a zero would not compare equal.
const Bytes kProject = B({'K', 'V', 'E', 0, 1, 2, 3, 0xFF});

struct TargetCase {
  const wchar_t* chosen;
  const wchar_t* written;
};

class ExportTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(ExportTarget, GetsAnExeExtensionOnlyWhenTheFileNameHasNone) {
  EXPECT_EQ(ExportTargetPath(GetParam().chosen), GetParam().written);
}

// The last case traces PathFindExtensionW on the file name only: the dot in "my.folder" is no
// extension, so ".exe" is appended.
INSTANTIATE_TEST_SUITE_P(Names, ExportTarget,
                         testing::Values(TargetCase{L"C:\\out\\scene", L"C:\\out\\scene.exe"},
                                         TargetCase{L"C:\\out\\scene.exe", L"C:\\out\\scene.exe"},
                                         TargetCase{L"C:\\out\\scene.scr", L"C:\\out\\scene.scr"},
                                         TargetCase{L"C:\\my.folder\\wall", L"C:\\my.folder\\wall.exe"}));

TEST(StoreFileAsResource, EmbedsTheWholeFileAndReplacesAnEarlierOne) {
  TempFile target;
  ASSERT_TRUE(CopyFileW((TemplateFolder() + L"\\zuvex.exe").c_str(), target.Path().c_str(), FALSE));
  TempFile first(kProject);
  ASSERT_TRUE(StoreFileAsResource(target.Path(), kEmbeddedProjectId, first.Path()));
  EXPECT_EQ(EmbeddedProjectBytes(target.Path()), AsProject(kProject));

  // 70000 bytes is more than 0xFFFF and much larger than kProject; the second store under the same
  // id must replace the first, not keep it.
  const Bytes larger(70000, std::byte{0x5A});
  TempFile second(larger);
  ASSERT_TRUE(StoreFileAsResource(target.Path(), kEmbeddedProjectId, second.Path()));
  EXPECT_EQ(EmbeddedProjectBytes(target.Path()), AsProject(larger));
}

TEST(StoreFileAsResource, LeavesTheTargetUnchangedWhenTheSourceCannotBeStored) {
  TempFile target;
  ASSERT_TRUE(CopyFileW((TemplateFolder() + L"\\zuvex.exe").c_str(), target.Path().c_str(), FALSE));
  const Bytes before = ReadFileBytes(target.Path());
  TempFile missing;
  TempFile empty(Bytes{});
  // Missing fails the GetFileAttributesW check and empty fails the ReadWholeFile check; both come
  // before BeginUpdateResourceW, so the target bytes must match the snapshot.
  for (const TempFile* source : {&missing, &empty}) {
    EXPECT_FALSE(StoreFileAsResource(target.Path(), kEmbeddedProjectId, source->Path()));
    EXPECT_EQ(ReadFileBytes(target.Path()), before);
  }
}

TEST(StoreFileAsResource, FailsForATargetThatIsNoProgram) {
  // Ten bytes of text are no program, so the resource update on it fails.
  TempFile target(B({'n', 'o', 't', ' ', 'a', 'n', ' ', 'e', 'x', 'e'}));
  TempFile source(kProject);
  EXPECT_FALSE(StoreFileAsResource(target.Path(), kEmbeddedProjectId, source.Path()));
}

TEST(ExportStandalonePlayer, WritesAPlayerThatCarriesTheProject) {
  TempFile project(kProject);
  TempFile exported(B({'o', 'l', 'd'}));  // an earlier file of that name is replaced
  ASSERT_TRUE(ExportStandalonePlayer(TemplateFolder(), project.Path(), exported.Path()));
  // First the embedded bytes, then a size over half the template's: the export is a whole program
  // copy, not just the project.
  EXPECT_EQ(EmbeddedProjectBytes(exported.Path()), AsProject(kProject));
  // The copy is the template with one more resource: it still runs as a program.
  EXPECT_GT(ReadFileBytes(exported.Path()).size(), ReadFileBytes(TemplateFolder() + L"\\zuvex.exe").size() / 2);
}

TEST(ExportStandalonePlayer, FailsWithoutTheTemplate) {
  TempFile project(kProject);
  TempFile exported;
  wchar_t emptyFolder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, emptyFolder);
  // This folder is never created, so CopyFileW of the template fails before anything is made.
  const std::wstring noTemplate = std::wstring(emptyFolder) + L"no_such_program_folder";
  EXPECT_FALSE(ExportStandalonePlayer(noTemplate, project.Path(), exported.Path()));
  // No file at the target: the failed copy left nothing behind.
  EXPECT_EQ(GetFileAttributesW(exported.Path().c_str()), INVALID_FILE_ATTRIBUTES);
}

// Files of the temporary folder whose names a replacement uses.
std::vector<std::wstring> LeftoverReplacements() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  // Only names matching "new*.tmp" are gathered; comparing the lists before and after an export
  // shows any such file it left.
  const HANDLE search = FindFirstFileW((std::wstring(folder) + L"new*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do names.emplace_back(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// A program folder whose zuvex.exe is no program: the copy works, the
// embedding fails.
class BrokenTemplateFolder {
 public:
  // The 10-byte zuvex.exe copies like any file, so ExportStandalonePlayer gets past CopyFileW and
  // fails in StoreFileAsResource.
  BrokenTemplateFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"export_broken_template";
    CreateDirectoryW(path_.c_str(), nullptr);
    WriteFileBytes(path_ + L"\\zuvex.exe", B({'n', 'o', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'}));
  }
  ~BrokenTemplateFolder() {
    DeleteFileW((path_ + L"\\zuvex.exe").c_str());
    RemoveDirectoryW(path_.c_str());
  }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// name labels the output; templateIsThere picks the broken template or none; earlierFile writes
// "old" at the target first.
struct FailedExportCase {
  const char* name;
  bool templateIsThere;
  bool earlierFile;
  // What the failure says happened, after the file's name.
  const wchar_t* told;
};

class FailedExport : public testing::TestWithParam<FailedExportCase> {};

TEST_P(FailedExport, LeavesNoHalfMadePlayerAndKeepsAnEarlierFile) {
  const FailedExportCase& c = GetParam();
  TempFile project(kProject);
  const Bytes earlier = B({'o', 'l', 'd'});
  TempFile exported;
  if (c.earlierFile) WriteFileBytes(exported.Path(), earlier);
  BrokenTemplateFolder broken;
  // Without the template the folder points at a "missing" subfolder, so the copy fails instead.
  const std::wstring folder = c.templateIsThere ? broken.Path() : broken.Path() + L"\\missing";
  const std::vector<std::wstring> leftoversBefore = LeftoverReplacements();

  std::wstring failure;
  EXPECT_FALSE(ExportStandalonePlayer(folder, project.Path(), exported.Path(), &failure)) << c.name;
  // A copy failure names the template path and an embedding failure names the target, as the two
  // branches of ExportStandalonePlayer build their text.
  const std::wstring named = c.templateIsThere ? exported.Path() : folder + L"\\zuvex.exe";
  // Trace for the embedding case: the message ends in the quoted target followed by a period,
  // which is the searched quoted name plus told ".".
  EXPECT_NE(failure.find(L"\"" + named + L"\"" + c.told), std::wstring::npos) << c.name << ": " << failure;
  if (c.earlierFile) {
    EXPECT_EQ(ReadFileBytes(exported.Path()), earlier) << c.name;
  } else {
    EXPECT_EQ(GetFileAttributesW(exported.Path().c_str()), INVALID_FILE_ATTRIBUTES) << c.name;
  }
  // Equal lists: no new "new*.tmp" file remains after the failure.
  EXPECT_EQ(LeftoverReplacements(), leftoversBefore) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedExport,
                         testing::Values(FailedExportCase{"no template, new name", false, false, L" was not found"},
                                         FailedExportCase{"no template, earlier file", false, true, L" was not found"},
                                         FailedExportCase{"template no program, new name", true, false, L"."},
                                         FailedExportCase{"template no program, earlier file", true, true, L"."}));

// A read-only file of the chosen name is never replaced, and the failure
// says so.
TEST(ExportStandalonePlayer, KeepsAReadOnlyFileAndSaysItIsReadOnly) {
  TempFile project(kProject);
  const Bytes earlier = B({'o', 'l', 'd'});
  TempFile exported(earlier);
  ASSERT_TRUE(SetFileAttributesW(exported.Path().c_str(), FILE_ATTRIBUTE_READONLY));
  std::wstring failure;
  EXPECT_FALSE(ExportStandalonePlayer(TemplateFolder(), project.Path(), exported.Path(), &failure));
  // The message is the quoted target plus " is read-only."; of the three failure texts only the
  // catch branch, GetErrorMessage(target), names the target that way.
  EXPECT_EQ(failure, L"\"" + exported.Path() + L"\" is read-only.");
  // Cleared before reading back and before cleanup, since a read-only file cannot be deleted.
  SetFileAttributesW(exported.Path().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadFileBytes(exported.Path()), earlier);
}

}  // namespace
