// The controls that the user drags: the slider and the direction arrow. A
// whole drag is one undo step holding the value from before the drag: the
// drag state answers the undo controller's question "suppress?" with no for
// the first change after the button went down and yes for the rest, until
// the button comes up.
#pragma once

#include <windows.h>

#include <algorithm>
#include <memory>

#include "core/MediaParamT.h"
#include "mfc/Controls.h"

namespace Gdiplus {
class Image;
}

// The statics that draw themselves and take the mouse (the arrow, the colour
// swatch) are owner-drawn and notifying whatever their template said: a plain
// static lets the mouse through to the dialog.
void MakeOwnerDrawn(CWnd& control);

class DragUndoState {
 public:
  void Press() { state_ = kPressed; }
  void Release() { state_ = kIdle; }
  bool SuppressUndo();

 private:
  enum State { kIdle, kPressed, kRecorded };
  State state_ = kIdle;
};

class SliderMediaControl final : public CSliderCtrl, public MediaControlT<MediaParamTB<unsigned int>> {
 public:
  using ParamType = MediaParamTB<unsigned int>;

  void OnParamChanged(MediaControl* source) override;
  bool SuppressUndo() override { return drag_.SuppressUndo(); }

  void OnLButtonDown(UINT flags, POINT point) override;
  void OnMouseMove(UINT flags, POINT point) override;
  void OnLButtonUp(UINT flags, POINT point) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  // Scrolls that come from anywhere else (the mouse wheel, a program) write
  // the position too, so the value never differs from what the slider shows.
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void WritePosition();

  DragUndoState drag_;
};

// A direction in whole degrees (0 right, 90 up, 180 left, 270 down), set by
// dragging inside the control and drawn as the picture "arrow.png" of the
// program folder, turned to the direction, in a white square with a black
// frame whose side is the control's height.
class ArrowMediaCtrl final : public CStatic, public MediaControlT<MediaParamTB<unsigned int>> {
 public:
  using ParamType = MediaParamTB<unsigned int>;

  // Loads the program folder's arrow picture (none when it is missing).
  ArrowMediaCtrl();
  ~ArrowMediaCtrl() override;

  // Replaces the picture; a file that cannot be read leaves none.
  void LoadPicture(const std::wstring& path);
  bool HasPicture() const { return picture_ != nullptr; }

  // The direction that a point in client coordinates gives.
  static unsigned int AngleAt(POINT point, SIZE client);
  // The side of the square the arrow is drawn in: the largest that fits the
  // control from its top-left corner (dialog units make a control of equal
  // width and height in the template a little taller or wider in pixels,
  // depending on the dialog font).
  static int SquareSide(const RECT& client) { return std::min(client.right, client.bottom); }

  void OnParamChanged(MediaControl* source) override;
  bool SuppressUndo() override { return drag_.SuppressUndo(); }

  void OnLButtonDown(UINT flags, POINT point) override;
  void OnMouseMove(UINT flags, POINT point) override;
  void OnLButtonUp(UINT flags, POINT point) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  void PreSubclassWindow() override { MakeOwnerDrawn(*this); }

 private:
  void WriteAngle(POINT point);
  void Draw(HDC dc) const;

  DragUndoState drag_;
  std::unique_ptr<Gdiplus::Image> picture_;
  ULONG_PTR gdiplusToken_ = 0;
};
