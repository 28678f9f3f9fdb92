// kame_mkdata <game directory>: generates the placeholder game data.
#include <cstdio>
#include <exception>

#include "tools/mkdata/game_directory.h"

// Exits with 2 for wrong usage, 1 when the build throws and 0 on success, so scripts can tell
// these apart.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game directory>\n", argv[0]);
    return 2;
  }
  try {
    mkdata::BuildGameDirectory(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kame_mkdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
