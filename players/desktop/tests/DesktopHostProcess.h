// The desktop-host program (tests/desktop_host) run for one test: started
// with its options, ready when the constructor returns, ended with the object.
#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "TestPrograms.h"

// A folder on the desktop of the Wine prefix, which every desktop view of
// the session shows as an icon labelled `name`; the shell is told at once.
void AddDesktopFolder(const std::wstring& name);
void RemoveDesktopFolder(const std::wstring& name);

// An icon of the stand-in shell: its label and position.
struct PlacedIcon {
  const wchar_t* label;
  int x;
  int y;
};

// The program's options ("--item=...") that show these icons.
std::vector<std::wstring> ItemOptions(std::span<const PlacedIcon> icons);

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
