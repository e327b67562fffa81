/*
 * Ties Win32 window handles to CWnd objects and turns their messages into virtual calls. A window
 * gets its object either at creation, where a thread CBT hook attaches the pending object to the
 * first window created, or by subclassing an existing handle. Both paths install AfxWndProc as
 * window procedure and record the object in the permanent map. AfxWndProc looks the object up,
 * pushes the message on a stack so that Default can pass it on, and runs WindowProc. WindowProc
 * first reflects control notifications to the child's own object, then dispatches to the On
 * handlers. Handles without an object get short-lived wrappers from FromHandle.
 */
#include "mfc/Wnd.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "mfc/DataExchange.h"

namespace {

// The framework runs on one user-interface thread; these maps belong to it.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
  // Maps a handle to the object that owns and subclasses it; Attach fills it and Detach empties
  // it. Only these entries receive messages through AfxWndProc.
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

// Holds wrappers made by FromHandle for handles with no permanent object. They live until
// DeleteTempMap, or until Attach claims the handle, so callers must not keep the pointers.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
  static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

// The window that the next creation of this thread belongs to.
CWnd*& PendingCreation() {
  // Null whenever no CreateEx is in progress, so the hook then leaves new windows alone.
  static CWnd* pending = nullptr;
  return pending;
}

// There is one entry per AfxWndProc call in progress, and Default reads the parameters of the
// innermost one.
struct CurrentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The message being handled, innermost last (handlers may send messages).
std::vector<CurrentMessage>& MessageStack() {
  static std::vector<CurrentMessage> stack;
  return stack;
}

// Client coordinates are signed 16-bit values.
POINT PointOf(LPARAM lParam) {
  // Casting through short keeps the sign. An lParam of 0xFFFF0005 gives x 5 and y -1, as for a
  // point above the client area while the mouse is captured.
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LPCWSTR RegisterFrameworkClass(LPCWSTR name, UINT style) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // The class is registered once per process; later calls find it and just return the name.
  if (!GetClassInfoExW(instance, name, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    // Framework classes start with AfxWndProc, so AttachAndSubclass finds it already in place and
    // records no superclass procedure.
    wc.lpfnWndProc = AfxWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
  }
  return name;
}

}  // namespace

LPCWSTR AfxFrameWndClass() { return RegisterFrameworkClass(L"PlatformFrameWnd", CS_DBLCLKS); }
LPCWSTR AfxViewWndClass() {
  return RegisterFrameworkClass(L"PlatformViewWnd", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

LRESULT CALLBACK AfxCbtHook(int code, WPARAM wParam, LPARAM lParam) {
  CWnd*& pending = PendingCreation();
  // HCBT_CREATEWND arrives before the window gets WM_NCCREATE, so attaching here lets the object
  // see every message of its window, WM_NCCREATE and WM_CREATE included.
  if (code == HCBT_CREATEWND && pending) {
    CWnd* wnd = pending;
    pending = nullptr;  // only the first window created belongs to it
    wnd->AttachAndSubclass(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Saves whatever was pending before, so a window created from inside another creation (a child
// made in OnCreate) restores it on exit. Each scope installs its own hook for this thread.
CWndCreationScope::CWndCreationScope(CWnd* wnd)
    : previous_(PendingCreation()),
      hook_(SetWindowsHookExW(WH_CBT, AfxCbtHook, nullptr, GetCurrentThreadId())) {
  PendingCreation() = wnd;
}

CWndCreationScope::~CWndCreationScope() {
  // hook_ is null when SetWindowsHookExW failed, and there is nothing to remove then.
  if (hook_) UnhookWindowsHookEx(hook_);
  PendingCreation() = previous_;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  // Windows of a framework class that have no object yet, or no longer have one after
  // ForgetWindow, get default handling.
  if (!wnd) return DefWindowProcW(hwnd, message, wParam, lParam);
  MessageStack().push_back({hwnd, message, wParam, lParam});
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  MessageStack().pop_back();
  // The m_hWnd check skips cleanup when a handler already detached the object. ForgetWindow runs
  // before PostNcDestroy because the latter may delete the object.
  if (message == WM_NCDESTROY && wnd->m_hWnd == hwnd) {
    wnd->ForgetWindow();
    wnd->PostNcDestroy();
  }
  return result;
}

CWnd::~CWnd() {
  // Temporary wrappers and detached objects fail the map check, so their handles are left alone.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // The object dies first: its window goes with it, but no longer reaches
    // the (half-destroyed) object.
    HWND hwnd = m_hWnd;
    ForgetWindow();
    ::DestroyWindow(hwnd);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  auto found = PermanentMap().find(hwnd);
  return found == PermanentMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
  auto& temporaries = TemporaryMap();
  // operator[] inserts an empty slot on first use, which the next lines fill.
  auto& slot = temporaries[hwnd];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = hwnd;
  }
  return slot.get();
}

void CWnd::DeleteTempMap() {
  for (auto& [hwnd, wnd] : TemporaryMap()) wnd->m_hWnd = nullptr;  // never destroy a borrowed window
  TemporaryMap().clear();
}

void CWnd::AttachAndSubclass(HWND hwnd) {
  Attach(hwnd);
  auto old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // When the window already used AfxWndProc (a framework class), there is no superclass to call.
  // Keeping it would make DefWindowProc call AfxWndProc again and recurse.
  m_pfnSuper = (old == &AfxWndProc) ? nullptr : old;
  PreSubclassWindow();
}

bool CWnd::Attach(HWND hwnd) {
  if (!hwnd || m_hWnd) return false;
  m_hWnd = hwnd;
  PermanentMap()[hwnd] = this;
  // A wrapper handed out earlier for the same handle is disarmed and freed, so a pointer to it
  // from FromHandle must not be used after this.
  auto temporary = TemporaryMap().find(hwnd);
  if (temporary != TemporaryMap().end()) {
    temporary->second->m_hWnd = nullptr;
    TemporaryMap().erase(temporary);
  }
  return true;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (hwnd) PermanentMap().erase(hwnd);
  m_hWnd = nullptr;
  return hwnd;
}

void CWnd::ForgetWindow() {
  // The old procedure goes back only while AfxWndProc is still on top. If other code subclassed
  // the window since, restoring would cut that code out of the chain.
  if (m_pfnSuper && m_hWnd &&
      GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc)) {
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_pfnSuper = nullptr;
  Detach();
}

bool CWnd::SubclassWindow(HWND hwnd) {
  // Fails for a null handle, for an object that already has a window, or for a handle another
  // object owns.
  if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return false;
  AttachAndSubclass(hwnd);
  return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  // GetDlgItem gives null for an unknown id, which SubclassWindow rejects.
  return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
  HWND hwnd = m_hWnd;
  ForgetWindow();
  return hwnd;
}

bool CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  // The base picks the frame class; CView overrides this with the view class.
  if (!cs.lpszClass) cs.lpszClass = AfxFrameWndClass();
  return true;
}

bool CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, LPVOID param) {
  CREATESTRUCTW cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  cs.hwndParent = parent;
  cs.hMenu = menuOrId;
  cs.hInstance = GetModuleHandleW(nullptr);
  cs.lpCreateParams = param;
  // PreCreateWindow may change any field of cs or veto the creation.
  if (!PreCreateWindow(cs)) return false;
  HWND hwnd = nullptr;
  // creating_ stays true across CreateWindowExW. A WM_NCDESTROY during a failed creation comes
  // before CreateWindowExW returns null, so PostNcDestroy can tell the object still belongs to the
  // caller.
  creating_ = true;
  {
    // The scope and its hook end right after CreateWindowExW, so windows the thread creates later
    // are not attached to this object.
    CWndCreationScope scope(this);
    hwnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                           cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  }
  creating_ = false;
  return hwnd != nullptr;
}

bool CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  // Example: rect {10, 20, 110, 70} gives x 10, y 20, width 100 and height 50. A child's id
  // travels in the menu argument.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

bool CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
  // WS_CHILD makes Win32 read the menu argument as the control id.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

bool CWnd::DestroyWindow() { return m_hWnd && ::DestroyWindow(m_hWnd) != FALSE; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window passes messages on to the procedure it had before.
  if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  if (MessageStack().empty()) return 0;  // a handler called directly, not for a message
  // The innermost entry is the message being handled now. A handler that sent another message sees
  // its own parameters again once that send returns.
  const CurrentMessage& current = MessageStack().back();
  return DefWindowProc(current.message, current.wParam, current.lParam);
}

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

// Only a window's own children are offered their notifications: a window that
// passes a child's WM_COMMAND on to its own parent must not have the control
// handle it a second time there.
bool CWnd::ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  CWnd* control = child && ::GetParent(child) == m_hWnd ? FromHandlePermanent(child) : nullptr;
  return control && control != this && control->OnChildNotify(message, wParam, lParam, result);
}

namespace {

// Menu items (code 0) and accelerators (code 1) come from no window; a
// control's message is a command only when it is a button's click, which
// toolbars send as well. List and combo selection changes share the
// accelerator's code and a static's click the button's, so taking the code
// alone would run the command of whatever id the control happens to have.
bool IsCommandMessage(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(wParam);
  const auto control = reinterpret_cast<HWND>(lParam);
  if (!control) return code == 0 || code == 1;
  return code == BN_CLICKED && !(::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
}

}  // namespace

bool CWnd::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (!IsCommandMessage(wParam, lParam)) return false;
  // A command runs only while its rule allows it, however it came: a menu
  // item or button shows the rule's last state, but a posted message, an
  // accelerator or a button not refreshed since would pass it by. A disabled
  // command is taken and does nothing.
  const UINT id = LOWORD(wParam);
  if (!CommandEnabled(id)) return true;
  return RouteCommand(id);
}

bool CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return false; }

bool CWnd::UpdateData(bool saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return true;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_COMMAND:
      if (lParam && ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &result))
        return result;
      // Returning 0 marks a handled command. Anything else, including a command no target took,
      // goes to the default procedure.
      return OnCommandMessage(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // WM_NOTIFY always carries an NMHDR, whose hwndFrom names the sending control.
      if (ReflectToChild(header->hwndFrom, message, wParam, lParam, &result)) return result;
      return OnNotify(wParam, lParam, &result) ? result : DefWindowProc(message, wParam, lParam);
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // Menu items have no control to reflect to. A reflected draw answers TRUE, as WM_DRAWITEM
      // expects.
      if (item->CtlType != ODT_MENU && ReflectToChild(item->hwndItem, message, wParam, lParam, &result))
        return TRUE;
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // MEASUREITEMSTRUCT has no window handle, so the control is found by its id among this
      // window's children.
      if (item->CtlType != ODT_MENU &&
          ReflectToChild(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)), message, wParam, lParam,
                         &result))
        return TRUE;
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      // Scroll messages from a window's own scroll bars have lParam zero and fall through to the
      // handlers.
      if (lParam && ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &result))
        return result;
      break;
    default:
      break;
  }
  bool handled = false;
  result = DispatchHandlers(message, wParam, lParam, &handled);
  return handled ? result : DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DispatchHandlers(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case WM_CREATE:
      // OnCreate's result is WM_CREATE's answer, and -1 makes CreateWindowExW fail.
      return OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam));
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_SIZE:
      // The new client width and height are the unsigned 16-bit halves of lParam.
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_MOUSEMOVE:
      OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_RBUTTONUP:
      OnRButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      return 0;
    case WM_SETCURSOR:
      // lParam's low word is the hit-test code and its high word the mouse message.
      return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_HSCROLL:
      OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
      return 0;
    case WM_VSCROLL:
      OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SHOWWINDOW:
      OnShowWindow(wParam != 0, static_cast<UINT>(lParam));
      return 0;
    case WM_SETFOCUS:
      OnSetFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam) != 0);
      return 0;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(
          OnCtlColor(reinterpret_cast<HDC>(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), message));
    default:
      *handled = false;
      return 0;
  }
}

// Base handlers pass the current message on through Default, so an override that calls its base
// runs the superclass or system default for that message.
int CWnd::OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
bool CWnd::OnEraseBkgnd(HDC) { return Default() != 0; }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
bool CWnd::OnSetCursor(HWND, UINT, UINT) { return Default() != 0; }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnShowWindow(bool, UINT) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, bool) { Default(); }
HBRUSH CWnd::OnCtlColor(HDC, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// This may be a temporary wrapper, valid only until DeleteTempMap, and it is null for a window
// without a parent.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

int CWnd::SetDlgCtrlID(int id) {
  return static_cast<int>(SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id)));
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }

bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD style = GetStyle();
  // Example: style 0x00C00000 with remove 0x00800000 and add 0x00040000 gives 0x00440000.
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return false;
  SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
  // Some style changes show only after SetWindowPos, so callers pass flags such as
  // SWP_FRAMECHANGED; zero skips the call.
  if (swpFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
  return true;
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, bool repaint) {
  ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
}

void CWnd::MoveWindow(const RECT& rect, bool repaint) {
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

bool CWnd::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags) != FALSE;
}

std::wstring CWnd::GetWindowText() const {
  int length = GetWindowTextLengthW(m_hWnd);
  // One extra character holds the terminator that GetWindowTextW writes. The resize then trims to
  // what was copied, which is empty on failure.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int copied = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring CWnd::GetDlgItemText(int id) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  // FromHandle cannot return null here, since item is non-null.
  return item ? FromHandle(item)->GetWindowText() : std::wstring();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam) != FALSE;
}

void CWnd::SetFont(HFONT font, bool redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

HICON CWnd::SetIcon(HICON icon, bool big) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

int CWnd::MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) {
  // An empty caption is passed as null, which the system shows with its default caption.
  return ::MessageBoxW(m_hWnd, text.c_str(), caption.empty() ? nullptr : caption.c_str(), type);
}
