#pragma once
// Shots on synthetic stage maps: BattleMapTest with the pictures a shot
// needs (crater stamps, damage maps, effect, bullet and icon sheets whose
// cells each have a colour of their own, so that a drawn cell can be told
// from the back buffer), a shooter set up to fire with its next update, and
// frames of the battle's tank and explosion steps.
#include <cstdint>
#include <string>
#include <vector>

#include "battle_map_fixture.h"

using PixelRows = std::vector<std::vector<std::uint8_t>>;

// w x h rows of one value.
PixelRows FlatRows(int w, int h, std::uint8_t value);

// A sheet of count cells of w x h, across per row, cell k filled with palette
// index first + k (index 0, black, is the key). Every index 1..255 has a
// colour of its own, exact in RGB565.
std::string CellSheet(int count, int across, int w, int h, int first);
// The palette index of a CellSheet whose colour the back buffer shows at
// (x, y); 0 for black, -1 for any other colour.
int ShownIndex(int x, int y);

// The first palette indexes of the fixture's sheets.
constexpr int kBulletIndex = 200;  // "bullet/tama.bmp", 17 cells
constexpr int kTrailIndex = 230;   // "bullet/p_up.bmp", 8 cells
constexpr int kDigitIndex = 150;   // "battle_chr_icon/chr_suzi.bmp", 22 cells
constexpr int kGaugeIndex = 100;   // "battle_chr_icon/life.bmp", 30 cells
constexpr int kEffectIndex = 1;    // "bomb_effect/bomb_%02d.bmp", 24 cells each

// Open sky: 1600 x 900 of air but for ground rows >= 701 in columns
// 784..816, under a tank standing at (800, 700).
BattleTerrain OpenSky();

class ShotSceneTest : public BattleMapTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Members for stamp n and damage map n; call before LoadMap.
  void AddStamp(int n, const PixelRows& rows);
  void AddDamageMap(int n, const PixelRows& rows);
  // A stamp member whose rows are stored top-down.
  void AddTopDownStamp(int n, const PixelRows& rows);
  // Loads the stamps and damage maps added (into StampImages and
  // DamageMapImages), the nine effect sheets, the bullet, trail, digit and
  // gauge sheets and the two sounds of the shot; call after LoadMap.
  void LoadShotImages();
  // LoadMap with the shot members.
  void LoadShotMap(int stage, const BattleTerrain& terrain);

  // Gives the tank pose sheets of 30 cells of 128 x 128 from palette index 1
  // (so the drawn cell is ShownIndex - 1); call after LoadMap.
  void GiveCellPoses(int tank);

  // Sets the tank to fire with its next update: angle, power and facing
  // (1 left, -1 right), shownSlope 0, state 4, animCount 0.
  static void Aim(int tank, int facing, int angle, int power);
  // Puts bullet j of a launched shot at (x, y) with velocity (vx, vy).
  static void PutBullet(int tank, int j, int x, int y, double vx, double vy);
  // One frame of the battle's steps for the shot: every tank's update, then
  // the explosions.
  static void Frame();
  static void Frames(int count);
  // Whether a sound table entry is playing.
  static bool Sounding(int entry);
};
