/*
 * Synthesises the game's effect sounds, two looping hums and the story voices, and stores each as
 * a WAV member. Each recipe function layers tones and noise into a Mix and returns it; Add scales
 * that mix to samples, encodes them and hands them to the studio. Envelopes are written {attack,
 * decay, release} in seconds, and a decay of 0 holds the level. MakeSounds pairs the recipes with
 * their member names. The recipes share no state and their noise seeds are fixed, so every run
 * mixes the same noise.
 */
#include "tools/mkdata/sounds.h"

#include <cmath>
#include <string>

#include "tools/mkdata/cast.h"
#include "tools/mkdata/synth.h"
#include "tools/mkdata/wav_writer.h"

namespace mkdata {
namespace {

// Every mix is scaled until its loudest sample reaches 0.7 of full scale, about 22937 of 32767.
// The levels inside a recipe therefore only balance its own layers; doubling them all changes
// nothing.
constexpr double kPeak = 0.7;

void Add(Studio& studio, const std::string& name, const Mix& mix) { studio.Add(name, EncodeWav(mix.Pcm(kPeak))); }

Mix Chime() {  // the turn change
  Mix m(0.9);
  const double notes[3] = {1318.5, 1568.0, 2093.0};
  // The notes start at 0, 0.12 and 0.24 seconds and all ring on to 0.9, so they pile up into a
  // chord.
  for (int k = 0; k < 3; ++k) m.Tone(0.12 * k, 0.9 - 0.12 * k, notes[k], notes[k], Wave::kSine, 0.5, {0.003, 0.25, 0.05});
  return m;
}

Mix Fall() {  // a tank falling off the map: a falling whistle and a thud
  Mix m(1.0);
  m.Tone(0, 0.8, 1400, 180, Wave::kTriangle, 0.5, {0.01, 0, 0.05});
  m.Noise(0.8, 0.2, 0.8, 0.9, {0.002, 0.06, 0.02}, 11);
  return m;
}

// The decays scale with length, so a longer blast keeps its shape: the noise has fallen to about
// 2% (e to the -4) by its end.
Mix Explosion(double length, double smoothing, double boom_hz, std::uint32_t seed) {
  Mix m(length);
  m.Noise(0, length, 0.9, smoothing, {0.003, length / 4, 0.05}, seed);
  m.Tone(0, length * 0.7, boom_hz, boom_hz * 0.5, Wave::kSine, 0.6, {0.003, length / 5, 0.05});
  return m;
}

// Loops: one second with only whole cycles in it, so the end meets the start.
Mix FireHum() {
  Mix m(1.0);
  // No attack or release: a fade at either end would be heard as a dip on each pass of the loop.
  m.Tone(0, 1.0, 55, 55, Wave::kSaw, 0.35, {0, 0, 0});
  m.Tone(0, 1.0, 110, 110, Wave::kSquare, 0.2, {0, 0, 0});
  m.Noise(0, 1.0, 0.25, 0.6, {0, 0, 0}, 23);
  return m;
}

Mix WindHum() {
  Mix m(1.0);
  m.Noise(0, 1.0, 0.6, 0.95, {0, 0, 0}, 29);
  // The vibrato rates, 2 and 3 per second, are whole as well, so the pitch swings cancel out over
  // the second and each tone still ends on a whole cycle.
  m.Tone(0, 1.0, 82, 82, Wave::kTriangle, 0.3, {0, 0, 0}, 0.04, 2);
  m.Tone(0, 1.0, 164, 164, Wave::kSine, 0.15, {0, 0, 0}, 0.06, 3);
  return m;
}

Mix Transform() {
  Mix m(1.0);
  m.Tone(0, 0.9, 220, 1760, Wave::kSquare, 0.4, {0.01, 0, 0.1}, 0.03, 12);
  m.Tone(0.5, 0.5, 2637, 2637, Wave::kSine, 0.3, {0.003, 0.15, 0.05});
  return m;
}

Mix Blip(double length, double f0, double f1, Wave wave, bool click) {
  Mix m(length);
  if (click) m.Noise(0, 0.004, 0.8, 0, {0, 0, 0.002}, 31);
  // The decay leaves about 14% (e to the -2) at the end, which the 5 ms release takes down to
  // silence without a click.
  m.Tone(0, length, f0, f1, wave, 0.5, {0.001, length / 2, 0.005});
  return m;
}

Mix Accept() {
  Mix m(0.25);
  m.Tone(0, 0.1, 880, 880, Wave::kSquare, 0.4, {0.002, 0, 0.01});
  m.Tone(0.1, 0.15, 1318.5, 1318.5, Wave::kSquare, 0.4, {0.002, 0.1, 0.02});
  return m;
}

Mix Clang() {  // a direct hit on an enemy
  Mix m(0.6);
  for (double f : {523.0, 1397.0, 2213.0, 3170.0}) m.Tone(0, 0.6, f, f * 0.99, Wave::kSine, 0.3, {0.001, 0.15, 0.05});
  m.Noise(0, 0.02, 0.6, 0.2, {0, 0, 0.01}, 37);
  return m;
}

Mix Engine(double hz, double whine) {  // moving
  Mix m(0.6);
  m.Tone(0, 0.6, hz, hz * 1.1, Wave::kSaw, 0.4, {0.03, 0, 0.1}, 0.05, 9);
  // The pitch doubles as the noise seed, so engines of 50, 70 and 90 Hz differ in their noise too.
  m.Noise(0, 0.6, 0.2, 0.8, {0.03, 0, 0.1}, static_cast<std::uint32_t>(hz));
  if (whine > 0) m.Tone(0, 0.6, whine, whine * 1.3, Wave::kSine, 0.2, {0.05, 0, 0.1});
  return m;
}

Mix Thunk() {  // blocked
  Mix m(0.3);
  m.Tone(0, 0.3, 220, 60, Wave::kSquare, 0.5, {0.002, 0.08, 0.02});
  m.Noise(0, 0.05, 0.5, 0.7, {0.001, 0.02, 0.01}, 41);
  return m;
}

Mix Cannon() {
  Mix m(0.4);
  m.Noise(0, 0.4, 0.9, 0.5, {0.001, 0.06, 0.05}, 43);
  m.Tone(0, 0.3, 120, 50, Wave::kSine, 0.7, {0.001, 0.08, 0.05});
  return m;
}

Mix Blaster() {
  Mix m(0.35);
  m.Tone(0, 0.35, 1800, 250, Wave::kSquare, 0.5, {0.001, 0.12, 0.03});
  m.Noise(0, 0.1, 0.4, 0.3, {0.001, 0.03, 0.02}, 47);
  return m;
}

// A voice: a short pattern of syllable tones around the speaker's pitch.
Mix Voice(const Person& p, int n) {
  static const double kContours[kVoicesPerPerson][6] = {
      {1.0, 1.12, 1.0, 0.9, 1.2, 1.0}, {1.2, 1.0, 1.0, 1.12, 0.84, 0.0},
      {0.9, 1.0, 1.25, 1.12, 0.0, 0.0}, {1.0, 0.94, 1.12, 1.33, 1.12, 1.5}};
  // n counts from 1 to kVoicesPerPerson; a 0 in its row ends the pattern early.
  const double* contour = kContours[n - 1];
  Mix m(1.3);
  double t = 0.05;
  for (int k = 0; k < 6 && contour[k] > 0; ++k) {
    // Six syllables use each of the lengths 0.11, 0.14 and 0.17 twice, 0.84 in all. With the
    // lead-in and five gaps of 0.05 the last ends at 1.14, inside the 1.3 second mix.
    const double length = 0.11 + 0.03 * ((k + n) % 3);
    const double f = p.voice_hz * contour[k];
    m.Tone(t, length, f, f * 0.97, Wave::kSquare, 0.35, {0.01, 0, 0.03}, 0.02, 6);
    m.Tone(t, length, f * 2, f * 1.94, Wave::kSine, 0.2, {0.01, 0, 0.03});
    t += length + 0.05;
  }
  return m;
}

}  // namespace

void MakeSounds(Studio& studio) {
  Add(studio, "wav/game_01.wav", Chime());
  Add(studio, "wav/game_02.wav", Fall());
  Add(studio, "wav/game_03.wav", Explosion(1.3, 0.92, 70, 13));
  Add(studio, "wav/game_04.wav", FireHum());
  Add(studio, "wav/game_05.wav", WindHum());
  Add(studio, "wav/tova_01.wav", Transform());
  Add(studio, "wav/select_01.wav", Blip(0.05, 1800, 1800, Wave::kSine, true));
  Add(studio, "wav/select_02.wav", Blip(0.06, 1200, 1000, Wave::kSquare, false));
  Add(studio, "wav/select_03.wav", Accept());
  Add(studio, "wav/select_04.wav", Blip(0.25, 150, 140, Wave::kSquare, false));
  Add(studio, "wav/chyoku.wav", Clang());
  Add(studio, "wav/move.wav", Engine(70, 0));
  Add(studio, "wav/move_02.wav", Engine(50, 0));
  Add(studio, "wav/move_03.wav", Engine(90, 880));
  Add(studio, "wav/unmove.wav", Thunk());
  Add(studio, "wav/shoot_01.wav", Cannon());
  Add(studio, "wav/shoot_02.wav", Blaster());
  Add(studio, "wav/bomb_01.wav", Explosion(0.9, 0.85, 90, 17));
  Add(studio, "wav/bomb_02.wav", Explosion(1.1, 0.9, 60, 19));
  for (const Person& p : StoryCast()) {
    for (int n = 1; n <= kVoicesPerPerson; ++n) {
      Add(studio, "adv/voice/" + std::string(p.id) + "_0" + std::to_string(n) + ".wav", Voice(p, n));
    }
  }
}

}  // namespace mkdata
