// The setup program as a user meets it, silently: it puts every file that the
// install step lays out and every registry value it writes in place, with the
// programs free of debug information and the sample add-ons registered; the
// editor and the desktop player start from the installed folder and play the
// example, the player's settings turn autorun on, and the editor's catalogue
// offers the add-ons' objects; the silent uninstall runs no survey, stopper
// ends the running programs (a preview too; the editor asking first about its
// unsaved change), and it leaves no file, no value and no autorun entry
// behind, nor the music the players wrote in the user's temporary folder.
// The install is the user's own: no rights asked for, a folder of the user's,
// every value under HKCU, and only the folders it made and only the music
// files the players wrote are removed. An uninstall the user stops removes
// nothing and does not report one that finished.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrowserStandIn.h"
#include "DesktopHostProcess.h"
#include "PlayerProcess.h"
#include "TemporaryFolderOfStartedPrograms.h"
#include "core/ProgramPath.h"
#include "core/ResourceLibrary.h"
#include "desktop/BrontaluResources.h"
#include "desktop/MusicFiles.h"
#include "desktop/PlayerMessages.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kProductKey[] = L"Software\\Kelvarin\\Tamsique";
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tamsique";
constexpr wchar_t kAddonsKey[] = L"Software\\Kelvarin\\Addons";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kAutorunValue[] = L"Quillora";
// Packing and unpacking some megabytes under a busy emulator.
constexpr DWORD kSetupWaitMs = 180000;
// What the uninstaller says when the user cancelled the survey.
constexpr wchar_t kNothingRemoved[] = L"Tamsique was not uninstalled. Nothing was removed.";

std::wstring FullPath(const std::wstring& path) {
  wchar_t full[MAX_PATH * 2] = {};
  GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
  return full;
}

// The build folder of this architecture (out/ARCH), three levels above the test.
std::wstring BuildFolder() { return FullPath(ProgramFolder() + L"..\\..\\..\\"); }

// What the build staged for the setup program (resources/install/install.sh --stage).
fs::path StageFolder() { return BuildFolder() + L"installer-stage"; }

// A folder with blanks, as "Program Files" has, whose parent the setup
// program makes and the uninstaller removes with it.
std::wstring InstallFolder() { return TempFolder() + L"Kelvarin Test\\Tamsique"; }

// The user's own folder for programs, where the setup program installs by
// default.
std::wstring UserProgramsFolder() {
  wchar_t local[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local);
  return std::wstring(local) + L"\\Programs";
}

std::optional<DWORD> RunToEnd(const std::wstring& commandLine, DWORD milliseconds) {
  return StartedProcess(commandLine).WaitForExit(milliseconds);
}

// A process that `parent` started, or 0.
DWORD ChildOf(DWORD parent) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD child = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && !child; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent) child = entry.th32ProcessID;
  CloseHandle(snapshot);
  return child;
}

std::optional<std::wstring> UserString(const wchar_t* key, const std::wstring& name) {
  wchar_t text[1024] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

bool UserKeyExists(const wchar_t* key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

void SetUserString(const wchar_t* key, const wchar_t* name, const std::wstring& text) {
  RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_SZ, text.c_str(),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void SetUserDword(const wchar_t* key, const wchar_t* name, DWORD value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value);
}

bool MachineKeyExists(const wchar_t* key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
  RegCloseKey(handle);
  return true;
}

// The execution level a program asks for in its manifest (its
// requestedExecutionLevel's level), or what stands there instead.
std::string RequestedExecutionLevel(const fs::path& program) {
  const HMODULE module =
      LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return "(not readable)";
  std::string manifest;
  if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (bytes) manifest.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  const std::size_t request = manifest.find("requestedExecutionLevel");
  if (request == std::string::npos) return "(no request)";
  const std::size_t level = manifest.find("level=\"", request);
  const std::size_t end = level == std::string::npos ? level : manifest.find('"', level + 7);
  if (end == std::string::npos) return "(no level)";
  return manifest.substr(level + 7, end - level - 7);
}

// One value that the setup program writes: key under HKCU, name, text.
struct StagedValue {
  std::wstring key;
  std::wstring name;
  std::wstring text;
};

// The NSIS form of a text back to the text, with the program folder for $INSTDIR.
std::wstring FromNsis(const std::wstring& text, const std::wstring& folder) {
  std::wstring plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 8, L"$INSTDIR") == 0) {
      plain += folder;
      i += 7;
    } else if (text.compare(i, 2, L"$$") == 0) {
      plain += L'$';
      ++i;
    } else if (text.compare(i, 3, L"$\\\"") == 0) {
      plain += L'"';
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The quoted fields of a line `WriteRegStr HKCU "key" "name" "text"`.
std::vector<std::wstring> QuotedFields(const std::wstring& line) {
  std::vector<std::wstring> fields;
  std::size_t at = line.find(L'"');
  while (at != std::wstring::npos) {
    std::size_t end = at + 1;
    while (end < line.size() && !(line[end] == L'"' && line[end - 1] != L'\\')) ++end;
    fields.push_back(line.substr(at + 1, end - at - 1));
    at = line.find(L'"', end + 1);
  }
  return fields;
}

std::vector<StagedValue> StagedValues(const std::wstring& folder) {
  std::vector<StagedValue> values;
  std::ifstream file(StageFolder() / "registry.nsh");
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with("WriteRegStr HKCU ")) continue;
    const std::vector<std::wstring> fields = QuotedFields(std::wstring(line.begin(), line.end()));
    if (fields.size() == 3) values.push_back({fields[0], FromNsis(fields[1], folder), FromNsis(fields[2], folder)});
  }
  return values;
}

std::vector<fs::path> StagedFiles() {
  std::vector<fs::path> files;
  const fs::path root = StageFolder() / "files";
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  return files;
}

std::vector<char> FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names of a PE file's sections, long names (COFF string table) resolved.
std::vector<std::string> SectionNames(const fs::path& path) {
  const std::vector<char> bytes = FileBytes(path);
  auto read32 = [&](std::size_t at) -> std::uint32_t {
    if (at + 4 > bytes.size()) return 0;
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
  };
  auto read16 = [&](std::size_t at) -> std::uint16_t { return static_cast<std::uint16_t>(read32(at) & 0xFFFF); };
  std::vector<std::string> names;
  const std::size_t pe = read32(0x3C);
  if (pe + 24 > bytes.size() || bytes[pe] != 'P' || bytes[pe + 1] != 'E') return names;
  const std::size_t header = pe + 4;
  const std::uint16_t sections = read16(header + 2);
  const std::size_t symbolTable = read32(header + 8);
  const std::size_t symbols = read32(header + 12);
  const std::size_t strings = symbolTable + symbols * 18;
  std::size_t section = header + 20 + read16(header + 16);
  for (std::uint16_t i = 0; i < sections && section + 40 <= bytes.size(); ++i, section += 40) {
    std::string name(&bytes[section], strnlen(&bytes[section], 8));
    if (name.starts_with("/") && symbolTable != 0) {
      const std::size_t at = strings + std::stoul(name.substr(1));
      if (at < bytes.size()) name = std::string(&bytes[at], strnlen(&bytes[at], bytes.size() - at));
    }
    names.push_back(name);
  }
  return names;
}

bool IsProgramOrLibrary(const fs::path& path) {
  const std::wstring extension = path.extension().wstring();
  return _wcsicmp(extension.c_str(), L".exe") == 0 || _wcsicmp(extension.c_str(), L".dll") == 0;
}

// The editor's side panel with this title (its control 1050), once it shows.
HWND WaitForPanel(HWND frame, const std::wstring& title) {
  struct Search {
    const std::wstring* title;
    HWND found;
  } search{&title, nullptr};
  WaitFor([&] {
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          if (GetDlgCtrlID(child) != 1050 || TextOf(child) != *s.title || !IsWindowVisible(GetParent(child)))
            return TRUE;
          s.found = GetParent(child);
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

HWND WaitForDialog(const PlayerProcess& program, const std::wstring& caption) {
  return program.WaitForTopLevel([&](HWND window) { return TextOf(window) == caption && IsWindowVisible(window); });
}

void Click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::vector<std::wstring> ListTexts(HWND list) {
  std::vector<std::wstring> texts;
  const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 256) SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    texts.push_back(text);
  }
  return texts;
}

// The add-on road in the installed editor: the add-object catalogue lists the
// registered add-ons, and an entry of the last one's group (its catalogue read
// from its installed library) adds its object to the current slide.
void ExpectAddonsInTheCatalogue(const PlayerProcess& editor, HWND frame) {
  const HWND objects = WaitForPanel(frame, L"  Анимации  ");
  ASSERT_NE(objects, nullptr) << "no object list";
  const HWND objectList = GetDlgItem(objects, 1017);
  const auto objectsBefore = SendMessageW(objectList, LB_GETCOUNT, 0, 0);
  Click(objects, 1015);
  const HWND catalogue = WaitForDialog(editor, L"Добавить новый объект");
  ASSERT_NE(catalogue, nullptr) << "the catalogue did not open";

  Click(catalogue, 1101);
  const HWND addons = WaitForDialog(editor, L"Дополнения");
  ASSERT_NE(addons, nullptr) << "the add-ons list did not open";
  EXPECT_EQ(ListTexts(GetDlgItem(addons, 1045)), (std::vector<std::wstring>{L"Pond and night", L"Summer evening"}));
  PostMessageW(addons, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(addons) || !IsWindowVisible(addons); }));

  const HWND moving = GetDlgItem(catalogue, 1030);
  LPARAM group = SendMessageW(moving, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  for (LPARAM next = group; next; next = SendMessageW(moving, TVM_GETNEXTITEM, TVGN_NEXT, next)) group = next;
  const LPARAM entry = group ? SendMessageW(moving, TVM_GETNEXTITEM, TVGN_CHILD, group) : 0;
  ASSERT_NE(entry, 0);
  SendMessageW(moving, TVM_SELECTITEM, TVGN_CARET, entry);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(catalogue, IDOK)) != FALSE; }));
  Click(catalogue, IDOK);
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(objectList, LB_GETCOUNT, 0, 0) == objectsBefore + 1; }))
      << "no object was added from the add-on";
  const std::vector<std::wstring> names = ListTexts(objectList);
  EXPECT_NE(std::ranges::find(names, L"Swallows"), names.end()) << "the first entry of the last add-on's group";
}

HWND VisibleEditorFrame(const PlayerProcess& editor) {
  return editor.WaitForTopLevel(
      [](HWND window) { return ClassOf(window) == L"PlemoraWnd_class" && IsWindowVisible(window); });
}

// The survey dialog of whichever process shows it (the uninstaller starts
// it), when it shows.
HWND VisibleSurvey() {
  const HWND survey = FindWindowW(L"#32770", L"Uninstall");
  return survey != nullptr && IsWindowVisible(survey) ? survey : nullptr;
}

HWND WaitForSurvey() {
  HWND survey = nullptr;
  WaitFor([&] { return (survey = VisibleSurvey()) != nullptr; }, kSetupWaitMs);
  return survey;
}

enum class UninstallMode { Silent, AsUser };

// The installed uninstaller, run silently or as a user runs it. It runs from
// a copy of itself in the temporary folder, so that it can remove its own
// file, and its own process ends at once: the work is done when the copy
// ends. Every wait also looks out for the survey.
class Uninstall {
 public:
  Uninstall(const std::wstring& folder, UninstallMode mode)
      : uninstaller_(L"\"" + folder + L"\\uninstall.exe\"" + (mode == UninstallMode::Silent ? L" /S" : L"")) {
    DWORD copyId = 0;
    if (uninstaller_.Started() && Until([&] { return (copyId = ChildOf(uninstaller_.ProcessId())) != 0; }))
      copy_ = std::make_unique<StartedProcess>(copyId);
  }

  // Whether the copy that does the work runs (or ran).
  bool Started() const { return copy_ && copy_->Started(); }
  // Waits for condition, noting a survey and a window that reports the
  // uninstall completed meanwhile.
  bool Until(const std::function<bool()>& condition) {
    return WaitFor(
        [&] {
          surveyShown_ = surveyShown_ || VisibleSurvey() != nullptr;
          completedShown_ = completedShown_ || (copy_ && FindTopLevelWindow(copy_->ProcessId(), [](HWND window) {
                                                   return TextOf(window).find(L"Completed") != std::wstring::npos;
                                                 }) != nullptr);
          return condition();
        },
        kSetupWaitMs);
  }
  // Presses a button of the uninstaller's window once it is enabled.
  bool Press(int id) {
    HWND button = nullptr;
    const bool enabled = Started() && Until([&] {
      const HWND window = FindTopLevelWindow(copy_->ProcessId(), [](HWND w) { return ClassOf(w) == L"#32770"; }, true);
      button = window ? GetDlgItem(window, id) : nullptr;
      return button != nullptr && IsWindowEnabled(button) && IsWindowVisible(button);
    });
    if (enabled) PostMessageW(button, BM_CLICK, 0, 0);
    return enabled;
  }
  // The uninstaller's message box that says text, once it shows; null when
  // none showed within the time.
  HWND WaitForMessage(const std::wstring& text) {
    HWND message = nullptr;
    if (Started())
      Until([&] {
        message = FindTopLevelWindow(copy_->ProcessId(), [&](HWND window) {
          return ClassOf(window) == L"#32770" && HasChildText(window, text);
        }, true);
        return message != nullptr;
      });
    return message;
  }
  // Whether the copy ended within the time.
  bool Finish() { return Started() && Until([&] { return !copy_->Running(); }); }
  bool SurveyShown() const { return surveyShown_; }
  bool CompletedShown() const { return completedShown_; }

 private:
  StartedProcess uninstaller_;
  std::unique_ptr<StartedProcess> copy_;
  bool surveyShown_ = false;
  bool completedShown_ = false;
};

// A temporary folder for the programs a test starts, made afresh.
fs::path FreshTemporaryFolder(const std::wstring& name) {
  const fs::path folder = fs::path(TempFolder()) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Files of the user's, each holding its own name, put in folder; their paths.
std::vector<fs::path> PlantFiles(const fs::path& folder, const std::vector<std::wstring>& names) {
  std::vector<fs::path> files;
  for (const std::wstring& name : names) {
    const fs::path file = folder / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << file.filename().string();
    files.push_back(file);
  }
  return files;
}

void ExpectFilesKept(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    EXPECT_EQ(FileBytes(file), std::vector<char>(name.begin(), name.end())) << file.string() << " was touched";
  }
}

bool HoldsAFile(const fs::path& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) return true;
  return false;
}

void ExpectInstalledAsStaged(const fs::path& folder) {
  const std::vector<fs::path> staged = StagedFiles();
  ASSERT_FALSE(staged.empty());
  for (const fs::path& file : staged) {
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(fs::exists(folder / file));
    EXPECT_EQ(FileBytes(folder / file), FileBytes(StageFolder() / "files" / file));
  }
  EXPECT_TRUE(fs::exists(folder / "uninstall.exe"));
  for (const char* name : {"Orvendel.exe", "Brontalu.exe", "zuvex.exe", "farewell.exe", "stopper.exe", "Lorvask.dll",
                           "Lorvask_sound.dll", "addon_001.dll", "addon_002.dll", "uninstall.dat",
                           "Examples/Forest Example.kve"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
}

void ExpectNoDebugInformation(const fs::path& folder) {
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !IsProgramOrLibrary(entry.path()) || entry.path().filename() == "uninstall.exe")
      continue;
    ++checked;
    // A long name left unresolved ("/4") is what debug sections are called
    // when their names do not fit.
    for (const std::string& name : SectionNames(entry.path()))
      EXPECT_FALSE(name.starts_with(".debug") || name.starts_with("/")) << entry.path().string() << " carries " << name;
  }
  EXPECT_GE(checked, 9);
}

void ExpectValuesInPlace(const std::wstring& folder) {
  const std::vector<StagedValue> values = StagedValues(folder);
  ASSERT_GE(values.size(), 4u);
  for (const StagedValue& value : values)
    EXPECT_EQ(UserString(value.key.c_str(), value.name), value.text) << testing::PrintToString(value.name);
  EXPECT_EQ(UserString(kProductKey, L"Directory"), folder);
  EXPECT_EQ(UserString(kProductKey, L"example_dir"), folder + L"\\Examples");
  EXPECT_TRUE(UserString(kProductKey, L"help_url").has_value());
  EXPECT_TRUE(UserString(kProductKey, L"gallery_url").has_value());
  EXPECT_EQ(UserString(kUninstallKey, L"DisplayName"), L"Tamsique");
  EXPECT_EQ(UserString(kUninstallKey, L"UninstallString"), L"\"" + folder + L"\\uninstall.exe\"");
}

// The sample add-ons are registered with the paths of their installed files,
// which the editor's catalogue then reads. (Tests running beside this one may
// register add-ons of their own.)
void ExpectAddonsRegistered(const std::wstring& folder) {
  std::vector<std::wstring> installed;
  for (const AddonRegistration& addon : RegisteredAddons()) {
    if (!addon.path.starts_with(folder)) continue;
    installed.push_back(addon.path);
    EXPECT_TRUE(fs::exists(addon.path)) << testing::PrintToString(addon.valueName);
  }
  EXPECT_EQ(installed, (std::vector<std::wstring>{folder + L"\\addon_001.dll", folder + L"\\addon_002.dll"}));
}

// Every value that the setup program writes, and the settings the programs
// keep under the product's key, gone: a clean start for an install.
void ForgetEarlierInstalls(const std::wstring& folder) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kProductKey);
  RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kAutorunValue);
  for (const StagedValue& value : StagedValues(folder)) RegDeleteKeyValueW(HKEY_CURRENT_USER, value.key.c_str(), value.name.c_str());
}

std::optional<DWORD> InstallSilently(const std::wstring& folderArgument) {
  const std::wstring setup = BuildFolder() + L"TamsiqueSetup.exe";
  return RunToEnd(L"\"" + setup + L"\" /S" + folderArgument, kSetupWaitMs);
}

// No file, no folder and no value of the install is left (the folder's parent
// is up to the caller).
void ExpectNothingLeft(const std::wstring& folder) {
  EXPECT_FALSE(fs::exists(fs::path(folder) / "Brontalu.exe")) << "the player's program is left";
  EXPECT_FALSE(fs::exists(folder)) << "files are left in the folder";
  for (const StagedValue& value : StagedValues(folder))
    EXPECT_FALSE(UserString(value.key.c_str(), value.name).has_value()) << testing::PrintToString(value.name);
  EXPECT_FALSE(UserKeyExists(kProductKey));
  EXPECT_FALSE(UserKeyExists(kAddonsKey) && RegisteredAddons().empty()) << "an empty add-ons key is left";
  EXPECT_FALSE(UserKeyExists(kUninstallKey));
}

// The installed player's settings dialog turns autorun on: the Run value
// then holds the installed program's path in quotes.
void TurnAutorunOn(const PlayerProcess& player, const std::wstring& program) {
  const HWND settings = WaitForDialog(player, L"Brontalu");
  ASSERT_NE(settings, nullptr) << "the player did not show its settings";
  Click(settings, IDC_AUTORUN);
  EXPECT_TRUE(WaitFor([&] { return UserString(kRunKey, kAutorunValue) == L"\"" + program + L"\""; }))
      << testing::PrintToString(UserString(kRunKey, kAutorunValue).value_or(L"(none)"));
}

TEST(Installer, SilentInstallPlaysFromItsFolderAndSilentUninstallLeavesNothing) {
  const std::wstring folder = InstallFolder();
  fs::remove_all(fs::path(folder).parent_path());
  ForgetEarlierInstalls(folder);

  // Install.
  ASSERT_EQ(InstallSilently(L" /D=" + folder), 0u);
  ExpectInstalledAsStaged(folder);
  ExpectNoDebugInformation(folder);
  ExpectValuesInPlace(folder);
  ExpectAddonsRegistered(folder);

  // The programs run from the installed folder with the example.
  const std::wstring example = folder + L"\\Examples\\Forest Example.kve";
  PlayerProcess editor(L"\"" + example + L"\"", folder + L"\\Orvendel.exe");
  const HWND frame = VisibleEditorFrame(editor);
  ASSERT_NE(frame, nullptr) << "the editor did not show its window";
  EXPECT_TRUE(WaitFor([&] { return TextOf(frame) == L"Forest Example.kve - Tamsique"; })) << testing::PrintToString(TextOf(frame));
  ExpectAddonsInTheCatalogue(editor, frame);

  DesktopHostProcess host;
  ASSERT_TRUE(host.Ready());
  // The players and the uninstaller share a temporary folder of the test's
  // own, with files of the user's there: music-named ones beside the
  // players' music folder and in folders named like it.
  const fs::path temporary = FreshTemporaryFolder(L"Installer Temp");
  const std::vector<fs::path> usersFiles =
      PlantFiles(temporary, {L"temp.kve", L"song.mp3", std::wstring(kMusicFolderName) + L".wav",
                             std::wstring(kMusicFolderName) + L" 2\\example_music.wav", L"Kelvarin\\music\\tune.wav"});
  const TemporaryFolderOfStartedPrograms ownTemporary(temporary);
  SetUserString(kProductKey, L"File_path", example);
  SetUserDword(kProductKey, L"Show dialog", 1);
  const std::wstring playerProgram = folder + L"\\Brontalu.exe";
  PlayerProcess player({}, playerProgram);
  const HWND playerWindow = player.WaitForWindow(host.ShellView());
  ASSERT_NE(playerWindow, nullptr) << "the player did not start";
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));
  EXPECT_TRUE(player.Running()) << "the player did not play the example";
  const fs::path music = temporary / kMusicFolderName;
  EXPECT_TRUE(WaitFor([&] { return HoldsAFile(music); })) << "the player wrote no music";
  TurnAutorunOn(player, playerProgram);

  // A preview of the example keeps the player's program in use as well.
  // The editor starts a preview with the project's path as it stands, unquoted.
  PlayerProcess preview(example, playerProgram);
  const HWND previewWindow = preview.WaitForWindow(host.ShellView());
  ASSERT_NE(previewWindow, nullptr) << "the preview did not start";
  EXPECT_EQ(ClassOf(previewWindow), kPreviewClass);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(playerWindow); })) << "the preview did not pause the player";

  // Uninstall silently: no survey; stopper ends the preview, the player and
  // the editor, which holds the added object and asks first.
  Uninstall uninstall(folder, UninstallMode::Silent);
  ASSERT_TRUE(uninstall.Started()) << "the uninstaller started no copy of itself";
  HWND question = nullptr;
  EXPECT_TRUE(uninstall.Until([&] {
    question = FindTopLevelWindow(editor.ProcessId(), [](HWND window) {
      return ClassOf(window) == L"#32770" && TextOf(window) == L"Tamsique";
    }, true);
    return question != nullptr;
  })) << "the editor did not ask whether to save its changes";
  if (question) PostMessageW(question, WM_COMMAND, IDNO, 0);

  EXPECT_TRUE(uninstall.Finish()) << "the uninstaller did not finish";
  EXPECT_FALSE(uninstall.SurveyShown()) << "the silent uninstall showed the survey";
  EXPECT_FALSE(preview.Running()) << "the preview still runs";
  EXPECT_FALSE(player.Running()) << "the player still runs";
  EXPECT_FALSE(editor.Running()) << "the editor still runs";
  EXPECT_FALSE(UserString(kRunKey, kAutorunValue).has_value()) << "the autorun entry is left";
  ExpectNothingLeft(folder);
  EXPECT_FALSE(fs::exists(fs::path(folder).parent_path())) << "the folder the setup program made above is left";
  EXPECT_FALSE(fs::exists(music)) << "the players' music folder is left";
  ExpectFilesKept(usersFiles);
  fs::remove_all(temporary);
}

// Without /D the product goes to the user's own folder for programs; the
// setup program and its uninstaller ask for no rights beyond the user's, and
// the entry in the list of installed programs is the user's. What the setup
// program did not make (the user's Programs folder) stays; a Run value of
// another copy of the player is not ours.
TEST(Installer, PerUserInstallGoesToTheUsersOwnFolder) {
  const fs::path setup = BuildFolder() + L"TamsiqueSetup.exe";
  EXPECT_EQ(RequestedExecutionLevel(setup), "asInvoker");

  const std::wstring programs = UserProgramsFolder();
  const std::wstring folder = programs + L"\\Kelvarin\\Tamsique";
  fs::create_directories(programs);
  fs::remove_all(programs + L"\\Kelvarin");
  ForgetEarlierInstalls(folder);
  const std::wstring otherCopy = L"\"C:\\elsewhere\\Brontalu.exe\"";
  SetUserString(kRunKey, kAutorunValue, otherCopy);

  ASSERT_EQ(InstallSilently({}), 0u);
  ExpectInstalledAsStaged(folder);
  ExpectValuesInPlace(folder);
  EXPECT_EQ(RequestedExecutionLevel(fs::path(folder) / "uninstall.exe"), "asInvoker");
  EXPECT_EQ(UserString(kUninstallKey, L"InstallLocation"), folder);
  EXPECT_FALSE(MachineKeyExists(kUninstallKey)) << "the entry is not the user's";

  // The players' music folder holds their music and files of the user's:
  // only the names the players give their music go, and the folder stays
  // with the user's files.
  const fs::path temporary = FreshTemporaryFolder(L"Installer Temp");
  const fs::path music = temporary / kMusicFolderName;
  const std::vector<fs::path> playersFiles = PlantFiles(
      music, {L"Song.MP3", L"tune.wav", L".wav", L"music-0123456789abcdef", L"music-fedcba9876543210.mp3"});
  const std::vector<fs::path> usersFiles =
      PlantFiles(music, {L"notes.txt", L"song.mp3.txt", L"music-notes", L"music-0123456789abcdeg",
                         L"music-0123456789abcdef0", L"wav", L"album.mp3\\inner.mp3"});

  std::optional<Uninstall> uninstall;
  {
    const TemporaryFolderOfStartedPrograms ownTemporary(temporary);
    uninstall.emplace(folder, UninstallMode::Silent);
  }
  EXPECT_TRUE(uninstall->Finish()) << "the uninstaller did not finish";
  EXPECT_FALSE(uninstall->SurveyShown());
  ExpectNothingLeft(folder);
  for (const fs::path& file : playersFiles) EXPECT_FALSE(fs::exists(file)) << file.string() << " is left";
  ExpectFilesKept(usersFiles);
  fs::remove_all(temporary);
  EXPECT_FALSE(fs::exists(programs + L"\\Kelvarin")) << "the folder the setup program made above is left";
  EXPECT_TRUE(fs::exists(programs)) << "the user's own folder was removed";
  EXPECT_EQ(UserString(kRunKey, kAutorunValue), otherCopy) << "another copy's autorun entry went";
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kAutorunValue);
}

// Run as a user runs it, the uninstaller asks to confirm, then why. The
// confirmation declined or the survey cancelled keeps the product whole, and
// the uninstaller ends without reporting a finished uninstall (after the
// survey it says that nothing was removed); an answer goes to the survey page
// and the product goes, but the folder the user chose to install into stays,
// and the player's Run value goes in the bare form that earlier players
// wrote, whatever its letter case.
TEST(Installer, TheUninstallAsksWhyFirstAndKeepsTheFolderTheUserChose) {
  const fs::path chosen = TempFolder() + L"Chosen Folder";
  const std::wstring folder = (chosen / L"Tamsique").wstring();
  fs::remove_all(chosen);
  fs::create_directories(chosen);
  ForgetEarlierInstalls(folder);
  ASSERT_EQ(InstallSilently(L" /D=" + folder), 0u);
  ExpectInstalledAsStaged(folder);
  std::wstring bare = folder + L"\\Brontalu.exe";
  CharUpperBuffW(bare.data(), static_cast<DWORD>(bare.size()));
  SetUserString(kRunKey, kAutorunValue, bare);
  BrowserStandIn browser;

  for (const bool atSurvey : {false, true}) {
    SCOPED_TRACE(atSurvey ? "the survey cancelled" : "the confirmation declined");
    Uninstall uninstall(folder, UninstallMode::AsUser);
    if (atSurvey) {
      ASSERT_TRUE(uninstall.Press(IDOK)) << "no confirmation page";
      const HWND survey = WaitForSurvey();
      ASSERT_NE(survey, nullptr) << "the uninstaller did not run the survey";
      Click(survey, 1002);
      Click(survey, IDCANCEL);
      const HWND message = uninstall.WaitForMessage(kNothingRemoved);
      EXPECT_NE(message, nullptr) << "the uninstaller did not say that nothing was removed";
      if (message) PostMessageW(message, WM_COMMAND, IDOK, 0);
    } else {
      ASSERT_TRUE(uninstall.Press(IDCANCEL)) << "no confirmation page";
    }
    EXPECT_TRUE(uninstall.Finish()) << "the uninstaller did not end";
    if (!atSurvey) EXPECT_FALSE(uninstall.SurveyShown()) << "the declined uninstall ran the survey";
    EXPECT_FALSE(uninstall.CompletedShown()) << "the uninstaller reported the uninstall completed";
    ExpectInstalledAsStaged(folder);
    EXPECT_EQ(UserString(kUninstallKey, L"InstallLocation"), folder);
    EXPECT_EQ(UserString(kRunKey, kAutorunValue), bare);
  }

  {
    Uninstall uninstall(folder, UninstallMode::AsUser);
    ASSERT_TRUE(uninstall.Press(IDOK)) << "no confirmation page";
    const HWND survey = WaitForSurvey();
    ASSERT_NE(survey, nullptr) << "the uninstaller did not run the survey";
    Click(survey, 1005);
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(survey, IDOK)) != FALSE; }));
    Click(survey, IDOK);
    EXPECT_TRUE(uninstall.Until([&] { return uninstall.CompletedShown(); })) << "the uninstall did not complete";
    EXPECT_TRUE(uninstall.Press(IDOK)) << "no Close button once done";
    EXPECT_TRUE(uninstall.Finish()) << "the uninstaller did not end";
  }
  ExpectNothingLeft(folder);
  EXPECT_FALSE(UserString(kRunKey, kAutorunValue).has_value()) << "the autorun entry is left";
  EXPECT_TRUE(fs::is_directory(chosen)) << "the folder the user chose was removed";
  std::wstring calls;
  EXPECT_TRUE(WaitFor([&] {
    calls = browser.Calls().value_or(L"");
    return !calls.empty();
  })) << "the survey page was not opened";
  EXPECT_NE(calls.find(L"&reason=B5"), std::wstring::npos) << calls;
  fs::remove_all(chosen);
}

}  // namespace
