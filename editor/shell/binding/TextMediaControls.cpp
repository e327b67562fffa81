#include "TextMediaControls.h"

#include <climits>
#include <cwctype>

#include "ControlServices.h"

int ReadDecimal(const std::wstring& text) {
  std::wstring digits;
  for (wchar_t c : text)
    if (c != L'\u00A0') digits += c;
  std::size_t at = 0;
  while (at < digits.size() && std::iswspace(digits[at])) ++at;
  bool negative = false;
  if (at < digits.size() && (digits[at] == L'-' || digits[at] == L'+')) negative = digits[at++] == L'-';
  long long value = 0;
  for (; at < digits.size() && digits[at] >= L'0' && digits[at] <= L'9'; ++at) {
    value = value * 10 + (digits[at] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

unsigned int UnsignedText::Read(const std::wstring& text, unsigned int) {
  const int value = ReadDecimal(text);
  return value < 0 ? 0u : static_cast<unsigned int>(value);
}

void FileMediaControl::OnParamChanged(MediaControl* /*source*/) {
  if (!param || !m_hWnd) return;
  std::wstring name = param->Key().name;
  if (name.empty()) name = TheControlServices().libraryString(kNoPictureStringId);
  const auto slash = name.rfind(L'\\');
  SetWindowText(slash == std::wstring::npos ? name : name.substr(slash + 1));
}
