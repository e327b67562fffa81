// PNG encoding of a drawn picture, in memory, through libpng.
#pragma once

#include <cstdint>
#include <vector>

#include "Image.h"

enum class PngChannels { Rgb, Rgba };

// Throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodePng(const Image& image, PngChannels channels);
