#pragma once
// The story-script cases: scripts with the runner options they play under
// and what the runner must print. The engine's tests play them; the fuzz
// target's seed corpus starts from their scripts.
#include <string>
#include <utility>
#include <vector>

struct AdvCase {
  std::string name;                  // also the script's member name, "adv/<name>.txt"
  std::vector<std::string> scripts;  // UTF-8, one scene each
  std::string options;               // as kame_advrun takes them
  std::vector<std::string> want;     // lines that must appear, in this order
  std::vector<std::string> unwanted;  // texts that no line may hold
  std::vector<std::pair<std::string, int>> counts;  // how many lines hold a text
  int status = 0;                    // the runner's exit status
};

// Whether a printed line holds text: at its start or after a blank, so that
// "4 DrawLargeText" does not match frame 14.
bool AdvLineHolds(const std::string& line, const std::string& text);

const std::vector<AdvCase>& AdvCases();
