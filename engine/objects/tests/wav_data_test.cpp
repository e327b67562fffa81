// WAV blocks as sound files come: well-formed ones in the layouts writers
// use, and damaged ones, each either read with the right format and samples
// or refused without touching a byte outside the block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "WavBuilder.h"
#include "objects/WavData.h"

namespace {

// Cases that carry this data chunk expect exactly 400 sample bytes back, so its size is part of
// every accepted case's expectation.
const Bytes kSamples = Samples(400);
// Plain mono PCM format body reused by most cases; cutting it to 14 bytes gives a format the
// parser must refuse.
const Bytes kFormat16 = PcmFormatBody(1, 22050, 16);

// A heap copy of the block; the result must lie inside it.
std::optional<WavSound> ParseExact(const Bytes& bytes, std::unique_ptr<std::byte[]>& holder) {
  // The parser sees only the first bytes.size() bytes of this fresh allocation, so the test can
  // check afterwards that the samples point inside that exact range.
  holder = std::make_unique<std::byte[]>(bytes.size() + 1);
  std::memcpy(holder.get(), bytes.data(), bytes.size());
  // The returned sound refers into holder, which is why the caller owns holder and keeps it alive
  // while it checks the result.
  return ParseWav({holder.get(), bytes.size()});
}

// For refused cases formatBytes and sampleBytes stay 0 and are never read, since the test stops
// after checking has_value.
struct WavCase {
  std::string name;
  Bytes bytes;
  bool accepted;
  std::size_t formatBytes = 0;  // accepted: sizeof(WAVEFORMATEX) + cbSize
  std::size_t sampleBytes = 0;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const WavCase& c) { return out << c.name; }

// RIFF header, a fmt chunk and a data chunk in the usual order; the base for the cut and RIFF-size
// cases.
Bytes PlainWav() { return Riff("WAVE", Chunk("fmt ", kFormat16) + Chunk("data", kSamples)); }

Bytes Truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Overwrites bytes 4 to 7, the RIFF size field, with the size in little-endian order; the block
// must be at least 8 bytes long.
Bytes WithRiffSize(Bytes bytes, std::uint32_t size) {
  const Bytes le = Le32(size);
  std::copy(le.begin(), le.end(), bytes.begin() + 4);
  return bytes;
}

// Extra bytes after WAVEFORMATEX in the extensible layout: with the 18-byte structure, 18 + 22
// gives the forty-byte format chunk.
const std::size_t kExtensibleExtra = 22;

// Ten accepted layouts come first, then refused ones. CutInsideTheFormat keeps 12 + 8 + 10 bytes:
// the RIFF header, the fmt chunk header and 10 of the 16 format bytes.
// ExtraSizeBeyondTheFormatChunk claims 22 extra bytes where only 4 follow.
const WavCase kCases[] = {
    {"PlainPcmWithSixteenByteFormat", PlainWav(), true, sizeof(WAVEFORMATEX), 400},
    {"EighteenByteFormat",
     Riff("WAVE", Chunk("fmt ", ExtendedFormatBody(1, 22050, 16, {})) + Chunk("data", kSamples)), true,
     sizeof(WAVEFORMATEX), 400},
    {"FortyByteExtensibleFormat",
     Riff("WAVE", Chunk("fmt ", ExtensibleFormatBody(2, 44100, 16)) + Chunk("data", kSamples)), true,
     sizeof(WAVEFORMATEX) + kExtensibleExtra, 400},
    {"ListChunkBeforeFormatAndData",
     Riff("WAVE", Chunk("LIST", Text("INFOISFT") + Le32(3) + Text("abc")) + Chunk("fmt ", kFormat16) +
                      Chunk("LIST", Text("INFO")) + Chunk("data", kSamples)),
     true, sizeof(WAVEFORMATEX), 400},
    {"DataBeforeFormat", Riff("WAVE", Chunk("data", kSamples) + Chunk("fmt ", kFormat16)), true,
     sizeof(WAVEFORMATEX), 400},
    {"OddChunkWithPadByte",
     Riff("WAVE", Chunk("junk", Text("xyz")) + Chunk("fmt ", kFormat16) + Chunk("data", kSamples)), true,
     sizeof(WAVEFORMATEX), 400},
    {"OddDataSizeAtTheEndWithoutPad",
     Riff("WAVE", Chunk("fmt ", kFormat16) + Text("data") + Le32(3) + Samples(3)), true, sizeof(WAVEFORMATEX), 3},
    {"AnotherFormBeforeTheWave",
     Chunk("RIFF", Text("AVI ") + Chunk("data", Samples(10))) + PlainWav(), true, sizeof(WAVEFORMATEX), 400},
    {"RiffSizeHugeEndsAtTheBlock", WithRiffSize(PlainWav(), 0xFFFFFFF0u), true, sizeof(WAVEFORMATEX), 400},
    {"NonPcmFormatIsLeftToDirectSound",
     Riff("WAVE", Chunk("fmt ", PcmFormatBody(1, 22050, 16, WAVE_FORMAT_MPEGLAYER3)) + Chunk("data", kSamples)), true,
     sizeof(WAVEFORMATEX), 400},

    {"Empty", {}, false},
    {"ShortFile", Text("RIFF"), false},
    {"OnlyTheRiffHeader", Text("RIFF") + Le32(4) + Text("WAVE"), false},
    {"CutInsideTheFormat", Truncated(PlainWav(), 12 + 8 + 10), false},
    {"CutInsideTheData", Truncated(PlainWav(), PlainWav().size() - 1), false},
    {"DataSizeLargerThanWhatRemains",
     Riff("WAVE", Chunk("fmt ", kFormat16) + ChunkClaiming("data", 401, kSamples)), false},
    {"DataSizeHuge", Riff("WAVE", Chunk("fmt ", kFormat16) + ChunkClaiming("data", 0xFFFFFFFFu, kSamples)), false},
    {"FormatSizeLargerThanWhatRemains", Riff("WAVE", ChunkClaiming("fmt ", 0x7FFFFFFFu, kFormat16)), false},
    {"MissingFormat", Riff("WAVE", Chunk("data", kSamples)), false},
    {"MissingData", Riff("WAVE", Chunk("fmt ", kFormat16)), false},
    {"EmptyData", Riff("WAVE", Chunk("fmt ", kFormat16) + Chunk("data", {})), false},
    {"FormatOfFourteenBytes", Riff("WAVE", Chunk("fmt ", Truncated(kFormat16, 14)) + Chunk("data", kSamples)), false},
    {"ExtraSizeBeyondTheFormatChunk",
     Riff("WAVE", Chunk("fmt ", kFormat16 + Le16(22) + Samples(4)) + Chunk("data", kSamples)), false},
    {"ZeroChannels", Riff("WAVE", Chunk("fmt ", PcmFormatBody(0, 22050, 16)) + Chunk("data", kSamples)), false},
    {"FormatInsideAnotherChunkOnly",
     Riff("WAVE", Chunk("LIST", Chunk("fmt ", kFormat16)) + Chunk("data", kSamples)), false},
    {"NotAWaveForm", Riff("AVI ", Chunk("fmt ", kFormat16) + Chunk("data", kSamples)), false},
    {"NotRiffAtAll", Text("RIFX") + PlainWav(), false},
};

class WavBlock : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavBlock, IsReadOrRefusedAsItsLayoutDeserves) {
  const WavCase& c = GetParam();
  std::unique_ptr<std::byte[]> holder;
  const std::optional<WavSound> sound = ParseExact(c.bytes, holder);
  // Asserted first, so a refused case ends here and a wrongly accepted one never reaches the
  // pointer checks.
  ASSERT_EQ(sound.has_value(), c.accepted);
  if (!sound) return;
  EXPECT_EQ(sound->samples.size(), c.sampleBytes);
  // Together with the next line, this proves the samples are a view into the caller's block rather
  // than bytes stored in the sound.
  EXPECT_GE(sound->samples.data(), holder.get());
  EXPECT_LE(sound->samples.data() + sound->samples.size(), holder.get() + c.bytes.size());
  EXPECT_EQ(sizeof(WAVEFORMATEX) + sound->Format().cbSize, c.formatBytes);
  // Counts formatStorage in WAVEFORMATEX-sized elements, so the storage must hold the whole
  // structure plus every extra byte that cbSize announces.
  EXPECT_GE(sound->formatStorage.size() * sizeof(WAVEFORMATEX), c.formatBytes);
}

// Each case's name becomes the test name, so names must be unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, WavBlock, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Two channels of 16 bits give a 4-byte block and 44100 x 4 = 176400 bytes per second.
TEST(WavFormat, PlainPcmFieldsArriveUnchanged) {
  const Bytes bytes = Riff("WAVE", Chunk("fmt ", PcmFormatBody(2, 44100, 16)) + Chunk("data", kSamples));
  const std::optional<WavSound> sound = ParseWav(bytes);
  ASSERT_TRUE(sound);
  const WAVEFORMATEX& format = sound->Format();
  EXPECT_EQ(format.wFormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.nSamplesPerSec, 44100u);
  EXPECT_EQ(format.nAvgBytesPerSec, 44100u * 4);
  EXPECT_EQ(format.nBlockAlign, 4);
  EXPECT_EQ(format.wBitsPerSample, 16);
  EXPECT_EQ(format.cbSize, 0);
  EXPECT_EQ(0, std::memcmp(sound->samples.data(), kSamples.data(), kSamples.size()));
}

// The stored format must start with the chunk's bytes exactly as written, extra bytes included.
TEST(WavFormat, ExtensibleFormatKeepsItsExtraBytes) {
  const Bytes body = ExtensibleFormatBody(2, 44100, 16);
  const std::optional<WavSound> sound = ParseWav(Riff("WAVE", Chunk("fmt ", body) + Chunk("data", kSamples)));
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->Format().cbSize, kExtensibleExtra);
  EXPECT_EQ(0, std::memcmp(sound->formatStorage.data(), body.data(), body.size()));
}

// The later 22050 Hz format and 400-byte data are ignored: the first fmt chunk gives 8000 Hz and
// the first data chunk gives 10 bytes.
TEST(WavFormat, FirstFormatAndFirstDataWin) {
  const Bytes bytes = Riff("WAVE", Chunk("fmt ", PcmFormatBody(1, 8000, 8)) + Chunk("data", Samples(10)) +
                                       Chunk("fmt ", kFormat16) + Chunk("data", kSamples));
  const std::optional<WavSound> sound = ParseWav(bytes);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->Format().nSamplesPerSec, 8000u);
  EXPECT_EQ(sound->samples.size(), 10u);
}

}  // namespace
