#include "tests/framework/mt19937_state_fixture.h"

#include <sstream>

std::mt19937 EngineFromState(const Mt19937State& words) {
  std::stringstream text;
  for (const std::uint32_t word : words) text << word << ' ';
  // libstdc++ reads its position in the state after the words; 624 means
  // that the next output starts a new batch.
  text << 624;
  std::mt19937 engine;
  text >> engine;
  return engine;
}

Mt19937State StateOfEngine(const std::mt19937& engine) {
  std::stringstream text;
  text << engine;
  Mt19937State words{};
  for (std::uint32_t& word : words) text >> word;
  return words;
}
