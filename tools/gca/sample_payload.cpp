/*
 * Fills one preallocated buffer piece by piece, with the four Put functions taking turns and each
 * writing exactly the n bytes it is given. A single engine runs through all pieces, so what a
 * piece holds depends also on how many numbers the earlier ones drew.
 */
#include "tools/gca/sample_payload.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace gca {

namespace {

constexpr std::size_t kPiece = 65536;

// Words of a small vocabulary, lines of a script.
void PutText(std::uint8_t* out, std::size_t n, std::mt19937& random) {
  static const char* const kWords[] = {"shell ", "crater ", "wind ", "turn ", "tank ", "angle ", "power ",
                                       "stage ", "fire ",  "move ",   "item ", "\r\n",   "@wait ", "[name] "};
  std::size_t pos = 0;
  while (pos < n) {
    const char* word = kWords[random() % std::size(kWords)];
    // The last word is cut off where the piece ends.
    for (const char* c = word; *c != '\0' && pos < n; ++c) out[pos++] = static_cast<std::uint8_t>(*c);
  }
}

// Palette indexes in rows of 640: runs of sky, a ground line, speckles.
void PutBitmapRows(std::uint8_t* out, std::size_t n, std::mt19937& random) {
  const std::size_t ground = 200 + random() % 200;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t x = i % 640;
    // Left of ground the value changes with the row, 16 to 23 and round again, so row 9 has 17;
    // the rest of the row is 40.
    std::uint8_t value = x < ground ? static_cast<std::uint8_t>(16 + (i / 640) % 8) : 40;
    if (random() % 97 == 0) value = static_cast<std::uint8_t>(random());
    out[i] = value;
  }
}

// A tone with a little noise, little-endian 16-bit samples.
void PutPcm(std::uint8_t* out, std::size_t n, std::mt19937& random) {
  // 0.01 to 0.0595 radians per sample.
  const double step = 0.01 + (random() % 100) / 2000.0;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    // The sum stays between -8000 and 8063, so the cast to 16 bits loses only the fraction.
    const auto sample =
        static_cast<std::int16_t>(8000.0 * std::sin(step * static_cast<double>(i / 2)) + random() % 64);
    out[i] = static_cast<std::uint8_t>(sample);
    out[i + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(sample) >> 8);
  }
  // An odd last byte has no room for a sample.
  if (n % 2 != 0) out[n - 1] = 0;
}

void PutNoise(std::uint8_t* out, std::size_t n, std::mt19937& random) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(random());
}

}  // namespace

std::vector<std::uint8_t> MixedPayload(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> data(size);
  std::mt19937 random(seed);
  for (std::size_t offset = 0, kind = 0; offset < size; offset += kPiece, ++kind) {
    const std::size_t n = std::min(kPiece, size - offset);
    std::uint8_t* out = data.data() + offset;
    switch (kind % 4) {
      case 0: PutText(out, n, random); break;
      case 1: PutBitmapRows(out, n, random); break;
      case 2: PutPcm(out, n, random); break;
      default: PutNoise(out, n, random); break;
    }
  }
  return data;
}

}  // namespace gca
