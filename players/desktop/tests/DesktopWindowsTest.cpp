/*
 * Checks the desktop-window lookup against the desktop-host program in its progman and workerw
 * layouts. The icon view must be found under the right parent, and the list view must match the
 * one the host locates itself. Nothing may be found when no host runs, and after a host is
 * replaced the lookup must follow the new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "DesktopHostProcess.h"
#include "desktop/DesktopWindows.h"

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64]{};
  GetClassNameW(window, name, 64);
  return name;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

TEST(DesktopLookup, FindsTheIconViewUnderProgman) {
  DesktopHostProcess host({L"--variant=progman"});
  ASSERT_TRUE(host.Ready());
  const HWND view = FindDesktopIconView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ClassOf(view), L"SHELLDLL_DefView");
  EXPECT_EQ(GetParent(view), host.Progman());
  const HWND listView = FindDesktopListView();
  EXPECT_EQ(listView, host.ListView());
  EXPECT_EQ(ProcessOf(listView), host.ProcessId());
}

// The first top-level WorkerW has no view and neither has Progman, so a lookup that stopped at the
// first candidate fails the checks below.
TEST(DesktopLookup, WalksTheWorkerWWindowsToTheOneHoldingTheView) {
  DesktopHostProcess host({L"--variant=workerw"});
  ASSERT_TRUE(host.Ready());
  // The walk must pass an empty WorkerW before it meets the view's.
  const HWND firstWorker = FindWindowExW(nullptr, nullptr, L"WorkerW", nullptr);
  ASSERT_NE(firstWorker, nullptr);
  EXPECT_EQ(FindWindowExW(firstWorker, nullptr, L"SHELLDLL_DefView", nullptr), nullptr);
  EXPECT_EQ(FindWindowExW(host.Progman(), nullptr, L"SHELLDLL_DefView", nullptr), nullptr);

  const HWND view = FindDesktopIconView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ClassOf(GetParent(view)), L"WorkerW");
  EXPECT_NE(GetParent(view), firstWorker);
  EXPECT_EQ(FindDesktopListView(), host.ListView());
}

// Relies on no desktop-host program or other shell desktop running in the session during this
// test.
TEST(DesktopLookup, FindsNothingWithoutAHost) {
  EXPECT_EQ(FindDesktopIconView(), nullptr);
  EXPECT_EQ(FindDesktopListView(), nullptr);
}

// The inner scope ends the first host before the checks, so no window of the ended host may still
// be returned.
TEST(DesktopLookup, FollowsTheHostAfterItIsReplaced) {
  HWND firstListView = nullptr;
  {
    DesktopHostProcess first({L"--variant=progman"});
    ASSERT_TRUE(first.Ready());
    firstListView = FindDesktopListView();
    ASSERT_EQ(firstListView, first.ListView());
  }
  EXPECT_EQ(FindDesktopIconView(), nullptr);
  DesktopHostProcess second({L"--variant=workerw"});
  ASSERT_TRUE(second.Ready());
  EXPECT_EQ(FindDesktopListView(), second.ListView());
  EXPECT_EQ(ProcessOf(FindDesktopIconView()), second.ProcessId());
}

}  // namespace
