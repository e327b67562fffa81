// Command targets and command-state updates, without message maps.
//
// A command (a menu item, an accelerator, a toolbar or dialog-bar button) is
// offered to OnCommand(id) along a route; the first target that returns true has
// handled it. Frames route to the active view, the view to its document, then
// the frame itself and last the application (RouteCommand).
//
// Before a menu drops down and whenever a bar refreshes, a CCmdUI for each item
// travels the same route through OnUpdateCommand. A target that knows the
// command returns true (after setting the state it wants with Enable/SetCheck);
// when no target knows it and the caller asked for it, the item is disabled.
#pragma once

#include <windows.h>

#include <string>

class CCmdUI;
class CWnd;

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // This target's own handlers.
  virtual bool OnCommand(UINT /*id*/) { return false; }
  virtual bool OnUpdateCommand(CCmdUI& /*ui*/) { return false; }

  // The whole route that starts at this target.
  virtual bool RouteCommand(UINT id) { return OnCommand(id); }
  virtual bool RouteUpdateCommand(CCmdUI& ui) { return OnUpdateCommand(ui); }

  // Whether the update route lets the command run now: false only when a
  // target knows the command and disables it. No item is touched.
  bool CommandEnabled(UINT id);
};

// The state of one user-interface item that shows a command. The base class
// updates a menu item (by position) or a child window (a dialog control);
// bars derive their own kinds.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;

  virtual void Enable(bool on = true);
  // 0 unchecked, 1 checked, 2 indeterminate (buttons only).
  virtual void SetCheck(int check = 1);
  virtual void SetText(const std::wstring& text);

  // Runs the update route from target; returns whether a target knew the
  // command. Disables the item when none did and disableIfNoHandler is set.
  bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  HMENU m_pMenu = nullptr;   // the menu whose item m_nIndex is updated
  CWnd* m_pOther = nullptr;  // or the window that shows the command
  bool m_bEnableChanged = false;
};
