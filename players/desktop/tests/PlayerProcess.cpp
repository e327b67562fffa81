/*
 * Drives a started player process from outside by looking at its windows. Each wait polls through
 * WaitFor until a matching window appears or the process stops running, so a player that exits
 * early ends the wait with a null result instead of a hang. WaitForMessage and WaitForShownDialog
 * are built on WaitForTopLevel, while WaitForWindow scans the host's children. The free Expect
 * helpers combine these lookups with gtest checks and the exit code. ReportedVersion writes a
 * per-program Wine version value, and its destructor deletes that value again.
 */
#include "PlayerProcess.h"

#include <gtest/gtest.h>

#include <array>

#include "desktop/PlayerMessages.h"

// Class names longer than 63 characters come back cut off. A failing call leaves the zero-filled
// buffer as it was, so the result is empty.
std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 64> name{};
  GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return name.data();
}

// At most 511 characters are kept. A failing call leaves the zeroed buffer, so the result is
// empty.
std::wstring TextOf(HWND window) {
  std::array<wchar_t, 512> text{};
  GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return text.data();
}

PlayerProcess::PlayerProcess(const std::wstring& arguments, const std::wstring& program)
    : StartedProcess(TestProgramCommandLine(program, arguments)) {}

// Polling also stops when the process has exited, and then window stays null; callers see only the
// null result in that case.
HWND PlayerProcess::WaitForWindow(HWND host) const {
  HWND window = nullptr;
  WaitFor([&] {
    window = FindChildOfThisProcess(host);
    return window != nullptr || !Running();
  });
  return window;
}

std::optional<PlayerMessage> PlayerProcess::WaitForMessage() const {
  // #32770 is the system dialog class that message boxes use, and a message box keeps its text in
  // the static control with ID 0xFFFF. Requiring that control keeps other dialogs with the same
  // caption out.
  const HWND box = WaitForTopLevel([](HWND window) {
    return ClassOf(window) == L"#32770" && TextOf(window) == L"Brontalu" && GetDlgItem(window, 0xFFFF) != nullptr;
  });
  // Null here means the process ended before any such box appeared.
  if (!box) return std::nullopt;
  return PlayerMessage{box, TextOf(GetDlgItem(box, 0xFFFF))};
}

HWND PlayerProcess::WaitForTopLevel(const std::function<bool(HWND)>& accept) const {
  HWND found = nullptr;
  WaitFor([&] {
    // Only windows of this process id are offered to accept, so same-looking windows of other
    // processes never match.
    found = FindTopLevelWindow(ProcessId(), accept);
    return found != nullptr || !Running();
  });
  return found;
}

HWND PlayerProcess::WaitForShownDialog() const {
  // Unlike WaitForMessage, any visible dialog-class window counts, whatever its caption or
  // controls.
  return WaitForTopLevel([](HWND window) { return ClassOf(window) == L"#32770" && IsWindowVisible(window); });
}

HWND PlayerProcess::FindChildOfThisProcess(HWND host) const {
  // Only direct children of host are walked, in z-order. The first one owned by this process with
  // the player or preview class wins, so a window of either class from another player process is
  // skipped.
  for (HWND child = FindWindowExW(host, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(host, child, nullptr, nullptr)) {
    DWORD processId = 0;
    GetWindowThreadProcessId(child, &processId);
    const std::wstring name = ClassOf(child);
    if (processId == ProcessId() && (name == kPlayerClass || name == kPreviewClass)) return child;
  }
  return nullptr;
}

// Posting WM_COMMAND with IDOK answers the box as its OK button would, without waiting for the
// player to handle it.
void Dismiss(const PlayerMessage& message) { PostMessageW(message.box, WM_COMMAND, IDOK, 0); }

// Posted rather than sent, so the caller does not block on the player's thread.
void EndFromOutside(HWND playerWindow) { PostMessageW(playerWindow, WM_DESTROY, 0, 0); }

void ExpectPlayerWindowOverHost(HWND playerWindow, HWND host) {
  EXPECT_EQ(ClassOf(playerWindow), kPlayerClass);
  EXPECT_EQ(TextOf(playerWindow), kPlayerClass);
  EXPECT_EQ(GetParent(playerWindow), host);
  // WS_CHILD must be in the style, not only a parent set.
  EXPECT_NE(GetWindowLongW(playerWindow, GWL_STYLE) & WS_CHILD, 0);
  // Visibility may come after creation, so it is waited for rather than checked once.
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));
  RECT hostRect, playerRect;
  GetWindowRect(host, &hostRect);
  GetWindowRect(playerWindow, &playerRect);
  // Only the extents are compared; the rectangles are in screen coordinates and the position is
  // not checked.
  EXPECT_EQ(playerRect.right - playerRect.left, hostRect.right - hostRect.left);
  EXPECT_EQ(playerRect.bottom - playerRect.top, hostRect.bottom - hostRect.top);
}

void ExpectEndsCleanly(const PlayerProcess& player, HWND playerWindow) {
  EndFromOutside(playerWindow);
  EXPECT_EQ(player.WaitForExit(), 0u);
}

void ExpectFailsWithMessage(const PlayerProcess& player, const std::wstring& text) {
  const std::optional<PlayerMessage> message = player.WaitForMessage();
  // ASSERT returns here when no box appeared, so Dismiss never receives an empty optional.
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->text, text);
  Dismiss(*message);
  // Exit code 1 marks the failed start, and it is read only after the box is answered.
  EXPECT_EQ(player.WaitForExit(), 1u);
}

std::wstring TempFolder() {
  // One unit beyond MAX_PATH leaves room for the terminator after a path of full length.
  std::array<wchar_t, MAX_PATH + 1> temp{};
  GetTempPathW(MAX_PATH, temp.data());
  return temp.data();
}

std::wstring WriteTempFile(const std::wstring& name, std::span<const std::byte> bytes) {
  const std::wstring path = TempFolder() + name;
  // CREATE_ALWAYS replaces a file of that name left by an earlier run. Share mode 0 keeps others
  // from opening it until it is closed.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

ReportedVersion::ReportedVersion(const std::wstring& program, const std::wstring& version)
    : key_(L"Software\\Wine\\AppDefaults\\" + program) {
  // The byte count includes the terminating null; a 5-character version is (5 + 1) * 2 = 12 bytes.
  // set_ is true only when the write returns ERROR_SUCCESS.
  set_ = RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), L"Version", REG_SZ, version.c_str(),
                         static_cast<DWORD>((version.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Only the Version value is removed, and the key under AppDefaults stays. This also runs when the
// write failed.
ReportedVersion::~ReportedVersion() { RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), L"Version"); }

void ExpectPreviewPausesAndResumes(const PlayerProcess& player, HWND playerWindow, HWND host,
                                   const std::wstring& previewArgs) {
  // The preview is a separate process against the same host. While it runs, the player must hide
  // its window and keep running.
  PlayerProcess preview(previewArgs);
  HWND previewWindow = preview.WaitForWindow(host);
  ASSERT_NE(previewWindow, nullptr);
  EXPECT_EQ(ClassOf(previewWindow), kPreviewClass);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(playerWindow); }));
  EXPECT_TRUE(player.Running());

  // WM_CLOSE is posted to the preview, which must exit with 0. The player's window must then
  // become visible again before the player itself is ended.
  PostMessageW(previewWindow, WM_CLOSE, 0, 0);
  EXPECT_EQ(preview.WaitForExit(), 0u);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(playerWindow) != FALSE; }));
  ExpectEndsCleanly(player, playerWindow);
}
