#pragma once
// A small synthesiser for the sound effects and voices: tones with sweeps and
// envelopes, filtered noise, mixed into a buffer of 22050 Hz samples.
#include <cstdint>
#include <vector>

namespace mkdata {

enum class Wave { kSine, kSquare, kSaw, kTriangle };

struct Envelope {
  double attack = 0.005;  // seconds to full level
  double decay = 0;       // 0: hold the level; else the level falls by e every decay seconds
  double release = 0.01;  // seconds to silence at the end
};

class Mix {
 public:
  explicit Mix(double seconds);

  // A tone from start for length seconds, its pitch gliding from f0 to f1 Hz
  // (exponentially), with an optional vibrato of depth (fraction) at rate Hz.
  void Tone(double start, double length, double f0, double f1, Wave wave, double level, Envelope envelope,
            double vibrato_depth = 0, double vibrato_rate = 0);
  // Noise through a one-pole low-pass (smoothing 0 up to below 1, higher is
  // darker), seeded so that it is the same on every run.
  void Noise(double start, double length, double level, double smoothing, Envelope envelope, std::uint32_t seed);

  // The mix scaled so its loudest sample reaches peak (0..1) of full scale.
  std::vector<std::int16_t> Pcm(double peak) const;

 private:
  double Level(double t, double length, const Envelope& e) const;

  std::vector<double> samples_;
};

}  // namespace mkdata
