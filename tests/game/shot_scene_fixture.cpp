/*
 * Builds pictures whose cells can be told apart by colour, loads them into the battle's global
 * tables and steps the battle frame by frame. SetUp resets those globals and adds the common
 * sheets; a test then adds its stamps and damage maps, calls LoadShotMap, aims a tank and runs
 * Frame to launch. CellSheet and ShownIndex use the same palette, which is what lets a back-buffer
 * pixel be traced to the cell drawn there.
 */
#include "shot_scene_fixture.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/explosions.h"
#include "game/battle/shot.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "game/main/save_data.h"
#include "media/fade.h"
#include "media/input_poll.h"
#include "platform/draw_state.h"
#include "platform/test_seams.h"

namespace {

// Red takes the index's low five bits and green its upper three, so no two indexes share a colour.
// Index 200 gives red 8 * 8 = 64 and green 64 + 6 * 24 = 208. All parts are multiples of 8 and
// survive RGB565 unchanged, and green is at least 64, so none of them turns black.
std::vector<BmpColor> CellPalette() {
  std::vector<BmpColor> palette = {{0, 0, 0}};
  for (int i = 1; i < 256; ++i) {
    palette.push_back({static_cast<std::uint8_t>(i % 32 * 8), static_cast<std::uint8_t>(64 + i / 32 * 24), 200});
  }
  return palette;
}

std::string Numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

}  // namespace

PixelRows FlatRows(int w, int h, std::uint8_t value) {
  return PixelRows(static_cast<std::size_t>(h), std::vector<std::uint8_t>(static_cast<std::size_t>(w), value));
}

std::string CellSheet(int count, int across, int w, int h, int first) {
  // Rounds up, so a part-filled last row still gets its space; its unused cells stay at index 0.
  // Keep first + count - 1 within 255, or the byte wraps round.
  const int down = (count + across - 1) / across;
  PixelRows rows = FlatRows(across * w, down * h, 0);
  for (int k = 0; k < count; ++k) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) rows[k / across * h + y][k % across * w + x] = static_cast<std::uint8_t>(first + k);
    }
  }
  return MakeBmp(CellPalette(), rows);
}

int ShownIndex(int x, int y) {
  const std::uint16_t shown = platform::test::BackBufferPixel(x, y);
  // Black is settled first, as it belongs to index 0, which the search below leaves out.
  if (shown == 0) return 0;
  const std::vector<BmpColor> palette = CellPalette();
  for (int i = 1; i < 256; ++i) {
    if (Rgb565(palette[i].r, palette[i].g, palette[i].b) == shown) return i;
  }
  return -1;
}

BattleTerrain OpenSky() {
  BattleTerrain terrain(1600, 900);
  // The right and bottom bounds are exclusive: 817 makes 816 the last ground column.
  terrain.Fill(784, 701, 817, 900);
  return terrain;
}

void ShotSceneTest::SetUp() {
  BattleMapTest::SetUp();
  platform::test::HoldSoundOutput(true);
  // The image tables keep the slots of an earlier test, which may name other pictures by now.
  std::fill_n(reinterpret_cast<int*>(&BattleImages), sizeof BattleImages / sizeof(int), -1);
  std::fill(std::begin(StampImages), std::end(StampImages), -1);
  std::fill(std::begin(DamageMapImages), std::end(DamageMapImages), -1);
  std::fill(std::begin(BombEffects), std::end(BombEffects), -1);
  PassLevel[0] = PassLevel[1] = PassLevel[2] = PassLevel[3] = 0;
  // Fade and brightness must both be full, because ShownIndex matches exact colours and a dimmed
  // picture would give -1.
  SetFade(0, 255, 0);
  platform::SetDrawBrightness(255, 255, 255);
  GInputState = GInputStateRecord{};
  AddMember("bullet/tama.bmp", CellSheet(17, 17, 64, 64, kBulletIndex));
  AddMember("bullet/p_up.bmp", CellSheet(8, 8, 64, 64, kTrailIndex));
  AddMember("battle_chr_icon/chr_suzi.bmp", CellSheet(22, 22, 8, 8, kDigitIndex));
  AddMember("battle_chr_icon/life.bmp", CellSheet(30, 10, 32, 8, kGaugeIndex));
  AddMember("test/poses.bmp", CellSheet(30, 5, 128, 128, 1));
  // All the effect sheets use the same indexes, so a pixel tells which cell was drawn but not from
  // which sheet.
  for (int n = 1; n <= kBombEffectCount; ++n) {
    AddMember(Numbered("bomb_effect/bomb_%02d.bmp", n), CellSheet(24, 3, 210, 160, kEffectIndex));
  }
  AddMember("wav/chyoku.wav", MakeWav(1000));
  AddMember("wav/game_02.wav", MakeWav(1000));
}

void ShotSceneTest::TearDown() {
  platform::test::HoldSoundOutput(false);
  BattleMapTest::TearDown();
}

// The palette has two entries, so the rows may hold only 0 and 1; damage maps take any index of
// CellPalette.
void ShotSceneTest::AddStamp(int n, const PixelRows& rows) {
  AddMember(Numbered("chakudan/stp%02d.bmp", n), MakeBmp({{0, 0, 0}, {255, 255, 255}}, rows));
}

void ShotSceneTest::AddDamageMap(int n, const PixelRows& rows) {
  AddMember(Numbered("chakudan/dm%02d.bmp", n), MakeBmp(CellPalette(), rows));
}

void ShotSceneTest::AddTopDownStamp(int n, const PixelRows& rows) {
  // Reversing the rows and then negating the height field at offset 22 keeps the picture upright
  // while its top row is stored first. For 11 rows the height becomes -11, stored as the bytes F5
  // FF FF FF.
  const PixelRows reversed(rows.rbegin(), rows.rend());
  std::string bmp = MakeBmp({{0, 0, 0}, {255, 255, 255}}, reversed);
  const std::uint32_t height = static_cast<std::uint32_t>(-static_cast<int>(rows.size()));
  for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
  AddMember(Numbered("chakudan/stp%02d.bmp", n), bmp);
}

void ShotSceneTest::GiveCellPoses(int tank) {
  const int sheet = LoadGDivImage("test/poses.bmp", 30, 5, 6, 128, 128, 1, 0);
  // Every pose shares one sheet, so the drawn cell can be read whatever pose the tank is in.
  for (int& pose : Tanks[tank].poseSheets) pose = sheet;
}

void ShotSceneTest::LoadShotImages() {
  // The three numbered tables are filled from 1; entry 0 is not loaded here.
  for (int n = 1; n <= kStampCount; ++n) StampImages[n] = LoadGImage(Numbered("chakudan/stp%02d.bmp", n).c_str(), 1, -1, 0, 0);
  for (int n = 1; n <= kDamageMapCount; ++n) {
    DamageMapImages[n] = LoadGImage(Numbered("chakudan/dm%02d.bmp", n).c_str(), 1, -1, 0, 0);
  }
  for (int n = 1; n <= kBombEffectCount; ++n) {
    BombEffects[n] = LoadGDivImage(Numbered("bomb_effect/bomb_%02d.bmp", n).c_str(), 24, 3, 8, 210, 160, 1, 0);
  }
  BattleImages.bulletTama = LoadGDivImage("bullet/tama.bmp", 17, 17, 1, 64, 64, 1, 0);
  BattleImages.poweredTrail = LoadGDivImage("bullet/p_up.bmp", 8, 8, 1, 64, 64, 1, 0);
  BattleImages.damageDigits = LoadGDivImage("battle_chr_icon/chr_suzi.bmp", 22, 22, 1, 8, 8, 1, 0);
  BattleImages.lifeGauge = LoadGDivImage("battle_chr_icon/life.bmp", 30, 10, 3, 32, 8, 1, 0);
  SoundTable[kSoundBulletTouch] = LoadGSound("wav/chyoku.wav");
  SoundTable[kSoundTankFall] = LoadGSound("wav/game_02.wav");
  platform::test::TakeCapturedLog();  // the slots' load lines
}

void ShotSceneTest::LoadShotMap(int stage, const BattleTerrain& terrain) {
  LoadMap(stage, terrain);
  LoadShotImages();
}

// Leaves doubleShot, tripleShot, volleys and teleportShot as they are, so a test sets those itself
// before the launch frame.
void ShotSceneTest::Aim(int tank, int facing, int angle, int power) {
  Tank& t = Tanks[tank];
  t.facing = facing;
  t.angle = angle;
  t.power = power;
  t.shownSlope = 0;
  t.state = 4;
  t.animCount = 0;
}

// Call it after the launch frame. Entry 0 of the trail is the bullet's current point; the older
// entries stay. A step adds a quarter of the velocity and truncates: from (480, 300) with (40,
// -0.5) the bullet goes to (490, 299). Give both components a value other than zero, as a bullet
// with one at zero counts as stopped.
void ShotSceneTest::PutBullet(int tank, int j, int x, int y, double vx, double vy) {
  Tank& t = Tanks[tank];
  t.trailX[j][0] = x;
  t.trailY[j][0] = y;
  t.vx[j] = vx;
  t.vy[j] = vy;
}

// Tanks go first, so an explosion armed by a bullet's hit is already there for the explosion step
// of the same frame.
void ShotSceneTest::Frame() {
  for (int i = 0; i < TankCount; ++i) UpdateTank(i);
  UpdateExplosions();
}

void ShotSceneTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

bool ShotSceneTest::Sounding(int entry) { return CheckGSound(SoundTable[entry]) == 1; }
