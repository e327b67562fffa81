// The edit-box controls of the property pages: each shows its parameter's
// value as text and, on every change of its text that changes the value,
// writes the value back as a change of its own (one undo step).
//
// While a control writes the value into its own text it sets its updating
// flag, so that the edit box's resulting change notification is not written
// back. Numbers are read from their leading digits (none read as 0), after
// the no-break spaces that some locales put between digit groups are removed.
//
// A number edit keeps to its value's range whatever is typed: the range its
// page gives it, or else that of the spin control it is the buddy of. A
// number above it is written as the maximum and shown so at once; one below
// it is written as the minimum, and the text follows when the edit loses the
// focus (the user may still be typing the rest of a number).
#pragma once

#include <d3dx9math.h>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/MediaParamT.h"
#include "core/QN_ImageFileLink.h"
#include "core/QN_String.h"
#include "mfc/Controls.h"

// The number at the start of text (after white space, with an optional
// sign), without its no-break spaces; 0 when there is none. Saturates at the
// limits of int.
int ReadDecimal(const std::wstring& text);

// The range {minimum, maximum} of the spin control whose buddy edit is, or
// nothing when no spin serves it.
std::optional<std::pair<int, int>> BuddySpinRange(HWND edit);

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

  // Typed numbers are held to minimum..maximum rather than to the buddy
  // spin's range (a value whose slider reaches further than its spin).
  void HoldTypedValuesTo(int minimum, int maximum) { typedRange_ = std::pair<int, int>(minimum, maximum); }
  // The range a typed number is held to; nothing when none holds it.
  std::optional<std::pair<int, int>> TypedRange() const {
    return typedRange_ ? typedRange_ : BuddySpinRange(m_hWnd);
  }

  // The notification goes on to the dialog as well (returns false).
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM /*lParam*/, LRESULT* /*result*/) override {
    if (message != WM_COMMAND || updating_ || !this->param) return false;
    if (HIWORD(wParam) == EN_CHANGE) WriteTypedValue();
    if (HIWORD(wParam) == EN_KILLFOCUS) OnParamChanged(nullptr);
    return false;
  }

 private:
  void WriteTypedValue() {
    auto value = Format::Read(GetWindowText(), this->param->Value());
    bool aboveRange = false;
    if constexpr (std::is_arithmetic_v<decltype(value)>) {
      if (const auto range = TypedRange()) {
        const long long typed = static_cast<long long>(value);
        aboveRange = typed > range->second;
        value = static_cast<decltype(value)>(std::clamp<long long>(typed, range->first, range->second));
      }
    }
    this->param->SetValue(value, this);
    if (!aboveRange) return;
    OnParamChanged(nullptr);
    const int end = ::GetWindowTextLengthW(m_hWnd);
    SetSel(end, end);
  }

  bool updating_ = false;
  std::optional<std::pair<int, int>> typedRange_;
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
