/*
 * Turns frame times and named PNG frames into the frame-set byte layout. ByteWriter appends
 * little-endian integers, float bit patterns, length-prefixed UTF-16 strings and raw blobs to one
 * buffer. EncodeFrameSet calls it in exactly the order a reader expects.
 */
#include "FrameSet.h"

#include <cstring>
#include <stdexcept>

// Writes the low count bytes, least significant first, so 0x1234 with count 2 gives 34 12; higher
// bytes are dropped.
void ByteWriter::Little(std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteWriter::Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }

void ByteWriter::Float(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Little(bits, 4);
}

void ByteWriter::ArchiveString(std::wstring_view text) {
  const std::uint64_t length = text.size();
  bytes_.insert(bytes_.end(), {0xFF, 0xFE, 0xFF});
  // A length of exactly 255 would read as the escape byte, so it goes to the 16-bit form.
  if (length < 0xFF) {
    Little(length, 1);
  } else if (length < 0xFFFE) {
    Little(0xFF, 1);
    Little(length, 2);
  } else if (length < 0xFFFFFFFFull) {
    Little(0xFF, 1);
    Little(0xFFFF, 2);
    Little(length, 4);
  } else {
    throw std::length_error("archive string too long");
  }
  for (const wchar_t unit : text) Little(static_cast<std::uint16_t>(unit), 2);
}

void ByteWriter::Bytes(const std::vector<std::uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

std::vector<std::uint8_t> EncodeFrameSet(const std::vector<float>& frameTimes, const std::vector<Frame>& frames) {
  ByteWriter out;
  out.Int32(static_cast<std::int32_t>(frameTimes.size()));
  for (const float time : frameTimes) out.Float(time);
  out.Int32(static_cast<std::int32_t>(frames.size()));
  for (const Frame& frame : frames) {
    out.Int32(0);             // resource id: none
    out.ArchiveString(L"");   // module: none
    out.Int32(static_cast<std::int32_t>(frame.png.size()));
    out.Bytes(frame.png);
    out.ArchiveString(frame.name);
  }
  return out.Result();
}
