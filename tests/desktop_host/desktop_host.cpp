// Stands in for the shell's desktop in tests: builds the desktop window tree
// with an icon list view in its own process, so that the players' icon layer
// reads it across processes as it reads the shell's. See
// DesktopHostProtocol.h for the command line and the messages.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DesktopHostProtocol.h"
#include "HostOptions.h"

namespace {

// State shared by the setup code and the window procedure. The message ids stay 0 until
// registered, and 0 is also what a failed registration returns.
struct Host {
  HostOptions options;
  HWND progman = nullptr;
  HWND listView = nullptr;
  UINT reportMessage = 0;
  UINT hangMessage = 0;
};

// A global, because ProgmanProc is called by the system with no pointer of ours to reach the state
// through.
Host host;

// Appends at the end, using the current count as the position, and then moves the item to its
// given place. The image index is zero-initialized, so each item shows the single icon in the
// image list.
int AddItem(const HostItem& item) {
  LVITEMW request{};
  request.mask = LVIF_TEXT | LVIF_IMAGE;
  request.iItem = static_cast<int>(SendMessageW(host.listView, LVM_GETITEMCOUNT, 0, 0));
  request.pszText = const_cast<wchar_t*>(item.label.c_str());
  const int index = static_cast<int>(SendMessageW(host.listView, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&request)));
  // A negative index means the insert failed; it is passed back so callers can tell.
  if (index < 0) return index;
  POINT position{item.x, item.y};
  SendMessageW(host.listView, LVM_SETITEMPOSITION32, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&position));
  return index;
}

// The label is read into 1024 characters, so longer labels come back cut. Reading goes through
// request.pszText because the list view may point it at its own text instead of filling the
// buffer.
std::wstring ItemLine(int index) {
  std::vector<wchar_t> label(1024);
  LVITEMW request{};
  request.mask = LVIF_TEXT;
  request.iItem = index;
  request.pszText = label.data();
  request.cchTextMax = static_cast<int>(label.size());
  SendMessageW(host.listView, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request));
  POINT position{};
  SendMessageW(host.listView, LVM_GETITEMPOSITION, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&position));
  return std::to_wstring(index) + L"\t" + std::to_wstring(position.x) + L"\t" + std::to_wstring(position.y) + L"\t" +
         request.pszText + L"\n";
}

// The report is built whole before the file opens and is written as raw UTF-16 with no byte-order
// mark. An empty list writes an empty file. A failed open, write or close gives false.
bool WriteReport() {
  std::wstring report;
  const int count = static_cast<int>(SendMessageW(host.listView, LVM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) report += ItemLine(index);
  FILE* file = _wfopen(host.options.reportFile.c_str(), L"wb");
  if (file == nullptr) return false;
  const size_t bytes = report.size() * sizeof(wchar_t);
  const bool written = std::fwrite(report.data(), 1, bytes, file) == bytes;
  return std::fclose(file) == 0 && written;
}

// The length comes from cbData, so the text needs no terminator and an odd last byte is dropped.
// Answers are index + 1, so the first item reads as 1 and 0 means refused or malformed.
LRESULT AddItemFrom(const COPYDATASTRUCT& data) {
  if (data.dwData != kAddItemData || data.lpData == nullptr) return 0;
  const std::wstring text(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
  const auto item = ParseHostItem(text);
  return item ? AddItem(*item) + 1 : 0;
}

LRESULT CALLBACK ProgmanProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Registered ids are not constants, so they cannot be switch cases. The != 0 test keeps a failed
  // registration from matching every message 0.
  if (message == host.reportMessage && message != 0) return WriteReport() ? 1 : 0;
  if (message == host.hangMessage && message != 0) {
    // Sleeping here blocks the thread that runs the message loop, so nothing else is answered
    // meanwhile.
    Sleep(static_cast<DWORD>(wParam));
    return 0;
  }
  switch (message) {
    case WM_COPYDATA:
      return AddItemFrom(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_DESTROY:
      // Destroying Progman ends RunUntil through WM_QUIT.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The class names match the shell's, so a lookup by class finds these windows. Only Progman gets
// ProgmanProc; WorkerW and SHELLDLL_DefView use DefWindowProcW.
bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1);
  windowClass.lpfnWndProc = &ProgmanProc;
  windowClass.lpszClassName = L"Progman";
  if (!RegisterClassExW(&windowClass)) return false;
  windowClass.lpfnWndProc = &DefWindowProcW;
  windowClass.lpszClassName = L"WorkerW";
  if (!RegisterClassExW(&windowClass)) return false;
  windowClass.lpszClassName = L"SHELLDLL_DefView";
  return RegisterClassExW(&windowClass) != 0;
}

HWND MakeTopLevel(const wchar_t* className, const wchar_t* title, HINSTANCE instance) {
  // Every top-level window covers --size from the origin; WS_EX_TOOLWINDOW keeps it off the
  // taskbar.
  return CreateWindowExW(WS_EX_TOOLWINDOW, className, title, WS_POPUP | WS_VISIBLE, 0, 0, host.options.width,
                         host.options.height, nullptr, nullptr, instance, nullptr);
}

HWND MakeChild(HWND parent, const wchar_t* className, DWORD style, HINSTANCE instance) {
  return CreateWindowExW(0, className, L"", WS_CHILD | style, 0, 0, host.options.width, host.options.height, parent,
                         nullptr, instance, nullptr);
}

bool MakeListView(HWND parent, HINSTANCE instance) {
  const DWORD visible = host.options.hidden ? 0 : WS_VISIBLE;
  // LVS_SHAREIMAGELISTS leaves the image list to its creator rather than the list view.
  host.listView = MakeChild(parent, WC_LISTVIEWW, visible | LVS_ICON | LVS_SHAREIMAGELISTS, instance);
  if (host.listView == nullptr) return false;
  const int size = host.options.iconSize;
  HIMAGELIST icons = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 1);
  if (icons == nullptr || ImageList_AddIcon(icons, LoadIconW(nullptr, MAKEINTRESOURCEW(32512))) < 0) return false;
  SendMessageW(host.listView, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));
  for (const auto& item : host.options.items) {
    // One item that fails to insert fails the start, and wWinMain exits with 3.
    if (AddItem(item) < 0) return false;
  }
  return true;
}

// The list view arranges its icons once after it was made and shown; the
// given places are set again after that.
void PlaceItemsOnceSettled() {
  MSG message;
  // Handles what is pending, so the list view's own arrangement runs before the given places are
  // set again.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  for (std::size_t index = 0; index < host.options.items.size(); ++index) {
    POINT position{host.options.items[index].x, host.options.items[index].y};
    // The option index equals the list index, because AddItem appended the items in option order
    // and nothing else has added any yet.
    SendMessageW(host.listView, LVM_SETITEMPOSITION32, index, reinterpret_cast<LPARAM>(&position));
  }
}

// The view's WorkerW is made first, so the empty one lies above it and a
// lookup that walks the WorkerW windows meets the empty one first.
bool BuildTree(HINSTANCE instance) {
  host.progman = MakeTopLevel(L"Progman", L"Program Manager", instance);
  if (host.progman == nullptr) return false;
  HWND viewParent = host.progman;
  if (host.options.workerW) {
    viewParent = MakeTopLevel(L"WorkerW", L"", instance);
    // The second WorkerW is the empty one; its handle is not kept.
    if (viewParent == nullptr || MakeTopLevel(L"WorkerW", L"", instance) == nullptr) return false;
  }
  const HWND view = MakeChild(viewParent, L"SHELLDLL_DefView", WS_VISIBLE, instance);
  return view != nullptr && MakeListView(view, instance);
}

void Signal(const std::wstring& name) {
  if (name.empty()) return;
  // Opens an existing event only: if the test made no event of that name, nothing is signalled.
  if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
    SetEvent(event);
    CloseHandle(event);
  }
}

// Without a quit event, count is 0, so the wait ends only for messages and the loop ends only on
// WM_QUIT. With one, WAIT_OBJECT_0 means the event was set.
int RunUntil(HANDLE quit) {
  for (;;) {
    const DWORD count = quit != nullptr ? 1 : 0;
    const DWORD woke = MsgWaitForMultipleObjects(count, &quit, FALSE, INFINITE, QS_ALLINPUT);
    if (count == 1 && woke == WAIT_OBJECT_0) return 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  // Skips the program's own name. If the split fails, the list stays empty and the defaults apply.
  for (int i = 1; argv != nullptr && i < count; ++i) arguments.emplace_back(argv[i]);
  LocalFree(argv);
  return arguments;
}

}  // namespace

// Exits with 2 for bad options, 3 when the window tree cannot be built, and otherwise with
// RunUntil's result.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  const auto options = ParseHostOptions(Arguments());
  if (!options) return 2;
  host.options = *options;
  host.reportMessage = RegisterWindowMessageW(kReportMessage);
  host.hangMessage = RegisterWindowMessageW(kHangMessage);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  if (!RegisterClasses(instance) || !BuildTree(instance)) return 3;
  // Runs before the ready signal, so a test that waits for ready sees the final positions.
  PlaceItemsOnceSettled();
  // If the named event cannot be opened, quit stays null and the host runs until Progman is
  // destroyed.
  HANDLE quit = host.options.quitEvent.empty() ? nullptr : OpenEventW(SYNCHRONIZE, FALSE, host.options.quitEvent.c_str());
  Signal(host.options.readyEvent);
  const int result = RunUntil(quit);
  if (quit != nullptr) CloseHandle(quit);
  return result;
}
