/*
 * Encodes a drawn Image as a PNG in memory. The pixels are first packed into 8-bit interleaved
 * rows. libpng is then given a write callback that appends to a vector and an error callback that
 * throws. On any throw, both libpng structs are freed before the exception propagates.
 */
#include "Png.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Clamps to [0, 1], then rounds. For example, 0.5 becomes 127.5, which rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rows run top to bottom with no padding, so row y starts at y * width * channels, as the write
// loop expects.
std::vector<std::uint8_t> PackRows(const Image& image, int channels) {
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(image.Width()) * image.Height() * channels);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const Rgba& c = image.At(x, y);
      rows.push_back(ToByte(c.r));
      rows.push_back(ToByte(c.g));
      rows.push_back(ToByte(c.b));
      if (channels == 4) rows.push_back(ToByte(c.a));
    }
  return rows;
}

// The io pointer is the output vector registered by png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// libpng's error handler must not return, so it throws; the catch in EncodePng frees the structs
// and rethrows.
[[noreturn]] void Fail(png_structp, png_const_charp message) { throw std::runtime_error(message); }

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, PngChannels channels) {
  const int count = channels == PngChannels::Rgba ? 4 : 3;
  std::vector<std::uint8_t> pixels = PackRows(image, count);
  std::vector<std::uint8_t> out;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
  if (!png) throw std::runtime_error("png_create_write_struct failed");
  png_infop info = png_create_info_struct(png);
  try {
    if (!info) throw std::runtime_error("png_create_info_struct failed");
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
                 count == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Level 9 is zlib's strongest compression.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y)
      png_write_row(png, pixels.data() + static_cast<std::size_t>(y) * image.Width() * count);
    png_write_end(png, info);
  } catch (...) {
    // Frees the libpng structs on the failure path before rethrowing.
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
  return out;
}
