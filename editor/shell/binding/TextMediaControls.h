// The edit-box controls of the property pages: each shows its parameter's
// value as text and, on every change of its text that changes the value,
// writes the value back as a change of its own (one undo step).
//
// While a control writes the value into its own text it sets its updating
// flag, so that the edit box's resulting change notification is not written
// back. Numbers are read from their leading digits (none read as 0), after
// the no-break spaces that some locales put between digit groups are removed.
#pragma once

#include <d3dx9math.h>

#include <string>

#include "core/MediaParamT.h"
#include "core/QN_ImageFileLink.h"
#include "core/QN_String.h"
#include "mfc/Controls.h"

// The number at the start of text (after white space, with an optional
// sign), without its no-break spaces; 0 when there is none. Saturates at the
// limits of int.
int ReadDecimal(const std::wstring& text);

template <class P, class Format>
class TextMediaControl : public CEdit, public MediaControlT<P> {
 public:
  using ParamType = P;

  void OnParamChanged(MediaControl* /*source*/) override {
    if (!this->param || !m_hWnd) return;
    updating_ = true;
    SetWindowText(Format::Show(this->param->Value()));
    updating_ = false;
  }

  // The notification goes on to the dialog as well (returns false).
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT* /*result*/) override {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !updating_ && this->param)
      this->param->SetValue(Format::Read(GetWindowText(), this->param->Value()), this);
    return false;
  }

 private:
  bool updating_ = false;
};

struct WholeText {
  static std::wstring Show(const qn_string& value) { return value; }
  static qn_string Read(const std::wstring& text, const qn_string&) { return text; }
};

// A negative number typed into an unsigned field reads as 0, not as a huge
// count.
struct UnsignedText {
  static std::wstring Show(unsigned int value) { return std::to_wstring(value); }
  static unsigned int Read(const std::wstring& text, unsigned int);
};

struct IntText {
  static std::wstring Show(int value) { return std::to_wstring(value); }
  static int Read(const std::wstring& text, int) { return ReadDecimal(text); }
};

// One coordinate of a vector, shown truncated to an integer; the others are
// kept when it is written.
template <float _D3DVECTOR::*Axis>
struct VectorAxisText {
  static std::wstring Show(const D3DXVECTOR3& value) {
    return std::to_wstring(static_cast<long long>(value.*Axis));
  }
  static D3DXVECTOR3 Read(const std::wstring& text, D3DXVECTOR3 value) {
    value.*Axis = static_cast<float>(ReadDecimal(text));
    return value;
  }
};

class EditMediaControl final : public TextMediaControl<MediaParamTB<qn_string>, WholeText> {};
class UINTEditMediaControl final : public TextMediaControl<MediaParamTB<unsigned int>, UnsignedText> {};
class intEditMediaControl final : public TextMediaControl<MediaParamTB<int>, IntText> {};
class VXEditMediaControl final
    : public TextMediaControl<MediaParamTB<D3DXVECTOR3>, VectorAxisText<&_D3DVECTOR::x>> {};
class VYEditMediaControl final
    : public TextMediaControl<MediaParamTB<D3DXVECTOR3>, VectorAxisText<&_D3DVECTOR::y>> {};

// Shows the file name of a picture link (display only). A link without a name
// shows the library's text for "no picture".
class FileMediaControl final : public CEdit, public MediaControlT<QN_ImageFileLink> {
 public:
  using ParamType = QN_ImageFileLink;
  void OnParamChanged(MediaControl* source) override;
};
