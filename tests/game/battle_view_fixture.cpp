/*
 * Builds the effect sheets, radar picture and sounds as archive members, loads them into the
 * battle's global tables and gives tests the 16-bit colours to expect on screen. Sheets and
 * expected values come from the same colour definitions, so a changed colour changes both
 * together. Members must be added before the archive is opened, and the sheets loaded after;
 * OpenEffects keeps that order.
 */
#include "battle_view_fixture.h"

#include <string>
#include <vector>

#include "game/battle/battle_resources.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/test_seams.h"

namespace {

constexpr int kColumnCells = 16;

BmpColor ColumnColour(int kind, int cell) {
  // Red runs from 8 for cell 0 to 248 for cell 15. Steps of 16 stay distinct in the five bits that
  // red has in a 565 pixel.
  const auto red = static_cast<std::uint8_t>(8 + 16 * cell);
  return kind == 1 ? BmpColor{red, 40, 200} : BmpColor{red, 200, 40};
}

const BmpColor kMarkerColours[3] = {{248, 0, 0}, {0, 252, 0}, {0, 0, 248}};
const BmpColor kRadarGrey{96, 96, 96};

std::uint16_t To565(BmpColor c) { return Rgb565(c.r, c.g, c.b); }

// A sheet of count cells of w x h, across per row, cell k drawn in palette
// index k + 1; index 0 (black) is the transparent key.
std::string IdentitySheet(const std::vector<BmpColor>& colours, int across, int down, int w, int h) {
  std::vector<BmpColor> palette = {{0, 0, 0}};
  palette.insert(palette.end(), colours.begin(), colours.end());
  std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(down * h),
                                               std::vector<std::uint8_t>(static_cast<std::size_t>(across * w), 0));
  for (int k = 0; k < static_cast<int>(colours.size()); ++k) {
    const int x0 = k % across * w;
    const int y0 = k / across * h;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) rows[y][x] = static_cast<std::uint8_t>(k + 1);
    }
  }
  return MakeBmp(palette, rows);
}

std::string ColumnSheet(int kind) {
  std::vector<BmpColor> colours;
  for (int k = 0; k < kColumnCells; ++k) colours.push_back(ColumnColour(kind, k));
  // The grid has 21 places for 16 cells, so the last five stay empty.
  return IdentitySheet(colours, 7, 3, 88, 72);
}

}  // namespace

void BattleViewTest::AddEffectMembers(int radar_w, int radar_h) {
  AddMember("effects/FIREWALL.bmp", ColumnSheet(1));
  AddMember("effects/tatumaki.bmp", ColumnSheet(2));
  AddMember("battle_bg/map_maker.bmp", IdentitySheet({kMarkerColours[0], kMarkerColours[1], kMarkerColours[2]}, 3, 1, 4, 4));
  // Air (index 1) and ground (index 4) alike, so the markers stand out.
  AddMember("battle_bg/map_radar.bmp",
            MakeFlatBmp(radar_w, radar_h, {kRadarGrey, kRadarGrey, kRadarGrey, kRadarGrey, kRadarGrey}, 0));
  AddMember("wav/game_03.wav", MakeWav(50));
  AddMember("wav/game_04.wav", MakeWav(50));
  AddMember("wav/game_05.wav", MakeWav(50));
}

// The counts and cell sizes must match those the sheets were built with. A failed assertion leaves
// only this method, before the sounds are loaded; the caller carries on.
void BattleViewTest::LoadEffects() {
  BattleImages.fireWall = LoadGDivImage("effects/FIREWALL.bmp", 16, 7, 3, 88, 72, 1, 0);
  BattleImages.tornado = LoadGDivImage("effects/tatumaki.bmp", 16, 7, 3, 88, 72, 1, 0);
  BattleImages.radarMarkers = LoadGDivImage("battle_bg/map_maker.bmp", 3, 3, 1, 4, 4, 1, 0);
  ASSERT_GE(BattleImages.fireWall, 0);
  ASSERT_GE(BattleImages.tornado, 0);
  ASSERT_GE(BattleImages.radarMarkers, 0);
  SoundTable[kSoundEnemyDeath] = LoadGSound("wav/game_03.wav");
  SoundTable[kSoundFireWall] = LoadGSound("wav/game_04.wav");
  SoundTable[kSoundTornado] = LoadGSound("wav/game_05.wav");
}

void BattleViewTest::OpenEffects() {
  AddEffectMembers();
  OpenArchive();
  LoadEffects();
}

std::uint16_t BattleViewTest::ColumnCell565(int kind, int cell) { return To565(ColumnColour(kind, cell)); }
std::uint16_t BattleViewTest::Marker565(int cell) { return To565(kMarkerColours[cell]); }
std::uint16_t BattleViewTest::RadarGrey565() { return To565(kRadarGrey); }

std::uint16_t BattleViewTest::HalfOver(std::uint16_t source, std::uint16_t destination) {
  // The weights add up to 255 and the 127 rounds to nearest: 31 over 0 gives (3968 + 127) / 255 =
  // 16, and 31 over 31 stays 31.
  const auto mix = [](unsigned s, unsigned d) { return (s * 128 + d * 127 + 127) / 255; };
  const unsigned r = mix(source >> 11, destination >> 11);
  const unsigned g = mix((source >> 5) & 63, (destination >> 5) & 63);
  const unsigned b = mix(source & 31, destination & 31);
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

std::uint16_t BattleViewTest::Pixel(int x, int y) { return platform::test::BackBufferPixel(x, y); }
