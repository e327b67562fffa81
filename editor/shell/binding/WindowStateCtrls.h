// Observers of one integer value that enable, disable, show or hide dialog windows
// by that value (a switch that greys out the fields it makes meaningless).
// They hold window handles only; the dialog owns the windows.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "core/MediaParamT.h"

using WindowList = std::vector<HWND>;

// One window list per value: every listed window is enabled, then those of
// the current value's list are disabled.
class QN_DisableEnableCtrl : public MediaControlT<MediaParamTB<int>> {
 public:
  void AddControl(int value, HWND window);
  void Clear() { lists_.clear(); }
  void OnParamChanged(MediaControl* source) override;

 private:
  std::vector<WindowList> lists_;
};

// One window list per value: the windows of the current value's list are
// shown, those of every other list hidden.
class HideShowCtrl : public MediaControlT<MediaParamTB<int>> {
 public:
  void AddControl(int value, HWND window);
  void OnParamChanged(MediaControl* source) override;

 private:
  std::vector<WindowList> lists_;
};

// A 0/1 switch: the list of the current value is enabled; the other list is
// disabled and its hide list hidden.
class EnableDisableCtrl : public MediaControlT<MediaParamTB<int>> {
 public:
  // value 0 or 1; anything else is ignored.
  void AddControl(int value, HWND window);
  void AddHidden(int value, HWND window);
  // Forgets every window (a page made again brings new ones).
  void Clear();
  void OnParamChanged(MediaControl* source) override;

 private:
  std::array<WindowList, 2> enable_;
  std::array<WindowList, 2> hide_;
};
