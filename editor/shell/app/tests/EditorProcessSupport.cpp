/*
 * Helpers that start Orvendel.exe beside a test and drive it from outside, through window
 * messages, the registry profile and environment variables. EditorProcess owns the child's process
 * handle; its waits search the process's top-level windows by class, caption or control id until
 * they appear, using FindTopLevelWindow and WaitFor. ProfileValue, PublishingProgramFolder and
 * ProgramsTemporaryFolder each change shared state for their lifetime and restore it in their
 * destructors, so they must be built before the editor starts and outlive it. The free functions
 * work on any window handle that those searches return.
 */
#include "EditorProcessSupport.h"

#include <commctrl.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Every ProfileValue reads and writes under this key in HKEY_CURRENT_USER.
constexpr wchar_t kProfileKey[] = L"Software\\Kelvarin\\Tamsique";
constexpr int kTitleId = 1050;
constexpr UINT kCreateWallpaperCommand = 32771;

// The buffer is zeroed, so a failed call yields an empty name; longer class names are cut to 63
// characters.
std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// EnumChildWindows walks children of children too, so panels nested inside other panels are found;
// the lambda captures nothing, so it converts to the callback pointer and gets the vector through
// LPARAM.
std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The first call reports the size including the terminator, for example 5 for "C:\T"; the second
// returns the length without it, 4, so the resize drops the trailing null. An unset variable gives
// nullopt, which SetEnvironmentValue turns back into removal.
std::optional<std::wstring> EnvironmentValue(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

void SetEnvironmentValue(const wchar_t* name, const std::optional<std::wstring>& value) {
  // A null value deletes the variable, so restoring an originally unset TMP or TEMP removes it
  // instead of leaving it empty.
  SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
}

}  // namespace

// The path is repeated as the first token because the whole command line becomes the child's argv.
// CreateProcessW needs a writable command buffer, hence data().
EditorProcess::EditorProcess(const std::wstring& arguments) {
  std::wstring command = L"Orvendel.exe " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  // Only the process handle is kept; the thread handle is closed at once. Started() reports
  // whether a process handle was set.
  if (CreateProcessW(L"Orvendel.exe", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
    CloseHandle(info_.hThread);
}

// Only a process that is still running is terminated. The bounded wait lets it end before its
// handle is closed, so the next test does not meet a dying editor.
EditorProcess::~EditorProcess() {
  if (!info_.hProcess) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, kProgramWaitMs);
  }
  CloseHandle(info_.hProcess);
}

HWND EditorProcess::WaitForFrame() const {
  HWND frame = nullptr;
  WaitFor([&] {
    frame = FindTopLevelWindow(info_.dwProcessId, [](HWND window) { return ClassOf(window) == L"PlemoraWnd_class"; }, true);
    return frame != nullptr;
  });
  return frame;
}

HWND EditorProcess::FindWindowWithCaption(const std::wstring& caption) const {
  return FindTopLevelWindow(info_.dwProcessId, [&](HWND window) { return WindowText(window) == caption; }, true);
}

HWND EditorProcess::WaitForWindow(const std::wstring& caption) const {
  HWND window = nullptr;
  WaitFor([&] { return (window = FindWindowWithCaption(caption)) != nullptr; });
  return window;
}

HWND EditorProcess::FindMessageBox(const std::wstring& caption) const {
  constexpr int kMessageText = 0xFFFF, kFileNameCombo = 0x047C, kFileNameEdit = 0x0480;
  return FindTopLevelWindow(info_.dwProcessId, [&](HWND window) {
    return ClassOf(window) == L"#32770" && (caption.empty() || WindowText(window) == caption) &&
           GetDlgItem(window, kMessageText) && !GetDlgItem(window, kFileNameCombo) &&
           !GetDlgItem(window, kFileNameEdit);
  }, true);
}

// Zero timeout: a check, not a wait.
bool EditorProcess::Exited() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }

// The close is posted, so a question box it raises cannot block the test. Each poll answers No to
// any dialog-class window of the process other than the frame, until the process has ended.
DWORD EditorProcess::CloseDiscardingChanges(HWND frame) const {
  PostMessageW(frame, WM_CLOSE, 0, 0);
  WaitFor([&] {
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0) return true;
    const HWND question =
        FindTopLevelWindow(info_.dwProcessId, [&](HWND window) { return window != frame && ClassOf(window) == L"#32770"; }, true);
    if (question) PostMessageW(question, WM_COMMAND, IDNO, 0);
    return false;
  });
  return WaitForExit();
}

HWND EditorProcess::WaitForQuestion() const {
  HWND question = nullptr;
  // The wait also stops if the editor exits, and then the result is null.
  WaitFor([&] { return Exited() || (question = FindMessageBox(L"Tamsique")) != nullptr; });
  return question;
}

// If the process is still running after the limit, GetExitCodeProcess leaves STILL_ACTIVE in code.
DWORD EditorProcess::WaitForExit() const {
  WaitForSingleObject(info_.hProcess, kProgramWaitMs);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

// The path is quoted so spaces survive. For C:\p\a.kve the wait is for the caption "a.kve -
// Tamsique". Settle then makes sure earlier messages are handled before the frame is returned.
HWND StartOnProject(std::unique_ptr<EditorProcess>& editor, const std::filesystem::path& project) {
  editor = std::make_unique<EditorProcess>(L"\"" + project.wstring() + L"\"");
  if (!editor->Started()) return nullptr;
  const HWND frame = editor->WaitForFrame();
  const std::wstring caption = project.filename().wstring() + L" - Tamsique";
  if (!frame || !WaitFor([&] { return WindowText(frame) == caption; })) return nullptr;
  Settle(frame);
  return frame;
}

// Save runs before the write, so the old value is captured; the destructor restores it.
ProfileValue::ProfileValue(const std::wstring& name, DWORD value) : name_(name) {
  Save();
  RegSetKeyValueW(HKEY_CURRENT_USER, kProfileKey, name.c_str(), REG_DWORD, &value, sizeof(value));
}

ProfileValue::ProfileValue(const std::wstring& name, const std::wstring& value) : name_(name) {
  Save();
  RegSetKeyValueW(HKEY_CURRENT_USER, kProfileKey, name.c_str(), REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

ProfileValue::ProfileValue(const std::wstring& name) : name_(name) {
  Save();
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kProfileKey, name.c_str());
}

// The value is kept as raw bytes in a wstring. The byte count is rounded up to whole wchar_t
// units: a 4-byte DWORD gives (4+1)/2 = 2 units, which the destructor writes back as 4 bytes.
void ProfileValue::Save() {
  std::vector<BYTE> data(4096);
  DWORD size = static_cast<DWORD>(data.size());
  existed_ = RegGetValueW(HKEY_CURRENT_USER, kProfileKey, name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type_, data.data(),
                          &size) == ERROR_SUCCESS;
  if (existed_) saved_.assign(reinterpret_cast<const wchar_t*>(data.data()), (size + 1) / sizeof(wchar_t));
}

// A value that did not exist before is removed, not left behind.
ProfileValue::~ProfileValue() {
  if (!existed_) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kProfileKey, name_.c_str());
    return;
  }
  RegSetKeyValueW(HKEY_CURRENT_USER, kProfileKey, name_.c_str(), type_, saved_.data(),
                  static_cast<DWORD>(saved_.size() * sizeof(wchar_t)));
}

std::optional<DWORD> ProfileValue::ReadNumber(const std::wstring& name) {
  DWORD value = 0, size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kProfileKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

// Only REG_SZ values fit here, and only up to 1024 characters including the terminator; anything
// else gives nullopt.
std::optional<std::wstring> ProfileValue::ReadString(const std::wstring& name) {
  wchar_t text[1024] = {};
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_CURRENT_USER, kProfileKey, name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

// directory_ is the only member, so it is set before the body runs. The body deletes the old
// record; the error is ignored because a missing file is the normal case.
PublishingProgramFolder::PublishingProgramFolder() : directory_(L"Directory", Path().wstring()) {
  std::error_code ignored;
  std::filesystem::remove(StartsFile(), ignored);
}

std::filesystem::path PublishingProgramFolder::Path() {
  return std::filesystem::path(TestProgramDirectory()) / L"player";
}

std::filesystem::path PublishingProgramFolder::StartsFile() { return Path() / L"browser_calls.txt"; }

// The stand-in writes each command line in UTF-16, one a line.
std::vector<std::wstring> PublishingProgramFolder::PlayerStarts() {
  // The file's bytes are reinterpreted as UTF-16. An odd trailing byte is dropped by the division,
  // and text after the last '\n' is not returned.
  std::ifstream in(StartsFile(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  std::vector<std::wstring> lines;
  for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// A program started from here takes this process's environment, and the
// system's temporary folder is the first of TMP and TEMP that is set.
ProgramsTemporaryFolder::ProgramsTemporaryFolder(const std::filesystem::path& folder)
    : folder_(folder), tmp_(EnvironmentValue(L"TMP")), temp_(EnvironmentValue(L"TEMP")) {
  std::filesystem::create_directories(folder_);
  SetEnvironmentValue(L"TMP", folder_.wstring());
  SetEnvironmentValue(L"TEMP", folder_.wstring());
}

ProgramsTemporaryFolder::~ProgramsTemporaryFolder() {
  SetEnvironmentValue(L"TMP", tmp_);
  SetEnvironmentValue(L"TEMP", temp_);
}

HWND OpenPublishingChoice(const EditorProcess& editor, HWND frame) {
  // The command is posted so the modal choice dialog does not block the test; the dialog is then
  // found by its caption.
  PostMessageW(frame, WM_COMMAND, kCreateWallpaperCommand, 0);
  return editor.WaitForWindow(kPublishingCaption);
}

// The enum values are the radio buttons' control ids. OK is clicked only after the radio shows as
// checked, so the dialog acts on the chosen option. A dialog that is hidden counts as gone, the
// same as one that is destroyed.
bool ChoosePublishing(HWND choice, Publish option) {
  const int radio = static_cast<int>(option);
  Click(choice, radio);
  if (!WaitFor([&] { return SendDlgItemMessageW(choice, radio, BM_GETCHECK, 0, 0) == BST_CHECKED; })) return false;
  Click(choice, IDOK);
  return WaitFor([choice] { return !IsWindow(choice) || !IsWindowVisible(choice); });
}

bool ExportThroughFrame(const EditorProcess& editor, HWND frame, const std::wstring& name) {
  const HWND choice = OpenPublishingChoice(editor, frame);
  // The steps short-circuit, so a missing choice dialog skips the file dialog.
  return choice && ChoosePublishing(choice, Publish::kExport) && ChooseFileInDialog(editor, name, L"Save As");
}

// Asked of the window itself: GetWindowText gives only the caption that the
// system keeps for a window of another process, never an edit's contents.
std::wstring WindowText(HWND window) {
  // The buffer is zeroed, so a timeout or failure returns an empty string; at most 511 characters
  // come back.
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, kProgramWaitMs, &copied);
  return text;
}

std::wstring FullPath(const std::wstring& name) {
  wchar_t full[MAX_PATH] = {};
  // A relative name is resolved against this test process's current directory.
  GetFullPathNameW(name.c_str(), MAX_PATH, full, nullptr);
  return full;
}

// Titles are matched through child control kTitleId. The first match whose parent is visible wins
// at once. Otherwise the first hidden parent is remembered and returned at the end, or null if no
// title matched.
HWND FindPanelByTitle(HWND parent, const std::wstring& title) {
  HWND hidden = nullptr;
  for (HWND child : Descendants(parent)) {
    if (GetDlgCtrlID(child) != kTitleId || WindowText(child) != title) continue;
    if (IsWindowVisible(GetParent(child))) return GetParent(child);
    if (!hidden) hidden = GetParent(child);
  }
  return hidden;
}

HWND FindDescendant(HWND parent, const std::wstring& className) {
  for (HWND child : Descendants(parent))
    if (IsWindowVisible(child) && ClassOf(child) == className) return child;
  return nullptr;
}

// The second id tells apart panels that share the first id.
HWND FindPanelHolding(HWND parent, int id, int otherId) {
  for (HWND child : Descendants(parent))
    if (GetDlgCtrlID(child) == id && GetDlgItem(GetParent(child), otherId)) return GetParent(child);
  return nullptr;
}

// The tab panel is the one holding the timing tab together with control 1076. Visibility is
// checked again after the wait because WaitFor can end without the page showing.
HWND OpenTimingPage(HWND frame) {
  constexpr int kTimingTab = 1078, kShowEdit = 1014, kShowSpin = 1025;
  const HWND tabs = FindPanelHolding(frame, kTimingTab, 1076);
  if (!tabs) return nullptr;
  Click(tabs, kTimingTab);
  HWND timing = nullptr;
  WaitFor([&] {
    timing = FindPanelHolding(tabs, kShowEdit, kShowSpin);
    return timing && IsWindowVisible(timing);
  });
  return timing && IsWindowVisible(timing) ? timing : nullptr;
}

HWND EnterFileName(const EditorProcess& editor, const std::wstring& path, const std::wstring& caption) {
  HWND dialog = nullptr;
  if (!WaitFor([&] { return (dialog = editor.FindWindowWithCaption(caption)) != nullptr; })) return nullptr;
  // The first visible Edit is taken as the name field.
  const HWND edit = FindDescendant(dialog, L"Edit");  // the file name
  if (!edit) return nullptr;
  // The text is sent, not posted, so it is in place before the posted OK arrives. OK is posted as
  // a BN_CLICKED command with the button's handle, as the button itself would report it.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return dialog;
}

bool ChooseFileInDialog(const EditorProcess& editor, const std::wstring& path, const std::wstring& caption) {
  const HWND dialog = EnterFileName(editor, path, caption);
  return dialog && WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

bool ChooseFirstCatalogueEntry(HWND catalogue) {
  constexpr int kTree = 1030;
  const HWND tree = GetDlgItem(catalogue, kTree);
  LRESULT entry = 0;
  // Each step goes to the first child of the previous item, so the loop descends from the first
  // root to the first leaf. An empty tree leaves entry 0, and the function returns false.
  for (LRESULT item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); item;
       item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, entry))
    entry = item;
  return entry && AddCatalogueItem(catalogue, tree, entry);
}

::testing::AssertionResult AddCatalogueItem(HWND catalogue, HWND tree, LRESULT item) {
  // TVGN_CARET makes the item the selection the catalogue reacts to, not just a highlight.
  if (!SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item))
    return ::testing::AssertionFailure() << "the catalogue's tree refused the selection";
  const HWND add = GetDlgItem(catalogue, IDOK);
  if (!WaitFor([&] { return IsWindowEnabled(add) != FALSE; }))
    return ::testing::AssertionFailure() << "Add stayed disabled with the entry selected";
  Click(catalogue, IDOK);
  if (WaitFor([&] { return !IsWindow(catalogue) || !IsWindowVisible(catalogue); }))
    return ::testing::AssertionSuccess();
  // The owner process is read from the window itself, so the message lists that process's windows.
  DWORD processId = 0;
  GetWindowThreadProcessId(catalogue, &processId);
  return ::testing::AssertionFailure() << "the catalogue still shows after Add (Add "
                                       << (IsWindowEnabled(add) ? "enabled" : "disabled")
                                       << "); the editor shows: " << ShownWindowsOf(processId);
}

std::wstring ShownWindowsOf(DWORD processId) {
  std::wstring shown;
  // The callback returns false, so the search goes on through every window and each one is
  // appended, for example "Title" [Class]; "Other" [Class2].
  FindTopLevelWindow(processId, [&](HWND window) {
    shown += (shown.empty() ? L"\"" : L"; \"") + WindowText(window) + L"\" [" + ClassOf(window) + L"]";
    return false;
  }, true);
  return shown.empty() ? L"nothing" : shown;
}

void WriteSolidBitmap(const std::filesystem::path& path, int side) {
  // Positive height gives bottom-up rows; for one colour, row order does not matter.
  BITMAPINFOHEADER info{sizeof(info), side, side, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const std::vector<char> pixels(static_cast<std::size_t>(side * side * 3), '\x60');
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  // With side 16: 768 pixel bytes, pixel data at 54 (14 + 40 header bytes), file size 822. A
  // 24-bit row of 48 bytes is already a multiple of 4, so no padding is needed.
  file.bfOffBits = sizeof(file) + sizeof(info);
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&info), sizeof(info));
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

int ListCount(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

std::wstring ListText(HWND list, int index) {
  const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // A bad index makes LB_GETTEXTLEN return a negative error value, which yields an empty string.
  if (length < 0) return {};
  // One extra character for the terminator LB_GETTEXT writes; the resize then drops it.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::wstring ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

void Click(HWND dialog, int id) { PostMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Waits for the box to be destroyed, not just hidden.
void AnswerBox(HWND box, int button) {
  Click(box, button);
  WaitFor([box] { return !IsWindow(box); });
}

void Type(HWND dialog, int id, const std::wstring& text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Settle(HWND window) {
  DWORD_PTR result = 0;
  // WM_NULL does nothing, so its return only shows the editor's thread has reached the message,
  // bounded by kProgramWaitMs.
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kProgramWaitMs, &result);
}

void SendCommand(HWND window, UINT id) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_COMMAND, id, 0, SMTO_NORMAL, kProgramWaitMs, &result);
}

ScreenPixels ReadScreen() {
  ScreenPixels shot;
  shot.width = GetSystemMetrics(SM_CXSCREEN);
  shot.height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // Negative height makes the DIB top-down, so rows come out top to bottom.
  info.bmiHeader = {sizeof(info.bmiHeader), shot.width, -shot.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, 0, 0, SRCCOPY);
  // GdiFlush makes sure the BitBlt is finished before the bits are read.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  shot.pixels.assign(first, first + static_cast<std::size_t>(shot.width) * shot.height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // The top byte of a 32-bit BI_RGB pixel is unused; clearing it lets pixels compare as
  // 0x00RRGGBB.
  for (auto& pixel : shot.pixels) pixel &= 0x00FFFFFF;
  return shot;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // The RECT is two POINTs, so both corners are mapped from screen to parent-client coordinates.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int GapBelow(HWND window) {
  RECT parent{};
  GetClientRect(GetParent(window), &parent);
  // Example: a client area 300 high and a window bottom at 280 give 20.
  return parent.bottom - RectInParent(window).bottom;
}

// Waits until the panel is visible, but returns whatever FindPanelByTitle last found, so a hidden
// panel can come back when the wait ends without one showing.
HWND WaitForPanel(HWND frame, const std::wstring& title) {
  HWND panel = nullptr;
  WaitFor([&] {
    panel = FindPanelByTitle(frame, title);
    return panel && IsWindowVisible(panel);
  });
  return panel;
}
