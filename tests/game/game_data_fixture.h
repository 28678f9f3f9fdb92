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
