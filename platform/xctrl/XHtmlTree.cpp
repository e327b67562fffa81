/*
 * Fills an MFC tree control from the XML that ParseTreeXml reads, and keeps each inserted item's
 * parsed attributes in attributes_, keyed by the item's handle. Insert walks the parsed items
 * depth first, creating each tree item and recording its attributes. Custom drawing, selection
 * changes and info tips then look items up in that map through OnChildNotify. Entries leave the
 * map when the control reports a deletion or when DeleteAllItems clears it, so the map follows the
 * live items.
 */
#include "xctrl/XHtmlTree.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

namespace {

// Index of the state image that a TVS_CHECKBOXES tree shows for a check.
UINT CheckState(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

}  // namespace

// The whole document is parsed before anything is inserted, so a malformed one adds no items. A
// valid one is appended at the root, after any items already there.
bool CXHtmlTree::LoadXmlFromText(std::string_view utf8) {
  const auto items = ParseTreeXml(utf8);
  if (!items) return false;
  Insert(*items, TVI_ROOT);
  return true;
}

bool CXHtmlTree::LoadXmlFromResource(HMODULE module, int id, const wchar_t* type) {
  if (!module) return false;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  // Each step runs only if the one before succeeded. No resource, or a zero size, leaves bytes
  // null and returns false.
  const DWORD size = found ? SizeofResource(module, found) : 0;
  HGLOBAL loaded = size ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return false;
  std::string_view text(static_cast<const char*>(bytes), size);
  // Resource compilers may pad a text resource with zeros.
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return LoadXmlFromText(text);
}

void CXHtmlTree::Insert(const std::vector<XTreeItem>& items, HTREEITEM parent) {
  for (const XTreeItem& source : items) {
    // A negative image index, including the -1 that a missing or unreadable image attribute gives,
    // is drawn as image 0.
    const int image = std::max(source.image, 0);
    HTREEITEM item = InsertItem(source.separator ? std::wstring() : source.name, image, image, parent);
    // A failed insertion skips the item and its whole subtree, since its children would have no
    // parent handle.
    if (!item) continue;
    SetItemData(item, source.id);
    // Check states are set only on a control created with check boxes; otherwise the state image
    // is left alone.
    if (GetStyle() & TVS_CHECKBOXES) {
      TVITEMW state{};
      state.mask = TVIF_STATE;
      state.hItem = item;
      state.stateMask = TVIS_STATEIMAGEMASK;
      state.state = CheckState(source.checked);
      SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&state));
    }
    // The stored copy drops its children, because each child gets its own entry under its own
    // handle.
    XTreeItem own = source;
    own.children.clear();
    attributes_[item] = std::move(own);
    Insert(source.children, item);
  }
}

bool CXHtmlTree::DeleteAllItems() {
  // The map is cleared first, so any deletion notifications the control then sends find nothing
  // left to erase.
  attributes_.clear();
  return CTreeCtrl::DeleteAllItems();
}

const XTreeItem* CXHtmlTree::GetItemAttributes(HTREEITEM item) const {
  const auto found = attributes_.find(item);
  return found == attributes_.end() ? nullptr : &found->second;
}

std::wstring CXHtmlTree::GetItemNote(HTREEITEM item) const {
  const XTreeItem* attributes = GetItemAttributes(item);
  return attributes ? attributes->note : std::wstring();
}

bool CXHtmlTree::IsItemEnabled(HTREEITEM item) const {
  const XTreeItem* attributes = GetItemAttributes(item);
  // Items with no recorded attributes count as enabled. Separators never do, whatever their
  // enabled flag says.
  return !attributes || (attributes->enabled && !attributes->separator);
}

std::vector<HTREEITEM> CXHtmlTree::AllItems() const {
  std::vector<HTREEITEM> all;
  std::vector<HTREEITEM> pending;
  // A depth-first walk with an explicit stack. Roots are reversed so that the first root is popped
  // first, and each item's children are pushed in reverse for the same reason. For roots A and B,
  // where A has child C, the result is A, C, B, which is document order.
  for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) pending.push_back(root);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    HTREEITEM item = pending.back();
    pending.pop_back();
    all.push_back(item);
    std::vector<HTREEITEM> children;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) children.push_back(child);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return all;
}

void CXHtmlTree::DrawSeparator(const NMTVCUSTOMDRAW& draw) const {
  RECT line = draw.nmcd.rc;
  // A one-pixel line across the middle of the item's rectangle: top 20 and bottom 36 give a line
  // at row 28.
  line.top = (line.top + line.bottom) / 2;
  line.bottom = line.top + 1;
  FillRect(draw.nmcd.hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
}

LRESULT CXHtmlTree::CustomDraw(NMTVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      // Asking for per-item notifications is what makes CDDS_ITEMPREPAINT arrive below.
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const XTreeItem* attributes = GetItemAttributes(reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec));
      if (!attributes) return CDRF_DODEFAULT;
      if (attributes->separator) {
        DrawSeparator(draw);
        // The line stands in for the whole item, so the default text drawing is skipped.
        return CDRF_SKIPDEFAULT;
      }
      const bool selected = (draw.nmcd.uItemState & CDIS_SELECTED) != 0;
      // Selected items keep the control's highlight colours, but a disabled item is greyed even
      // then.
      if (!attributes->enabled) draw.clrText = GetSysColor(COLOR_GRAYTEXT);
      else if (attributes->textColor && !selected) draw.clrText = *attributes->textColor;
      if (attributes->textBackgroundColor && !selected) draw.clrTextBk = *attributes->textBackgroundColor;
      // CDRF_NEWFONT tells the control to use the colours just written into draw.
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

bool CXHtmlTree::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  switch (header->code) {
    case NM_CUSTOMDRAW:
      *result = CustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(lParam));
      return true;
    case TVN_SELCHANGINGW: {
      // Refuse disabled items here; the parent sees only allowed changes.
      const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
      // A change to no item, or to an enabled one, goes on unhandled. TRUE in result cancels the
      // change.
      if (!change->itemNew.hItem || IsItemEnabled(change->itemNew.hItem)) return false;
      *result = TRUE;
      return true;
    }
    case TVN_GETINFOTIPW: {
      auto* tip = reinterpret_cast<NMTVGETINFOTIPW*>(lParam);
      const std::wstring note = GetItemNote(tip->hItem);
      // Items without a note, and a missing or empty buffer, are left to default handling.
      if (note.empty() || !tip->pszText || tip->cchTextMax <= 0) return false;
      // At most cchTextMax - 1 characters fit before the terminator. A 6-character buffer and the
      // note "A long note" give "A lon".
      const std::size_t chars = std::min(note.size(), static_cast<std::size_t>(tip->cchTextMax - 1));
      note.copy(tip->pszText, chars);
      tip->pszText[chars] = L'\0';
      *result = 0;
      return true;
    }
    case TVN_DELETEITEMW:
      // The entry is erased while its handle is still valid. Returning false lets the parent see
      // the deletion too.
      attributes_.erase(reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemOld.hItem);
      return false;
    default:
      return false;
  }
}
