// Reading a RIFF "WAVE" block in memory: its format and its samples.
//
// The "WAVE" form is found among the block's top-level RIFF chunks; inside it
// the first "fmt " and the first "data" chunk are taken, in either order, and
// every other chunk ("LIST", "fact", ...) is skipped. Every size read from the
// block is checked against what remains before it is used:
//   - a RIFF chunk that claims more than the block holds ends at the block's
//     end (recorders that stream often leave that size wrong);
//   - a format chunk may have any size from that of the plain PCM form (16
//     bytes) up; an extra-size field that claims more than the chunk holds
//     refuses the block;
//   - a data chunk that claims more than remains refuses the block, as does an
//     empty one.
// The format itself is not judged here: DirectSound accepts or refuses it.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

struct WavSound {
  // The format chunk as a WAVEFORMATEX followed by its extra bytes (cbSize of
  // them); a 16-byte PCM format gets cbSize 0. Kept as WAVEFORMATEX units so
  // that the structure at its start is aligned.
  std::vector<WAVEFORMATEX> formatStorage;
  // Borrowed from the parsed block.
  std::span<const std::byte> samples;

  const WAVEFORMATEX& Format() const { return formatStorage.front(); }
};

// The sound in block, or none when the block is not a well-formed WAVE.
std::optional<WavSound> ParseWav(std::span<const std::byte> block);
