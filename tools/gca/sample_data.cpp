/*
 * Makes test data from a seeded generator, one function for each kind of content, and SampleMixed
 * strings the four together. The text, bitmap and sound functions produce whole lines, rows or
 * sample pairs until size is reached, then cut the excess off, so the last unit may be incomplete.
 * The bytes depend on the number and order of the engine's draws, so adding or moving a draw
 * changes the data for a given seed.
 */
#include "tools/gca/sample_data.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace gca {

namespace {

constexpr std::size_t kRowWidth = 640;
constexpr std::size_t kMixedTurn = 65536;

}  // namespace

// Lines of a story script: commands, names and sentences drawn from a small
// vocabulary with a skewed choice, as a script repeats itself.
std::vector<std::uint8_t> SampleText(std::size_t size, std::uint32_t seed) {
  static const char* const kWords[] = {
      "the", "tank", "shot", "wind", "crater", "turn", "fire", "move", "angle", "power", "enemy", "ally",
      "stage", "clear", "missile", "heal", "volley", "teleport", "fog", "tornado", "wall", "ground", "sky",
      "and", "of", "to", "a", "is", "it", "was", "we", "you", "not", "for", "on", "with", "this", "that"};
  static const char* const kCommands[] = {"#face ", "#name ", "#wait 30\r\n", "#bg adv/bg_03.bmp\r\n", "#clear\r\n"};
  std::mt19937 engine(seed);
  // Index 0 comes up with a chance of 0.15, index 1 with 0.1275, and so on downwards. The standard
  // fixes the engine's numbers but not how a distribution uses them, so the words may differ
  // between standard libraries.
  std::geometric_distribution<int> skew(0.15);
  std::vector<std::uint8_t> text;
  text.reserve(size);
  while (text.size() < size) {
    std::string line;
    if (engine() % 4 == 0) line += kCommands[engine() % std::size(kCommands)];
    // 3 to 14 words a line.
    const int words = 3 + static_cast<int>(engine() % 12);
    for (int w = 0; w < words; ++w) {
      if (w > 0) line += ' ';
      // The distribution has no upper end; the remainder folds its tail back, so a draw of 38
      // gives the first of the 38 words again.
      line += kWords[static_cast<std::size_t>(skew(engine)) % std::size(kWords)];
    }
    line += engine() % 3 == 0 ? "!\r\n" : ".\r\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  text.resize(size);
  return text;
}

// Palette indexes of a terrain picture: each row follows the one above with
// its boundaries shifted a little, so rows are long runs and resemble each
// other.
std::vector<std::uint8_t> SampleBitmapRows(std::size_t size, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::vector<std::uint8_t> pixels;
  pixels.reserve(size);
  std::vector<std::size_t> edges = {0, 120, 300, 410, 555};
  std::vector<std::uint8_t> colours = {0, 17, 42, 17, 99};
  while (pixels.size() < size) {
    // Edge 0 stays at 0, so that each pixel belongs to a band.
    for (std::size_t i = 1; i < edges.size(); ++i) {
      const int step = static_cast<int>(engine() % 5) - 2;
      const auto moved = static_cast<long>(edges[i]) + step;
      // A step of -2 to 2 is dropped if it would bring the edge within a pixel of its left
      // neighbour, which has already moved for this row, or to the row's end. The right neighbour
      // is not looked at; should an edge pass it, the band search below skips the empty band.
      if (moved > static_cast<long>(edges[i - 1]) + 1 && moved < static_cast<long>(kRowWidth) - 1) {
        edges[i] = static_cast<std::size_t>(moved);
      }
    }
    if (engine() % 50 == 0) colours[engine() % colours.size()] = static_cast<std::uint8_t>(engine());
    for (std::size_t x = 0, band = 0; x < kRowWidth; ++x) {
      while (band + 1 < edges.size() && x >= edges[band + 1]) ++band;
      std::uint8_t pixel = colours[band];
      // About one pixel in 97 is a speckle that breaks a run; 255 wraps to 0.
      if (engine() % 97 == 0) pixel = static_cast<std::uint8_t>(pixel + 1);
      pixels.push_back(pixel);
    }
  }
  pixels.resize(size);
  return pixels;
}

// 16-bit little-endian stereo samples of two tones with a little noise.
std::vector<std::uint8_t> SamplePcm(std::size_t size, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::normal_distribution<double> hiss(0.0, 150.0);
  const double a = 220.0 + engine() % 200;
  const double b = 330.0 + engine() % 300;
  std::vector<std::uint8_t> pcm;
  // A pass adds 4 bytes, so the loop can overshoot size by up to 3.
  pcm.reserve(size + 4);
  for (std::size_t t = 0; pcm.size() < size; ++t) {
    const double time = static_cast<double>(t) / 22050.0;
    for (int channel = 0; channel < 2; ++channel) {
      // The tones peak at 14000 together, which leaves the noise ample room within 16 bits. Adding
      // channel shifts the first tone by one radian in the second channel, so the two channels
      // differ by more than noise.
      const double value = 9000.0 * std::sin(2 * std::numbers::pi * a * time + channel) +
                           5000.0 * std::sin(2 * std::numbers::pi * b * time) + hiss(engine);
      const auto sample = static_cast<std::int16_t>(std::lround(value));
      pcm.push_back(static_cast<std::uint8_t>(sample & 0xFF));
      pcm.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
    }
  }
  pcm.resize(size);
  return pcm;
}

std::vector<std::uint8_t> SampleNoise(std::size_t size, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::vector<std::uint8_t> noise(size);
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(engine());
  return noise;
}

std::vector<std::uint8_t> SampleMixed(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> mixed;
  mixed.reserve(size);
  for (std::uint32_t turn = 0; mixed.size() < size; ++turn) {
    // 100000 bytes make 65536 of text and 34464 of bitmap rows.
    const std::size_t piece = std::min(kMixedTurn, size - mixed.size());
    std::vector<std::uint8_t> part;
    switch (turn % 4) {
      // Each piece has a seed of its own, so the text of turn 4 does not repeat that of turn 0.
      case 0: part = SampleText(piece, seed + turn); break;
      case 1: part = SampleBitmapRows(piece, seed + turn); break;
      case 2: part = SamplePcm(piece, seed + turn); break;
      default: part = SampleNoise(piece, seed + turn); break;
    }
    mixed.insert(mixed.end(), part.begin(), part.end());
  }
  return mixed;
}

}  // namespace gca
