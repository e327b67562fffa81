// CWnd: a C++ object over an HWND, with virtual handlers instead of message
// maps.
//
// A permanent object is entered in the program's HWND map when its window is
// created through it (CreateEx, dialogs) or when it subclasses an existing
// window (SubclassWindow, SubclassDlgItem); its window then runs through
// WindowProc, whose default calls the On... handlers below and otherwise the
// original window procedure (Default). Each handler's default is that
// original processing, so an override calls the base handler to keep it.
//
// Notifications of a child control (WM_COMMAND from a control, WM_NOTIFY,
// WM_HSCROLL/WM_VSCROLL from a control, WM_DRAWITEM, WM_MEASUREITEM,
// WM_CTLCOLOR...) are first offered to the control's own object through
// OnChildNotify, by the control's own parent only; when it declines, the parent sees them. Command
// messages (menus, accelerators, button clicks) go on to RouteCommand when
// the update route does not disable them (CommandEnabled).
//
// FromHandle returns the permanent object of a window, or a temporary one that
// lives until the application's idle time; never keep a temporary.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "mfc/CmdTarget.h"

class CDataExchange;

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }

  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);
  // Drops the temporary objects of FromHandle.
  static void DeleteTempMap();

  // Creation. The window's first message already reaches this object.
  bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, LPVOID param = nullptr);
  bool CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int cx,
                int cy, HWND parent, HMENU menuOrId, LPVOID param = nullptr);
  bool Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id);
  virtual bool DestroyWindow();

  // Attaching to an existing window.
  bool SubclassWindow(HWND hwnd);
  bool SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  bool Attach(HWND hwnd);  // enters the map without subclassing
  HWND Detach();

  // Hooks of creation and destruction.
  virtual bool PreCreateWindow(CREATESTRUCTW& cs);
  // Called as soon as this object has taken its window (created or subclassed).
  virtual void PreSubclassWindow() {}
  virtual void PostNcDestroy() {}
  virtual bool PreTranslateMessage(MSG* /*msg*/) { return false; }

  // Message processing.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The original processing of the message being handled.
  LRESULT Default();
  // A notification of this control that its parent received; true when
  // handled (then *result is what the parent returns).
  virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A WM_COMMAND that no child took: true when handled.
  virtual bool OnCommandMessage(WPARAM wParam, LPARAM lParam);
  // A WM_NOTIFY that no child took.
  virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);

  // Dialog data exchange (dialogs, dialog bars).
  virtual void DoDataExchange(CDataExchange* /*dx*/) {}
  bool UpdateData(bool saveAndValidate = true);

  // Handlers.
  virtual int OnCreate(LPCREATESTRUCTW cs);
  virtual void OnDestroy();
  virtual void OnClose();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnPaint();
  virtual bool OnEraseBkgnd(HDC dc);
  virtual void OnMouseMove(UINT flags, POINT point);
  virtual void OnLButtonDown(UINT flags, POINT point);
  virtual void OnLButtonUp(UINT flags, POINT point);
  virtual void OnLButtonDblClk(UINT flags, POINT point);
  virtual void OnRButtonDown(UINT flags, POINT point);
  virtual void OnRButtonUp(UINT flags, POINT point);
  virtual bool OnSetCursor(HWND window, UINT hitTest, UINT message);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnDropFiles(HDROP drop);
  virtual void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
  virtual void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnShowWindow(bool show, UINT status);
  virtual void OnSetFocus(HWND oldWindow);
  virtual void OnKillFocus(HWND newWindow);
  virtual void OnInitMenuPopup(HMENU popup, UINT index, bool sysMenu);
  virtual HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT ctlColorMessage);

  // Thin wrappers of the window functions.
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id);
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  bool ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow) != FALSE; }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  void Invalidate(bool erase = true) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  bool EnableWindow(bool enable = true) { return ::EnableWindow(m_hWnd, enable) != FALSE; }
  bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
  bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
  bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
  bool IsZoomed() const { return ::IsZoomed(m_hWnd) != FALSE; }
  void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
  void MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
  void MoveWindow(const RECT& rect, bool repaint = true);
  bool SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags);
  void SetWindowText(const std::wstring& text) { ::SetWindowTextW(m_hWnd, text.c_str()); }
  std::wstring GetWindowText() const;
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SetFont(HFONT font, bool redraw = true);
  HFONT GetFont() const;
  HWND SetFocus() { return ::SetFocus(m_hWnd); }
  void DragAcceptFiles(bool accept = true) { ::DragAcceptFiles(m_hWnd, accept); }
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
  bool KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != FALSE; }
  HICON SetIcon(HICON icon, bool big);
  HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
  void SetDlgItemText(int id, const std::wstring& text) { ::SetDlgItemTextW(m_hWnd, id, text.c_str()); }
  std::wstring GetDlgItemText(int id) const;
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  int MessageBox(const std::wstring& text, const std::wstring& caption = {}, UINT type = MB_OK);

  // True while CreateEx runs: a window destroyed now failed its creation, and
  // the caller of Create still owns the object.
  bool IsCreating() const { return creating_; }

  HWND m_hWnd = nullptr;

 protected:
  // The procedure that the window had before this object took it.
  WNDPROC m_pfnSuper = nullptr;

 private:
  bool creating_ = false;

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK AfxCbtHook(int, WPARAM, LPARAM);
  friend class CWndCreationScope;

  void AttachAndSubclass(HWND hwnd);
  void ForgetWindow();
  bool ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT DispatchHandlers(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);
};

// The window procedure of every permanent window.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// While alive, the next window that this thread creates is attached to (and
// subclassed by) wnd before its first message. Used around every creation
// that goes through a system function (CreateWindowEx, dialog functions).
class CWndCreationScope {
 public:
  explicit CWndCreationScope(CWnd* wnd);
  ~CWndCreationScope();
  CWndCreationScope(const CWndCreationScope&) = delete;
  CWndCreationScope& operator=(const CWndCreationScope&) = delete;

 private:
  CWnd* previous_;
  HHOOK hook_;
};

// The window class that plain framework windows (frames, views) use: arrow
// cursor, no background brush, the framework's procedure.
LPCWSTR AfxFrameWndClass();
LPCWSTR AfxViewWndClass();
