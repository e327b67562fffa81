// Keys of the document's resource tables.
//
// ResourceKey {name, stamp}: what a link names (a file path with its modification
// time, a library file name with a resource id, or a name with a serial number).
// Ordered by name, code unit by code unit, then by stamp as a signed number. On a
// stream: name (string), stamp (64-bit integer). An empty name names nothing.
//
// MaskKey {GUID, name, flag}: a mask picture. Ordered by the GUID's 16 bytes as
// they lie in memory, and only by them. On a stream: the GUID in its 38-character
// registry form ("{8-4-4-4-12}", upper-case hexadecimal), name (string), flag
// (bool).
#pragma once

#include <windows.h>

#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>

#include "QN_IOF_Virtual.h"
#include "QN_String.h"

struct ResourceKey {
  qn_string name;
  std::int64_t stamp = 0;

  bool IsEmpty() const { return name.empty(); }

  friend bool operator==(const ResourceKey&, const ResourceKey&) = default;
  friend std::strong_ordering operator<=>(const ResourceKey& a, const ResourceKey& b);
};

void WriteResourceKey(QN_IOF_Virtual& stream, const ResourceKey& key);
ResourceKey ReadResourceKey(QN_IOF_Virtual& stream);

struct MaskKey {
  GUID id{};
  qn_string name;
  bool flag = false;

  friend bool operator==(const MaskKey& a, const MaskKey& b) {
    return std::memcmp(&a.id, &b.id, sizeof(GUID)) == 0 && a.name == b.name && a.flag == b.flag;
  }
};

struct MaskKeyOrder {
  bool operator()(const MaskKey& a, const MaskKey& b) const {
    return std::memcmp(&a.id, &b.id, sizeof(GUID)) < 0;
  }
};

void WriteMaskKey(QN_IOF_Virtual& stream, const MaskKey& key);
MaskKey ReadMaskKey(QN_IOF_Virtual& stream);

// The 38-character registry form of a GUID, and back; the reverse accepts only
// that form (hexadecimal digits of either case) and nothing else.
qn_string GuidToText(const GUID& id);
std::optional<GUID> GuidFromText(const qn_string& text);
