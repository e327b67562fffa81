// The kit's tree XML: a document of nested <item> elements (under any root
// element) that a CXHtmlTree shows. The attributes an item may carry:
//   name                   the item's text
//   id                     a number, the item's data (0 when absent)
//   separator              "true": a separating line instead of an item
//   checked, enabled       "true"/"false" (also "1"/"0", "yes"/"no")
//   text-color,
//   text-background-color  "#RRGGBB" (or "RRGGBB")
//   image                  index into the tree's image list
//   note, note-width       a tip shown for the item and its width in pixels
// Unknown attributes and elements are skipped; an item inside another element
// belongs to the nearest enclosing item.
//
// The document comes from outside the program and is not trusted: it must be
// well-formed UTF-8 XML (matching tags, quoted attributes, known entities, no
// DTD), at most kMaxDepth elements deep and kMaxItems items large. Anything
// else is refused as a whole: ParseTreeXml returns nothing and no half-read
// tree ever reaches a control. Attribute values that do not parse keep the
// attribute's default.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct XTreeItem {
  std::wstring name;
  DWORD_PTR id = 0;
  bool separator = false;
  bool checked = false;
  bool enabled = true;
  std::optional<COLORREF> textColor;
  std::optional<COLORREF> textBackgroundColor;
  int image = -1;  // -1: the tree's default image
  std::wstring note;
  int noteWidth = 0;
  std::vector<XTreeItem> children;
};

inline constexpr int kMaxDepth = 64;
inline constexpr std::size_t kMaxItems = 100000;

// The top-level items of the document, or none when it is malformed.
std::optional<std::vector<XTreeItem>> ParseTreeXml(std::string_view utf8);
