#pragma once
// Which form of the archive decoder's hot loops runs. The portable form is
// plain C++ for any processor; the wide form uses AVX2, BMI2, LZCNT and
// carry-less multiplication and is taken when the processor offers all of
// them. Both give the same results bit for bit. KAME_PORTABLE_DECODE=1 in
// the environment forces the portable form, so that a machine with the
// wide one still tests the other.
enum class NyxCpuPath { Portable, Wide };

// The form this process uses, decided at the first call.
NyxCpuPath NyxChosenCpuPath();
// Whether the processor could run the wide form, whatever the environment.
bool NyxCpuHasWidePath();
// "portable" or "wide (AVX2, BMI2, LZCNT, PCLMUL)".
const char* NyxCpuPathName(NyxCpuPath path);
