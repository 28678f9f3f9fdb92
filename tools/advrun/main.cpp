// kame_advrun [options] FILE...: plays each FILE as the story scene
// "adv/<its base name>" over the recording fakes and prints the calls.
//   --keys LIST   Return held in these frames: N, A-B, odd, even, all, comma-separated
//   --esc N       Esc held once FrameCount >= N
//   --close N     the window closes once FrameCount >= N
//   --max N       the same as a cap (default 100000; exit status 3 when reached)
//   --random K    RandomInt(n) = min(K, n)
//   --voice V     a sound played once plays V frames (default 30)
//   --movie M     a started movie plays M frames (default 20)
//   --absent NAME loads and opens of NAME fail (repeatable)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/advrun/advrun.h"

int main(int argc, char** argv) {
  advrun::Options options;
  std::vector<std::string> files;
  std::string error;
  if (!advrun::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, files, error) ||
      files.empty()) {
    std::fprintf(stderr, "%s\nusage: %s [--keys LIST] [--esc N] [--close N] [--max N] [--random K] [--voice V] "
                 "[--movie M] [--absent NAME]... FILE...\n", error.empty() ? "no script given" : error.c_str(), argv[0]);
    return 2;
  }
  std::vector<advrun::Script> scripts;
  for (const std::string& file : files) {
    advrun::Script script;
    script.name = "adv/" + std::filesystem::path(file).filename().string();
    std::ifstream in(file, std::ios::binary);
    script.present = in.good();
    script.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    scripts.push_back(script);
  }
  return advrun::PlayScripts(options, scripts, stdout);
}
