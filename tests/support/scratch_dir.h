#pragma once
// Scratch files for the tests and the outside tools that make test data
// (ffmpeg, ImageMagick's convert).
#include <string>
#include <vector>

namespace test_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs the program with the arguments (no shell); true when it exits with 0.
bool RunTool(const std::vector<std::string>& argv);

}  // namespace test_support
