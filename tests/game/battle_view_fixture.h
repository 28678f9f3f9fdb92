#pragma once
// Battle fields with effect pictures whose every cell is one flat colour of
// its own, so that a pixel read back from the screen names the cell drawn
// there: the fire-wall and tornado sheets, the radar markers and a radar
// picture of one grey, and the two looping stage-event sounds.
#include <cstdint>

#include "battle_map_fixture.h"

class BattleViewTest : public BattleMapTest {
 protected:
  // The members above, the radar picture among them (w x h). Call before
  // OpenArchive or LoadMap.
  void AddEffectMembers(int radar_w = 160, int radar_h = 90);
  // Loads the sheets into BattleImages and the sounds into SoundTable, as
  // the battle resources do.
  void LoadEffects();
  // The three above, for tests without a stage map.
  void OpenEffects();

  // The colour of a cell of a column sheet (kind 1 fire wall, 2 tornado).
  static std::uint16_t ColumnCell565(int kind, int cell);
  // The colour of a radar marker cell, and the radar's grey.
  static std::uint16_t Marker565(int cell);
  static std::uint16_t RadarGrey565();
  // source laid over destination at opacity 128, as the platform blends.
  static std::uint16_t HalfOver(std::uint16_t source, std::uint16_t destination);
  static std::uint16_t Pixel(int x, int y);
};
