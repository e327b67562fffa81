/*
 * Builds WAV files byte by byte for the sound tests. Chunk and ChunkClaiming frame a body behind
 * an id and a little-endian size, and Riff wraps the chunks in a form. The format-body helpers
 * make plain, extended and extensible fmt payloads. PcmWav joins a 16-bit mono format chunk and
 * square-wave samples into one whole file.
 */
#include "WavBuilder.h"

#include <cmath>
#include <cstring>

Bytes ChunkClaiming(std::string_view id, std::uint32_t claimedSize, const Bytes& body) {
  Bytes chunk = Text(id) + Le32(claimedSize) + body;
  // The pad byte is not counted in the claimed size, so a 3-byte body gives 4 + 4 + 3 + 1 = 12
  // bytes.
  if (body.size() % 2 != 0) chunk.push_back(std::byte{0});
  return chunk;
}

Bytes Chunk(std::string_view id, const Bytes& body) {
  return ChunkClaiming(id, static_cast<std::uint32_t>(body.size()), body);
}

Bytes Riff(std::string_view form, const Bytes& chunks) {
  const Bytes body = Text(form) + chunks;
  return Text("RIFF") + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

Bytes PcmFormatBody(WORD channels, DWORD rate, WORD bits, WORD tag) {
  const WORD align = static_cast<WORD>(channels * bits / 8);
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

Bytes ExtendedFormatBody(WORD channels, DWORD rate, WORD bits, const Bytes& extra) {
  return PcmFormatBody(channels, rate, bits) + Le16(static_cast<std::uint16_t>(extra.size())) + extra;
}

Bytes ExtensibleFormatBody(WORD channels, DWORD rate, WORD bits) {
  // KSDATAFORMAT_SUBTYPE_PCM, {00000001-0000-0010-8000-00AA00389B71}.
  const GUID pcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
  Bytes guid(sizeof(GUID));
  std::memcpy(guid.data(), &pcm, sizeof(GUID));
  const std::uint32_t speakers = channels == 1 ? 0x4u /* front centre */ : 0x3u /* front left and right */;
  const Bytes extra = Le16(bits) + Le32(speakers) + guid;
  return PcmFormatBody(channels, rate, bits, WAVE_FORMAT_EXTENSIBLE) + Le16(static_cast<std::uint16_t>(extra.size())) +
         extra;
}

Bytes Samples(std::size_t n) {
  Bytes bytes(n);
  // Each byte pair is one 16-bit sample, and the value flips every 50 samples (100 bytes).
  for (std::size_t i = 0; i < n; ++i) bytes[i] = std::byte(((i / 2) / 50) % 2 == 0 ? 0x10 : 0xF0);
  return bytes;
}

Bytes PcmWav(double seconds) {
  // There are two bytes per sample, so 0.5 s gives 11025 samples and 22050 bytes.
  const auto bytes = static_cast<std::size_t>(std::lround(seconds * 22050)) * 2;
  return Riff("WAVE", Chunk("fmt ", PcmFormatBody(1, 22050, 16)) + Chunk("data", Samples(bytes)));
}
