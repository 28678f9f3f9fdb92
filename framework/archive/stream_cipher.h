#pragma once
// A byte-wise XOR stream cipher keyed by a text: every four keystream bytes
// are one word mixed from eight outputs of an MT19937 generator. The
// keystream depends only on the keying and on the bytes produced since, so
// enciphering and deciphering are the same operation and a copy of a cipher
// continues exactly where the original would.
#include <cstdint>
#include <string>

#include "framework/archive/mersenne_twister.h"

class NyxStreamCipher {
 public:
  // Keyed as after Reset.
  NyxStreamCipher() = default;
  NyxStreamCipher(const NyxStreamCipher&) = default;
  NyxStreamCipher& operator=(const NyxStreamCipher&) = default;
  virtual ~NyxStreamCipher() = default;

  // Keys from the bytes of key; an empty key keys as Reset does.
  virtual void SetKey(const std::string& key);
  virtual void SetSeedWords(const std::uint32_t* words, int n);
  virtual void SetSeed(std::uint32_t seed);
  // Keys with kNyxDefaultSeed.
  virtual void Reset();
  // XORs n bytes with the next n keystream bytes (nothing for n <= 0).
  virtual void Encrypt(std::uint8_t* buffer, int n);
  virtual void Decrypt(std::uint8_t* buffer, int n);

  std::uint8_t NextByte();

 private:
  // Mixes the next eight generator outputs into word_.
  void NextWord();

  std::uint32_t counter_ = 0;  // keystream bytes since the last keying
  std::uint32_t word_ = 0;     // the keystream word of the current four bytes
  NyxMersenneTwister generator_;
};
