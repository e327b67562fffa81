// A player program (Brontalu.exe, zuvex.exe or an exported copy) started
// beside the test program, as other programs meet it: its window under the
// desktop host, the message boxes it shows and its exit code. The process is
// ended with the object when it still runs.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "TestPrograms.h"

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);

// A message box of the player: caption "Brontalu" and its text.
struct PlayerMessage {
  HWND box;
  std::wstring text;
};

class PlayerProcess : public StartedProcess {
 public:
  // program: a file name beside the test program, or a full path.
  explicit PlayerProcess(const std::wstring& arguments = {}, const std::wstring& program = L"Brontalu.exe");
  ~PlayerProcess() { EndIfRunning(); }

  // The player window (a child of the desktop host) once it exists.
  HWND WaitForWindow(HWND host) const;
  // A message box that the player shows, once it shows one.
  std::optional<PlayerMessage> WaitForMessage() const;
  // A top-level window of the process that accept takes, once there is one.
  HWND WaitForTopLevel(const std::function<bool(HWND)>& accept) const;
  // A dialog or message box of the player once one shows. A preview shows its
  // dialog once the project and its music have started.
  HWND WaitForShownDialog() const;

 private:
  HWND FindChildOfThisProcess(HWND host) const;
};

void Dismiss(const PlayerMessage& message);

// Ends a player as the uninstall tools do.
void EndFromOutside(HWND playerWindow);
// The player window as other programs find it: of the player's class and
// titled with it, a child of the desktop host with the host's size, shown.
void ExpectPlayerWindowOverHost(HWND playerWindow, HWND host);
// Ends the player from outside; it must exit cleanly (code 0).
void ExpectEndsCleanly(const PlayerProcess& player, HWND playerWindow);
// The player shows a message box with text, and once it is dismissed ends
// with exit code 1.
void ExpectFailsWithMessage(const PlayerProcess& player, const std::wstring& text);

// A file of that name in the temporary folder holding bytes, for a player to
// open; its path.
std::wstring WriteTempFile(const std::wstring& name, std::span<const std::byte> bytes);
// The temporary folder with its trailing backslash.
std::wstring TempFolder();

// The Windows version that Wine reports to one program, for the length of a
// test.
class ReportedVersion {
 public:
  ReportedVersion(const std::wstring& program, const std::wstring& version);
  ~ReportedVersion();
  ReportedVersion(const ReportedVersion&) = delete;
  ReportedVersion& operator=(const ReportedVersion&) = delete;

  // Whether the setting is in place.
  bool Set() const { return set_; }

 private:
  std::wstring key_;
  bool set_ = false;
};

// A desktop player's preview of previewArgs, started beside the visible window
// of a running player, hides that window and shows it again once the preview
// is closed; the player is then ended from outside and must exit cleanly.
void ExpectPreviewPausesAndResumes(const PlayerProcess& player, HWND playerWindow, HWND host,
                                   const std::wstring& previewArgs);
