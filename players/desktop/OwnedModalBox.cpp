#include "OwnedModalBox.h"

OwnedModalBox::OwnedModalBox(HWND owner) : owner_(owner) {
  HWND topLevel = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  if (topLevel && IsWindowEnabled(topLevel)) disabledByBox_ = topLevel;
}

OwnedModalBox::~OwnedModalBox() {
  // A box that ended normally has enabled its owner itself.
  if (disabledByBox_ && IsWindow(disabledByBox_) && !IsWindowEnabled(disabledByBox_))
    EnableWindow(disabledByBox_, TRUE);
}
