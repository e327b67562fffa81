// The cross-built libraries are linked and do what the programs ask of them:
// DevIL reads every image of an animated GIF and writes PNG into memory, libpng
// reads that PNG back, and zlib, libjpeg and libid3tag answer.
#include <IL/il.h>
#include <gtest/gtest.h>
#include <id3tag.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// LZW data of a 2-colour image with minimum code size 2. A clear code before
// every second pixel keeps all codes 3 bits wide, so no dictionary is needed.
std::vector<unsigned char> LzwCodes(const std::vector<int>& pixels)
{
    std::vector<int> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(pixels[i]);
    }
    codes.push_back(5);
    std::vector<unsigned char> bytes((codes.size() * 3 + 7) / 8);
    for (size_t i = 0; i < codes.size(); ++i)
        for (int bit = 0; bit < 3; ++bit)
            if (codes[i] >> bit & 1)
                bytes[(i * 3 + bit) / 8] |= static_cast<unsigned char>(1 << ((i * 3 + bit) % 8));
    return bytes;
}

// A 4 x 4 GIF of `frames` images, alternately red and blue, each shown for
// `delay` hundredths of a second.
std::vector<unsigned char> MakeAnimatedGif(int frames, int delay)
{
    std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0,
                                      0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};
    for (int i = 0; i < frames; ++i) {
        const unsigned char header[] = {0x21, 0xF9, 4, 0, static_cast<unsigned char>(delay), 0, 0, 0,
                                        0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0, 2};
        gif.insert(gif.end(), std::begin(header), std::end(header));
        const auto data = LzwCodes(std::vector<int>(16, i % 2));
        gif.push_back(static_cast<unsigned char>(data.size()));
        gif.insert(gif.end(), data.begin(), data.end());
        gif.push_back(0);
    }
    gif.push_back(0x3B);
    return gif;
}

TEST(ThirdParty, DevilReadsEveryGifFrameAndWritesPngIntoMemory)
{
    ilInit();
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    const auto gif = MakeAnimatedGif(3, 10);
    ASSERT_TRUE(ilLoadL(IL_GIF, gif.data(), static_cast<ILuint>(gif.size()))) << std::hex << ilGetError();
    EXPECT_EQ(ilGetInteger(IL_IMAGE_WIDTH), 4);
    EXPECT_EQ(ilGetInteger(IL_NUM_IMAGES), 2); // DevIL counts the images after the first
    ASSERT_TRUE(ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE));
    const ILuint size = ilSaveL(IL_PNG, nullptr, 0);
    ASSERT_GT(size, 8u);
    std::vector<unsigned char> png(size);
    ASSERT_EQ(ilSaveL(IL_PNG, png.data(), size), size);
    EXPECT_EQ(png_sig_cmp(png.data(), 0, 8), 0);
    ilDeleteImages(1, &image);
}

TEST(ThirdParty, CompressionJpegAndId3LibrariesAnswer)
{
    EXPECT_STREQ(zlibVersion(), ZLIB_VERSION);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_destroy_compress(&info);
    id3_tag* tag = id3_tag_new();
    ASSERT_NE(tag, nullptr);
    id3_tag_delete(tag);
}

} // namespace
