// CXHtmlTree: a tree control filled from the kit's tree XML (XTreeXml.h).
// Each item's "id" becomes its item data; its colours, disabled state and
// separators are drawn through custom draw; a disabled item or separator
// cannot be selected; its note is the item's tip (TVS_INFOTIP) and can be
// read back. Loading appends to what the tree already shows, so several
// documents can fill one tree in turn.
//
// Like the other kit controls it works through the framework's reflection:
// its parent must be a framework window. The notifications it does not need
// (selection changes, double clicks, expanding) still reach the parent.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mfc/Controls.h"
#include "xctrl/XTreeXml.h"

class CXHtmlTree : public CTreeCtrl {
 public:
  CXHtmlTree() = default;
  CXHtmlTree(const CXHtmlTree&) = delete;
  CXHtmlTree& operator=(const CXHtmlTree&) = delete;

  // Appends the items of a UTF-8 document; false (and nothing added) when
  // the document is malformed.
  bool LoadXmlFromText(std::string_view utf8);
  // The same from a resource of a module (mapped as data or not); false when
  // the resource is missing or malformed.
  bool LoadXmlFromResource(HMODULE module, int id, const wchar_t* type = L"TEXT");

  // What the document said of an item (null for items it did not make).
  const XTreeItem* GetItemAttributes(HTREEITEM item) const;
  std::wstring GetItemNote(HTREEITEM item) const;
  bool IsItemEnabled(HTREEITEM item) const;
  // Every item in display order (depth first), for walking the whole tree.
  std::vector<HTREEITEM> AllItems() const;

  bool DeleteAllItems();

 protected:
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void Insert(const std::vector<XTreeItem>& items, HTREEITEM parent);
  LRESULT CustomDraw(NMTVCUSTOMDRAW& draw) const;
  void DrawSeparator(const NMTVCUSTOMDRAW& draw) const;

  // The attributes of each item, without its children (those have their own
  // entries).
  std::map<HTREEITEM, XTreeItem> attributes_;
};
