#pragma once
// Plays story scripts through the runner's fakes in-process and hands back
// the lines the runner prints.
#include <string>
#include <vector>

#include "tools/advrun/advrun.h"

struct AdvPlay {
  std::vector<std::string> lines;
  int status = 0;
  std::string error;  // set when the options did not parse

  // Lines holding text.
  int Count(const std::string& text) const;
};

// Scripts in UTF-8, played as "adv/<name>.txt" and, for the second and
// later ones, "adv/<name>_<n>.txt"; options as kame_advrun takes them.
AdvPlay PlayAdv(const std::string& name, const std::vector<std::string>& scripts, const std::string& options = "");

// Scripts as they stand (Shift-JIS), with the names given.
AdvPlay PlayAdvScripts(const std::vector<advrun::Script>& scripts, const std::string& options = "");

// The member name PlayAdv gives the script at index.
std::string AdvScriptName(const std::string& name, std::size_t index);
