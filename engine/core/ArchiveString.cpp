/*
 * Reads and writes wide strings in archive form. The CArchive pair delegates to the archive's own
 * string operators and cuts the result at its first NUL. The buffer and span readers share
 * DecodeUnicodeForm, which works over either cursor type.
 */
#include "ArchiveString.h"

#include <array>
#include <cstdint>
#include <new>

#include "ByteCursor.h"
#include "ResourceBuffer.h"
#include "mfc/ArchiveString.h"

namespace {

// Copies sizeof(T) bytes through the cursor, which throws on a shortfall.
template <class T, class Cursor>
T Take(Cursor& cursor) {
  T value;
  cursor.ReadExact(&value, sizeof value);
  return value;
}

// The Unicode form with a 1-, 2- or 4-byte length, from either cursor.
template <class Cursor>
qn_string DecodeUnicodeForm(Cursor& cursor) {
  const auto marker = Take<std::array<std::uint8_t, 3>>(cursor);
  if (marker != std::array<std::uint8_t, 3>{0xFF, 0xFE, 0xFF})
    throw QN_StreamError(QN_StreamError::Kind::Malformed, "string without the Unicode marker");
  // The length is read as one byte, then two, then four. For example, 0xFF followed by 256 means
  // 256 units after 3+1+2 header bytes.
  std::uint32_t length = Take<std::uint8_t>(cursor);
  if (length == 0xFF) {
    length = Take<std::uint16_t>(cursor);
    if (length == 0xFFFF) length = Take<std::uint32_t>(cursor);
  }
  // The length is checked against the bytes left before resizing, so a huge declared length fails
  // as Truncated instead of attempting the allocation.
  if (length > cursor.Remaining() / sizeof(wchar_t))
    throw QN_StreamError(QN_StreamError::Kind::Truncated, "string longer than the data");
  qn_string text;
  try {
    text.resize(length);
  } catch (const std::bad_alloc&) {
    throw QN_StreamError(QN_StreamError::Kind::OutOfMemory, "no memory for a string");
  }
  cursor.ReadExact(text.data(), text.size() * sizeof(wchar_t));
  CutAtFirstNul(text);
  return text;
}

}  // namespace

void WriteArchiveString(const qn_string& text, CArchive& archive) { archive << UpToFirstNul(text); }

// The text is read into a local first, so the target keeps its old value if the archive throws.
void ReadArchiveString(CArchive& archive, qn_string& text) {
  qn_string read;
  archive >> read;
  CutAtFirstNul(read);
  text = std::move(read);
}

void ReadArchiveStringFromBuffer(ResourceBuffer& buffer, qn_string& text) { text = DecodeUnicodeForm(buffer); }

std::size_t ParseArchiveString(std::span<const std::byte> bytes, qn_string& text) {
  ByteCursor cursor(bytes);
  text = DecodeUnicodeForm(cursor);
  // The bytes consumed are the marker, the length field and the units read.
  return static_cast<std::size_t>(cursor.Position());
}
