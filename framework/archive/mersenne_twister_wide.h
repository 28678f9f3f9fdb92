#pragma once
// The wide path of the MT19937 generation step: eight words at a time with
// AVX2.
#include <cstdint>

// One twist of state (625 words, the last a spare) and the tempering of all
// 624 words into outputs, with the results of the plain step. Only for
// processors that have the wide path (framework/util/cpu_path.h).
void NyxMtGenerateWide(std::uint32_t* state, std::uint32_t* outputs);
