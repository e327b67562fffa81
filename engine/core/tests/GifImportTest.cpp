// Importing picture files into the document without a device: animated GIFs
// become one PNG frame record per image with the images' display times, other
// files one record with their bytes; and none of it touches the C runtime's
// random sequence.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ResourceTestSupport.h"
#include "UserPick.h"
#include "core/DocPictures.h"
#include "core/GifFrames.h"
#include "core/LinkKeys.h"
#include "core/QN_DocResManager.h"

namespace {

constexpr std::uint32_t kPalette[4] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// Sixteen copies of one palette index, so every pixel of a 4 by 4 image has that index.
std::vector<std::uint8_t> Filled(std::uint8_t index) { return std::vector<std::uint8_t>(16, index); }

// GIF delays count hundredths of a second, so these three images should come out as 0.1, 0.2 and
// 0.5 seconds.
Bytes ThreeImageGif() {
  return MakeGif(4, 4, kPalette, {{Filled(1), 10}, {Filled(2), 20}, {Filled(3), 50}});
}

// Checks the PNG signature, then reads the big-endian width and height at offsets 16 and 20, after
// the first chunk's length and type. The 24-byte minimum keeps both reads inside the buffer.
bool IsPngOf(const std::vector<std::byte>& png, std::uint32_t width, std::uint32_t height) {
  const Bytes signature = B({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  if (png.size() < 24 || !std::equal(signature.begin(), signature.end(), png.begin())) return false;
  const auto be32 = [&](std::size_t at) {
    return (std::to_integer<std::uint32_t>(png[at]) << 24) | (std::to_integer<std::uint32_t>(png[at + 1]) << 16) |
           (std::to_integer<std::uint32_t>(png[at + 2]) << 8) | std::to_integer<std::uint32_t>(png[at + 3]);
  };
  return be32(16) == width && be32(20) == height;  // the IHDR chunk
}

// Seeds and draws three numbers, then seeds again with the same value. The numbers drawn after the
// import match only if neither the GIF load nor the blob link called rand or srand in between.
TEST(PictureImport, LeavesTheRandomSequenceAlone) {
  constexpr unsigned kSeed = 4242;
  std::srand(kSeed);
  const int expected[3] = {std::rand(), std::rand(), std::rand()};
  std::srand(kSeed);
  const NamedTempFile file(L".gif", ThreeImageGif());
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  LoadPictureIntoDocument(KeyFromPath(file.Path()), manager);
  MakeImageLinkFromBlob(QN_FileLink(L"blob", MakeSolidBmp(2, 2, kBlue)), manager);
  const int got[3] = {std::rand(), std::rand(), std::rand()};
  EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(expected)));
}

struct GifCase {
  std::string name;
  Bytes gif;
  std::vector<float> times;
};

TEST(GifFrames, EveryImageIsAFrameWithItsTime) {
  // Each case pairs delays with the seconds they should become: 7 gives 0.07 and 100 gives 1.0. A
  // still image with delay 0 still yields one frame, with time 0.
  const GifCase cases[] = {
      {"three images", ThreeImageGif(), {0.1f, 0.2f, 0.5f}},
      {"two images", MakeGif(4, 4, kPalette, {{Filled(3), 7}, {Filled(0), 100}}), {0.07f, 1.0f}},
      {"still", MakeGif(4, 4, kPalette, {{Filled(2), 0}}), {0.0f}},
  };
  for (const GifCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto frames = DecodeGifFrames(c.gif);
    ASSERT_TRUE(frames.has_value());
    EXPECT_EQ(frames->width, 4);
    EXPECT_EQ(frames->height, 4);
    ASSERT_EQ(frames->pngFrames.size(), c.times.size());
    ASSERT_EQ(frames->frameTimes.size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      EXPECT_FLOAT_EQ(frames->frameTimes[i], c.times[i]);
      EXPECT_TRUE(IsPngOf(frames->pngFrames[i], 4, 4));
    }
  }
}

// Bytes that are not a GIF, no bytes at all, and a GIF cut after its first 20 bytes must each give
// an empty result rather than partial frames.
TEST(GifFrames, BytesThatAreNoGifGiveNothing) {
  EXPECT_FALSE(DecodeGifFrames(MakeSolidBmp(2, 2, kRed)).has_value());
  EXPECT_FALSE(DecodeGifFrames({}).has_value());
  const Bytes gif = ThreeImageGif();
  EXPECT_FALSE(DecodeGifFrames(Bytes(gif.begin(), gif.begin() + 20)).has_value());
}

TEST(PictureImport, GifBecomesOneFrameRecordPerImageWithItsTimes) {
  const NamedTempFile file(L".GIF", ThreeImageGif());
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const ResourceKey key = KeyFromPath(file.Path());
  const TextureList* textures = LoadPictureIntoDocument(key, manager);
  ASSERT_NE(textures, nullptr);
  EXPECT_EQ(textures->frameTimes, (std::vector<float>{0.1f, 0.2f, 0.5f}));
  EXPECT_FALSE(textures->HasTextures());  // no device
  EXPECT_EQ(textures->width, 4);
  EXPECT_EQ(textures->aspect, 1.0f);
  // Before the link is added, the frame records sit only in the manager's working set, under the
  // file's path key.
  const FrameRecords& records = manager.Table().workingSet.at(key);
  ASSERT_EQ(records.size(), 3u);
  // Each image becomes its own PNG record named BUFFER, tied to no library resource (id 0).
  for (const ResourceFileLink& record : records) {
    EXPECT_EQ(record.blob.Name(), L"BUFFER");
    EXPECT_EQ(record.resourceId, 0);
    EXPECT_TRUE(IsPngOf(std::vector<std::byte>(record.blob.Bytes().begin(), record.blob.Bytes().end()), 4, 4));
  }
  // Adding the link copies the three frames into the frame table and their times into the
  // frame-time table.
  manager.AddLinkToDocument(key);
  EXPECT_EQ(manager.Table().frameTable.at(key).size(), 3u);
  EXPECT_EQ(manager.Table().frameTimeTable.at(key), (std::vector<float>{0.1f, 0.2f, 0.5f}));
}

TEST(PictureImport, OtherFileBecomesOneRecordWithItsBytesAndNoTimes) {
  const Bytes bmp = MakeSolidBmp(2, 2, kRed);
  // The bytes are a BMP under a .png name. The single record keeps them exactly as read, named by
  // the file's path, with no module.
  const NamedTempFile file(L".png", bmp);
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const ResourceKey key = KeyFromPath(file.Path());
  const TextureList* textures = LoadPictureIntoDocument(key, manager);
  ASSERT_NE(textures, nullptr);
  EXPECT_TRUE(textures->frameTimes.empty());
  EXPECT_EQ(manager.Table().workingSet.at(key),
            (FrameRecords{ResourceFileLink{QN_FileLink(file.Path(), bmp), 0, L""}}));
  manager.AddLinkToDocument(key);
  // A picture without times gets no frame-time entry at all, not an empty one.
  EXPECT_FALSE(manager.Table().frameTimeTable.contains(key));
}

TEST(PictureImport, GifThatCannotBeDecodedIsKeptAsItsBytes) {
  // A GIF signature followed by one byte. Decoding fails, so the load falls back to one record
  // holding the raw bytes.
  const Bytes broken = B({'G', 'I', 'F', '8', '9', 'a', 1});
  const NamedTempFile file(L".gif", broken);
  PickInOpenDialog(file.Path());
  QN_DocResManager manager;
  const ResourceKey key = KeyFromPath(file.Path());
  LoadPictureIntoDocument(key, manager);
  EXPECT_EQ(manager.Table().workingSet.at(key),
            (FrameRecords{ResourceFileLink{QN_FileLink(file.Path(), broken), 0, L""}}));
}


}  // namespace
