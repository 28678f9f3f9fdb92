// kame_flight_trace W H G X Y FACING ANGLE POWER WIND
//
// Flies one shot of tank 0 through the game's own UpdateTank over a W x H
// terrain whose rows y >= G are ground, loaded as stage 0's terrain by
// LoadBattleMap, and prints
//   launch X0 Y0 VX VY
//   STEPS NX NY K VX VY        (one line per flight step)
//   end OUTCOME PX PY          (tank, terrain, left, stalled or cap)
// with doubles as %a. The step that stops the bullet shows the velocity the
// step made, before the stop cleared it. Headless; exit 0, or 2 with a usage
// line for bad arguments.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/flight.h"
#include "game/battle/movement.h"
#include "game/battle/shot.h"
#include "game/battle/stage_info.h"
#include "game/battle/stage_map.h"
#include "media/garc.h"
#include "media/image_slots.h"
#include "media/sound_slots.h"
#include "platform/library.h"
#include "tools/gca/archive_writer.h"
#include "tools/gca/marker_block.h"
#include "tools/gca/save_file.h"
#include "tools/mkdata/bmp_writer.h"
#include "tools/mkdata/indexed_image.h"

namespace {

constexpr int kMaxSteps = 100000;
constexpr int kMaxSide = 16384;

struct Arguments {
  int width, height, ground, x, y, facing, angle, power, wind;
};

int Usage() {
  std::fprintf(stderr, "usage: kame_flight_trace W H G X Y FACING ANGLE POWER WIND (decimal integers; FACING LEFT or RIGHT)\n");
  return 2;
}

bool ParseInt(const char* text, int* value) {
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < -1000000000L || parsed > 1000000000L) return false;
  *value = static_cast<int>(parsed);
  return true;
}

bool ParseArguments(int argc, char** argv, Arguments* a) {
  if (argc != 10) return false;
  if (std::strcmp(argv[6], "LEFT") == 0) {
    a->facing = 1;
  } else if (std::strcmp(argv[6], "RIGHT") == 0) {
    a->facing = -1;
  } else {
    return false;
  }
  int* fields[] = {&a->width, &a->height, &a->ground, &a->x, &a->y};
  for (int i = 0; i < 5; ++i) {
    if (!ParseInt(argv[1 + i], fields[i])) return false;
  }
  if (!ParseInt(argv[7], &a->angle) || !ParseInt(argv[8], &a->power) || !ParseInt(argv[9], &a->wind)) return false;
  return a->width >= 1 && a->width <= kMaxSide && a->height >= 1 && a->height <= kMaxSide;
}

// A game member's name as the archive's directory stores it.
std::string StoredName(const char* name) {
  std::string stored = name;
  for (char& c : stored) {
    if (c == '/') c = '\\';
  }
  return stored;
}

// The terrain and a small background as stage 0's members of a temporary
// archive, loaded by LoadBattleMap as a battle loads its stage.
bool LoadTerrain(const Arguments& a) {
  // Entry 0 is air whatever its colour: the terrain's colour key makes it transparent.
  mkdata::IndexedImage terrain(a.width, a.height, mkdata::Rgb{32, 64, 128});
  const std::uint8_t ground = terrain.Index(mkdata::Rgb{120, 96, 48});
  for (int y = a.ground < 0 ? 0 : a.ground; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) terrain.SetPixel(x, y, ground);
  }
  mkdata::IndexedImage background(8, 8, mkdata::Rgb{32, 64, 128});
  gca::ArchiveOptions options;
  options.compress_data = false;
  const gca::ArchiveImage archive =
      gca::WriteArchive({gca::NamedMember(StoredName(StageInfo[0].terrain), mkdata::EncodeBmp(terrain)),
                         gca::NamedMember(StoredName(StageInfo[0].background), mkdata::EncodeBmp(background))},
                        options);
  char directory[] = "/tmp/kame-flight-trace-XXXXXX";
  if (mkdtemp(directory) == nullptr) return false;
  const std::string path = std::string(directory) + "/stage.lib";
  bool loaded = false;
  try {
    gca::SaveFile(path, gca::EmbedArchive({}, archive.bytes));
    InitGArc();
    InitGImage();
    InitGSound();
    GameArchiveSlot = OpenGArc(path.c_str());
    loaded = LoadBattleMap(0) == 0;
    CloseGArc(GameArchiveSlot);
    GameArchiveSlot = -1;
  } catch (const std::exception&) {
    loaded = false;
  }
  std::remove(path.c_str());
  rmdir(directory);
  return loaded;
}

void SetUpShooter(const Arguments& a) {
  TankCount = 1;
  CurrentTank = 0;
  PlayerSideTanks[0] = 0;
  PlayerSideCount = 1;
  Wind = a.wind;
  Tank& t = Tanks[0];
  t = Tank{};
  for (int& sheet : t.poseSheets) sheet = -1;
  for (int& sound : TankSounds[0]) sound = -1;
  t.bulletSprite = -1;
  t.type = 0;
  t.side = 0;
  t.x = a.x;
  t.y = a.y;
  t.facing = a.facing;
  t.tilt = t.shownTilt = 2;
  t.angle = a.angle;
  t.power = a.power;
  t.maxLife = t.life = t.shownLife = 100;
  t.state = 4;
  t.animCount = 0;
}

bool Outside(int x, int y) { return x < 0 || x > MapWidth || y > MapHeight; }

int Trace() {
  Tank& t = Tanks[0];
  UpdateTank(0);
  std::printf("launch %d %d %a %a\n", t.trailX[0][0], t.trailY[0][0], t.vx[0], t.vy[0]);
  for (int step = 0; step < kMaxSteps && BulletFlying(t, 0); ++step) {
    Bullet before{t.trailX[0][0], t.trailY[0][0], t.vx[0], t.vy[0], t.steps[0] + 1};
    const int direction = BulletDirectionIndex(before.vx, before.vy);
    UpdateTank(0);
    const int nx = t.trailX[0][0];
    const int ny = t.trailY[0][0];
    const bool exploded = Explosion[0].frame != -1;
    const bool stopped_by_game = exploded || (t.vx[0] == 0.0 && t.vy[0] == 0.0 && Outside(nx, ny));
    double vx = t.vx[0];
    double vy = t.vy[0];
    if (stopped_by_game) {
      ChangeFlightVelocity(&before, Wind);
      vx = before.vx;
      vy = before.vy;
    }
    std::printf("%d %d %d %d %a %a\n", t.steps[0], nx, ny, direction, vx, vy);
    if (exploded) {
      const bool on_tank = HitTankBox(0, Explosion[0].x, Explosion[0].y) != 0;
      std::printf("end %s %d %d\n", on_tank ? "tank" : "terrain", Explosion[0].x, Explosion[0].y);
      return 0;
    }
    if (!BulletFlying(t, 0)) {
      std::printf("end %s %d %d\n", stopped_by_game ? "left" : "stalled", nx, ny);
      return 0;
    }
  }
  // Still flying after the cap, or stopped at the launch (a speed of 0).
  std::printf("end %s %d %d\n", BulletFlying(t, 0) ? "cap" : "stalled", t.trailX[0][0], t.trailY[0][0]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments{};
  if (!ParseArguments(argc, argv, &arguments)) return Usage();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::ChangeWindowMode(1);
  if (platform::StartLibrary() != 0) {
    std::fprintf(stderr, "kame_flight_trace: the library did not start\n");
    return 1;
  }
  ResetBattleState();
  int result = 1;
  if (LoadTerrain(arguments)) {
    SetUpShooter(arguments);
    result = Trace();
  } else {
    std::fprintf(stderr, "kame_flight_trace: the terrain could not be loaded\n");
  }
  FreeGImage(-1);
  platform::EndLibrary();
  return result;
}
