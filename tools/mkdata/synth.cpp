/*
 * Mixes tones and noise into a buffer of doubles and turns it into 16-bit samples. Tone and Noise
 * add to what is there, so layers may overlap in any order, and whatever runs past the buffer's
 * end is cut off. Sums may exceed 1 freely, since Pcm scales the whole mix at the end.
 */
#include "tools/mkdata/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdata/wav_writer.h"

namespace mkdata {
namespace {

double WaveAt(Wave wave, double phase) {  // phase in cycles, 0..1
  switch (wave) {
    case Wave::kSine: return std::sin(2 * std::numbers::pi * phase);
    case Wave::kSquare: return phase < 0.5 ? 0.6 : -0.6;
    case Wave::kSaw: return 2 * phase - 1;
    case Wave::kTriangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
  }
  return 0;
}

}  // namespace

Mix::Mix(double seconds) : samples_(static_cast<std::size_t>(seconds * kSampleRate), 0.0) {}

double Mix::Level(double t, double length, const Envelope& e) const {
  double level = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
  if (e.decay > 0) level *= std::exp(-t / e.decay);
  // The release multiplies whatever attack and decay have left, so it reaches zero even from a
  // half-decayed level.
  if (e.release > 0 && length - t < e.release) level *= std::max(0.0, (length - t) / e.release);
  return level;
}

void Mix::Tone(double start, double length, double f0, double f1, Wave wave, double level, Envelope envelope,
               double vibrato_depth, double vibrato_rate) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  double phase = 0;
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal pitch ratios: from 220 to 880 Hz the halfway point is 440. Both
    // pitches must be above 0.
    double f = f0 * std::pow(f1 / f0, t / length);
    if (vibrato_depth > 0) f *= 1 + vibrato_depth * std::sin(2 * std::numbers::pi * vibrato_rate * t);
    samples_[first + i] += level * Level(t, length, envelope) * WaveAt(wave, phase);
    // Adding up the phase step by step keeps the wave unbroken while the pitch changes; dropping
    // whole cycles keeps it in the 0..1 WaveAt needs.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
  }
}

void Mix::Noise(double start, double length, double level, double smoothing, Envelope envelope, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  // Xorshift never leaves a state of 0, so seed 0 becomes 1.
  std::uint32_t state = seed == 0 ? 1 : seed;
  double filtered = 0;
  // At smoothing 0.9 the gain is the root of 19, about 4.4; a smoothing of 1 would divide by zero.
  const double gain = std::sqrt((1 + smoothing) / (1 - smoothing));  // keeps the loudness of white noise
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    state ^= state << 13;  // xorshift32: the same noise on every run
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    filtered = smoothing * filtered + (1 - smoothing) * white;
    const double t = static_cast<double>(i) / kSampleRate;
    samples_[first + i] += level * Level(t, length, envelope) * filtered * gain;
  }
}

std::vector<std::int16_t> Mix::Pcm(double peak) const {
  double loudest = 0;
  for (double s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent mix stays silent instead of dividing by zero.
  const double gain = loudest > 0 ? peak * 32767 / loudest : 0;
  std::vector<std::int16_t> out;
  out.reserve(samples_.size());
  for (double s : samples_) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -32767.0, 32767.0))));
  return out;
}

}  // namespace mkdata
