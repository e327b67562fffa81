/*
 * Implements the observers that steer dialog windows by one int value. Each keeps window-handle
 * lists indexed by value and, on every change of the value, enables, disables, shows or hides the
 * listed windows. AddControl and AddHidden fill the lists, and Windows returns every steered
 * handle in one list. Release stops observing and empties the lists, and the destructor tells the
 * host dialog, when there is one, to forget the controller.
 */
#include "WindowStateCtrls.h"

#include <cstddef>

#include "MediaDialog.h"

namespace {

void EnableAll(const WindowList& windows, bool enable) {
  for (HWND window : windows) EnableWindow(window, enable ? TRUE : FALSE);
}

bool IsSwitchValue(int value) { return value == 0 || value == 1; }

// Negative values are dropped. The table grows as needed, so adding under value 3 to an empty
// table makes lists 0 to 3, of which 0 to 2 stay empty.
void AddToList(std::vector<WindowList>& lists, int value, HWND window) {
  if (value < 0) return;
  const auto index = static_cast<std::size_t>(value);
  if (lists.size() <= index) lists.resize(index + 1);
  lists[index].push_back(window);
}

template <class Lists>
WindowList Joined(const Lists& lists) {
  WindowList all;
  for (const WindowList& list : lists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

}  // namespace

WindowStateCtrl::~WindowStateCtrl() {
  // host_ is set only by MediaDialog, which is a friend, so only controllers bound through it
  // unregister themselves here.
  if (host_) host_->ForgetWindowState(*this);
}

void WindowStateCtrl::Release() {
  Observe(nullptr);
  Clear();
}

WindowList HideShowCtrl::Windows() const { return Joined(lists_); }
WindowList QN_DisableEnableCtrl::Windows() const { return Joined(lists_); }
WindowList EnableDisableCtrl::Windows() const {
  WindowList all = Joined(enable_);
  const WindowList hidden = Joined(hide_);
  all.insert(all.end(), hidden.begin(), hidden.end());
  return all;
}

void HideShowCtrl::AddControl(int value, HWND window) { AddToList(lists_, value, window); }

void HideShowCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (!param) return;
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    // A value with no list hides every window. For example, 7 with three lists leaves all of them
    // hidden.
    const bool shown = static_cast<int>(i) == param->Value();
    for (HWND window : lists_[i]) ShowWindow(window, shown ? SW_SHOW : SW_HIDE);
  }
}

void QN_DisableEnableCtrl::AddControl(int value, HWND window) { AddToList(lists_, value, window); }

void QN_DisableEnableCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (!param) return;
  // Everything is enabled first and the current list is disabled afterwards. A window listed under
  // both the current value and another value therefore ends up disabled.
  for (const WindowList& list : lists_) EnableAll(list, true);
  const int value = param->Value();
  if (value >= 0 && static_cast<std::size_t>(value) < lists_.size()) EnableAll(lists_[value], false);
}

void EnableDisableCtrl::AddControl(int value, HWND window) {
  if (IsSwitchValue(value)) enable_[value].push_back(window);
}

void EnableDisableCtrl::AddHidden(int value, HWND window) {
  if (IsSwitchValue(value)) hide_[value].push_back(window);
}

void EnableDisableCtrl::Clear() {
  for (WindowList& list : enable_) list.clear();
  for (WindowList& list : hide_) list.clear();
}

void EnableDisableCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (!param) return;
  const int value = param->Value();
  // For a value other than 0 or 1, both enable lists are disabled and both hide lists are hidden.
  // The current value's hide list is never shown here; it is left as it was.
  for (int i = 0; i < 2; ++i) {
    EnableAll(enable_[i], i == value);
    if (i != value)
      for (HWND window : hide_[i]) ShowWindow(window, SW_HIDE);
  }
}
