// Byte-level WAV blocks for the sound tests: chunks with any claimed size, and
// the usual PCM sound in a few layouts.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TestBytes.h"

// A chunk: id, the claimed size, the body, a pad byte after an odd body.
Bytes Chunk(std::string_view id, const Bytes& body);
Bytes ChunkClaiming(std::string_view id, std::uint32_t claimedSize, const Bytes& body);
// "RIFF", the size of what follows, the form type, the chunks.
Bytes Riff(std::string_view form, const Bytes& chunks);

// A format chunk body: the PCM fields, then (for sizes from 18 up) cbSize and
// the extra bytes.
Bytes PcmFormatBody(WORD channels, DWORD rate, WORD bits, WORD tag = WAVE_FORMAT_PCM);
Bytes ExtendedFormatBody(WORD channels, DWORD rate, WORD bits, const Bytes& extra);
// WAVE_FORMAT_EXTENSIBLE over PCM: a 40-byte format chunk.
Bytes ExtensibleFormatBody(WORD channels, DWORD rate, WORD bits);

// n bytes of 16-bit mono samples (a quiet square wave).
Bytes Samples(std::size_t n);

// A whole 16-bit mono 22050 Hz sound of the given length in seconds.
Bytes PcmWav(double seconds);
