// Deterministic randomness for the generated assets: a small seeded generator
// and value noise that repeats with a chosen period, so that textures which
// the effects scroll or tile have no seams.
#pragma once

#include <cstdint>

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [0, 1).
  float Unit();
  float Range(float low, float high) { return low + (high - low) * Unit(); }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

 private:
  std::uint64_t state_;
};

// Smooth value noise in [0, 1] over the plane; with periods px, py (lattice
// cells) it repeats every px cells along x and py along y.
class PeriodicNoise {
 public:
  PeriodicNoise(std::uint32_t seed, int periodX, int periodY);
  // x, y in lattice cells.
  float At(float x, float y) const { return At(x, y, periodX_, periodY_); }
  // Sum of octaves, each with twice the frequency and gain times the
  // amplitude; u, v in 0..1 over one period; the result stays in [0, 1].
  float Fractal(float u, float v, int octaves, float gain = 0.5f) const;

 private:
  float At(float x, float y, int periodX, int periodY) const;
  float Lattice(int x, int y, int periodX, int periodY) const;

  std::uint32_t seed_;
  int periodX_;
  int periodY_;
};
