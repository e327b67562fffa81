// Opening projects in the running editor, as the user opens them: the recent
// list keeps a file that the user only kept the current project for (Cancel
// at the save question) and drops one that no longer exists, with a message;
// after every way of opening (File Open, a recent entry, the examples panel)
// and after an object added through the catalogue, the light's window that
// the editor shows is on the screen, above the frame. Orvendel.exe is started
// beside the test with the stock libraries on copies of the example project.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EditorProcessSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kFileOpen = 57601;
constexpr UINT kSecondRecentFile = 57617;
constexpr int kShowEdit = 1014;
constexpr int kList = 1017;
constexpr int kAddObject = 1015;
constexpr int kExampleList = 1045;
constexpr int kOpenExample = 1079;
constexpr int kForestExample = 1;
constexpr wchar_t kRecentKey[] = L"Software\\Kelvarin\\Tamsique\\Recent File List";
const std::wstring kObjectsTitle = L"  Анимации  ";
const std::wstring kExamplesTitle = L"Примеры проектов";
// The window of the example's first light (water rings).
const std::wstring kRingsWindow = L"Эффект Кольца на воде";
// The light's window shows its face between its controls: more than a third
// of its client area (measured under Wine: 84 to 89 %; 0 % while behind the
// frame).
constexpr int kDrawnFacePercent = 35;

// The editor's recent-file list in its profile for the life of the object,
// holding the given paths; what it held before comes back after.
class RecentFiles {
 public:
  explicit RecentFiles(const std::vector<std::wstring>& paths) : saved_(Read()) { Write(paths); }
  ~RecentFiles() { Write(saved_); }
  RecentFiles(const RecentFiles&) = delete;
  RecentFiles& operator=(const RecentFiles&) = delete;

  static std::vector<std::wstring> Read() {
    std::vector<std::wstring> paths;
    for (int i = 1; i <= kEntries; ++i) {
      wchar_t path[MAX_PATH] = {};
      DWORD size = sizeof(path);
      if (RegGetValueW(HKEY_CURRENT_USER, kRecentKey, Entry(i).c_str(), RRF_RT_REG_SZ, nullptr, path, &size) ==
          ERROR_SUCCESS)
        paths.emplace_back(path);
    }
    return paths;
  }

 private:
  static constexpr int kEntries = 4;
  static std::wstring Entry(int i) { return L"File" + std::to_wstring(i); }

  static void Write(const std::vector<std::wstring>& paths) {
    RegDeleteTreeW(HKEY_CURRENT_USER, kRecentKey);
    for (std::size_t i = 0; i < paths.size(); ++i)
      RegSetKeyValueW(HKEY_CURRENT_USER, kRecentKey, Entry(static_cast<int>(i) + 1).c_str(), REG_SZ,
                      paths[i].c_str(), static_cast<DWORD>((paths[i].size() + 1) * sizeof(wchar_t)));
  }

  std::vector<std::wstring> saved_;
};

bool Lists(const std::vector<std::wstring>& paths, const fs::path& path) {
  return std::any_of(paths.begin(), paths.end(),
                     [&](const std::wstring& one) { return _wcsicmp(one.c_str(), path.wstring().c_str()) == 0; });
}

// Two copies of the example project (the one the editor starts on, the
// other one to open) and the example folder with its own copy; the other one
// in the recent list, so that once the editor has opened the first the other
// is the list's second entry.
class OpenedProject : public ::testing::Test {
 protected:
  OpenedProject() : folder_(fs::temp_directory_path() / L"orvendel_opened_project") {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / L"examples");
    for (const fs::path& copy : {Start(), Other(), folder_ / L"examples" / L"Forest Example.kve"})
      fs::copy_file(L"Forest Example.kve", copy);
    recent_.emplace(std::vector<std::wstring>{Other().wstring()});
  }
  ~OpenedProject() override {
    editor_.reset();
    recent_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Start() const { return folder_ / L"Start.kve"; }
  fs::path Other() const { return folder_ / L"Other.kve"; }
  static std::wstring Caption(const fs::path& project) { return project.filename().wstring() + L" - Tamsique"; }

  HWND StartEditor() { return frame_ = StartOnProject(editor_, Start()); }

  // One change that closing would ask about.
  void Modify() {
    const HWND timing = OpenTimingPage(frame_);
    ASSERT_NE(timing, nullptr);
    Type(timing, kShowEdit, L"44");
    Settle(frame_);
  }

  bool Shows(const fs::path& project) const {
    return WaitFor([&] { return WindowText(frame_) == Caption(project); });
  }

  // Closes the editor, not saving; the recent list that it left behind.
  std::vector<std::wstring> RecentListAfterClosing() {
    EXPECT_EQ(editor_->CloseDiscardingChanges(frame_), 0u);
    return RecentFiles::Read();
  }

  fs::path folder_;
  ProfileValue noWelcome_{L"welcom_dlg", 0};
  ProfileValue examples_{L"example_dir", (folder_ / L"examples").wstring()};
  std::optional<RecentFiles> recent_;
  std::unique_ptr<EditorProcess> editor_;
  HWND frame_ = nullptr;
};

// --- the recent list ---------------------------------------------------------------

TEST_F(OpenedProject, CancelAtTheSaveQuestionKeepsTheRecentEntry) {
  ASSERT_NE(StartEditor(), nullptr);
  Modify();
  PostMessageW(frame_, WM_COMMAND, kSecondRecentFile, 0);
  const HWND question = editor_->WaitForQuestion();
  ASSERT_NE(question, nullptr) << "opening asked about the unsaved change";
  AnswerBox(question, IDCANCEL);
  Settle(frame_);
  EXPECT_EQ(WindowText(frame_), Caption(Start())) << "the project stayed";
  const std::vector<std::wstring> recent = RecentListAfterClosing();
  EXPECT_TRUE(Lists(recent, Other())) << "the file still exists: its entry stays";
}

TEST_F(OpenedProject, ADeletedRecentFileIsToldAndLeavesTheList) {
  ASSERT_NE(StartEditor(), nullptr);
  fs::remove(Other());
  PostMessageW(frame_, WM_COMMAND, kSecondRecentFile, 0);
  HWND message = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (message = editor_->FindMessageBox()) != nullptr; })) << "a message told of it";
  AnswerBox(message, IDOK);
  Settle(frame_);
  EXPECT_EQ(WindowText(frame_), Caption(Start())) << "the project stayed";
  const std::vector<std::wstring> recent = RecentListAfterClosing();
  EXPECT_FALSE(Lists(recent, Other())) << "the missing file's entry went";
  EXPECT_TRUE(Lists(recent, Start()));
}

// --- the light's window after an open ----------------------------------------------

// The share of the window's client area, in percent, that the screen shows
// in the colour of a dialog's face: a dialog drawn on the screen shows mostly
// its face, one behind the frame shows the preview's picture there.
int FaceShownPercent(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const ScreenPixels shot = ReadScreen();
  const COLORREF face = GetSysColor(COLOR_3DFACE);
  const std::uint32_t wanted = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  long long all = 0, shown = 0;
  for (int y = std::max(0L, client.top); y < std::min<long>(shot.height, client.bottom); ++y)
    for (int x = std::max(0L, client.left); x < std::min<long>(shot.width, client.right); ++x, ++all)
      shown += shot.pixels[static_cast<std::size_t>(y) * shot.width + x] == wanted;
  return all ? static_cast<int>(shown * 100 / all) : 0;
}

// What keeps the shown window from the user's eyes: another shown top-level
// window of the editor over it, the frame above it, or a screen that does not
// show it all the same; empty when nothing.
std::string HiddenBy(HWND window, HWND frame) {
  if (!IsWindowVisible(window)) return "not shown";
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  RECT own{};
  GetWindowRect(window, &own);
  for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    RECT other{}, common{};
    GetWindowRect(above, &other);
    if (IsWindowVisible(above) && GetWindowThreadProcessId(above, nullptr) == thread &&
        IntersectRect(&common, &own, &other)) {
      char caption[256] = {};
      WideCharToMultiByte(CP_UTF8, 0, WindowText(above).c_str(), -1, caption, sizeof(caption), nullptr, nullptr);
      return "covered by \"" + std::string(caption) + "\"";
    }
  }
  bool aboveFrame = false;
  for (HWND below = GetWindow(window, GW_HWNDNEXT); below && !aboveFrame; below = GetWindow(below, GW_HWNDNEXT))
    aboveFrame = below == frame;
  if (!aboveFrame) return "below the frame";
  const int face = FaceShownPercent(window);
  if (face < kDrawnFacePercent) return "not drawn: " + std::to_string(face) + "% of its face on the screen";
  return {};
}

// The shown top-level windows of the editor's thread, top first.
std::string ZOrder(HWND frame) {
  const DWORD thread = GetWindowThreadProcessId(frame, nullptr);
  std::string order;
  for (HWND one = GetTopWindow(nullptr); one; one = GetWindow(one, GW_HWNDNEXT)) {
    if (GetWindowThreadProcessId(one, nullptr) != thread) continue;
    char caption[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, WindowText(one).c_str(), -1, caption, sizeof(caption), nullptr, nullptr);
    RECT r{};
    GetWindowRect(one, &r);
    if (!IsWindowVisible(one)) continue;
    order += std::string(GetWindow(one, GW_OWNER) == frame ? "owned " : "") +
             std::to_string(GetWindowLongW(one, GWL_EXSTYLE)) + " \"" + caption + "\" (" +
             std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + ")\n";
  }
  return order;
}

enum class Way { kFileOpen, kRecentEntry, kExamplesPanel, kCatalogueAdd };

struct OpenRow {
  const char* name;
  Way way;
};

void PrintTo(const OpenRow& row, std::ostream* out) { *out << row.name; }

class LightWindowAfter : public OpenedProject, public ::testing::WithParamInterface<OpenRow> {
 protected:
  // The way of the row done as the user does it; true once it is done.
  bool Do(Way way) {
    switch (way) {
      case Way::kFileOpen:
        PostMessageW(frame_, WM_COMMAND, kFileOpen, 0);
        return ChooseFileInDialog(*editor_, Other().wstring()) && Shows(Other());
      case Way::kRecentEntry:
        PostMessageW(frame_, WM_COMMAND, kSecondRecentFile, 0);
        return Shows(Other());
      case Way::kExamplesPanel: {
        const HWND examples = WaitForPanel(frame_, kExamplesTitle);
        if (!examples) return false;
        SendDlgItemMessageW(examples, kExampleList, LB_SETCURSEL, kForestExample, 0);
        Click(examples, kOpenExample);
        return Shows(folder_ / L"examples" / L"Forest Example.kve");
      }
      case Way::kCatalogueAdd: {
        const HWND objects = WaitForPanel(frame_, kObjectsTitle);
        if (!objects) return false;
        const HWND list = GetDlgItem(objects, kList);
        const int before = ListCount(list);
        Click(objects, kAddObject);
        const HWND catalogue = editor_->WaitForWindow(kCatalogueCaption);
        return catalogue && ChooseFirstCatalogueEntry(catalogue) &&
               WaitFor([&] { return ListCount(list) == before + 1; });
      }
    }
    return false;
  }
};

TEST_P(LightWindowAfter, TheShownLightWindowIsOnTheScreenAboveTheFrame) {
  ASSERT_NE(StartEditor(), nullptr);
  const HWND atStart = editor_->WaitForWindow(kRingsWindow);
  ASSERT_NE(atStart, nullptr);
  ASSERT_TRUE(WaitFor([&] { return HiddenBy(atStart, frame_).empty(); }, 20000))
      << "at start: " << HiddenBy(atStart, frame_) << "\n" << ZOrder(frame_);

  ASSERT_TRUE(Do(GetParam().way));
  Settle(frame_);
  const HWND window = editor_->WaitForWindow(kRingsWindow);
  ASSERT_NE(window, nullptr) << "the editor shows the light's window";
  EXPECT_TRUE(WaitFor([&] { return HiddenBy(window, frame_).empty(); }, 20000))
      << HiddenBy(window, frame_) << "\n" << ZOrder(frame_);
  EXPECT_EQ(editor_->CloseDiscardingChanges(frame_), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, LightWindowAfter,
                         ::testing::Values(OpenRow{"FileOpen", Way::kFileOpen},
                                           OpenRow{"RecentEntry", Way::kRecentEntry},
                                           OpenRow{"ExamplesPanel", Way::kExamplesPanel},
                                           OpenRow{"CatalogueAdd", Way::kCatalogueAdd}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
