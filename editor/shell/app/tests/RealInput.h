// Input as the user gives it: real mouse clicks and key presses through the
// system's input queue (SendInput), which reach whatever window has the
// focus, after the editor's frame was brought to the front. Whether they
// reached the window meant is checked by the focus that the editor's thread
// reports.
#pragma once

#include <windows.h>

#include <initializer_list>

// The window that has the keyboard focus in window's thread, or null.
HWND FocusOf(HWND window);
// Makes frame the foreground window; true once the system reports it so.
bool BringToFront(HWND frame);
// A left click at a point of window's client area (its centre when point is
// null), the frame brought to the front first. True once the click was sent
// and the editor had handled it.
bool ClickInto(HWND frame, HWND window, const POINT* point = nullptr);
// Presses the keys in order and lets them go in the reverse order
// ({VK_CONTROL, 'S'} is Ctrl+S), while target has the focus and frame is in
// front; false when that could not be made so or the keys were not taken.
bool PressKeys(HWND frame, HWND target, std::initializer_list<WORD> keys);
