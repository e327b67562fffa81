/*
 * Parses a small XML dialect into a tree of XTreeItem values, or into nothing when any part of the
 * text is malformed. ParseTreeXml widens the UTF-8 input to UTF-16, and Reader then walks it by
 * recursive descent. Elements named item become XTreeItem values whose attributes ApplyAttribute
 * maps onto fields; any other element only passes its items through to the enclosing list. Every
 * error throws Malformed, which ParseTreeXml alone catches, so a caller gets either the complete
 * tree or none. Nesting depth and the total count of item elements are bounded by kMaxDepth and
 * kMaxItems.
 */
#include "xctrl/XTreeXml.h"

#include <charconv>
#include <string>
#include <utility>

namespace {

// Thrown inside the parser only; ParseTreeXml turns it into "nothing".
struct Malformed {};

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // MB_ERR_INVALID_CHARS makes invalid UTF-8 return 0 instead of being replaced, so such input is
  // refused here.
  const int chars = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (chars <= 0) throw Malformed{};
  std::wstring wide(static_cast<std::size_t>(chars), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), chars);
  // A NUL anywhere in the decoded text is refused as well.
  if (wide.find(L'\0') != std::wstring::npos) throw Malformed{};
  return wide;
}

void AppendCodePoint(std::wstring& out, unsigned long code) {
  // Zero, values past the Unicode range and lone surrogate values are refused.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) throw Malformed{};
  if (code < 0x10000) {
    out += static_cast<wchar_t>(code);
  } else {
    // Code points above 0xFFFF become a surrogate pair. For 0x1F600, subtracting 0x10000 gives
    // 0xF600, which yields 0xD83D and then 0xDE00.
    code -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (code >> 10));
    out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
  }
}

template <typename T>
std::optional<T> ParseNumber(std::wstring_view value, int base = 10) {
  std::string narrow;
  for (wchar_t c : value) {
    // from_chars reads narrow characters, so any non-ASCII character fails here before conversion.
    if (c > 0x7F) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  T number{};
  const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), number, base);
  // The whole text must be consumed, so "12x", an empty value, a sign from_chars refuses, or a
  // value out of range for T all give nothing. Base 16 accepts no 0x prefix.
  if (error != std::errc{} || end != narrow.data() + narrow.size() || narrow.empty()) return std::nullopt;
  return number;
}

// Replaces the five predefined entities and character references.
std::wstring Unescape(std::wstring_view raw) {
  std::wstring out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != L'&') {
      out += raw[i];
      continue;
    }
    // The entity runs to the next ';' after the '&'; if there is no ';' at all, the text is
    // malformed.
    const std::size_t end = raw.find(L';', i);
    if (end == std::wstring_view::npos) throw Malformed{};
    const std::wstring_view entity = raw.substr(i + 1, end - i - 1);
    if (entity == L"lt") out += L'<';
    else if (entity == L"gt") out += L'>';
    else if (entity == L"amp") out += L'&';
    else if (entity == L"quot") out += L'"';
    else if (entity == L"apos") out += L'\'';
    else if (entity.size() > 1 && entity[0] == L'#') {
      // Only a lowercase x marks hex. Both "&#x41;" and "&#65;" give 'A', while "&#X41;" fails as
      // a decimal number.
      const bool hex = entity[1] == L'x';
      const auto code = ParseNumber<unsigned long>(entity.substr(hex ? 2 : 1), hex ? 16 : 10);
      if (!code) throw Malformed{};
      AppendCodePoint(out, *code);
    } else {
      throw Malformed{};
    }
    // The loop's ++i then resumes just after the ';'.
    i = end;
  }
  return out;
}

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
bool IsNameChar(wchar_t c) {
  // Every character above 0x7F counts as a name character, so non-ASCII names pass without further
  // checks.
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
         c == L'_' || c == L':' || c == L'.' || c > 0x7F;
}

std::optional<bool> ParseFlag(std::wstring_view value) {
  if (value == L"true" || value == L"1" || value == L"yes") return true;
  if (value == L"false" || value == L"0" || value == L"no") return false;
  return std::nullopt;
}

std::optional<COLORREF> ParseColor(std::wstring_view value) {
  // Exactly six hex digits are needed after an optional '#'. "#FF8000" gives RGB(255, 128, 0); any
  // other length gives nothing.
  if (!value.empty() && value[0] == L'#') value.remove_prefix(1);
  if (value.size() != 6) return std::nullopt;
  const auto rgb = ParseNumber<unsigned long>(value, 16);
  if (!rgb) return std::nullopt;
  return RGB((*rgb >> 16) & 0xFF, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
}

// Unknown attribute names are ignored, and a repeated attribute keeps its last value. Unreadable
// values fall back to defaults: id 0, flags false, enabled true, image -1 and note width 0. An
// unreadable colour clears that colour.
void ApplyAttribute(XTreeItem& item, std::wstring_view name, const std::wstring& value) {
  if (name == L"name") item.name = value;
  else if (name == L"id") item.id = ParseNumber<DWORD_PTR>(value).value_or(0);
  else if (name == L"separator") item.separator = ParseFlag(value).value_or(false);
  else if (name == L"checked") item.checked = ParseFlag(value).value_or(false);
  else if (name == L"enabled") item.enabled = ParseFlag(value).value_or(true);
  else if (name == L"text-color") item.textColor = ParseColor(value);
  else if (name == L"text-background-color") item.textBackgroundColor = ParseColor(value);
  else if (name == L"image") item.image = ParseNumber<int>(value).value_or(-1);
  else if (name == L"note") item.note = value;
  else if (name == L"note-width") item.noteWidth = ParseNumber<int>(value).value_or(0);
}

// A recursive-descent reader over the whole document, which it holds as
// UTF-16. Every step checks the remaining length first.
class Reader {
 public:
  explicit Reader(std::wstring text) : text_(std::move(text)) {}

  // Accepts an optional byte order mark, then comments and processing instructions, then exactly
  // one root element, then only more of the same until the end. The root counts as depth 1.
  std::vector<XTreeItem> Document() {
    if (Peek(L"\xFEFF")) ++at_;
    SkipMisc();
    if (!Peek(L"<")) throw Malformed{};
    std::vector<XTreeItem> top;
    Element(top, 1);
    SkipMisc();
    if (at_ != text_.size()) throw Malformed{};
    return top;
  }

 private:
  // substr clamps at the end of the text, so near the end a shorter remainder just compares
  // unequal.
  bool Peek(std::wstring_view what) const { return std::wstring_view(text_).substr(at_, what.size()) == what; }

  void Expect(std::wstring_view what) {
    if (!Peek(what)) throw Malformed{};
    at_ += what.size();
  }

  void SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }

  // Jumps past the first terminator after at_. An unterminated comment or instruction is
  // malformed.
  void SkipPast(std::wstring_view end) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::wstring::npos) throw Malformed{};
    at_ = found + end.size();
  }

  // Whitespace, comments and processing instructions between elements.
  void SkipMisc() {
    for (;;) {
      SkipSpace();
      if (Peek(L"<!--")) SkipPast(L"-->");
      else if (Peek(L"<?")) SkipPast(L"?>");
      else if (Peek(L"<!")) throw Malformed{};  // DTDs and CDATA are not accepted
      else return;
    }
  }

  std::wstring_view Name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    // An empty name is malformed, which also catches a '<' followed by a space.
    if (at_ == start) throw Malformed{};
    return std::wstring_view(text_).substr(start, at_ - start);
  }

  std::wstring AttributeValue() {
    // Values may use either quote and end at the next matching quote. A raw '<' inside is refused
    // before entities are replaced.
    if (at_ >= text_.size() || (text_[at_] != L'"' && text_[at_] != L'\'')) throw Malformed{};
    const wchar_t quote = text_[at_++];
    const std::size_t end = text_.find(quote, at_);
    if (end == std::wstring::npos) throw Malformed{};
    const std::wstring_view raw = std::wstring_view(text_).substr(at_, end - at_);
    if (raw.find(L'<') != std::wstring_view::npos) throw Malformed{};
    at_ = end + 1;
    return Unescape(raw);
  }

  // One element at `at_`; an <item> is appended to `siblings`, any other
  // element passes its items on to `siblings`.
  void Element(std::vector<XTreeItem>& siblings, int depth) {
    if (depth > kMaxDepth) throw Malformed{};
    Expect(L"<");
    const std::wstring_view tag = Name();
    const bool isItem = tag == L"item";
    XTreeItem item;
    // items_ counts item elements over the whole document and is checked as each one opens.
    if (isItem && ++items_ > kMaxItems) throw Malformed{};
    for (;;) {
      // Whitespace must come before each attribute, so <item a="1"b="2"> is malformed. The check
      // is taken before SkipSpace moves past the space.
      const bool spaced = at_ < text_.size() && IsSpace(text_[at_]);
      SkipSpace();
      if (Peek(L"/>") || Peek(L">")) break;
      if (!spaced) throw Malformed{};
      const std::wstring_view name = Name();
      SkipSpace();
      Expect(L"=");
      SkipSpace();
      const std::wstring value = AttributeValue();
      // Attributes on other elements are checked for syntax, then dropped.
      if (isItem) ApplyAttribute(item, name, value);
    }
    if (Peek(L"/>")) {
      at_ += 2;
    } else {
      Expect(L">");
      // Children of an item nest under it. Children of any other element join this element's own
      // list, so wrapper elements leave no trace in the tree.
      Content(isItem ? item.children : siblings, depth);
      Expect(L"</");
      // The end tag must repeat the start tag's name. Space is allowed before its '>'.
      if (Name() != tag) throw Malformed{};
      SkipSpace();
      Expect(L">");
    }
    if (isItem) siblings.push_back(std::move(item));
  }

  // Text (ignored, but its entities must be valid), comments and child
  // elements, up to the end tag.
  void Content(std::vector<XTreeItem>& items, int depth) {
    for (;;) {
      // A missing '<' means the element is never closed.
      const std::size_t open = text_.find(L'<', at_);
      if (open == std::wstring::npos) throw Malformed{};
      // The text itself is discarded, but unescaping it makes a bad entity in text fail the parse.
      Unescape(std::wstring_view(text_).substr(at_, open - at_));
      at_ = open;
      // The end tag is left for Element to read.
      if (Peek(L"</")) return;
      if (Peek(L"<!--")) SkipPast(L"-->");
      else if (Peek(L"<?")) SkipPast(L"?>");
      else if (Peek(L"<!")) throw Malformed{};
      else Element(items, depth + 1);
    }
  }

  std::wstring text_;
  // Index of the next unread character in text_.
  std::size_t at_ = 0;
  std::size_t items_ = 0;
};

}  // namespace

// Only Malformed is caught. Widening happens inside the try, so invalid UTF-8 or an embedded NUL
// also gives nothing, and empty input fails at the missing root element.
std::optional<std::vector<XTreeItem>> ParseTreeXml(std::string_view utf8) {
  try {
    return Reader(Widen(utf8)).Document();
  } catch (const Malformed&) {
    return std::nullopt;
  }
}
