/*
 * Gives the slider and the arrow dial their drag behaviour. Each press and release marks a drag on
 * DragUndoState, whose SuppressUndo lets only the first change of a pressed drag record an undo
 * step. Moves, keys and scroll notifications write the control's position back to its parameter,
 * with the control as the source. The arrow loads and rotates a picture with GDI+, which it starts
 * in its constructor and shuts down in its destructor.
 */
#include "DragMediaControls.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cmath>

#include "ControlServices.h"
#include "core/EngineMath.h"

namespace {


bool IsPositionKey(UINT key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_PRIOR || key == VK_NEXT; }

}  // namespace

void MakeOwnerDrawn(CWnd& control) {
  // SS_NOTIFY makes the static send clicks, and owner drawing makes it send WM_DRAWITEM. The style
  // is changed only when either of these is missing.
  if ((control.GetStyle() & (SS_TYPEMASK | SS_NOTIFY)) != (SS_OWNERDRAW | SS_NOTIFY))
    control.ModifyStyle(SS_TYPEMASK, SS_OWNERDRAW | SS_NOTIFY);
}

bool DragUndoState::SuppressUndo() {
  switch (state_) {
    case kIdle:
      return false;
    case kPressed:
      // The first change after a press records an undo step and moves to kRecorded; every later
      // change while in kRecorded is suppressed.
      state_ = kRecorded;
      return false;
    case kRecorded:
      return true;
  }
  return false;
}

// Slider.

void SliderMediaControl::OnParamChanged(MediaControl* /*source*/) {
  if (param && m_hWnd) SetPos(static_cast<int>(param->Value()));
}

void SliderMediaControl::WritePosition() {
  if (param) param->SetValue(static_cast<unsigned int>(GetPos()), this);
}

// The drag starts before the slider's own processing: a click on the channel
// already moves the thumb there, and that move belongs to the drag's step.
void SliderMediaControl::OnLButtonDown(UINT flags, POINT point) {
  drag_.Press();
  CSliderCtrl::OnLButtonDown(flags, point);
}

void SliderMediaControl::OnMouseMove(UINT flags, POINT point) {
  CSliderCtrl::OnMouseMove(flags, point);
  if (flags & MK_LBUTTON) WritePosition();
}

void SliderMediaControl::OnLButtonUp(UINT flags, POINT point) {
  drag_.Release();
  CSliderCtrl::OnLButtonUp(flags, point);
  WritePosition();
}

void SliderMediaControl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CSliderCtrl::OnKeyDown(key, repeat, flags);
  if (IsPositionKey(key)) WritePosition();
}

bool SliderMediaControl::OnChildNotify(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT* /*result*/) {
  // TB_ENDTRACK comes after the moves that already wrote, so it is skipped.
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && LOWORD(wParam) != TB_ENDTRACK) WritePosition();
  return false;
}

// Arrow.

ArrowMediaCtrl::ArrowMediaCtrl() {
  const Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
  LoadPicture(TheControlServices().programDirectory() + L"\\arrow.png");
}

ArrowMediaCtrl::~ArrowMediaCtrl() {
  // The picture is freed before GdiplusShutdown, because GDI+ objects cannot outlive it.
  picture_.reset();
  if (gdiplusToken_) Gdiplus::GdiplusShutdown(gdiplusToken_);
}

void ArrowMediaCtrl::LoadPicture(const std::wstring& path) {
  picture_.reset();
  // A failed GDI+ startup leaves the token 0 and the control without a picture. A file that GDI+
  // cannot read, or one of zero width, also leaves none.
  if (!gdiplusToken_) return;
  auto image = std::make_unique<Gdiplus::Image>(path.c_str());
  if (image->GetLastStatus() == Gdiplus::Ok && image->GetWidth() > 0) picture_ = std::move(image);
  if (m_hWnd) Invalidate();
}

// In float, as the angle has always been computed: with pi as a float, the
// four main directions come out as whole degrees.
unsigned int ArrowMediaCtrl::AngleAt(POINT point, SIZE client) {
  const int dx = point.x - client.cx / 2;
  const int dy = point.y - client.cy / 2;
  const float degrees = RadiansToDegrees(std::atan2(static_cast<float>(-dy), static_cast<float>(-dx)));
  // atan2 lies in -180..180, so the angle lies in 0..360; 360 is the same
  // direction as 0.
  const auto angle = static_cast<unsigned int>(180.0f - degrees);
  return angle % 360;
}

void ArrowMediaCtrl::OnParamChanged(MediaControl* /*source*/) {
  if (m_hWnd) Invalidate();
}

void ArrowMediaCtrl::WriteAngle(POINT point) {
  RECT client{};
  GetClientRect(&client);
  const int side = SquareSide(client);
  if (param) param->SetValue(AngleAt(point, SIZE{side, side}), this);
  Invalidate(false);
}

void ArrowMediaCtrl::OnLButtonDown(UINT flags, POINT point) {
  CStatic::OnLButtonDown(flags, point);
  drag_.Press();
}

void ArrowMediaCtrl::OnMouseMove(UINT flags, POINT point) {
  CStatic::OnMouseMove(flags, point);
  // Only the left button held on its own drags; a move with the right or middle button also held
  // is ignored.
  if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == MK_LBUTTON) WriteAngle(point);
}

void ArrowMediaCtrl::OnLButtonUp(UINT flags, POINT point) {
  drag_.Release();
  CStatic::OnLButtonUp(flags, point);
  WriteAngle(point);
}

bool ArrowMediaCtrl::OnChildNotify(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
  if (message != WM_DRAWITEM) return false;
  Draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hDC);
  *result = TRUE;
  return true;
}

void ArrowMediaCtrl::Draw(HDC dc) const {
  RECT client{};
  GetClientRect(&client);
  const int side = SquareSide(client);
  Gdiplus::Graphics graphics(dc);
  const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  graphics.FillRectangle(&white, 0, 0, side, side);
  if (picture_) {
    const Gdiplus::REAL centre = side / 2.0f;
    graphics.TranslateTransform(centre, centre);
    // The angle is negated because GDI+ turns clockwise on screen for positive angles, while
    // AngleAt counts counterclockwise.
    graphics.RotateTransform(-static_cast<Gdiplus::REAL>(param ? param->Value() : 0));
    graphics.TranslateTransform(-centre, -centre);
    graphics.DrawImage(picture_.get(), 0, 0, side, side);
    graphics.ResetTransform();
  }
  const Gdiplus::Pen black(Gdiplus::Color(255, 0, 0, 0));
  // The border ends at side - 1 so that its one-pixel line falls inside the square.
  graphics.DrawRectangle(&black, 0, 0, side - 1, side - 1);
}
