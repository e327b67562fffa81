// The stock sounds: mono 16-bit PCM WAV files at 22050 samples a second.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kSampleRate = 22050;

// RIFF/WAVE bytes of samples in -1..1.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples);

// A small bell struck once.
std::vector<float> SynthesiseChime();
// Steady rain; its end runs into its start, so it can loop.
std::vector<float> SynthesiseRain();
// A small bird: a few rising chirps and a short trill.
std::vector<float> SynthesiseChirp();
// A slow tune of plucked notes for the example project's music; it ends as it
// began, so a player can repeat it.
std::vector<float> SynthesiseTune();
