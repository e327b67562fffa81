/*
 * Implements the ordering and stream form of the resource keys, and the GUID text conversion. A
 * mask key's GUID travels as its registry text, which is checked strictly on the way back in.
 */
#include "ResourceKey.h"

#include <objbase.h>

#include <algorithm>

#include "StreamChecks.h"

namespace {

// Two braces, 32 hexadecimal digits and 4 dashes make 38.
constexpr std::size_t kGuidTextLength = 38;

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Checked here because the system
// parser also takes other texts (program identifiers, looked up in the registry).
bool IsGuidText(const qn_string& text) {
  if (text.size() != kGuidTextLength || text.front() != L'{' || text.back() != L'}') return false;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    // The opening brace is at index 0 and the closing one at 37. Dashes sit at 9, 14, 19 and 24,
    // and every other inner index must be a hexadecimal digit, so the first dash follows eight
    // digits.
    const bool dashPlace = i == 9 || i == 14 || i == 19 || i == 24;
    if (dashPlace ? text[i] != L'-' : !IsHexDigit(text[i])) return false;
  }
  return true;
}

}  // namespace

// Names decide first, so {"a", 9} comes before {"b", 1}; stamps only break ties between equal
// names.
std::strong_ordering operator<=>(const ResourceKey& a, const ResourceKey& b) {
  // Code units compare as unsigned 16-bit values.
  const auto byName = std::lexicographical_compare_three_way(
      a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](wchar_t x, wchar_t y) {
        return static_cast<std::uint16_t>(x) <=> static_cast<std::uint16_t>(y);
      });
  if (byName != 0) return byName;
  return a.stamp <=> b.stamp;
}

void WriteResourceKey(QN_IOF_Virtual& stream, const ResourceKey& key) {
  stream.WriteString(key.name);
  stream.WriteInt64(key.stamp);
}

ResourceKey ReadResourceKey(QN_IOF_Virtual& stream) {
  ResourceKey key;
  stream.ReadString(key.name);
  stream.ReadInt64(key.stamp);
  return key;
}

qn_string GuidToText(const GUID& id) {
  wchar_t text[kGuidTextLength + 1] = {};
  // The buffer holds the 38 characters and the terminator, and is zeroed so the text always ends.
  StringFromGUID2(id, text, static_cast<int>(std::size(text)));
  return text;
}

std::optional<GUID> GuidFromText(const qn_string& text) {
  GUID id{};
  // The shape check runs first, so a program identifier never reaches the registry lookup in
  // CLSIDFromString.
  if (!IsGuidText(text) || FAILED(CLSIDFromString(text.c_str(), &id))) return std::nullopt;
  return id;
}

void WriteMaskKey(QN_IOF_Virtual& stream, const MaskKey& key) {
  stream.WriteString(GuidToText(key.id));
  stream.WriteString(key.name);
  stream.WriteBool(key.flag);
}

MaskKey ReadMaskKey(QN_IOF_Virtual& stream) {
  MaskKey key;
  qn_string text;
  stream.ReadString(text);
  const auto id = GuidFromText(text);
  // A text that GuidFromText refuses goes to FailRead before the name and flag are read.
  if (!id) FailRead(stream, "malformed mask key");
  key.id = *id;
  stream.ReadString(key.name);
  stream.ReadBool(key.flag);
  return key;
}
