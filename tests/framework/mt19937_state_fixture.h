#pragma once
// Moves MT19937 states in and out of std::mt19937 through its stream
// operators, the one way the standard engine takes a state from outside.
#include <array>
#include <cstdint>
#include <random>

using Mt19937State = std::array<std::uint32_t, 624>;

// An engine whose next output is the first one of the batch that follows
// the 624 state words.
std::mt19937 EngineFromState(const Mt19937State& words);

// The engine's 624 current state words; meaningful at a batch boundary
// (after a seeding or a multiple of 624 outputs).
Mt19937State StateOfEngine(const std::mt19937& engine);
