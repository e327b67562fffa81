// A one-dimensional, smooth, repeatable pseudo-random signal for the chaotic
// modes of the flickering light and of the move effect: a pure function of its
// input (no state, no seed), so the same scene time gives the same value in
// the editor and in the players.
#pragma once

#include <cstdint>

// The value at the integer n, in (-1, 1].
double NoiseLattice(std::int32_t n);

// Cosine interpolation between the lattice values at trunc(x) and at the next
// integer up, in (-1, 1].
double ValueNoise1D(double x);

// Sum over k = 0 .. octaves - 1 of persistence^k x ValueNoise1D(2^k x / period);
// not normalised. No octaves, or a period of 0, give 0. x may grow for any
// length of play: it wraps every OctaveNoiseSpan(period), a whole number of
// cells of every octave, and each octave's lattice repeats there, so the
// signal stays random and goes on across the wrap without a step. Below the
// span it is the sum as written, but for the last cell of each octave, which
// leads back to lattice(0). Up to seven octaves.
double OctaveNoise1D(double x, double period, double persistence, int octaves);

// The input span after which OctaveNoise1D repeats: |period| x 2^24, which
// is 2^24 cells of the first octave and 2^(24 + k) of octave k.
double OctaveNoiseSpan(double period);

// x truncated toward zero as the x86 conversion instruction does it: a value
// outside the 32-bit range, or NaN, gives the "integer indefinite" INT32_MIN.
std::int32_t TruncateToInt32(double x);
