// The window procedures that keep our desktop view off the screen: the view
// window never paints, and the list view paints into the icon bitmap.
#include <windows.h>
#include <commctrl.h>

#include "OwnListView.h"
#include "QN_Desktop.h"

namespace {

// The instance and the procedure we replaced, kept on the window itself: the
// view's own code already uses the window's user data.
constexpr wchar_t kInstanceProperty[] = L"QN_Desktop.instance";
constexpr wchar_t kPreviousProperty[] = L"QN_Desktop.previous";

QN_Desktop* InstanceOf(HWND window) { return static_cast<QN_Desktop*>(GetPropW(window, kInstanceProperty)); }

WNDPROC PreviousOf(HWND window) {
  return reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(GetPropW(window, kPreviousProperty)));
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC previous = PreviousOf(window);
  if (message == WM_NCDESTROY) {
    RemovePropW(window, kInstanceProperty);
    RemovePropW(window, kPreviousProperty);
  }
  return previous != nullptr ? CallWindowProcW(previous, window, message, wParam, lParam)
                             : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void QN_Desktop::Subclass(HWND window, WNDPROC procedure) {
  const auto previous = GetWindowLongPtrW(window, GWLP_WNDPROC);
  SetPropW(window, kPreviousProperty, reinterpret_cast<HANDLE>(previous));
  SetPropW(window, kInstanceProperty, this);
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
}

// Someone may have subclassed the window after us; then our procedure stays
// in their chain and only forwards from now on.
void QN_Desktop::Unsubclass(HWND window) {
  if (window == nullptr || !IsWindow(window) || InstanceOf(window) != this) return;
  RemovePropW(window, kInstanceProperty);
  const auto current = GetWindowLongPtrW(window, GWLP_WNDPROC);
  const bool ours = current == reinterpret_cast<LONG_PTR>(&ShellViewWndProc) ||
                    current == reinterpret_cast<LONG_PTR>(&IconListWndProc);
  if (!ours) return;
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviousOf(window)));
  RemovePropW(window, kPreviousProperty);
}

LRESULT CALLBACK QN_Desktop::ShellViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QN_Desktop* self = InstanceOf(window);
  if (self == nullptr) return CallPrevious(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      // Only the view window itself: validating its children too would take
      // the list view's pending paint, and with it the icon upload, away.
      RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
      return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      return 0;
    case WM_ERASEBKGND:
      self->EraseWithKey(window, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_NOTIFY:
      if (reinterpret_cast<const NMHDR*>(lParam)->code == LVN_BEGINDRAG) self->RecordDrag();
      break;
    default:
      break;
  }
  return CallPrevious(window, message, wParam, lParam);
}

LRESULT CALLBACK QN_Desktop::IconListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QN_Desktop* self = InstanceOf(window);
  if (self == nullptr || message != WM_PAINT) return CallPrevious(window, message, wParam, lParam);
  self->PaintIcons(window);
  return 0;
}

void QN_Desktop::EraseWithKey(HWND window, HDC dc) const {
  RECT area{};
  if (dc == nullptr || !GetClientRect(window, &area)) return;
  const HBRUSH key = CreateSolidBrush(kIconKeyColour);
  if (key == nullptr) return;
  FillRect(dc, &area, key);
  DeleteObject(key);
}

// The shell starts its own drag loop on this notification; the icons it moves
// are noted here and followed once the loop has moved them (FollowDrag).
void QN_Desktop::RecordDrag() {
  if (listView_ == nullptr) return;
  for (int item : OwnListView(listView_).SelectedItems()) draggedIcons_.push_back(item);
}

void QN_Desktop::PaintIcons(HWND window) {
  if (bitmap_ != nullptr) {
    PaintIntoBitmap(window);
    if (PutBackMovedIcons(OwnListView(window))) PaintIntoBitmap(window);
    GdiFlush();
    if (client_ != nullptr) client_->UploadIconLayer(*bitmap_, bounds_);
  }
  ValidateRgn(window, nullptr);
  if (client_ != nullptr) client_->RenderStep();
}

void QN_Desktop::PaintIntoBitmap(HWND window) {
  bitmap_->Clear();
  const WNDPROC previous = PreviousOf(window);
  if (previous != nullptr) CallWindowProcW(previous, window, WM_PAINT, reinterpret_cast<WPARAM>(bitmap_->Dc()), 0);
}
