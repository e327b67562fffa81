/*
 * Parses the numbers typed into the edit controls and finds the range that limits them. The parser
 * removes no-break spaces, skips leading white space, reads an optional sign and digits, and
 * saturates at the limits of int. The range is taken from the up-down control whose buddy is the
 * edit, searched among the edit parent's child windows. Unsigned fields map negatives to 0, and
 * the file field shows only the last path component.
 */
#include "TextMediaControls.h"

#include <commctrl.h>

#include <algorithm>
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
  // A sign with no digits after it leaves value at 0, so "-" reads 0.
  if (at < digits.size() && (digits[at] == L'-' || digits[at] == L'+')) negative = digits[at++] == L'-';
  long long value = 0;
  for (; at < digits.size() && digits[at] >= L'0' && digits[at] <= L'9'; ++at) {
    value = value * 10 + (digits[at] - L'0');
    // Reading stops once value exceeds INT_MAX + 1, so the long long cannot overflow however many
    // digits follow. INT_MAX + 1 itself is kept, so "-2147483648" gives INT_MIN, while
    // "99999999999" saturates to INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

struct SpinSearch {
  HWND edit;
  HWND spin = nullptr;
};

BOOL CALLBACK FindBuddySpin(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<SpinSearch*>(lParam);
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  // EnumChildWindows visits every descendant of the parent. Returning TRUE goes on to the next
  // window; returning FALSE stops at the first up-down whose buddy is this edit.
  if (lstrcmpiW(className, UPDOWN_CLASSW) != 0) return TRUE;
  if (reinterpret_cast<HWND>(SendMessageW(window, UDM_GETBUDDY, 0, 0)) != search->edit) return TRUE;
  search->spin = window;
  return FALSE;
}

}  // namespace

std::optional<std::pair<int, int>> BuddySpinRange(HWND edit) {
  HWND parent = edit ? GetParent(edit) : nullptr;
  if (!parent) return std::nullopt;
  SpinSearch search{edit};
  EnumChildWindows(parent, &FindBuddySpin, reinterpret_cast<LPARAM>(&search));
  if (!search.spin) return std::nullopt;
  int low = 0, high = 0;
  SendMessageW(search.spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  // A spin may count downwards (its range given the other way round).
  return std::pair<int, int>(std::min(low, high), std::max(low, high));
}

unsigned int UnsignedText::Read(const std::wstring& text, unsigned int) {
  const int value = ReadDecimal(text);
  // Example: "-5" reads -5 and becomes 0 rather than wrapping to a large unsigned count.
  return value < 0 ? 0u : static_cast<unsigned int>(value);
}

void FileMediaControl::OnParamChanged(MediaControl* /*source*/) {
  if (!param || !m_hWnd) return;
  std::wstring name = param->Key().name;
  if (name.empty()) name = TheControlServices().libraryString(kNoPictureStringId);
  // Example: "C:\pics\a.gif" shows "a.gif". A name with no backslash, including the "no picture"
  // text, is shown whole.
  const auto slash = name.rfind(L'\\');
  SetWindowText(slash == std::wstring::npos ? name : name.substr(slash + 1));
}
