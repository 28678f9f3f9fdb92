/*
 * Gives battle tests a small world of their own: generated pictures and sounds are packed into a
 * data.lib in a temporary directory, and the game's own loaders read them from there. Members are
 * first collected in memory, OpenArchive writes and opens them, and only then can a map and its
 * tanks be loaded. A test therefore adds tank members before LoadMap and calls PlaceTank after it.
 * The battle state, the slots and the working directory are global, so SetUp and TearDown both
 * reset them.
 */
#include "battle_map_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/camera.h"
#include "game/battle/stage_info.h"
#include "game/battle/stage_map.h"
#include "game/battle/tank_types.h"
#include "media/fonts.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"
#include "platform/test_seams.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/save_file.h"

namespace {

constexpr const char* kRadarMember = "battle_bg/map_radar.bmp";

// The archive's name for a game member: "data\" in front (the prefix that
// opening "data.lib" strips) and backslashes between directories.
std::string ArchiveName(const std::string& name) {
  // For example, "wav/move.wav" is stored as "data\wav\move.wav".
  std::string stored = "data\\" + name;
  std::replace(stored.begin(), stored.end(), '/', '\\');
  return stored;
}

// The pose sheet names and sounds of each type, as LoadTank asks for them.
struct TankMembers {
  // Takes the pose number, counted from 1: pose 1 is dblue_1.bmp for the first type but
  // tiger_01.bmp for the second.
  const char* sheetPattern;
  int cells;
  const char* sounds[kTankSoundCount];
};

// Indexed by tank type, so the order of the rows matters.
const TankMembers kTankMembers[kTankTypeCount] = {
    {"battle_chr/blue/dblue_%d.bmp", 26,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}},
    {"battle_chr/tiger/tiger_0%d.bmp", 27,
     {"wav/move.wav", "wav/move_02.wav", "wav/unmove.wav", "wav/shoot_02.wav", "wav/bomb_02.wav"}},
    {"battle_chr/dual/dual_%d.bmp", 27,
     {"wav/move.wav", "wav/move_03.wav", "wav/unmove.wav", "wav/shoot_02.wav", "wav/bomb_02.wav"}},
    {"battle_chr/black/black_0%d.bmp", 26,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}},
    {"battle_chr/mato/mato_0%d.bmp", 5,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}},
    {"battle_chr/zako/zako_0%d.bmp", 12,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}},
    {"battle_chr/sireikan/sirei_0%d.bmp", 12,
     {"wav/move.wav", "wav/move.wav", "wav/unmove.wav", "wav/shoot_01.wav", "wav/bomb_01.wav"}},
};

}  // namespace

BattleTerrain::BattleTerrain(int width, int height)
    : width_(width),
      height_(height),
      rows_(static_cast<std::size_t>(height), std::vector<std::uint8_t>(static_cast<std::size_t>(width), 0)) {}

// x1 and y1 are exclusive, and the rectangle is clipped to the terrain, so coordinates outside it
// are allowed.
BattleTerrain& BattleTerrain::Fill(int x0, int y0, int x1, int y1, std::uint8_t index) {
  for (int y = std::max(y0, 0); y < std::min(y1, height_); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, width_); ++x) rows_[y][x] = index;
  }
  return *this;
}

// Clears the columns above top as well, so a later call can lower ground that an earlier one
// raised.
BattleTerrain& BattleTerrain::Ground(int x0, int x1, int top, std::uint8_t index) {
  Fill(x0, 0, x1, top, 0);
  return Fill(x0, top, x1, height_, index);
}

std::string BattleTerrain::Bmp(bool top_down) const {
  if (!top_down) return MakeBmp({kTerrainAir, kTerrainGround}, rows_);
  // The same rows stored in reverse order under a negative height.
  std::vector<std::vector<std::uint8_t>> reversed(rows_.rbegin(), rows_.rend());
  std::string bmp = MakeBmp({kTerrainAir, kTerrainGround}, reversed);
  const std::uint32_t height = static_cast<std::uint32_t>(-height_);
  // The height is a little-endian 32-bit field at byte 22 of a BMP file. A height of 480 becomes
  // -480, stored as 20 FE FF FF.
  for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<char>((height >> (8 * i)) & 0xFF);
  return bmp;
}

void BattleMapTest::SetUp() {
  // mkdtemp writes the final name into its argument, so this has to be a writable array.
  char pattern[] = "/tmp/kame-battle-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  startDirectory_ = std::filesystem::current_path().string();
  // data.lib is written and opened by its relative name, so each test needs a working directory of
  // its own.
  ASSERT_EQ(chdir(directory_.c_str()), 0);

  platform::test::UseVirtualClock(1000);
  platform::ChangeWindowMode(1);
  ASSERT_EQ(platform::StartLibrary(), 0);
  platform::test::StartLogCapture();
  ResetBattleState();
  ResetBattleHandles();
  // -1 makes the first OpenArchive that has a radar member load the picture.
  RadarImage = -1;
  InitGArc();
  InitGImage();
  InitGSound();
  GameArchiveSlot = -1;
  CreateLargeFont();
  CreateSmallFont();
}

void BattleMapTest::TearDown() {
  platform::test::ScriptRandom({});
  platform::test::ObserveShownFrames(nullptr);
  // Slots are released while the library is still running; EndLibrary comes after them.
  FreeGImage(-1);
  FreeGSound(-1);
  CloseGArc(-1);
  GameArchiveSlot = -1;
  RadarImage = -1;
  ResetBattleState();
  ResetBattleHandles();
  SmallFont = LargeFont = -1;
  platform::test::StopLogCapture();
  platform::EndLibrary();
  platform::test::UseRealClock();
  // Leaves the temporary directory before it is deleted. The error code keeps a failed removal
  // from throwing.
  ASSERT_EQ(chdir(startDirectory_.c_str()), 0);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// Replaces a member of the same name. The change reaches the game only with the next OpenArchive.
void BattleMapTest::AddMember(const std::string& name, const std::string& data) { members_[name] = data; }

void BattleMapTest::RemoveMember(const std::string& name) { members_.erase(name); }

void BattleMapTest::AddStageMembers(int stage, const BattleTerrain& terrain, int background_w, int background_h) {
  const StageInfoRecord& info = StageInfo[stage];
  AddMember(info.terrain, terrain.Bmp());
  AddMember(info.background, MakeFlatBmp(background_w, background_h, {{30, 60, 120}}, 0));
  // The weather sheet for each stage: stage 7 has entry 3 and so needs wind/wind_03.bmp.
  static constexpr int kWeatherSheetOfStage[kStageCount] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};
  char sheet[32];
  std::snprintf(sheet, sizeof sheet, "wind/wind_%02d.bmp", kWeatherSheetOfStage[stage]);
  AddMember(sheet, MakeFlatBmp(6 * 96, 2 * 96, {kWeatherKey, kWeatherColour}, 1));
  // A radar that the test added earlier, perhaps of another size, is kept.
  if (members_.count(kRadarMember) == 0) AddRadar();
}

void BattleMapTest::AddRadar(int w, int h) {
  AddMember(kRadarMember, MakeFlatBmp(w, h, {{0, 0, 0}, {0, 0, 96}, {0, 96, 0}, {96, 0, 0}, {0, 200, 0}}, 0));
}

void BattleMapTest::AddTankMembers(int type) {
  const TankMembers& m = kTankMembers[type];
  // Five cells to a row, rounded up: 26 cells take 6 rows, 12 take 3 and 5 take 1.
  const int rows = (m.cells + 4) / 5;
  for (int n = 1; n <= kTankPoses; ++n) {
    char sheet[64];
    std::snprintf(sheet, sizeof sheet, m.sheetPattern, n);
    AddMember(sheet, MakeFlatBmp(5 * 128, rows * 128, {{0, 0, 0}, {200, 40, 40}}, 1));
  }
  // Names repeated within or between types simply overwrite the same entry.
  for (const char* sound : m.sounds) AddMember(sound, MakeWav(50));
}

void BattleMapTest::OpenArchive() {
  std::vector<gca::ArchiveMember> members;
  for (const auto& [name, data] : members_) {
    members.push_back(gca::NamedMember(ArchiveName(name), std::vector<std::uint8_t>(data.begin(), data.end())));
  }
  gca::ArchiveOptions options;
  options.compress_data = false;  // fast to write and read; the reader's decoding has tests of its own
  // On a repeated call the old archive is closed before its file is written again.
  if (GameArchiveSlot != -1) CloseGArc(GameArchiveSlot);
  gca::SaveFile("data.lib", gca::EmbedArchive({}, gca::WriteArchive(members, options).bytes));
  GameArchiveSlot = OpenGArc("data.lib");
  ASSERT_GE(GameArchiveSlot, 0);
  // Loaded once per test; reopening the archive keeps the picture already held.
  if (RadarImage == -1 && members_.count(kRadarMember) != 0) RadarImage = LoadGImage(kRadarMember, 1, -1, 0, 0);
}

void BattleMapTest::LoadMap(int stage, const BattleTerrain& terrain) {
  AddStageMembers(stage, terrain);
  OpenArchive();
  // PlaceTank passes this stage on to LoadTank.
  stage_ = stage;
  ASSERT_EQ(LoadBattleMap(stage), 0);
  SetCamera(-1, 0, 1);
}

int BattleMapTest::PlaceTank(int tank, int type, int x, int y, int controller, int side) {
  LoadTank(tank, type, controller, side, stage_);
  Tank& t = Tanks[tank];
  // Position, facing and state are set after LoadTank, so these values are the ones that stand.
  t.x = x;
  t.y = y;
  // A tank in the right half faces left (1), otherwise right (-1), so it looks towards the middle.
  // MapWidth must already be set by LoadMap.
  t.facing = x > MapWidth / 2 ? 1 : -1;
  t.state = 2;
  // Highest index plus one, not the number placed: placing only tank 3 gives 4.
  TankCount = std::max(TankCount, tank + 1);
  int* list = side == 0 ? PlayerSideTanks : EnemySideTanks;
  int& count = side == 0 ? PlayerSideCount : EnemySideCount;
  // Placing a tank again on the same side does not list it twice, and a full list takes no more.
  if (std::find(list, list + count, tank) == list + count && count < kSideTankCount) list[count++] = tank;
  return tank;
}

// Takes the lines out of the capture, so the next call returns only what was logged since.
std::vector<std::string> BattleMapTest::Log() { return platform::test::TakeCapturedLog(); }
