/*
 * Catalog test helpers: a fixture that links the editor's readers and clears its profile key on
 * both ends, tree-text lookups, a message pump, and a timer that presses a button in the next
 * active window.
 */
#include "CatalogTestSupport.h"

#include "EditorReaders.h"

CatalogTestApp::CatalogTestApp() {
  LinkEditorReaders();
  // Each test starts without stored settings; the destructor deletes the key again.
  RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey);
  app_.SetRegistryKey(L"Kelvarin");
}

CatalogTestApp::~CatalogTestApp() { RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey); }

std::vector<std::wstring> TreeTexts(const CXHtmlTree& tree) {
  std::vector<std::wstring> texts;
  for (HTREEITEM item : tree.AllItems()) texts.push_back(tree.GetItemText(item));
  return texts;
}

HTREEITEM FindItem(const CXHtmlTree& tree, const std::wstring& text) {
  for (HTREEITEM item : tree.AllItems())
    if (tree.GetItemText(item) == text) return item;
  return nullptr;
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

namespace {

UINT g_answer = IDCANCEL;

void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD) {
  // Until some window is active, the timer keeps firing every 50 ms and retrying.
  HWND dialog = GetActiveWindow();
  if (!dialog) return;
  KillTimer(nullptr, timer);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, static_cast<int>(g_answer))));
}

}  // namespace

void AnswerNextDialog(UINT button) {
  g_answer = button;
  // With no window, the callback runs from this thread's message loop, such as a modal dialog's.
  SetTimer(nullptr, 0, 50, Answer);
}
