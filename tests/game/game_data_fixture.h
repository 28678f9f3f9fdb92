#pragma once
// Runs a test in a fresh directory with the generated game data: the library
// started headless under the virtual clock, "data.lib" opened as the game's
// archive, the image and sound slots initialised, the log captured.
#include <gtest/gtest.h>

#include <string>

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The generated game directory (with "data.lib").
  static std::string GameDirectory();
};

// The same in a directory of its own, made afresh for each test and removed
// after it: "data.lib" and "data/" linked from the generated game directory,
// and XDG_CONFIG_HOME inside it (the registry file is
// "<Directory()>/config/kame/registry.conf"). Whatever the test writes, such
// as "save.dat" or "screen.bmp", lands there.
class TempGameDataTest : public GameDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The test's own working directory.
  const std::string& Directory() const { return directory_; }

 private:
  std::string directory_;
  std::string savedConfigHome_;
  bool hadConfigHome_ = false;
};
