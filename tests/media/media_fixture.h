#pragma once
// Shared set-up of the media layer's tests: the library started headless
// under the virtual clock, the archive front end reading an in-memory
// archive as the game's archive, the image and sound slots initialised, the
// log captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fake_archive.h"
#include "tests/support/test_images.h"

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds a member to the archive; call before OpenArchive.
  static void AddMember(const std::string& name, const std::string& data);
  // Opens the archive as the game's archive slot.
  static void OpenArchive();
  static std::vector<std::string> Log();
};
