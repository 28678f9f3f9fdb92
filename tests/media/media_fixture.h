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

struct BmpColor {
  std::uint8_t r, g, b;
};

// An 8-bit palette BMP file image, rows stored bottom-up; pixels[y][x] are
// palette indexes, row 0 the top.
std::string MakeBmp(const std::vector<BmpColor>& palette, const std::vector<std::vector<std::uint8_t>>& pixels);
// A w x h BMP filled with index, over a palette of the given colours.
std::string MakeFlatBmp(int w, int h, const std::vector<BmpColor>& palette, std::uint8_t index);

// A PCM WAV file image: 16-bit mono 22050 Hz, ms milliseconds of a square wave.
std::string MakeWav(int ms);

// The RGB565 pixel of a colour.
std::uint16_t Rgb565(int r, int g, int b);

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
