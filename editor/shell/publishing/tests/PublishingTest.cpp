// Exporting a stand-alone player: the template copied and the project file
// embedded as its resource, checked by reading the exported program's
// resources back as data.
#include <windows.h>

#include <gtest/gtest.h>

#include "ExportedPlayer.h"
#include "Publishing.h"
#include "TestSupport.h"
#include "core/ProgramPath.h"

namespace {

// The folder of the test program, where the build puts a copy of zuvex.exe,
// without its trailing separator (as the installer's "Directory" value).
std::wstring TemplateFolder() {
  std::wstring folder = ProgramFolder();
  folder.pop_back();
  return folder;
}

ProjectBytes AsProject(const Bytes& bytes) { return ProjectBytes(bytes.begin(), bytes.end()); }

const Bytes kProject = B({'K', 'V', 'E', 0, 1, 2, 3, 0xFF});

struct TargetCase {
  const wchar_t* chosen;
  const wchar_t* written;
};

class ExportTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(ExportTarget, GetsAnExeExtensionOnlyWhenTheFileNameHasNone) {
  EXPECT_EQ(ExportTargetPath(GetParam().chosen), GetParam().written);
}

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
  for (const TempFile* source : {&missing, &empty}) {
    EXPECT_FALSE(StoreFileAsResource(target.Path(), kEmbeddedProjectId, source->Path()));
    EXPECT_EQ(ReadFileBytes(target.Path()), before);
  }
}

TEST(StoreFileAsResource, FailsForATargetThatIsNoProgram) {
  TempFile target(B({'n', 'o', 't', ' ', 'a', 'n', ' ', 'e', 'x', 'e'}));
  TempFile source(kProject);
  EXPECT_FALSE(StoreFileAsResource(target.Path(), kEmbeddedProjectId, source.Path()));
}

TEST(ExportStandalonePlayer, WritesAPlayerThatCarriesTheProject) {
  TempFile project(kProject);
  TempFile exported(B({'o', 'l', 'd'}));  // an earlier file of that name is replaced
  ASSERT_TRUE(ExportStandalonePlayer(TemplateFolder(), project.Path(), exported.Path()));
  EXPECT_EQ(EmbeddedProjectBytes(exported.Path()), AsProject(kProject));
  // The copy is the template with one more resource: it still runs as a program.
  EXPECT_GT(ReadFileBytes(exported.Path()).size(), ReadFileBytes(TemplateFolder() + L"\\zuvex.exe").size() / 2);
}

TEST(ExportStandalonePlayer, FailsWithoutTheTemplate) {
  TempFile project(kProject);
  TempFile exported;
  wchar_t emptyFolder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, emptyFolder);
  const std::wstring noTemplate = std::wstring(emptyFolder) + L"no_such_program_folder";
  EXPECT_FALSE(ExportStandalonePlayer(noTemplate, project.Path(), exported.Path()));
  EXPECT_EQ(GetFileAttributesW(exported.Path().c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
