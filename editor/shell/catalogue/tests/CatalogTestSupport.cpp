/*
 * Each test application wipes its registry profile when it is made and again when it goes, so
 * settings written by one test never reach another. The tree helpers go through every item of the
 * tree, comparing texts.
 */
#include "CatalogTestSupport.h"

#include "EditorReaders.h"

CatalogTestApp::CatalogTestApp() {
  LinkEditorReaders();
  // Deleting the profile before the key is set means a profile left behind by an earlier run
  // cannot affect this test.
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
