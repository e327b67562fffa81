/*
 * Builds the inputs that the link and resource tests read, all as Bytes: BMP and GIF files
 * assembled byte by byte, a text .x cube, and "KQB" picture frame sets. NamedTempFile writes such
 * bytes to a file in the temporary folder under a name unique to the process and call, can set its
 * last write time, and deletes it when destroyed. FixtureCodeRan turns a library path into an
 * event name and only checks whether that event exists. TwoFramePictureBytes rebuilds, with
 * FrameSetBytes and MakeSolidBmp, the frame set that fixture resource 20 holds, so tests can
 * compare read pictures against it.
 */
#include "ResourceTestSupport.h"

#include "core/ProgramPath.h"

#include <atomic>
#include <cstring>

namespace {

// Narrows an int to the 16-bit little-endian fields that GIF uses for sizes and delays.
Bytes Le16s(int value) { return Le16(static_cast<std::uint16_t>(value)); }

// LZW data of one image with the minimum code size 2: a clear code before every
// two pixels keeps the table from growing, so every code stays 3 bits wide and
// each pixel is its own literal code.
Bytes LzwBlocks(const std::vector<std::uint8_t>& indices) {
  // With minimum code size 2, the literals are 0 to 3, clear is 4 and end is 5; all fit in 3 bits.
  constexpr int kClear = 4, kEnd = 5, kBits = 3;
  std::vector<int> codes;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) codes.push_back(kClear);
    // The mask keeps each index to a literal 0 to 3; larger indices wrap.
    codes.push_back(indices[i] & 3);
  }
  codes.push_back(kEnd);
  Bytes packed;
  unsigned accumulator = 0;
  int bits = 0;
  for (int code : codes) {
    // Codes are packed least significant bit first. For example, indices {1, 2, 3} give codes 4,
    // 1, 2, 4, 3, 5, which pack to bytes 0x8C, 0xB8, 0x02.
    accumulator |= static_cast<unsigned>(code) << bits;
    bits += kBits;
    while (bits >= 8) {
      packed.push_back(static_cast<std::byte>(accumulator & 0xFF));
      accumulator >>= 8;
      bits -= 8;
    }
  }
  // Flushes the last partial byte. In the example, the final 2 bits of the end code give 0x02.
  if (bits > 0) packed.push_back(static_cast<std::byte>(accumulator & 0xFF));
  Bytes blocks = B({2});  // minimum code size
  // Data is split into sub-blocks of at most 255 bytes, each preceded by its length. The example
  // becomes {2, 3, 0x8C, 0xB8, 0x02, 0}.
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, packed.size() - at);
    blocks.push_back(static_cast<std::byte>(length));
    blocks.insert(blocks.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                  packed.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  // A zero-length sub-block ends the image data.
  return blocks + B({0});
}

}  // namespace

Bytes MakeBmp(int width, int height, std::uint32_t (*colour)(int x, int y)) {
  // Rows are padded to a multiple of 4 bytes. Width 2 gives 6 pixel bytes, rounded up to 8.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  Bytes pixels;
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    Bytes row;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = colour(x, y);
      // Pixels are stored blue, green, red, the reverse of the 0xRRGGBB input.
      row = row + B({static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>((rgb >> 16) & 0xFF)});
    }
    // Grows the row to rowBytes, which appends the padding bytes.
    row.resize(static_cast<std::size_t>(rowBytes));
    pixels = pixels + row;
  }
  const Bytes info = Le32(40) + Le32(static_cast<std::uint32_t>(width)) + Le32(static_cast<std::uint32_t>(height)) +
                     Le16(1) + Le16(24) + Le32(0) + Le32(static_cast<std::uint32_t>(pixels.size())) + Le32(2835) +
                     Le32(2835) + Le32(0) + Le32(0);
  // The file size is the 14-byte file header, the 40-byte info header and the pixels; 54 is where
  // the pixels begin.
  const Bytes head = B({'B', 'M'}) + Le32(static_cast<std::uint32_t>(14 + info.size() + pixels.size())) + Le16(0) +
                     Le16(0) + Le32(54);
  return head + info + pixels;
}

Bytes MakeSolidBmp(int width, int height, std::uint32_t rgb) {
  // A captureless lambda is needed to convert to MakeBmp's function pointer, so the colour is
  // passed through this per-thread static instead of a capture.
  static thread_local std::uint32_t solid = 0;
  solid = rgb;
  return MakeBmp(width, height, [](int, int) { return solid; });
}

Bytes MakeGif(int width, int height, const std::uint32_t (&palette)[4], const std::vector<GifImage>& images) {
  // Global colour table of 4 entries, 8 bits of colour resolution.
  Bytes gif = B({'G', 'I', 'F', '8', '9', 'a'}) + Le16s(width) + Le16s(height) + B({0xF1, 0, 0});
  for (std::uint32_t rgb : palette)
    gif = gif + B({static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)});
  if (images.size() > 1)
    gif = gif + B({0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
  for (const GifImage& image : images) {
    // Graphic control: disposal "leave in place", the delay, no transparency.
    gif = gif + B({0x21, 0xF9, 4, 0x04}) + Le16s(image.delayCentiseconds) + B({0, 0});
    // The image descriptor places each image at 0,0 with the full screen size and no local colour
    // table.
    gif = gif + B({0x2C}) + Le16s(0) + Le16s(0) + Le16s(width) + Le16s(height) + B({0});
    gif = gif + LzwBlocks(image.indices);
  }
  return gif + B({0x3B});
}

Bytes CubeXFile() {
  const std::string text =
      "xof 0303txt 0032\n"
      "Mesh Cube {\n"
      " 8;\n"
      " -1.0;-1.0;-1.0;,\n"
      " 1.0;-1.0;-1.0;,\n"
      " 1.0;1.0;-1.0;,\n"
      " -1.0;1.0;-1.0;,\n"
      " -1.0;-1.0;1.0;,\n"
      " 1.0;-1.0;1.0;,\n"
      " 1.0;1.0;1.0;,\n"
      " -1.0;1.0;1.0;;\n"
      " 12;\n"
      " 3;0,2,1;,\n 3;0,3,2;,\n 3;4,5,6;,\n 3;4,6,7;,\n"
      " 3;0,1,5;,\n 3;0,5,4;,\n 3;3,7,6;,\n 3;3,6,2;,\n"
      " 3;0,4,7;,\n 3;0,7,3;,\n 3;1,2,6;,\n 3;1,6,5;;\n"
      " MeshTextureCoords {\n"
      "  8;\n"
      "  0.0;0.0;,\n 1.0;0.0;,\n 1.0;1.0;,\n 0.0;1.0;,\n"
      "  0.0;0.0;,\n 1.0;0.0;,\n 1.0;1.0;,\n 0.0;1.0;;\n"
      " }\n"
      "}\n";
  Bytes bytes(text.size());
  // Copies the text byte for byte, with no terminating NUL.
  std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

// --- files -------------------------------------------------------------------

NamedTempFile::NamedTempFile(const std::wstring& extension, const Bytes& contents) {
  // The counter and the process id together keep names distinct across calls and across test
  // processes.
  static std::atomic<unsigned> serial{0};
  wchar_t folder[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, folder);
  path_ = std::wstring(folder) + L"orvendel_links_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
          std::to_wstring(serial++) + extension;
  WriteFileBytes(path_, contents);
}

NamedTempFile::~NamedTempFile() { DeleteFileW(path_.c_str()); }

void NamedTempFile::SetModificationTime(std::int64_t seconds) const {
  // Converts Unix seconds to FILETIME: 100-ns ticks plus the tick count between the two epochs.
  // Seconds 0 gives exactly that offset.
  const std::int64_t ticks = seconds * 10000000 + 116444736000000000;
  FILETIME time{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
  HANDLE file = CreateFileW(path_.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  // Null creation and access times leave those times unchanged; only the last write time is set.
  SetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
}

// --- the fixture libraries ---------------------------------------------------

std::wstring TestProgramFolder() { return ProgramFolder(); }

bool FixtureCodeRan(const std::wstring& libraryPath) {
  std::wstring name = L"OrvendelFixtureRan_";
  // Backslash, colon and slash are replaced so the path forms a single object name. C:\x\a.dll
  // becomes OrvendelFixtureRan_C__x_a.dll.
  for (wchar_t c : libraryPath) name += (c == L'\\' || c == L':' || c == L'/') ? L'_' : c;
  HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, name.c_str());
  // Only an event that already exists counts as a run; this call never creates one.
  if (!event) return false;
  CloseHandle(event);
  return true;
}

// The two counts are written separately, so times and frames need not match in number.
Bytes FrameSetBytes(const std::vector<float>& times, const std::vector<Bytes>& frames) {
  Bytes bytes = Le32(static_cast<std::uint32_t>(times.size()));
  for (float time : times) {
    std::uint32_t bits = 0;
    // memcpy takes the float's bit pattern without breaking aliasing rules. For example, 0.25f is
    // written as 0x3E800000.
    std::memcpy(&bits, &time, sizeof bits);
    bytes = bytes + Le32(bits);
  }
  bytes = bytes + Le32(static_cast<std::uint32_t>(frames.size()));
  for (const Bytes& frame : frames) bytes = bytes + Le32(0) + StringBytes(L"") + BlobBytes(frame, L"");
  return bytes;
}

Bytes TwoFramePictureBytes() {
  return FrameSetBytes({0.25f, 0.5f}, {MakeSolidBmp(2, 2, kRed), MakeSolidBmp(2, 2, kBlue)});
}
