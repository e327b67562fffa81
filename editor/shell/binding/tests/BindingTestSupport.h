// A test dialog holding one control of every kind that the property pages
// bind, shown inside a parent window that records the commands the dialog
// passes on; helpers that act on controls the way a user's input does.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaDialog.h"
#include "core/ListMediaParam.h"
#include "core/UndoStack.h"

// Controls of the test dialog (BindingTest.rc).
enum TestControl : int {
  kDialogTemplate = 9001,
  kPanelTemplate = 9002,
  kUintEdit = 101,
  kOtherUintEdit = 102,
  kIntEdit = 103,
  kVectorXEdit = 104,
  kVectorYEdit = 105,
  kTextEdit = 106,
  kFileEdit = 107,
  kSlider = 110,
  kCombo = 120,
  kCheck = 130,
  kList = 140,
  kSwatch = 150,
  kArrow = 151,
  kPlainButton = 160,
  kIconButton = 161,
  kFirstTab = 162,
  kSecondTab = 163,
  kFontButton = 1171,
};

// A top-level window that keeps every WM_COMMAND its child dialog passes on.
class CommandRecorder : public CWnd {
 public:
  CommandRecorder();
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

  std::vector<WPARAM> commands;
};

class BindingTest : public ::testing::Test {
 protected:
  BindingTest();
  ~BindingTest() override;

  HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
  CWnd* Wrapper(int id) const { return CWnd::FromHandlePermanent(Item(id)); }
  // The user types text into an edit (the edit tells its dialog itself).
  void Type(int id, const std::wstring& text) const;
  std::wstring Text(int id) const;
  // The user clicks a button or a notifying static.
  void Click(int id) const;
  // A selection made in a combo or list box and its notification.
  void Choose(int id, int index, UINT setMessage, WORD notification) const;
  static std::size_t UndoSteps() { return TheUndoStack().Size(); }

  CommandRecorder parent;
  MediaDialog dialog;
};

// A list parameter over names.
class NameList final : public AListMediaParam {
 public:
  explicit NameList(std::vector<std::wstring> items) : names(std::move(items)) {}

  void AddItem() override { names.push_back(L"new"); }
  void RemoveItem(int index) override;
  bool MoveUp(int) override { return false; }
  bool MoveDown(int) override { return false; }
  int GetCount() const override { return static_cast<int>(names.size()); }
  void GetItemText(qn_string& out, int index) override { out = names[static_cast<std::size_t>(index)]; }
  void Clear() override { names.clear(); }

  std::vector<std::wstring> names;
};

// A parameter that remembers the arguments of its invokes.
class InvokeRecorder final : public MediaParam {
 public:
  void Invoke(int arg, MediaControl* source) override {
    arguments.push_back(arg);
    sources.push_back(source);
  }
  std::vector<int> arguments;
  std::vector<MediaControl*> sources;
};

// The colour of a pixel of a window as it is on the screen.
COLORREF PixelOf(HWND window, int x, int y);
