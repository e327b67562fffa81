// Bytes for the object tests: little-endian values, the stream's string and
// record-header forms, and records written through the archive stream and
// read back through the memory stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/QN_IOF_Virtual.h"

class CArchive;

using Bytes = std::vector<std::byte>;

Bytes Le16(std::uint16_t value);
Bytes Le32(std::uint32_t value);
Bytes Le64(std::uint64_t value);
Bytes LeFloat(float value);
Bytes operator+(Bytes a, const Bytes& b);
// The characters as bytes, without terminator.
Bytes Text(std::string_view text);

// A string as the streams store it: the Unicode marker, a one-byte length
// (the texts of these tests are short) and UTF-16 code units.
Bytes StringBytes(const std::wstring& text);
Bytes RecordHeaderBytes(const std::wstring& tag, int version);

// What write writes through the archive stream (the editor's project files).
Bytes WriteThroughArchive(const std::function<void(QN_IOF_Virtual&)>& write);
// What write writes on a storing archive itself.
Bytes WriteOnArchive(const std::function<void(CArchive&)>& write);
// Runs read on a loading archive over the bytes and returns how many bytes it
// left unread.
std::uint64_t ReadOnArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read);
// Runs read over the bytes through the memory stream (templates, the players'
// projects) and returns how many bytes it left unread.
std::uint64_t ReadThroughMemory(const Bytes& bytes, const std::function<void(QN_IOF_Virtual&)>& read);

// What an object's Write writes through the archive stream.
template <class Object>
Bytes WriteRecord(const Object& object) {
  return WriteThroughArchive([&](QN_IOF_Virtual& stream) { object.Write(stream); });
}
