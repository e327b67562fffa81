// Behaviour the add-object catalogue and the sound library share: their
// catalogue trees (images and display settings), the rule that the add button
// follows the selected item's data, the double click that adds, and the
// profile values of the running application.
#pragma once

#include <windows.h>

#include <string>

#include "CXDialogXP.h"
#include "mfc/Controls.h"
#include "xctrl/XHtmlTree.h"

// The posted message whose handler runs OK after a double click.
inline constexpr UINT kRunOkAfterDoubleClick = WM_USER + 12;
// Bitmap of 16 x 16 tree images shared by the catalogue trees.
inline constexpr UINT kTreeImagesBitmap = 205;

// A themed dialog in which a double click on a tree item (while OK is
// enabled) runs OK. It goes through a message so that an expand or collapse
// made by the same double click can still cancel it.
class CatalogDialog : public CXDialogXP {
 public:
  using CXDialogXP::CXDialogXP;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  bool IsOkEnabled() const;
  // post: post the message (else send it).
  void OnTreeDoubleClick(bool post);
  void CancelDoubleClick() { doubleClicked_ = false; }

 private:
  bool doubleClicked_ = false;
};

// Loads the tree images once into images and gives them to tree with the
// catalogue trees' display settings.
void SetUpCatalogTree(CXHtmlTree& tree, CImageList& images);

// Fills tree from a "TEXT" catalogue of a resource library; false when the
// library or catalogue is missing or malformed.
bool LoadLibraryCatalog(CXHtmlTree& tree, std::wstring_view library, int id);
bool LoadModuleCatalog(CXHtmlTree& tree, HMODULE module, int id);

// The data of the tree's selected item; 0 without a selection.
DWORD_PTR SelectedData(const CXHtmlTree& tree);

// Profile integers of the application (0 / nothing without one).
int ProfileInt(const wchar_t* entry, int defaultValue = 0);
void WriteProfileInt(const wchar_t* entry, int value);
