#include "GifFrames.h"

#include <IL/il.h>

#include <climits>

namespace {

// DevIL keeps one bound image in global state; the guard gives it back however
// the decoding ends.
class DevilImage {
 public:
  DevilImage() {
    static const bool initialised = (ilInit(), true);
    (void)initialised;
    ilGenImages(1, &name_);
    ilBindImage(name_);
  }
  ~DevilImage() { ilDeleteImages(1, &name_); }
  DevilImage(const DevilImage&) = delete;
  DevilImage& operator=(const DevilImage&) = delete;

  // Makes image index (0 = the first) the current one. DevIL counts
  // ilActiveImage from the image that is current, so each step starts again
  // from the first.
  bool Activate(ILuint index) const {
    ilBindImage(name_);
    return ilActiveImage(index) == IL_TRUE;
  }

 private:
  ILuint name_ = 0;
};

// The current image as 8-bit RGBA (IL_UNSIGNED_BYTE: a 32-bit integer type here
// would give four bytes a channel, which PNG cannot hold) saved as a PNG file.
std::optional<std::vector<std::byte>> SaveCurrentAsPng() {
  if (!ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) return std::nullopt;
  const ILuint size = ilSaveL(IL_PNG, nullptr, 0);  // asks for the size only
  if (size == 0) return std::nullopt;
  std::vector<std::byte> png(size);
  const ILuint written = ilSaveL(IL_PNG, png.data(), size);
  if (written == 0 || written > size) return std::nullopt;
  png.resize(written);
  return png;
}

}  // namespace

std::optional<GifFrames> DecodeGifFrames(std::span<const std::byte> bytes) {
  if (bytes.empty() || bytes.size() > UINT_MAX) return std::nullopt;
  DevilImage image;
  if (!ilLoadL(IL_GIF, bytes.data(), static_cast<ILuint>(bytes.size()))) return std::nullopt;
  GifFrames frames;
  frames.width = ilGetInteger(IL_IMAGE_WIDTH);
  frames.height = ilGetInteger(IL_IMAGE_HEIGHT);
  // DevIL counts the images that follow the first one.
  const ILint count = ilGetInteger(IL_NUM_IMAGES) + 1;
  for (ILint index = 0; index < count; ++index) {
    if (!image.Activate(static_cast<ILuint>(index))) return std::nullopt;
    const ILint milliseconds = ilGetInteger(IL_IMAGE_DURATION);
    auto png = SaveCurrentAsPng();
    if (!png) return std::nullopt;
    frames.pngFrames.push_back(std::move(*png));
    frames.frameTimes.push_back(static_cast<float>(milliseconds) / 1000.0f);
  }
  return frames;
}
