/*
 * Wraps Win32 common controls and image lists in thin classes. The control Create methods other
 * than the tool tip's go through CreateControl, and most other methods send one control message
 * and cast its result. CImageList holds its handle and destroys it in DeleteImageList or before a
 * new Create, with Attach and Detach moving the handle in and out. List and combo text reads size
 * their buffers from the control, while tree text uses a fixed array.
 */
#include "mfc/Controls.h"

#include "mfc/App.h"

namespace {

bool CreateControl(CWnd& control, LPCWSTR className, LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id) {
  // WS_CHILD is added to whatever style is given, so every control made here is a child of parent.
  return control.CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

// Shared by list and combo boxes, whose length and text messages take the same arguments.
std::wstring TextOfItem(const CWnd& control, UINT lengthMessage, UINT textMessage, int index) {
  LRESULT length = control.SendMessage(lengthMessage, static_cast<WPARAM>(index));
  // A negative length is the control's error value, as for an index out of range, and yields an
  // empty string.
  if (length < 0) return {};
  // One extra character holds the terminator the control writes; the string is then cut to the
  // count actually copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT copied = control.SendMessage(textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

}  // namespace

// Image lists.

bool CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // Any list already held is destroyed first, so calling Create again replaces it.
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

bool CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  DeleteImageList();
  // Loads from the application's resource module; cx is the width of each image, and the bitmap's
  // width decides how many images it yields.
  m_hImageList = ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmapId), cx, grow, mask,
                                      IMAGE_BITMAP, LR_CREATEDIBSECTION);
  return m_hImageList != nullptr;
}

// Both Add overloads return the new image's index, or -1 on failure.
int CImageList::Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, bitmap, mask); }
int CImageList::Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }

bool CImageList::Draw(HDC dc, int image, POINT at, UINT style) const {
  return ImageList_Draw(m_hImageList, image, dc, at.x, at.y, style) != FALSE;
}

bool CImageList::Attach(HIMAGELIST images) {
  // Refuses rather than drop a held list; when false is returned, the caller still owns images.
  if (m_hImageList) return false;
  m_hImageList = images;
  return true;
}

// After Detach the caller owns the list and must destroy it, since this object no longer will.
HIMAGELIST CImageList::Detach() {
  HIMAGELIST images = m_hImageList;
  m_hImageList = nullptr;
  return images;
}

bool CImageList::DeleteImageList() {
  if (!m_hImageList) return false;
  ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return true;
}

// Buttons and statics.

bool CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, WC_BUTTONW, caption, style, rect, parent, id);
}

HICON CButton::SetIcon(HICON icon) {
  // Returns the image the button showed before, or null.
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

bool CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, WC_STATICW, text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

// Edits.

bool CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, WC_EDITW, L"", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, bool noScroll) {
  // The end goes in lParam; a start of -1 removes the selection, following the edit control's
  // rules.
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD first = 0;
  DWORD last = 0;
  // EM_GETSEL fills both positions through the pointers.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  start = static_cast<int>(first);
  end = static_cast<int>(last);
}

void CEdit::ReplaceSel(const std::wstring& text, bool canUndo) {
  // canUndo lets the edit control's undo reverse this replacement.
  SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text.c_str()));
}

// List and combo boxes.

bool CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, WC_LISTBOXW, L"", style, rect, parent, id);
}

int CListBox::AddString(const std::wstring& text) {
  // The result is the new index or a negative error value, passed through as int.
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CListBox::InsertString(int index, const std::wstring& text) {
  return static_cast<int>(
      SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

std::wstring CListBox::GetText(int index) const { return TextOfItem(*this, LB_GETTEXTLEN, LB_GETTEXT, index); }

int CListBox::FindStringExact(int start, const std::wstring& text) const {
  // The search begins after the item at start and wraps around; -1 searches from the top.
  return static_cast<int>(
      SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text.c_str())));
}

DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

bool CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, WC_COMBOBOXW, L"", style, rect, parent, id);
}

int CComboBox::AddString(const std::wstring& text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CComboBox::InsertString(int index, const std::wstring& text) {
  return static_cast<int>(
      SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())));
}

std::wstring CComboBox::GetLBText(int index) const { return TextOfItem(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }

DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

// Sliders and spin buttons.

bool CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, TRACKBAR_CLASSW, L"", style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw) {
  // The minimum is set without repainting and the maximum with the caller's flag, so the slider
  // redraws at most once.
  SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
  SendMessage(TBM_SETRANGEMAX, redraw, maximum);
}

bool CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, UPDOWN_CLASSW, L"", style, rect, parent, id);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  // Both bounds come back through their pointers.
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  // Returns the previous buddy wrapped by FromHandle; passing null removes the buddy.
  return FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
}

// Trees.

bool CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(*this, WC_TREEVIEWW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const std::wstring& text, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT;
  // The field is not const in the struct, but the control copies the text and does not change it.
  insert.item.pszText = const_cast<LPWSTR>(text.c_str());
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CTreeCtrl::InsertItem(const std::wstring& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<LPWSTR>(text.c_str());
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
  // Text longer than 1023 characters comes back truncated.
  wchar_t buffer[1024] = {};
  TVITEMW query{};
  query.mask = TVIF_TEXT;
  query.hItem = item;
  query.pszText = buffer;
  query.cchTextMax = static_cast<int>(std::size(buffer));
  // A failed query, such as one with a bad item handle, gives an empty string.
  if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return {};
  return buffer;
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const std::wstring& text) {
  TVITEMW change{};
  change.mask = TVIF_TEXT;
  change.hItem = item;
  change.pszText = const_cast<LPWSTR>(text.c_str());
  return SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) != 0;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEMW query{};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  // A failed query returns 0, the same value as an item whose data is 0.
  if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return 0;
  return static_cast<DWORD_PTR>(query.lParam);
}

bool CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEMW change{};
  change.mask = TVIF_PARAM;
  change.hItem = item;
  change.lParam = static_cast<LPARAM>(data);
  return SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) != 0;
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* images, int kind) {
  // kind chooses the normal or the state list, and a null images clears it; the previous list
  // handle is returned.
  return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                                  reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr)));
}

// Tool tips.

bool CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  // A topmost popup, so the tip shows above its owner; TTS_NOPREFIX keeps ampersands in the text
  // as written.
  return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | style, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, nullptr);
}

bool CToolTipCtrl::AddTool(CWnd* tool, const std::wstring& text) {
  if (!tool) return false;
  TTTOOLINFOW info{};
  info.cbSize = sizeof(info);
  // TTF_IDISHWND makes uId the tool's window handle, and TTF_SUBCLASS lets the tip watch that
  // window's mouse messages itself.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  // The tool's parent is the window that receives the tip's notifications.
  info.hwnd = ::GetParent(tool->m_hWnd);
  info.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
  info.lpszText = const_cast<LPWSTR>(text.c_str());
  return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}
