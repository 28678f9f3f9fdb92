// Writes the story-script fuzz target's seed corpus into the directory
// given: the sixteen placeholder scripts and the scripts of the engine's
// test cases, in Shift-JIS.
#include <cstdio>
#include <string>

#include "platform/sjis_text.h"
#include "tests/script/adv_cases_fixture.h"
#include "tools/gca/save_file.h"
#include "tools/mkdata/story_scripts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-directory\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  try {
    for (const mkdata::Member& script : mkdata::StoryScripts()) {
      gca::SaveFile(dir + "/" + script.name.substr(script.name.rfind('/') + 1), script.bytes);
    }
    for (const AdvCase& c : AdvCases()) {
      for (std::size_t i = 0; i < c.scripts.size(); ++i) {
        const std::string sjis = platform::Utf8ToSjis(c.scripts[i].c_str());
        gca::SaveFile(dir + "/" + c.name + "_" + std::to_string(i + 1) + ".txt",
                      std::vector<std::uint8_t>(sjis.begin(), sjis.end()));
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
