/*
 * Helpers for tests that start programs and watch their windows. Waits poll a condition while
 * pumping this thread's messages. Window searches pass a context struct through LPARAM to an
 * enumeration callback. StartedProcess owns one process handle, taken from CreateProcessW or
 * OpenProcess, until it is destroyed; WaitForExit and EndIfRunning build on zero-timeout waits on
 * that handle.
 */
#include "TestPrograms.h"

#include "core/ProgramPath.h"

namespace {

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// MatchWindow receives this struct through LPARAM. accept is held by reference, so the struct is
// valid only during the FindTopLevelWindow call that builds it.
struct WindowSearch {
  DWORD processId;
  const std::function<bool(HWND)>& accept;
  bool shownOnly;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // Returning TRUE keeps EnumWindows going. The first window of the process that passes both the
  // visibility check and accept ends the walk with FALSE.
  if (processId != search.processId || (search.shownOnly && !IsWindowVisible(window)) || !search.accept(window))
    return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

std::wstring TestProgramDirectory() { return ProgramFolder(); }

// The do-while empties the queue at least once, even for zero milliseconds. Unsigned subtraction
// keeps the elapsed time right when GetTickCount wraps.
void PumpMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  } while (GetTickCount() - start < milliseconds);
}

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  // A condition that is already true returns at once. Each miss pumps messages for about 20 ms
  // before checking again.
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) return false;
    PumpMessages(20);
  }
  return true;
}

HWND FindTopLevelWindow(DWORD processId, const std::function<bool(HWND)>& accept, bool shownOnly) {
  WindowSearch search{processId, accept, shownOnly};
  EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TestProgramCommandLine(const std::wstring& program, const std::wstring& arguments) {
  // A drive letter, as in C:\x.exe, marks a full path; any other name is appended to
  // TestProgramDirectory() as given.
  const bool fullPath = program.size() > 2 && program[1] == L':';
  std::wstring commandLine = Quoted(fullPath ? program : TestProgramDirectory() + program);
  if (!arguments.empty()) commandLine += L" " + arguments;
  return commandLine;
}

// commandLine is taken by value because CreateProcessW may write into its buffer. On failure
// process_ stays null, so Started() is false and ProcessId() is 0.
StartedProcess::StartedProcess(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    return;
  CloseHandle(started.hThread);
  process_ = started.hProcess;
  processId_ = started.dwProcessId;
}

StartedProcess::StartedProcess(DWORD processId)
    : process_(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)),
      processId_(processId) {}

StartedProcess::~StartedProcess() {
  if (process_) CloseHandle(process_);
}

bool StartedProcess::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::optional<DWORD> StartedProcess::WaitForExit(DWORD milliseconds) const {
  // Polling with zero-timeout waits inside WaitFor keeps messages moving between checks instead of
  // blocking this thread.
  if (!process_ || !WaitFor([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, milliseconds))
    return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

void StartedProcess::EndIfRunning() const {
  if (!Running()) return;
  TerminateProcess(process_, 99);
  WaitForSingleObject(process_, kProgramWaitMs);
}

bool HasChildText(HWND window, const std::wstring& text) {
  struct Search {
    const std::wstring* text;
    bool found;
  } search{&text, false};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        wchar_t shown[512] = {};
        DWORD_PTR copied = 0;
        // The timeout stops a hung control in another process from stalling the search. Text
        // longer than 511 characters arrives cut short and cannot match.
        SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(shown), SMTO_NORMAL, kProgramWaitMs,
                            &copied);
        s.found = shown == *s.text;
        return !s.found;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool RunningUnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool HeldByAnotherProgram(const std::wstring& path) {
  // The open fails with a sharing violation when another handle shares no writing. A missing file
  // or denied access reports false.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}
