// The property controls that choose among values: combo box, check box, the
// list boxes of list parameters and of the pattern browser, the colour
// swatch. Each shows its parameter and writes
// a user's choice back as a change of its own.
//
// Their notifications go on to the dialog after they have acted on them
// (OnChildNotify returns false): panel buttons must still reach the frame.
#pragma once

#include <windows.h>

#include "core/ListMediaParam.h"
#include "core/MediaColor.h"
#include "core/MediaParamT.h"
#include "GifPreviewList.h"
#include "mfc/Controls.h"

class ComboBoxMediaCtrl final : public CComboBox, public MediaControlT<MediaParamTB<int>> {
 public:
  using ParamType = MediaParamTB<int>;
  void OnParamChanged(MediaControl* source) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CheckBoxMediaCtrl final : public CButton, public MediaControlT<MediaParamTB<int>> {
 public:
  using ParamType = MediaParamTB<int>;
  void OnParamChanged(MediaControl* source) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Shows every item's text and the current index; a click on an item selects
// it through the list's invoke.
class ListMediaCtrl final : public CListBox, public MediaControlT<AListMediaParam> {
 public:
  using ParamType = AListMediaParam;
  void OnParamChanged(MediaControl* source) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// Shows the pattern browser's file names; a click makes one the chosen file
// (no notification: the page's apply button uses it).
class GifListCtrl final : public CListBox, public MediaControlT<GifPreviewList> {
 public:
  using ParamType = GifPreviewList;
  void OnParamChanged(MediaControl* source) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// A swatch filled with the colour; a click opens the colour dialog.
class ColorMediaCtrl final : public CStatic, public MediaControlT<MediaColor> {
 public:
  using ParamType = MediaColor;
  void OnParamChanged(MediaControl* source) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void PreSubclassWindow() override;
};

// Whether a reflected message is a click of a button.
bool IsButtonClick(UINT message, WPARAM wParam);
