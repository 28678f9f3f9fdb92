// Every picture member against the member list: present, a well-formed 8-bit
// BMP (read by this test's own reader and by SDL's), with the listed
// geometry and the palette rules the media layer relies on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game_data_fixture.h"

namespace {

using mkdata::ColourKey;
using mkdata::ImageMember;
using mkdata::ImageMembers;
using mkdata::Rgb;
using mkdata_test::Bmp;

constexpr Rgb kKeyGreen{0, 254, 0};

bool Exact565(Rgb c) { return c.r % 8 == 0 && c.g % 4 == 0 && c.b % 8 == 0; }

TEST(ImageMembers, HaveTheListedGeometryAndSdlReadsThemAlike) {
  for (const ImageMember& m : ImageMembers()) {
    SCOPED_TRACE(m.name);
    const mkdata_test::Bytes file = mkdata_test::ReadMember(m.name);
    ASSERT_FALSE(file.empty());
    const Bmp bmp = mkdata_test::LoadPicture(m);
    EXPECT_EQ(bmp.width, m.across * m.cell_width);
    EXPECT_EQ(bmp.height, m.down * m.cell_height);
    EXPECT_LE(m.cells, m.across * m.down);
    EXPECT_GT(m.cells, (m.down - 1) * m.across) << "a whole row of the grid is unused";

    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(surface->w, bmp.width);
    EXPECT_EQ(surface->h, bmp.height);
    ASSERT_EQ(surface->format->BitsPerPixel, 8);
    ASSERT_NE(surface->format->palette, nullptr);
    ASSERT_EQ(surface->format->palette->ncolors, static_cast<int>(bmp.palette.size()));
    for (std::size_t i = 0; i < bmp.palette.size(); ++i) {
      const SDL_Color c = surface->format->palette->colors[i];
      EXPECT_EQ((Rgb{c.r, c.g, c.b}), bmp.palette[i]) << "entry " << i;
    }
    bool rows_agree = true;
    for (int y = 0; y < bmp.height && rows_agree; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < bmp.width && rows_agree; ++x) rows_agree = row[x] == bmp.At(x, y);
    }
    EXPECT_TRUE(rows_agree) << "rows are not stored bottom-up";
    SDL_FreeSurface(surface);
  }
}

// The media layer blackens the key's entries and lifts every other colour
// whose channels are all below 16; the game's screen is RGB565.
TEST(ImageMembers, PalettesFollowTheColourKeyRules) {
  for (const ImageMember& m : ImageMembers()) {
    SCOPED_TRACE(m.name);
    const Bmp bmp = mkdata_test::LoadPicture(m);
    ASSERT_FALSE(bmp.palette.empty());
    for (std::size_t i = 0; i < bmp.palette.size(); ++i) {
      const Rgb c = bmp.palette[i];
      EXPECT_FALSE(c.r < 16 && c.g < 16 && c.b < 16) << "near-black entry " << i;
      const bool key_entry = i == 0 && m.key == ColourKey::kGreen;
      if (!key_entry) {
        EXPECT_TRUE(Exact565(c)) << "entry " << i << " does not survive RGB565";
        EXPECT_NE(c, kKeyGreen) << "entry " << i << " holds the weather key colour";
      }
    }
    if (m.key == ColourKey::kGreen) {
      EXPECT_EQ(bmp.palette[0], kKeyGreen);
    }
    // An opaque picture that is drawn shows no pixel of entry 0, the colour
    // that keyed pictures leave transparent.
    if (m.key == ColourKey::kOpaque && m.drawn) {
      EXPECT_EQ(std::count(bmp.pixels.begin(), bmp.pixels.end(), 0), 0);
    }
  }
}

struct CellColour {
  std::string member;
  int cell;
};

// Every cell of every drawn picture is painted, and its most frequent visible
// colour is its own: no other cell of any member has it as its most frequent
// colour, and no other colour of the cell is as frequent.
TEST(ImageMembers, EveryCellHasADominantColourOfItsOwn) {
  std::map<Rgb, CellColour> owners;
  for (const ImageMember& m : ImageMembers()) {
    if (!m.drawn) continue;
    SCOPED_TRACE(m.name);
    const Bmp bmp = mkdata_test::LoadPicture(m);
    for (int cell = 0; cell < m.cells; ++cell) {
      std::map<Rgb, int> counts;
      const int left = cell % m.across * m.cell_width;
      const int top = cell / m.across * m.cell_height;
      for (int y = top; y < top + m.cell_height; ++y) {
        for (int x = left; x < left + m.cell_width; ++x) {
          const std::uint8_t index = bmp.At(x, y);
          if (!mkdata_test::IsTransparent(m, bmp, index)) ++counts[bmp.palette[index]];
        }
      }
      ASSERT_FALSE(counts.empty()) << "cell " << cell << " is blank";
      auto best = counts.begin();
      int ties = 0;
      for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->second > best->second) {
          best = it;
          ties = 0;
        } else if (it != best && it->second == best->second) {
          ++ties;
        }
      }
      EXPECT_EQ(ties, 0) << "cell " << cell << " has no single dominant colour";
      const auto [owner, fresh] = owners.emplace(best->first, CellColour{m.name, cell});
      EXPECT_TRUE(fresh) << "cell " << cell << " shares its dominant colour with " << owner->second.member << " cell "
                         << owner->second.cell;
    }
  }
}

TEST(ImageMembers, ListHoldsEveryNameOnceAndStoredNamesUseTheDataPrefix) {
  std::set<std::string> names;
  for (const ImageMember& m : ImageMembers()) {
    EXPECT_TRUE(names.insert(m.name).second) << m.name;
  }
  EXPECT_EQ(mkdata::StoredName("battle_bg/panel_A.bmp"), "data\\battle_bg\\panel_A.bmp");
  EXPECT_EQ(mkdata::StoredName("wav/select_01.wav"), "data\\wav\\select_01.wav");
}

}  // namespace
