/*
 * Helpers shared by the catalogue dialogs, and the double-click path of CatalogDialog.
 * OnTreeDoubleClick sets a flag and then sends or posts kRunOkAfterDoubleClick. WindowProc runs OK
 * only if the flag is still set, so a CancelDoubleClick made in between drops the double click.
 */
#include "CatalogDialogs.h"

#include "core/ResourceLibrary.h"
#include "mfc/App.h"

void SetUpCatalogTree(CXHtmlTree& tree, CImageList& images) {
  // The list is created only once, even when several trees share it; if Create fails, the tree is
  // left without images.
  if (!images.GetSafeHandle()) images.Create(kTreeImagesBitmap, 16, 0, CLR_DEFAULT);
  if (images.GetSafeHandle()) tree.SetImageList(&images, TVSIL_NORMAL);
  tree.SendMessage(TVM_SETINDENT, 16);
}

bool LoadModuleCatalog(CXHtmlTree& tree, HMODULE module, int id) { return tree.LoadXmlFromResource(module, id); }

bool LoadLibraryCatalog(CXHtmlTree& tree, std::wstring_view library, int id) {
  return LoadModuleCatalog(tree, LoadResourceLibrary(library), id);
}

DWORD_PTR SelectedData(const CXHtmlTree& tree) {
  // A tree without a window reads as no selection.
  HTREEITEM selected = tree.m_hWnd ? tree.GetSelectedItem() : nullptr;
  return selected ? tree.GetItemData(selected) : 0;
}

int ProfileInt(const wchar_t* entry, int defaultValue) {
  CWinApp* app = AfxGetApp();
  // Entries live in the profile's section with an empty name.
  return app ? static_cast<int>(app->GetProfileInt(L"", entry, defaultValue)) : defaultValue;
}

void WriteProfileInt(const wchar_t* entry, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(L"", entry, value);
}

bool CatalogDialog::IsOkEnabled() const {
  HWND ok = ::GetDlgItem(m_hWnd, IDOK);
  return ok && ::IsWindowEnabled(ok);
}

void CatalogDialog::OnTreeDoubleClick(bool post) {
  // While OK is disabled, a double click does nothing.
  if (!IsOkEnabled()) return;
  doubleClicked_ = true;
  if (post) PostMessage(kRunOkAfterDoubleClick);
  else SendMessage(kRunOkAfterDoubleClick);
}

LRESULT CatalogDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunOkAfterDoubleClick) return CXDialogXP::WindowProc(message, wParam, lParam);
  if (doubleClicked_) {
    // The flag is cleared before OnOK, so a second copy of the message runs nothing.
    doubleClicked_ = false;
    OnOK();
  }
  return 0;
}
