#include "QN_Desktop.h"

#include <commctrl.h>

#include "DesktopWindows.h"

namespace {

// Desktop behaviour, see-through background, no scroll bars, no web view.
constexpr UINT kViewFlags = static_cast<UINT>(FWF_DESKTOP) | static_cast<UINT>(FWF_TRANSPARENT) |
                            static_cast<UINT>(FWF_NOSCROLL) | static_cast<UINT>(FWF_NOWEBVIEW);

bool HasWallpaper() {
  wchar_t path[MAX_PATH]{};
  return SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0) && path[0] != L'\0';
}

bool HasVisibleStyle(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool IsOwnWindow(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId == GetCurrentProcessId();
}

}  // namespace

QN_Desktop::~QN_Desktop() {
  Unsubclass(viewWindow_);
  Unsubclass(listView_);
}

HRESULT QN_Desktop::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IShellBrowser) {
    *object = static_cast<IShellBrowser*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG QN_Desktop::AddRef() { return ++refCount_; }

ULONG QN_Desktop::Release() { return --refCount_; }

HRESULT QN_Desktop::GetWindow(HWND* window) {
  if (window == nullptr) return E_POINTER;
  *window = hostWindow_;
  return S_OK;
}

HRESULT QN_Desktop::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
HRESULT QN_Desktop::InsertMenusSB(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
HRESULT QN_Desktop::SetMenuSB(HMENU, HOLEMENU, HWND) { return E_NOTIMPL; }
HRESULT QN_Desktop::RemoveMenusSB(HMENU) { return E_NOTIMPL; }
HRESULT QN_Desktop::SetStatusTextSB(LPCWSTR) { return E_NOTIMPL; }
HRESULT QN_Desktop::EnableModelessSB(BOOL) { return E_NOTIMPL; }
// Every key stays with the view: the desktop has no accelerators of its own.
HRESULT QN_Desktop::TranslateAcceleratorSB(MSG*, WORD) { return S_OK; }
HRESULT QN_Desktop::BrowseObject(PCUIDLIST_RELATIVE, UINT) { return E_NOTIMPL; }
HRESULT QN_Desktop::GetViewStateStream(DWORD, IStream**) { return E_NOTIMPL; }

// The view asks for a status bar to show texts in; it gets none, and every
// message to it answers 0.
HRESULT QN_Desktop::GetControlWindow(UINT id, HWND* window) {
  if (window == nullptr) return E_POINTER;
  if (id != FCW_STATUS) return E_NOTIMPL;
  *window = nullptr;
  return S_OK;
}

HRESULT QN_Desktop::SendControlMsg(UINT id, UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result == nullptr) return E_POINTER;
  if (id != FCW_STATUS) return E_NOTIMPL;
  *result = 0;
  return S_OK;
}

HRESULT QN_Desktop::QueryActiveShellView(IShellView** view) {
  if (view == nullptr) return E_POINTER;
  *view = shellView_;
  if (shellView_ != nullptr) shellView_->AddRef();
  return S_OK;
}

HRESULT QN_Desktop::OnViewWindowActive(IShellView*) { return E_NOTIMPL; }
HRESULT QN_Desktop::SetToolbarItems(LPTBBUTTONSB, UINT, UINT) { return E_NOTIMPL; }

bool QN_Desktop::CreateShellView(HWND hostWindow) {
  if (shellView_ != nullptr || hostWindow == nullptr) return false;
  hostWindow_ = hostWindow;
  IShellFolder* desktop = nullptr;
  if (FAILED(SHGetDesktopFolder(&desktop)) || desktop == nullptr) return false;
  const bool made = MakeViewWindow(*desktop, hostWindow);
  desktop->Release();
  if (!made) return false;

  shellView_->UIActivate(SVUIA_ACTIVATE_NOFOCUS);
  RegisterDropTarget();
  listView_ = FindWindowExW(viewWindow_, nullptr, L"SysListView32", nullptr);
  ShowWindow(viewWindow_, SW_HIDE);
  if (listView_ == nullptr) return false;

  PrepareListView();
  RECT area{};
  GetClientRect(hostWindow, &area);
  bitmap_ = IconBitmap::Create(listView_, area.right - area.left, area.bottom - area.top);
  Subclass(viewWindow_, &ShellViewWndProc);
  Subclass(listView_, &IconListWndProc);
  return bitmap_ != nullptr;
}

bool QN_Desktop::MakeViewWindow(IShellFolder& desktop, HWND hostWindow) {
  if (FAILED(desktop.CreateViewObject(hostWindow, IID_IShellView, reinterpret_cast<void**>(&shellView_))) ||
      shellView_ == nullptr) {
    shellView_ = nullptr;
    return false;
  }
  AddRef();
  FOLDERSETTINGS settings{FVM_ICON, kViewFlags};
  // The view's rectangle is in the host's client coordinates.
  RECT area{};
  GetClientRect(hostWindow, &area);
  if (SUCCEEDED(shellView_->CreateViewWindow(nullptr, &settings, this, &area, &viewWindow_)) &&
      viewWindow_ != nullptr)
    return true;
  shellView_->Release();
  shellView_ = nullptr;
  viewWindow_ = nullptr;
  Release();
  return false;
}

// Files dropped on the player window land on the desktop, as they would
// without a player in front of it.
void QN_Desktop::RegisterDropTarget() {
  if (FAILED(shellView_->QueryInterface(IID_IDropTarget, reinterpret_cast<void**>(&dropTarget_)))) {
    dropTarget_ = nullptr;
    return;
  }
  if (dropTarget_ == nullptr) return;
  RegisterDragDrop(viewWindow_, dropTarget_);
  RegisterDragDrop(hostWindow_, dropTarget_);
}

void QN_Desktop::PrepareListView() const {
  // The icons take the shell's places; a view that arranges them itself would
  // undo that at its next arrangement.
  const LONG style = GetWindowLongW(listView_, GWL_STYLE);
  if (style & LVS_AUTOARRANGE) SetWindowLongW(listView_, GWL_STYLE, style & ~LVS_AUTOARRANGE);
  if (HasWallpaper()) return;
  // Without a wallpaper the view draws labels on an opaque background; the
  // key colour makes that background transparent in the icon layer.
  SendMessageW(listView_, LVM_SETTEXTCOLOR, 0, RGB(255, 255, 255));
  SendMessageW(listView_, LVM_SETBKCOLOR, 0, kIconKeyColour);
  SendMessageW(listView_, LVM_SETTEXTBKCOLOR, 0, kIconKeyColour);
}

void QN_Desktop::DestroyShellView() {
  if (shellView_ == nullptr) return;
  Unsubclass(viewWindow_);
  Unsubclass(listView_);
  if (dropTarget_ != nullptr) {
    RevokeDragDrop(viewWindow_);
    RevokeDragDrop(hostWindow_);
    dropTarget_->Release();
    dropTarget_ = nullptr;
  }
  shellView_->UIActivate(SVUIA_DEACTIVATE);
  shellView_->DestroyViewWindow();
  shellView_->Release();
  shellView_ = nullptr;
  Release();
  viewWindow_ = nullptr;
  listView_ = nullptr;
  bitmap_.reset();
  bounds_ = {};
  icons_.clear();
  draggedIcons_.clear();
  placed_.clear();
  lastIconCount_ = 0;
  readRetryTicks_ = 0;
}

bool QN_Desktop::AreIconsVisible() const {
  if (viewWindow_ != nullptr && IsWindowVisible(viewWindow_) && listView_ != nullptr)
    return IsWindowVisible(listView_) != FALSE;
  const HWND shellIcons = FindDesktopListView();
  return shellIcons != nullptr && IsWindowVisible(shellIcons);
}

void QN_Desktop::ToggleIcons() {
  const HWND target = listView_ != nullptr ? listView_ : FindDesktopListView();
  if (target == nullptr) return;
  const bool show = !HasVisibleStyle(target);
  // The shell's list view belongs to another thread: waiting for it could hang
  // the player with the shell.
  if (IsOwnWindow(target))
    ShowWindow(target, show ? SW_SHOWNA : SW_HIDE);
  else
    ShowWindowAsync(target, show ? SW_SHOWNA : SW_HIDE);
  if (client_ != nullptr) client_->SetIconsShown(show);
}
