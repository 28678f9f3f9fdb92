/*
 * Runs scripts through the runner inside the test's own process and splits what it prints into
 * lines. PlayAdv names the scripts, converts them to Shift-JIS and hands them on to
 * PlayAdvScripts.
 */
#include "adv_play_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/sjis_text.h"

int AdvPlay::Count(const std::string& text) const {
  int n = 0;
  for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// Suffixes start at 2: index 0 gives "adv/a.txt" and index 1 "adv/a_2.txt".
std::string AdvScriptName(const std::string& name, std::size_t index) {
  return "adv/" + name + (index == 0 ? "" : "_" + std::to_string(index + 1)) + ".txt";
}

AdvPlay PlayAdvScripts(const std::vector<advrun::Script>& scripts, const std::string& options) {
  AdvPlay play;
  std::vector<std::string> args;
  std::istringstream words(options);
  for (std::string word; words >> word;) args.push_back(word);
  advrun::Options parsed;
  std::vector<std::string> files;
  // A refusal returns with no lines and status still 0, so callers must check error first.
  if (!advrun::ParseOptions(args, parsed, files, play.error)) return play;
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  if (out == nullptr) {
    play.error = "no memory stream";
    return play;
  }
  play.status = advrun::PlayScripts(parsed, scripts, out);
  // buffer and size are valid only after a flush or close, so the close must come before the read.
  // The buffer is then ours to free.
  std::fclose(out);
  std::istringstream text(std::string(buffer, size));
  std::free(buffer);
  for (std::string line; std::getline(text, line);) play.lines.push_back(line);
  return play;
}

AdvPlay PlayAdv(const std::string& name, const std::vector<std::string>& scripts, const std::string& options) {
  std::vector<advrun::Script> members;
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    members.push_back({AdvScriptName(name, i), platform::Utf8ToSjis(scripts[i].c_str()), true});
  }
  return PlayAdvScripts(members, options);
}
