#include "game/battle/stage_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "game/battle/battle_resources.h"
#include "game/battle/battle_state.h"
#include "game/battle/stage_info.h"
#include "game/battle/weather.h"
#include "media/image_slots.h"
#include "platform/graph.h"
#include "platform/log.h"

namespace {

constexpr int kNoKey = -1;
constexpr int kAirKey = 0;       // palette index 0 of the terrain is air
constexpr int kFogLevel = 319;   // the whitening of the fog copies
constexpr int kFirstFogStage = 12;
constexpr int kPitDepth = 64;    // rows of air under the map before the floor
constexpr int kRadarBlock = 10;  // map pixels per radar pixel, each way
constexpr unsigned char kRadarGround = 4;
constexpr unsigned char kRadarAir = 1;

constexpr int kWeatherCells = 10;
constexpr int kWeatherAcross = 6;
constexpr int kWeatherDown = 2;
constexpr int kWeatherCellSize = 96;

// The weather sheet of each stage: "wind/wind_%02d.bmp" with this number.
constexpr int kWeatherSheetOfStage[kStageCount] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};

// The slot of the terrain picture whose size MapWidth and MapHeight hold;
// the solidity test reads no other picture, so a terrain loaded by a map
// load that failed before the sizes were set is never read with the old
// sizes.
int g_measured_terrain = -1;

int LoadWeatherSheet(int stage) {
  char sheet[32];
  std::snprintf(sheet, sizeof sheet, "wind/wind_%02d.bmp", kWeatherSheetOfStage[stage]);
  return LoadGDivImage(sheet, kWeatherCells, kWeatherAcross, kWeatherDown, kWeatherCellSize, kWeatherCellSize, 1,
                       kGImageKeyGreen);
}

// Writes one radar pixel per 10 x 10 map block, sampled at the block's
// last pixel on the terrain's graph: index 4 for ground, 1 for air. Radar
// pixels outside the radar picture are left alone, and so is the whole
// radar when it has no kept pixels or the terrain's graph cannot be locked.
void BuildRadar() {
  unsigned char* radar = GetGImageBits(RadarImage);
  int rw = 0;
  int rh = 0;
  if (radar == nullptr || GetGImageSize(RadarImage, &rw, &rh) != 0) return;
  int pitch = 0;
  const auto* surface = static_cast<const unsigned char*>(LockGImage(TerrainImage, &pitch));
  if (surface == nullptr) return;
  const int bytes_per_pixel = platform::GetScreenColorDepth() / 8;
  const std::size_t stride = static_cast<std::size_t>((rw + 3) / 4 * 4);
  const int columns = std::min((MapWidth - 1) / kRadarBlock + 1, rw);
  const int rows = std::min((MapHeight - 1) / kRadarBlock + 1, rh);
  for (int cy = 0; cy < rows; ++cy) {
    const int sy = std::min(kRadarBlock * cy + kRadarBlock - 1, MapHeight - 1);
    const unsigned char* surface_row = surface + static_cast<std::size_t>(sy) * pitch;
    unsigned char* radar_row = radar + static_cast<std::size_t>(rh - cy - 1) * stride;
    for (int cx = 0; cx < columns; ++cx) {
      const int sx = std::min(kRadarBlock * cx + kRadarBlock - 1, MapWidth - 1);
      const unsigned char* pixel = surface_row + static_cast<std::size_t>(sx) * bytes_per_pixel;
      bool ground = false;
      for (int b = 0; b < bytes_per_pixel; ++b) ground = ground || pixel[b] != 0;
      radar_row[cx] = ground ? kRadarGround : kRadarAir;
    }
  }
  UnlockGImage(TerrainImage);
  RestoreGImage(RadarImage);
}

void FreeMapSlot(int& slot) {
  if (slot == -1) return;
  FreeGImage(slot);
  slot = -1;
}

}  // namespace

int LoadBattleMap(int stage) {
  RollWind();
  WeatherImage = LoadWeatherSheet(stage);

  const StageInfoRecord& info = StageInfo[stage];
  g_measured_terrain = -1;
  TerrainImage = LoadGImage(info.terrain, 1, kAirKey, 0, 0);
  BackgroundImage = LoadGImage(info.background, 1, kNoKey, 0, 0);
  if (TerrainImage == -1 || BackgroundImage == -1) return -1;
  // The solidity test reads the kept pixels as rows stored bottom-up; a
  // terrain stored top-down would collide upside down against its picture.
  if (GetGImageRowOrder(TerrainImage) != 1) {
    platform::LogPrintf("can't use %s as terrain: rows not stored bottom-up.", info.terrain);
    FreeMapSlot(TerrainImage);
    return -1;
  }

  if (stage >= kFirstFogStage) {
    FogTerrainImage = CopyGImage(TerrainImage, kFogLevel);
    FogBackgroundImage = CopyGImage(BackgroundImage, kFogLevel);
    FogWeatherImage = CopyGImage(WeatherImage, kFogLevel);
  }

  GetGImageSize(TerrainImage, &MapWidth, &MapHeight);
  GetGImageSize(BackgroundImage, &BackgroundWidth, &BackgroundHeight);
  g_measured_terrain = TerrainImage;

  BuildRadar();
  return 0;
}

void FreeMapImages() {
  FreeMapSlot(FogWeatherImage);
  FreeMapSlot(WeatherImage);
  FreeMapSlot(FogTerrainImage);
  FreeMapSlot(FogBackgroundImage);
  FreeMapSlot(TerrainImage);
  FreeMapSlot(BackgroundImage);
  g_measured_terrain = -1;
}

int IsSolid(int x, int y, int bullet) {
  if (y < 0) return 0;
  const bool beside = x < 0 || x >= MapWidth;
  if (bullet == 0) {
    if (beside || y >= MapHeight + kPitDepth) return 1;
    if (y >= MapHeight) return 0;
  } else if (beside || y >= MapHeight) {
    return 0;
  }
  const unsigned char* pixels = TerrainImage == g_measured_terrain ? GetGImageBits(TerrainImage) : nullptr;
  if (pixels == nullptr) return 0;
  const std::size_t stride = static_cast<std::size_t>((MapWidth + 3) / 4 * 4);
  return pixels[static_cast<std::size_t>(MapHeight - y - 1) * stride + static_cast<std::size_t>(x)] != 0 ? 1 : 0;
}

int GetTanksCenterX() {
  int sum = 0;
  int count = 0;
  const auto add = [&](const int* list, int n) {
    for (int i = 0; i < n; ++i) {
      const Tank& tank = Tanks[list[i]];
      if (tank.state == 99 || tank.shownLife <= 0) continue;
      sum += tank.x;
      ++count;
    }
  };
  add(EnemySideTanks, EnemySideCount);
  add(PlayerSideTanks, PlayerSideCount);
  return count > 0 ? sum / count : MapWidth / 2;
}
