#pragma once
// Reading the generated game directory in the tests: files by path, members
// by name, and a strict reader of the BMP members.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkdata/member_list.h"
#include "tools/mkdata/rgb.h"

namespace mkdata_test {

using Bytes = std::vector<std::uint8_t>;

// The game directory that the build made.
std::filesystem::path GameDir();

// The whole file; empty when it cannot be read.
Bytes ReadFile(const std::filesystem::path& path);

// A member by its game name ("wav/select_01.wav"), from the loose copy.
Bytes ReadMember(std::string_view name);

struct Bmp {
  int width = 0;
  int height = 0;
  std::vector<mkdata::Rgb> palette;
  std::vector<std::uint8_t> pixels;  // row by row from the top
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// An 8-bit, uncompressed, bottom-up BMP with the 40-byte information header
// whose sizes agree with the file; otherwise nothing, with the reason in why.
std::optional<Bmp> ParseBmp(const Bytes& file, std::string& why);

// The member's picture; fails the current test when it does not parse.
Bmp LoadPicture(const mkdata::ImageMember& member);

// Palette indexes that are transparent under the member's colour key.
bool IsTransparent(const mkdata::ImageMember& member, const Bmp& bmp, std::uint8_t index);

}  // namespace mkdata_test
