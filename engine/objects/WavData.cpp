#include "WavData.h"

#include <cstdint>
#include <cstring>

#include "core/ByteCursor.h"
#include "core/QN_StreamError.h"

namespace {

struct ChunkHeader {
  FOURCC id;
  std::uint32_t size;
};
static_assert(sizeof(ChunkHeader) == 8, "a chunk header is an id and a 32-bit size, unpadded");

struct Chunk {
  FOURCC id = 0;
  std::span<const std::byte> body;  // never beyond the enclosing block
  bool complete = false;            // the whole claimed size was there
};

// Ends the parse; ParseWav is the one place that catches it.
[[noreturn]] void Refuse(const char* why) { throw QN_StreamError(QN_StreamError::Kind::Malformed, why); }

// The next chunk at the cursor, which then stands after its body and pad byte.
// A chunk that claims more than remains takes what remains and is incomplete.
Chunk NextChunk(ByteCursor& cursor) {
  ChunkHeader header{};
  cursor.ReadExact(&header, sizeof(header));
  Chunk chunk;
  chunk.id = header.id;
  chunk.complete = header.size <= cursor.Remaining();
  const std::size_t size = chunk.complete ? header.size : static_cast<std::size_t>(cursor.Remaining());
  chunk.body = cursor.Rest().first(size);
  cursor.Skip(size);
  // Chunks start on even offsets; a missing pad byte at the very end is harmless.
  if (size % 2 != 0 && cursor.Remaining() > 0) cursor.Skip(1);
  return chunk;
}

bool HasChunkHeader(const ByteCursor& cursor) { return cursor.Remaining() >= sizeof(ChunkHeader); }

// The body of the first top-level RIFF chunk of form "WAVE", after the form type.
std::span<const std::byte> FindWaveForm(std::span<const std::byte> block) {
  ByteCursor cursor(block);
  while (HasChunkHeader(cursor)) {
    const Chunk chunk = NextChunk(cursor);
    if (chunk.id != FOURCC_RIFF || chunk.body.size() < sizeof(FOURCC)) continue;
    FOURCC form = 0;
    std::memcpy(&form, chunk.body.data(), sizeof(form));
    if (form == mmioFOURCC('W', 'A', 'V', 'E')) return chunk.body.subspan(sizeof(form));
  }
  Refuse("no WAVE form");
}

struct WaveChunks {
  std::optional<Chunk> format;
  std::optional<Chunk> data;
};

WaveChunks FindWaveChunks(std::span<const std::byte> form) {
  WaveChunks found;
  ByteCursor cursor(form);
  while (HasChunkHeader(cursor)) {
    const Chunk chunk = NextChunk(cursor);
    if (chunk.id == mmioFOURCC('f', 'm', 't', ' ') && !found.format) found.format = chunk;
    if (chunk.id == mmioFOURCC('d', 'a', 't', 'a') && !found.data) found.data = chunk;
  }
  return found;
}

// A WAVEFORMATEX and its cbSize extra bytes, from a format chunk of any size
// from the plain PCM form's up.
std::vector<WAVEFORMATEX> ReadFormat(std::span<const std::byte> body) {
  if (body.size() < sizeof(PCMWAVEFORMAT)) Refuse("format chunk too small");
  WAVEFORMATEX head{};
  std::size_t total = sizeof(WAVEFORMATEX);
  if (body.size() >= sizeof(WAVEFORMATEX)) {
    std::memcpy(&head, body.data(), sizeof(WAVEFORMATEX));
    if (head.cbSize > body.size() - sizeof(WAVEFORMATEX)) Refuse("format extra size beyond its chunk");
    total += head.cbSize;
  } else {
    std::memcpy(&head, body.data(), sizeof(PCMWAVEFORMAT));
    head.cbSize = 0;
  }
  // Nothing can be played with none of these, and a driver may divide by them.
  if (head.nChannels == 0 || head.nSamplesPerSec == 0 || head.nBlockAlign == 0) Refuse("empty format");

  std::vector<WAVEFORMATEX> storage((total + sizeof(WAVEFORMATEX) - 1) / sizeof(WAVEFORMATEX));
  std::memcpy(storage.data(), &head, sizeof(WAVEFORMATEX));
  std::memcpy(reinterpret_cast<std::byte*>(storage.data()) + sizeof(WAVEFORMATEX),
              body.data() + sizeof(WAVEFORMATEX), total - sizeof(WAVEFORMATEX));
  return storage;
}

WavSound ParseOrRefuse(std::span<const std::byte> block) {
  const WaveChunks chunks = FindWaveChunks(FindWaveForm(block));
  if (!chunks.format || !chunks.format->complete) Refuse("no whole format chunk");
  if (!chunks.data || !chunks.data->complete) Refuse("no whole data chunk");
  if (chunks.data->body.empty()) Refuse("no samples");
  WavSound sound;
  sound.formatStorage = ReadFormat(chunks.format->body);
  sound.samples = chunks.data->body;
  return sound;
}

}  // namespace

std::optional<WavSound> ParseWav(std::span<const std::byte> block) {
  try {
    return ParseOrRefuse(block);
  } catch (const QN_StreamError&) {
    return std::nullopt;
  }
}
