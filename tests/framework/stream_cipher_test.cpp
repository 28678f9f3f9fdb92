/*
 * Compares the cipher's keystream with one built here from std::mt19937: the starting state is
 * worked out from the seed or key and loaded into the standard engine, and ModelKeystream applies
 * the mixing rule to its outputs. Since the cipher XORs its stream onto the data, encrypting zeros
 * makes the stream visible. A cipher keeps its generator and its place within the current
 * four-byte word between calls, so the lengths of earlier calls decide where the next one goes on.
 */
#include "framework/archive/stream_cipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/archive/archive_settings.h"
#include "framework/archive/mersenne_twister.h"
#include "tests/framework/mt19937_state_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifting right by 32 would be undefined in C++, so a rotation by 0, which Rotation can return,
// is set apart.
std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t s) { return s == 0 ? x : (x << s) | (x >> (32 - s)); }

// Folds a ^ b into 0 to 31 by XORing the low five bits of its four bytes. If a ^ b is 0x01020408,
// the first fold leaves 0x050A in the low half and the result is 5 ^ 10 = 15.
std::uint32_t Rotation(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a ^ b;
  t ^= t >> 16;
  return ((t >> 8) & 31) ^ (t & 31);
}

// The keystream written out from the mixing rule, drawing from the standard
// engine: each word takes eight outputs; its bytes are used lowest first.
Bytes ModelKeystream(std::mt19937 engine, std::size_t n) {
  // The engine is a copy, so the caller's engine does not move, and the unused bytes of the last
  // word can be dropped.
  Bytes stream;
  while (stream.size() < n) {
    std::uint32_t g[8];
    for (auto& output : g) output = static_cast<std::uint32_t>(engine());
    const std::uint32_t word =
        RotateLeft(g[0] ^ g[2], Rotation(g[1], g[3])) ^ RotateLeft(g[4] ^ g[6], Rotation(g[5], g[7]));
    for (int i = 0; i < 4 && stream.size() < n; ++i) stream.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  return stream;
}

// XOR with zeros leaves the stream itself. The call also moves the cipher on by n bytes, which
// some tests use just to reach a chosen position.
Bytes Keystream(NyxStreamCipher& cipher, std::size_t n) {
  Bytes zeros(n, 0);
  cipher.Encrypt(zeros.data(), static_cast<int>(n));
  return zeros;
}

Bytes KeystreamOfKey(const std::string& key, std::size_t n) {
  NyxStreamCipher cipher;
  cipher.SetKey(key);
  return Keystream(cipher, n);
}

Mt19937State StateOfSeed(std::uint32_t seed) {
  Mt19937State state{};
  NyxMersenneTwister::ReferenceState(seed, state.data());
  return state;
}

// A key byte widened with its sign and spread over a key word: 0x41 gives
// 0x41414141, 0x95 gives 0xFFFFFF95 (both also written out in the table).
std::uint32_t Spread(unsigned char byte) {
  const std::uint32_t b = byte < 0x80 ? byte : 0xFFFFFF00u | byte;
  // OR keeps the sign bits: for a byte from 0x80 up, the three upper bytes are already 0xFF and
  // only the lowest one tells keys apart.
  const std::uint32_t v = b | (b << 8);
  return v | (v << 16);
}

// Key byte i goes to word (i + 1) % 624 of K, so K[0] stays 0 up to 623 bytes. The period is the
// key length plus one, at most 624.
TEST(StreamCipher, KeysScheduleIntoTheGeneratorState) {
  struct Case {
    const char* name;
    std::string key;
    std::vector<std::uint32_t> key_words;  // K[0], K[1], ...; the rest 0
    std::size_t period;                    // K repeats over the state with this period
  };
  std::string k623(623, '\0');
  for (std::size_t i = 0; i < k623.size(); ++i) k623[i] = static_cast<char>(0x20 + i % 200);
  const std::string k624 = k623 + '\xE1';
  const std::string k625 = k624 + '\x05';
  std::vector<std::uint32_t> words623(624, 0);
  for (std::size_t j = 1; j < 624; ++j) words623[j] = Spread(static_cast<unsigned char>(k623[j - 1]));
  std::vector<std::uint32_t> words624 = words623;
  words624[0] = Spread(0xE1);  // byte 623 reaches K[0]
  std::vector<std::uint32_t> words625 = words624;
  // Byte 0 is 0x20, so the word goes from 0x20202020 to 0x20202000 ^ 0x05050505 = 0x25252505.
  words625[1] = (words624[1] << 8) ^ Spread(0x05);  // byte 624 lands over byte 0

  const Case cases[] = {
      {"one ASCII byte", "A", {0, 0x41414141u}, 2},
      {"one high byte", "\x95", {0, 0xFFFFFF95u}, 2},
      {"a high byte that differs", "\x96", {0, 0xFFFFFF96u}, 2},
      {"the default pass phrase", kNyxDefaultPassPhrase, {}, 18},
      {"623 bytes", k623, words623, 624},
      {"624 bytes", k624, words624, 624},
      {"625 bytes", k625, words625, 624},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint32_t> key_words = c.key_words;
    if (key_words.empty()) {
      key_words.assign(c.period, 0);
      for (std::size_t i = 0; i < c.key.size(); ++i) key_words[i + 1] = Spread(static_cast<unsigned char>(c.key[i]));
    }
    key_words.resize(c.period, 0);
    Mt19937State state = StateOfSeed(kNyxDefaultSeed);
    // For the key A, of period 2, the odd state words are XORed with 0x41414141 and the even ones
    // stay as seeded.
    for (std::size_t i = 0; i < state.size(); ++i) state[i] ^= key_words[i % c.period];
    EXPECT_EQ(KeystreamOfKey(c.key, 2000), ModelKeystream(EngineFromState(state), 2000));
  }
}

TEST(StreamCipher, DefaultKeyingsAgree) {
  const Bytes expected = ModelKeystream(EngineFromState(StateOfSeed(kNyxDefaultSeed)), 1000);
  NyxStreamCipher fresh;
  EXPECT_EQ(Keystream(fresh, 1000), expected);

  NyxStreamCipher cipher;
  // Five bytes end one byte into the second word, so the reset has to drop the three left over;
  // the 7 and 3 below leave a partly used word too.
  Keystream(cipher, 5);
  cipher.Reset();
  EXPECT_EQ(Keystream(cipher, 1000), expected);
  Keystream(cipher, 7);
  cipher.SetKey("");
  EXPECT_EQ(Keystream(cipher, 1000), expected);
  Keystream(cipher, 3);
  cipher.SetSeed(4357);
  EXPECT_EQ(Keystream(cipher, 1000), expected);
}

TEST(StreamCipher, SeedingsRestartTheKeystream) {
  NyxStreamCipher cipher;
  Keystream(cipher, 3);  // part of a word used
  cipher.SetSeed(99);
  EXPECT_EQ(Keystream(cipher, 700), ModelKeystream(EngineFromState(StateOfSeed(99)), 700));

  std::mt19937 standard(2024);
  const Mt19937State words = StateOfEngine(standard);
  Keystream(cipher, 6);
  cipher.SetSeedWords(words.data(), 624);
  EXPECT_EQ(Keystream(cipher, 700), ModelKeystream(standard, 700));
}

TEST(StreamCipher, EncryptThenDecryptWithTheSameKeyRestoresTheData) {
  Bytes data(5000);
  std::mt19937 engine(5);
  for (auto& b : data) b = static_cast<std::uint8_t>(engine());
  const Bytes original = data;
  const std::string key = "ShellAndCraterKey\x83\x5C\x83\x65.bmp";

  NyxStreamCipher encoder;
  encoder.SetKey(key);
  encoder.Encrypt(data.data(), static_cast<int>(data.size()));
  EXPECT_NE(data, original);
  // A second cipher decrypts, since the first has already moved 5000 bytes along its stream.
  NyxStreamCipher decoder;
  decoder.SetKey(key);
  decoder.Decrypt(data.data(), static_cast<int>(data.size()));
  EXPECT_EQ(data, original);
}

TEST(StreamCipher, KeystreamDependsOnlyOnTheBytesProduced) {
  const Bytes whole = KeystreamOfKey("split", 8);

  NyxStreamCipher pieces;
  pieces.SetKey("split");
  Bytes first = Keystream(pieces, 3);
  NyxStreamCipher copy = pieces;  // mid-word: bytes 3 come from the same word
  NyxStreamCipher assigned;
  assigned = pieces;
  const Bytes rest = Keystream(pieces, 5);
  first.insert(first.end(), rest.begin(), rest.end());
  EXPECT_EQ(first, whole);
  EXPECT_EQ(Keystream(copy, 5), rest);
  EXPECT_EQ(Keystream(assigned, 5), rest);
}

// Pieces of every size, from single bytes to many batches of the
// generator, end anywhere in a word or a batch.
TEST(StreamCipher, PiecesOfAnySizeGiveTheModelKeystream) {
  // 60000 bytes take 120000 outputs, which is 192 full batches of 624 and part of another.
  const Bytes expected = ModelKeystream(EngineFromState(StateOfSeed(kNyxDefaultSeed)), 60000);
  std::mt19937 sizes(5);
  NyxStreamCipher cipher;
  Bytes pieces;
  while (pieces.size() < expected.size()) {
    const std::size_t size = sizes() % 4 == 0 ? sizes() % 8 + 1 : sizes() % 7000 + 1;
    const Bytes piece = Keystream(cipher, std::min(size, expected.size() - pieces.size()));
    pieces.insert(pieces.end(), piece.begin(), piece.end());
  }
  EXPECT_EQ(pieces, expected);
}

TEST(StreamCipher, CopiesCarryTheWholeGeneratorAcrossBatches) {
  NyxStreamCipher original;
  original.SetKey("snapshot");
  // Eight outputs make four bytes, so a batch of 624 gives 312 bytes.
  Keystream(original, 310);  // two bytes before the generator's next batch
  NyxStreamCipher snapshot = original;
  const Bytes expected = Keystream(original, 1000);
  EXPECT_EQ(Keystream(snapshot, 1000), expected);
}

TEST(StreamCipher, EmptyOrNegativeLengthsChangeNothing) {
  NyxStreamCipher cipher;
  cipher.SetKey("n");
  NyxStreamCipher reference = cipher;
  std::uint8_t buffer[4] = {1, 2, 3, 4};
  cipher.Encrypt(buffer, 0);
  cipher.Encrypt(buffer, -5);
  cipher.Decrypt(buffer, -1);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{1, 2, 3, 4}));
  // The copy made before the calls shows that these lengths used up no keystream.
  EXPECT_EQ(Keystream(cipher, 20), Keystream(reference, 20));
}

// Decrypt calls the virtual Encrypt, so a subclass that overrides Encrypt alone changes both
// directions.
TEST(StreamCipher, DecryptGoesThroughEncrypt) {
  struct CountingCipher : NyxStreamCipher {
    void Encrypt(std::uint8_t* buffer, int n) override {
      ++calls;
      NyxStreamCipher::Encrypt(buffer, n);
    }
    int calls = 0;
  };
  CountingCipher cipher;
  std::uint8_t byte = 0;
  cipher.Decrypt(&byte, 1);
  EXPECT_EQ(cipher.calls, 1);
  EXPECT_EQ(Bytes{byte}, KeystreamOfKey("", 1));
}

TEST(ArchiveSettings, FixedValues) {
  EXPECT_EQ(kNyxDefaultSeed, 4357u);
  EXPECT_STREQ(kNyxDefaultPassPhrase, "ShellAndCraterKey");
  // This length plus one is the period 18 in the key table above.
  EXPECT_EQ(std::strlen(kNyxDefaultPassPhrase), 17u);
  EXPECT_STREQ(kNyxDirectoryKeySuffix, "DirKey");
  EXPECT_EQ(std::strlen(kNyxDirectoryKeySuffix), 6u);
}

}  // namespace
