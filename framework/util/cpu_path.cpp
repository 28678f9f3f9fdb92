/*
 * Tests the processor's features, lets an environment variable overrule them, and keeps the
 * resulting choice for the whole process.
 */
#include "framework/util/cpu_path.h"

#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) && defined(KAME_WIDE_PATH)
#include <cpuid.h>
#endif

bool NyxCpuHasWidePath() {
#if defined(__x86_64__) && defined(KAME_WIDE_PATH)
  __builtin_cpu_init();
  // LZCNT is bit 5 of ECX in the extended leaf 0x80000001.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // A return of 0 means the processor lacks this leaf, and ecx is then not looked at.
  const bool lzcnt = __get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0 && (ecx & (1u << 5)) != 0;
  return lzcnt && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("pclmul");
#else
  return false;
#endif
}

NyxCpuPath NyxChosenCpuPath() {
  static const NyxCpuPath path = [] {
    const char* force = std::getenv("KAME_PORTABLE_DECODE");
    // Unset, empty or exactly "0" leaves the choice to the processor; other text, even "00",
    // forces the portable form.
    const bool portable = force != nullptr && force[0] != '\0' && std::strcmp(force, "0") != 0;
    return !portable && NyxCpuHasWidePath() ? NyxCpuPath::Wide : NyxCpuPath::Portable;
  }();
  return path;
}

const char* NyxCpuPathName(NyxCpuPath path) {
  return path == NyxCpuPath::Wide ? "wide (AVX2, BMI2, LZCNT, PCLMUL)" : "portable";
}
