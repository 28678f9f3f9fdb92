#pragma once
// Battles on synthetic stage maps. Each test runs in a fresh directory with
// the library started headless under the virtual clock, the log captured and
// every battle global at its program-start value. The test describes the
// members it needs (terrain, background, weather sheet, radar, tank sheets
// and sounds) as 8-bit bottom-up pictures and WAVs; OpenArchive packs them
// with the project's archive writer into "data.lib" and opens it as
// GameArchiveSlot, so they load through the real media layer.
//
// The shortest way to a battle field:
//
//   TEST_F(BattleMapTest, Something) {
//     BattleTerrain terrain;                     // 1601 x 900 of air
//     terrain.Ground(0, terrain.Width(), 600);   // ground from row 600 down
//     LoadMap(3, terrain);                       // stage 3's members, LoadBattleMap(3), the camera
//     const int t = PlaceTank(0, 0, 800, 600);   // tank 0, type 0, standing at (800, 600)
//     EXPECT_EQ(MoveStep(t, 1, 0), 1);
//   }
//
// For failures, build the members one by one (AddStageMembers, AddMember,
// RemoveMember), call OpenArchive, then LoadBattleMap yourself.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_images.h"

// A terrain picture being drawn: palette indexes, 0 air, anything else
// ground; row 0 is the top. Width 1601 by default, so each stored row has
// padding that the solidity test must skip.
class BattleTerrain {
 public:
  static constexpr int kDefaultWidth = 1601;
  static constexpr int kDefaultHeight = 900;

  explicit BattleTerrain(int width = kDefaultWidth, int height = kDefaultHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint8_t At(int x, int y) const { return rows_[y][x]; }

  // Sets the rectangle [x0, x1) x [y0, y1), clipped to the picture.
  BattleTerrain& Fill(int x0, int y0, int x1, int y1, std::uint8_t index = 1);
  // Columns [x0, x1) become ground from row top down to the bottom and air above.
  BattleTerrain& Ground(int x0, int x1, int top, std::uint8_t index = 1);

  // The 8-bit BMP file image, rows stored bottom-up; with top_down, stored
  // top-down (a negative height) instead.
  std::string Bmp(bool top_down = false) const;

 private:
  int width_;
  int height_;
  std::vector<std::vector<std::uint8_t>> rows_;
};

// The colours of the synthetic pictures' palettes.
inline const BmpColor kTerrainAir{0, 0, 0};
inline const BmpColor kTerrainGround{120, 80, 40};
inline const BmpColor kWeatherKey{0, 254, 0};    // the weather sheets' transparent colour
inline const BmpColor kWeatherColour{200, 200, 248};

class BattleMapTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A member as the game names it ("battle_bg/st00_1.bmp"); a second one of
  // the same name replaces the first. Call before OpenArchive.
  void AddMember(const std::string& name, const std::string& data);
  void RemoveMember(const std::string& name);

  // The stage's terrain (as given), its background (a flat picture of
  // background_w x background_h) and its weather sheet (ten 96 x 96 cells of
  // kWeatherColour on kWeatherKey), and the radar picture when none was
  // added yet.
  void AddStageMembers(int stage, const BattleTerrain& terrain, int background_w = 1120, int background_h = 650);
  // "battle_bg/map_radar.bmp": w x h of index 0, over a palette of five
  // colours (index 4 ground, 1 air on the radar).
  void AddRadar(int w = 160, int h = 90);
  // The five pose sheets (index 1 on a black key) and five sounds of a tank type.
  void AddTankMembers(int type);

  // Packs the members into "data.lib" in the test's directory and opens it
  // as GameArchiveSlot (closing the archive of an earlier call); then loads
  // RadarImage, as the battle resources do, when the radar member exists
  // and RadarImage is still -1 (the radar is kept from map to map).
  void OpenArchive();

  // AddStageMembers, OpenArchive, LoadBattleMap(stage) (asserted to be 0)
  // and SetCamera(-1, 0, 1), as the battle starts.
  void LoadMap(int stage, const BattleTerrain& terrain);

  // LoadTank(tank, type, controller, side, stage of the last LoadMap), then
  // the tank stands ready (state 2) at (x, y) facing as LoadTank faces it
  // there; TankCount and the side's list take it in. Returns tank.
  int PlaceTank(int tank, int type, int x, int y, int controller = 0, int side = 0);

  // The log lines written since the last call.
  static std::vector<std::string> Log();
  const std::string& Directory() const { return directory_; }

 private:
  std::map<std::string, std::string> members_;
  std::string directory_;
  std::string startDirectory_;
  int stage_ = 0;
};
