// The framework's test application: one document class holding a number, a
// view, a frame with a toolbar, a status bar and a dialog bar, and the
// application object; plus helpers that act as the user on message boxes and
// dialogs from a second thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestResource.h"
#include "mfc/App.h"
#include "mfc/ControlBar.h"
#include "mfc/DocTemplate.h"
#include "mfc/Document.h"
#include "mfc/Frame.h"
#include "mfc/View.h"

// Who handled which command, in order ("view 500").
std::vector<std::string>& CommandLog();

class TestDocument : public CDocument {
 public:
  void Serialize(CArchive& archive) override;
  bool OnOpenDocument(LPCWSTR path) override;
  bool OnCommand(UINT id) override;

  std::uint32_t value = 0;
  int opens = 0;
  // When set, a save writes this many more bytes and then fails as a full
  // disk does.
  std::size_t failingWriteBytes = 0;
  // When set, runs once a save has written the value (it may throw).
  std::function<void()> afterWrite;
};

class TestView : public CView {
 public:
  bool OnCommand(UINT id) override;
};

class TestFrame : public CFrameWnd {
 public:
  bool PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCTW cs) override;
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;

  CToolBar toolBar;
  CStatusBar statusBar;
  CDialogBar sideBar;
  bool checkedEnabled = true;
  int checkedState = 1;
};

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(L"FrameworkTest") {}

  bool OnIdle(LONG count) override;
  bool PreTranslateMessage(MSG* msg) override;
  int ExitInstance() override;
  bool OnCommand(UINT id) override;
  bool DoPromptFileName(std::wstring& fileName, const std::wstring& title, DWORD flags, bool open,
                        CDocTemplate* docTemplate) override;

  struct Prompt {
    bool open;
    std::wstring filter;
    std::wstring extension;
  };
  std::vector<Prompt> prompts;         // every file dialog asked for
  std::vector<std::wstring> answers;   // names the "user" gives, in order; none: cancel
  std::function<bool(LONG)> idle;      // replaces the idle handler when set
  int messages = 0;
  int exits = 0;
};

extern TestApp theApp;

constexpr wchar_t kRegistryKey[] = L"OrvendelTests";
constexpr wchar_t kProfilePath[] = L"Software\\OrvendelTests\\FrameworkTest";

// Sets up the application once (names, profile, templates) and makes sure
// its main frame exists.
TestFrame& MainFrame();
TestDocument& TheDocument();
void PumpWaitingMessages();
std::wstring TempPath(const std::wstring& name);
std::vector<std::uint8_t> FileBytes(const std::wstring& path);
void DeleteProfile();

// Acts on the first top-level dialog of this process titled `title` that
// appears while the test waits for it: remembers the texts of its children,
// then runs `act` on it (from the helper thread). The helper looks until the
// test has moved on, however long the dialog takes to show: a helper that gave
// up on a clock would leave a late modal dialog waiting for ever.
class DialogUser {
 public:
  DialogUser(std::wstring title, std::function<void(HWND)> act);
  ~DialogUser() { Wait(); }
  // Ends the watch (the test has moved on) once the helper has acted or at
  // once when no dialog came; afterwards Found() and Texts() are final.
  void Wait();
  bool Found() const { return found_; }
  // The texts of the dialog's children when it was found.
  const std::vector<std::wstring>& Texts() const { return texts_; }

 private:
  std::atomic<bool> stop_ = false;
  bool found_ = false;
  std::vector<std::wstring> texts_;
  std::thread thread_;  // last: it starts once the members it uses exist
};

// The act of clicking the button with id `button` of the dialog.
std::function<void(HWND)> ClickButton(int button);
