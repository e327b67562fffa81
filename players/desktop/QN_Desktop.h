// The desktop icons as the player draws them over its scene on Windows
// versions after 5.x.
//
// `QN_Desktop` hosts its own copy of the desktop folder's view (it is the
// view's IShellBrowser) inside the player window. The copy's list view never
// paints on the screen: it paints into the icon bitmap, which the render host
// uploads over the scene. Every tick the copy's icons are kept at the places
// of the shell's own icons, matched by label and read from the shell's
// process, and icons the user drags in the copy are moved in the shell too.
//
// All of it runs on the player's user-interface thread. The view, once made,
// stays until DestroyShellView or the end of the process.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "IconBitmap.h"
#include "IconLayerClient.h"
#include "IconPlace.h"

class OwnListView;
class RemoteListView;

class QN_Desktop final : public IShellBrowser {
 public:
  QN_Desktop() = default;
  QN_Desktop(const QN_Desktop&) = delete;
  QN_Desktop& operator=(const QN_Desktop&) = delete;
  // Lets go of the windows but not of the view: at exit the shell may already
  // be unloaded, so only DestroyShellView releases it.
  ~QN_Desktop();

  // IUnknown. The object is never deleted through Release: its owner deletes it.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IOleWindow.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enterMode) override;
  // IShellBrowser: a browser with no menus, toolbars or status bar of its own.
  HRESULT STDMETHODCALLTYPE InsertMenusSB(HMENU, LPOLEMENUGROUPWIDTHS) override;
  HRESULT STDMETHODCALLTYPE SetMenuSB(HMENU, HOLEMENU, HWND) override;
  HRESULT STDMETHODCALLTYPE RemoveMenusSB(HMENU) override;
  HRESULT STDMETHODCALLTYPE SetStatusTextSB(LPCWSTR) override;
  HRESULT STDMETHODCALLTYPE EnableModelessSB(BOOL) override;
  HRESULT STDMETHODCALLTYPE TranslateAcceleratorSB(MSG*, WORD) override;
  HRESULT STDMETHODCALLTYPE BrowseObject(PCUIDLIST_RELATIVE, UINT) override;
  HRESULT STDMETHODCALLTYPE GetViewStateStream(DWORD, IStream**) override;
  HRESULT STDMETHODCALLTYPE GetControlWindow(UINT id, HWND* window) override;
  HRESULT STDMETHODCALLTYPE SendControlMsg(UINT id, UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result) override;
  HRESULT STDMETHODCALLTYPE QueryActiveShellView(IShellView** view) override;
  HRESULT STDMETHODCALLTYPE OnViewWindowActive(IShellView*) override;
  HRESULT STDMETHODCALLTYPE SetToolbarItems(LPTBBUTTONSB, UINT, UINT) override;

  // Makes the desktop view inside `hostWindow` (the player window), hidden
  // until the first synchronisation, with its list view painting into a
  // bitmap of the host's client size. Needs OLE initialised on this thread.
  // False when the view, its list view or the bitmap cannot be made; the icon
  // layer then stays empty.
  bool CreateShellView(HWND hostWindow);
  // Takes the view down again: drop targets revoked, window procedures
  // restored, view destroyed and released.
  void DestroyShellView();

  // Whether the desktop icons show: our list view's visibility once our view
  // shows, the shell's list view's before.
  bool AreIconsVisible() const;
  // Shows or hides our list view (the shell's when we have none) and tells
  // the client whether the icons now show.
  void ToggleIcons();
  // Called every frame tick. When the item count changed (or our list view
  // laid its items out anew since), reads the shell's icons and moves ours to
  // their places; otherwise passes a finished drag back to the shell. True
  // while the icon layer is in step with the shell and holds icons.
  bool SyncIcons();

  // The player whose device is live, or null.
  void SetClient(IconLayerClient* client) { client_ = client; }

  HWND ViewWindow() const { return viewWindow_; }
  HWND IconListWindow() const { return listView_; }
  const IconBitmap* Bitmap() const { return bitmap_.get(); }
  const IconBounds& Bounds() const { return bounds_; }

 private:
  static LRESULT CALLBACK ShellViewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK IconListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  bool MakeViewWindow(IShellFolder& desktop, HWND hostWindow);
  void RegisterDropTarget();
  void PrepareListView() const;
  void Subclass(HWND window, WNDPROC procedure);
  void Unsubclass(HWND window);
  void EraseWithKey(HWND window, HDC dc) const;
  void RecordDrag();
  void PaintIcons(HWND window);
  void PaintIntoBitmap(HWND window);

  bool FollowDrag(const OwnListView& own);
  bool DragHasEnded(const OwnListView& own) const;
  void PassDragToShell(const OwnListView& own);
  void FullSync(const OwnListView& own, int count);
  void SettleLayout(const OwnListView& own) const;
  void PlaceIcons(const OwnListView& own);
  bool PutBackMovedIcons(const OwnListView& own);
  bool IsDragged(int item) const;
  void MatchIconSize(const OwnListView& own, const RemoteListView& shell) const;
  void Upload();

  int lastIconCount_ = 0;
  ULONG refCount_ = 0;
  IShellView* shellView_ = nullptr;
  HWND hostWindow_ = nullptr;
  HWND viewWindow_ = nullptr;
  IDropTarget* dropTarget_ = nullptr;
  HWND listView_ = nullptr;
  IconMap icons_;

  std::unique_ptr<IconBitmap> bitmap_;
  IconBounds bounds_;
  std::vector<int> draggedIcons_;
  // Where each of our items was put, by item index, as the list view reports
  // it back: a paint that finds an item elsewhere puts it back.
  std::vector<POINT> placed_;
  IconLayerClient* client_ = nullptr;
  // Ticks to wait before the shell's icons are read again after a failed read.
  int readRetryTicks_ = 0;
};
