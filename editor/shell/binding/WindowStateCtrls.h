// Observers of one integer value that enable, disable, show or hide dialog windows
// by that value (a switch that greys out the fields it makes meaningless).
// They hold window handles only; the dialog owns the windows.
//
// A controller may belong to the object a page shows while the windows belong
// to the page. Bound through MediaDialog::SteerWindows, the page lets it go
// (it stops observing and forgets its windows) when the page is destroyed or
// when another controller of its kind takes over its windows, so that a
// change of an object shown before never reaches the windows of the one
// shown now.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "core/MediaParamT.h"

class MediaDialog;

using WindowList = std::vector<HWND>;

class WindowStateCtrl : public MediaControlT<MediaParamTB<int>> {
 public:
  ~WindowStateCtrl() override;

  // Forgets every window (a page made again brings new ones).
  virtual void Clear() = 0;
  // Every window it steers.
  virtual WindowList Windows() const = 0;
  // Stops observing and forgets the windows.
  void Release();

 private:
  friend class MediaDialog;
  // The dialog whose windows this controller steers, when bound through it.
  MediaDialog* host_ = nullptr;
};

// One window list per value: every listed window is enabled, then those of
// the current value's list are disabled.
class QN_DisableEnableCtrl : public WindowStateCtrl {
 public:
  void AddControl(int value, HWND window);
  void Clear() override { lists_.clear(); }
  WindowList Windows() const override;
  void OnParamChanged(MediaControl* source) override;

 private:
  std::vector<WindowList> lists_;
};

// One window list per value: the windows of the current value's list are
// shown, those of every other list hidden.
class HideShowCtrl : public WindowStateCtrl {
 public:
  void AddControl(int value, HWND window);
  void Clear() override { lists_.clear(); }
  WindowList Windows() const override;
  void OnParamChanged(MediaControl* source) override;

 private:
  std::vector<WindowList> lists_;
};

// A 0/1 switch: the list of the current value is enabled; the other list is
// disabled and its hide list hidden.
class EnableDisableCtrl : public WindowStateCtrl {
 public:
  // value 0 or 1; anything else is ignored.
  void AddControl(int value, HWND window);
  void AddHidden(int value, HWND window);
  void Clear() override;
  WindowList Windows() const override;
  void OnParamChanged(MediaControl* source) override;

 private:
  std::array<WindowList, 2> enable_;
  std::array<WindowList, 2> hide_;
};
