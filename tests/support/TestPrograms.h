// What a test that starts programs beside it needs: the programs' folder and
// command lines, their processes, waits that keep this thread's messages
// moving, and their top-level windows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

// A directory beside the test program.
std::wstring TestProgramDirectory();
// The command line of program (a file name beside the test program, or a full
// path) with its arguments.
std::wstring TestProgramCommandLine(const std::wstring& program, const std::wstring& arguments = {});

// Runs `messages` for about `milliseconds`.
void PumpMessages(DWORD milliseconds);

// A program under a busy emulator has been seen to need half a minute to show
// its window or a message, and the editor's start with the device and a
// project longer.
inline constexpr DWORD kProgramWaitMs = 120000;

// Pumps this thread's messages while waiting; false when the time ran out.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = kProgramWaitMs);

// A top-level window of the process that accept takes (only a visible one
// when shownOnly: a dialog shows itself once its initialisation ran); null
// when there is none.
HWND FindTopLevelWindow(DWORD processId, const std::function<bool(HWND)>& accept, bool shownOnly = false);

// Whether one of window's child windows (a dialog's or a message box's
// controls, at any depth) shows exactly text; the window may belong to another
// process.
bool HasChildText(HWND window, const std::wstring& text);

// A process that a test started or waits for, its handle closed with the
// object; whether it still runs then is up to its owner (EndIfRunning).
class StartedProcess {
 public:
  explicit StartedProcess(std::wstring commandLine);
  // A process that runs already, opened to wait for its end.
  explicit StartedProcess(DWORD processId);
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;
  ~StartedProcess();

  bool Started() const { return process_ != nullptr; }
  bool Running() const;
  DWORD ProcessId() const { return processId_; }

  // The exit code once the process ended within the time (this thread's
  // messages handled meanwhile, since it may send to our windows); nothing
  // when it still runs or never started.
  std::optional<DWORD> WaitForExit(DWORD milliseconds = kProgramWaitMs) const;
  // Terminates it (exit code 99) when it still runs, and waits for its end.
  void EndIfRunning() const;

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};

// Whether another program holds the file open and shares no writing, as a
// player's graph holds the music it plays (and a writer the file it writes).
bool HeldByAnotherProgram(const std::wstring& path);

// Whether the tests run under Wine, whose per-program settings some tests use.
bool RunningUnderWine();
