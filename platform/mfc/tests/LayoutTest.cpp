// Control bars at the frame's edges, in creation order, and the view in the
// rest, at several frame sizes.
#include <gtest/gtest.h>

#include "TestApp.h"

namespace {

RECT RectInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  // Maps the window's two corners from screen coordinates into its parent's client coordinates.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(LayoutTest, BarsTakeTheirEdgesAndTheViewTheRest) {
  TestFrame& frame = MainFrame();
  frame.ShowWindow(SW_SHOWNORMAL);
  // The side bar's width when stretched to full length as a vertical bar, which is what it should
  // occupy at every frame size.
  const LONG sideWidth = frame.sideBar.CalcFixedLayout(true, false).cx;
  for (SIZE size : {SIZE{640, 480}, SIZE{900, 700}, SIZE{500, 400}}) {
    // SWP_NOMOVE keeps the position and changes only the size; the last size is smaller than the
    // first, so shrinking is checked as well.
    frame.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
    RECT client;
    frame.GetClientRect(&client);
    RECT tool = RectInParent(frame.toolBar.m_hWnd);
    RECT status = RectInParent(frame.statusBar.m_hWnd);
    RECT side = RectInParent(frame.sideBar.m_hWnd);
    RECT view = RectInParent(frame.GetActiveView()->m_hWnd);

    // The tool bar spans the top and the status bar the bottom; the side bar fills the left edge
    // between them, and the view fills everything that remains.
    EXPECT_EQ(tool.top, 0);
    EXPECT_EQ(tool.left, 0);
    EXPECT_EQ(tool.right, client.right);
    EXPECT_GT(tool.bottom, 15);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.right, client.right);
    EXPECT_GT(status.bottom - status.top, 10);
    EXPECT_EQ(side.left, 0);
    EXPECT_EQ(side.top, tool.bottom);
    EXPECT_EQ(side.bottom, status.top);
    EXPECT_EQ(side.right - side.left, sideWidth);
    EXPECT_EQ(view.left, side.right);
    EXPECT_EQ(view.top, tool.bottom);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, status.top);
  }
}

TEST(LayoutTest, AHiddenBarGivesItsPlaceToTheView) {
  TestFrame& frame = MainFrame();
  // Hiding the tool bar moves the view and the side bar up to the top of the client area.
  frame.ShowControlBar(&frame.toolBar, false);
  RECT view = RectInParent(frame.GetActiveView()->m_hWnd);
  RECT side = RectInParent(frame.sideBar.m_hWnd);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(side.top, 0);
  // Shows the tool bar again, so later tests find the frame as it was.
  frame.ShowControlBar(&frame.toolBar, true);
  EXPECT_GT(RectInParent(frame.GetActiveView()->m_hWnd).top, 0);
}

}  // namespace
