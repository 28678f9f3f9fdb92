/*
 * Holds the per-type and per-stage tables of a battle and sets up tanks from them. LoadTank takes
 * a type's row from the spec and asset tables, resets the tank's record, places it through
 * StartOrder and loads its sounds and pose sheets. TankSpec, TankAnimations and kAssets share one
 * type index, so a type must keep the same row in all three. ShuffleStartPositions has to run
 * before the tanks are loaded for its order to affect their places, since LoadTank reads
 * StartOrder only at that moment.
 */
#include "game/battle/tank_types.h"

#include <cstdio>

#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/random.h"

// The move column must not be 0, because AddMoveDelay divides by it. For type 0, move 50 gives an
// allowance of 500 (1000 for moveSpecial), and each movement tick adds 100 / 50 = 2 to the delay.
const TankSpecRow TankSpec[kTankTypeCount] = {
    {"DBLUE", 80, 950, 50, 5, 40, 40, 560, 100, 200, 100},
    {"TIGER", 84, 1100, 44, 5, 36, 35, 580, 100, 200, 90},
    {"DUAL", 76, 990, 64, 25, 55, 48, 540, 100, 200, 130},
    {"BLACK", 90, 1500, 70, 0, 50, 44, 550, 100, 200, 80},
    {"MATO", 65, 1, 1, 0, 0, 0, 600, 0, 0, 100},
    {"ZAKO", 72, 460, 50, 0, 40, 40, 570, 100, 0, 100},
    {"SIREI", 79, 500, 45, 0, 40, 42, 560, 0, 200, 90},
};

// The y values need not touch the ground: a loaded tank starts in state 0 and Fall lowers it until
// it stands. Slots may repeat a point; on stage 7 all four slots of side 0 are (800, 510), so the
// shuffle changes nothing there.
const MapPoint StartPositions[kStageCount][2][kStartSlotCount] = {
    {{{800, 700}, {1000, 700}, {1150, 700}, {1200, 700}}, {{300, 765}, {350, 765}, {400, 765}, {600, 765}}},
    {{{840, 235}, {840, 235}, {1000, 300}, {1000, 300}}, {{430, 735}, {280, 735}, {180, 735}, {110, 735}}},
    {{{900, 645}, {900, 645}, {1050, 575}, {1050, 575}}, {{70, 495}, {250, 780}, {600, 695}, {600, 695}}},
    {{{1200, 680}, {1200, 680}, {1300, 750}, {1350, 770}}, {{130, 560}, {220, 560}, {610, 355}, {700, 355}}},
    {{{150, 440}, {330, 260}, {330, 725}, {560, 700}}, {{630, 355}, {880, 390}, {800, 725}, {1000, 700}}},
    {{{865, 590}, {960, 520}, {1070, 575}, {1300, 525}}, {{350, 570}, {210, 580}, {420, 620}, {540, 620}}},
    {{{240, 150}, {350, 500}, {610, 470}, {550, 240}}, {{820, 150}, {940, 500}, {1200, 470}, {1330, 240}}},
    {{{800, 510}, {800, 510}, {800, 510}, {800, 510}}, {{265, 335}, {265, 500}, {1230, 265}, {1230, 520}}},
    {{{180, 750}, {180, 750}, {180, 750}, {180, 750}}, {{440, 475}, {600, 785}, {800, 710}, {1000, 630}}},
    {{{240, 170}, {240, 450}, {600, 280}, {720, 300}}, {{890, 300}, {1010, 300}, {1300, 230}, {1300, 480}}},
    {{{160, 510}, {270, 510}, {460, 595}, {640, 595}}, {{770, 465}, {1100, 465}, {1200, 545}, {1400, 545}}},
    {{{120, 430}, {250, 430}, {470, 430}, {500, 430}}, {{700, 430}, {1000, 430}, {1200, 430}, {1440, 430}}},
    {{{250, 260}, {470, 20}, {700, 20}, {1200, 260}}, {{330, 260}, {850, 20}, {1000, 20}, {1400, 20}}},
    {{{140, 440}, {500, 645}, {900, 90}, {1100, 280}}, {{465, 90}, {720, 280}, {1050, 520}, {1400, 280}}},
    {{{100, 140}, {720, 185}, {1250, 170}, {1300, 440}}, {{250, 140}, {820, 185}, {1400, 160}, {1400, 430}}},
};

namespace {

// Short names keep the table's rows readable. Both markers lie above any sprite cell used, so a
// frame that reads one is never mistaken for a picture; entries after a marker are filled with 0
// and carry no meaning.
constexpr int R = kAnimationRestart;
constexpr int O = kAnimationOver;

}  // namespace

// Each animation in normal and transformed mode; where a type has one
// sequence, both modes play it.
const int TankAnimations[kTankTypeCount][kTankAnimationCount][2][kTankAnimationFrames] = {
    {
        {{0, O}, {12, O}},
        {{8, 9, 10, 11, R}, {8, 9, 10, 11, R}},
        {{1, O}, {13, O}},
        {{2, 3, 4, 3, R}, {14, 15, 16, 15, R}},
        {{5, 6, 7, 6, R}, {17, 18, 19, 18, R}},
        {{20, 21, 22, O}, {23, 24, 25, O}},
    },
    {
        {{0, O}, {12, O}},
        {{8, 9, 10, 11, R}, {8, 9, 10, 11, R}},
        {{1, O}, {13, O}},
        {{2, 3, 4, 3, R}, {17, 18, 19, 20, R}},
        {{5, 6, 7, 6, R}, {14, 15, 16, 15, R}},
        {{21, 22, 23, O}, {24, 25, 26, O}},
    },
    {
        {{0, O}, {12, O}},
        {{8, 9, 10, 11, R}, {8, 9, 10, 11, R}},
        {{1, O}, {13, O}},
        {{2, 3, 4, 3, R}, {14, 15, 16, 20, R}},
        {{5, 6, 7, 6, R}, {17, 18, 19, 18, R}},
        {{21, 22, 23, O}, {24, 25, 26, O}},
    },
    {
        {{0, O}, {12, O}},
        {{8, 9, 10, 11, R}, {8, 9, 10, 11, R}},
        {{1, O}, {13, O}},
        {{2, 3, 4, 3, R}, {14, 15, 16, 15, R}},
        {{5, 6, 7, 6, R}, {17, 18, 19, 18, R}},
        {{20, 21, 22, O}, {23, 24, 25, O}},
    },
    {
        {{0, O}, {0, O}},
        {{1, 2, 3, 4, R}, {1, 2, 3, 4, R}},
        {{0, O}, {0, O}},
        {{0, R}, {0, R}},
        {{0, R}, {0, R}},
        {{0, O}, {0, O}},
    },
    {
        {{0, O}, {0, O}},
        {{8, 9, 10, 11, R}, {8, 9, 10, 11, R}},
        {{1, O}, {1, O}},
        {{2, 3, 4, 3, R}, {2, 3, 4, 3, R}},
        {{5, 6, 7, 6, R}, {5, 6, 7, 6, R}},
        {{0, O}, {0, O}},
    },
    {
        {{0, O}, {0, O}},
        {{8, 9, 10, 11, R}, {8, 9, 10, 11, R}},
        {{1, O}, {1, O}},
        {{2, 3, 4, 3, R}, {2, 3, 4, 3, R}},
        {{5, 6, 7, 6, R}, {5, 6, 7, 6, R}},
        {{0, O}, {0, O}},
    },
};

namespace {

// Pose sheets are grids of square cells, five to a row; LoadTank derives the number of rows from
// these and the type's cell count.
constexpr int kCellSize = 128;
constexpr int kCellsAcross = 5;
constexpr int kLastStage = kStageCount - 1;
constexpr int kTeleportShot = 2;
constexpr int kTwoVolleys = 3;

// What a type loads: its pose sheets' name pattern (numbered 1..5), their
// cell count, its five sounds and how its sprite sits on the ground point.
struct TankAssets {
  // A printf format with exactly one %d, filled by LoadTank with the pose number.
  const char* sheetPattern;
  int cells;
  // In the order of TankSounds: move, move transformed, blocked, shot, explosion.
  const char* sounds[kTankSoundCount];
  // Rows from the top of the 128-pixel cell down to the tank's y; with 80, 48 rows of the cell lie
  // below that point.
  int drawDy;
};

// The cell count must exceed the highest cell the type uses in TankAnimations: type 0 goes up to
// cell 25 and so has 26.
const TankAssets kAssets[kTankTypeCount] = {
    {"battle_chr/blue/dblue_%d.bmp", 26,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}, 80},
    {"battle_chr/tiger/tiger_0%d.bmp", 27,
     {"wav/move.wav", "wav/move_02.wav", "wav/unmove.wav", "wav/shoot_02.wav", "wav/bomb_02.wav"}, 63},
    {"battle_chr/dual/dual_%d.bmp", 27,
     {"wav/move.wav", "wav/move_03.wav", "wav/unmove.wav", "wav/shoot_02.wav", "wav/bomb_02.wav"}, 78},
    {"battle_chr/black/black_0%d.bmp", 26,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}, 78},
    {"battle_chr/mato/mato_0%d.bmp", 5,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}, 80},
    {"battle_chr/zako/zako_0%d.bmp", 12,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}, 63},
    {"battle_chr/sireikan/sirei_0%d.bmp", 12,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}, 62},
};

}  // namespace

// Neither tank nor type is range-checked: they index the tables directly, so tank must be 0..7 and
// type 0..6.
void LoadTank(int tank, int type, int controller, int side, int stage) {
  const TankSpecRow& spec = TankSpec[type];
  const TankAssets& assets = kAssets[type];
  for (int i = 0; i < kTankSoundCount; ++i) TankSounds[tank][i] = LoadGSound(assets.sounds[i]);

  // A record starts clean: nothing of an earlier battle (such as a damage
  // number still counting up) carries over into this one.
  Tank& t = Tanks[tank];
  // Zeroing also sets state 0, placing or falling; Fall turns it into state 2 once the tank has
  // ground under it.
  t = Tank{};
  t.type = type;
  t.controller = controller;
  t.side = side;
  t.aiTarget = -1;
  // Pose 2 is the middle of the five tilts and stands until Fall probes the real slope.
  t.tilt = t.shownTilt = 2;
  t.minAngle = t.angle = spec.minAngle;
  t.maxAngle = spec.maxAngle;
  t.maxLife = t.life = t.shownLife = spec.life;
  t.moveMax = t.moveLeft = t.shownMove = t.moveNormal = spec.move * 10;
  t.moveSpecial = spec.move * 20;
  t.maxPower = spec.maxPower;
  t.delay = spec.turnDelay;

  // Tanks n and n + 4 read the same StartOrder entry, so they share a point only when they are on
  // the same side. With StartOrder {2, 0, 3, 1}, tank 5 uses entry 1 and gets slot 0 of its side.
  const MapPoint start = StartPositions[stage][side][StartOrder[tank % kStartSlotCount]];
  t.x = start.x;
  t.y = start.y;
  TankStage = stage;
  StartSlotCursor = tank;

  // The tank faces the middle of the map: right of it looks left (1), while left of it or exactly
  // on it looks right (-1). This needs MapWidth of the loaded map.
  t.facing = t.x > MapWidth / 2 ? 1 : -1;

  // Empty slots are marked explicitly, so that they do not depend on what item number 0 means.
  for (int& item : t.items) item = kNoItem;
  // Only a computer tank of type 3 on the last stage starts with items, two of each kind, which
  // fill all four slots.
  if (stage == kLastStage && controller == 1 && type == 3) {
    const int items[kTankItemSlots] = {kTeleportShot, kTeleportShot, kTwoVolleys, kTwoVolleys};
    for (int i = 0; i < kTankItemSlots; ++i) t.items[i] = items[i];
  }

  // Rounds up, so a partly filled last row is counted: 26 cells give 30 / 5 = 6 rows, 12 give 16 /
  // 5 = 3.
  const int rows = (assets.cells + kCellsAcross - 1) / kCellsAcross;
  for (int n = 1; n <= kTankPoses; ++n) {
    char sheet[64];
    std::snprintf(sheet, sizeof sheet, assets.sheetPattern, n);
    // The files are numbered from 1 but tilts from 0, so sheet 1 serves tilt 0 and sheet 5 tilt 4.
    t.poseSheets[n - 1] = LoadGDivImage(sheet, assets.cells, kCellsAcross, rows, kCellSize, kCellSize, 1, 0);
  }

  // Half a cell centres the sprite on the tank's x.
  t.drawDx = kCellSize / 2;
  t.drawDy = assets.drawDy;
}

// Draws each entry again until it differs from all earlier ones, so the result holds every slot
// exactly once.
void ShuffleStartPositions() {
  for (int k = 0; k < kStartSlotCount; ++k) {
    int r = 0;
    bool taken = true;
    while (taken) {
      r = platform::RandomInt(kStartSlotCount) % kStartSlotCount;
      taken = false;
      // For k = 0 this loop does not run, so the first draw is accepted at once.
      for (int i = 0; i < k; ++i) taken = taken || StartOrder[i] == r;
    }
    StartOrder[k] = r;
  }
}
