#include "framework/archive/stream_cipher.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "framework/archive/archive_settings.h"

namespace {

constexpr int kWords = NyxMersenneTwister::kStateWords;

// A rotation amount of 0..31 from the four bytes of x.
int RotationOf(std::uint32_t x) {
  x ^= x >> 16;
  return static_cast<int>(((x >> 8) & 31) ^ (x & 31));
}

// The keystream word of eight generator outputs.
std::uint32_t MixEight(const std::uint32_t* g) {
  const std::uint32_t w = std::rotl(g[0] ^ g[2], RotationOf(g[1] ^ g[3]));
  return w ^ std::rotl(g[4] ^ g[6], RotationOf(g[5] ^ g[7]));
}

// XORs the four bytes at p, lowest first, with the bytes of key.
void XorWord(std::uint8_t* p, std::uint32_t key) {
  if constexpr (std::endian::native != std::endian::little) key = __builtin_bswap32(key);
  std::uint32_t bytes;
  std::memcpy(&bytes, p, 4);
  bytes ^= key;
  std::memcpy(p, &bytes, 4);
}

}  // namespace

void NyxStreamCipher::SetKey(const std::string& key) {
  counter_ = 0;
  std::uint32_t key_words[kWords] = {};
  for (std::size_t i = 0; i < key.size(); ++i) {
    // The byte widened with its sign, then spread over the word: 0x41 gives
    // 0x41414141, 0x95 gives 0xFFFFFF95.
    const auto b = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(key[i])));
    std::uint32_t v = b | (b << 8);
    v |= v << 16;
    std::uint32_t& word = key_words[(i + 1) % kWords];
    word = (word << 8) ^ v;
  }
  const std::size_t used = std::min<std::size_t>(key.size() + 1, kWords);
  std::uint32_t state[kWords];
  NyxMersenneTwister::ReferenceState(kNyxDefaultSeed, state);
  for (int i = 0; i < kWords; ++i) state[i] ^= key_words[static_cast<std::size_t>(i) % used];
  generator_.SeedWords(state, kWords);
}

void NyxStreamCipher::SetSeedWords(const std::uint32_t* words, int n) {
  counter_ = 0;
  generator_.SeedWords(words, n);
}

void NyxStreamCipher::SetSeed(std::uint32_t seed) {
  counter_ = 0;
  generator_.Seed(seed);
}

void NyxStreamCipher::Reset() {
  counter_ = 0;
  generator_.Seed(kNyxDefaultSeed);
}

void NyxStreamCipher::NextWord() {
  std::uint32_t g[8];
  generator_.NextEight(g);
  word_ = MixEight(g);
}

std::uint8_t NyxStreamCipher::NextByte() {
  const std::uint32_t c = counter_;
  if (c % 4 == 0) NextWord();
  counter_ = c + 1;
  return static_cast<std::uint8_t>(word_ >> (8 * (c % 4)));
}

// The bytes up to the next word boundary one at a time, then whole words,
// each XORed as four bytes lowest first, then the rest. Whole words are
// mixed from the generator's outputs where they lie, as many as the batch
// holds at a time.
void NyxStreamCipher::Encrypt(std::uint8_t* buffer, int n) {
  int i = 0;
  for (; i < n && counter_ % 4 != 0; ++i) buffer[i] ^= NextByte();
  while (n - i >= 4) {
    std::uint32_t words = 0;
    const std::uint32_t* g = generator_.TakeEights(static_cast<std::uint32_t>((n - i) / 4), &words);
    if (words == 0) {
      NextWord();
      words = 1;
      XorWord(buffer + i, word_);
    } else {
      for (std::uint32_t k = 0; k < words; ++k) {
        word_ = MixEight(g + 8 * k);
        XorWord(buffer + i + 4 * static_cast<int>(k), word_);
      }
    }
    counter_ += 4 * words;
    i += 4 * static_cast<int>(words);
  }
  for (; i < n; ++i) buffer[i] ^= NextByte();
}

void NyxStreamCipher::Decrypt(std::uint8_t* buffer, int n) { Encrypt(buffer, n); }
