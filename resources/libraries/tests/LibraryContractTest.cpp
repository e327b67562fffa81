// Every resource that the programs ask of the stock libraries is there, with
// the type they ask for, and its bytes have the form they read: frame sets
// through the engine's own stream, meshes as .x text, sounds as PCM WAV, the
// strings through LoadString on a normally loaded library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BuiltLibraries.h"
#include "LibraryIds.h"
#include "core/QN_FileLink.h"
#include "core/QN_IOF_BufferStream.h"
#include "core/ResourceBuffer.h"
#include "core/ResourceLibrary.h"

namespace {

// One resource that a program asks a library for: its id, the resource type handed to Find
// (RT_RCDATA, kKqb or kText), and a readable name that appears only in test output.
struct Expected {
  int id;
  const wchar_t* type;
  const char* use;
};

// Lets gtest print a failing parameter as its readable name and id instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Expected& e) { return out << e.use << " (" << e.id << ")"; }

// Compiled effects are looked up under RT_RCDATA; only their presence and a nonzero size are
// checked here.
const Expected kEffects[] = {
    {LORVASK_FX_FLAME_DISTORTION, RT_RCDATA, "flame distortion"},
    {LORVASK_FX_MASK_PAINTING, RT_RCDATA, "mask painting"},
    {LORVASK_FX_BACKGROUND_COPY, RT_RCDATA, "background copy"},
    {LORVASK_FX_FLICKERING_LIGHT, RT_RCDATA, "flickering light"},
    {LORVASK_FX_WAVES, RT_RCDATA, "waves"},
    {LORVASK_FX_PATTERN_BRUSH, RT_RCDATA, "pattern brush"},
    {LORVASK_FX_UNDERWATER, RT_RCDATA, "underwater"},
    {LORVASK_FX_WATER, RT_RCDATA, "water"},
    {LORVASK_FX_MOVE, RT_RCDATA, "move"},
    {LORVASK_FX_FIRE, RT_RCDATA, "fire"},
    {LORVASK_FX_EXPAND, RT_RCDATA, "expand"},
    {LORVASK_FX_RADIAL_WAVE, RT_RCDATA, "radial wave"},
    {LORVASK_FX_GLOW_FIZZ, RT_RCDATA, "glow with fizz"},
    {LORVASK_FX_DISCHARGE, RT_RCDATA, "discharge"},
    {LORVASK_FX_GLOW, RT_RCDATA, "glow without fizz"},
    {LORVASK_FX_EXPLOSION, RT_RCDATA, "explosion"},
    {LORVASK_FX_TEXT, RT_RCDATA, "text"},
};

// Pictures live under kKqb; this table also drives PictureFrameSet, which reads each one as a set
// holding a single PNG frame.
const Expected kPictures[] = {
    {LORVASK_PIC_STOCK, kKqb, "stock picture"},
    {LORVASK_PIC_BUTTERFLY_BODY, kKqb, "butterfly body"},
    {LORVASK_PIC_FLAME_LIGHT_FIRE, kKqb, "flame light fire"},
    {LORVASK_PIC_FIRE_NOISE, kKqb, "fire noise"},
    {LORVASK_PIC_GLYPHS, kKqb, "glyphs"},
    {LORVASK_PIC_GLASS_HIGHLIGHT, kKqb, "glass ball"},
    {LORVASK_PIC_GLASS_SHADE, kKqb, "glass shade"},
    {LORVASK_PIC_GLASS_STAND, kKqb, "glass stand"},
    {LORVASK_PIC_FLAME_BUMP, kKqb, "flame bump"},
    {LORVASK_PIC_CLOCK_FACE, kKqb, "clock face"},
    {LORVASK_PIC_CLOCK_HANDS, kKqb, "clock hands"},
    {LORVASK_PIC_WATER_BUMP, kKqb, "water bump"},
    {LORVASK_PIC_FIRE_SHAPE, kKqb, "fire object shape"},
    {LORVASK_PIC_FIRE_NOISE_STREAKS, kKqb, "fire noise, second shape"},
    {LORVASK_PIC_PATTERN, kKqb, "pattern brush pattern"},
    {LORVASK_PIC_BIRDS, kKqb, "birds"},
    {LORVASK_PIC_FISH, kKqb, "fish"},
    {LORVASK_PIC_GHOST, kKqb, "ghost"},
    {LORVASK_PIC_SPARKLE, kKqb, "sparkle"},
    {LORVASK_PIC_FOG, kKqb, "fog cloud"},
    {LORVASK_PIC_LIGHTNING, kKqb, "lightning bolt"},
    {LORVASK_PIC_LIGHT_RAY, kKqb, "light ray"},
    {LORVASK_PIC_RAIN_DROP, kKqb, "rain drop"},
    {LORVASK_PIC_GRASS_BLADE, kKqb, "grass blade"},
    {LORVASK_PIC_FLOWER, kKqb, "flower"},
    {LORVASK_PIC_DISCHARGE, kKqb, "sparking discharge"},
    {LORVASK_PIC_BUTTERFLY_WING, kKqb, "butterfly wing"},
    {LORVASK_PIC_LEAF, kKqb, "falling leaf"},
    {LORVASK_PIC_EXAMPLE_AQUARIUM, kKqb, "aquarium example background"},
    {LORVASK_PIC_EXAMPLE_FOREST, kKqb, "forest example background"},
    {LORVASK_PIC_EXAMPLE_MATRIX_CODE, kKqb, "matrix code example background"},
    {LORVASK_PIC_EXAMPLE_SEASCAPE, kKqb, "seascape example background"},
};

// Meshes share the kKqb type with pictures, so MeshText checks their bytes to tell them apart.
const Expected kMeshes[] = {
    {LORVASK_MESH_BUTTERFLY_BODY, kKqb, "butterfly body mesh"},
    {LORVASK_MESH_BUTTERFLY_WING, kKqb, "butterfly wing mesh"},
    {LORVASK_MESH_CLOCK, kKqb, "clock mesh"},
    {LORVASK_MESH_LEAF, kKqb, "falling leaf mesh"},
};

// Catalogues are stored as kText; only presence and a nonzero size are checked.
const Expected kCatalogues[] = {
    {LORVASK_CATALOGUE_STATIONARY, kText, "stationary objects"},
    {LORVASK_CATALOGUE_MOVING, kText, "moving objects"},
    {LORVASK_CATALOGUE_MOVING_MORE, kText, "more moving objects"},
    {LORVASK_CATALOGUE_STATIONARY_MORE, kText, "more stationary objects"},
    {LORVASK_CATALOGUE_BRUSHES, kText, "animation brushes"},
};

// Sound ids all belong to the separate sound library and are walked in a loop inside one test
// rather than as parameters.
const int kSounds[] = {LORVASK_SOUND_WAV_CHIME, LORVASK_SOUND_WAV_RAIN, LORVASK_SOUND_WAV_CHIRP};

// Copies four bytes at offset at into a uint32 through memcpy, so unaligned offsets work; the
// host's byte order decides the value. The caller must keep at + 4 within the span; the WAV test
// asserts at least 44 bytes before reading offsets up to 40.
std::uint32_t Le32(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// The size check comes first, so memcmp never reads past a span shorter than the prefix, and an
// empty span fails any non-empty prefix.
bool StartsWith(std::span<const std::byte> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

class LibraryResource : public ::testing::TestWithParam<Expected> {};

TEST_P(LibraryResource, IsPresentWithItsType) {
  // Failing here first keeps a DLL that does not map from being reported as a missing id.
  ASSERT_NE(Lorvask().Handle(), nullptr) << "Lorvask.dll does not map";
  const auto bytes = Lorvask().Find(GetParam().id, GetParam().type);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_GT(bytes->size(), 0u);
}

// One test body, four tables; the prefixes name the table in each test's output.
INSTANTIATE_TEST_SUITE_P(Effects, LibraryResource, ::testing::ValuesIn(kEffects));
INSTANTIATE_TEST_SUITE_P(Pictures, LibraryResource, ::testing::ValuesIn(kPictures));
INSTANTIATE_TEST_SUITE_P(Meshes, LibraryResource, ::testing::ValuesIn(kMeshes));
INSTANTIATE_TEST_SUITE_P(Catalogues, LibraryResource, ::testing::ValuesIn(kCatalogues));

class PictureFrameSet : public ::testing::TestWithParam<Expected> {};

// Through the engine's lookup (known library, program folder) and its
// read-only stream, exactly as a picture link loads a library picture.
TEST_P(PictureFrameSet, ReadsThroughTheEngineStream) {
  // Goes through FindLibraryResource with the library's file name, the engine's own lookup,
  // instead of the already mapped Lorvask() handle.
  const auto bytes = FindLibraryResource(L"Lorvask.dll", GetParam().id, L"KQB");
  ASSERT_TRUE(bytes.has_value());
  ResourceBuffer buffer(*bytes);
  QN_IOF_R<ResourceBuffer> stream(&buffer);
  // The stream holds the frame-time count, then the frame count, then one file link per frame.
  // Starting at -1 means the check fails unless 0 is actually read.
  int timeCount = -1;
  stream.ReadInt(timeCount);
  EXPECT_EQ(timeCount, 0) << "a still picture has no frame times";
  int frameCount = 0;
  stream.ReadInt(frameCount);
  ASSERT_EQ(frameCount, 1);
  ResourceFileLink frame;
  stream.ReadFileLink(frame);
  // The frame's bytes must be carried in the blob itself: no resource id and no module name, and
  // the blob must have a name.
  EXPECT_EQ(frame.resourceId, 0);
  EXPECT_TRUE(frame.moduleName.empty());
  EXPECT_FALSE(frame.blob.Name().empty()) << "a frame without a name would be looked up in a module";
  EXPECT_TRUE(StartsWith(frame.blob.Bytes(), "\x89PNG\r\n\x1a\n"));
  // A still picture is exactly 0, 1 and one link; anything left over means the layout is not what
  // the engine reads.
  EXPECT_EQ(buffer.Remaining(), 0u) << "bytes after the last frame";
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFrameSet, ::testing::ValuesIn(kPictures));

class MeshText : public ::testing::TestWithParam<Expected> {};

TEST_P(MeshText, IsAnXTextFile) {
  const auto bytes = Lorvask().Find(GetParam().id, kKqb);
  ASSERT_TRUE(bytes.has_value());
  // The DirectX .x header for format 3.3, text encoding, 32-bit floats.
  EXPECT_TRUE(StartsWith(*bytes, "xof 0303txt 0032"));
}

INSTANTIATE_TEST_SUITE_P(Meshes, MeshText, ::testing::ValuesIn(kMeshes));

TEST(ExampleNames, LoadWithLoadString) {
  // As the editor does: a plain LoadLibrary, then LoadString by id.
  const HMODULE module = LoadLibraryW((ProgramFolder() + L"Lorvask.dll").c_str());
  ASSERT_NE(module, nullptr);
  const auto text = [&](int id) {
    wchar_t buffer[256] = {};
    // LoadStringW writes at most 255 characters plus a terminator and returns 0 when the id has no
    // string, which yields an empty wstring.
    const int length = LoadStringW(module, static_cast<UINT>(id), buffer, 256);
    return std::wstring(buffer, length > 0 ? length : 0);
  };
  EXPECT_EQ(text(LORVASK_STR_EXAMPLE_AQUARIUM), L"Aquarium");
  EXPECT_EQ(text(LORVASK_STR_EXAMPLE_FOREST), L"Forest");
  EXPECT_EQ(text(LORVASK_STR_EXAMPLE_MATRIX_CODE), L"Matrix Code");
  EXPECT_EQ(text(LORVASK_STR_EXAMPLE_SEASCAPE), L"Seascape");
  // The wording of this string is not fixed, only that it exists.
  EXPECT_FALSE(text(LORVASK_STR_NO_FILE).empty());
  FreeLibrary(module);
}

TEST(SoundLibrary, HoldsTheSoundCatalogue) {
  ASSERT_NE(LorvaskSound().Handle(), nullptr) << "Lorvask_sound.dll does not map";
  const auto catalogue = LorvaskSound().Find(LORVASK_SOUND_CATALOGUE, kText);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_GT(catalogue->size(), 0u);
}

TEST(SoundLibrary, StockSoundsAreMonoPcm16Wav) {
  for (const int id : kSounds) {
    SCOPED_TRACE(id);
    const auto wav = LorvaskSound().Find(id, kKqb);
    ASSERT_TRUE(wav.has_value());
    // 44 bytes is a RIFF header plus a 16-byte fmt chunk and a data header; every fixed offset
    // read below lies inside it.
    ASSERT_GE(wav->size(), 44u);
    EXPECT_TRUE(StartsWith(*wav, "RIFF"));
    // The RIFF size counts everything after its first 8 bytes.
    EXPECT_EQ(Le32(*wav, 4), wav->size() - 8);
    EXPECT_EQ(std::memcmp(wav->data() + 8, "WAVEfmt ", 8), 0);
    // The dword at 20 packs the format tag (low 16 bits, 1 for PCM) and the channel count (high 16
    // bits).
    EXPECT_EQ(Le32(*wav, 20) & 0xFFFF, 1u) << "PCM";
    EXPECT_EQ(Le32(*wav, 20) >> 16, 1u) << "mono";
    // The high 16 bits of the dword at 32 are bits per sample.
    EXPECT_EQ(Le32(*wav, 32) >> 16, 16u) << "bits per sample";
    EXPECT_EQ(std::memcmp(wav->data() + 36, "data", 4), 0);
    // The data size equal to size minus 44 means the fmt chunk is exactly 16 bytes and no other
    // chunk follows the samples.
    EXPECT_EQ(Le32(*wav, 40), wav->size() - 44);
    EXPECT_GT(Le32(*wav, 40), 22050u) << "half a second at least";
    std::int16_t loudest = 0;
    // at + 1 < size stops before a trailing odd byte, so every memcpy reads a whole sample.
    for (std::size_t at = 44; at + 1 < wav->size(); at += 2) {
      std::int16_t sample = 0;
      std::memcpy(&sample, wav->data() + at, 2);
      loudest = std::max<std::int16_t>(loudest, static_cast<std::int16_t>(std::abs(sample)));
    }
    EXPECT_GT(loudest, 8000) << "not silent";
  }
}

}  // namespace
