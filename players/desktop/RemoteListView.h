// The shell's desktop list view, read from our process.
//
// The list view lives in the shell's process, so every structure it is to fill
// is placed in that process's memory, laid out for that process's bitness, and
// read back. Every message waits a bounded time: a busy or hung shell costs
// the player one timeout, never its user interface.
#pragma once

#include <windows.h>

#include <optional>

#include "IconPlace.h"

// How long one message to the shell may take before the shell counts as not
// answering. Ample for a list view, short enough for one stalled frame.
inline constexpr UINT kShellTimeoutMs = 500;

// A message to a window of another process; none when it timed out, the
// target counts as hung or the window is gone.
std::optional<LRESULT> SendToShell(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The item count; none when the list view did not answer.
std::optional<int> ShellItemCount(HWND listView);

// Moves item `index` of the shell's list view to (x, y).
bool MoveShellItem(HWND listView, int index, int x, int y);

class RemoteListView {
 public:
  // Opens the list view's process for reading and writing its memory; none
  // when the window or the process is not there or refuses the access.
  static std::optional<RemoteListView> Open(HWND listView);

  RemoteListView(RemoteListView&& other) noexcept;
  RemoteListView& operator=(RemoteListView&&) = delete;
  ~RemoteListView();

  // Every item's label, position and index. Items that do not answer one of
  // the two questions are left out; none when the list view stopped answering
  // or the shared memory failed, so a half-read list never counts as the
  // shell's icons.
  std::optional<IconMap> ReadIcons() const;

  // The height of item `index`'s icon rectangle; none when it cannot be read.
  std::optional<int> IconHeight(int index) const;

 private:
  RemoteListView(HWND listView, HANDLE process, bool process64);

  template <typename Address>
  std::optional<IconMap> ReadIconsAs() const;

  HWND listView_;
  HANDLE process_;
  bool process64_;
};
