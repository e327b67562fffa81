// The engine's wide string: UTF-16 code units, as every stream stores them.
#pragma once

#include <string>
#include <string_view>

using qn_string = std::wstring;

#ifdef _WIN32
static_assert(sizeof(qn_string::value_type) == 2, "qn_string holds UTF-16 code units");
#endif

// Streams keep text only up to its first NUL: that is what C-string consumers of
// the same text would see, and it keeps saved files free of hidden tails.
inline std::wstring_view UpToFirstNul(std::wstring_view text) {
  return text.substr(0, text.find(L'\0'));
}

inline void CutAtFirstNul(qn_string& text) {
  const auto nul = text.find(L'\0');
  if (nul != qn_string::npos) text.resize(nul);
}
