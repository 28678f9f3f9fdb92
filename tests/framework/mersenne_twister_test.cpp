/*
 * Checks the project's Mersenne Twister against published outputs of the reference program and,
 * output by output, against std::mt19937. The standard engine seeds itself by another rule, so the
 * comparisons carry over whole states of 624 words instead of seeds. Outputs come in batches of
 * 624, and the runs are long enough to cross from one batch into the next.
 */
#include "framework/archive/mersenne_twister.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "framework/archive/archive_settings.h"
#include "tests/framework/mt19937_state_fixture.h"

namespace {

// Gets the 624 words that a seed stands for, so that std::mt19937 can start from the same state.
Mt19937State ReferenceStateOf(std::uint32_t seed) {
  Mt19937State words{};
  NyxMersenneTwister::ReferenceState(seed, words.data());
  return words;
}

// Compares count outputs, stopping at the first difference.
void ExpectSameOutputs(NyxMersenneTwister& ours, std::mt19937& theirs, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t expected = theirs();
    ASSERT_EQ(ours.Next(), expected) << "output " << i;
  }
}

TEST(MersenneTwister, SeedGivesThePublishedOutputsOfTheReferenceProgram) {
  // The 1998 reference program prints its outputs for seed 4357 as reals in
  // [0, 1), output / 2^32, to eight places; these are its 1st to 5th and
  // 996th to 1000th.
  struct Published {
    int iteration;
    const char* value;
  };
  const Published published[] = {
      {1, "0.66757648"},   {2, "0.36908387"},   {3, "0.72483069"},   {4, "0.68775863"},
      {5, "0.57364694"},   {996, "0.44807063"}, {997, "0.06424586"}, {998, "0.75766097"},
      {999, "0.40567560"}, {1000, "0.23996701"},
  };
  NyxMersenneTwister seeded;
  seeded.Seed(4357);
  NyxMersenneTwister constructed;  // the default seed is the same
  int iteration = 0;
  for (const Published& p : published) {
    std::uint32_t value = 0;
    // Outputs 6 to 995 have no published value here but still have to be drawn, and are compared
    // between the two generators. The 996th lies in the second batch, outputs 625 to 1248.
    while (iteration < p.iteration) {
      value = seeded.Next();
      ASSERT_EQ(constructed.Next(), value);
      ++iteration;
    }
    char text[32];
    // The factor is 2^-32, so the product is exact in a double and rounding happens in the
    // printing alone.
    std::snprintf(text, sizeof text, "%.8f", value * 2.3283064365386963e-10);
    EXPECT_STREQ(text, p.value) << "iteration " << p.iteration;
  }
}

TEST(MersenneTwister, SeedMatchesStdMt19937FromTheSameState) {
  for (const std::uint32_t seed : {4357u, 1u, 0u, 0xFFFFFFFFu, 19650218u}) {
    SCOPED_TRACE(seed);
    NyxMersenneTwister ours;
    ours.Seed(seed);
    std::mt19937 theirs = EngineFromState(ReferenceStateOf(seed));
    // 5000 outputs are eight full batches (4992) and the first eight outputs of the ninth.
    ExpectSameOutputs(ours, theirs, 5000);
  }
}

TEST(MersenneTwister, SeedWordsTakesStdMt19937State) {
  // The standard's check: the 10000th output after the default seeding 5489.
  std::mt19937 standard;
  NyxMersenneTwister ours;
  ours.SeedWords(StateOfEngine(standard).data(), 624);
  std::uint32_t value = 0;
  for (int i = 0; i < 10000; ++i) value = ours.Next();
  EXPECT_EQ(value, 4123659995u);

  // A state taken in the middle of a run continues it.
  std::mt19937 running(12345);
  // Three full batches put the engine at a batch boundary, the place where its words describe the
  // state for a new batch. Reading the state does not advance the engine, so it can go on as the
  // reference.
  running.discard(624 * 3);
  ours.SeedWords(StateOfEngine(running).data(), 624);
  ExpectSameOutputs(ours, running, 3000);
}

TEST(MersenneTwister, SeedWordsRepeatsShortArraysAndCutsLongOnes) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> words;
  };
  std::vector<std::uint32_t> long_words(700);
  for (std::size_t i = 0; i < long_words.size(); ++i) long_words[i] = static_cast<std::uint32_t>(i * 2654435761u);
  const Case cases[] = {
      {"one word fills the state", {0xDEADBEEF}},
      {"three words repeat", {1, 2, 0x80000000u}},
      {"only the first 624 of 700 count", long_words},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mt19937State state{};
    // Word i of the state is input word i modulo the input's length. Of the three words, state
    // word 4 is word 1, here 2; of 700 words, the first 624 are taken as they are.
    for (std::size_t i = 0; i < state.size(); ++i) state[i] = c.words[i % c.words.size()];
    NyxMersenneTwister ours;
    ours.SeedWords(c.words.data(), static_cast<int>(c.words.size()));
    std::mt19937 theirs = EngineFromState(state);
    ExpectSameOutputs(ours, theirs, 1500);
  }
}

TEST(MersenneTwister, SeedWordsWithoutWordsChangesNothing) {
  NyxMersenneTwister ours;
  NyxMersenneTwister untouched;
  const std::uint32_t word = 7;
  // A count of 0 or a null pointer is enough to make the call do nothing, even when the other
  // argument is usable.
  ours.SeedWords(&word, 0);
  ours.SeedWords(nullptr, 5);
  for (int i = 0; i < 700; ++i) ASSERT_EQ(ours.Next(), untouched.Next());
}

TEST(MersenneTwister, CopyContinuesTheSameOutputsAcrossBatches) {
  NyxMersenneTwister original;
  // 620 outputs leave four in the first batch, so each copy soon has to make its own next batch. A
  // copy that shared the state words or lost its place would part from the original.
  for (int i = 0; i < 620; ++i) original.Next();
  NyxMersenneTwister copy = original;
  NyxMersenneTwister assigned;
  assigned = original;
  for (int i = 0; i < 1300; ++i) {
    const std::uint32_t expected = original.Next();
    ASSERT_EQ(copy.Next(), expected);
    ASSERT_EQ(assigned.Next(), expected);
  }
}

TEST(MersenneTwister, GenerateStartsTheNextBatch) {
  NyxMersenneTwister ours;
  std::mt19937 theirs = EngineFromState(ReferenceStateOf(kNyxDefaultSeed));
  for (int i = 0; i < 10; ++i) ours.Next();
  ours.Generate();  // drops the rest of the first batch
  // No output was drawn from theirs, so skipping a whole batch puts both generators at output 625.
  theirs.discard(624);
  ExpectSameOutputs(ours, theirs, 700);
}

}  // namespace
