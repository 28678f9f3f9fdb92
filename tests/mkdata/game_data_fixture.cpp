/*
 * Gives the tests access to the built game directory: whole files by path, archive members by
 * name, and pictures decoded into a palette and top-down pixel indexes. LoadPicture chains the
 * steps, fetching the member's bytes with ReadMember and passing them to ParseBmp, which checks
 * each size against the file before it reads pixels. Failures travel as empty results, and
 * LoadPicture turns them into a test failure.
 */
#include "game_data_fixture.h"

#include "framework/archive/nyx_archive.h"
#include "tools/mkdata/member_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <iterator>

namespace mkdata_test {
namespace {

// Little-endian read, from the highest byte down: 28 00 00 00 in hex gives 40. There is no bounds
// check, so callers make sure that at + width lies inside the data.
std::uint32_t Le(const Bytes& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

}  // namespace

std::filesystem::path GameDir() { return KAME_GAME_DIR; }

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ReadMember(std::string_view name) {
  // "data.lib" is read once, through the game's own archive facade.
  struct Archive {
    NyxArchive facade;
    std::map<std::string, int> index;
    Archive() {
      const std::string path = (GameDir() / "data.lib").string();
      // The index then stays empty, and each ReadMember call returns no bytes.
      if (facade.Init() == 0) return;
      facade.SetPath(path);
      facade.SetBaseOffset(FindArchiveOffset(path));
      const int count = static_cast<int>(facade.GetCount());
      for (int i = 0; i < count; ++i) index[facade.GetName(i)] = i;
    }
    ~Archive() { facade.Destroy(); }
  };
  // Built on the first call and kept until the program exits, so later calls reuse the open
  // archive and its name index.
  static Archive archive;
  const auto found = archive.index.find(mkdata::StoredName(name));
  if (found == archive.index.end()) return {};
  Bytes bytes(archive.facade.GetSize(found->second));
  if (archive.facade.Extract(found->second, bytes.data(), bytes.size()) == 0) return {};
  return bytes;
}

std::optional<Bmp> ParseBmp(const Bytes& file, std::string& why) {
  auto fail = [&why](const char* reason) {
    why = reason;
    return std::optional<Bmp>();
  };
  // 14 bytes of file header and 40 of information header; past this check, the fixed-position
  // reads below stay in range.
  if (file.size() < 54) return fail("shorter than its headers");
  if (file[0] != 'B' || file[1] != 'M') return fail("no BM tag");
  if (Le(file, 2, 4) != file.size()) return fail("file size field differs from the file");
  if (Le(file, 14, 4) != 40) return fail("information header not 40 bytes");
  const auto width = static_cast<std::int32_t>(Le(file, 18, 4));
  // Read as signed because BMP marks top-down storage with a negative height, which is refused
  // here.
  const auto height = static_cast<std::int32_t>(Le(file, 22, 4));
  if (width <= 0) return fail("no width");
  if (height <= 0) return fail("not stored bottom-up");
  if (Le(file, 26, 2) != 1 || Le(file, 28, 2) != 8) return fail("not 8 bits per pixel");
  if (Le(file, 30, 4) != 0) return fail("compressed");
  const std::uint32_t colours = Le(file, 46, 4);
  if (colours == 0 || colours > 256) return fail("palette count outside 1..256");
  const std::uint32_t offset = Le(file, 10, 4);
  if (offset != 54 + 4 * colours) return fail("pixels do not follow the palette");
  // Rows are padded to a multiple of four bytes: a width of 5 takes 8.
  const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
  if (offset + stride * static_cast<std::size_t>(height) != file.size()) return fail("pixel array size");
  Bmp bmp;
  bmp.width = width;
  bmp.height = height;
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = 54 + 4 * i;
    // A palette entry is stored as blue, green, red and an unused byte.
    bmp.palette.push_back({file[at + 2], file[at + 1], file[at]});
  }
  bmp.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // The last stored row is the top one: with a height of 3, y = 0 reads stored row 2.
    const std::size_t row = offset + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index = file[row + static_cast<std::size_t>(x)];
      // Lets callers use a pixel as a palette index without checking it.
      if (index >= colours) return fail("pixel beyond the palette");
      bmp.pixels[static_cast<std::size_t>(y) * width + x] = index;
    }
  }
  return bmp;
}

Bmp LoadPicture(const mkdata::ImageMember& member) {
  std::string why;
  const std::optional<Bmp> bmp = ParseBmp(ReadMember(member.name), why);
  EXPECT_TRUE(bmp.has_value()) << member.name << ": " << why;
  // After a failure the caller gets a 0 x 0 picture, over which pixel loops do nothing.
  return bmp.value_or(Bmp{});
}

bool IsTransparent(const mkdata::ImageMember& member, const Bmp& bmp, std::uint8_t index) {
  switch (member.key) {
    case mkdata::ColourKey::kOpaque: return false;
    case mkdata::ColourKey::kIndex0: return index == 0;
    // Matches by colour, not position, so an entry other than 0 that held this green would count
    // as transparent too.
    case mkdata::ColourKey::kGreen: return bmp.palette[index] == mkdata::Rgb{0, 254, 0};
  }
  return false;
}

}  // namespace mkdata_test
