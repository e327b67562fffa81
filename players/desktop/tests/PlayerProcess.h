// A player program (Brontalu.exe, zuvex.exe or an exported copy) started
// beside the test program, as other programs meet it: its window under the
// desktop host, the message boxes it shows and its exit code. The process is
// ended with the object when it still runs.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// A player under a busy emulator has been seen to need half a minute to show
// its window or a message.
inline constexpr DWORD kPlayerWaitMs = 60000;

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);

// Pumps this thread's messages while waiting; false when the time ran out.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = kPlayerWaitMs);

// A message box of the player: caption "Brontalu" and its text.
struct PlayerMessage {
  HWND box;
  std::wstring text;
};

class PlayerProcess {
 public:
  // program: a file name beside the test program, or a full path.
  explicit PlayerProcess(const std::wstring& arguments = {}, const std::wstring& program = L"Brontalu.exe");
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;
  ~PlayerProcess();

  bool Started() const { return process_ != nullptr; }
  bool Running() const;
  DWORD ProcessId() const { return processId_; }

  // The player window (a child of the desktop host) once it exists.
  HWND WaitForWindow(HWND host) const;
  // A message box that the player shows, once it shows one.
  std::optional<PlayerMessage> WaitForMessage() const;
  // A top-level window of the process that accept takes, once there is one.
  HWND WaitForTopLevel(const std::function<bool(HWND)>& accept) const;
  // The exit code once the process ended; nothing when it still runs.
  std::optional<DWORD> WaitForExit(DWORD milliseconds = kPlayerWaitMs) const;

 private:
  HWND FindChildOfThisProcess(HWND host) const;
  HWND FindTopLevel(const std::function<bool(HWND)>& accept) const;

  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};

void Dismiss(const PlayerMessage& message);

// Ends a player as the uninstall tools do.
void EndFromOutside(HWND playerWindow);

// A desktop player's preview of previewArgs, started beside the visible window
// of a running player, hides that window and shows it again once the preview
// is closed; the player is then ended from outside and must exit cleanly.
void ExpectPreviewPausesAndResumes(const PlayerProcess& player, HWND playerWindow, HWND host,
                                   const std::wstring& previewArgs);
