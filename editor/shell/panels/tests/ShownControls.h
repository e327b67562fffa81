// What a user can see and reach of another program's dialog: its visible
// controls, whether each lies wholly inside every window that holds it and
// under no other window, which of them a user clicks, and their shown state.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The visible controls of a dialog, its own pages' controls included.
std::vector<HWND> VisibleControls(HWND dialog);

// Why a user cannot see the whole control: each window that holds it but cuts
// part of it off (the control reaches outside that window's client area) and
// each visible window that lies over part of it, up to the screen. Empty when
// the control is shown whole.
std::vector<std::wstring> WhereCutOrCovered(HWND control);

// The buttons, check boxes and radio buttons among the controls.
bool IsClickable(HWND control);

// What a page shows of its values: the texts of its edits, and whether the
// control is checked. Every question goes to the page's program and waits
// for its turn there, so the answer keeps to what a click can change.
std::vector<std::wstring> ShownState(HWND page, HWND control);

// A window for a message: its class, id and text, and where it is.
std::wstring Describe(HWND window);
std::wstring ClassOf(HWND window);
