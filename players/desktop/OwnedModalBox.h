// The scope of a modal box of the player (a message box, the Open dialog)
// owned by the player window.
//
// The player window is a child of the desktop's view, so the system gives
// the box the window's top-level ancestor (the desktop's own window, in the
// shell's process) as owner, and the box's loop disables that window while
// it runs. When the player ends inside that loop (its Exit command,
// WM_DESTROY from another program), the loop stops at the quit message
// without enabling its owner again, and the desktop would stay deaf to the
// mouse after the player has gone. The scope enables again whatever the box
// disabled, whichever way the box ended.
#pragma once

#include <windows.h>

class OwnedModalBox {
 public:
  explicit OwnedModalBox(HWND owner);
  ~OwnedModalBox();
  OwnedModalBox(const OwnedModalBox&) = delete;
  OwnedModalBox& operator=(const OwnedModalBox&) = delete;

  // The owner to give the box.
  HWND Owner() const { return owner_; }

 private:
  HWND owner_;
  // The window the box's loop disables: the owner's top-level ancestor, when
  // it is enabled as the box starts (a box that starts over another leaves
  // the window to the outer one).
  HWND disabledByBox_ = nullptr;
};
