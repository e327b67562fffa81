// Thin wrappers of the common controls: each is a CWnd whose methods send the
// control's messages. Create makes a new control; SubclassDlgItem or
// DDX_Control attach the wrapper to a dialog's control, after which its
// notifications reach the wrapper's OnChildNotify first.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "mfc/Wnd.h"

// Each object holds one image-list handle in m_hImageList; copying is deleted so two objects never
// hold the same handle, and the destructor releases it through DeleteImageList.
class CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  bool Create(int cx, int cy, UINT flags, int initial, int grow);
  // Images of width cx from a bitmap resource; mask: the colour shown as
  // transparent (CLR_DEFAULT: the bitmap's top-left pixel).
  bool Create(UINT bitmapId, int cx, int grow, COLORREF mask);
  int Add(HBITMAP bitmap, COLORREF mask);
  int Add(HICON icon);
  // Returns 0 while no list has been created, so ImageList_GetImageCount is never called with a
  // null handle.
  int GetImageCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }
  bool Draw(HDC dc, int image, POINT at, UINT style) const;
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  bool Attach(HIMAGELIST images);
  HIMAGELIST Detach();
  bool DeleteImageList();

  HIMAGELIST m_hImageList = nullptr;
};

class CButton : public CWnd {
 public:
  bool Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // BM_GETCHECK answers BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2), the same
  // values SetCheck accepts.
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(bool highlight) { SendMessage(BM_SETSTATE, highlight); }
  HICON SetIcon(HICON icon);
  // BM_GETIMAGE is asked for IMAGE_ICON in wParam; the result is null when the button shows no
  // icon.
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
  HBITMAP SetBitmap(HBITMAP bitmap);
  // Only the low word of the window style holds the BS_ button styles; the high word holds WS_
  // window styles, so the mask drops those.
  UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
  // BM_SETSTYLE redraws the button at once when its lParam, redraw here, is nonzero.
  void SetButtonStyle(UINT style, bool redraw = true) { SendMessage(BM_SETSTYLE, style, redraw); }
};

class CStatic : public CWnd {
 public:
  bool Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  HICON SetIcon(HICON icon);
  HBITMAP SetBitmap(HBITMAP bitmap);
};

class CEdit : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetSel(int start, int end, bool noScroll = false);
  void GetSel(int& start, int& end) const;
  void ReplaceSel(const std::wstring& text, bool canUndo = false);
  // With chars 0, EM_LIMITTEXT sets the largest limit the control allows, not a limit of zero
  // characters.
  void LimitText(int chars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }
  void SetReadOnly(bool readOnly = true) { SendMessage(EM_SETREADONLY, readOnly); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};

class CListBox : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(const std::wstring& text);
  int InsertString(int index, const std::wstring& text);
  // LB_DELETESTRING answers the number of strings left, or LB_ERR (-1) for an index out of range.
  int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // An index of -1 clears the selection; LB_SETCURSEL then answers LB_ERR although nothing failed,
  // so -1 is no failure test for that call.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  std::wstring GetText(int index) const;
  int FindStringExact(int start, const std::wstring& text) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
};

class CComboBox : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(const std::wstring& text);
  int InsertString(int index, const std::wstring& text);
  int DeleteString(int index) { return static_cast<int>(SendMessage(CB_DELETESTRING, static_cast<WPARAM>(index))); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  // CB_GETCURSEL answers CB_ERR (-1) when no item is selected.
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  std::wstring GetLBText(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
};

class CSliderCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(int minimum, int maximum, bool redraw = false);
  // The trackbar takes the redraw flag in wParam and the value in lParam, the reverse of the
  // parameters' order here; SetRangeMax follows the same rule.
  void SetRangeMin(int minimum, bool redraw = false) { SendMessage(TBM_SETRANGEMIN, redraw, minimum); }
  void SetRangeMax(int maximum, bool redraw = false) { SendMessage(TBM_SETRANGEMAX, redraw, maximum); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  // TRUE in wParam makes the trackbar redraw at the new position every time.
  void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
  void SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(frequency)); }
  int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
  int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
};

class CSpinButtonCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // UDM_SETRANGE32 takes the lower limit in wParam and the upper in lParam; a lower limit above
  // the upper one is allowed and makes the up arrow decrease the value.
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const;
  int SetPos32(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }
  int GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
  CWnd* SetBuddy(CWnd* buddy);
  // The buddy's HWND from UDM_GETBUDDY is turned into a CWnd through FromHandle, so the caller
  // gets a wrapper object, not the raw handle.
  CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};

class CTreeCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  HTREEITEM InsertItem(const std::wstring& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(const std::wstring& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  bool DeleteItem(HTREEITEM item) { return SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0; }
  // TVM_DELETEITEM given TVI_ROOT removes every item of the tree.
  bool DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  // TVGN_ROOT and TVGN_CARET need no starting item, so nullptr is passed; GetSelectedItem does the
  // same.
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  // TVGN_CARET makes item the selected item; a null item clears the selection.
  bool SelectItem(HTREEITEM item) { return SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0; }
  // code is a TVE_ flag such as TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE, sent in wParam with the
  // item in lParam.
  bool Expand(HTREEITEM item, UINT code) { return SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)) != 0; }
  std::wstring GetItemText(HTREEITEM item) const;
  bool SetItemText(HTREEITEM item, const std::wstring& text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  bool SetItemData(HTREEITEM item, DWORD_PTR data);
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  // kind chooses the tree's list, TVSIL_NORMAL for item images or TVSIL_STATE for state images.
  HIMAGELIST SetImageList(CImageList* images, int kind);
  bool EnsureVisible(HTREEITEM item) { return SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)) != 0; }
};

class CToolTipCtrl : public CWnd {
 public:
  bool Create(CWnd* parent, DWORD style = 0);
  bool AddTool(CWnd* tool, const std::wstring& text);
  // Mouse messages for a tool must be passed here before its window handles them; the tooltip sees
  // hovering only through these relayed messages.
  void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  // TTM_SETMAXTIPWIDTH answers the former width; a width of -1 lets tips take any width, with no
  // wrapping at a set width.
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  // While deactivated the control shows no tips, and it keeps its tools for a later
  // Activate(true).
  void Activate(bool active) { SendMessage(TTM_ACTIVATE, active); }
};
