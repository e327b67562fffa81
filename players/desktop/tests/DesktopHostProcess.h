// The desktop-host program (tests/desktop_host) run for one test: started
// with its options, ready when the constructor returns, ended with the object.
// Also what every test that starts programs beside it needs: the programs'
// folder, their processes, waits that keep this thread's messages moving, and
// their windows.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ReportedItem {
  int index = 0;
  int x = 0;
  int y = 0;
  std::wstring label;
};

class DesktopHostProcess {
 public:
  // Options as the program takes them ("--variant=workerw", "--item=A@10,20").
  explicit DesktopHostProcess(const std::vector<std::wstring>& options = {});
  DesktopHostProcess(const DesktopHostProcess&) = delete;
  DesktopHostProcess& operator=(const DesktopHostProcess&) = delete;
  ~DesktopHostProcess();

  // Whether the program started and built its windows.
  bool Ready() const { return ready_; }
  DWORD ProcessId() const { return processId_; }
  HWND Progman() const;
  // The shell view under Progman: the parent of a player's window.
  HWND ShellView() const;
  HWND ListView() const;

  // Every item as the program sees it now; none when it did not answer.
  std::optional<std::vector<ReportedItem>> Report() const;
  std::optional<ReportedItem> ItemLabelled(const std::wstring& label) const;
  // Adds an item; its index, or -1.
  int AddItem(const std::wstring& label, int x, int y) const;
  // The program stops answering messages for `milliseconds`.
  void Hang(DWORD milliseconds) const;
  // Whether the process still runs.
  bool Alive() const;
  // Ends the program now.
  void Stop();

 private:
  std::wstring reportFile_;
  HANDLE quit_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  bool ready_ = false;
};

// A directory beside the test program.
std::wstring TestProgramDirectory();
// The command line of program (a file name beside the test program, or a full
// path) with its arguments.
std::wstring TestProgramCommandLine(const std::wstring& program, const std::wstring& arguments = {});

// Runs `messages` for about `milliseconds`.
void PumpMessages(DWORD milliseconds);

// A program under a busy emulator has been seen to need half a minute to show
// its window or a message.
inline constexpr DWORD kProgramWaitMs = 60000;

// Pumps this thread's messages while waiting; false when the time ran out.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = kProgramWaitMs);

// A top-level window of the process that accept takes; null when there is none.
HWND FindTopLevelWindow(DWORD processId, const std::function<bool(HWND)>& accept);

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

// Whether the tests run under Wine, whose per-program settings some tests use.
bool RunningUnderWine();
