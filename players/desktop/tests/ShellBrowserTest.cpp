/*
 * Tests how QN_Desktop answers as a shell browser: which interfaces QueryInterface gives out,
 * which browser methods refuse with E_NOTIMPL, how the status bar is reported as a control without
 * a window, and that a fresh desktop has no view or window. Each test builds its own QN_Desktop on
 * the stack.
 */
#include <gtest/gtest.h>

#include "desktop/QN_Desktop.h"

namespace {

TEST(ShellBrowser, AnswersForItsThreeInterfacesOnly) {
  QN_Desktop desktop;
  for (const IID* iid : {&IID_IUnknown, &IID_IOleWindow, &IID_IShellBrowser}) {
    void* object = nullptr;
    EXPECT_EQ(desktop.QueryInterface(*iid, &object), S_OK);
    // All three interfaces must yield the same IShellBrowser pointer.
    EXPECT_EQ(object, static_cast<IShellBrowser*>(&desktop));
  }
  // Starting from a non-null pointer shows that a failed query clears it.
  void* object = &desktop;
  EXPECT_EQ(desktop.QueryInterface(IID_IDropTarget, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(desktop.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  // Three successful queries added three references.
  EXPECT_EQ(desktop.AddRef(), 4u);
  // Release then brings the count back to 3.
  EXPECT_EQ(desktop.Release(), 3u);
}

TEST(ShellBrowser, OffersNoMenusToolbarsOrBrowsing) {
  QN_Desktop desktop;
  EXPECT_EQ(desktop.ContextSensitiveHelp(TRUE), E_NOTIMPL);
  EXPECT_EQ(desktop.InsertMenusSB(nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(desktop.SetMenuSB(nullptr, nullptr, nullptr), E_NOTIMPL);
  EXPECT_EQ(desktop.RemoveMenusSB(nullptr), E_NOTIMPL);
  EXPECT_EQ(desktop.SetStatusTextSB(L"text"), E_NOTIMPL);
  EXPECT_EQ(desktop.EnableModelessSB(TRUE), E_NOTIMPL);
  // Unlike the rest, accelerator translation answers S_OK.
  EXPECT_EQ(desktop.TranslateAcceleratorSB(nullptr, 0), S_OK);
  EXPECT_EQ(desktop.BrowseObject(nullptr, 0), E_NOTIMPL);
  EXPECT_EQ(desktop.GetViewStateStream(0, nullptr), E_NOTIMPL);
  EXPECT_EQ(desktop.OnViewWindowActive(nullptr), E_NOTIMPL);
  EXPECT_EQ(desktop.SetToolbarItems(nullptr, 0, 0), E_NOTIMPL);
}

TEST(ShellBrowser, HasAStatusBarThatIsNoWindow) {
  QN_Desktop desktop;
  // The non-null start value shows that the call writes nullptr.
  HWND window = reinterpret_cast<HWND>(1);
  EXPECT_EQ(desktop.GetControlWindow(FCW_STATUS, &window), S_OK);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(desktop.GetControlWindow(FCW_TOOLBAR, &window), E_NOTIMPL);
  EXPECT_EQ(desktop.GetControlWindow(FCW_STATUS, nullptr), E_POINTER);

  // Starting at 5 shows that the call writes 0 into the result.
  LRESULT result = 5;
  EXPECT_EQ(desktop.SendControlMsg(FCW_STATUS, WM_SETTEXT, 0, 0, &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(desktop.SendControlMsg(FCW_TREE, WM_SETTEXT, 0, 0, &result), E_NOTIMPL);
  EXPECT_EQ(desktop.SendControlMsg(FCW_STATUS, WM_SETTEXT, 0, 0, nullptr), E_POINTER);
}

TEST(ShellBrowser, HasNoViewOrWindowBeforeTheViewIsMade) {
  QN_Desktop desktop;
  IShellView* view = reinterpret_cast<IShellView*>(1);
  EXPECT_EQ(desktop.QueryActiveShellView(&view), S_OK);
  EXPECT_EQ(view, nullptr);
  HWND window = reinterpret_cast<HWND>(1);
  EXPECT_EQ(desktop.GetWindow(&window), S_OK);
  EXPECT_EQ(window, nullptr);
  // Without a view there are no icons to sync, so this reports false.
  EXPECT_FALSE(desktop.SyncIcons());
}

}  // namespace
