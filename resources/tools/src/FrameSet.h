// The stored form of a library picture: a frame set.
//
//   int32 n; n float frame times (seconds); int32 m; m file link records.
//   file link record: int32 resource id; archive string module name; blob.
//   blob: int32 size; size bytes (a PNG file); archive string name.
//   archive string: FF FE FF, then the length in UTF-16 units (one byte below
//   255, else FF and 16 bits below 0xFFFE, else FF FF FF and 32 bits), then
//   the UTF-16LE units. All numbers little-endian.
//
// A still picture has no frame times and one frame. Its frame record carries
// no resource id and no module, only a named blob with the bytes: a record
// without a name would send the reader to a module for its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter {
 public:
  void Int32(std::int32_t value);
  void Float(float value);
  void ArchiveString(std::wstring_view text);
  void Bytes(const std::vector<std::uint8_t>& bytes);

  const std::vector<std::uint8_t>& Result() const { return bytes_; }

 private:
  void Little(std::uint64_t value, int count);

  std::vector<std::uint8_t> bytes_;
};

struct Frame {
  std::wstring name;
  std::vector<std::uint8_t> png;
};

std::vector<std::uint8_t> EncodeFrameSet(const std::vector<float>& frameTimes, const std::vector<Frame>& frames);
