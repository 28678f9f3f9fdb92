#pragma once
// The movies beside the archive: the opening and the four characters'
// special-shot movies, MPEG-1 program streams made by Debian's ffmpeg from
// frames drawn here and a sound track of a few tones made here (one thread
// and bit-exact flags, so the same bytes come out on every run).
#include <filesystem>

#include "tools/mkdata/fonts.h"

namespace mkdata {

// Writes every movie file of the list under dir. Throws std::runtime_error
// when ffmpeg cannot be started or fails.
void MakeMovies(const std::filesystem::path& dir, Fonts& fonts);

}  // namespace mkdata
