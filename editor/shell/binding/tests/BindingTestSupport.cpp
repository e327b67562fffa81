/*
 * Builds the binding tests' window set and input helpers. A visible top-level recorder window logs
 * each WM_COMMAND it is passed, and the test dialog is created as its child. Typing, clicking and
 * choosing are driven through window messages. The undo stack is emptied before and after each
 * test so that step counts belong to that test alone.
 */
#include "BindingTestSupport.h"

#include <windows.h>
#include <commctrl.h>

CommandRecorder::CommandRecorder() {
  CreateEx(0, AfxFrameWndClass(), L"binding test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
           nullptr);
}

bool CommandRecorder::OnCommandMessage(WPARAM wParam, LPARAM /*lParam*/) {
  // Returning true marks the command handled after recording it.
  commands.push_back(wParam);
  return true;
}

BindingTest::BindingTest() {
  // The up-down and trackbar classes must be registered before the dialog template that uses them
  // is created.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  TheUndoStack().Clear();
  dialog.Create(kDialogTemplate, &parent);
  dialog.ShowWindow(SW_SHOW);
}

BindingTest::~BindingTest() { TheUndoStack().Clear(); }

void BindingTest::Type(int id, const std::wstring& text) const { SetWindowTextW(Item(id), text.c_str()); }

std::wstring BindingTest::Text(int id) const {
  wchar_t text[256] = {};
  GetWindowTextW(Item(id), text, 256);
  return text;
}

void BindingTest::Click(int id) const {
  HWND control = Item(id);
  wchar_t kind[32] = {};
  GetClassNameW(control, kind, 32);
  // A static control does not act on BM_CLICK, so its click is delivered as the STN_CLICKED
  // command it would send to the dialog. Buttons get BM_CLICK and notify on their own.
  if (lstrcmpiW(kind, L"Static") == 0)
    SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), reinterpret_cast<LPARAM>(control));
  else
    SendMessageW(control, BM_CLICK, 0, 0);
}

void BindingTest::Choose(int id, int index, UINT setMessage, WORD notification) const {
  // Setting a selection by message sends no notification, so the notification is sent to the
  // dialog afterwards, as user input would produce it.
  SendMessageW(Item(id), setMessage, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(Item(id)));
}

void NameList::RemoveItem(int index) {
  if (HasItem(index)) names.erase(names.begin() + index);
}

COLORREF PixelOf(HWND window, int x, int y) {
  // The window is repainted synchronously first, so the pixel read reflects its current state.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}
