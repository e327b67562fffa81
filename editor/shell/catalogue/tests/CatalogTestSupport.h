// Shared by the catalogue and sound library tests: an application object with
// a profile of its own, the editor's readers, tree items by text, and a timer
// that answers a modal dialog in place of the user.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "mfc/App.h"
#include "xctrl/XHtmlTree.h"

class CatalogTestApp {
 public:
  static constexpr wchar_t kProfileKey[] = L"Software\\Kelvarin\\XkitCatalogTest";
  CatalogTestApp();
  ~CatalogTestApp();

 private:
  CWinApp app_{L"XkitCatalogTest"};
};

std::vector<std::wstring> TreeTexts(const CXHtmlTree& tree);
HTREEITEM FindItem(const CXHtmlTree& tree, const std::wstring& text);

// Delivers the messages waiting for this thread (posted double-click OKs).
void PumpMessages();
