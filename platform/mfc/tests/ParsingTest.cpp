// Doc strings of templates and the shell command line.
#include <gtest/gtest.h>

#include "TestApp.h"

namespace {

TEST(DocStringTest, SevenFieldsSeparatedByNewlines) {
  MainFrame();
  CDocTemplate& first = *theApp.GetDocTemplate(0);
  const struct {
    CDocTemplate::DocStringIndex index;
    const wchar_t* value;
  } cases[] = {
      {CDocTemplate::windowTitle, L"FrameworkTest"},
      {CDocTemplate::docName, L""},
      {CDocTemplate::fileNewName, L"TestDoc"},
      {CDocTemplate::filterName, L"Test Documents (*.tdoc)"},
      {CDocTemplate::filterExt, L".tdoc"},
      {CDocTemplate::regFileTypeId, L"FrameworkTest.Document"},
      {CDocTemplate::regFileTypeName, L"FrameworkTest Document"},
  };
  for (const auto& c : cases) {
    std::wstring value;
    // GetDocString returns true only for a field that is not empty: docName is empty, so it gives
    // false and an empty value.
    EXPECT_EQ(first.GetDocString(value, c.index), *c.value != L'\0') << c.index;
    EXPECT_EQ(value, c.value) << c.index;
  }
  // A filter extension field holding two extensions gives both, in order.
  EXPECT_EQ(theApp.GetDocTemplate(1)->GetExtensions(), (std::vector<std::wstring>{L".png", L".bmp"}));
}

TEST(DocStringTest, OpenDialogListsEveryTemplateInOrderAndSaveOnlyItsOwn) {
  MainFrame();
  std::wstring extension;
  // The open filter, with no template given, lists every template in order and ends with All
  // Files.
  EXPECT_EQ(theApp.BuildFileFilter(true, nullptr, &extension),
            L"Test Documents (*.tdoc)|*.tdoc|Pictures (*.png)|*.png;*.bmp|All Files (*.*)|*.*|");
  extension.clear();
  // The save filter has only the given template's entry, and the default extension comes back
  // without its dot.
  EXPECT_EQ(theApp.BuildFileFilter(false, theApp.GetDocTemplate(0), &extension), L"Test Documents (*.tdoc)|*.tdoc|");
  EXPECT_EQ(extension, L"tdoc");
}

// An option is recognised whether it starts with / or -, and in any letter case; /p takes the
// following argument as its file, and only the first of two files is kept.
TEST(CommandLineTest, ArgumentsBecomeTheShellCommand) {
  const struct {
    std::vector<std::wstring> arguments;
    CCommandLineInfo::ShellCommand command;
    const wchar_t* file;
  } cases[] = {
      {{}, CCommandLineInfo::FileNew, L""},
      {{L"C:\\x\\scene.kve"}, CCommandLineInfo::FileOpen, L"C:\\x\\scene.kve"},
      {{L"/dde"}, CCommandLineInfo::FileDDE, L""},
      {{L"-Register"}, CCommandLineInfo::AppRegister, L""},
      {{L"/unregserver"}, CCommandLineInfo::AppUnregister, L""},
      {{L"/p", L"a.kve"}, CCommandLineInfo::FilePrint, L"a.kve"},
      {{L"first.kve", L"second.kve"}, CCommandLineInfo::FileOpen, L"first.kve"},
  };
  for (const auto& c : cases) {
    CCommandLineInfo info;
    info.ParseArguments(c.arguments);
    // The case is identified by how many arguments it has.
    EXPECT_EQ(info.m_nShellCommand, c.command) << c.arguments.size();
    EXPECT_EQ(info.m_strFileName, c.file);
  }
}

}  // namespace

namespace {

std::wstring ClassesValue(const std::wstring& key) {
  wchar_t buffer[512] = {};
  // One wide character is kept back from the size, so the zeroed buffer always ends in a null.
  DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
  const std::wstring path = L"Software\\Classes\\" + key;
  // Any failure, including a missing key, gives an empty string.
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) != ERROR_SUCCESS)
    return {};
  return buffer;
}

TEST(ShellRegistrationTest, FreeExtensionsOpenWithTheProgramAndTakenOnesStayTaken) {
  MainFrame();
  const std::wstring classes = L"Software\\Classes\\";
  const std::wstring foreign = L"Other.Picture";
  // .bmp is first claimed by another class, so registration must leave it to that class.
  RegSetKeyValueW(HKEY_CURRENT_USER, (classes + L".bmp").c_str(), nullptr, REG_SZ, foreign.c_str(),
                  static_cast<DWORD>((foreign.size() + 1) * sizeof(wchar_t)));
  theApp.RegisterShellFileTypes(true);

  EXPECT_EQ(ClassesValue(L".tdoc"), L"FrameworkTest.Document");
  EXPECT_EQ(ClassesValue(L"FrameworkTest.Document"), L"FrameworkTest Document");
  std::wstring command = ClassesValue(L"FrameworkTest.Document\\shell\\open\\command");
  // The open command runs the test program with the file as its quoted argument.
  EXPECT_NE(command.find(L"platform_mfc_ui_tests.exe\" \"%1\""), std::wstring::npos) << command;
  EXPECT_EQ(ClassesValue(L".bmp"), foreign);

  theApp.UnregisterShellFileTypes();
  EXPECT_TRUE(ClassesValue(L".tdoc").empty());
  EXPECT_TRUE(ClassesValue(L"FrameworkTest.Document").empty());
  EXPECT_EQ(ClassesValue(L".bmp"), foreign);
  // Removes the .bmp key the test created.
  RegDeleteTreeW(HKEY_CURRENT_USER, (classes + L".bmp").c_str());
}

}  // namespace
