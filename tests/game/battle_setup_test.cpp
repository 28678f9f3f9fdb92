// The battle's set-up, seen from outside: the window is closed before the
// battle starts, so RunBattle sets everything up and leaves before its first
// frame. Synthetic stage maps without tank pictures keep it fast: only the
// records, lists, rules and random draws of the set-up are looked at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_map_fixture.h"
#include "game/battle/battle_frame_observer.h"
#include "game/battle/battle_resources.h"
#include "game/battle/battle_scene.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_info.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "game/main/save_data.h"
#include "media/sound_slots.h"
#include "platform/test_seams.h"
#include "tests/support/test_images.h"

namespace {

constexpr int kMato = 4;
constexpr int kZako = 5;
constexpr int kSirei = 6;
constexpr int kBlack = 3;

class BattleSetUpTest : public BattleMapTest {
 protected:
  // The stage's map members (a plain ground) in the archive, the window
  // closed, and RunBattle(stage) with the character; returns its result.
  int SetUpBattle(int stage, int character) {
    BattleTerrain terrain;
    terrain.Ground(0, terrain.Width(), 800);
    AddStageMembers(stage, terrain);
    OpenArchive();
    CurrentCharacter = character;
    platform::test::InjectWindowClose();
    return RunBattle(stage);
  }
};

int g_frames_seen = 0;
void CountFrame() { ++g_frames_seen; }

struct RosterCase {
  int stage;
  int character;
  std::vector<int> types;  // in tank order; the player's first
  int allies;              // computer tanks on the player's side after tank 0
  int turnLimit;
};

std::string Name(const RosterCase& c) { return "stage" + std::to_string(c.stage) + "_type" + std::to_string(c.character); }

class BattleRosterTest : public BattleSetUpTest, public ::testing::WithParamInterface<RosterCase> {};

// The tanks of each stage, from the stage table's enemy texts and the rule
// that from stage 13 on the other characters 0..2 fight beside the player.
const RosterCase kRosters[] = {
    {0, 0, {0, kMato}, 0, 3},
    {1, 0, {0, kMato, kMato, kMato}, 0, 6},
    {2, 0, {0, kZako}, 0, 3},
    {3, 0, {0, kMato}, 0, 99},
    {4, 0, {0, kZako}, 0, 99},
    {5, 1, {1, kZako}, 0, 99},
    {6, 2, {2, kZako}, 0, 99},
    {7, 1, {1, kZako}, 0, 99},
    {8, 2, {2, kZako}, 0, 99},
    {9, 0, {0, kSirei}, 0, 99},
    {10, 1, {1, kZako}, 0, 99},
    {11, 2, {2, kZako}, 0, 99},
    {12, 0, {0, kZako}, 0, 99},
    {13, 1, {1, 0, 2, kZako, kZako, kZako}, 2, 99},
    {13, 3, {3, 0, 1, 2, kZako, kZako, kZako}, 3, 99},
    {14, 0, {0, 1, 2, kBlack}, 2, 99},
    {14, 3, {3, 0, 1, 2, kBlack}, 3, 99},
};

TEST_P(BattleRosterTest, TanksSidesFoesItemsAndShotLimit) {
  const RosterCase& c = GetParam();
  const int garage[kGarageSlotCount] = {0, 3, kNoItem, 5};
  for (int k = 0; k < kGarageSlotCount; ++k) GarageSlots[k] = garage[k];
  EXPECT_EQ(SetUpBattle(c.stage, c.character), 0) << "closed before the first frame: undecided";

  const int count = static_cast<int>(c.types.size());
  ASSERT_EQ(TankCount, count);
  const int player_side = 1 + c.allies;
  ASSERT_EQ(PlayerSideCount, player_side);
  ASSERT_EQ(EnemySideCount, count - player_side);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("tank " + std::to_string(i));
    const Tank& t = Tanks[i];
    const bool ours = i < player_side;
    EXPECT_EQ(t.type, c.types[static_cast<std::size_t>(i)]);
    EXPECT_EQ(t.controller, i == 0 ? 0 : 1);
    EXPECT_EQ(t.side, ours ? 0 : 1);
    if (ours) {
      EXPECT_EQ(PlayerSideTanks[i], i);
    } else {
      EXPECT_EQ(EnemySideTanks[i - player_side], i);
    }
    // Each side's foes are the other side, in tank order.
    const int first_foe = ours ? player_side : 0;
    ASSERT_EQ(t.foeCount, ours ? count - player_side : player_side);
    for (int f = 0; f < t.foeCount; ++f) EXPECT_EQ(t.foes[f], first_foe + f);
  }
  // The player carries the garage into every stage, also one without a garage.
  for (int k = 0; k < kTankItemSlots; ++k) EXPECT_EQ(Tanks[0].items[k], garage[k]) << "slot " << k;
  if (c.types.back() == kBlack) {
    const int black_items[kTankItemSlots] = {2, 2, 3, 3};
    for (int k = 0; k < kTankItemSlots; ++k) EXPECT_EQ(Tanks[count - 1].items[k], black_items[k]);
  }
  EXPECT_EQ(TurnLimit, c.turnLimit);
}

INSTANTIATE_TEST_SUITE_P(Stages, BattleRosterTest, ::testing::ValuesIn(kRosters),
                         [](const ::testing::TestParamInfo<RosterCase>& info) { return Name(info.param); });

TEST_F(BattleSetUpTest, StageTwosEnemyStartsAtLifeOne) {
  SetUpBattle(2, 0);
  EXPECT_EQ(Tanks[1].life, 1);
  EXPECT_EQ(Tanks[1].shownLife, 1);
  EXPECT_EQ(Tanks[1].maxLife, TankSpec[kZako].life);
  EXPECT_EQ(Tanks[0].life, TankSpec[0].life);
}

TEST_F(BattleSetUpTest, StageSevensPlayerStartsAtHundredAndKeepsItsMaximum) {
  SetUpBattle(7, 1);
  EXPECT_EQ(Tanks[0].life, 100);
  EXPECT_EQ(Tanks[0].shownLife, 100);
  EXPECT_EQ(Tanks[0].maxLife, TankSpec[1].life);
  EXPECT_GT(TankSpec[1].life, 100);
  EXPECT_EQ(Tanks[1].life, TankSpec[kZako].life);
}

// The stage events: none before stage 10; a fixed kind in 10..12; kind
// random(3) mod 3 + 1 in 13 and 14; from stage 10 on the event timer
// random(150) + 60, drawn after the stage rule's own values.
struct EventCase {
  const char* name;
  int stage;
  int rotation;  // where the cycle of scripted values starts
};

class StageEventSetUpTest : public BattleSetUpTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(StageEventSetUpTest, KindAndTimerComeFromTheLastDraws) {
  const EventCase& c = GetParam();
  // A cycle of 0..3: every run of four values is a permutation, so the start
  // shuffles take it as it comes; what the set-up drew last is known from
  // how many values are left.
  std::vector<int> values;
  for (int i = 0; i < 200; ++i) values.push_back((i + c.rotation) % 4);
  platform::test::ScriptRandom(values);
  SetUpBattle(c.stage, 0);
  const int drawn = 200 - platform::test::ScriptedRandomLeft();
  ASSERT_GE(drawn, 3);
  const auto last = [&](int back) { return values[static_cast<std::size_t>(drawn - back)]; };
  if (c.stage < 10) {
    EXPECT_EQ(StageEvent.kind, 0);
    EXPECT_EQ(StageEvent.timer, 0);
    EXPECT_EQ(StageEvent.column, -1);
    return;
  }
  EXPECT_EQ(StageEvent.timer, last(1) + 60);
  switch (c.stage) {
    case 10:
      EXPECT_EQ(StageEvent.kind, kStageEventFireWall);
      EXPECT_EQ(StageEvent.column, -1);
      break;
    case 11:
      // The first tornado stands from the start, its rest time and creep
      // target drawn before the timer.
      EXPECT_EQ(StageEvent.kind, kStageEventTornado);
      EXPECT_EQ(StageEvent.column, GetTanksCenterX());
      EXPECT_EQ(StageEvent.creepTimer, last(3) + 15);
      EXPECT_EQ(StageEvent.creepTarget, StageEvent.column + last(2) - 20);
      break;
    case 12:
      EXPECT_EQ(StageEvent.kind, kStageEventFog);
      EXPECT_EQ(StageEvent.column, -1);
      break;
    default:
      EXPECT_EQ(StageEvent.kind, last(2) % 3 + 1) << "random(3) mod 3 + 1 from " << last(2);
      EXPECT_EQ(StageEvent.column, -1);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageEventSetUpTest,
                         ::testing::Values(EventCase{"Stage9None", 9, 0}, EventCase{"Stage10FireWall", 10, 1},
                                           EventCase{"Stage11Tornado", 11, 2}, EventCase{"Stage12Fog", 12, 3},
                                           EventCase{"Stage13Draw0", 13, 0}, EventCase{"Stage13Draw1", 13, 1},
                                           EventCase{"Stage14Draw2", 14, 2}, EventCase{"Stage14Draw3", 14, 3}),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(BattleSetUpTest, StartsEveryBattleAfreshAndWritesItsLogLines) {
  // What an earlier battle may have left behind.
  HitCount = 4;
  ShotCount = 9;
  TransformMovieShown = 1;
  TurnSeconds = 7;
  FrameCount = 500;
  IdleFrames = 300;
  TurnTankType = 2;
  CurrentTank = 3;
  for (ExplosionSlot& slot : Explosion) slot.frame = 12;
  TransformEffect = ItemEffect = EffectRecord{10, 20, 3};
  TurnMarker = TurnMarkerRecord{3, 7};
  RadarShown = 1;
  Log();
  SetUpBattle(4, 0);
  EXPECT_EQ(HitCount, 0);
  EXPECT_EQ(ShotCount, 0);
  EXPECT_EQ(TransformMovieShown, 0);
  EXPECT_EQ(QueuedMovie, nullptr);
  EXPECT_EQ(TurnSeconds, -1);
  EXPECT_EQ(FrameCount, 0);
  EXPECT_EQ(IdleFrames, 0);
  EXPECT_EQ(TurnTankType, -1);
  EXPECT_EQ(CurrentTank, 0);
  EXPECT_EQ(CameraArrived, 0);
  for (const ExplosionSlot& slot : Explosion) EXPECT_EQ(slot.frame, -1);
  EXPECT_EQ(TransformEffect.x, -1);
  EXPECT_EQ(ItemEffect.y, -1);
  EXPECT_EQ(TurnMarker.cell, 0);
  EXPECT_EQ(TurnMarker.count, 0);
  EXPECT_EQ(RadarShown, 1) << "the radar switch is kept from battle to battle";
  const std::vector<std::string> log = Log();
  bool map_line = false;
  bool tank_line = false;
  for (const std::string& line : log) {
    map_line = map_line || line == "map load: 4.";
    tank_line = tank_line || line == "tank load: 4.";
  }
  EXPECT_TRUE(map_line);
  EXPECT_TRUE(tank_line);
}

// The mode buttons' base cells of the panel-light sheet by character:
// normal mode, transformed mode.
class ModeButtonCellsTest : public BattleSetUpTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModeButtonCellsTest, ByCharacter) {
  const int cells[kCharacterTypeCount][2] = {{2, 11}, {5, 14}, {8, 17}, {2, 20}};
  const int character = GetParam();
  SetUpBattle(14, character);
  EXPECT_EQ(ModeButtons.normalCell, cells[character][0]);
  EXPECT_EQ(ModeButtons.transformedCell, cells[character][1]);
  EXPECT_GE(ModeButtons.normalSlot, 0);
  EXPECT_GE(ModeButtons.transformedSlot, 0);
  EXPECT_NE(ModeButtons.normalSlot, ModeButtons.transformedSlot);
}

INSTANTIATE_TEST_SUITE_P(Characters, ModeButtonCellsTest, ::testing::Range(0, kCharacterTypeCount));

TEST_F(BattleSetUpTest, LeavingFreesTheMapAndSpritesStopsTheEventSoundsAndShowsTheCursor) {
  AddTankMembers(0);
  AddTankMembers(kZako);
  AddMember("wav/game_04.wav", MakeWav(20000));
  AddMember("wav/game_05.wav", MakeWav(20000));
  BattleTerrain terrain;
  terrain.Ground(0, terrain.Width(), 800);
  AddStageMembers(10, terrain);
  OpenArchive();
  SoundTable[kSoundFireWall] = LoadGSound("wav/game_04.wav");
  SoundTable[kSoundTornado] = LoadGSound("wav/game_05.wav");
  PlayGSound(SoundTable[kSoundFireWall], kGSoundLoop);
  PlayGSound(SoundTable[kSoundTornado], kGSoundLoop);
  const int other = LoadGSound("wav/game_04.wav");
  PlayGSound(other, kGSoundLoop);
  ASSERT_EQ(CheckGSound(SoundTable[kSoundTornado]), 1);
  SDL_ShowCursor(SDL_DISABLE);
  platform::test::InjectWindowClose();
  RunBattle(10);

  EXPECT_EQ(TerrainImage, -1);
  EXPECT_EQ(BackgroundImage, -1);
  for (int i = 0; i < TankCount; ++i) {
    for (int sheet : Tanks[i].poseSheets) EXPECT_EQ(sheet, -1) << "tank " << i;
  }
  EXPECT_NE(TankSounds[0][0], -1) << "the tanks' sounds stay until the next battle";
  EXPECT_EQ(CheckGSound(SoundTable[kSoundFireWall]), 0);
  EXPECT_EQ(CheckGSound(SoundTable[kSoundTornado]), 0);
  EXPECT_EQ(CheckGSound(other), 1) << "only the event sounds are stopped";
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(BattleSetUpTest, AMissingTerrainLosesTheBattleWithoutAFrame) {
  BattleTerrain terrain;
  AddStageMembers(4, terrain);
  RemoveMember(StageInfo[4].terrain);
  OpenArchive();
  SDL_ShowCursor(SDL_DISABLE);
  g_frames_seen = 0;
  AddBattleFrameObserver(CountFrame);
  EXPECT_EQ(RunBattle(4), -1);
  RemoveBattleFrameObserver(CountFrame);
  EXPECT_EQ(g_frames_seen, 0);
  EXPECT_EQ(TankCount, 0) << "no tank was loaded";
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  bool logged = false;
  for (const std::string& line : Log()) logged = logged || line.find("map load failed") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
