/*
 * Runs the desktop-host program for one test and talks to it through named events, its Progman
 * window and a report file. The constructor makes a ready event, a quit event and a report path,
 * each unique to this process and call. It passes them as options, then waits until the program
 * signals ready or exits. Queries find the host's Progman and send it registered messages or
 * WM_COPYDATA. Report asks the program to write its items to the file, then parses the file line
 * by line. Stop signals quit and waits, and terminates the program only if it does not end in
 * time; the destructor calls Stop and deletes the report file.
 */
#include "DesktopHostProcess.h"

#include <shlobj.h>

#include <cstdio>
#include <sstream>

#include "DesktopHostProtocol.h"

namespace {

// Longest wait for the ready event; if it runs out, ready_ stays false.
constexpr DWORD kStartTimeoutMs = 20000;
// Used twice in Stop: after the quit signal, and again after termination, before the handle is
// closed.
constexpr DWORD kEndTimeoutMs = 5000;

// Each name joins the kind, this process id and a counter, so hosts in one run, or in two test
// processes, never share an event or a report file. The counter is a plain static int, so it gives
// distinct values only when calls do not overlap across threads.
std::wstring UniqueName(const wchar_t* kind) {
  static int serial = 0;
  return L"OrvendelDesktopHost." + std::wstring(kind) + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
         std::to_wstring(++serial);
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// Reads raw 16-bit units with no byte-order-mark handling; a trailing odd byte is dropped because
// fread needs a whole unit. A missing file gives nullopt, and an empty file gives an empty string.
std::optional<std::wstring> ReadUtf16File(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return std::nullopt;
  std::wstring text;
  wchar_t unit = 0;
  while (std::fread(&unit, sizeof unit, 1, file) == 1) text.push_back(unit);
  std::fclose(file);
  return text;
}

// Parses "index x y", then a tab and the label to the end of the line. A line whose three numbers
// do not parse is rejected. A line with nothing after the numbers gives an empty label.
std::optional<ReportedItem> ParseLine(const std::wstring& line) {
  std::wistringstream fields(line);
  ReportedItem item;
  if (!(fields >> item.index >> item.x >> item.y)) return std::nullopt;
  // Only one character is skipped, so any further leading whitespace stays part of the label.
  fields.get();  // the tab before the label
  std::getline(fields, item.label);
  return item;
}

// The current user's desktop directory, whose contents desktop views show as icons.
std::wstring DesktopFolder() {
  wchar_t path[MAX_PATH]{};
  SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

}  // namespace

// A failing CreateDirectoryW, for example on an existing folder, is ignored and the notification
// is still sent. SHCNF_FLUSH makes the call return only after the notification is delivered.
void AddDesktopFolder(const std::wstring& name) {
  const std::wstring path = DesktopFolder() + L"\\" + name;
  CreateDirectoryW(path.c_str(), nullptr);
  SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSH, path.c_str(), nullptr);
}

void RemoveDesktopFolder(const std::wstring& name) {
  const std::wstring path = DesktopFolder() + L"\\" + name;
  RemoveDirectoryW(path.c_str());
  SHChangeNotify(SHCNE_RMDIR, SHCNF_PATHW | SHCNF_FLUSH, path.c_str(), nullptr);
}

// One option per icon, in order; for example {L"Alpha", 300, 40} gives --item=Alpha@300,40.
std::vector<std::wstring> ItemOptions(std::span<const PlacedIcon> icons) {
  std::vector<std::wstring> options;
  for (const auto& icon : icons)
    options.push_back(L"--item=" + std::wstring(icon.label) + L"@" + std::to_wstring(icon.x) + L"," +
                      std::to_wstring(icon.y));
  return options;
}

DesktopHostProcess::DesktopHostProcess(const std::vector<std::wstring>& options) {
  const std::wstring readyName = UniqueName(L"ready");
  const std::wstring quitName = UniqueName(L"quit");
  wchar_t temp[MAX_PATH]{};
  GetTempPathW(MAX_PATH, temp);
  // The report file sits in the temp directory under a name unique to this host, and the
  // destructor deletes it.
  reportFile_ = std::wstring(temp) + UniqueName(L"report") + L".txt";
  // Both events are manual-reset and start unsignalled. The ready handle is kept only until the
  // wait below; quit_ lives until destruction so that Stop can signal it.
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
  quit_ = CreateEventW(nullptr, TRUE, FALSE, quitName.c_str());

  std::wstring commandLine = Quoted(TestProgramDirectory() + L"desktop_host.exe");
  // Each option is quoted on its own, so a label with spaces stays one argument.
  for (const auto& option : options) commandLine += L" " + Quoted(option);
  commandLine += L" " + Quoted(L"--ready=" + readyName) + L" " + Quoted(L"--quit=" + quitName) + L" " +
                 Quoted(L"--report=" + reportFile_);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so the mutable buffer of a local string is
  // passed. If creation fails, process_ stays null, ready_ stays false, and Stop does nothing.
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    processId_ = started.dwProcessId;
    // Waits for either the ready event or the process ending. Only index 0, the ready event,
    // counts as ready, so a host that exits during start-up returns at once with ready_ false
    // instead of using the whole timeout.
    const HANDLE waits[] = {ready, process_};
    ready_ = WaitForMultipleObjects(2, waits, FALSE, kStartTimeoutMs) == WAIT_OBJECT_0;
  }
  // Closed whether or not the process started.
  CloseHandle(ready);
}

DesktopHostProcess::~DesktopHostProcess() {
  Stop();
  CloseHandle(quit_);
  DeleteFileW(reportFile_.c_str());
}

// Calling Stop again does nothing, because process_ is null after the first call. A host that
// ignores quit for 5 s is terminated with exit code 1.
void DesktopHostProcess::Stop() {
  if (process_ == nullptr) return;
  SetEvent(quit_);
  if (WaitForSingleObject(process_, kEndTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, kEndTimeoutMs);
  }
  CloseHandle(process_);
  process_ = nullptr;
}

// Polls without waiting; false after Stop or when the program never started.
bool DesktopHostProcess::Alive() const {
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// Passes the host's process id together with a test for the Progman class. A name longer than the
// 64-character buffer is truncated and cannot match.
HWND DesktopHostProcess::Progman() const {
  return FindTopLevelWindow(processId_, [](HWND window) {
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    return std::wstring(className) == L"Progman";
  });
}

// Looks only for a direct child of Progman. Under the workerw variant the view lies under a
// WorkerW, so this returns null there.
HWND DesktopHostProcess::ShellView() const {
  return FindWindowExW(Progman(), nullptr, L"SHELLDLL_DefView", nullptr);
}

// Tries top-level Progman windows first, then WorkerW windows, and skips those of other processes.
// It returns the SysListView32 under the first shell view it finds, or null when no window holds a
// view.
HWND DesktopHostProcess::ListView() const {
  for (const wchar_t* parentClass : {L"Progman", L"WorkerW"}) {
    for (HWND parent = FindWindowExW(nullptr, nullptr, parentClass, nullptr); parent != nullptr;
         parent = FindWindowExW(nullptr, parent, parentClass, nullptr)) {
      DWORD processId = 0;
      GetWindowThreadProcessId(parent, &processId);
      if (processId != processId_) continue;
      // If the first view found has no list view child, null is returned at once and the remaining
      // parents are not tried.
      if (HWND view = FindWindowExW(parent, nullptr, L"SHELLDLL_DefView", nullptr))
        return FindWindowExW(view, nullptr, L"SysListView32", nullptr);
    }
  }
  return nullptr;
}

// Sends the registered report message with a 5 s timeout, which aborts if the host hangs. The file
// is read only when the host answers 1. Lines that do not parse are skipped, so a report with only
// such lines gives an empty vector, not nullopt.
std::optional<std::vector<ReportedItem>> DesktopHostProcess::Report() const {
  DWORD_PTR written = 0;
  if (!SendMessageTimeoutW(Progman(), RegisterWindowMessageW(kReportMessage), 0, 0, SMTO_ABORTIFHUNG, 5000,
                           &written) ||
      written != 1)
    return std::nullopt;
  const auto text = ReadUtf16File(reportFile_);
  if (!text) return std::nullopt;
  std::vector<ReportedItem> items;
  std::wistringstream lines(*text);
  for (std::wstring line; std::getline(lines, line);) {
    if (auto item = ParseLine(line)) items.push_back(*item);
  }
  return items;
}

// Runs a full Report on every call; with duplicate labels, the first in report order wins.
std::optional<ReportedItem> DesktopHostProcess::ItemLabelled(const std::wstring& label) const {
  const auto items = Report();
  if (!items) return std::nullopt;
  for (const auto& item : *items) {
    if (item.label == label) return item;
  }
  return std::nullopt;
}

// Sends LABEL@X,Y as WM_COPYDATA with its byte size and no terminating null. The answer is taken
// as index plus one, so an answer of 3 gives index 2, and both an answer of 0 and a timeout give
// -1.
int DesktopHostProcess::AddItem(const std::wstring& label, int x, int y) const {
  const std::wstring text = label + L"@" + std::to_wstring(x) + L"," + std::to_wstring(y);
  COPYDATASTRUCT data{kAddItemData, static_cast<DWORD>(text.size() * sizeof(wchar_t)),
                      const_cast<wchar_t*>(text.data())};
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(Progman(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000,
                           &answer))
    return -1;
  return static_cast<int>(answer) - 1;
}

// Posted rather than sent, so this caller is not blocked by the hang it asks for.
void DesktopHostProcess::Hang(DWORD milliseconds) const {
  PostMessageW(Progman(), RegisterWindowMessageW(kHangMessage), milliseconds, 0);
  // Long enough for the host to take the message off its queue and fall asleep.
  Sleep(200);
}
