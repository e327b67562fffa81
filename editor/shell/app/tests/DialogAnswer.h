// Acts as the user on the next dialog or message box of this process (class
// "#32770"): from a second thread, while the test's own thread runs the
// dialog's modal loop. A dialog that never comes is no failure in itself:
// Came() tells, and the helper stops when it is destroyed. It looks until
// then, however long the dialog takes to show: a helper that gave up on a
// clock would leave a late modal dialog waiting for ever.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class DialogAnswer {
 public:
  // button: the id of the button to press (IDOK, IDCANCEL, IDYES, IDNO...).
  // title: only a dialog with this caption, when given.
  explicit DialogAnswer(int button, std::wstring title = {})
      : title_(std::move(title)), thread_([this, button] { Run(button); }) {}
  ~DialogAnswer() { Stop(); }
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;

  // Ends the watch; afterwards Came() and Text() are final.
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  bool Came() {
    Stop();
    return came_;
  }
  // The message of a message box (its static text), when one came.
  std::wstring Text() {
    Stop();
    return text_;
  }

 private:
  struct Search {
    DWORD process;
    const std::wstring* title;
    HWND found;
  };

  static BOOL CALLBACK Match(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (owner != search->process || std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    if (!search->title->empty()) {
      wchar_t caption[256] = {};
      GetWindowTextW(window, caption, 256);
      if (*search->title != caption) return TRUE;
    }
    search->found = window;
    return FALSE;
  }

  void Run(int button) {
    while (!stop_) {
      Search search{GetCurrentProcessId(), &title_, nullptr};
      EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
      if (search.found) {
        wchar_t text[1024] = {};
        GetDlgItemTextW(search.found, 0xFFFF, text, 1024);
        text_ = text;
        came_ = true;
        PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(search.found, button)));
        return;
      }
      Sleep(20);
    }
  }

  std::wstring title_;
  std::atomic<bool> stop_{false};
  bool came_ = false;
  std::wstring text_;
  std::thread thread_;
};
