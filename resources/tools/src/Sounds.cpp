/*
 * Writes mono 16-bit PCM WAV data from float samples and synthesises a chime, looping rain, a
 * birdsong chirp and a looping tune. Each synthesiser starts from a zeroed buffer from Silence and
 * adds its partials, drops or notes. It then scales the loudest sample to a chosen peak with
 * Normalise, leaving the final EncodeWav call to convert the floats to bytes.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Noise.h"
#include "core/Angles.h"

namespace {

// Writes the low byte first. For example, 0x1234 with count 2 gives 0x34 then 0x12.
void Little(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters, without the terminator.
void Tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate)); }

// Scales the samples so that the loudest reaches the given peak.
void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  // An all-silent buffer is left unchanged, which avoids dividing by zero.
  if (loudest > 0.0f)
    for (float& s : samples) s *= peak / loudest;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  Tag(out, "RIFF");
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk and
  // 8 for the data header, giving 36, plus the data.
  Little(out, 36 + dataBytes, 4);
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  Little(out, 16, 4);
  Little(out, 1, 2);  // PCM
  Little(out, 1, 2);  // mono
  Little(out, kSampleRate, 4);
  Little(out, kSampleRate * 2, 4);  // bytes a second
  Little(out, 2, 2);                // bytes a frame
  Little(out, 16, 2);               // bits a sample
  Tag(out, "data");
  Little(out, dataBytes, 4);
  for (const float s : samples)
    Little(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))), 2);
  return out;
}

std::vector<float> SynthesiseChime() {
  std::vector<float> samples = Silence(2.5f);
  // A bell's partials are not harmonic; the higher ones die away sooner.
  const float partials[][3] = {{1.0f, 1.0f, 1.6f}, {2.76f, 0.5f, 0.9f}, {5.4f, 0.3f, 0.5f}, {8.93f, 0.15f, 0.3f}};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // A 4 ms ramp avoids a click at the onset.
    const float attack = std::min(t / 0.004f, 1.0f);
    float s = 0.0f;
    for (const auto& [ratio, level, decay] : partials) s += level * std::exp(-t / decay) * std::sin(2.0f * kPi * 880.0f * ratio * t);
    samples[i] = s * attack;
  }
  Normalise(samples, 0.8f);
  return samples;
}

std::vector<float> SynthesiseRain() {
  constexpr float kSeconds = 4.0f, kOverlap = 0.25f;
  std::vector<float> extended = Silence(kSeconds + kOverlap);
  Random random(131);
  // A hiss of many small drops: noise through two gentle low-pass stages.
  float low1 = 0.0f, low2 = 0.0f;
  for (float& s : extended) {
    // A one-pole low-pass filter: each step moves 35% of the way towards fresh noise.
    low1 += (random.Range(-1.0f, 1.0f) - low1) * 0.35f;
    low2 += (low1 - low2) * 0.5f;
    s = low2 * 0.5f;
  }
  // And single drops close by: short, bright, quickly fading pings.
  for (int drop = 0; drop < 90; ++drop) {
    // Caps the start at size - 2000, so the 1500-sample ping always fits in the buffer.
    const std::size_t start = static_cast<std::size_t>(random.Unit() * (extended.size() - 2000));
    const float pitch = random.Range(1800.0f, 4200.0f), level = random.Range(0.1f, 0.4f);
    for (std::size_t i = 0; i < 1500; ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      // The pitch rises slightly during the ping and the level decays with an 8 ms time constant.
      extended[start + i] += level * std::exp(-t / 0.008f) * std::sin(2.0f * kPi * pitch * t * (1.0f + t * 8.0f));
    }
  }
  // Fold the overlap back over the start, crossfading, so the loop has no seam.
  const std::size_t length = static_cast<std::size_t>(kSeconds * kSampleRate);
  const std::size_t overlap = extended.size() - length;
  std::vector<float> samples(extended.begin(), extended.begin() + static_cast<std::ptrdiff_t>(length));
  for (std::size_t i = 0; i < overlap; ++i) {
    const float k = static_cast<float>(i) / overlap;
    // At i = 0, the sample comes entirely from what follows the loop's end. By the end of the
    // overlap it is the sample's own value, so the last sample flows into the first.
    samples[i] = samples[i] * k + extended[length + i] * (1.0f - k);
  }
  Normalise(samples, 0.6f);
  return samples;
}

std::vector<float> SynthesiseChirp() {
  std::vector<float> samples = Silence(1.3f);
  const auto addChirp = [&](float start, float duration, float fromHz, float toHz) {
    float phase = 0.0f;
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(duration * kSampleRate);
    // Stops at the buffer's end for chirps that would overrun it.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
      const float k = static_cast<float>(i) / count;
      // k * duration is the elapsed time, so the 180 Hz wobble runs at 38 Hz over the linear
      // sweep.
      const float hz = fromHz + (toHz - fromHz) * k + 180.0f * std::sin(2.0f * kPi * 38.0f * k * duration);
      // Accumulating the phase keeps the changing frequency free of jumps.
      phase += 2.0f * kPi * hz / kSampleRate;
      // A half-sine envelope starts and ends each chirp at zero.
      samples[first + i] += std::sin(kPi * k) * std::sin(phase);
    }
  };
  addChirp(0.05f, 0.11f, 3100.0f, 4700.0f);
  addChirp(0.24f, 0.11f, 3200.0f, 4900.0f);
  addChirp(0.43f, 0.14f, 3000.0f, 5200.0f);
  // The trill: quick falling notes.
  for (int note = 0; note < 6; ++note) addChirp(0.7f + note * 0.07f, 0.05f, 4800.0f - note * 150.0f, 3900.0f - note * 150.0f);
  Normalise(samples, 0.7f);
  return samples;
}

std::vector<float> SynthesiseTune() {
  // Two bars of a pentatonic figure at 80 beats a minute, a note every half
  // beat, over a low note held for each bar.
  constexpr float kStep = 0.375f;
  const float melody[] = {392.0f, 440.0f, 523.3f, 587.3f, 523.3f, 440.0f, 392.0f, 329.6f,
                          349.2f, 440.0f, 523.3f, 659.3f, 587.3f, 523.3f, 440.0f, 392.0f};
  const float bass[] = {98.0f, 87.3f};
  // 16 notes × 0.375 s = 6 s, where half a beat at 80 beats a minute is 0.375 s.
  const float seconds = kStep * static_cast<float>(std::size(melody));
  std::vector<float> samples = Silence(seconds);
  const auto pluck = [&](float start, float hz, float level, float decay) {
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    // Each note rings to the end of the buffer, overlapping the later ones.
    for (std::size_t i = first; i < samples.size(); ++i) {
      const float t = static_cast<float>(i - first) / kSampleRate;
      const float tone = std::sin(2.0f * kPi * hz * t) + 0.3f * std::sin(4.0f * kPi * hz * t);
      samples[i] += level * std::min(t / 0.01f, 1.0f) * std::exp(-t / decay) * tone;
    }
  };
  for (std::size_t note = 0; note < std::size(melody); ++note) pluck(kStep * static_cast<float>(note), melody[note], 0.5f, 0.35f);
  // The bass notes start at 0 s and 3 s, one for each bar.
  for (std::size_t bar = 0; bar < std::size(bass); ++bar) pluck(seconds / 2.0f * static_cast<float>(bar), bass[bar], 0.6f, 1.2f);
  // The last notes fade out before the end, so the repeat starts cleanly.
  const std::size_t fade = static_cast<std::size_t>(0.2f * kSampleRate);
  // A linear ramp over the last 0.2 s takes the final sample to zero.
  for (std::size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  Normalise(samples, 0.7f);
  return samples;
}
